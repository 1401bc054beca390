// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/solutions/edta.h"

#include <cmath>

#include "engine/number/number_text.h"

namespace tavrix::solutions {

const float kEdtaPka[6] = {0.8996f, 1.6003f, 2.0f, 2.6655f, 6.1599f, 10.2596f};

double LgAlphaYH(float pH) {
    double term = 1, sum = 1;
    for (int i = 5; i >= 0; --i) {
        const float exponent = kEdtaPka[i] - pH;
        term *= std::pow(10.0, static_cast<double>(exponent));
        sum += term;
    }
    return RoundHalfEven(std::log10(sum), 2);
}

std::vector<EdtaPoint> BuildLgAlphaGrid() {
    std::vector<EdtaPoint> points;
    points.reserve(1402);
    for (float pH = 0; pH <= 14; pH += 0.01f) points.push_back({pH, LgAlphaYH(pH)});
    return points;
}

const std::vector<EdtaPoint>& LgAlphaGrid() {
    static const std::vector<EdtaPoint> grid = BuildLgAlphaGrid();
    return grid;
}

float GetPHmin(float lgK) {
    if (lgK < 8) return 14;
    for (const EdtaPoint& p : LgAlphaGrid()) {
        if (std::fabs(static_cast<double>(lgK) - p.lgAlpha - 8) < 0.15) {
            return RoundHalfEven(p.pH, 2);
        }
    }
    return 0;
}

std::string PHminText(float pHmin) { return pHmin == 0 ? "<0" : FormatNum(pHmin, 2); }

std::vector<CurvePoint> EdtaCurve(double offset) {
    std::vector<CurvePoint> points;
    for (float pH = 0; pH <= 14; pH += 0.3f) points.push_back({pH, offset + LgAlphaYH(pH)});
    return points;
}

std::string CationReadout(const std::vector<CationMark>& marks, double x, double y) {
    const CationMark* best = nullptr;
    double bestDistance = 1;
    for (const CationMark& m : marks) {
        if (!(m.pH > 0) || !(m.lgK > 0)) continue;
        const double dx = (m.pH - x) / m.pH, dy = (m.lgK - y) / m.lgK;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d < bestDistance) {
            bestDistance = d;
            best = &m;
        }
    }
    if (!best || !(bestDistance < 0.2)) return {};
    return best->name + "离子：PH=" + ShortestText(best->pH) + "，lgK=" + ShortestText(best->lgK);
}

}  // namespace tavrix::solutions
