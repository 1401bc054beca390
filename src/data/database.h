// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The program's two database files, 化学资料库.db (main) and 客户资料库.db (fallback for
// tables the main file lacks), and the record sets the workbench keeps open for the run.

#include <QSqlDatabase>
#include <QString>
#include <array>

#include "data/record_set.h"

namespace tavrix::data {

inline const QString kMainFileName = QStringLiteral("化学资料库.db");
inline const QString kFallbackFileName = QStringLiteral("客户资料库.db");

// Indices into StandingRecords::typeTables.
enum TypeTable {
    kTitrationTable = 0,
    kGravimetricTable,
    kDryingTable,
    kPhotometricTable,
    kCurveTable
};

// The names of the four method-parameter tables and the curve table, by TypeTable.
QString TypeTableName(int index);

struct StandingRecords {
    RecordSet methods;                    // 分析方法表 by 品名
    RecordSet stdSolutions;               // 标准溶液表 by 标液ID
    std::array<RecordSet, 5> typeTables;  // the four parameter tables by 方法ID, curves by 标线ID
    RecordSet elements;                   // 元素表 by 序号
    RecordSet autoReplace;                // 元素自动替换表 by 原字符串
    RecordSet products;                   // 品名表 by 品名ID, opened by the catalogue loader
    int currentType = kTitrationTable;    // which typeTables item is the current type's

    RecordSet& CurrentType() { return typeTables[currentType]; }
};

class Database {
  public:
    // The database of this run.
    static Database& Current();

    // The folder the program uses: the executable's folder when the main database file is
    // there (portable use), else the per-user data folder.
    static QString DefaultFolder();

    // Opens both files in folder, creating the main file from the shipped seed when it is
    // missing and an empty fallback file when that is missing, then opens the standing
    // record sets. False (with a reason in LastError) when the main file cannot be opened.
    bool Open(const QString& folder);
    void Close();
    bool IsOpen() const;

    // The data folder, ending in "/".
    QString Folder() const { return folder_; }
    QSqlDatabase Main() const;
    QSqlDatabase Fallback() const;
    StandingRecords& Records() { return records_; }
    QString LastError() const { return lastError_; }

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
    StandingRecords records_;
};

// Splits SQL script text into statements at ";" outside quotes, dropping "--" comment lines.
QStringList SplitSqlStatements(const QString& script);
// Runs every statement of a script on db in one transaction.
bool RunSqlScript(QSqlDatabase db, const QString& script, QString* error);

}  // namespace tavrix::data
