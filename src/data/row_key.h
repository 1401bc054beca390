// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Telling one row of a table from the others with nothing but the table's own columns, so that
// the same statements work on every database engine the program may run on.
//
// A row is identified by the table's primary key; in a table without one, by a NOT NULL column
// that a unique index covers; in a table with neither, by the values of all its fields, nulls
// included. The last kind can match several rows when a table holds identical rows, so a write
// by key goes through ExecOnOneRow, which undoes any statement that did not touch exactly one
// row.

#include <QMetaType>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

class QSqlDriver;

namespace tavrix::data {

// The values that identify one row: values[i] is the row's value of fields[i].
struct RowKey {
    QStringList fields;
    QVariantList values;

    bool IsEmpty() const { return fields.isEmpty(); }
    // The value of a key field; an invalid QVariant for a field outside the key.
    QVariant Value(const QString& field) const;
    // Follows a write: once field holds value, the row is found by the new value. A field
    // outside the key changes nothing.
    void Assign(const QString& field, const QVariant& value);
    // The WHERE condition matching the row: "f" = ? for a value (appended to binds), "f" IS NULL
    // for a null. Empty for an empty key.
    QString Condition(const QSqlDriver* driver, QVariantList* binds) const;
};

// Same fields, and values that are the same value (SameValue).
bool operator==(const RowKey& a, const RowKey& b);
inline bool operator!=(const RowKey& a, const RowKey& b) { return !(a == b); }
size_t qHash(const RowKey& key, size_t seed = 0);

// A column of a table as the database describes it.
struct ColumnInfo {
    QString name;
    QString type;
    bool notNull = false;
    int keyPosition = 0;  // 1, 2, ... within the primary key; 0 outside it
};
// The table's columns in table order; empty when there is no such table. Any table name works,
// quotes and dots included (the driver's own lookups mangle such names).
QVector<ColumnInfo> TableColumns(const QSqlDatabase& db, const QString& table);
// The column names of the table, in table order.
QStringList ColumnNames(const QSqlDatabase& db, const QString& table);
// Whether the table's key is numbered by the database (a single INTEGER PRIMARY KEY).
bool HasAutoKey(const QSqlDatabase& db, const QString& table);

// The fields of the table's primary key, in key order; empty when it has none.
QStringList PrimaryKeyFields(const QSqlDatabase& db, const QString& table);

// The fields that identify a row of the table: the primary key, else one NOT NULL column with a
// unique index; empty when the table has neither and every field of a row identifies it.
QStringList KeyFields(const QSqlDatabase& db, const QString& table);

// The key of a row read as fields → row: its keyFields, or all its fields when keyFields is
// empty.
RowKey MakeRowKey(const QStringList& keyFields, const QStringList& fields,
                  const QVector<QVariant>& row);

// Runs an UPDATE or DELETE meant for exactly one row. When it touches no row (the row is gone, or
// was changed since it was read) or several (identical rows), or fails, its changes are undone
// and the reason is put into error. Nests inside a transaction the caller holds.
bool ExecOnOneRow(QSqlDatabase db, const QString& sql, const QVariantList& binds,
                  QString* error = nullptr);

// The reason ExecOnOneRow gives for a statement that touched `rows` rows instead of one.
QString NotOneRowError(int rows);

}  // namespace tavrix::data

Q_DECLARE_METATYPE(tavrix::data::RowKey)
