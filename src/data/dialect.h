// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// What differs between the database engines the data layer runs on: the local SQLite file and a
// shared PostgreSQL server. Statements elsewhere are written in the SQL both understand; the few
// things they do not share go through here.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

class QSqlDriver;

namespace tavrix::data {

enum class Dialect { kSqlite, kPostgres };

Dialect DialectOf(const QSqlDatabase& db);
Dialect DialectOf(const QSqlDriver* driver);  // SQLite for no driver
inline bool IsSqlite(const QSqlDatabase& db) { return DialectOf(db) == Dialect::kSqlite; }

// The schema script (written with SQLite's type names: INTEGER PRIMARY KEY, INTEGER, REAL,
// NUMERIC, TEXT) as statements for the engine. On PostgreSQL REAL and NUMERIC become double
// precision, and an INTEGER PRIMARY KEY is numbered like SQLite numbers it (one more than the
// largest key) by a trigger, so that rows inserted with their keys and rows inserted without one
// can live in one table.
QStringList SchemaStatements(Dialect dialect, const QString& script);

// The statements that number the keys of one table on the engine (none for SQLite).
QStringList AutoKeyStatements(Dialect dialect, const QString& table, const QString& keyField);

// Whether the database holds a table of that name.
bool HasTable(const QSqlDatabase& db, const QString& table);

// Runs an INSERT on db and gives the key the row got in keyField (numbered by the database when
// the statement gave none); nothing when the insert failed.
std::optional<QVariant> InsertReturningKey(QSqlDatabase db, const QString& sql,
                                           const QVariantList& binds, const QString& keyField,
                                           QString* error = nullptr);

// The condition "field matches the LIKE pattern (escape '\')" for the engine: SQLite's LIKE
// ignores the case of Latin letters and compares any column as text; PostgreSQL is told to do
// the same.
QString LikeCondition(const QSqlDriver* driver, const QString& quotedField);

// The name of the column each catalogue row keeps its version in; a write of such a row
// checks and raises it, so that two workstations cannot overwrite each other's changes.
inline const QString kRowVersionField = QStringLiteral("行版本");
// The tables whose rows carry kRowVersionField.
QStringList VersionedTables();
// Adds kRowVersionField to the versioned tables of a database made before it existed.
bool EnsureRowVersions(QSqlDatabase db, QString* error);
// What a write says when the row was changed by another workstation since it was read.
inline const QString kConflictMessage = QStringLiteral("该记录已被其他工作站修改…");

}  // namespace tavrix::data
