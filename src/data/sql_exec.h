// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// One bound statement on the main database file.

#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <optional>

namespace tavrix::data {

// Prepares sql on the main file, binds the values in order and runs it. False when the
// statement cannot be prepared or run; *query (when given) holds the executed statement.
bool ExecMain(const QString& sql, const QVariantList& binds = {}, QSqlQuery* query = nullptr);

// Runs an INSERT on the main file like ExecMain and gives the key the new row got in keyField
// (numbered by the database when the statement gave none); nothing when it failed.
std::optional<QVariant> InsertMain(const QString& sql, const QVariantList& binds,
                                   const QString& keyField);

// Whether every value may be stored: no number among them is infinite or not a number. A
// database would keep "Inf" and show it in every window that reads the row again; every write
// of the data layer refuses such values (the write fails and stores nothing).
bool StorableValues(const QVariantList& binds);

// Escapes a text for "like … escape '\'" so that % and _ in it match literally.
QString EscapeLike(const QString& text);

}  // namespace tavrix::data
