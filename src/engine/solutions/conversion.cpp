// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/solutions/conversion.h"

#include <cmath>

#include "engine/number/number_text.h"

namespace tavrix::solutions {
namespace {

// The one warning shared by a needed density or formula weight of 0, an input of 0 from "%" or
// "mol/L", and any converted value that is not finite.
ConversionResult ZeroFailure() {
    ConversionResult r;
    r.message = {"密度或者式量不能为零!", "浓度单位变换", MessageIcon::Warning};
    return r;
}

}  // namespace

ConversionResult ConvertConcentration(float aFloat, ConversionUnit from, ConversionUnit to,
                                      float dFloat, float mFloat) {
    // The float inputs are widened once, so every formula below runs in double while equal units
    // still format the float as given.
    const double a = aFloat, d = dFloat, m = mFloat;
    ConversionResult r;
    if (from == to) {
        r.value = a;
        r.text = FormatNum(aFloat, 4);
        return r;
    }
    // "%" ↔ "g/L" needs only d, "g/L" ↔ "mol/L" only M, and "%" ↔ "mol/L" both, so an unused field
    // may stay 0.
    const bool needsDensity = from == ConversionUnit::Percent || to == ConversionUnit::Percent;
    const bool needsMass = from == ConversionUnit::MolPerL || to == ConversionUnit::MolPerL;
    if ((needsDensity && d == 0) || (needsMass && m == 0)) return ZeroFailure();
    // A 0 in "g/L" passes and converts to 0.
    if (a == 0 && from != ConversionUnit::GramPerL) return ZeroFailure();
    double v = 0;
    switch (from) {
        case ConversionUnit::Percent:
            // Example: 5 % at d = 1.2 is 10·5·1.2 = 60 g/L; with M = 40 that is 1.5 mol/L.
            v = to == ConversionUnit::GramPerL ? 10 * a * d : 10 * a * d / m;
            break;
        case ConversionUnit::GramPerL:
            v = to == ConversionUnit::Percent ? a / (10 * d) : a / m;
            break;
        case ConversionUnit::MolPerL:
            v = to == ConversionUnit::Percent ? a * m / (10 * d) : a * m;
            break;
    }
    if (!std::isfinite(v)) return ZeroFailure();
    // Rounding to 3 decimals would turn small concentrations into 0.002 or 0.
    r.value = std::fabs(v) >= 0.01 ? RoundHalfEven(v, 3) : v;
    r.text = FormatNum(r.value, 4);
    return r;
}

FactorResult ConversionFactor(const FormulaPair& pair, bool complete) {
    FactorResult r;
    // `complete` is checked first, so a blank field wins over an unusable pair; both give the same
    // message.
    if (!complete || !PairUsable(pair)) {
        r.message = FormulaMissing("换算系数");
        return r;
    }
    const double m0 = pair.weight0, m1 = pair.weight1;
    // Example: Fe2O3 (M0 = 159.69, N0 = 2) to Fe (M1 = 55.845, N1 = 1) gives 55.845·2/159.69 ≈
    // 0.6994.
    r.factor = m1 * pair.count0 / (m0 * pair.count1);
    r.text = FormatNum(r.factor, 4);
    return r;
}

FactorResult ConvertContent(const FormulaPair& pair, bool complete, double content) {
    FactorResult r;
    // A content of 0 is refused here, before the pair is looked at.
    if (!complete || content == 0) {
        r.message = {"化学式或关联主元素或浓度没有输入！", "换算系数", MessageIcon::Warning};
        return r;
    }
    // `complete` is already known true; an unusable pair still comes back with ConversionFactor's
    // message.
    r = ConversionFactor(pair, true);
    if (!r.message.Empty()) return r;
    // The factor is rounded before it multiplies, so the content agrees with the factor shown: 50
    // % × 0.6994 gives "34.97".
    r.factor = RoundHalfEven(r.factor, 4);
    r.text = FormatNum(r.factor, 4);
    r.content = ShortestText(RoundHalfEven(content * r.factor, 2));
    return r;
}

}  // namespace tavrix::solutions
