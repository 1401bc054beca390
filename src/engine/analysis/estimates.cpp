// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/analysis/estimates.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/limits.h"
#include "engine/number/number_text.h"

namespace tavrix {
namespace {

std::string Trimmed(std::string s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.erase(s.begin());
    while (!s.empty() && blank(s.back())) s.pop_back();
    return s;
}

Estimate Failure() { return {false, 0, {"除数为零，无法估算", "提示", MessageIcon::Critical}}; }

Estimate Checked(double v) {
    if (!std::isfinite(v)) return Failure();
    return {true, static_cast<float>(v), {}};
}

}  // namespace

std::vector<double> LimitTargets(std::string_view limitText) {
    const ParsedLimit limit = ParseLimit(limitText);
    if (limit.kind == LimitKind::Range && limit.highIsNumber) return {limit.low, limit.high};
    // A single limit, the first bound of an unfinished range ("5-"), or a bare number; a text
    // without a number reads 0, and the caller asks for a target then.
    return {limit.low};
}

Estimate EstimateTitrantVolume(double t, const TitrationInput& in) {
    const double m = in.sample, k = in.multiple, molar = in.molarMass;
    double n = 0;
    if (in.unit == "%")
        n = 10 * m * t / (k * molar);
    else if (in.unit == "g/L")
        n = m * t / (k * molar);
    else if (in.unit == "mg/L")
        n = m * t / (1000 * k * molar);
    else if (in.unit == "mol/L")
        n = m * t / k;
    if (!std::isfinite(n)) return Failure();
    const std::string code = TitrationCaseCode(in);
    const double c = in.c;
    if (code == "02" || code == "03") return {true, 0, {}};
    if (c == 0) return Failure();
    if (code == "00") return Checked(n / c);
    if (code == "01") return Checked(n / c + in.vBlank);
    if (code == "10") return Checked((in.c2 * in.v2 - n) / c);
    if (code == "11") return Checked((in.c2 * in.v2 - n) / c + in.vBlank);
    if (code == "12") return Checked((in.c2 * (in.v2 - in.vBlank) - n) / c);
    return Checked(in.vBlank - n / c);  // "13"
}

Estimate EstimateSampleAmount(double t, const TitrationInput& in, double density) {
    if (t == 0) return Failure();
    const std::string code = TitrationCaseCode(in);
    double r = 0;
    if (code == "00")
        r = in.c * in.v / t;
    else if (code == "01")
        r = in.c * (in.v - in.vBlank) / t;
    else if (code == "10")
        r = (in.c2 * in.v2 - in.c * in.v) / t;
    else if (code == "11")
        r = (in.c2 * in.v2 - in.c * (in.v - in.vBlank)) / t;
    else if (code == "12")
        r = (in.c2 * (in.v2 - in.vBlank) - in.c * in.v) / t;
    else if (code == "13")
        r = in.c * (in.vBlank - in.v) / t;
    const double k = in.multiple;
    double m = 0;
    if (in.unit == "%") {
        m = k * r * in.molarMass / 10;
        if (in.sampleInMl) {
            if (density == 0) return Failure();
            m /= density;
        }
    } else if (in.unit == "g/L") {
        m = k * r * in.molarMass;
    } else if (in.unit == "mg/L") {
        m = 1000 * k * r * in.molarMass;
    } else if (in.unit == "mol/L") {
        m = k * r;
    }
    return Checked(m);
}

double EstimatePrecipitate(double t, double sampleMass, double multiple, double factor) {
    if (multiple == 0 || factor == 0) return 0;
    return t * sampleMass / 100 / multiple / factor;
}

double EstimateDryingMass(double t, double sampleMass, double factor) {
    const double f = factor == 0 ? 1.0 : factor;
    return f * RoundHalfEven(t * sampleMass / 100, 4);
}

double EstimateAbsorbance(double t, double sample, double totalVolume, double aliquotVolume,
                          double slope, double intercept) {
    if (totalVolume == 0 || slope == 0) return 0;
    const double a = (10000 * t * sample * aliquotVolume / totalVolume - intercept) / slope;
    return std::isfinite(a) ? a : 0;
}

std::string TitrationFormulaText(const std::string& code, const std::string& unit,
                                 const std::string& additive) {
    std::string core;
    if (code == "00")
        core = "CV";
    else if (code == "01")
        core = "C(V-V0)";
    else if (code == "10")
        core = "(C1*V1-C*V)";
    else if (code == "11")
        core = "(C1*V1-C*(V-V0))";
    else if (code == "12")
        core = "(C(V1-V0)-CV)";
    else if (code == "13")
        core = "C(V0-V)";
    std::string k = "K", tail;
    if (unit == "%")
        tail = "N/10m";
    else if (unit == "g/L")
        tail = "N/10Vx";
    else if (unit == "mg/L") {
        tail = "N/Vx";
        k = "100K";
    } else if (unit == "mol/L") {
        tail = "/Vx";
    }
    std::string add = Trimmed(additive);
    if (!add.empty() && add.front() != '-') add = "+" + add;
    std::string text = "X=" + k + core + tail + add + "\n\n";
    for (const char* line : {"K:分析倍数", "Vx:样品体积,ml;", "C:标液浓度,mol/L;", "V:标液体积,ml;",
                             "C1:过量标液浓度,mol/L;", "V1:过量标液体积,ml;", "N:计算摩尔量;",
                             "V0:空白体积,ml;", "m:样品重量，g"})
        text += std::string(line) + "\n";
    return text;
}

std::string GravimetricFormulaText(double factor) {
    return "X%=" + ShortestText(factor * 100) + "m1/m\nm:样重,g;\nm1:沉淀重,g;\n";
}

std::string DryingFormulaText(bool solids) {
    return std::string(solids ? "X%=100m1/m" : "X%=100(m-m1)/m") + "\nm:样重,g;\nm1:沉淀重,g;\n";
}

std::string RangeText(std::vector<double> values, int digits) {
    std::sort(values.begin(), values.end());
    std::string out;
    for (double v : values) {
        if (!out.empty()) out += "-";
        out += FormatNum(v, digits);
    }
    return out;
}

}  // namespace tavrix
