// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// A record set over one table (or one query) of the program's database: opened on the main
// file, or on the fallback file when the main file cannot open it; filtered by structured
// conditions; positioned on a current row; rows edited by field assignments followed by an
// explicit Update, which writes the row by its key (see row_key.h). A write that does not touch
// exactly that one row is undone and reported as a failure.
//
// Rows are read when first needed and kept until the filter changes or Requery is called.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

#include "data/filter.h"
#include "data/row_key.h"

namespace tavrix::data {

class RecordSet {
  public:
    RecordSet() = default;

    // "select * from table [order by orderField]" on the main file, else on the fallback file.
    // Rows that tie on orderField (all rows, without one) follow the table's primary key, which
    // for the program's automatic keys is the order they were added in. Returns false, leaving
    // the set closed, when neither file can open it.
    bool Open(const QString& table, const QString& orderField = {});
    // Any statement (values bound), opened the same two-step way. Such a set is read-only.
    bool OpenQuery(const QString& sql, const QVariantList& binds = {});
    void Close();

    bool IsOpen() const { return open_; }
    bool IsReadOnly() const { return table_.isEmpty(); }
    bool FromFallback() const { return fromFallback_; }
    const QString& Table() const { return table_; }
    QSqlDatabase Connection() const { return db_; }

    // Replaces the filter and moves to the first row.
    void SetFilter(const Filter& filter);
    void ClearFilter() { SetFilter(Filter()); }
    const Filter& CurrentFilter() const { return filter_; }
    // Reads the rows again (after writes by other code).
    void Requery();

    int RecordCount();
    bool Eof();  // true when there is no current row
    bool MoveFirst();
    bool MoveNext();
    bool MoveTo(int index);
    int Position() const { return pos_; }

    QStringList FieldNames() const { return fields_; }
    bool HasField(const QString& field) const { return fields_.contains(field); }
    // The field of the current row (as assigned, when assigned and not yet stored); an invalid
    // QVariant when there is no current row or field.
    QVariant Value(const QString& field);
    QVariant Value(int row, const QString& field);
    // What identifies the current row in its table; empty when there is no current row or the
    // set is read-only.
    RowKey Key();

    // Assigns a field of the current row (or of the row being added); Update stores it.
    bool SetValue(const QString& field, const QVariant& value);
    // Starts a new row; Update inserts it and makes it the current row.
    bool AddNew();
    // Writes the assigned fields of the current row (or inserts the new row). False on failure,
    // which includes a row that is gone or was changed since it was read, and a row that has an
    // identical twin in a table without a key (nothing is written then).
    bool Update();
    // Deletes the current row at once; fails, deleting nothing, where Update would.
    bool Delete();
    QString LastError() const { return lastError_; }

  private:
    bool Ensure();
    bool OpenOn(const QSqlDatabase& db, const QString& probeSql, const QVariantList& binds);
    QString SelectSql(QVariantList* binds) const;
    const QStringList& KeyFieldsOfTable();
    RowKey KeyAt(int row);
    int FindRow(const QVector<std::pair<QString, QVariant>>& values, bool last);

    bool open_ = false;
    bool loaded_ = false;
    bool fromFallback_ = false;
    QSqlDatabase db_;
    QString table_;  // empty for queries
    QString orderField_;
    QString querySql_;  // for queries
    QVariantList queryBinds_;
    Filter filter_;
    QStringList fields_;
    QStringList primaryKey_;                // for the order of ties
    bool autoKey_ = false;                  // a one-field key the database numbers
    std::optional<QStringList> keyFields_;  // what identifies a row; looked up on first write
    QVector<QVector<QVariant>> rows_;
    int pos_ = -1;
    bool adding_ = false;
    QVector<std::pair<QString, QVariant>> pending_;
    QString lastError_;
};

}  // namespace tavrix::data
