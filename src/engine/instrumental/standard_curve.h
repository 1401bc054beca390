// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Photometric standard curves m = K·A + b of the four types, and standard addition A = K·m + b.

#include <optional>
#include <string>
#include <variant>

#include "engine/instrumental/fit.h"

namespace tavrix::instrumental {

// 0 单波长, 1 双波长等吸收, 2 双波长倍率, 3 双波长线性.
enum class CurveType : int { Single = 0, Isoabsorptive = 1, Ratio = 2, Linear = 3 };

// The message of every calculation that lacks data or meets bad data.
Message DataInputError();

struct StandardCurveInput {
    CurveType type = CurveType::Single;
    Series m;       // column 0 of the standards grid
    Series a;       // column 1: the response (type 0) or A1 (types 1 to 3)
    Series a2;      // column 2: A2 (types 1 to 3)
    double k1 = 0;  // numeric value of the K1 box (type 2)
    double b1 = 0;  // numeric value of the b1 box (type 3, replaced by the impurity fit)
    Series impA1;   // impurity grid columns 1 and 2 (type 3)
    Series impA2;
};

struct StandardCurve {
    CurveType type = CurveType::Single;
    Series m, a;  // a is the response used in the fit (corrected for types 1 to 3)
    double k1 = 0, b1 = 0;
    std::optional<LineFitResult> impurity;  // type 3: A1 = K1·A2 + b1
    LineFitResult fit;                      // m = K·A + b
};

// Fits the curve. Failures: "需要输入K1" when K1 is 0 for types 1 to 3, else the data message.
// The impurity fit of a failed type-3 calculation is still returned (its boxes are filled
// first), as `impurity` of the failure.
struct StandardCurveOutcome {
    std::optional<StandardCurve> curve;
    std::optional<LineFitResult> impurity;
    Message error;
};
StandardCurveOutcome CalculateStandardCurve(const StandardCurveInput& in);

// The result box text of a slope, intercept or r: 4 decimals, "#0.0000".
std::string CoefficientText(float value);

// A stored curve list: the wavelength text, then the points 1 .. n as shortest float texts,
// joined with "/" ("" wavelength → "/10/20").
std::string CurveListText(const std::string& wavelength, const Series& values);

struct StandardAddition {
    LineFitResult fit;   // A = K·m + b
    float content = 0;   // b / K
    bool poorLinearity;  // r below 0.999 (unrounded)
};
// Nothing when the data cannot be fitted or K is 0.
std::optional<StandardAddition> EvaluateStandardAddition(const Series& m, const Series& a);

}  // namespace tavrix::instrumental
