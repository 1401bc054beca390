// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/analysis/result_rules.h"

#include <cmath>

#include "engine/analysis/limits.h"
#include "engine/number/number_text.h"

namespace tavrix {

LimitCheck CheckLimit(std::string_view limitText, double x) {
    const ParsedLimit limit = ParseLimit(limitText);
    // Limits the grammar cannot check, including a range with a bound that is not a number, leave
    // the cell NotChecked instead of failing it.
    if (!limit.Checkable()) return LimitCheck::NotChecked;
    return MeetsLimit(limit, x) ? LimitCheck::Pass : LimitCheck::Fail;
}

RowStats ComputeRowStats(const std::vector<std::string>& replicateCells, int digits) {
    RowStats stats;
    double sum = 0;
    std::vector<double> values;
    for (const std::string& cell : replicateCells) {
        // Empty cells count neither in the sum nor in the count. A non-empty cell counts with
        // whatever Val reads from it.
        if (cell.empty()) continue;
        values.push_back(Val(cell));
        sum += values.back();
    }
    stats.count = static_cast<int>(values.size());
    if (stats.count == 0) return stats;
    // The mean is rounded first, so deviations are taken from the shown mean. For "10.1" and
    // "10.3" with 1 digit: mean 10.2, mean deviation 0.1, relative 100·0.1/10.2 ≈ 0.98.
    stats.mean = RoundHalfEven(sum / stats.count, digits);
    stats.meanText = FormatNum(stats.mean, digits);
    // A zero mean stops before the division, leaving hasDeviation false.
    if (stats.mean == 0) return stats;
    double deviation = 0;
    for (double v : values) deviation += std::fabs(stats.mean - v);
    const double relative = 100.0 * (deviation / stats.count) / stats.mean;
    if (!std::isfinite(relative)) return stats;
    // The value is rounded in double, then narrowed so that the float overload of FormatNum
    // formats it.
    const float rel = static_cast<float>(RoundHalfEven(relative, 2));
    stats.hasDeviation = true;
    stats.deviationText = FormatNum(rel, 2) + "  ";
    return stats;
}

std::string ResultCellText(float value, std::string_view additiveText, int digits) {
    // The additive text goes through Val, so only its leading number counts.
    return ResultCellText(value, Val(additiveText), digits);
}

std::string ResultCellText(float value, double additive, int digits) {
    // The value as the analyst saw it, plus the additive.
    const double total = Val(ShortestText(value)) + additive;
    return FormatNum(total, digits);
}

std::optional<double> SingleError(double replicate, double mean) {
    if (mean == 0) return std::nullopt;
    // For example, replicate 10.3 against mean 10.2 gives 100·0.1/10.2, which rounds to 0.98.
    const double e = 100.0 * (replicate - mean) / mean;
    if (!std::isfinite(e)) return std::nullopt;
    return RoundHalfEven(e, 2);
}

NegativeLogResult NegativeLogText(double value) {
    // NaN is not above 0 either: no logarithm.
    if (!(value > 0)) {
        return {{}, {ShortestText(value) + "没有对数！", "Tavrix", MessageIcon::Information}};
    }
    // −lg is rounded to 4 decimals before the 3-decimal pattern: 0.002 gives lg −2.69897, rounded
    // to 2.6990 and shown as "2.699".
    return {FormatPattern(-RoundHalfEven(std::log10(value), 4), "###0.000"), {}};
}

}  // namespace tavrix
