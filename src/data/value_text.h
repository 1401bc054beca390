// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Qt-side adapters of the number-text rules for window code: QString in and out, and stored
// database values (QVariant, possibly null) shown the way the rules say.

#include <QString>
#include <QVariant>
#include <optional>

#include "engine/analysis/analysis_type.h"

namespace tavrix {

double QVal(const QString& text);
bool QIsNumeric(const QString& text);
QString QFormatNum(double value, int digits);
QString QFormatNum(float value, int digits);
// A stored value: null → "", a number or numeric text → formatted, other text unchanged.
QString QFormatNum(const QVariant& value, int digits);
QString QShortestText(double value);
QString QShortestText(float value);
QString QFormatPattern(double value, const char* pattern);
// The text a stored value shows in a box: numbers in their shortest form, text as it is,
// null as "".
QString ValueText(const QVariant& value);
// Decimals with which a stored constant is shown (read as a 32-bit float).
int QDecimalPlaces(const QVariant& value);
// The stored 分析类别 of an analysis type ("" for none of the four).
QString AnalysisTypeText(std::optional<AnalysisType> type);

}  // namespace tavrix
