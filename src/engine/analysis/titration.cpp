// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/analysis/titration.h"

#include <cmath>

#include "engine/number/number_text.h"

namespace tavrix {

std::string TitrationCaseCode(const TitrationInput& in) {
    const bool back = in.c2 > 0 && in.v2 > 0;
    const int blank = (in.blankType >= 0 && in.blankType <= 3) ? in.blankType : 0;
    return std::string(1, back ? '1' : '0') + char('0' + blank);
}

double TitrationSampleAmount(const TitrationInput& in) {
    if (in.sampleInMl && in.unitListOnPercent) {
        const double rho = in.density == 0 ? 1.0 : in.density;
        return in.sample * rho;
    }
    return in.sample;
}

float RoundThroughText(double value, int digits) {
    return static_cast<float>(Val(FormatNum(value, digits)));
}

CalcResult TitrationCalc(const TitrationInput& in) {
    const Message failure{"数据不足,检查后输入!", "提示", MessageIcon::Critical};
    const double m = TitrationSampleAmount(in);
    const std::string code = TitrationCaseCode(in);
    // Every formula but those of the excess-standard blank types divides by the sample.
    const bool divides = code != "02" && code != "03";
    if (divides && m == 0) return {false, 0, failure};

    double ratio = 0;
    if (code == "00")
        ratio = in.c * in.v / m;
    else if (code == "01")
        ratio = in.c * (in.v - in.vBlank) / m;
    else if (code == "10")
        ratio = (in.c2 * in.v2 - in.c * in.v) / m;
    else if (code == "11")
        ratio = (in.c2 * in.v2 - in.c * (in.v - in.vBlank)) / m;
    else if (code == "12")
        ratio = (in.c2 * (in.v2 - in.vBlank) - in.c * in.v) / m;
    else if (code == "13")
        ratio = in.c * (in.vBlank - in.v) / m;
    const float r = static_cast<float>(ratio);

    const double k = in.multiple;
    double result = r;
    if (in.unit == "%")
        result = k * r * in.molarMass / 10;
    else if (in.unit == "g/L")
        result = k * r * in.molarMass;
    else if (in.unit == "mg/L")
        result = 1000 * k * r * in.molarMass;
    else if (in.unit == "mol/L")
        result = r * k;
    if (!std::isfinite(result)) return {false, 0, failure};
    return {true, RoundThroughText(result, in.digits), {}};
}

}  // namespace tavrix
