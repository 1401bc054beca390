// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/catalogue_edit.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "data/database.h"
#include "data/filter.h"

namespace tavrix::data {
namespace {

const QString kProducts = QStringLiteral("品名表");
const QString kMethods = QStringLiteral("分析方法表");

// The connection that holds a table: the main file, else the fallback file; invalid when
// neither does.
QSqlDatabase ConnectionOf(const QString& table) {
    Database& database = Database::Current();
    for (const QSqlDatabase& db : {database.Main(), database.Fallback()}) {
        if (!db.isValid() || !db.isOpen()) continue;
        QSqlQuery probe(db);
        if (probe.exec(
                QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(QuoteName(db.driver(), table))))
            return db;
    }
    return QSqlDatabase();
}

// Runs statements on whichever file holds each table, inside one transaction per file touched;
// everything is rolled back unless Commit succeeds.
class Writer {
  public:
    ~Writer() {
        for (QSqlDatabase& db : started_) db.rollback();
    }

    // sql holds %1 for the quoted table name. A table that neither file holds is passed over
    // when optional, and is an error otherwise.
    bool Exec(const QString& table, const QString& sql, const QVariantList& binds,
              bool optional = false) {
        QSqlDatabase db = Connection(table);
        if (!db.isValid()) {
            if (!optional) error_ = QStringLiteral("无法打开表 ") + table;
            return optional;
        }
        if (!Begin(db)) return false;
        QSqlQuery q(db);
        if (!q.prepare(sql.arg(QuoteName(db.driver(), table)))) return Fail(q);
        for (const QVariant& v : binds) q.addBindValue(v);
        return q.exec() || Fail(q);
    }

    // Like Exec, for a statement on the row a key identifies: touching any other number of rows
    // than one fails, and the whole write is rolled back.
    bool ExecOnRow(const QString& table, const QString& sql, const RowKey& key,
                   QVariantList binds) {
        QSqlDatabase db = Connection(table);
        if (!db.isValid()) {
            error_ = QStringLiteral("无法打开表 ") + table;
            return false;
        }
        if (!Begin(db)) return false;
        const QString where = key.Condition(db.driver(), &binds);
        QSqlQuery q(db);
        if (!q.prepare(sql.arg(QuoteName(db.driver(), table), where))) return Fail(q);
        for (const QVariant& v : binds) q.addBindValue(v);
        if (!q.exec()) return Fail(q);
        const int rows = q.numRowsAffected();
        if (rows == 1) return true;
        error_ = NotOneRowError(rows);
        return false;
    }

    bool Commit() {
        while (!started_.isEmpty()) {
            QSqlDatabase db = started_.takeFirst();
            if (!db.commit()) {
                error_ = db.lastError().text();
                db.rollback();
                return false;
            }
        }
        return true;
    }

    QString Error() const { return error_; }

  private:
    QSqlDatabase Connection(const QString& table) {
        auto found = connections_.find(table);
        if (found == connections_.end()) found = connections_.insert(table, ConnectionOf(table));
        return *found;
    }
    bool Begin(QSqlDatabase& db) {
        for (const QSqlDatabase& s : started_) {
            if (s.connectionName() == db.connectionName()) return true;
        }
        Database::Current().BeforeWrite();
        if (!db.transaction()) {
            error_ = db.lastError().text();
            return false;
        }
        started_ << db;
        return true;
    }
    bool Fail(const QSqlQuery& q) {
        error_ = q.lastError().text();
        return false;
    }

    QHash<QString, QSqlDatabase> connections_;  // the file holding each table, once looked up
    QList<QSqlDatabase> started_;
    QString error_;
};

bool Finish(Writer& writer, bool ok, QString* error) {
    if (ok) ok = writer.Commit();
    if (!ok && error) *error = writer.Error();
    return ok;
}

// Reads rows of one table with a statement holding %1 for its quoted name.
bool Read(const QString& table, const QString& sql, const QVariantList& binds, QSqlQuery* q) {
    const QSqlDatabase db = ConnectionOf(table);
    if (!db.isValid()) return false;
    *q = QSqlQuery(db);
    q->setForwardOnly(true);
    if (!q->prepare(sql.arg(QuoteName(db.driver(), table)))) return false;
    for (const QVariant& v : binds) q->addBindValue(v);
    return q->exec();
}

}  // namespace

QVector<ProductRow> CatalogueProducts(ProductOrder order) {
    QVector<ProductRow> out;
    const QSqlDatabase db = ConnectionOf(kProducts);
    if (!db.isValid()) return out;
    QStringList orderBy{QuoteName(db.driver(), order == ProductOrder::ByName
                                                   ? QStringLiteral("品名")
                                                   : QStringLiteral("品名ID"))};
    for (const QString& f : PrimaryKeyFields(db, kProducts)) orderBy << QuoteName(db.driver(), f);
    QSqlQuery q;
    if (!Read(kProducts, QStringLiteral("SELECT * FROM %1 ORDER BY ") + orderBy.join(", "), {}, &q))
        return out;
    const QSqlRecord record = q.record();
    QStringList fields;
    for (int i = 0; i < record.count(); ++i) fields << record.fieldName(i);
    const QStringList keyFields = KeyFields(db, kProducts);
    const int position = fields.indexOf(QStringLiteral("品名ID"));
    const int name = fields.indexOf(QStringLiteral("品名"));
    const int shown = fields.indexOf(QStringLiteral("显示"));
    while (q.next()) {
        QVector<QVariant> row(fields.size());
        for (int i = 0; i < fields.size(); ++i) row[i] = q.value(i);
        out.append({MakeRowKey(keyFields, fields, row), row.value(position),
                    row.value(name).toString(), row.value(shown).toInt() != 0});
    }
    return out;
}

QVector<MethodRow> ProductMethods(const QString& product) {
    QVector<MethodRow> out;
    QSqlQuery q;
    if (!Read(kMethods,
              QStringLiteral("SELECT \"方法ID\", \"指标ID\", \"指标\", \"方法\", \"分析类别\" "
                             "FROM %1 WHERE \"品名\" = ? ORDER BY \"方法ID\""),
              {product}, &q))
        return out;
    while (q.next()) {
        out.append({q.value(0).toInt(), q.value(1), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString()});
    }
    return out;
}

bool DeleteMethods(const QVector<int>& methodIds, const RowKey& productKey, QString* error) {
    Writer writer;
    bool ok = true;
    for (int id : methodIds) {
        // A parameter row belongs to its method's key alone, so it goes from every parameter
        // table: a row left behind would be picked up by the next method given that key.
        for (int t = kTitrationTable; ok && t <= kPhotometricTable; ++t) {
            ok = writer.Exec(TypeTableName(t),
                             QStringLiteral("DELETE FROM %1 WHERE \"方法ID\" = ?"), {id}, true);
        }
        if (ok) {
            ok = writer.Exec(kMethods, QStringLiteral("DELETE FROM %1 WHERE \"方法ID\" = ?"), {id});
        }
        if (!ok) break;
    }
    if (ok && !productKey.IsEmpty()) {
        ok = writer.ExecOnRow(kProducts, QStringLiteral("DELETE FROM %1 WHERE %2"), productKey, {});
    }
    return Finish(writer, ok, error);
}

bool SetAllProductsShown(bool shown, QString* error) {
    Writer writer;
    const bool ok =
        writer.Exec(kProducts, QStringLiteral("UPDATE %1 SET \"显示\" = ?"), {shown ? 1 : 0});
    return Finish(writer, ok, error);
}

RowKey ProductKeyAfterShown(RowKey key, bool shown) {
    key.Assign(QStringLiteral("显示"), shown ? 1 : 0);
    return key;
}

bool StoreProductOrder(const QVector<ProductPlace>& rows, QString* error) {
    if (rows.isEmpty()) return true;
    // Positions are first parked below every stored one, then set: a uniqueness rule on
    // 品名ID never sees two rows holding one number.
    long long lowest = 0;
    QSqlQuery q;
    if (Read(kProducts, QStringLiteral("SELECT MIN(\"品名ID\") FROM %1"), {}, &q) && q.next())
        lowest = qMin(0LL, q.value(0).toLongLong());
    q = QSqlQuery();

    Writer writer;
    bool ok = true;
    const QString set = QStringLiteral("UPDATE %1 SET \"品名ID\" = ?, \"显示\" = ? WHERE %2");
    // A key made of the row's values follows the row through the first pass.
    QVector<RowKey> keys;
    for (int i = 0; ok && i < rows.size(); ++i) {
        const QVariant parked = lowest - 1 - i;
        const QVariant shown = rows[i].shown ? 1 : 0;
        ok = writer.ExecOnRow(kProducts, set, rows[i].key, {parked, shown});
        keys << rows[i].key;
        keys.last().Assign(QStringLiteral("品名ID"), parked);
        keys.last().Assign(QStringLiteral("显示"), shown);
    }
    for (int i = 0; ok && i < rows.size(); ++i) {
        ok = writer.ExecOnRow(kProducts, set, keys[i], {i + 1, rows[i].shown ? 1 : 0});
    }
    return Finish(writer, ok, error);
}

}  // namespace tavrix::data
