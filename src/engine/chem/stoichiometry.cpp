// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/chem/stoichiometry.h"

#include <charconv>
#include <cmath>

namespace tavrix::chem {
namespace {

Message InputError() { return Message{"数据输入错误!请检查", "警告", MessageIcon::Warning}; }

}  // namespace

std::vector<ReactionSpecies> SplitBalancedSpecies(std::string_view balancedEquation) {
    std::vector<ReactionSpecies> out;
    std::size_t start = 0;
    for (;;) {
        // Every '+' and '=' ends a piece. An empty piece, such as one after a trailing '+', still
        // becomes a species with an empty formula.
        const std::size_t end = balancedEquation.find_first_of("+=", start);
        std::string_view piece = balancedEquation.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::size_t digits = 0;
        while (digits < piece.size() && piece[digits] >= '0' && piece[digits] <= '9') ++digits;
        ReactionSpecies s;
        // Without leading digits the coefficient keeps its default of 1. Digits too large for 32
        // bits make from_chars fail, and the coefficient becomes 0.
        if (digits > 0) {
            std::int32_t c = 1;
            const auto r = std::from_chars(piece.data(), piece.data() + digits, c);
            s.coefficient = r.ec == std::errc{} ? c : 0;
        }
        s.formula = std::string(piece.substr(digits));
        out.push_back(std::move(s));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

Message WeighSpecies(std::vector<ReactionSpecies>& species, const FormulaContext& context) {
    for (ReactionSpecies& s : species) {
        // FormulaWeight works on a copy, so the species keeps the formula as it was split.
        std::string copy = s.formula;
        const FormulaWeightResult r = FormulaWeight(copy, context);
        // Stops at the first refused formula; species before it already carry their molar masses.
        if (!r.message.Empty()) return r.message;
        s.molarMass = r.weight;
    }
    return {};
}

Message ReactionWeights(std::vector<ReactionSpecies>& species, int known, double knownWeight) {
    // The negated comparison also rejects NaN, which fails every comparison.
    if (!(knownWeight > 0) || !std::isfinite(knownWeight)) {
        return Message{"请输入重量!", "提醒", MessageIcon::Question};
    }
    if (known < 0 || static_cast<std::size_t>(known) >= species.size()) return InputError();
    for (const ReactionSpecies& s : species) {
        if (!(s.content > 0) || !std::isfinite(s.content)) return InputError();
    }
    const ReactionSpecies& k = species[static_cast<std::size_t>(known)];
    // The pure amount of the known species fixes the extent of the reaction.
    const double extent = knownWeight * static_cast<double>(k.content) /
                          (static_cast<double>(k.coefficient) * static_cast<double>(k.molarMass));
    // Weights are collected first, so a non-finite result leaves every species' previous weight
    // untouched.
    std::vector<float> weights;
    weights.reserve(species.size());
    for (const ReactionSpecies& s : species) {
        const double w = static_cast<double>(s.coefficient) * static_cast<double>(s.molarMass) *
                         extent / static_cast<double>(s.content);
        if (!std::isfinite(w)) return InputError();
        weights.push_back(static_cast<float>(w));
    }
    for (std::size_t i = 0; i < species.size(); ++i) species[i].weight = weights[i];
    return {};
}

Message FormulationQuantities(std::vector<FormulationItem>& items, float total) {
    float sum = 0;
    float ratios = 0;
    for (const FormulationItem& item : items) {
        if (!(item.content > 0) || !std::isfinite(item.content)) return InputError();
        // Example: contents 100 and 50, ratio 1 each, total 30. Then S = 0.01 + 0.02 = 0.03, and
        // the quantities are 30/100/0.03 = 10 and 30/50/0.03 = 20, which add up to the total.
        sum += item.ratio / item.content;
        ratios += item.ratio;
    }
    // An empty list also ends here, since both sums stay 0.
    if (ratios == 0 || sum == 0 || !std::isfinite(sum)) return InputError();
    for (FormulationItem& item : items) item.quantity = item.ratio * total / item.content / sum;
    return {};
}

}  // namespace tavrix::chem
