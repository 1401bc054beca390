// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/instrumental/end_points.h"

#include <cmath>

#include "engine/instrumental/standard_curve.h"
#include "engine/number/number_text.h"

namespace tavrix::instrumental {
namespace {

Message TooFewPoints() { return {"数据少于6个，不能计算!", "", MessageIcon::Warning}; }

Message BadBranches() {
    return {"数据总数不能少于6个，前后至少应有3个，所以不能计算!", "", MessageIcon::Warning};
}

// A branch number must be a whole point number 1 .. n.
std::optional<int> PointNumber(const std::string& text, int n) {
    // "3.0" is accepted, while "3.5", 0 and anything above n are refused.
    if (!IsNumeric(text)) return std::nullopt;
    const double v = Val(text);
    if (v != std::floor(v) || v < 1 || v > n) return std::nullopt;
    return static_cast<int>(v);
}

// The "#0.00" rounding of a volume step. Away from a tie binary scaling gives the same value
// as the decimal rule and costs nothing; a tie (or nearly one) is left to the decimal rule.
double StepAsShown(double x) {
    // Example: 1.234 scales to 123.4, which is no tie, so it rounds to 1.23. A value like 1.125
    // scales to 112.5 and goes to RoundHalfAway.
    const double scaled = x * 100.0;
    const double fraction = std::fabs(scaled - std::trunc(scaled));
    if (std::fabs(fraction - 0.5) < 1e-6 || !std::isfinite(scaled)) return RoundHalfAway(x, 2);
    return std::round(scaled) / 100.0;
}

std::optional<LineFitResult> FitBranch(const ConductometricInput& in, int from, int to) {
    // Index 0 is a placeholder, so point i sits at index i. Points listed in in.left are skipped.
    Series v(1, 0.0f), kappa(1, 0.0f);
    for (int i = from; i <= to; ++i) {
        if (in.left.count(i)) continue;
        v.push_back(in.v[static_cast<size_t>(i)]);
        kappa.push_back(in.kappa[static_cast<size_t>(i)]);
    }
    return LineFitLevel(kappa, v);
}

}  // namespace

ConductometricOutcome ConductometricEndPoint(const ConductometricInput& in) {
    ConductometricOutcome out;
    const int n = PointCount(in.v);
    if (n < 6) {
        out.error = TooFewPoints();
        return out;
    }
    const std::optional<int> e1 = PointNumber(in.lastFirst, n);
    const std::optional<int> s2 = PointNumber(in.firstLast, n);
    // e1 ≥ 3 gives the first branch at least 3 points. n − s2 ≥ 2 gives the second branch s2..n at
    // least 3; with n=10, s2 may be at most 8.
    if (!e1 || !s2 || *e1 < 3 || n - *s2 < 2) {
        out.error = BadBranches();
        return out;
    }
    if (PointCount(in.kappa) < n) {
        out.error = DataInputError();
        return out;
    }
    const std::optional<LineFitResult> first = FitBranch(in, 1, *e1);
    const std::optional<LineFitResult> second = FitBranch(in, *s2, n);
    // Equal slopes are parallel lines that never meet.
    if (!first || !second || first->k == second->k) {
        out.error = DataInputError();
        return out;
    }
    // The lines are intersected with their coefficients as shown, a1·V + c1 = a2·V + c2, so the
    // volume matches the printed equations.
    const double a1 = AsShown(first->k), c1 = AsShown(first->b);
    const double a2 = AsShown(second->k), c2 = AsShown(second->b);
    const double volume = (c2 - c1) / (a1 - a2);
    if (!std::isfinite(volume)) {
        out.error = DataInputError();
        return out;
    }
    out.result = ConductometricResult{*first, *second, volume,
                                      FormatPattern(RoundHalfEven(volume, 2), "#0.00")};
    return out;
}

ConductometricExample MakeConductometricExample(chem::UniformSource& random) {
    // Breaks at point 3..7, starts κ at 30..49 and makes 10..19 points.
    const int breakAt = static_cast<int>(std::floor(3 + 5 * random.Next()));
    double c = std::floor(30 + 20 * random.Next());
    const int n = 10 + static_cast<int>(std::floor(10 * random.Next()));
    ConductometricExample out{Series(1, 0.0f), Series(1, 0.0f)};
    double v = 0;
    for (int i = 1; i <= n; ++i) {
        // Volumes grow by 5–7 per point. κ falls 7–10 before the break and rises 14–20 after it.
        v = RoundHalfEven(v + 5 + 2 * random.Next(), 2);
        const double f = i < breakAt ? -1.0 : 2.0;
        c += (3 * random.Next() + 7) * f;
        out.v.push_back(static_cast<float>(v));
        out.kappa.push_back(static_cast<float>(RoundHalfEven(c, 2)));
    }
    return out;
}

PotentiometricReadings ReadPotentiometricRows(const std::vector<PotentiometricRow>& rows) {
    PotentiometricReadings out;
    out.v.reserve(rows.size());
    out.e.reserve(rows.size());
    // Stops at the first non-numeric row and records its index; rows before it are kept.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!IsNumeric(rows[i].v) || !IsNumeric(rows[i].e)) {
            out.badRow = static_cast<int>(i);
            break;
        }
        out.v.push_back(Val(rows[i].v));
        out.e.push_back(Val(rows[i].e));
    }
    return out;
}

PotentiometricOutcome PotentiometricEndPoint(const PotentiometricReadings& readings, int rows) {
    PotentiometricOutcome out;
    // The row count passed in is checked, not the number of rows read.
    if (rows < 6) {
        out.error = TooFewPoints();
        return out;
    }
    const Message bad{"数据有错误，不能计算!", "", MessageIcon::Warning};
    const size_t n = readings.v.size();
    out.steps.reserve(n);
    for (size_t i = 0; i + 1 < n; ++i) {
        PotentiometricStep step;
        step.dE = readings.e[i + 1] - readings.e[i];
        // The difference is divided as the grid shows it, to 2 decimals.
        step.dV = StepAsShown(readings.v[i + 1] - readings.v[i]);
        // The zero step is kept so it can be shown, then the calculation stops.
        if (step.dV == 0.0) {
            out.steps.push_back(step);
            out.error = bad;
            return out;
        }
        step.d1 = static_cast<float>(step.dE / step.dV);
        // The first step keeps its default second difference, since it has no previous first
        // difference.
        if (i > 0) step.d2 = static_cast<float>(double{step.d1} - double{out.steps.back().d1});
        out.steps.push_back(step);
    }
    // Steps up to a bad row are still returned so the grid can show them.
    if (readings.badRow >= 0) {
        out.error = bad;
        return out;
    }
    // The steepest step is the largest |D1|: a falling potential (an electrode whose reading
    // drops as the titrant is added) has its jump among the negative differences.
    size_t k = 0;
    float largest = 0;
    for (size_t i = 0; i < out.steps.size(); ++i) {
        const float d1 = std::fabs(out.steps[i].d1);
        // A strict comparison keeps the first of equal maxima. k is the 1-based interval number,
        // and all-zero differences leave k at 0.
        if (d1 > largest) {
            largest = d1;
            k = i + 1;
        }
    }
    if (k == 0) {
        out.error = bad;
        return out;
    }
    out.steepest = static_cast<int>(k);
    // Row k + 1 has no second difference when k is the last interval: it reads as 0.
    const double d2k = out.steps[k - 1].d2;
    const double d2next = k < out.steps.size() ? double{out.steps[k].d2} : 0.0;
    if (d2k == d2next) {
        out.error = bad;
        return out;
    }
    // Interpolates where D2 crosses zero. Example: v=10, dV=0.1, D2 values 40 and −60 give 10 +
    // 0.1·40/100 = 10.04.
    const double volume = readings.v[k - 1] + out.steps[k - 1].dV * d2k / (d2k - d2next);
    if (!std::isfinite(volume)) {
        out.error = bad;
        return out;
    }
    out.volume = volume;
    return out;
}

PotentiometricOutcome PotentiometricEndPoint(const std::vector<PotentiometricRow>& rows) {
    return PotentiometricEndPoint(ReadPotentiometricRows(rows), static_cast<int>(rows.size()));
}

PotentiometricTexts StepTexts(const PotentiometricStep& step, bool first) {
    return {ShortestText(step.dE), FormatPattern(step.dV, "#0.00"), ShortestText(step.d1),
            first ? std::string() : ShortestText(step.d2)};
}

std::string VolumeText(double volume) { return FormatPattern(volume, "#0.00"); }

}  // namespace tavrix::instrumental
