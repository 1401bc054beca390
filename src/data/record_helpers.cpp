// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/record_helpers.h"

#include <QSet>
#include <QSqlQuery>

#include "data/database.h"

namespace tavrix::data {

bool OpenTable(RecordSet& rs, const QString& table, const QString& orderField) {
    return rs.Open(table, orderField);
}

bool OpenQuery(RecordSet& rs, const QString& sql, const QVariantList& binds) {
    return rs.OpenQuery(sql, binds);
}

// Nulls are left out by the query rather than read as empty texts. When neither file can run it,
// the list is empty, the same as for a field with no values.
QStringList DistinctValues(const QString& table, const QString& field) {
    QStringList out;
    RecordSet rs;
    const QString name = QuoteName(nullptr, field);
    if (!OpenQuery(rs, QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL ORDER BY %1")
                           .arg(name, QuoteName(nullptr, table))))
        return out;
    for (int i = 0; i < rs.RecordCount(); ++i) out << rs.Value(i, field).toString();
    return out;
}

// Numbers are compared only when both sides convert. An int 5 and the text "5.0" both read as 5
// and match. Two texts "5" and "5.0" are compared as texts and differ. 5 against "abc" fails the
// conversion and falls back to comparing "5" with "abc". Null equals only null, so null and ""
// differ.
bool SameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    bool okA = false, okB = false;
    const bool numericA = a.typeId() != QMetaType::QString;
    const bool numericB = b.typeId() != QMetaType::QString;
    if (numericA || numericB) {
        const double x = a.toDouble(&okA), y = b.toDouble(&okB);
        if (okA && okB) return x == y;
    }
    return a.toString() == b.toString();
}

// A closed set, no match and a null field all give the same empty text, so a caller cannot tell
// them apart. Stepping with MoveFirst/MoveNext drops any unsaved assignments, and without a match
// the set ends past its last row.
QVariant LookupValue(RecordSet& rs, const QString& keyField, const QVariant& keyValue,
                     const QString& resultField) {
    if (!rs.IsOpen()) return QString();
    for (bool ok = rs.MoveFirst(); ok; ok = rs.MoveNext()) {
        if (SameValue(rs.Value(keyField), keyValue)) {
            const QVariant v = rs.Value(resultField);
            return v.isNull() ? QVariant(QString()) : v;
        }
    }
    return QString();
}

// Reads rows by index, so unlike LookupValue it keeps the current row and its pending assignments.
// Only rows the filter shows are searched.
bool RecordExists(RecordSet& rs, const QString& field, const QVariant& value) {
    if (!rs.IsOpen()) return false;
    const int n = rs.RecordCount();
    for (int i = 0; i < n; ++i) {
        if (SameValue(rs.Value(i, field), value)) return true;
    }
    return false;
}

// The filter is cleared so that numbers on hidden rows count as held; the caller's filter,
// position and pending assignments are lost. Values that are null or not whole numbers are
// skipped: held 1, 2 and 4 give 3, and an empty table gives 1.
int NextFreeNumber(RecordSet& rs, const QString& field) {
    rs.ClearFilter();
    QSet<long long> held;
    const int n = rs.RecordCount();
    for (int i = 0; i < n; ++i) {
        bool ok = false;
        const long long v = rs.Value(i, field).toLongLong(&ok);
        if (ok) held.insert(v);
    }
    int k = 1;
    while (held.contains(k)) ++k;
    return k;
}

namespace {

// Runs a read statement on the main file, or on the fallback file when the main one fails.
QSqlQuery ReadOnEither(const QString& sql, const QVariantList& binds, bool* ok) {
    // The fallback is tried both when the main connection is missing or closed and when prepare or
    // exec fails there.
    Database& database = Database::Current();
    for (const QSqlDatabase& db : {database.Main(), database.Fallback()}) {
        if (!db.isValid() || !db.isOpen()) continue;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(sql)) continue;
        for (const QVariant& v : binds) q.addBindValue(v);
        if (q.exec()) {
            *ok = true;
            return q;
        }
    }
    *ok = false;
    return QSqlQuery();
}

}  // namespace

QStringList ShownProducts() {
    QStringList out;
    bool ok = false;
    QSqlQuery q = ReadOnEither(
        QStringLiteral("SELECT \"品名\" FROM \"品名表\" WHERE \"显示\" = ? ORDER BY \"品名ID\""),
        {1}, &ok);
    while (ok && q.next()) out << q.value(0).toString();
    return out;
}

QSet<QString> ProductsWithShownMethods() {
    QSet<QString> out;
    bool ok = false;
    QSqlQuery q = ReadOnEither(
        QStringLiteral("SELECT DISTINCT \"品名\" FROM \"分析方法表\" WHERE \"显示\" = ?"), {1},
        &ok);
    while (ok && q.next()) out.insert(q.value(0).toString());
    return out;
}

QVector<CatalogueMethod> ShownMethods(const QString& product) {
    QVector<CatalogueMethod> out;
    bool ok = false;
    // Same order as the standing method record set: by product, ties in the order added.
    QSqlQuery q = ReadOnEither(
        QStringLiteral("SELECT \"方法ID\", \"品名\", \"指标\", \"方法\" FROM \"分析方法表\" "
                       "WHERE \"显示\" = ? AND \"品名\" = ? ORDER BY \"方法ID\""),
        {1, product}, &ok);
    while (ok && q.next()) {
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                    q.value(3).toString()});
    }
    return out;
}

}  // namespace tavrix::data
