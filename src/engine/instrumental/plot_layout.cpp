// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/instrumental/plot_layout.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/number/number_text.h"

namespace tavrix::instrumental {
namespace {

// Tick step of an axis: a tenth of its span, to 2 decimals, and whole when 1 or more.
double TickStep(double low, double high) {
    double step = RoundHalfEven((high - low) / 10.0, 2);
    if (step >= 1.0) step = std::floor(step);
    return step;
}

// Tick text: whole steps give whole numbers; smaller steps print the value to 2 decimals.
std::string TickText(double v, double step) {
    if (step >= 1.0) return std::to_string(static_cast<long long>(std::llround(v)));
    const double shown = std::nearbyint(v * 100.0) / 100.0;
    return ShortestText(shown == 0.0 ? 0.0 : shown);
}

// The unit an axis's edges are cut to: whole units, or for data spanning less than one unit
// (absorbances of 0.15 to 0.6, say) the decimal unit of the span, so that the axis still shows
// the data rather than the whole unit beside it.
double EdgeUnit(double span) {
    if (!(span > 0) || span >= 1) return 1;
    return std::pow(10.0, std::floor(std::log10(span)));
}

// low cut down and high cut down to the unit; high is raised by a unit when cutting took it
// below the data.
std::pair<double, double> Edges(double low, double high, double dataHigh, double unit) {
    const int decimals = unit < 1 ? static_cast<int>(std::lround(-std::log10(unit))) : 0;
    const auto cut = [&](double v) { return RoundHalfEven(std::floor(v / unit) * unit, decimals); };
    double top = cut(high);
    if (top < dataHigh) top = RoundHalfEven(top + unit, decimals);
    return {cut(low), top};
}

std::vector<PlotTick> Ticks(double low, double high, double step) {
    std::vector<PlotTick> ticks;
    // Counted, not accumulated, so that float drift never drops the last tick.
    const int count = static_cast<int>(std::floor((high - low) / step + 1e-9));
    ticks.reserve(static_cast<size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) {
        const double v = low + step * i;
        ticks.push_back({v, TickText(v, step)});
    }
    return ticks;
}

}  // namespace

std::optional<PlotLayout> PlotPoints(const Series& x, const Series& y) {
    if (x.size() != y.size()) return std::nullopt;
    if (x.empty()) return PlotPoints(Series(1, 0.0f), Series(1, 0.0f));
    float fxmin = x[0], fxmax = x[0], fymin = y[0], fymax = y[0];
    for (size_t i = 0; i < x.size(); ++i) {
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return std::nullopt;
        fxmin = std::min(fxmin, x[i]);
        fxmax = std::max(fxmax, x[i]);
        fymin = std::min(fymin, y[i]);
        fymax = std::max(fymax, y[i]);
    }
    // The extremes as the grid shows them, so that an edge that falls on a whole unit is not
    // pushed below it by the float's binary noise.
    const double xmin = AsShown(fxmin), xmax = AsShown(fxmax);
    const double ymin = AsShown(fymin), ymax = AsShown(fymax);
    const double rx = xmax - xmin;
    const double ry = ymax - ymin;
    PlotLayout out;
    std::tie(out.left, out.right) = Edges(xmin - 0.05 * rx, xmax + 0.3 * rx, xmax, EdgeUnit(rx));
    std::tie(out.bottom, out.top) = Edges(ymin - 0.05 * ry, ymax + 0.2 * ry, ymax, EdgeUnit(ry));
    // Without spread both edges fall on the same whole number: a step of 0 would never advance.
    if (out.right <= out.left) out.right = out.left + 1;
    if (out.top <= out.bottom) out.top = out.bottom + 1;
    out.stepX = TickStep(out.left, out.right);
    out.stepY = TickStep(out.bottom, out.top);
    out.xTicks = Ticks(out.left, out.right, out.stepX);
    out.yTicks = Ticks(out.bottom, out.top, out.stepY);
    out.gridLines.reserve(out.xTicks.size() + out.yTicks.size());
    for (const PlotTick& t : out.xTicks)
        out.gridLines.push_back({t.value, out.bottom, t.value, out.top});
    for (const PlotTick& t : out.yTicks)
        out.gridLines.push_back({out.left, t.value, out.right, t.value});
    out.radius = (out.right - out.left) / 100.0;
    out.points.reserve(x.size());
    for (size_t i = 1; i < x.size(); ++i) out.points.push_back({x[i], y[i]});
    return out;
}

std::vector<PlotSegment> DrawPolyline(const Series& x, const Series& y) {
    std::vector<PlotSegment> out;
    const size_t n = std::min(x.size(), y.size());
    for (size_t i = 2; i < n; ++i)
        out.push_back({AsShown(x[i - 1]), AsShown(y[i - 1]), AsShown(x[i]), AsShown(y[i])});
    return out;
}

std::optional<int> NearestPoint(const Series& x, const Series& y, double px, double py,
                                double threshold) {
    const size_t n = std::min(x.size(), y.size());
    double best = 1.0;
    std::optional<int> found;
    for (size_t i = 1; i < n; ++i) {
        const double xi = AsShown(x[i]);
        const double yi = AsShown(y[i]);
        if (xi == 0.0 || yi == 0.0) continue;
        const double d = std::hypot((xi - px) / xi, (yi - py) / yi);
        if (std::isfinite(d) && d < best) {
            best = d;
            found = static_cast<int>(i);
        }
    }
    if (found && best < threshold) return found;
    return std::nullopt;
}

}  // namespace tavrix::instrumental
