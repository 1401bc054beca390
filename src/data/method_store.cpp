// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/method_store.h"

#include <QSet>
#include <QSqlError>

#include "data/database.h"
#include "data/record_helpers.h"
#include "data/value_text.h"

namespace tavrix::data {
namespace {

const QString kProducts = QStringLiteral("品名表");
const QString kMethods = QStringLiteral("分析方法表");
const QString kProduct = QStringLiteral("品名");
const QString kProductId = QStringLiteral("品名ID");
const QString kStandard = QStringLiteral("标准号");
const QString kIndex = QStringLiteral("指标");
const QString kIndexId = QStringLiteral("指标ID");
const QString kMethod = QStringLiteral("方法");

// A null QString binds as SQL null; an empty name typed by the user is stored and compared as
// the empty text instead, so that it matches itself the next time.
QString Text(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

// The three filters build on each other with And, so each value is bound as a "?" in order:
// product, then index, then method.
Filter ProductIs(const QString& product) { return Filter::Equals(kProduct, Text(product)); }

Filter ProductIndexIs(const QString& product, const QString& index) {
    return ProductIs(product).And(Filter::Equals(kIndex, Text(index)));
}

Filter ProductIndexMethodIs(const QString& product, const QString& index, const QString& method) {
    return ProductIndexIs(product, index).And(Filter::Equals(kMethod, Text(method)));
}

// Rows of 分析方法表 under a filter, with only the fields asked for: the table's 过程 texts can be
// long and are not needed here.
bool OpenMethodFields(RecordSet& rs, const QString& fields, const Filter& filter) {
    // The filter must not be empty: an empty filter gives no condition, and "WHERE " would be left
    // with nothing after it.
    Database& db = Database::Current();
    QVariantList binds;
    const QString where = filter.ToSql(db.Main().driver(), &binds);
    return OpenQuery(rs,
                     QStringLiteral("SELECT %1 FROM \"分析方法表\" WHERE %2 ORDER BY \"方法ID\"")
                         .arg(fields, where),
                     binds);
}

}  // namespace

QStringList MethodProductNames() { return DistinctValues(kMethods, kProduct); }

QVector<ProductIndexRow> ProductIndexRows(const QString& product) {
    QVector<ProductIndexRow> out;
    RecordSet rs;
    if (!OpenMethodFields(rs, QStringLiteral("\"指标\", \"指标ID\""), ProductIs(product)))
        return out;
    // One entry per method row, so an index with several methods appears once for each of them,
    // ordered by 方法ID.
    for (int i = 0; i < rs.RecordCount(); ++i)
        out.append({rs.Value(i, kIndex).toString(), rs.Value(i, kIndexId).toInt()});
    return out;
}

std::optional<QString> ProductStandard(const QString& product) {
    RecordSet rs;
    if (!OpenTable(rs, kProducts, kProductId)) return std::nullopt;
    rs.SetFilter(ProductIs(product));
    if (rs.Eof()) return std::nullopt;
    // A null 标准号 gives the empty text, which is different from no product row at all.
    return rs.Value(kStandard).toString();
}

bool MethodExists(const QString& product, const QString& index, const QString& method) {
    RecordSet rs;
    return OpenMethodFields(rs, QStringLiteral("\"方法ID\""),
                            ProductIndexMethodIs(product, index, method)) &&
           rs.RecordCount() > 0;
}

// Reuses the first non-null 指标ID already given to this product and index. Otherwise it takes the
// smallest positive number not held by any of the product's rows. Example: held {1, 2, 4} gives 3.
// A null ID reads as 0 and so never blocks 1.
int IndexIdFor(const QString& product, const QString& index) {
    RecordSet rs;
    if (OpenMethodFields(rs, QStringLiteral("\"指标ID\""), ProductIndexIs(product, index))) {
        for (int i = 0; i < rs.RecordCount(); ++i) {
            const QVariant id = rs.Value(i, kIndexId);
            if (!id.isNull()) return id.toInt();
        }
    }
    QSet<int> held;
    if (OpenMethodFields(rs, QStringLiteral("\"指标ID\""), ProductIs(product))) {
        for (int i = 0; i < rs.RecordCount(); ++i) held.insert(rs.Value(i, kIndexId).toInt());
    }
    int n = 1;
    while (held.contains(n)) ++n;
    return n;
}

AddMethodOutcome AddMethod(const NewMethod& m) {
    AddMethodOutcome out;
    Database::Transaction transaction;

    RecordSet products;
    if (!OpenTable(products, kProducts, kProductId)) {
        out.error = products.LastError();
        return out;
    }
    products.SetFilter(ProductIs(m.product));
    if (products.Eof()) {
        // The new 品名ID is taken from the product table inside the same transaction, before the row
        // is added.
        const int productId = NextFreeNumber(products, kProductId);
        products.AddNew();
        products.SetValue(kProductId, productId);
        products.SetValue(kProduct, Text(m.product));
        products.SetValue(kStandard, Text(m.standard));
        if (!products.Update()) {
            out.error = products.LastError();
            return out;
        }
        out.productAdded = true;
    }

    if (MethodExists(m.product, m.index, m.method)) {
        out.status = AddMethodStatus::kAlreadyExists;
        // The product row just added is still committed even though no method is added;
        // productAdded is withdrawn only when that commit fails.
        if (!transaction.Commit()) out.productAdded = false;
        return out;
    }

    // Worked out inside the transaction, so it runs after the product row may have been added.
    const int indexId = IndexIdFor(m.product, m.index);
    RecordSet methods;
    if (!OpenTable(methods, kMethods)) {
        out.error = methods.LastError();
        // Returning before Commit drops the product row added above, so productAdded must not stay
        // true.
        out.productAdded = false;
        return out;
    }
    // Only the product's rows are read back after the insert, not the whole catalogue.
    methods.SetFilter(ProductIs(m.product));
    methods.AddNew();
    methods.SetValue(kIndexId, indexId);
    methods.SetValue(kIndex, Text(m.index));
    methods.SetValue(kProduct, Text(m.product));
    methods.SetValue(kMethod, Text(m.method));
    methods.SetValue(QStringLiteral("样品量"), m.sampleAmount);
    methods.SetValue(QStringLiteral("分析类别"), AnalysisTypeText(m.analysisType));
    methods.SetValue(QStringLiteral("过程"), Text(m.procedure));
    methods.SetValue(QStringLiteral("指标值"), Text(m.limit));
    if (!methods.Update()) {
        out.error = methods.LastError();
        out.productAdded = false;
        return out;
    }
    // The row was added without a 方法ID, so its value is taken from the current record after
    // Update, before the commit.
    const int methodId = methods.Value(QStringLiteral("方法ID")).toInt();
    if (!transaction.Commit()) {
        out.error = Database::Current().Main().lastError().text();
        out.productAdded = false;
        return out;
    }
    out.status = AddMethodStatus::kAdded;
    out.methodId = methodId;
    out.indexId = indexId;
    return out;
}

}  // namespace tavrix::data
