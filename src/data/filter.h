// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Structured row filters: field = value, field like pattern, and their "and"/"or".
// Values are always bound, never written into the statement, so names holding
// apostrophes, percent signs or Chinese punctuation filter correctly.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

class QSqlDriver;

namespace tavrix::data {

class Filter {
  public:
    Filter() = default;  // no filter: every row

    // field = value; a null value matches null fields.
    static Filter Equals(const QString& field, const QVariant& value);
    // field like pattern, where "*" stands for any text and "?" for one character;
    // every other character, "%" and "_" included, stands for itself.
    static Filter Like(const QString& field, const QString& pattern);

    Filter And(const Filter& other) const;
    Filter Or(const Filter& other) const;

    bool IsEmpty() const { return !node_; }
    // The condition for a WHERE clause with "?" placeholders; the values are appended to binds.
    QString ToSql(const QSqlDriver* driver, QVariantList* binds) const;

    struct Node;  // opaque condition tree

  private:
    explicit Filter(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    std::shared_ptr<const Node> node_;
};

// The LIKE pattern (escape character "\") for a "*"/"?" wildcard pattern.
QString LikePattern(const QString& wildcardPattern);
// A quoted identifier for table and field names: always in double quotes, inner double quotes
// doubled, whatever the name holds. The one place identifiers are quoted.
QString QuoteName(const QSqlDriver* driver, const QString& name);

}  // namespace tavrix::data
