// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/filter.h"

#include <QSqlDriver>

#include "data/dialect.h"

namespace tavrix::data {

struct Filter::Node {
    enum Kind { kEquals, kLike, kAnd, kOr } kind;
    QString field;
    QVariant value;
    std::shared_ptr<const Node> left, right;
};

Filter Filter::Equals(const QString& field, const QVariant& value) {
    return Filter(std::make_shared<const Node>(Node{Node::kEquals, field, value, {}, {}}));
}

Filter Filter::Like(const QString& field, const QString& pattern) {
    return Filter(std::make_shared<const Node>(Node{Node::kLike, field, pattern, {}, {}}));
}

Filter Filter::And(const Filter& other) const {
    if (IsEmpty()) return other;
    if (other.IsEmpty()) return *this;
    return Filter(std::make_shared<const Node>(Node{Node::kAnd, {}, {}, node_, other.node_}));
}

Filter Filter::Or(const Filter& other) const {
    if (IsEmpty() || other.IsEmpty()) return Filter();
    return Filter(std::make_shared<const Node>(Node{Node::kOr, {}, {}, node_, other.node_}));
}

namespace {

QString NodeSql(const Filter::Node* n, const QSqlDriver* driver, QVariantList* binds);

}  // namespace

QString QuoteName(const QSqlDriver* /*driver*/, const QString& name) {
    // Always quoted by us, the standard way that both SQLite and PostgreSQL read: the driver's
    // escapeIdentifier leaves a name that begins or ends with '"' as it is, so a table called
    // `"x` or `a"` would be pasted into the statement unquoted.
    QString escaped = name;
    escaped.replace('"', "\"\"");
    return '"' + escaped + '"';
}

QString LikePattern(const QString& wildcardPattern) {
    QString out;
    out.reserve(wildcardPattern.size() + 4);
    for (const QChar c : wildcardPattern) {
        if (c == '*')
            out += '%';
        else if (c == '?')
            out += '_';
        else if (c == '%' || c == '_' || c == '\\')
            out += '\\' + QString(c);
        else
            out += c;
    }
    return out;
}

QString Filter::ToSql(const QSqlDriver* driver, QVariantList* binds) const {
    if (!node_) return {};
    return NodeSql(node_.get(), driver, binds);
}

namespace {

QString NodeSql(const Filter::Node* n, const QSqlDriver* driver, QVariantList* binds) {
    switch (n->kind) {
        case Filter::Node::kEquals:
            if (n->value.isNull()) return QuoteName(driver, n->field) + QStringLiteral(" IS NULL");
            binds->append(n->value.typeId() == QMetaType::Bool ? QVariant(n->value.toInt())
                                                               : n->value);
            return QuoteName(driver, n->field) + QStringLiteral(" = ?");
        case Filter::Node::kLike:
            binds->append(LikePattern(n->value.toString()));
            return LikeCondition(driver, QuoteName(driver, n->field));
        case Filter::Node::kAnd:
        case Filter::Node::kOr: {
            // The left side first: its values must be bound before the right side's.
            const QString left = NodeSql(n->left.get(), driver, binds);
            const QString right = NodeSql(n->right.get(), driver, binds);
            const QString op = n->kind == Filter::Node::kAnd ? QStringLiteral(") AND (")
                                                             : QStringLiteral(") OR (");
            return '(' + left + op + right + ')';
        }
    }
    return {};
}

}  // namespace

}  // namespace tavrix::data
