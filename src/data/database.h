// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The program's two database files, 化学资料库.db (main) and 客户资料库.db (fallback for
// tables the main file lacks).

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "data/record_set.h"

namespace tavrix::data {

inline const QString kMainFileName = QStringLiteral("化学资料库.db");
inline const QString kFallbackFileName = QStringLiteral("客户资料库.db");

// The method-parameter tables of the four analysis types (in the order of their panels) and
// the curve table.
enum TypeTable {
    kTitrationTable = 0,
    kGravimetricTable,
    kDryingTable,
    kPhotometricTable,
    kCurveTable
};

// The names of the four method-parameter tables and the curve table, by TypeTable.
QString TypeTableName(int index);

// One copy of the main file in the backup folder.
struct BackupFile {
    QString path;
    QDateTime made;
    qint64 size = 0;
};

// The backup folder beside the database files, and how many daily copies are kept.
inline const QString kBackupFolderName = QStringLiteral("备份");
inline constexpr int kBackupsKept = 14;

// A shared PostgreSQL server holding the main database (the options' "数据库" section).
struct ServerSettings {
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password;  // never stored with the options
};
// Reads postgresql://user[:password]@host[:port]/dbname; nothing when the address is not one.
std::optional<ServerSettings> ParseServerAddress(const QString& address);
// "host:port/database", as messages name a server.
QString ServerPlace(const ServerSettings& server);
// Adds the Qt connection named connection to the server and opens it; false with
// "无法连接数据库服务器 <place>: <reason>" in error (the connection stays added, closed).
bool ConnectServer(const ServerSettings& server, const QString& connection, QString* error);

class Database {
  public:
    // The database of this run.
    static Database& Current();

    // The folder the program uses: the executable's folder when the main database file is
    // there (portable use), else the per-user data folder.
    static QString DefaultFolder();

    // Opens both files in folder, creating the main file from the shipped seed when it is
    // missing and an empty fallback file when that is missing. False (with a reason in
    // LastError) when the main file cannot be opened. Both files are opened in WAL mode with
    // full syncs, so an interrupted write leaves either the old or the new state; readOnly
    // opens them for reading only (a damaged file the user chose to keep working with).
    bool Open(const QString& folder, bool readOnly = false);
    // Opens the main database on a server instead of a file (the fallback file stays the local
    // one in folder). An empty server database gets the schema and the shipped data first. False
    // (with a reason in LastError) when the server cannot be reached or refuses the login.
    bool OpenServer(const ServerSettings& server, const QString& folder);
    // True when the main database is on a server: no file, so no backups and no file checks.
    bool IsServer() const { return server_; }
    void Close();
    bool IsOpen() const;
    bool IsReadOnly() const { return readOnly_; }

    // The data folder, ending in "/".
    QString Folder() const { return folder_; }
    QSqlDatabase Main() const;
    QSqlDatabase Fallback() const;
    QString LastError() const { return lastError_; }
    // SQLite's quick check of both open files: the path of the first damaged one (a file that
    // is no database, truncated pages, broken indexes), empty when both are whole.
    QString DamagedFile() const;

    // Called before every write: the first write of a day copies the main file to
    // 备份/化学资料库-YYYYMMDD.db first (when that copy does not exist yet).
    void BeforeWrite();
    // Copies the main file into the backup folder under the day's name (or, with stamped, under
    // the day and time) and prunes the older copies. The path written, empty on failure.
    QString MakeBackup(bool stamped, QString* error = nullptr);
    // The copies in the backup folder, newest first.
    QList<BackupFile> Backups() const;
    // Replaces the main file by a backup copy and reopens both files. The current main file is
    // backed up first (copied aside as it is when it is damaged). False with a reason in error.
    bool RestoreBackup(const QString& backupPath, QString* error);
    QString BackupFolder() const { return folder_ + kBackupFolderName + '/'; }

    // Builds a database file from the shipped schema and reference data.
    static bool CreateFromSeed(const QString& file, QString* error);
    // The shipped schema script (tables and fields, no rows).
    static QString SchemaScript();
    // Creates the shipped schema and reference data in an open database, in one transaction.
    static bool Seed(QSqlDatabase db, QString* error);

    // A transaction on the main file; rolled back unless committed.
    class Transaction {
      public:
        Transaction();
        ~Transaction();
        bool Commit();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

      private:
        bool active_ = false;
    };

  private:
    // Closes what is open and makes the data folder; false with a reason in LastError.
    bool StartOpening(const QString& folder);

    QString folder_;
    QString lastError_;
    bool readOnly_ = false;
    bool server_ = false;
    bool backupsHeld_ = false;  // while opening: no write may copy the file yet
    QDate backupDay_;
};

// Splits SQL script text into statements at ";" outside quotes, dropping "--" comment lines.
QStringList SplitSqlStatements(const QString& script);
// Runs every statement of a script on db in one transaction.
bool RunSqlScript(QSqlDatabase db, const QString& script, QString* error);
// Runs the statements on db in one transaction.
bool RunSqlStatements(QSqlDatabase db, const QStringList& statements, QString* error);

}  // namespace tavrix::data
