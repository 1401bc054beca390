// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Reaction stoichiometry (the weights of every species of a balanced equation from the known
// weight of one of them, allowing for the purity of each) and material formulation (a total
// split between raw materials whose active components stand in given ratios).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/chem/formula.h"
#include "engine/number/message.h"

namespace tavrix::chem {

struct ReactionSpecies {
    std::string formula;           // without its coefficient
    std::int32_t coefficient = 1;  // 32-bit like the balancer's
    float molarMass = 0;
    float content = 100;  // per cent of the species in the material weighed
    float weight = 0;     // computed
};

// Splits a balanced equation ("2H2+O2=2H2O") at "=" and "+": each species' leading digits are
// its coefficient (none is 1). Formulas are taken as they are; molar masses are left at 0.
std::vector<ReactionSpecies> SplitBalancedSpecies(std::string_view balancedEquation);

// SplitBalancedSpecies with every molar mass from the formula service. A refused formula gives
// its message (a balanced equation never has one).
Message WeighSpecies(std::vector<ReactionSpecies>& species, const FormulaContext& context);

// w(i) = c(i)·M(i)·w(k)·p(k) / (c(k)·M(k)·p(i)) into every species' weight, the known one
// included. "请输入重量!" for a known weight that is not above 0; "数据输入错误!请检查" for a
// content that is not above 0 (or not a number) and for anything else that leaves no finite weight.
Message ReactionWeights(std::vector<ReactionSpecies>& species, int known, double knownWeight);

struct FormulationItem {
    float content = 100;  // per cent of active component in the material
    float ratio = 0;      // share of active component
    float quantity = 0;   // computed
};

// q(i) = r(i)·T / p(i) / S with S = Σ r(i)/p(i), all in float. "数据输入错误!请检查" for a content
// that is not above 0 and for ratios adding up to 0.
Message FormulationQuantities(std::vector<FormulationItem>& items, float total);

}  // namespace tavrix::chem
