// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "support/fixtures.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>

#include "data/database.h"

namespace tavrix::test {
namespace {

// Splits TAVRIX_TEST_PG at its first colon: "localhost:5433" gives host "localhost" and port 5433,
// and with no colon the port text is empty and toInt() yields 0. The database name comes from the
// caller, so the same settings serve the maintenance, template, test and empty databases.
data::ServerSettings TestServer(const QString& database) {
    data::ServerSettings server;
    const QString address = ServerAddress();
    server.host = address.section(':', 0, 0);
    server.port = address.section(':', 1).toInt();
    server.database = database;
    server.user = QStringLiteral("tavrix");  // the cluster's owner; the cluster trusts it
    return server;
}

// Runs statements on the server's maintenance database (databases are made and dropped there).
bool Admin(const QStringList& statements, QString* error) {
    // One fixed connection name: each call adds it and removes it again before returning, so calls
    // must not overlap.
    const QString name = QStringLiteral("tavrix-test-admin");
    bool ok = true;
    {
        // The connection lives in this inner block so that every QSqlDatabase and QSqlQuery handle
        // is gone before removeDatabase below, which Qt warns about while a connection is still in
        // use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        const data::ServerSettings server = TestServer(QStringLiteral("postgres"));
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setDatabaseName(server.database);
        db.setUserName(server.user);
        ok = db.open();
        if (!ok) *error = db.lastError().text();
        QSqlQuery q(db);
        // Statements run in order and stop at the first failure, leaving the server's message
        // followed by the statement in *error. A failed open skips them all.
        for (const QString& statement : statements) {
            if (!ok) break;
            ok = q.exec(statement);
            if (!ok) *error = q.lastError().text() + QStringLiteral(": ") + statement;
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// The process id keeps apart the database names of test processes that run side by side on one
// server.
QString ProcessSuffix() { return QString::number(QCoreApplication::applicationPid()); }

// The seeded database every test database of this process is copied from, made once.
bool ServerTemplate(QString* name, QString* error) {
    // Both statics outlive single tests. Once the template is made, later calls only return its
    // name. Once it has failed, later calls repeat the first error without touching the server
    // again.
    static QString made;
    static QString failed;
    *name = QStringLiteral("tavrix_seed_") + ProcessSuffix();
    if (!made.isEmpty()) return true;
    if (!failed.isEmpty()) {
        *error = failed;
        return false;
    }
    // A database of the same name may linger from an earlier process that had the same id; WITH
    // (FORCE) drops it even while sessions are still connected to it.
    if (!Admin({QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(*name),
                QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8'").arg(*name)},
               error)) {
        failed = *error;
        return false;
    }
    // The local folder that OpenServer takes lasts only for this call.
    QTemporaryDir local;
    data::Database& db = data::Database::Current();
    // Opening the new database once through data::Database is what fills it for CREATE DATABASE
    // ... TEMPLATE to copy. It is closed again at once, because PostgreSQL copies no template that
    // still has a session open.
    const bool ok = db.OpenServer(TestServer(*name), local.path());
    if (!ok) failed = *error = db.LastError();
    db.Close();
    if (ok) made = *name;
    return ok;
}

}  // namespace

bool OnServer() {
    return qEnvironmentVariable("TAVRIX_TEST_BACKEND") == QLatin1String("postgresql");
}

QString ServerAddress() { return qEnvironmentVariable("TAVRIX_TEST_PG"); }

QString SeedTemplate() {
    static QTemporaryDir dir;
    static QString file;
    if (file.isEmpty()) {
        file = dir.path() + QStringLiteral("/seed.db");
        QString error;
        if (!data::Database::CreateFromSeed(file, &error)) {
            // A failing seed is reported but its path is still returned, and it is not retried,
            // because file is already set.
            ADD_FAILURE() << "seed database: " << error.toStdString();
        }
    }
    return file;
}

void Exec(const QString& sql, const QVariantList& binds, bool fallback) {
    data::Database& db = data::Database::Current();
    // The fallback flag picks the other connection of data::Database. A failed assertion here
    // returns from Exec only, but gtest still records it, so the test fails.
    QSqlQuery q(fallback ? db.Fallback() : db.Main());
    // PostgreSQL prepares no CREATE or ALTER: a statement without values runs as it is.
    if (binds.isEmpty()) {
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " in "
                                 << sql.toStdString();
        return;
    }
    // Values bind by position, in the order of binds, to the statement's positional placeholders.
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString() << " in "
                                << sql.toStdString();
    for (const QVariant& v : binds) q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
}

// Nothing is asserted here: a failed prepare or exec and an empty result all give an invalid
// QVariant.
QVariant Scalar(const QString& sql, const QVariantList& binds) {
    QSqlQuery q(data::Database::Current().Main());
    q.prepare(sql);
    for (const QVariant& v : binds) q.addBindValue(v);
    if (!q.exec() || !q.next()) return {};
    return q.value(0);
}

QSqlDatabase SecondConnection(const QString& name) {
    // The clone copies the main connection's driver and settings under the new name. Whether it
    // opened is left to the caller to check with isOpen().
    QSqlDatabase db = QSqlDatabase::cloneDatabase(data::Database::Current().Main(), name);
    db.open();
    return db;
}

QSqlDatabase EmptyDatabase(const QString& name, const QString& folder) {
    // For SQLite the driver creates folder/empty.db on open, so the file is new only when folder
    // holds none yet.
    if (!OnServer()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(folder + QStringLiteral("/empty.db"));
        db.open();
        return db;
    }
    // There is one name per process, so each call drops this process's previous empty database and
    // makes it again. An admin failure is reported, but the connection is still made and returned.
    const QString database = QStringLiteral("tavrix_empty_") + ProcessSuffix();
    QString error;
    if (!Admin({QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database),
                QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8'").arg(database)},
               &error))
        ADD_FAILURE() << error.toStdString();
    const data::ServerSettings server = TestServer(database);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(server.host);
    db.setPort(server.port);
    db.setDatabaseName(server.database);
    db.setUserName(server.user);
    db.open();
    return db;
}

void ClearOptions() {
    // Removing the "选项" key removes that whole group with every key under it.
    QSettings settings(QStringLiteral("Tavrix"), QStringLiteral("Tavrix"));
    settings.remove(QStringLiteral("选项"));
}

void DatabaseTest::SetUp() {
    // Options are cleared before anything can fail, so every test starts from the defaults.
    ClearOptions();
    // A new temporary folder is made for each test. It goes with the fixture, after TearDown has
    // closed the database in it.
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    if (OnServer()) {
        // GTEST_SKIP inside SetUp skips the test body as well.
        if (ServerAddress().isEmpty())
            GTEST_SKIP() << "TAVRIX_TEST_PG (host:port of a test server) is not set";
        QString templateName, error;
        // The template is built during the first server test of the process. Each test then gets a
        // copy of it under one per-process name, dropped and copied afresh each time.
        ASSERT_TRUE(ServerTemplate(&templateName, &error)) << error.toStdString();
        const QString name = QStringLiteral("tavrix_test_") + ProcessSuffix();
        ASSERT_TRUE(
            Admin({QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name),
                   QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, templateName)},
                  &error))
            << error.toStdString();
        ASSERT_TRUE(data::Database::Current().OpenServer(TestServer(name), dir_->path()))
            << data::Database::Current().LastError().toStdString();
        return;
    }
    // Each test starts from an untouched copy of the seed file, placed under the main file name in
    // the new folder. The seed itself is never opened as the program's database.
    ASSERT_TRUE(QFile::copy(SeedTemplate(), dir_->path() + '/' + data::kMainFileName));
    ASSERT_TRUE(data::Database::Current().Open(dir_->path()))
        << data::Database::Current().LastError().toStdString();
}

// Closing here lets dir_ be deleted afterwards with no database open in it.
void DatabaseTest::TearDown() { data::Database::Current().Close(); }

}  // namespace tavrix::test
