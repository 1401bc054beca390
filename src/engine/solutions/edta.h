// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The acid effect of EDTA: the coefficient lg αY(H) against pH, the acid-effect (Ringbom) curve
// lg αY(H) + 8 that gives the smallest stability constant a titration needs at each pH, and the
// lowest pH at which a metal of given lgK can be titrated.
//
// The arithmetic follows the hand tables laboratories use: the six pKa of EDTA are 32-bit
// floats, pH runs in 32-bit float steps (so the 1400th step is not exactly 14), and lg αY(H)
// is rounded half to even to 2 decimals.

#include <string>
#include <vector>

namespace tavrix::solutions {

// pKa1 … pKa6 of EDTA.
extern const float kEdtaPka[6];

// Offset of the acid-effect curve ("酸效应曲线"); the coefficient curve has 0.
constexpr double kAcidEffectOffset = 8;

// lg αY(H) at a pH: sum = 1 + [H]/Ka6 + [H]²/(Ka6·Ka5) + …, lg(sum) to 2 decimals.
double LgAlphaYH(float pH);

struct EdtaPoint {
    float pH = 0;
    double lgAlpha = 0;
};

// lg αY(H) at pH = 0, 0.01, 0.02, … (float accumulation) while pH ≤ 14.
std::vector<EdtaPoint> BuildLgAlphaGrid();
// The same grid, built once for the run on first use.
const std::vector<EdtaPoint>& LgAlphaGrid();

// The lowest pH of a titration: 14 when lgK < 8; otherwise the first pH of the grid at which
// |lgK − lg αY(H) − 8| < 0.15, to 2 decimals; 0 when none qualifies (shown "<0").
float GetPHmin(float lgK);
// Text2 of the window: "<0" for 0, else FormatNum(pH, 2).
std::string PHminText(float pHmin);

// Points of the curve at pH = 0, 0.3, 0.6, … (float accumulation) while pH ≤ 14:
// y = offset + lg αY(H).
struct CurvePoint {
    double x = 0;
    double y = 0;
};
std::vector<CurvePoint> EdtaCurve(double offset);

// One row of the stability-constant table as the plot reads it.
struct CationMark {
    std::string name;
    float lgK = 0;
    float pH = 0;
};

// The mouse read-out at (x, y) in plot units: the nearest marked cation by the relative
// distance √(((PH − x)/PH)² + ((lgK − y)/lgK)²), taken when below 0.2 ("Ca离子：PH=7.45，
// lgK=10.69"); empty otherwise. Rows without a pH (≤ 0) or with lgK ≤ 0 cannot be pointed at.
std::string CationReadout(const std::vector<CationMark>& marks, double x, double y);

}  // namespace tavrix::solutions
