// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Replicate statistics, outlier tests, two-point interpolation and percentages.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/number/message.h"

namespace tavrix::instrumental {

// A data item of the statistics box: one number, as typed or as the result grid shows it
// ("25.34", "-2", "4.00E-3"). "-", "." and "" are not numbers.
bool isNumber(std::string_view text);

struct DataAnalysis {
    int count = 0;
    std::vector<float> sorted;  // ascending, whatever the display order
    float mean = 0, stdDev = 0;
    // The texts of the eight result boxes, in the order 平均值, 平均偏差, 数据个数, 总和, 极差,
    // 标准偏差, 相对标准偏差%, 相对平均偏差%.
    std::string fields[8];
    std::string sortedText;  // "/"-joined, in the display order
};
struct DataAnalysisOutcome {
    std::optional<DataAnalysis> analysis;
    Message error;
};
DataAnalysisOutcome AnalyseData(std::string_view text, bool descending);

enum class OutlierMethod { Q = 0, Grubbs = 1, FourD = 2 };
// The confidence levels of a method, the first one chosen by default.
std::vector<std::string> ConfidenceLevels(OutlierMethod method);

// Tests the smallest (testMax false) or largest value of the last analysis. The message is the
// verdict, "这一数值不应舍去!" or "这一数值可以舍去!", or the method's size limit.
Message TestOutlier(const DataAnalysis& data, OutlierMethod method, bool testMax,
                    std::string_view level);

// Linear interpolation between (x1, y1) and (x2, y2): the texts of the six boxes, xKnown for
// the X option. The answer text goes into Y (xKnown) or X.
struct Interpolation {
    std::string value;
    Message error;
};
Interpolation Interpolate(const std::string (&boxes)[6], bool xKnown);

// X% = 100·B/A, or 100 − 100·B/A for the remainder, to 2 decimals.
Interpolation Percentage(std::string_view a, std::string_view b, bool remainder);

}  // namespace tavrix::instrumental
