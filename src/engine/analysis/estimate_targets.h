// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The target contents the estimates work back from: each number of the limit less the
// additive, so that a result plus the additive meets the limit.

#include <string_view>
#include <vector>

namespace tavrix {

struct EstimateTargetSet {
    // One target for a single limit (0 less the additive when it holds no number), two for a
    // range.
    std::vector<double> targets;
    // A single limit whose number is 0 (or that has none): the sample amount asks for the
    // concentration.
    bool limitNumberIsZero = false;
};
EstimateTargetSet EstimateTargets(std::string_view limitText, double additive);

// A target of 0 means the limit gives no concentration: the analyst is asked for it, and the
// answer less the additive becomes the target.
inline double TargetFromConcentration(double concentration, double additive) {
    return concentration - additive;
}

// A sample measured in ml, in grams.
inline double SampleInGrams(double amountMl, double density) { return amountMl * density; }

}  // namespace tavrix
