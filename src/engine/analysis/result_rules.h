// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Rules of the result grid: the limit text of a quality index and its check, the mean and the
// relative mean deviation of a method's replicates, and the single error of one replicate.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/number/message.h"

namespace tavrix {

// The check of a result against the limit text of its row, in the grammar of ParseLimit
// (limits.h): ">98.5", "≥99.2", "<98.0", "≤95.5" (also ">=" and "<="), or a range "24.5-35.8"
// whose bounds are both excluded. Any other text (a bare number, "合格", combined operators) is
// not checked and leaves the cell's colour alone.
enum class LimitCheck { NotChecked, Pass, Fail };
LimitCheck CheckLimit(std::string_view limitText, double x);

// Mean and relative mean deviation of the non-empty replicate cells of a row.
struct RowStats {
    int count = 0;              // non-empty cells
    double mean = 0;            // rounded to the result decimals
    std::string meanText;       // FormatNum(mean, digits)
    bool hasDeviation = false;  // false when the mean is 0: the deviation is undefined
    std::string deviationText;  // FormatNum(rel, 2) followed by two blanks
};
RowStats ComputeRowStats(const std::vector<std::string>& replicateCells, int digits);

// The displayed total of a result and the additive (the leading number of the additive text).
std::string ResultCellText(float value, std::string_view additiveText, int digits);
std::string ResultCellText(float value, double additive, int digits);

// Relative error of one replicate against the mean, in percent, rounded to 2 decimals;
// nothing when the mean is 0.
std::optional<double> SingleError(double replicate, double mean);

// "负对数值" of a grid cell: −lg of the value, rounded to 4 decimals and shown with 3
// ("###0.000"): 0.001 gives "3.000". A value of 0 or below has no logarithm: the message
// "<value>没有对数！" ("0没有对数！").
struct NegativeLogResult {
    std::string text;  // shown in a message box titled "负对数值"
    Message message;   // instead of the text when the value has no logarithm

    bool Ok() const { return message.Empty(); }
};
NegativeLogResult NegativeLogText(double value);

}  // namespace tavrix
