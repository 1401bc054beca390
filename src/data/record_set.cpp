// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/record_set.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

#include "data/database.h"
#include "data/dialect.h"
#include "data/record_helpers.h"
#include "data/sql_exec.h"

namespace tavrix::data {
namespace {

// Binds that StorableValues refuses stop the call before prepare, so q.lastError() then carries no
// text for the caller to copy.
bool Exec(QSqlQuery& q, const QString& sql, const QVariantList& binds) {
    if (!StorableValues(binds) || !q.prepare(sql)) return false;
    for (const QVariant& v : binds) q.addBindValue(v);
    return q.exec();
}

}  // namespace

// Close comes first, and table_ is set before OpenOn because OpenOn reads the table's own column
// names through it. The probe's WHERE 1 = 0 returns no rows, only the columns; the rows wait for
// Ensure.
bool RecordSet::Open(const QString& table, const QString& orderField) {
    Close();
    table_ = table;
    orderField_ = orderField;
    Database& database = Database::Current();
    for (const QSqlDatabase& db : {database.Main(), database.Fallback()}) {
        if (!db.isValid() || !db.isOpen()) continue;
        const QString probe =
            QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(QuoteName(db.driver(), table));
        if (OpenOn(db, probe, {})) {
            fromFallback_ = db.connectionName() == database.Fallback().connectionName();
            // Key lookups use the connection that succeeded.
            primaryKey_ = PrimaryKeyFields(db, table);
            autoKey_ = HasAutoKey(db, table);
            return true;
        }
    }
    // With table_ cleared, the failed set is read-only as well as closed.
    table_.clear();
    return false;
}

bool RecordSet::OpenQuery(const QString& sql, const QVariantList& binds) {
    Close();
    querySql_ = sql;
    queryBinds_ = binds;
    Database& database = Database::Current();
    for (const QSqlDatabase& db : {database.Main(), database.Fallback()}) {
        if (!db.isValid() || !db.isOpen()) continue;
        // The statement becomes a derived table named q, the same wrapping SelectSql uses, so the
        // filter applies to its result columns. table_ stays empty, which makes the set read-only.
        const QString probe = QStringLiteral("SELECT * FROM (%1) AS q WHERE 1 = 0").arg(sql);
        if (OpenOn(db, probe, binds)) {
            fromFallback_ = db.connectionName() == database.Fallback().connectionName();
            return true;
        }
    }
    querySql_.clear();
    return false;
}

bool RecordSet::OpenOn(const QSqlDatabase& db, const QString& probeSql, const QVariantList& binds) {
    QSqlQuery q(db);
    // Each failing file overwrites lastError_, so after both fail it holds the last one's reason.
    if (!Exec(q, probeSql, binds)) {
        lastError_ = q.lastError().text();
        return false;
    }
    const QSqlRecord rec = q.record();
    fields_.clear();
    for (int i = 0; i < rec.count(); ++i) fields_ << rec.fieldName(i);
    if (!table_.isEmpty()) {
        // The SQLite driver drops every '"' from the column names of a result; a whole table's
        // columns are read from the table itself, so that such a field can still be written.
        const QStringList columns = ColumnNames(db, table_);
        // Names are swapped only when the counts agree, since they are matched by position.
        if (columns.size() == fields_.size()) fields_ = columns;
    }
    db_ = db;
    open_ = true;
    loaded_ = false;
    pos_ = -1;
    return true;
}

// Assigning a fresh set resets every member, including the connection handle and the cached key
// fields.
void RecordSet::Close() { *this = RecordSet(); }

// Binds are ordered as their marks appear in the text: the query's own first, then the filter's.
// For Open("分析方法表", "品名") with key 方法ID, the order is "品名", "方法ID". An order field that is itself
// a key field is not repeated.
QString RecordSet::SelectSql(QVariantList* binds) const {
    const QSqlDriver* driver = db_.driver();
    QString sql;
    if (!table_.isEmpty()) {
        sql = QStringLiteral("SELECT * FROM %1").arg(QuoteName(driver, table_));
    } else {
        *binds = queryBinds_;
        sql = QStringLiteral("SELECT * FROM (%1) AS q").arg(querySql_);
    }
    const QString where = filter_.ToSql(driver, binds);
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    if (!table_.isEmpty()) {
        // Rows that tie on the order field keep the order of the key, the order they were added
        // in. A table without a key has no such order to keep; its ties come as the engine
        // gives them.
        QStringList order;
        if (!orderField_.isEmpty()) order << QuoteName(driver, orderField_);
        for (const QString& f : primaryKey_) {
            if (f != orderField_) order << QuoteName(driver, f);
        }
        if (!order.isEmpty()) sql += QStringLiteral(" ORDER BY ") + order.join(", ");
    }
    return sql;
}

const QStringList& RecordSet::KeyFieldsOfTable() {
    // Looked up once per open set; Close empties the cache.
    if (!keyFields_) keyFields_ = KeyFields(db_, table_);
    return *keyFields_;
}

RowKey RecordSet::KeyAt(int row) {
    if (IsReadOnly() || row < 0 || row >= rows_.size()) return {};
    return MakeRowKey(KeyFieldsOfTable(), fields_, rows_[row]);
}

// A field missing from the set makes every row a mismatch. With matches at rows 2 and 5, last
// picks 5, otherwise 2. An empty values list matches every row.
int RecordSet::FindRow(const QVector<std::pair<QString, QVariant>>& values, bool last) {
    int found = -1;
    for (int r = 0; r < rows_.size(); ++r) {
        bool same = true;
        for (const auto& [field, value] : values) {
            const int col = fields_.indexOf(field);
            if (col < 0 || !SameValue(rows_[r][col], value)) {
                same = false;
                break;
            }
        }
        if (!same) continue;
        found = r;
        if (!last) break;
    }
    return found;
}

// A failed read still marks the rows loaded, so later accesses do not re-run the failing
// statement. The set stays empty until Requery or SetFilter.
bool RecordSet::Ensure() {
    if (!open_) return false;
    if (loaded_) return true;
    rows_.clear();
    QVariantList binds;
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    if (!Exec(q, SelectSql(&binds), binds)) {
        lastError_ = q.lastError().text();
        loaded_ = true;
        pos_ = -1;
        return false;
    }
    const int n = fields_.size();
    while (q.next()) {
        // Columns are taken by position. They line up with fields_ because the probe and the read
        // both select every column of the same source.
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i) row[i] = q.value(i);
        rows_.append(std::move(row));
    }
    loaded_ = true;
    pos_ = rows_.isEmpty() ? -1 : 0;
    return true;
}

void RecordSet::SetFilter(const Filter& filter) {
    filter_ = filter;
    Requery();
}

void RecordSet::Requery() {
    // Rows are read again on the next access, so clearing a filter on a big table costs nothing
    // until somebody looks at the rows.
    loaded_ = false;
    // An AddNew in progress and all unsaved assignments are dropped along with the rows.
    adding_ = false;
    pending_.clear();
    pos_ = -1;
}

int RecordSet::RecordCount() {
    Ensure();
    return rows_.size();
}

bool RecordSet::Eof() {
    Ensure();
    return pos_ < 0 || pos_ >= rows_.size();
}

bool RecordSet::MoveFirst() { return MoveTo(0); }

bool RecordSet::MoveNext() {
    Ensure();
    // Past the end, MoveTo leaves pos_ at the row count. With 3 rows, MoveNext from row 2 fails
    // and sets pos_ to 3, and each later MoveNext fails again.
    if (pos_ < 0) return false;
    return MoveTo(pos_ + 1);
}

bool RecordSet::MoveTo(int index) {
    if (!Ensure()) return false;
    // Moving anywhere, even to the same row, throws away unsaved assignments and an unfinished
    // AddNew.
    pending_.clear();
    adding_ = false;
    if (index < 0 || index >= rows_.size()) {
        pos_ = rows_.isEmpty() ? -1 : int(rows_.size());
        return false;
    }
    pos_ = index;
    return true;
}

QVariant RecordSet::Value(const QString& field) {
    Ensure();  // the position is known only once the rows are read
    // A field assigned but not yet stored reads as assigned.
    for (const auto& [name, value] : pending_) {
        if (name == field) return value;
    }
    return Value(pos_, field);
}

QVariant RecordSet::Value(int row, const QString& field) {
    Ensure();
    const int col = fields_.indexOf(field);
    if (col < 0 || row < 0 || row >= rows_.size()) return {};
    return rows_[row][col];
}

RowKey RecordSet::Key() {
    if (Eof()) return {};
    return KeyAt(pos_);
}

bool RecordSet::SetValue(const QString& field, const QVariant& value) {
    if (IsReadOnly() || !fields_.contains(field)) return false;
    if (!adding_ && Eof()) return false;
    // Assigning a field again replaces its value in place, keeping the order in which fields were
    // first assigned. That order becomes the column order of the INSERT.
    for (auto& p : pending_) {
        if (p.first == field) {
            p.second = value;
            return true;
        }
    }
    pending_.append({field, value});
    return true;
}

bool RecordSet::AddNew() {
    if (!open_ || IsReadOnly()) return false;
    Ensure();
    pending_.clear();
    adding_ = true;
    return true;
}

bool RecordSet::Update() {
    if (!open_ || IsReadOnly()) return false;
    const QSqlDriver* driver = db_.driver();
    QVariantList binds;
    // The values by which the written row is found again among the rows read back.
    QVector<std::pair<QString, QVariant>> written;
    bool lastMatch = false;
    if (adding_) {
        QStringList names, marks;
        for (const auto& [field, value] : pending_) {
            names << QuoteName(driver, field);
            marks << QStringLiteral("?");
            binds << value;
        }
        const QString sql =
            names.isEmpty()
                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuoteName(driver, table_))
                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(QuoteName(driver, table_), names.join(", "), marks.join(", "));
        // A key the database numbered is known from the insert; otherwise the new row is the
        // last one holding the values just assigned.
        const std::optional<QVariant> id =
            autoKey_ ? InsertReturningKey(db_, sql, binds, primaryKey_.first(), &lastError_)
                     : std::optional<QVariant>();
        if (!autoKey_) {
            QSqlQuery q(db_);
            if (!Exec(q, sql, binds)) {
                lastError_ = q.lastError().text();
                return false;
            }
        } else if (!id) {
            return false;
        }
        written = pending_;
        // Rows matching all the assigned values are searched with last set, so among twins the one
        // read last is taken.
        lastMatch = true;
        if (autoKey_) {
            const QString& key = primaryKey_.first();
            const bool assigned = std::any_of(pending_.begin(), pending_.end(),
                                              [&](const auto& p) { return p.first == key; });
            // When the key was not assigned and the insert gave it back, the new row is found by
            // that key alone.
            if (!assigned && id->isValid() && !id->isNull()) written = {{key, *id}};
        }
    } else {
        if (Eof()) return false;
        // With nothing assigned, the call succeeds without a write or a re-read.
        if (pending_.isEmpty()) return true;
        // The row is matched by the key it had when read. after carries the assigned values into
        // the key, so the row is found again even when a key field changed.
        const RowKey before = KeyAt(pos_);
        RowKey after = before;
        QStringList sets;
        for (const auto& [field, value] : pending_) {
            sets << QuoteName(driver, field) + QStringLiteral(" = ?");
            binds << value;
            after.Assign(field, value);
        }
        const QString where = before.Condition(driver, &binds);
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                .arg(QuoteName(driver, table_), sets.join(", "), where);
        if (!ExecOnOneRow(db_, sql, binds, &lastError_)) return false;
        for (int i = 0; i < after.fields.size(); ++i)
            written.append({after.fields[i], after.values[i]});
    }
    adding_ = false;
    pending_.clear();
    // Re-read the rows and stay on the written row where the filter still shows it.
    loaded_ = false;
    Ensure();
    // When the filter now hides the written row, FindRow gives -1 and the set stays where Ensure
    // put it, on its first row.
    const int at = FindRow(written, lastMatch);
    if (at >= 0) pos_ = at;
    return true;
}

bool RecordSet::Delete() {
    if (!open_ || IsReadOnly() || Eof()) return false;
    QVariantList binds;
    const QString where = KeyAt(pos_).Condition(db_.driver(), &binds);
    const QString sql =
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(QuoteName(db_.driver(), table_), where);
    if (!ExecOnOneRow(db_, sql, binds, &lastError_)) return false;
    // The row is removed from the rows held without re-reading, so the same position now holds the
    // next row. Deleting the last of 3 rows leaves pos_ at 2, past the end.
    rows_.remove(pos_);
    if (pos_ >= rows_.size()) pos_ = rows_.isEmpty() ? -1 : int(rows_.size());
    return true;
}

}  // namespace tavrix::data
