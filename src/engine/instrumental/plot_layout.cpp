// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/instrumental/plot_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/number/number_text.h"

namespace tavrix::instrumental {
namespace {

// Tick step of an axis: a tenth of its span, to 2 decimals, and whole when 1 or more.
double TickStep(double low, double high) {
    double step = RoundHalfEven((high - low) / 10.0, 2);
    if (step >= 1.0) step = std::floor(step);
    return step;
}

std::vector<PlotTick> Ticks(double low, double high, double step) {
    std::vector<PlotTick> ticks;
    // Counted, not accumulated, so that float drift never drops the last tick.
    const int count = static_cast<int>(std::floor((high - low) / step + 1e-9));
    for (int i = 0; i <= count; ++i) {
        const double v = low + step * i;
        const double shown = step < 1.0 ? RoundHalfEven(v, 2) : v;
        ticks.push_back({v, ShortestText(shown == 0.0 ? 0.0 : shown)});
    }
    return ticks;
}

}  // namespace

std::optional<PlotLayout> PlotPoints(const Series& x, const Series& y) {
    if (x.size() != y.size()) return std::nullopt;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        const double xi = AsShown(x[i]);
        const double yi = AsShown(y[i]);
        if (!std::isfinite(xi) || !std::isfinite(yi)) return std::nullopt;
        if (i == 0) {
            xmin = xmax = xi;
            ymin = ymax = yi;
        }
        xmin = std::min(xmin, xi);
        xmax = std::max(xmax, xi);
        ymin = std::min(ymin, yi);
        ymax = std::max(ymax, yi);
    }
    const double rx = xmax - xmin;
    const double ry = ymax - ymin;
    PlotLayout out;
    out.left = std::floor(xmin - 0.05 * rx);
    out.right = std::floor(xmax + 0.3 * rx);
    out.bottom = std::floor(ymin - 0.05 * ry);
    out.top = std::floor(ymax + 0.2 * ry);
    // Without spread both edges fall on the same whole number: a step of 0 would never advance.
    if (out.right <= out.left) out.right = out.left + 1;
    if (out.top <= out.bottom) out.top = out.bottom + 1;
    out.stepX = TickStep(out.left, out.right);
    out.stepY = TickStep(out.bottom, out.top);
    out.xTicks = Ticks(out.left, out.right, out.stepX);
    out.yTicks = Ticks(out.bottom, out.top, out.stepY);
    for (const PlotTick& t : out.xTicks)
        out.gridLines.push_back({t.value, out.bottom, t.value, out.top});
    for (const PlotTick& t : out.yTicks)
        out.gridLines.push_back({out.left, t.value, out.right, t.value});
    out.radius = (out.right - out.left) / 100.0;
    for (size_t i = 1; i < x.size(); ++i) out.points.push_back({AsShown(x[i]), AsShown(y[i])});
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
