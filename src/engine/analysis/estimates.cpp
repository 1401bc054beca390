// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/analysis/estimates.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/limits.h"
#include "engine/number/number_text.h"

namespace tavrix {
namespace {

// This is the one failure the estimates report, with value 0. It is used for non-finite results as
// well as for a literal zero divisor.
Estimate Failure() { return {false, 0, {"除数为零，无法估算", "提示", MessageIcon::Critical}}; }

// The value is narrowed to float only after the finiteness check, so an infinite or NaN double
// never reaches an Estimate.
Estimate Checked(double v) {
    if (!std::isfinite(v)) return Failure();
    return {true, static_cast<float>(v), {}};
}

}  // namespace

std::vector<double> LimitTargets(std::string_view limitText) {
    const ParsedLimit limit = ParseLimit(limitText);
    // Bounds keep their typed order, so "35.8-24.5" gives {35.8, 24.5}. A range without a numeric
    // second bound falls through to one target.
    if (limit.kind == LimitKind::Range && limit.highIsNumber) return {limit.low, limit.high};
    // A single limit, the first bound of an unfinished range ("5-"), or a bare number; a text
    // without a number reads 0, and the caller asks for a target then.
    return {limit.low};
}

Estimate EstimateTitrantVolume(double t, const TitrationInput& in) {
    const TitrationUnit& unit = TitrationUnitOf(in.unit);
    // The amount of titrant the sample takes up when it holds t.
    const double n = in.sample * unit.RatioForResult(in.multiple, t, in.molarMass);
    // A non-finite amount fails before the case is consulted.
    if (!std::isfinite(n)) return Failure();
    const TitrationCase& tc = TitrationCaseOf(in);
    // A case that is not Computable succeeds with 0 before the concentration is looked at, so it
    // never raises the divide message.
    if (!tc.Computable()) return {true, 0, {}};
    // A zero concentration fails before the case's volume formula is called.
    if (in.c == 0) return Failure();
    return Checked(tc.volume(in, n));
}

Estimate EstimateSampleAmount(double t, const TitrationInput& in, double density) {
    // A zero target fails before the case is checked, so even a case without a formula reports the
    // message for t = 0.
    if (t == 0) return Failure();
    const TitrationCase& tc = TitrationCaseOf(in);
    if (!tc.Computable()) return {true, 0, {}};
    const double ratio = TitrationUnitOf(in.unit).RatioForResult(in.multiple, t, in.molarMass);
    double m = tc.SampleForRatio(in, ratio);
    // Only a "%" result for a sample measured in ml divides by the density, turning grams into ml.
    // Every other case keeps m as the case gives it.
    if (in.unit == "%" && in.sampleInMl) {
        if (density == 0) return Failure();
        m /= density;
    }
    return Checked(m);
}

double EstimatePrecipitate(double t, double sampleMass, double multiple, double factor) {
    // A zero multiple or factor returns 0 instead of dividing. With t 98, mass 0.5, multiple 1 and
    // factor 0.4: 98·0.5/100/1/0.4 = 1.225 g.
    if (multiple == 0 || factor == 0) return 0;
    return t * sampleMass / 100 / multiple / factor;
}

double EstimateDryingMass(double t, double sampleMass, double factor) {
    // A factor of 0 is taken as 1, so an unset factor does not force the estimate to 0. Rounding
    // to 4 decimals happens before the factor scales the value.
    const double f = factor == 0 ? 1.0 : factor;
    return f * RoundHalfEven(t * sampleMass / 100, 4);
}

double EstimateAbsorbance(double t, double sample, double totalVolume, double aliquotVolume,
                          double slope, double intercept) {
    // Only the two divisors are guarded. A zero aliquot volume just zeroes the first term and
    // gives -intercept/slope. With t 0.05, sample 1, Vt 100, Va 10, K 2 and b 0.1: (50 − 0.1)/2 =
    // 24.95.
    if (totalVolume == 0 || slope == 0) return 0;
    const double a = (10000 * t * sample * aliquotVolume / totalVolume - intercept) / slope;
    return std::isfinite(a) ? a : 0;
}

std::string TitrationFormulaText(const std::string& code, const std::string& unit,
                                 const std::string& additive) {
    const TitrationCase* tc = FindTitrationCase(code);
    const TitrationUnit& u = TitrationUnitOf(unit);
    // An unknown case code leaves the core empty, so the text still holds the unit's multiple and
    // tail.
    const std::string core(tc ? tc->formulaCore : std::string_view());
    std::string add(Trim(additive));
    // A trimmed additive without a leading minus gets a "+": "0.3" shows as "+0.3", "-0.3" stays
    // as typed, and an empty additive adds nothing.
    if (!add.empty() && add.front() != '-') add = "+" + add;
    std::string text =
        "X=" + std::string(u.formulaMultiple) + core + std::string(u.formulaTail) + add + "\n\n";
    // The legend is the same fixed list for every case and unit.
    for (const char* line : {"K:分析倍数", "Vx:样品体积,ml;", "C:标液浓度,mol/L;", "V:标液体积,ml;",
                             "C1:过量标液浓度,mol/L;", "V1:过量标液体积,ml;", "N:计算摩尔量;",
                             "V0:空白体积,ml;", "m:样品重量，g"})
        text += std::string(line) + "\n";
    return text;
}

std::string GravimetricFormulaText(double factor) {
    // The factor is written as a percentage multiplier: a factor of 0.4 gives "X%=40m1/m".
    return "X%=" + ShortestText(factor * 100) + "m1/m\nm:样重,g;\nm1:沉淀重,g;\n";
}

std::string DryingFormulaText(bool solids) {
    return std::string(solids ? "X%=100m1/m" : "X%=100(m-m1)/m") + "\nm:样重,g;\nm1:沉淀重,g;\n";
}

std::string RangeText(std::vector<double> values, int digits) {
    // Sorting the copy puts the smaller value first whatever order the limit was typed in. One
    // value gives no dash, and an empty vector gives "".
    std::sort(values.begin(), values.end());
    std::string out;
    for (double v : values) {
        if (!out.empty()) out += "-";
        out += FormatNum(v, digits);
    }
    return out;
}

}  // namespace tavrix
