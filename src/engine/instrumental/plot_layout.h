// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The scatter plot of the instrument dialogs, laid out in data units: the edges of the plot,
// the tick steps, the tick texts with their positions, the grid lines and the point circles.
// The window only maps these to pixels and paints them.

#include <optional>
#include <string>
#include <vector>

#include "engine/instrumental/fit.h"

namespace tavrix::instrumental {

struct PlotSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct PlotTick {
    double value = 0;  // where the tick and its grid line are
    std::string text;  // printed at (value, Y0 + sy/2) for x, (X0 + sx/2, value) for y
};

struct PlotCircle {
    double x = 0, y = 0;
};

struct PlotLayout {
    double left = 0, right = 1, bottom = 0, top = 1;  // X0, X1, Y0, Y1
    double stepX = 0.1, stepY = 0.1;                  // sx, sy
    std::vector<PlotTick> xTicks, yTicks;
    std::vector<PlotSegment> gridLines;  // black
    std::vector<PlotCircle> points;      // red circles
    double radius = 0.01;                // (X1 − X0) / 100, in x units
};

// Lays out the points 1 .. n of x and y (element 0 joins the ranges, so the origin is always
// inside). Edges are cut to whole units; a series with no spread at all (all zero, or empty)
// gets an axis one unit wide, so that the tick step is never 0. Nothing when the series differ
// in length or hold a value that is not finite.
std::optional<PlotLayout> PlotPoints(const Series& x, const Series& y);

// The black segments joining the points 1 .. n in order.
std::vector<PlotSegment> DrawPolyline(const Series& x, const Series& y);

// Point read-out: the index (1 .. n) of the point nearest to (px, py) by the relative distance
// √(((x − px)/x)² + ((y − py)/y)²), when that is below `threshold`; points on an axis (a zero
// coordinate) are skipped, the first point wins a tie. Nothing when no point is near enough.
std::optional<int> NearestPoint(const Series& x, const Series& y, double px, double py,
                                double threshold = 0.2);

}  // namespace tavrix::instrumental
