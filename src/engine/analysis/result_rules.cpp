// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/analysis/result_rules.h"

#include <cmath>

#include "engine/number/number_text.h"

namespace tavrix {
namespace {

constexpr std::string_view kGe = "≥";
constexpr std::string_view kLe = "≤";

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool Contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

LimitCheck Verdict(bool pass) { return pass ? LimitCheck::Pass : LimitCheck::Fail; }

}  // namespace

LimitCheck CheckLimit(std::string_view limitText, double x) {
    const std::string_view limit = Trim(limitText);
    int score = 0;
    if (Contains(limit, ">")) score += 1;
    if (Contains(limit, kGe)) score += 2;
    if (Contains(limit, "<")) score += 3;
    if (Contains(limit, kLe)) score += 4;
    if (Contains(limit, "-")) score += 5;
    if (score == 0 || score > 5) return LimitCheck::NotChecked;

    if (score == 5) {
        const size_t dash = limit.find('-');
        const std::string_view low = Trim(limit.substr(0, dash));
        const std::string_view high = Trim(limit.substr(dash + 1));
        if (!IsNumeric(low) || !IsNumeric(high)) return LimitCheck::NotChecked;
        return Verdict(x > Val(low) && x < Val(high));
    }

    // One operator at the front, then the number.
    struct Op {
        std::string_view text;
        int kind;  // 0 >, 1 >=, 2 <, 3 <=
    };
    static constexpr Op kOps[] = {{kGe, 1}, {kLe, 3}, {">=", 1}, {"<=", 3}, {">", 0}, {"<", 2}};
    for (const Op& op : kOps) {
        if (limit.substr(0, op.text.size()) != op.text) continue;
        const std::string_view number = Trim(limit.substr(op.text.size()));
        if (!IsNumeric(number)) return LimitCheck::NotChecked;
        const double bound = Val(number);
        switch (op.kind) {
            case 0:
                return Verdict(x > bound);
            case 1:
                return Verdict(x >= bound);
            case 2:
                return Verdict(x < bound);
            default:
                return Verdict(x <= bound);
        }
    }
    return LimitCheck::NotChecked;
}

RowStats ComputeRowStats(const std::vector<std::string>& replicateCells, int digits) {
    RowStats stats;
    double sum = 0;
    std::vector<double> values;
    for (const std::string& cell : replicateCells) {
        if (cell.empty()) continue;
        values.push_back(Val(cell));
        sum += values.back();
    }
    stats.count = static_cast<int>(values.size());
    if (stats.count == 0) return stats;
    stats.mean = RoundHalfEven(sum / stats.count, digits);
    stats.meanText = FormatNum(stats.mean, digits);
    if (stats.mean == 0) return stats;
    double deviation = 0;
    for (double v : values) deviation += std::fabs(stats.mean - v);
    const double relative = 100.0 * (deviation / stats.count) / stats.mean;
    if (!std::isfinite(relative)) return stats;
    const float rel = static_cast<float>(RoundHalfEven(relative, 2));
    stats.hasDeviation = true;
    stats.deviationText = FormatNum(rel, 2) + "  ";
    return stats;
}

std::string ResultCellText(float value, std::string_view additiveText, int digits) {
    return ResultCellText(value, Val(additiveText), digits);
}

std::string ResultCellText(float value, double additive, int digits) {
    // The value as the analyst saw it, plus the additive.
    const double total = Val(ShortestText(value)) + additive;
    return FormatNum(total, digits);
}

std::optional<double> SingleError(double replicate, double mean) {
    if (mean == 0) return std::nullopt;
    const double e = 100.0 * (replicate - mean) / mean;
    if (!std::isfinite(e)) return std::nullopt;
    return RoundHalfEven(e, 2);
}

}  // namespace tavrix
