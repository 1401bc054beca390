// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/db_copy.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "data/database.h"
#include "data/dialect.h"
#include "data/filter.h"
#include "data/row_key.h"

namespace tavrix::data {
namespace {

// The target's type for a column SQLite declared: SQLite's own rules of type affinity.
QString ColumnType(const QString& declared) {
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("INT"))) return QStringLiteral("INTEGER");
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) ||
        t.contains(QLatin1String("TEXT")) || t.isEmpty())
        return QStringLiteral("TEXT");
    if (t.contains(QLatin1String("BLOB"))) return QStringLiteral("BYTEA");
    return QStringLiteral("DOUBLE PRECISION");
}

// Makes a table the shipped schema does not know, from the source's description of it.
QStringList CreateStatements(Dialect dialect, const QString& table,
                             const QVector<ColumnInfo>& columns) {
    QStringList parts, key;
    for (const ColumnInfo& c : columns) {
        parts << QuoteName(nullptr, c.name) + ' ' + ColumnType(c.type) +
                     (c.notNull ? QStringLiteral(" NOT NULL") : QString());
        if (c.keyPosition > 0) key << QuoteName(nullptr, c.name);
    }
    if (!key.isEmpty()) parts << QStringLiteral("PRIMARY KEY (%1)").arg(key.join(", "));
    QStringList out{
        QStringLiteral("CREATE TABLE %1 (%2)").arg(QuoteName(nullptr, table), parts.join(", "))};
    if (key.size() == 1) {
        for (const ColumnInfo& c : columns)
            if (c.keyPosition == 1 && ColumnType(c.type) == QLatin1String("INTEGER"))
                out << AutoKeyStatements(dialect, table, c.name);
    }
    return out;
}

bool Run(QSqlDatabase db, const QString& sql, QString* error) {
    QSqlQuery q(db);
    if (q.exec(sql)) return true;
    *error = q.lastError().text();
    return false;
}

// Copies the rows of one table; the target table exists with at least the source's columns.
bool CopyRows(const QSqlDatabase& from, QSqlDatabase to, const QString& table,
              const QStringList& columns, qint64* rows, QString* error) {
    QStringList quoted, marks;
    for (const QString& c : columns) {
        quoted << QuoteName(nullptr, c);
        marks << QStringLiteral("?");
    }
    QSqlQuery read(from);
    read.setForwardOnly(true);
    if (!read.exec(QStringLiteral("SELECT %1 FROM %2")
                       .arg(quoted.join(", "), QuoteName(nullptr, table)))) {
        *error = read.lastError().text();
        return false;
    }
    QSqlQuery write(to);
    if (!write.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(QuoteName(nullptr, table), quoted.join(", "), marks.join(", ")))) {
        *error = write.lastError().text();
        return false;
    }
    while (read.next()) {
        for (int i = 0; i < columns.size(); ++i) write.bindValue(i, read.value(i));
        if (!write.exec()) {
            *error = write.lastError().text();
            return false;
        }
        ++*rows;
    }
    return true;
}

}  // namespace

QStringList UserTables(const QSqlDatabase& db) {
    QStringList out;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString sql = IsSqlite(db)
                            ? QStringLiteral(
                                  "SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                  "name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name")
                            : QStringLiteral(
                                  "SELECT table_name FROM information_schema.tables WHERE "
                                  "table_schema = current_schema() AND table_type = 'BASE "
                                  "TABLE' ORDER BY table_name");
    if (!q.exec(sql)) return out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

bool CopyDatabase(const QSqlDatabase& from, QSqlDatabase to, CopySummary* summary, QString* error) {
    *summary = {};
    const QStringList tables = UserTables(from);
    if (tables.isEmpty()) {
        *error = QStringLiteral("本地资料库没有可复制的表");
        return false;
    }
    const QStringList present = UserTables(to);
    for (const QString& table : tables) {
        if (present.contains(table)) {
            *error =
                QStringLiteral("目标数据库已有表“%1”，没有复制任何内容（请指定一个空的数据库）")
                    .arg(table);
            return false;
        }
    }
    if (!to.transaction()) {
        *error = to.lastError().text();
        return false;
    }
    QString why;
    // The shipped tables first, with their keys and their numbering, exactly as a new server
    // database gets them.
    const QString schema = Database::SchemaScript();
    bool ok = !schema.isEmpty();
    if (!ok) why = QStringLiteral("缺少数据文件 schema.sql");
    for (const QString& statement : ok ? SchemaStatements(DialectOf(to), schema) : QStringList()) {
        if (!(ok = Run(to, statement, &why))) break;
    }
    QString failedTable;
    for (const QString& table : tables) {
        if (!ok) break;
        failedTable = table;
        const QVector<ColumnInfo> columns = TableColumns(from, table);
        QStringList names;
        for (const ColumnInfo& c : columns) names << c.name;
        if (!HasTable(to, table)) {
            for (const QString& statement : CreateStatements(DialectOf(to), table, columns))
                if (!(ok = Run(to, statement, &why))) break;
        } else {
            // A column the local file has and the shipped schema lacks comes along.
            const QStringList there = ColumnNames(to, table);
            for (const ColumnInfo& c : columns) {
                if (there.contains(c.name)) continue;
                if (!(ok = Run(to,
                               QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                   .arg(QuoteName(nullptr, table), QuoteName(nullptr, c.name),
                                        ColumnType(c.type)),
                               &why)))
                    break;
            }
        }
        if (ok) ok = CopyRows(from, to, table, names, &summary->rows, &why);
        if (ok) ++summary->tables;
    }
    // Tables of the shipped schema the local file lacks stay, empty, like on a new server.
    if (ok) ok = EnsureRowVersions(to, &why);
    if (ok && !to.commit()) {
        ok = false;
        why = to.lastError().text();
    }
    if (!ok) {
        to.rollback();
        *error =
            failedTable.isEmpty()
                ? QStringLiteral("复制失败: ") + why
                : QStringLiteral("复制表“%1”时失败，没有复制任何内容: %2").arg(failedTable, why);
        *summary = {};
    }
    return ok;
}

bool CopyToServer(const QSqlDatabase& from, const ServerSettings& server, CopySummary* summary,
                  QString* error) {
    const QString connection = QStringLiteral("tavrix-copy-target");
    bool copied = false;
    if (ConnectServer(server, connection, error)) {
        QSqlDatabase target = QSqlDatabase::database(connection, false);
        copied = CopyDatabase(from, target, summary, error);
        target.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return copied;
}

}  // namespace tavrix::data
