// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/dialect.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include "data/database.h"
#include "data/filter.h"
#include "data/row_key.h"
#include "data/sql_exec.h"

namespace tavrix::data {
namespace {

// Numbers a row inserted without its key the way SQLite does: one more than the largest key of
// the table. The key field's name is the trigger's argument.
const QString kNextKeyFunction = QStringLiteral(
    "CREATE OR REPLACE FUNCTION tavrix_next_key() RETURNS trigger AS $body$\n"
    "DECLARE\n"
    "  k text := TG_ARGV[0];\n"
    "  n bigint;\n"
    "BEGIN\n"
    "  IF to_jsonb(NEW) -> k = 'null'::jsonb THEN\n"
    "    EXECUTE format('SELECT COALESCE(MAX(%I), 0) + 1 FROM %I.%I', k, TG_TABLE_SCHEMA,\n"
    "                   TG_TABLE_NAME) INTO n;\n"
    "    NEW := jsonb_populate_record(NEW, jsonb_build_object(k, n));\n"
    "  END IF;\n"
    "  RETURN NEW;\n"
    "END\n"
    "$body$ LANGUAGE plpgsql");

// A text as a string literal of SQL (for the names a trigger takes as arguments).
QString Literal(const QString& text) {
    QString escaped = text;
    escaped.replace('\'', QStringLiteral("''"));
    return '\'' + escaped + '\'';
}

}  // namespace

Dialect DialectOf(const QSqlDatabase& db) { return DialectOf(db.driver()); }

Dialect DialectOf(const QSqlDriver* driver) {
    return driver && driver->dbmsType() == QSqlDriver::PostgreSQL ? Dialect::kPostgres
                                                                  : Dialect::kSqlite;
}

QStringList SchemaStatements(Dialect dialect, const QString& script) {
    const QStringList statements = SplitSqlStatements(script);
    if (dialect == Dialect::kSqlite) return statements;
    static const QRegularExpression autoKey(
        QStringLiteral(
            R"(^CREATE TABLE IF NOT EXISTS ("(?:[^"]|"")+")[^;]*?\n\s*("(?:[^"]|"")+") INTEGER PRIMARY KEY)"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression real(
        QStringLiteral(R"(\b(REAL|NUMERIC)\b(?=[^"]*(?:"[^"]*"[^"]*)*$))"));
    QStringList out;
    QStringList triggers;
    for (QString statement : statements) {
        if (const QRegularExpressionMatch m = autoKey.match(statement); m.hasMatch()) {
            const auto unquote = [](QString name) {
                return name.mid(1, name.size() - 2)
                    .replace(QStringLiteral("\"\""), QStringLiteral("\""));
            };
            triggers << AutoKeyStatements(dialect, unquote(m.captured(1)), unquote(m.captured(2)));
        }
        statement.replace(real, QStringLiteral("DOUBLE PRECISION"));
        out << statement;
    }
    if (!triggers.isEmpty()) out << kNextKeyFunction << triggers;
    return out;
}

QStringList AutoKeyStatements(Dialect dialect, const QString& table, const QString& keyField) {
    if (dialect == Dialect::kSqlite) return {};
    const QString trigger = QuoteName(nullptr, table + QStringLiteral("_自动编号"));
    const QString quotedTable = QuoteName(nullptr, table);
    return {QStringLiteral("CREATE OR REPLACE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW "
                           "EXECUTE FUNCTION tavrix_next_key(%3)")
                .arg(trigger, quotedTable, Literal(keyField))};
}

bool HasTable(const QSqlDatabase& db, const QString& table) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (IsSqlite(db)) {
        q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    } else {
        q.prepare(
            QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = "
                           "current_schema() AND table_name = ?"));
    }
    q.addBindValue(table);
    return q.exec() && q.next();
}

std::optional<QVariant> InsertReturningKey(QSqlDatabase db, const QString& sql,
                                           const QVariantList& binds, const QString& keyField,
                                           QString* error) {
    if (!StorableValues(binds)) {
        if (error) *error = QStringLiteral("数值超出范围");
        return std::nullopt;
    }
    const bool sqlite = IsSqlite(db);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString statement =
        sqlite ? sql : sql + QStringLiteral(" RETURNING ") + QuoteName(nullptr, keyField);
    bool ok = q.prepare(statement);
    if (ok) {
        for (const QVariant& v : binds) q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok) {
        if (error) *error = q.lastError().text();
        return std::nullopt;
    }
    if (sqlite) return q.lastInsertId();
    return q.next() ? q.value(0) : QVariant();
}

QString LikeCondition(const QSqlDriver* driver, const QString& quotedField) {
    if (DialectOf(driver) == Dialect::kSqlite)
        return quotedField + QStringLiteral(" LIKE ? ESCAPE '\\'");
    return QStringLiteral("CAST(%1 AS TEXT) ILIKE ? ESCAPE '\\'").arg(quotedField);
}

QStringList VersionedTables() { return {QStringLiteral("分析方法表")}; }

bool EnsureRowVersions(QSqlDatabase db, QString* error) {
    for (const QString& table : VersionedTables()) {
        if (!HasTable(db, table) || ColumnNames(db, table).contains(kRowVersionField)) continue;
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 INTEGER NOT NULL DEFAULT 0")
                        .arg(QuoteName(nullptr, table), QuoteName(nullptr, kRowVersionField)))) {
            if (error) *error = q.lastError().text();
            return false;
        }
    }
    return true;
}

}  // namespace tavrix::data
