// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/compound_store.h"

#include "data/database.h"
#include "data/record_helpers.h"
#include "data/sql_exec.h"

namespace tavrix::data {
namespace {

// Runs the query on the main connection and collects its first column as text, one entry per row;
// the list is empty when the query fails as well as when no row matches.
QStringList FirstColumn(const QString& sql, const QVariantList& binds) {
    QStringList out;
    QSqlQuery q;
    if (!ExecMain(sql, binds, &q)) return out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

}  // namespace

QStringList CompoundClasses() {
    return DistinctValues(QStringLiteral("化合物表"), QStringLiteral("类别"));
}

QVector<CompoundTreeEntry> CompoundTree() {
    QVector<CompoundTreeEntry> out;
    QSqlQuery probe;
    // The probe comes first, so the UPDATE, and the Transaction that goes with it (its constructor
    // calls BeforeWrite, which may make the day's backup), run only when some row really has a
    // null or empty class.
    if (ExecMain(
            QStringLiteral("SELECT 1 FROM \"化合物表\" WHERE \"类别\" IS NULL OR \"类别\" = '' "
                           "LIMIT 1"),
            {}, &probe) &&
        probe.next()) {
        // Releases the probe's result set before the write begins, so no read statement is still
        // open on the connection during the update.
        probe = QSqlQuery();
        Database::Transaction transaction;
        if (ExecMain(
                QStringLiteral("UPDATE \"化合物表\" SET \"类别\" = ? WHERE \"类别\" IS NULL OR "
                               "\"类别\" = ''"),
                {kOtherClass}))
            transaction.Commit();
    }
    // Runs even when the update failed: the Transaction's destructor then rolls it back, and those
    // rows are listed with their empty class.
    QSqlQuery q;
    if (!ExecMain(QStringLiteral("SELECT \"名称\", \"类别\" FROM \"化合物表\" ORDER BY \"名称\""),
                  {}, &q))
        return out;
    while (q.next()) out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

std::optional<Compound> FindCompound(const QString& name) {
    QSqlQuery q;
    if (!ExecMain(QStringLiteral("SELECT \"名称\", \"别名\", \"类别\", \"分子式\", \"分子量\", "
                                 "\"性质\" FROM \"化合物表\" WHERE \"名称\" = ?"),
                  {name}, &q) ||
        !q.next())
        return std::nullopt;
    // 分子量 stays a QVariant, so a null weight reaches the caller as null rather than 0.
    return Compound{q.value(0).toString(),
                    q.value(1).toString(),
                    q.value(2).toString(),
                    q.value(3).toString(),
                    q.value(4),
                    q.value(5).toString()};
}

bool SaveCompound(const Compound& c) {
    // Only a blank or whitespace-only class becomes "其它"; any other class is stored as given,
    // untrimmed.
    const QString cls = c.cls.trimmed().isEmpty() ? kOtherClass : c.cls;
    // The order fits both statements' placeholders, with the name last: the WHERE of the UPDATE
    // and the last column of the INSERT.
    const QVariantList values = {c.alias, cls, c.formula, c.weight, c.properties, c.name};
    Database::Transaction transaction;
    QSqlQuery q;
    if (!ExecMain(
            QStringLiteral("UPDATE \"化合物表\" SET \"别名\" = ?, \"类别\" = ?, \"分子式\" = ?, "
                           "\"分子量\" = ?, \"性质\" = ? WHERE \"名称\" = ?"),
            values, &q))
        return false;
    // No row updated means no row has this exact name, so one is inserted. A failure in either
    // statement returns before Commit, and the destructor rolls back.
    if (q.numRowsAffected() == 0 &&
        !ExecMain(QStringLiteral("INSERT INTO \"化合物表\" (\"别名\", \"类别\", \"分子式\", "
                                 "\"分子量\", \"性质\", \"名称\") VALUES (?, ?, ?, ?, ?, ?)"),
                  values))
        return false;
    return transaction.Commit();
}

QStringList SearchCompounds(const QString& text) {
    // EscapeLike's output goes with ESCAPE '\', so the text matches literally, wrapped in % on
    // both sides.
    const QString pattern = QStringLiteral("%") + EscapeLike(text) + QStringLiteral("%");
    return FirstColumn(
        QStringLiteral("SELECT \"名称\" FROM \"化合物表\" WHERE \"名称\" LIKE ? ESCAPE '\\' OR "
                       "\"分子式\" LIKE ? ESCAPE '\\' OR \"别名\" LIKE ? ESCAPE '\\' "
                       "ORDER BY \"名称\""),
        {pattern, pattern, pattern});
}

QStringList CompoundNamesStartingWith(const QString& prefix) {
    return FirstColumn(QStringLiteral("SELECT \"名称\" FROM \"化合物表\" WHERE \"名称\" LIKE ? "
                                      "ESCAPE '\\' ORDER BY \"名称\""),
                       {EscapeLike(prefix) + QStringLiteral("%")});
}

QStringList CompoundFormulasStartingWith(const QString& prefix) {
    // DISTINCT lists a formula that several compounds share once.
    return FirstColumn(QStringLiteral("SELECT DISTINCT \"分子式\" FROM \"化合物表\" WHERE "
                                      "\"分子式\" LIKE ? ESCAPE '\\' ORDER BY \"分子式\""),
                       {EscapeLike(prefix) + QStringLiteral("%")});
}

}  // namespace tavrix::data
