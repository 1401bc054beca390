// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/instrumental/fit.h"

#include <cmath>

#include "engine/number/number_text.h"

namespace tavrix::instrumental {
namespace {

// Only space, tab, carriage return and line feed count as blank, so an empty cell is blank and
// ends the column read.
bool IsBlank(std::string_view text) {
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    return true;
}

// The sums run over indices 1 .. n, so element 0 never enters the fit. With x = {0,1,2,3} and y =
// {0,2,4,6}: n = 3, mx = 2, my = 4, cxy = 28 − 24 = 4, cxx = 14 − 12 = 2, so k = 2 and b = 0.
std::optional<LineFitResult> Fit(const Series& y, const Series& x, bool needR) {
    // Arrays of unequal length would average x over a different count than y and give a
    // plausible-looking but wrong line; refuse them.
    if (y.size() != x.size()) return std::nullopt;
    const int n = PointCount(y);
    // This also covers an empty vector, whose PointCount is 0, and a series with a single point.
    if (n < 2) return std::nullopt;
    float sxy = 0, sxx = 0, syy = 0, sx = 0, sy = 0;
    for (int i = 1; i <= n; ++i) {
        const auto u = static_cast<size_t>(i);
        sxy += x[u] * y[u];
        sxx += x[u] * x[u];
        syy += y[u] * y[u];
        sx += x[u];
        sy += y[u];
    }
    const auto fn = static_cast<float>(n);
    const float mx = sx / fn;
    const float my = sy / fn;
    const float cxy = sxy - fn * mx * my;
    const float cxx = sxx - fn * mx * mx;
    const float cyy = syy - fn * my * my;
    // All x values are equal, so the slope's denominator is zero.
    if (cxx == 0.0f) return std::nullopt;
    LineFitResult out;
    out.k = cxy / cxx;
    out.b = my - out.k * mx;
    if (needR) {
        // Float cancellation can leave the product slightly negative; sqrt would then give NaN.
        if (cyy == 0.0f || cxx * cyy <= 0.0f) return std::nullopt;
        out.r = cxy / std::sqrt(cxx * cyy);
    }
    // When r is not wanted it stays 0, so this check does not reject a level fit.
    if (!std::isfinite(out.k) || !std::isfinite(out.b) || !std::isfinite(out.r))
        return std::nullopt;
    return out;
}

}  // namespace

SeriesRead ReadColumnTexts(const std::vector<std::string>& cells, bool fromHeader) {
    SeriesRead out;
    // Element 0 is the placeholder, so a column with no data yields a series with no points.
    out.values.assign(1, 0.0f);
    for (size_t row = fromHeader ? 0 : 1; row < cells.size(); ++row) {
        if (IsBlank(cells[row])) break;
        // A row index above 100 is a 101st data row; the error discards every value read so far.
        if (row > static_cast<size_t>(kMaxSeriesRows)) {
            out.error = {"数据不能超过100行!", "提示", MessageIcon::Warning};
            out.values.assign(1, 0.0f);
            return out;
        }
        if (row == 0) {
            out.values[0] = static_cast<float>(Val(cells[row]));
        } else {
            // Each push puts the value at the index of its row, because reading stops at the first
            // blank row.
            out.values.push_back(static_cast<float>(Val(cells[row])));
        }
    }
    return out;
}

std::string GridValueText(float value) {
    // Rounding the shown value and not the raw float keeps 25.34f at 25.34.
    return FormatPattern(RoundHalfEven(AsShown(value), 2), "#0.00");
}

double AsShown(float value) { return Val(ShortestText(value)); }

std::optional<LineFitResult> LineFit(const Series& y, const Series& x) { return Fit(y, x, true); }

std::optional<LineFitResult> LineFitLevel(const Series& y, const Series& x) {
    return Fit(y, x, false);
}

// Both coefficients are read back as they print, so the line matches the boxes.
double LineFitResult::At(double x) const { return AsShown(k) * x + AsShown(b); }

}  // namespace tavrix::instrumental
