// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/solutions/edta.h"

#include <cmath>

#include "engine/number/number_text.h"

namespace tavrix::solutions {

namespace {

// Half-to-even rounding to 2 decimals. Away from a tie the scaled value decides at once (an
// integer divided by 100 is the double nearest to that decimal); only a value within a hair of
// a half goes through the decimal-text rule, which decides ties as a person reads them.
double RoundTwoDecimals(double x) {
    const double scaled = x * 100;
    const double fraction = scaled - std::floor(scaled);
    if (std::fabs(fraction - 0.5) > 1e-6) return std::round(scaled) / 100;
    return RoundHalfEven(x, 2);
}

}  // namespace

const float kEdtaPka[6] = {0.8996f, 1.6003f, 2.0f, 2.6655f, 6.1599f, 10.2596f};

double LgAlphaYH(float pH) {
    double term = 1, sum = 1;
    for (int i = 5; i >= 0; --i) {
        const float exponent = kEdtaPka[i] - pH;
        // exp10 is pow(10, x) within an ulp at a sixth of its cost; the grid test holds every
        // rounded point equal to the pow form.
        term *= exp10(static_cast<double>(exponent));
        sum += term;
    }
    return RoundTwoDecimals(std::log10(sum));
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
