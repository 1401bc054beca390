// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The program's two database files, 化学资料库.db (main) and 客户资料库.db (fallback for
// tables the main file lacks).

#include <QSqlDatabase>
#include <QString>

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

class Database {
  public:
    // The database of this run.
    static Database& Current();

    // The folder the program uses: the executable's folder when the main database file is
    // there (portable use), else the per-user data folder.
    static QString DefaultFolder();

    // Opens both files in folder, creating the main file from the shipped seed when it is
    // missing and an empty fallback file when that is missing. False (with a reason in
    // LastError) when the main file cannot be opened.
    bool Open(const QString& folder);
    void Close();
    bool IsOpen() const;

    // The data folder, ending in "/".
    QString Folder() const { return folder_; }
    QSqlDatabase Main() const;
    QSqlDatabase Fallback() const;
    QString LastError() const { return lastError_; }
    // SQLite's quick check of both open files: the path of the first damaged one (a file that
    // is no database, truncated pages, broken indexes), empty when both are whole.
    QString DamagedFile() const;

    // Builds a database file from the shipped schema and reference data.
    static bool CreateFromSeed(const QString& file, QString* error);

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
    QString folder_;
    QString lastError_;
};

// Splits SQL script text into statements at ";" outside quotes, dropping "--" comment lines.
QStringList SplitSqlStatements(const QString& script);
// Runs every statement of a script on db in one transaction.
bool RunSqlScript(QSqlDatabase db, const QString& script, QString* error);

}  // namespace tavrix::data
