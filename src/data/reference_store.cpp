// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/reference_store.h"

#include "data/database.h"
#include "data/sql_exec.h"

namespace tavrix::data {

// A single setting goes through the same transaction path.
bool StoreSetting(int id, const QString& item, int value) {
    return StoreSettings({{id, item, value}});
}

// Each setting is first updated by 项目ID. Zero rows affected means the row is missing, and only
// then is it inserted with its 项目 text. Any failed statement returns before Commit.
bool StoreSettings(const QVector<SettingValue>& settings) {
    Database::Transaction transaction;
    for (const SettingValue& s : settings) {
        QSqlQuery q;
        if (!ExecMain(QStringLiteral("UPDATE \"设置\" SET \"项目值\" = ? WHERE \"项目ID\" = ?"),
                      {s.value, s.id}, &q))
            return false;
        if (q.numRowsAffected() > 0) continue;
        if (!ExecMain(
                QStringLiteral(
                    "INSERT INTO \"设置\" (\"项目ID\", \"项目\", \"项目值\") VALUES (?, ?, ?)"),
                {s.id, s.item, s.value}))
            return false;
    }
    return transaction.Commit();
}

QVector<ReplacementRow> ReplacementRows() {
    QVector<ReplacementRow> out;
    QSqlQuery q;
    // A failed read gives an empty list.
    if (!ExecMain(QStringLiteral("SELECT \"原字符串\", \"替换字符串\", \"是替换\" FROM "
                                 "\"元素自动替换表\" ORDER BY \"原字符串\""),
                  {}, &q))
        return out;
    // Any nonzero 是替换 counts as in use.
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt() != 0});
    return out;
}

// Rows are read before the transaction and paired with inUse by position, so inUse must follow
// ReplacementRows() order; with 3 rows and 2 marks, the third row is left alone. Only marks that
// differ are written, each to every row sharing that 原字符串.
bool StoreReplacementMarks(const QVector<bool>& inUse) {
    const QVector<ReplacementRow> rows = ReplacementRows();
    Database::Transaction transaction;
    for (int i = 0; i < rows.size() && i < inUse.size(); ++i) {
        if (rows[i].inUse == inUse[i]) continue;
        if (!ExecMain(QStringLiteral("UPDATE \"元素自动替换表\" SET \"是替换\" = ? WHERE "
                                     "\"原字符串\" = ?"),
                      {inUse[i] ? 1 : 0, rows[i].source}))
            return false;
    }
    return transaction.Commit();
}

// Returns the stored spelling of the first case-insensitive match in 原字符串 order, so the caller can
// address that exact row.
std::optional<QString> FindReplacementSource(const QString& source) {
    for (const ReplacementRow& row : ReplacementRows())
        if (row.source.compare(source, Qt::CaseInsensitive) == 0) return row.source;
    return std::nullopt;
}

bool StoreReplacement(const std::optional<QString>& existing, const QString& source,
                      const QString& replacement) {
    // Overwriting renames the row to source and always marks it in use.
    if (existing)
        return ExecMain(QStringLiteral("UPDATE \"元素自动替换表\" SET \"原字符串\" = ?, "
                                       "\"替换字符串\" = ?, \"是替换\" = 1 WHERE \"原字符串\" = ?"),
                        {source, replacement, *existing});
    return ExecMain(QStringLiteral("INSERT INTO \"元素自动替换表\" (\"原字符串\", \"替换字符串\", "
                                   "\"是替换\") VALUES (?, ?, 1)"),
                    {source, replacement});
}

QVector<ElementRow> ElementRows() {
    QVector<ElementRow> out;
    QSqlQuery q;
    if (!ExecMain(QStringLiteral("SELECT \"序号\", \"元素符号\", \"元素名称\", \"原子量\" FROM "
                                 "\"元素表\" ORDER BY \"序号\""),
                  {}, &q))
        return out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3)});
    return out;
}

// An invalid QVariant means the statement failed or no element has this 序号. A stored null comes
// back as a null value.
QVariant ElementNote(int number) {
    QSqlQuery q;
    if (!ExecMain(QStringLiteral("SELECT \"分析方法\" FROM \"元素表\" WHERE \"序号\" = ?"),
                  {number}, &q) ||
        !q.next())
        return {};
    return q.value(0);
}

// A 序号 with no row makes the update touch nothing, and the call returns false.
bool StoreElementNote(int number, const QString& richText) {
    QSqlQuery q;
    return ExecMain(QStringLiteral("UPDATE \"元素表\" SET \"分析方法\" = ? WHERE \"序号\" = ?"),
                    {richText, number}, &q) &&
           q.numRowsAffected() > 0;
}

QVector<ProductStandard> FindProducts(const QString& text, bool byStandard, bool exact) {
    QVector<ProductStandard> out;
    const QString field = byStandard ? QStringLiteral("\"标准号\"") : QStringLiteral("\"品名\"");
    // The non-exact form binds text wrapped in % after EscapeLike and matches with ESCAPE '\', so
    // wildcard characters in the text count literally.
    const QString where =
        field + (exact ? QStringLiteral(" = ?") : QStringLiteral(" LIKE ? ESCAPE '\\'"));
    const QString bound =
        exact ? text : QStringLiteral("%") + EscapeLike(text) + QStringLiteral("%");
    QSqlQuery q;
    if (!ExecMain(QStringLiteral("SELECT \"品名\", \"标准号\" FROM \"品名表\" WHERE ") + where +
                      QStringLiteral(" ORDER BY \"品名ID\""),
                  {bound}, &q))
        return out;
    // A null 标准号 is returned as an empty text.
    while (q.next())
        out.append(
            {q.value(0).toString(), q.value(1).isNull() ? QString() : q.value(1).toString()});
    return out;
}

}  // namespace tavrix::data
