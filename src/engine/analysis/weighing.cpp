// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/analysis/weighing.h"

#include <cmath>

#include "engine/number/number_text.h"

namespace tavrix {

std::string MassText(double grams) { return FormatPattern(grams, "####0.0000"); }

double SampleMass(double dish, double dishWithSample) { return dishWithSample - dish; }

GravimetricResult GravimetricCalc(const GravimetricInput& in) {
    GravimetricResult out;
    out.sampleMass = SampleMass(in.dish, in.dishSample);
    out.precipitateMass = SampleMass(in.dishP, in.dishPrecipitate);
    // Only an exactly zero sample is refused; a negative difference goes on into the formula.
    if (out.sampleMass == 0) {
        out.error = {"除数为零: 样重为0", "提示", MessageIcon::Critical};
        return out;
    }
    // For K = 1, F = 0.343, a precipitate of 0.2000 and a sample of 1.0000, the result is 100 ×
    // 0.343 × 0.2 / 1 = 6.86.
    const double result = 100.0 * in.multiple * in.factor * out.precipitateMass / out.sampleMass;
    if (!std::isfinite(result)) {
        out.error = {"数值溢出", "提示", MessageIcon::Critical};
        return out;
    }
    out.ok = true;
    out.value = static_cast<float>(RoundHalfEven(result, in.digits));
    return out;
}

DryingResult DryingCalc(const DryingInput& in) {
    DryingResult out;
    const double factor = in.factor == 0 ? 1.0 : in.factor;
    // The sample is rounded to four decimals before the zero test, so a difference below 0.00005
    // counts as zero.
    out.sampleMass = RoundHalfEven(SampleMass(in.dish, in.dishSample), 4);
    if (out.sampleMass == 0) {
        out.zeroSample = true;
        return out;
    }
    out.solidsMass = RoundHalfEven(in.dishDried - in.dish, 4);
    out.lossMass = RoundHalfEven(in.dishSample - in.dishDried, 4);
    // Solids come from the rounded volatile percentage, as the analyst reports it.
    const double volatilePct = RoundHalfEven(100.0 * out.lossMass / out.sampleMass, in.digits);
    out.value =
        static_cast<float>(in.solids ? factor * (100.0 - volatilePct) : factor * volatilePct);
    return out;
}

}  // namespace tavrix
