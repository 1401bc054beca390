// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/analysis/estimate_targets.h"

#include "engine/analysis/estimates.h"

namespace tavrix {

std::vector<double> EstimateTargets(std::string_view limitText, double additive) {
    std::vector<double> targets = LimitTargets(limitText);
    for (double& t : targets) t -= additive;
    return targets;
}

}  // namespace tavrix
