// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/catalogue_edit.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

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
        auto found = connections_.find(table);
        if (found == connections_.end()) found = connections_.insert(table, ConnectionOf(table));
        QSqlDatabase db = *found;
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
    bool Begin(QSqlDatabase& db) {
        for (const QSqlDatabase& s : started_) {
            if (s.connectionName() == db.connectionName()) return true;
        }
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
    const QString orderBy = order == ProductOrder::ByName ? QStringLiteral("\"品名\", rowid")
                                                          : QStringLiteral("\"品名ID\", rowid");
    QSqlQuery q;
    if (!Read(kProducts,
              QStringLiteral("SELECT rowid, \"品名ID\", \"品名\", \"显示\" FROM %1 ORDER BY ") +
                  orderBy,
              {}, &q))
        return out;
    while (q.next()) {
        out.append({q.value(0), q.value(1), q.value(2).toString(), q.value(3).toInt() != 0});
    }
    return out;
}

QVector<MethodRow> ProductMethods(const QString& product) {
    QVector<MethodRow> out;
    QSqlQuery q;
    if (!Read(kMethods,
              QStringLiteral("SELECT \"方法ID\", \"指标ID\", \"指标\", \"方法\", \"分析类别\" "
                             "FROM %1 WHERE \"品名\" = ? ORDER BY rowid"),
              {product}, &q))
        return out;
    while (q.next()) {
        out.append({q.value(0).toInt(), q.value(1), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString()});
    }
    return out;
}

bool DeleteMethods(const QVector<int>& methodIds, const QVariant& productKey, QString* error) {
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
    if (ok && productKey.isValid() && !productKey.isNull()) {
        ok = writer.Exec(kProducts, QStringLiteral("DELETE FROM %1 WHERE rowid = ?"), {productKey});
    }
    return Finish(writer, ok, error);
}

bool SetAllProductsShown(bool shown, QString* error) {
    Writer writer;
    const bool ok =
        writer.Exec(kProducts, QStringLiteral("UPDATE %1 SET \"显示\" = ?"), {shown ? 1 : 0});
    return Finish(writer, ok, error);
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
    const QString set =
        QStringLiteral("UPDATE %1 SET \"品名ID\" = ?, \"显示\" = ? WHERE rowid = ?");
    for (int i = 0; ok && i < rows.size(); ++i) {
        ok = writer.Exec(kProducts, set, {lowest - 1 - i, rows[i].shown ? 1 : 0, rows[i].key});
    }
    for (int i = 0; ok && i < rows.size(); ++i) {
        ok = writer.Exec(kProducts, set, {i + 1, rows[i].shown ? 1 : 0, rows[i].key});
    }
    return Finish(writer, ok, error);
}

}  // namespace tavrix::data
