// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Measured series of the instrument dialogs and the straight lines fitted through them.
//
// A series is a vector of 32-bit floats indexed 0 .. n: element 0 is not a point and holds 0,
// elements 1 .. n are the points in grid-row order (element i comes from grid row i).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/number/message.h"

namespace tavrix::instrumental {

using Series = std::vector<float>;

// The most data rows a grid column may hold.
inline constexpr int kMaxSeriesRows = 100;

// Number of points of a series (its upper bound); 0 for an empty vector.
inline int PointCount(const Series& s) { return s.empty() ? 0 : static_cast<int>(s.size()) - 1; }

struct SeriesRead {
    Series values;  // element 0 is 0
    Message error;  // "数据不能超过100行!" when the column runs past 100 rows
};

// Reads the texts of one grid column, cells[0] being row 0 (the header row). Rows from 1
// (from 0 when fromHeader) are read up to the first cell that is blank after trimming; each
// cell's leading number (Val) lands at the index of its row.
SeriesRead ReadColumnTexts(const std::vector<std::string>& cells, bool fromHeader = false);

// The text a grid cell gets for a computed value: rounded half to even to 2 decimals and shown
// "#0.00" (12.5 → "12.50", 7 → "7.00").
std::string GridValueText(float value);

// The value a float shows as: its shortest decimal text read back as a double, so that later
// rounding and formatting see 25.34 and not 25.3400001525879.
double AsShown(float value);

struct LineFitResult {
    float k = 0;  // slope
    float b = 0;  // intercept
    float r = 0;  // correlation coefficient

    // The line's y at x, from the slope and intercept as shown (AsShown): where the plots draw
    // it, so the drawn line passes through the numbers the user reads.
    double At(double x) const;
};

// Least-squares line y = K·x + b through the points 1 .. n, in 32-bit floats. Nothing when the
// two series differ in length, there are fewer than two points, the x values are all equal or
// the y values are all equal (r undefined), or a result is not finite.
std::optional<LineFitResult> LineFit(const Series& y, const Series& x);

// The same line without the correlation coefficient: a level series (all y equal) is a valid
// fit here, with r reported as 0.
std::optional<LineFitResult> LineFitLevel(const Series& y, const Series& x);

}  // namespace tavrix::instrumental
