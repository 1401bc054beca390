// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Curating the method catalogue: the products of 品名表 with their order and visibility, the
// methods of a product, and the deletion of methods with their parameter rows. Writes that touch
// several rows run in one transaction, so an interrupted write leaves the catalogue as it was.

#include <QString>
#include <QVariant>
#include <QVector>

#include "data/row_key.h"

namespace tavrix::data {

// One row of 品名表.
struct ProductRow {
    RowKey key;         // what identifies the row; rows are written by it
    QVariant position;  // 品名ID as stored (may be null)
    QString name;
    bool shown = true;
};

// One row of 分析方法表, as the method manager lists it.
struct MethodRow {
    int id = 0;        // 方法ID
    QVariant indexId;  // 指标ID
    QString index;     // 指标 ("" when null)
    QString method;    // 方法
    QString category;  // 分析类别
};

enum class ProductOrder { ByPosition, ByName };

// Every product, by 品名ID (the catalogue's order) or by 品名 (the database's text order); rows
// that tie come in the table's key order, or as the engine gives them where the table has no
// key. Empty when the table cannot be read.
QVector<ProductRow> CatalogueProducts(ProductOrder order = ProductOrder::ByPosition);

// Every method of a product, hidden ones included, in the order they were added (方法ID).
QVector<MethodRow> ProductMethods(const QString& product);

// Deletes the methods with their parameter rows and, when productKey is not empty, that
// product's row: all in one transaction. False (nothing deleted) when a statement fails or the
// key does not match exactly one product row.
bool DeleteMethods(const QVector<int>& methodIds, const RowKey& productKey = {},
                   QString* error = nullptr);

// Sets 显示 of every product at once.
bool SetAllProductsShown(bool shown, QString* error = nullptr);
// The key of a product row once SetAllProductsShown(shown) has been stored: a key made of the
// row's values holds 显示 too.
RowKey ProductKeyAfterShown(RowKey key, bool shown);

// Gives the listed rows the positions 1, 2, … in list order and their check marks as 显示, in
// one transaction. No two rows hold the same 品名ID at any moment of the rewrite. Nothing is
// stored when a key does not match exactly one row (the row is gone or changed, or has an
// identical twin).
struct ProductPlace {
    RowKey key;
    bool shown = true;
};
bool StoreProductOrder(const QVector<ProductPlace>& rows, QString* error = nullptr);

}  // namespace tavrix::data
