// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/analysis/titration.h"

#include <cmath>

#include "engine/number/number_text.h"

namespace tavrix {
namespace {

using In = const TitrationInput&;

// Indexed by back-titration flag × 4 + blank type.
constexpr TitrationCase kCases[] = {
    {"00", "CV", [](In in) { return in.c * in.v; }, [](In in, double n) { return n / in.c; }},
    {"01", "C(V-V0)", [](In in) { return in.c * (in.v - in.vBlank); },
     [](In in, double n) { return n / in.c + in.vBlank; }},
    {"02", "", nullptr, nullptr},
    {"03", "", nullptr, nullptr},
    {"10", "(C1*V1-C*V)", [](In in) { return in.c2 * in.v2 - in.c * in.v; },
     [](In in, double n) { return (in.c2 * in.v2 - n) / in.c; }},
    {"11", "(C1*V1-C*(V-V0))", [](In in) { return in.c2 * in.v2 - in.c * (in.v - in.vBlank); },
     [](In in, double n) { return (in.c2 * in.v2 - n) / in.c + in.vBlank; }},
    {"12", "(C(V1-V0)-CV)", [](In in) { return in.c2 * (in.v2 - in.vBlank) - in.c * in.v; },
     [](In in, double n) { return (in.c2 * (in.v2 - in.vBlank) - n) / in.c; }},
    {"13", "C(V0-V)", [](In in) { return in.c * (in.vBlank - in.v); },
     [](In in, double n) { return in.vBlank - n / in.c; }},
};

// Each unit scales K × r × M in the order written. For "%" with K = 1, r = 4 and M = 40, the
// result is 1 × 4 × 40 / 10 = 16. "mol/L" ignores M.
constexpr TitrationUnit kUnits[] = {
    {"%", "K", "N/10m", [](double k, double r, double m) { return k * r * m / 10; }},
    {"g/L", "K", "N/10Vx", [](double k, double r, double m) { return k * r * m; }},
    {"mg/L", "100K", "N/Vx", [](double k, double r, double m) { return 1000 * k * r * m; }},
    {"mol/L", "K", "/Vx", [](double k, double r, double) { return r * k; }},
};
// Any unit text not in kUnits gives r itself, whatever K and M are.
constexpr TitrationUnit kBareRatio = {"", "K", "", [](double, double r, double) { return r; }};

}  // namespace

const TitrationCase& TitrationCaseOf(const TitrationInput& in) {
    // Back titration needs both the excess concentration and its volume above 0. A blank type
    // outside 0 to 3 counts as no blank. For example, c2 = 0.1, v2 = 25 and blank type 1 give
    // index 4 + 1 = 5, which is case "11".
    const bool back = in.c2 > 0 && in.v2 > 0;
    const int blank = (in.blankType >= 0 && in.blankType <= 3) ? in.blankType : 0;
    return kCases[(back ? 4 : 0) + blank];
}

const TitrationCase* FindTitrationCase(std::string_view code) {
    for (const TitrationCase& c : kCases) {
        if (c.code == code) return &c;
    }
    return nullptr;
}

// The match is exact, so "G/L" or "" falls back to the bare ratio.
const TitrationUnit& TitrationUnitOf(std::string_view unit) {
    for (const TitrationUnit& u : kUnits) {
        if (u.unit == unit) return u;
    }
    return kBareRatio;
}

std::string TitrationCaseCode(const TitrationInput& in) {
    return std::string(TitrationCaseOf(in).code);
}

double TitrationSampleAmount(const TitrationInput& in) {
    // A sample in ml becomes grams only when the result is a percentage. For 10 ml at ρ = 1.2, m =
    // 12.
    if (in.sampleInMl && in.unitListOnPercent) {
        const double rho = in.density == 0 ? 1.0 : in.density;
        return in.sample * rho;
    }
    return in.sample;
}

float RoundThroughText(double value, int digits) {
    // The value is formatted to the digits and parsed back, then held as a float.
    return static_cast<float>(Val(FormatNum(value, digits)));
}

CalcResult TitrationCalc(const TitrationInput& in) {
    const Message failure{"数据不足,检查后输入!", "提示", MessageIcon::Critical};
    const double m = TitrationSampleAmount(in);
    const TitrationCase& tc = TitrationCaseOf(in);
    // Every formula but those of the excess-standard blank types divides by the sample.
    if (tc.Computable() && m == 0) return {false, 0, failure};
    // The ratio is narrowed to float before the unit scales it. For example, c = 0.1, v = 20 and m
    // = 0.5 give r = 2 / 0.5 = 4.
    const float r = static_cast<float>(tc.Ratio(in, m));
    const double result = TitrationUnitOf(in.unit).result(in.multiple, r, in.molarMass);
    // A non-finite result from the typed values gets the same message as a zero sample.
    if (!std::isfinite(result)) return {false, 0, failure};
    return {true, RoundThroughText(result, in.digits), {}};
}

MultipleResult AnalysisMultiple(double madeUpVolume, double aliquotVolume) {
    const Message refused{"数值不正确，请重新输入!", "Tavrix", MessageIcon::Warning};
    // A volume of 0 or below is a slip of the keyboard; so is a multiple that rounds to 0, which
    // would turn every later result into 0.
    if (!(madeUpVolume > 0) || !(aliquotVolume > 0)) return {false, 0, refused};
    // For 250 over 25, k = 10.00. For 0.001 over 1, k rounds to 0.00 and is refused below.
    const float k = static_cast<float>(RoundHalfEven(madeUpVolume / aliquotVolume, 2));
    if (!std::isfinite(k) || k == 0) return {false, 0, refused};
    return {true, k, {}};
}

}  // namespace tavrix
