// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/database.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <cstdio>

#include "data/analysts.h"
#include "data/dialect.h"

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

constexpr QFileDevice::Permissions kUserOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QSqlDatabase OpenSqlite(const QString& connection, const QString& file, bool readOnly = false) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(file);
    if (readOnly) db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!db.open() || readOnly) return db;
    // A write-ahead log with a sync at every commit: a killed program or a power cut leaves the
    // last committed state, never a torn one. The schema declares no foreign keys today; the
    // pragma makes any that a later schema declares binding.
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
    q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    return db;
}

// Replaces target by source (same folder), like POSIX rename.
bool ReplaceFile(const QString& source, const QString& target) {
    return std::rename(QFile::encodeName(source).constData(),
                       QFile::encodeName(target).constData()) == 0;
}

// Daily copies are named 化学资料库-YYYYMMDD.db, copies made before a restore
// 化学资料库-YYYYMMDD-HHMMSS.db; each kind keeps its newest kBackupsKept.
QString BackupPrefix() { return QFileInfo(kMainFileName).completeBaseName() + '-'; }

void PruneBackups(const QString& folder) {
    const QStringList names = QDir(folder).entryList({BackupPrefix() + QStringLiteral("*.db")},
                                                     QDir::Files, QDir::Name | QDir::Reversed);
    int daily = 0, stamped = 0;
    for (const QString& name : names) {
        const qsizetype stem = name.size() - BackupPrefix().size() - 3;
        int& kept = stem == 8 ? daily : stamped;
        if (++kept > kBackupsKept) QFile::remove(folder + name);
    }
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

std::optional<ServerSettings> ParseServerAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("postgresql") && url.scheme() != QLatin1String("postgres")))
        return std::nullopt;
    ServerSettings server;
    server.host = url.host();
    server.port = url.port(5432);
    server.user = url.userName();
    server.password = url.password();
    server.database = url.path().mid(1);
    if (server.host.isEmpty() || server.database.isEmpty() || server.database.contains('/') ||
        server.port <= 0)
        return std::nullopt;
    return server;
}

QString ServerPlace(const ServerSettings& server) {
    return QStringLiteral("%1:%2/%3").arg(server.host).arg(server.port).arg(server.database);
}

bool ConnectServer(const ServerSettings& server, const QString& connection, QString* error) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
    db.setHostName(server.host);
    db.setPort(server.port);
    db.setDatabaseName(server.database);
    db.setUserName(server.user);
    db.setPassword(server.password);
    db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    if (db.open()) return true;
    *error = QStringLiteral("无法连接数据库服务器 %1: %2")
                 .arg(ServerPlace(server), db.lastError().text());
    return false;
}

namespace {

// Makes folder (only its owner may enter it) and gives its absolute path ending in "/"; empty
// when it cannot be made.
QString PrepareFolder(const QString& folder) {
    QDir dir(folder);
    if (!dir.exists()) {
        if (!QDir().mkpath(folder)) return {};
        QFile::setPermissions(folder, kUserOnly | QFileDevice::ExeOwner);
    }
    QString path = dir.absolutePath();
    if (!path.endsWith('/')) path += '/';
    return path;
}

}  // namespace

bool Database::StartOpening(const QString& folder) {
    Close();
    lastError_.clear();
    folder_ = PrepareFolder(folder);
    if (folder_.isEmpty()) lastError_ = QStringLiteral("无法创建数据文件夹: ") + folder;
    return !folder_.isEmpty();
}

bool Database::OpenServer(const ServerSettings& server, const QString& folder) {
    if (!StartOpening(folder)) return false;
    if (ConnectServer(server, kMainConnection, &lastError_)) {
        QSqlDatabase db = QSqlDatabase::database(kMainConnection, false);
        QString error;
        if (!HasTable(db, QStringLiteral("分析方法表")) && !Seed(db, &error)) {
            lastError_ = QStringLiteral("无法在服务器上建立资料库: ") + error;
        } else if (!EnsureRowVersions(db, &error)) {
            lastError_ = QStringLiteral("无法更新服务器上的资料库: ") + error;
        }
        if (!lastError_.isEmpty()) db.close();
    }
    if (!lastError_.isEmpty()) {
        Close();
        return false;
    }
    server_ = true;
    const QString fallbackFile = folder_ + kFallbackFileName;
    const bool newFallback = !QFileInfo::exists(fallbackFile);
    OpenSqlite(kFallbackConnection, fallbackFile);
    if (newFallback) QFile::setPermissions(fallbackFile, kUserOnly);
    HashPlainPasswords();
    return true;
}

bool Database::Open(const QString& folder, bool readOnly) {
    if (!StartOpening(folder)) return false;

    const QString mainFile = folder_ + kMainFileName;
    if (!QFileInfo::exists(mainFile)) {
        QString error;
        if (!CreateFromSeed(mainFile, &error)) {
            lastError_ = error;
            return false;
        }
    }
    QSqlDatabase main = OpenSqlite(kMainConnection, mainFile, readOnly);
    if (!main.isOpen()) {
        lastError_ = main.lastError().text();
        return false;
    }
    readOnly_ = readOnly;
    // Files from before row versions get the column; a read-only file is read without it.
    if (!readOnly && !EnsureRowVersions(main, &lastError_)) {
        Close();
        return false;
    }
    const QString fallbackFile = folder_ + kFallbackFileName;
    const bool newFallback = !QFileInfo::exists(fallbackFile);
    OpenSqlite(kFallbackConnection, fallbackFile, readOnly && !newFallback);
    if (newFallback) QFile::setPermissions(fallbackFile, kUserOnly);
    // Databases from before password hashing keep analysts' passwords in clear. They are hashed
    // before any write may copy the file (the day's backup would keep them for two weeks), and
    // so are those of backups made before.
    if (!readOnly) {
        backupsHeld_ = true;
        HashPlainPasswords();
        backupsHeld_ = false;
        QStringList backups;
        for (const BackupFile& b : Backups()) backups << b.path;
        HashPlainPasswordsInFiles(backups);
    }
    return true;
}

void Database::BeforeWrite() {
    // A server's database is the server's to back up.
    if (readOnly_ || server_ || backupsHeld_ || !IsOpen()) return;
    const QDate today = QDate::currentDate();
    if (backupDay_ == today) return;
    const QString name = BackupFolder() + BackupPrefix() +
                         today.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".db");
    if (QFileInfo::exists(name)) {
        backupDay_ = today;
        return;
    }
    // A damaged file is never copied: its copy would pass for the newest good state.
    if (!DamagedFile().isEmpty()) return;
    // Tried again at the next write when it fails (inside an open transaction, for one).
    if (!MakeBackup(false).isEmpty()) backupDay_ = today;
}

QString Database::MakeBackup(bool stamped, QString* error) {
    if (server_) {
        if (error) *error = QStringLiteral("资料库在服务器上，由服务器备份");
        return {};
    }
    const QString folder = BackupFolder();
    if (!QDir(folder).exists()) {
        if (!QDir().mkpath(folder)) {
            if (error) *error = QStringLiteral("无法创建备份文件夹: ") + folder;
            return {};
        }
        QFile::setPermissions(folder, kUserOnly | QFileDevice::ExeOwner);
    }
    const QDateTime now = QDateTime::currentDateTime();
    const QString stem =
        folder + BackupPrefix() +
        now.toString(stamped ? QStringLiteral("yyyyMMdd-HHmmss") : QStringLiteral("yyyyMMdd"));
    QString name = stem + QStringLiteral(".db");
    // Two copies in one second keep both.
    for (int n = 2; stamped && QFileInfo::exists(name); ++n)
        name = stem + QStringLiteral("-%1.db").arg(n);
    // Written under a scratch name and renamed when complete: a half copy never looks like a
    // backup.
    const QString partial = name + QStringLiteral(".partial");
    QFile::remove(partial);
    QSqlQuery q(Main());
    if (!q.prepare(QStringLiteral("VACUUM INTO ?"))) {
        if (error) *error = q.lastError().text();
        return {};
    }
    q.addBindValue(partial);
    const bool ok = q.exec();
    if (!ok || !QFile::setPermissions(partial, kUserOnly) || !ReplaceFile(partial, name)) {
        if (error) *error = ok ? QStringLiteral("无法写入备份文件: ") + name : q.lastError().text();
        QFile::remove(partial);
        return {};
    }
    PruneBackups(folder);
    return name;
}

QList<BackupFile> Database::Backups() const {
    QList<BackupFile> out;
    if (folder_.isEmpty()) return out;
    QFileInfoList files =
        QDir(BackupFolder()).entryInfoList({BackupPrefix() + QStringLiteral("*.db")}, QDir::Files);
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.lastModified() > b.lastModified();
    });
    for (const QFileInfo& f : files)
        out.push_back({f.absoluteFilePath(), f.lastModified(), f.size()});
    return out;
}

bool Database::RestoreBackup(const QString& backupPath, QString* error) {
    if (server_) {
        if (error) *error = QStringLiteral("资料库在服务器上，由服务器备份");
        return false;
    }
    if (folder_.isEmpty()) {
        if (error) *error = QStringLiteral("数据库没有打开");
        return false;
    }
    const QString folder = folder_;
    const QString mainFile = folder + kMainFileName;
    // The current state is kept first: a proper copy when the file is whole, else the file as
    // it is, under a name the backup list does not offer.
    if (DamagedFile() != mainFile) {
        QString why;
        if (MakeBackup(true, &why).isEmpty()) {
            if (error) *error = QStringLiteral("当前资料库不能备份: ") + why;
            return false;
        }
    } else {
        QDir().mkpath(BackupFolder());
        const QString stem =
            BackupFolder() + BackupPrefix() +
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
        QString aside = stem + QStringLiteral(".损坏");
        for (int n = 2; QFileInfo::exists(aside); ++n)
            aside = stem + QStringLiteral("-%1.损坏").arg(n);
        if (!QFile::copy(mainFile, aside)) {
            if (error) *error = QStringLiteral("当前资料库不能备份: ") + aside;
            return false;
        }
        QFile::setPermissions(aside, kUserOnly);
    }
    Close();
    const QString partial = mainFile + QStringLiteral(".partial");
    QFile::remove(partial);
    bool ok = QFile::copy(backupPath, partial) && QFile::setPermissions(partial, kUserOnly);
    if (ok) {
        // A log left beside the old file would be replayed onto the restored one.
        QFile::remove(mainFile + QStringLiteral("-wal"));
        QFile::remove(mainFile + QStringLiteral("-shm"));
        ok = ReplaceFile(partial, mainFile);
    }
    if (!ok) {
        QFile::remove(partial);
        if (error) *error = QStringLiteral("备份文件不能复制: ") + backupPath;
    }
    if (!Open(folder)) {
        if (ok && error) *error = LastError();
        return false;
    }
    backupDay_ = QDate();
    return ok;
}

QString Database::DamagedFile() const {
    for (const QSqlDatabase& db : {Main(), Fallback()}) {
        if (!db.isValid() || !db.isOpen() || !IsSqlite(db)) continue;
        QSqlQuery q(db);
        // One row "ok" for a whole file; rows describing the damage, or an error, otherwise.
        if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next() ||
            q.value(0).toString() != QLatin1String("ok")) {
            return db.databaseName();
        }
        // A main file cut to nothing reads as an empty database: whole, but not ours.
        if (db.connectionName() == kMainConnection &&
            (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next() ||
             q.value(0).toInt() == 0)) {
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
    readOnly_ = false;
    server_ = false;
    backupDay_ = QDate();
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
        if (ok) ok = Seed(db, error);
        db.close();
    }
    QSqlDatabase::removeDatabase(kSeedBuildConnection);
    // The file appears under its real name only when complete, so an interrupted first start
    // is repeated rather than leaving a half-filled database behind.
    if (ok) ok = QFile::setPermissions(partial, kUserOnly) && QFile::rename(partial, file);
    if (!ok) QFile::remove(partial);
    return ok;
}

QString Database::SchemaScript() {
    InitSeedResources();
    QFile f(QStringLiteral(":/seed/schema.sql"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool Database::Seed(QSqlDatabase db, QString* error) {
    InitSeedResources();
    QStringList statements;
    for (const char* name : kSeedFiles) {
        QFile f(QStringLiteral(":/seed/") + QString::fromLatin1(name));
        if (!f.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("缺少数据文件 ") + QString::fromLatin1(name);
            return false;
        }
        const QString script = QString::fromUtf8(f.readAll());
        statements << (qstrcmp(name, "schema.sql") == 0 ? SchemaStatements(DialectOf(db), script)
                                                        : SplitSqlStatements(script));
    }
    return RunSqlStatements(db, statements, error);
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
    return RunSqlStatements(db, SplitSqlStatements(script), error);
}

bool RunSqlStatements(QSqlDatabase db, const QStringList& statements, QString* error) {
    db.transaction();
    QSqlQuery q(db);
    for (const QString& statement : statements) {
        if (!q.exec(statement)) {
            *error = q.lastError().text() + QStringLiteral(": ") + statement.left(200);
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

Database::Transaction::Transaction() {
    Current().BeforeWrite();
    active_ = Current().Main().transaction();
}

Database::Transaction::~Transaction() {
    if (active_) Current().Main().rollback();
}

bool Database::Transaction::Commit() {
    if (!active_) return false;
    active_ = false;
    return Current().Main().commit();
}

}  // namespace tavrix::data
