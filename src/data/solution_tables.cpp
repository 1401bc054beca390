// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/solution_tables.h"

#include <QSet>
#include <QSqlDriver>
#include <QSqlQuery>

#include "data/database.h"
#include "data/filter.h"
#include "data/record_helpers.h"
#include "data/record_set.h"
#include "data/value_text.h"

namespace tavrix::data {
namespace {

// The table that StabilityConstants reads and StoreMinimumPH writes PH back into.
const QString kStability = QStringLiteral("稳定常数");

// Sets *found to false first, so a failed query and an empty result look the same to the caller.
// Both return an empty text; found becomes true only when a row exists.
QVariant FirstValue(const QString& table, const QString& keyField, const QVariant& key,
                    const QString& valueField, bool* found) {
    RecordSet rs;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(QuoteName(nullptr, valueField), QuoteName(nullptr, table),
                                 QuoteName(nullptr, keyField));
    *found = false;
    if (!OpenQuery(rs, sql, {key}) || rs.RecordCount() == 0) return QString();
    *found = true;
    const QVariant v = rs.Value(0, valueField);
    // A null stored value is returned as an empty text, so a caller cannot tell it apart from a
    // missing row by the value alone.
    return v.isNull() ? QVariant(QString()) : v;
}

}  // namespace

// Tries the key as given text first. A numeric column may not equal the text, so for a numeric key
// such as "25" with no text match, the lookup runs again with QVal's value of it.
QVariant LookupTableValue(const QString& table, const QString& keyField, const QString& keyText,
                          const QString& valueField) {
    bool found = false;
    QVariant v = FirstValue(table, keyField, keyText, valueField, &found);
    // A non-numeric key gets no second try, even when the first lookup found nothing.
    if (found || !QIsNumeric(keyText)) return v;
    return FirstValue(table, keyField, QVal(keyText), valueField, &found);
}

QVector<StabilityConstant> StabilityConstants() {
    QVector<StabilityConstant> rows;
    RecordSet rs;
    // A table that cannot be opened gives an empty list, not an error.
    if (!OpenTable(rs, kStability, QStringLiteral("lgK"))) return rows;
    const int n = rs.RecordCount();
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        StabilityConstant row;
        row.cation = ValueText(rs.Value(i, QStringLiteral("阳离子")));
        // The stored variant is kept next to the float, so a later PH update can match rows by the
        // exact stored lgK rather than a rounded float.
        row.storedLgK = rs.Value(i, QStringLiteral("lgK"));
        row.lgK = static_cast<float>(row.storedLgK.toDouble());
        // An empty PH reads as 0, which StoreMinimumPH treats as not yet stored.
        row.pH = static_cast<float>(rs.Value(i, QStringLiteral("PH")).toDouble());
        rows << row;
    }
    return rows;
}

bool StoreMinimumPH(const QVector<QPair<QVariant, float>>& lgKAndPH) {
    // An empty list stores nothing and counts as success, with no transaction opened.
    if (lgKAndPH.isEmpty()) return true;
    RecordSet rs;
    // The record set only supplies the connection that holds the table; it is closed before the
    // transaction begins.
    if (!OpenTable(rs, kStability)) return false;
    QSqlDatabase db = rs.Connection();
    rs.Close();
    const QSqlDriver* driver = db.driver();
    const QString table = QuoteName(driver, kStability);
    const QString ph = QuoteName(driver, QStringLiteral("PH"));
    const QString lgK = QuoteName(driver, QStringLiteral("lgK"));
    const QString pending = QStringLiteral("tavrix_minimum_ph");
    Database::Current().BeforeWrite();
    if (!db.transaction()) return false;
    // The values go into a keyed scratch table and the table is updated from it in one pass:
    // an UPDATE per value would search the unindexed table once for each cation.
    QSqlQuery q(db);
    // IF NOT EXISTS and the DELETE that follows let a scratch table left over in this session be
    // reused from empty.
    bool ok = q.exec(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS %1 (%2 REAL PRIMARY KEY, "
                                    "%3 REAL)")
                         .arg(pending, lgK, ph)) &&
              q.exec(QStringLiteral("DELETE FROM %1").arg(pending));
    ok = ok &&
         q.prepare(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(pending, lgK, ph));
    // Only the first PH for each lgK is inserted. A second row with the same lgK would break the
    // scratch table's primary key and fail the whole transaction.
    QSet<double> seen;
    for (const auto& [key, value] : lgKAndPH) {
        if (!ok) break;
        const double k = key.toDouble();
        if (seen.contains(k)) continue;  // equal lgK, equal PH
        seen.insert(k);
        q.addBindValue(k);
        // Stored as its shortest decimal reads: 7.45, not 7.449999809.
        q.addBindValue(QShortestText(value).toDouble());
        ok = q.exec();
    }
    // The IN clause limits the update to lgK values present in the scratch table; without it, the
    // subquery would give NULL for every other row. Only a PH that is null or 0 is overwritten.
    ok = ok && q.exec(QStringLiteral("UPDATE %1 SET %2 = (SELECT p.%2 FROM %4 p WHERE p.%3 = "
                                     "%1.%3) WHERE (%2 IS NULL OR %2 = 0) AND %3 IN (SELECT "
                                     "%3 FROM %4)")
                          .arg(table, ph, lgK, pending));
    if (!ok) {
        db.rollback();
        // The rollback may already have removed the scratch table, hence IF EXISTS.
        QSqlQuery(db).exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(pending));
        return false;
    }
    q.exec(QStringLiteral("DROP TABLE %1").arg(pending));
    // The result depends on the commit alone; a failed DROP is not checked.
    return db.commit();
}

}  // namespace tavrix::data
