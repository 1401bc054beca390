// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Generic helpers over record sets, and the catalogue query of the workbench.

#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>

#include "data/record_set.h"

namespace tavrix::data {

// Opens a table (main file first, then the fallback file) ordered by orderField.
bool OpenTable(RecordSet& rs, const QString& table, const QString& orderField = {});
// Opens any statement the same way.
bool OpenQuery(RecordSet& rs, const QString& sql, const QVariantList& binds = {});

// resultField of the first row (from the top, under the set's filter) whose keyField equals
// keyValue; an empty text when no row matches or the field is null. The set stays on that row.
QVariant LookupValue(RecordSet& rs, const QString& keyField, const QVariant& keyValue,
                     const QString& resultField);
// True when some row of the set has field = value.
bool RecordExists(RecordSet& rs, const QString& field, const QVariant& value);
// Clears the filter and returns the smallest positive number no row holds in field.
int NextFreeNumber(RecordSet& rs, const QString& field);

// The distinct non-null values of a field, sorted.
QStringList DistinctValues(const QString& table, const QString& field);

// Values compare the way a user reads them: numbers by value, texts exactly.
bool SameValue(const QVariant& a, const QVariant& b);

// One shown method of the catalogue, in catalogue order.
struct CatalogueMethod {
    int id = 0;
    QString product;
    QString index;
    QString method;
};
// Shown products in display order (品名ID).
QStringList ShownProducts();
// Products that have at least one shown method.
QSet<QString> ProductsWithShownMethods();
// Shown methods of one product, in catalogue order.
QVector<CatalogueMethod> ShownMethods(const QString& product);

}  // namespace tavrix::data
