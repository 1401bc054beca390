// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/solution_tables.h"

#include <QSqlQuery>

#include "data/filter.h"
#include "data/record_helpers.h"
#include "data/record_set.h"
#include "data/value_text.h"

namespace tavrix::data {
namespace {

const QString kStability = QStringLiteral("稳定常数");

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
    return v.isNull() ? QVariant(QString()) : v;
}

}  // namespace

QVariant LookupTableValue(const QString& table, const QString& keyField, const QString& keyText,
                          const QString& valueField) {
    bool found = false;
    QVariant v = FirstValue(table, keyField, keyText, valueField, &found);
    if (found || !QIsNumeric(keyText)) return v;
    return FirstValue(table, keyField, QVal(keyText), valueField, &found);
}

QVector<StabilityConstant> StabilityConstants() {
    QVector<StabilityConstant> rows;
    RecordSet rs;
    if (!OpenTable(rs, kStability, QStringLiteral("lgK"))) return rows;
    const int n = rs.RecordCount();
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        StabilityConstant row;
        row.cation = ValueText(rs.Value(i, QStringLiteral("阳离子")));
        row.storedLgK = rs.Value(i, QStringLiteral("lgK"));
        row.lgK = static_cast<float>(row.storedLgK.toDouble());
        row.pH = static_cast<float>(rs.Value(i, QStringLiteral("PH")).toDouble());
        rows << row;
    }
    return rows;
}

bool StoreMinimumPH(const QVector<QPair<QVariant, float>>& lgKAndPH) {
    if (lgKAndPH.isEmpty()) return true;
    RecordSet rs;
    if (!OpenTable(rs, kStability)) return false;
    QSqlDatabase db = rs.Connection();
    rs.Close();
    if (!db.transaction()) return false;
    QSqlQuery update(db);
    const bool prepared = update.prepare(
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND (%2 IS NULL OR %2 = 0)")
            .arg(QuoteName(db.driver(), kStability), QuoteName(db.driver(), QStringLiteral("PH")),
                 QuoteName(db.driver(), QStringLiteral("lgK"))));
    bool ok = prepared;
    for (const auto& [lgK, pH] : lgKAndPH) {
        if (!ok) break;
        // The value is stored as its shortest decimal text reads, 7.45 and not 7.449999809.
        update.addBindValue(QShortestText(pH).toDouble());
        update.addBindValue(lgK);
        ok = update.exec();
    }
    if (!ok) {
        db.rollback();
        return false;
    }
    return db.commit();
}

}  // namespace tavrix::data
