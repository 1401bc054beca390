// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Catalogue reads and the one write of the method save-as dialog: products and their indices,
// the index numbering within a product, and adding a new method (with its product when that is
// new) in one transaction.

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "engine/analysis/analysis_type.h"

namespace tavrix::data {

// The distinct product names of 分析方法表, sorted.
QStringList MethodProductNames();

// One 分析方法表 row's index, as the index list of a product shows it.
struct ProductIndexRow {
    QString index;    // 指标
    int indexId = 0;  // 指标ID (0 when null)
};
// The index of every row of one product, in the order the rows were added; an index with
// several methods appears once per method.
QVector<ProductIndexRow> ProductIndexRows(const QString& product);

// The stored 标准号 of a product ("" when null); nullopt when 品名表 has no such product.
std::optional<QString> ProductStandard(const QString& product);

// True when 分析方法表 holds a row with this product, index and method.
bool MethodExists(const QString& product, const QString& index, const QString& method);

// The 指标ID for a method of this product and index: the one its existing rows share, else the
// smallest positive number that no row of the product holds.
int IndexIdFor(const QString& product, const QString& index);

// A method to add to the catalogue.
struct NewMethod {
    QString product;                           // 品名
    QString standard;                          // 标准号, used only when the product is new
    QString index;                             // 指标
    QString method;                            // 方法
    QString limit;                             // 指标值
    std::optional<AnalysisType> analysisType;  // 分析类别
    double sampleAmount = 0;                   // 样品量
    QString procedure;                         // 过程 (rich text)
};

enum class AddMethodStatus { kAdded, kAlreadyExists, kFailed };

struct AddMethodOutcome {
    AddMethodStatus status = AddMethodStatus::kFailed;
    int methodId = 0;           // the new row's 方法ID (kAdded)
    int indexId = 0;            // the 指标ID it was given (kAdded)
    bool productAdded = false;  // a 品名表 row was added and kept
    QString error;              // the database's reason (kFailed)
};

// Adds the product to 品名表 when it has no row there (品名ID = the smallest free number,
// 标准号 = standard), then the method's 分析方法表 row with its 指标ID. When the product, index and
// method are already in the catalogue no method row is added (a product row just added stays:
// it names a product the catalogue already uses). When the database refuses a row, nothing of
// this attempt is kept.
AddMethodOutcome AddMethod(const NewMethod& method);

}  // namespace tavrix::data
