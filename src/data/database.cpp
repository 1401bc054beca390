// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include "data/analysts.h"

// Resources of a static library are registered by hand, from the global namespace.
static void InitSeedResources() { Q_INIT_RESOURCE(seed); }

namespace tavrix::data {
namespace {

const QString kMainConnection = QStringLiteral("tavrix-main");
const QString kFallbackConnection = QStringLiteral("tavrix-fallback");
const QString kSeedBuildConnection = QStringLiteral("tavrix-seed");

// The shipped schema and reference data, in load order.
const char* const kSeedFiles[] = {"schema.sql", "elements.sql", "reference.sql", "catalogue.sql",
                                  "settings.sql"};

QSqlDatabase OpenSqlite(const QString& connection, const QString& file) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(file);
    db.open();
    return db;
}

}  // namespace

QString TypeTableName(int index) {
    static const QString names[] = {
        QStringLiteral("分析方法表_滴定"), QStringLiteral("分析方法表_重量"),
        QStringLiteral("分析方法表_干燥"), QStringLiteral("分析方法表_光度"),
        QStringLiteral("光度曲线表")};
    return (index >= 0 && index < 5) ? names[index] : QString();
}

Database& Database::Current() {
    static Database database;
    return database;
}

QString Database::DefaultFolder() {
    const QString exeDir = QCoreApplication::applicationDirPath();
    if (QFileInfo::exists(exeDir + '/' + kMainFileName)) return exeDir;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

bool Database::Open(const QString& folder) {
    Close();
    lastError_.clear();
    QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(folder)) {
        lastError_ = QStringLiteral("无法创建数据文件夹: ") + folder;
        return false;
    }
    folder_ = dir.absolutePath();
    if (!folder_.endsWith('/')) folder_ += '/';

    const QString mainFile = folder_ + kMainFileName;
    if (!QFileInfo::exists(mainFile)) {
        QString error;
        if (!CreateFromSeed(mainFile, &error)) {
            lastError_ = error;
            return false;
        }
    }
    QSqlDatabase main = OpenSqlite(kMainConnection, mainFile);
    if (!main.isOpen()) {
        lastError_ = main.lastError().text();
        return false;
    }
    OpenSqlite(kFallbackConnection, folder_ + kFallbackFileName);
    // Databases from before password hashing keep analysts' passwords in clear.
    HashPlainPasswords();
    return true;
}

QString Database::DamagedFile() const {
    for (const QSqlDatabase& db : {Main(), Fallback()}) {
        if (!db.isValid() || !db.isOpen()) continue;
        QSqlQuery q(db);
        // One row "ok" for a whole file; rows describing the damage, or an error, otherwise.
        if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next() ||
            q.value(0).toString() != QLatin1String("ok")) {
            return db.databaseName();
        }
    }
    return {};
}

void Database::Close() {
    for (const QString& name : {kMainConnection, kFallbackConnection}) {
        if (QSqlDatabase::contains(name)) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
    folder_.clear();
}

bool Database::IsOpen() const { return Main().isValid() && Main().isOpen(); }

QSqlDatabase Database::Main() const {
    return QSqlDatabase::contains(kMainConnection) ? QSqlDatabase::database(kMainConnection, false)
                                                   : QSqlDatabase();
}

QSqlDatabase Database::Fallback() const {
    return QSqlDatabase::contains(kFallbackConnection)
               ? QSqlDatabase::database(kFallbackConnection, false)
               : QSqlDatabase();
}

bool Database::CreateFromSeed(const QString& file, QString* error) {
    InitSeedResources();
    const QString partial = file + QStringLiteral(".partial");
    QFile::remove(partial);
    bool ok = true;
    {
        QSqlDatabase db = OpenSqlite(kSeedBuildConnection, partial);
        if (!db.isOpen()) {
            *error = db.lastError().text();
            ok = false;
        }
        for (const char* name : kSeedFiles) {
            if (!ok) break;
            QFile f(QStringLiteral(":/seed/") + QString::fromLatin1(name));
            if (!f.open(QIODevice::ReadOnly)) {
                *error = QStringLiteral("缺少数据文件 ") + QString::fromLatin1(name);
                ok = false;
                break;
            }
            ok = RunSqlScript(db, QString::fromUtf8(f.readAll()), error);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(kSeedBuildConnection);
    // The file appears under its real name only when complete, so an interrupted first start
    // is repeated rather than leaving a half-filled database behind.
    if (ok) ok = QFile::rename(partial, file);
    if (!ok) QFile::remove(partial);
    return ok;
}

QStringList SplitSqlStatements(const QString& script) {
    QStringList out;
    QString current;
    bool inQuote = false, inIdent = false, lineStart = true;
    for (int i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        if (lineStart && !inQuote && !inIdent && c == '-' && i + 1 < script.size() &&
            script[i + 1] == '-') {
            while (i < script.size() && script[i] != '\n') ++i;
            continue;
        }
        if (c == '\n')
            lineStart = true;
        else if (!c.isSpace())
            lineStart = false;
        if (c == '\'' && !inIdent)
            inQuote = !inQuote;
        else if (c == '"' && !inQuote)
            inIdent = !inIdent;
        if (c == ';' && !inQuote && !inIdent) {
            if (!current.trimmed().isEmpty()) out << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty()) out << current.trimmed();
    return out;
}

bool RunSqlScript(QSqlDatabase db, const QString& script, QString* error) {
    db.transaction();
    QSqlQuery q(db);
    for (const QString& statement : SplitSqlStatements(script)) {
        if (!q.exec(statement)) {
            *error = q.lastError().text() + QStringLiteral(": ") + statement.left(200);
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

Database::Transaction::Transaction() { active_ = Current().Main().transaction(); }

Database::Transaction::~Transaction() {
    if (active_) Current().Main().rollback();
}

bool Database::Transaction::Commit() {
    if (!active_) return false;
    active_ = false;
    return Current().Main().commit();
}

}  // namespace tavrix::data
