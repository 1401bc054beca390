// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/analysis/estimate_targets.h"

#include "engine/analysis/estimates.h"

namespace tavrix {

EstimateTargetSet EstimateTargets(std::string_view limitText, double additive) {
    EstimateTargetSet out;
    out.targets = LimitTargets(limitText);
    // This is tested before the additive is subtracted. So "≤0" with an additive of 0.3 still
    // counts as a zero limit, while its target becomes -0.3.
    out.limitNumberIsZero = out.targets.size() == 1 && out.targets.front() == 0;
    for (double& t : out.targets) t -= additive;
    return out;
}

}  // namespace tavrix
