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
    if (!IsNumeric(text)) return std::nullopt;
    const double v = Val(text);
    if (v != std::floor(v) || v < 1 || v > n) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<LineFitResult> FitBranch(const ConductometricInput& in, int from, int to) {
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
    if (!first || !second || first->k == second->k) {
        out.error = DataInputError();
        return out;
    }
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
    const int breakAt = static_cast<int>(std::floor(3 + 5 * random.Next()));
    double c = std::floor(30 + 20 * random.Next());
    const int n = 10 + static_cast<int>(std::floor(10 * random.Next()));
    ConductometricExample out{Series(1, 0.0f), Series(1, 0.0f)};
    double v = 0;
    for (int i = 1; i <= n; ++i) {
        v = RoundHalfEven(v + 5 + 2 * random.Next(), 2);
        const double f = i < breakAt ? -1.0 : 2.0;
        c += (3 * random.Next() + 7) * f;
        out.v.push_back(static_cast<float>(v));
        out.kappa.push_back(static_cast<float>(RoundHalfEven(c, 2)));
    }
    return out;
}

PotentiometricOutcome PotentiometricEndPoint(const std::vector<PotentiometricRow>& rows) {
    PotentiometricOutcome out;
    const auto n = static_cast<int>(rows.size());
    if (n < 6) {
        out.error = TooFewPoints();
        return out;
    }
    const Message bad{"数据有错误，不能计算!", "", MessageIcon::Warning};
    std::vector<float> d1(static_cast<size_t>(n) + 1, 0.0f);
    std::vector<float> d2(static_cast<size_t>(n) + 2, 0.0f);
    std::vector<double> dv(static_cast<size_t>(n) + 1, 0.0);
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        const PotentiometricRow& r = rows[i];
        const PotentiometricRow& next = rows[i + 1];
        if (!IsNumeric(r.e) || !IsNumeric(next.e) || !IsNumeric(r.v) || !IsNumeric(next.v)) {
            out.error = bad;
            return out;
        }
        PotentiometricColumns col;
        col.dE = ShortestText(Val(next.e) - Val(r.e));
        col.dV = FormatPattern(Val(next.v) - Val(r.v), "#0.00");
        const double step = Val(col.dV);
        if (step == 0.0) {
            out.columns.push_back(col);
            out.error = bad;
            return out;
        }
        const auto row = i + 1;
        dv[row] = step;
        d1[row] = static_cast<float>(Val(col.dE) / step);
        col.d1 = ShortestText(d1[row]);
        if (row > 1) {
            // The second difference works on the first ones as the grid shows them.
            d2[row] = static_cast<float>(Val(col.d1) - Val(out.columns.back().d1));
            col.d2 = ShortestText(d2[row]);
        }
        out.columns.push_back(col);
    }
    // The steepest step is the largest |D1|: a falling potential (an electrode whose reading
    // drops as the titrant is added) has its jump among the negative differences.
    size_t k = 0;
    float largest = 0;
    for (size_t i = 1; i < static_cast<size_t>(n); ++i) {
        if (std::fabs(d1[i]) > largest) {
            largest = std::fabs(d1[i]);
            k = i;
        }
    }
    if (k == 0) {
        out.error = bad;
        return out;
    }
    out.steepest = static_cast<int>(k);
    // Row k + 1 has no second difference when k is the last interval: it reads as 0.
    const double d2k = AsShown(d2[k]);
    const double d2next = k + 1 < static_cast<size_t>(n) ? AsShown(d2[k + 1]) : 0.0;
    if (d2k == d2next) {
        out.error = bad;
        return out;
    }
    const double volume = Val(rows[k - 1].v) + dv[k] * d2k / (d2k - d2next);
    if (!std::isfinite(volume)) {
        out.error = bad;
        return out;
    }
    out.volume = volume;
    out.volumeText = FormatPattern(volume, "#0.00");
    return out;
}

}  // namespace tavrix::instrumental
