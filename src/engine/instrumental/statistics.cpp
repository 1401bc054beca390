// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/instrumental/statistics.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/instrumental/fit.h"
#include "engine/number/number_text.h"

namespace tavrix::instrumental {
namespace {

// Critical values as the textbooks tabulate them, for N = 3 .. 10 and 3 .. 20.
constexpr std::array<double, 8> kQ90 = {0.94, 0.76, 0.64, 0.56, 0.51, 0.47, 0.44, 0.41};
// Both Q tables are indexed by N − 3 over N = 3 .. 10, which matches the count check in the Q case
// of TestOutlier.
constexpr std::array<double, 8> kQ95 = {0.97, 0.84, 0.73, 0.64, 0.59, 0.54, 0.51, 0.49};
// Both G tables are indexed by N − 3 over N = 3 .. 20, which matches the Grubbs count check.
constexpr std::array<double, 18> kG95 = {1.15, 1.46, 1.67, 1.82, 1.94, 2.03, 2.11, 2.18, 2.23,
                                         2.29, 2.33, 2.37, 2.41, 2.44, 2.47, 2.50, 2.53, 2.56};
constexpr std::array<double, 18> kG99 = {1.15, 1.49, 1.75, 1.94, 2.10, 2.22, 2.32, 2.41, 2.48,
                                         2.55, 2.61, 2.66, 2.71, 2.75, 2.79, 2.82, 2.85, 2.88};

const char* const kKeep = "这一数值不应舍去!";
const char* const kReject = "这一数值可以舍去!";

// Messages the calculators give without a title of their own carry the application's.
const char* const kAppTitle = "Tavrix";

// Every test result is one of these two information messages.
Message Verdict(bool keep) { return {keep ? kKeep : kReject, kAppTitle, MessageIcon::Information}; }

Message InputError() { return {"输入的数据有错误!", kAppTitle, MessageIcon::Warning}; }

}  // namespace

bool isNumber(std::string_view text) { return IsNumeric(text); }

// Requiring a slash means at least two parts, and each must be a number, so the count is at least
// 2 and the n − 1 divisor below is never zero.
DataAnalysisOutcome AnalyseData(std::string_view text, bool descending) {
    DataAnalysisOutcome out;
    if (text.find('/') == std::string_view::npos) {
        out.error = {"数据之间用“/”隔开", "数据分析", MessageIcon::Warning};
        return out;
    }
    std::vector<float> values;
    size_t start = 0;
    while (true) {
        const size_t slash = text.find('/', start);
        const std::string_view part =
            text.substr(start, slash == std::string_view::npos ? text.npos : slash - start);
        if (!isNumber(part)) {
            out.error = {"“" + std::string(part) + "”不是数字", "数据分析", MessageIcon::Warning};
            return out;
        }
        values.push_back(static_cast<float>(Val(Trim(part))));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    DataAnalysis d;
    d.count = static_cast<int>(values.size());
    const auto n = static_cast<float>(values.size());
    float sum = 0;
    for (const float x : values) sum += x;
    const float mean = sum / n;
    float absDev = 0, sq = 0;
    for (const float x : values) {
        absDev += std::fabs(x - mean);
        sq += (x - mean) * (x - mean);
    }
    const float avgDev = absDev / n;
    // This is the sample standard deviation, dividing by n − 1.
    const float s = std::sqrt(sq / (n - 1));
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    const float range = *hi - *lo;
    d.mean = mean;
    d.stdDev = s;
    // The fields are, in order: mean, average deviation, count, sum, range, standard deviation,
    // relative standard deviation and relative average deviation.
    d.fields[0] = FormatPattern(AsShown(mean), "#0.0000");
    d.fields[1] = FormatPattern(AsShown(avgDev), "0.000");
    d.fields[2] = std::to_string(d.count);
    d.fields[3] = FormatPattern(AsShown(sum), "#0.0000");
    d.fields[4] = FormatPattern(AsShown(range), "###0.0000");
    d.fields[5] = FormatPattern(AsShown(s), "0.000");
    // A zero mean leaves the relative deviations undefined: their boxes stay empty.
    const float rsd = 100.0f * s / mean;
    const float rad = 100.0f * avgDev / mean;
    // The value is rounded to 2 decimals and then shown with 3, so 1.2345 becomes 1.23 and prints
    // "1.230".
    d.fields[6] = std::isfinite(rsd) ? FormatPattern(RoundHalfEven(AsShown(rsd), 2), "0.000") : "";
    d.fields[7] = std::isfinite(rad) ? FormatPattern(RoundHalfEven(AsShown(rad), 2), "0.000") : "";
    // Any field that formatted as NaN or an infinity is left empty.
    for (std::string& f : d.fields)
        if (f == "NaN" || f == "Inf" || f == "-Inf") f.clear();
    // The sorted values stay ascending for TestOutlier; only the text is reversed for descending
    // order.
    d.sorted = values;
    std::sort(d.sorted.begin(), d.sorted.end());
    std::vector<float> shown = d.sorted;
    if (descending) std::reverse(shown.begin(), shown.end());
    for (size_t i = 0; i < shown.size(); ++i)
        d.sortedText += (i ? "/" : "") + ShortestText(shown[i]);
    out.analysis = std::move(d);
    return out;
}

// These strings are what TestOutlier compares `level` against.
std::vector<std::string> ConfidenceLevels(OutlierMethod method) {
    if (method == OutlierMethod::Grubbs) return {"0.95", "0.99"};
    return {"0.90", "0.95"};
}

Message TestOutlier(const DataAnalysis& data, OutlierMethod method, bool testMax,
                    std::string_view level) {
    const std::vector<float>& x = data.sorted;
    const int n = data.count;
    const auto at = [&x](int i) { return AsShown(x[static_cast<size_t>(i)]); };
    // The sorted data make the tested value either the largest or the smallest.
    const double tested = testMax ? at(n - 1) : at(0);
    switch (method) {
        case OutlierMethod::Q: {
            // The count is checked before it indexes the table.
            if (n < 3 || n > 10)
                return {"Q检验法数据不能少于＜3个或者＞10个!", "数据检验", MessageIcon::Warning};
            const double range = at(n - 1) - at(0);
            if (range == 0.0) return Verdict(true);  // no spread: nothing stands out
            // With 1.0, 1.1, 1.2, 1.9 and the maximum tested: gap 0.7, range 0.9, ratio 0.78. That
            // is not below the 90% value 0.76, so the value may be rejected.
            const double gap = testMax ? at(n - 1) - at(n - 2) : at(1) - at(0);
            // Any level other than "0.95" uses the 90% table.
            const auto& table = level == "0.95" ? kQ95 : kQ90;
            return Verdict(gap / range < table[static_cast<size_t>(n - 3)]);
        }
        case OutlierMethod::Grubbs: {
            if (n < 3 || n > 20)
                return {"Q鲁布斯检验法数据不能少于＜3个或者＞20个!", "数据检验",
                        MessageIcon::Warning};
            const double s = AsShown(data.stdDev);
            if (s == 0.0 || !std::isfinite(s)) return Verdict(true);
            const double mean = AsShown(data.mean);
            // g is the tested value's distance from the mean in units of s, with the sign taken so
            // that it is positive on the tested side.
            const double g = testMax ? (tested - mean) / s : (mean - tested) / s;
            const auto& table = level == "0.99" ? kG99 : kG95;
            // Any level other than "0.99" uses the 95% table.
            return Verdict(g < table[static_cast<size_t>(n - 3)]);
        }
        case OutlierMethod::FourD: {
            // Mean and average deviation of the other values, and the tested value kept when it
            // lies within four average deviations of their mean.
            double sum = 0;
            int others = 0;
            for (int i = 0; i < n; ++i) {
                // The tested value, first or last in sorted order, is left out of both sums.
                if (i == (testMax ? n - 1 : 0)) continue;
                sum += at(i);
                ++others;
            }
            // Only a count of 1 or less leaves no other values.
            if (others == 0) return Verdict(true);
            const double m = sum / others;
            double dev = 0;
            for (int i = 0; i < n; ++i) {
                if (i == (testMax ? n - 1 : 0)) continue;
                dev += std::fabs(at(i) - m);
            }
            const double d = dev / others;
            // Compared on rounded values so that the float noise of the data cannot turn a
            // value exactly on the limit into a rejection.
            return Verdict(RoundHalfEven(std::fabs(tested - m), 10) <= RoundHalfEven(4 * d, 10));
        }
    }
    return Verdict(true);
}

// Boxes 0 to 3 hold x1, y1, x2, y2; box 4 holds the known x and box 5 the known y.
Interpolation Interpolate(const std::string (&boxes)[6], bool xKnown) {
    Interpolation out;
    for (int i = 0; i < 4; ++i) {
        if (Trim(boxes[i]).empty()) {
            out.error = {"请输入插入两点的坐标值！", kAppTitle, MessageIcon::Warning};
            return out;
        }
    }
    const double x1 = Val(boxes[0]), y1 = Val(boxes[1]), x2 = Val(boxes[2]), y2 = Val(boxes[3]);
    // Two identical points do not define a line.
    if (x1 == x2 && y1 == y2) {
        out.error = InputError();
        return out;
    }
    const std::string& knownText = xKnown ? boxes[4] : boxes[5];
    // Along a level line the known coordinate may determine the other one; across it, not.
    const bool undetermined = xKnown ? x1 == x2 : y1 == y2;
    if (undetermined) {
        out.error = {"可以取任意数!", kAppTitle, MessageIcon::Information};
        return out;
    }
    if (Trim(knownText).empty()) {
        out.error = {"请输入插入点的值！", kAppTitle, MessageIcon::Warning};
        return out;
    }
    const double known = Val(knownText);
    const double a1 = xKnown ? x1 : y1, a2 = xKnown ? x2 : y2;
    const double b1 = xKnown ? y1 : x1, b2 = xKnown ? y2 : x2;
    double result;
    // When the sought coordinate is the same at both points, it is the answer for any known value.
    if (b1 == b2) {
        result = b1;
    } else if (known == a2) {
        result = b2;
    } else {
        // Lambda is the ratio in which the known value divides the segment. With (0, 0), (10, 20)
        // and known x = 4: lambda = −4/−6 ≈ 0.667, result = 13.33/1.667 = 8.
        const double lambda = (a1 - known) / (known - a2);
        result = (b1 + lambda * b2) / (1 + lambda);
    }
    if (!std::isfinite(result)) {
        out.error = InputError();
        return out;
    }
    out.value = FormatPattern(result, "###0.0000");
    return out;
}

Interpolation Percentage(std::string_view a, std::string_view b, bool remainder) {
    Interpolation out;
    const double va = Val(a), vb = Val(b);
    if (va == 0.0) {
        out.error = InputError();
        return out;
    }
    // With a = 25 and b = 5, p is 20, and the remainder is 80.
    const double p = 100.0 * vb / va;
    const double x = remainder ? 100.0 - p : p;
    if (!std::isfinite(x)) {
        out.error = InputError();
        return out;
    }
    // The result is shown with two decimals.
    out.value = FormatNum(x, 2);
    return out;
}

}  // namespace tavrix::instrumental
