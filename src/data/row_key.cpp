// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/row_key.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>

#include "data/database.h"
#include "data/filter.h"
#include "data/record_helpers.h"

namespace tavrix::data {
namespace {

const QString kSavepoint = QStringLiteral("tavrix_one_row");

// Columns that a one-column unique index or constraint covers, in no particular order.
QStringList UniqueColumns(const QSqlDatabase& db, const QString& table) {
    QStringList out;
    QSqlQuery q(db);
    if (db.driverName().startsWith(QStringLiteral("QSQLITE"))) {
        // Pragmas take no bound values; the name is quoted like every other table name.
        const QString quoted = QuoteName(db.driver(), table);
        if (!q.exec(QStringLiteral("PRAGMA index_list(%1)").arg(quoted))) return out;
        QStringList indexes;
        while (q.next()) {
            // seq, name, unique, origin, partial: a partial index leaves rows outside it free.
            if (q.value(2).toInt() == 1 && q.value(4).toInt() == 0)
                indexes << q.value(1).toString();
        }
        for (const QString& index : indexes) {
            QStringList columns;
            bool plain = true;
            if (!q.exec(QStringLiteral("PRAGMA index_info(%1)").arg(QuoteName(db.driver(), index))))
                continue;
            while (q.next()) {
                // An index on an expression names no column.
                if (q.value(2).isNull()) plain = false;
                columns << q.value(2).toString();
            }
            if (plain && columns.size() == 1) out << columns.first();
        }
        return out;
    }
    // Engines with the standard information schema.
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral(
            "SELECT tc.constraint_name, kcu.column_name "
            "FROM information_schema.table_constraints tc "
            "JOIN information_schema.key_column_usage kcu "
            "ON kcu.constraint_schema = tc.constraint_schema "
            "AND kcu.constraint_name = tc.constraint_name AND kcu.table_name = tc.table_name "
            "WHERE tc.constraint_type = 'UNIQUE' AND tc.table_name = ?")))
        return out;
    q.addBindValue(table);
    if (!q.exec()) return out;
    QHash<QString, QStringList> columns;
    while (q.next()) columns[q.value(0).toString()] << q.value(1).toString();
    for (const QStringList& c : std::as_const(columns)) {
        if (c.size() == 1) out << c.first();
    }
    return out;
}

}  // namespace

QVariant RowKey::Value(const QString& field) const {
    const int i = fields.indexOf(field);
    return i < 0 ? QVariant() : values.value(i);
}

void RowKey::Assign(const QString& field, const QVariant& value) {
    const int i = fields.indexOf(field);
    if (i >= 0) values[i] = value;
}

QString RowKey::Condition(const QSqlDriver* driver, QVariantList* binds) const {
    QStringList parts;
    for (int i = 0; i < fields.size(); ++i) {
        const QVariant& v = values.value(i);
        if (v.isNull()) {
            parts << QuoteName(driver, fields[i]) + QStringLiteral(" IS NULL");
            continue;
        }
        parts << QuoteName(driver, fields[i]) + QStringLiteral(" = ?");
        binds->append(v.typeId() == QMetaType::Bool ? QVariant(v.toInt()) : v);
    }
    return parts.join(QStringLiteral(" AND "));
}

bool operator==(const RowKey& a, const RowKey& b) {
    if (a.fields != b.fields || a.values.size() != b.values.size()) return false;
    for (int i = 0; i < a.values.size(); ++i) {
        if (!SameValue(a.values[i], b.values[i])) return false;
    }
    return true;
}

size_t qHash(const RowKey& key, size_t seed) {
    // Equal keys hash alike: SameValue compares numbers by value and everything else as text.
    size_t h = qHash(key.fields, seed);
    for (const QVariant& v : key.values) {
        if (v.isNull()) {
            h = qHashMulti(h, 0);
            continue;
        }
        bool number = false;
        const double d = v.toDouble(&number);
        h = number ? qHashMulti(h, 1, d) : qHashMulti(h, 2, v.toString());
    }
    return h;
}

QVector<ColumnInfo> TableColumns(const QSqlDatabase& db, const QString& table) {
    QVector<ColumnInfo> out;
    if (db.driverName().startsWith(QStringLiteral("QSQLITE"))) {
        // The driver's record() and primaryIndex() re-quote the name their own way, which
        // breaks on names beginning or ending with '"' and splits names at a dot.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(QuoteName(db.driver(), table))))
            return out;
        while (q.next()) {  // cid, name, type, notnull, dflt_value, pk
            out.append({q.value(1).toString(), q.value(2).toString(), q.value(3).toInt() != 0,
                        q.value(5).toInt()});
        }
        return out;
    }
    // The information schema, asked with the name as a bound value: the same reasons.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral(
            "SELECT c.column_name, c.data_type, c.is_nullable, k.ordinal_position "
            "FROM information_schema.columns c "
            "LEFT JOIN information_schema.table_constraints t "
            "ON t.table_schema = c.table_schema AND t.table_name = c.table_name "
            "AND t.constraint_type = 'PRIMARY KEY' "
            "LEFT JOIN information_schema.key_column_usage k "
            "ON k.constraint_schema = t.constraint_schema "
            "AND k.constraint_name = t.constraint_name AND k.table_name = c.table_name "
            "AND k.column_name = c.column_name "
            "WHERE c.table_schema = current_schema() AND c.table_name = ? "
            "ORDER BY c.ordinal_position")))
        return out;
    q.addBindValue(table);
    if (!q.exec()) return out;
    while (q.next()) {
        out.append({q.value(0).toString(), q.value(1).toString(),
                    q.value(2).toString() == QLatin1String("NO"), q.value(3).toInt()});
    }
    return out;
}

QStringList ColumnNames(const QSqlDatabase& db, const QString& table) {
    QStringList out;
    for (const ColumnInfo& c : TableColumns(db, table)) out << c.name;
    return out;
}

bool HasAutoKey(const QSqlDatabase& db, const QString& table) {
    const QStringList key = PrimaryKeyFields(db, table);
    if (key.size() != 1) return false;
    if (!db.driverName().startsWith(QStringLiteral("QSQLITE"))) {
        // On a server a key is numbered by the schema's trigger (the way SQLite numbers an
        // INTEGER PRIMARY KEY), a default or an identity.
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral(
            "SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema() "
            "AND table_name = ? AND column_name = ? AND (column_default IS NOT NULL OR "
            "is_identity = 'YES' OR EXISTS (SELECT 1 FROM information_schema.triggers WHERE "
            "event_object_schema = current_schema() AND event_object_table = ? AND "
            "event_manipulation = 'INSERT' AND action_statement LIKE '%tavrix_next_key%'))"));
        q.addBindValue(table);
        q.addBindValue(key.first());
        q.addBindValue(table);
        return q.exec() && q.next();
    }
    for (const ColumnInfo& c : TableColumns(db, table))
        if (c.name == key.first())
            return c.type.compare(QStringLiteral("INTEGER"), Qt::CaseInsensitive) == 0;
    return false;
}

QStringList PrimaryKeyFields(const QSqlDatabase& db, const QString& table) {
    QVector<ColumnInfo> columns = TableColumns(db, table);
    columns.removeIf([](const ColumnInfo& c) { return c.keyPosition == 0; });
    std::sort(columns.begin(), columns.end(), [](const ColumnInfo& a, const ColumnInfo& b) {
        return a.keyPosition < b.keyPosition;
    });
    QStringList out;
    for (const ColumnInfo& c : columns) out << c.name;
    return out;
}

QStringList KeyFields(const QSqlDatabase& db, const QString& table) {
    const QStringList primary = PrimaryKeyFields(db, table);
    if (!primary.isEmpty()) return primary;
    // A unique column holding no nulls tells rows apart as well as a key; the first such column
    // of the table is taken, so the choice does not depend on how indexes happen to be listed.
    const QStringList unique = UniqueColumns(db, table);
    for (const ColumnInfo& c : TableColumns(db, table))
        if (unique.contains(c.name) && c.notNull) return {c.name};
    return {};
}

RowKey MakeRowKey(const QStringList& keyFields, const QStringList& fields,
                  const QVector<QVariant>& row) {
    RowKey key;
    key.fields = keyFields.isEmpty() ? fields : keyFields;
    for (const QString& f : key.fields) {
        const int col = fields.indexOf(f);
        key.values << (col >= 0 ? row.value(col) : QVariant());
    }
    return key;
}

QString NotOneRowError(int rows) {
    if (rows == 0) return QStringLiteral("找不到这一行：它已被删除，或读出后已被修改。");
    return QStringLiteral("有%1行完全相同，无法只改动其中一行；没有改动任何一行。").arg(rows);
}

bool ExecOnOneRow(QSqlDatabase db, const QString& sql, const QVariantList& binds, QString* error) {
    QString reason;
    // A savepoint nests in a transaction the caller holds. An engine that allows savepoints only
    // inside a transaction refuses it when there is none, and then a transaction of our own
    // does the same.
    Database::Current().BeforeWrite();
    QSqlQuery control(db);
    const bool savepoint = control.exec(QStringLiteral("SAVEPOINT ") + kSavepoint);
    if (!savepoint && !db.transaction()) {
        if (error) *error = db.lastError().text();
        return false;
    }
    bool ok = false;
    {
        QSqlQuery q(db);
        if (q.prepare(sql)) {
            for (const QVariant& v : binds) q.addBindValue(v);
            if (q.exec()) {
                const int rows = q.numRowsAffected();
                ok = rows == 1;
                if (!ok) reason = NotOneRowError(rows);
            }
        }
        if (q.lastError().isValid()) reason = q.lastError().text();
    }
    if (ok) {
        ok = savepoint ? control.exec(QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint)
                       : db.commit();
        if (!ok) reason = savepoint ? control.lastError().text() : db.lastError().text();
    }
    if (!ok) {
        if (savepoint) {
            control.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint);
            control.exec(QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint);
        } else {
            db.rollback();
        }
        if (error) *error = reason;
    }
    return ok;
}

}  // namespace tavrix::data
