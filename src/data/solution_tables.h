// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Reference tables of the solution calculators: single values looked up by a key (a pKsp by
// formula, a cation's lgK and PH), and the table of EDTA stability constants with the minimum
// titration pH the complexation window stores into it.

#include <QString>
#include <QVariant>
#include <QVector>

namespace tavrix::data {

// valueField of the first row of `table` whose keyField equals keyText; when no row matches the
// text and the text is a number, the first row equal to that number. An empty text when none
// matches or the value is null. Names and values are bound, never pasted.
QVariant LookupTableValue(const QString& table, const QString& keyField, const QString& keyText,
                          const QString& valueField);

// One row of 稳定常数.
struct StabilityConstant {
    QString cation;      // 阳离子
    float lgK = 0;       // lgK, read as a 32-bit float
    float pH = 0;        // PH; 0 when empty
    QVariant storedLgK;  // lgK as stored, which identifies the rows an update of PH is for
};

// Every row of 稳定常数 in lgK order; empty when the table cannot be read.
QVector<StabilityConstant> StabilityConstants();

// Stores PH for every row of the given lgK whose PH is still 0 or empty, all in one
// transaction (PH depends on lgK alone, so rows of equal lgK get the same value). False when
// the table cannot be written; nothing is stored then.
bool StoreMinimumPH(const QVector<QPair<QVariant, float>>& lgKAndPH);

}  // namespace tavrix::data
