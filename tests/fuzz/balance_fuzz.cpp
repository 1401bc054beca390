// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers

// Equations as typed in the balancing box. Whatever comes back as balanced is counted again
// atom by atom: every element must appear as often on the left as on the right, with every
// coefficient a positive whole number.

#include <map>
#include <string>
#include <vector>

#include "engine/chem/balance.h"
#include "engine/chem/shipped_tables.h"
#include "fuzz/fuzz_check.h"

using namespace tavrix::chem;

namespace {

// Returns the pieces between each `at`, keeping empty ones: "2H2+O2" gives "2H2" and "O2", "a+"
// gives "a" and "", and a text with no `at` comes back whole as the only piece.
std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (;;) {
        const std::size_t to = text.find(at, from);
        pieces.push_back(
            text.substr(from, to == std::string::npos ? std::string::npos : to - from));
        if (to == std::string::npos) return pieces;
        from = to + 1;
    }
}

// Adds (sign × coefficient × atoms) of every species of one side.
void CountSide(const std::string& side, int sign, const ElementTable& elements,
               std::vector<long long>& totals, const std::string& equation) {
    for (const std::string& species : Split(side, '+')) {
        // Leading digits are the coefficient and the rest is the formula: "2H2O" gives coefficient
        // 2 and formula "H2O", while "H2O" has no digits and keeps coefficient 1.
        std::size_t digits = 0;
        while (digits < species.size() && species[digits] >= '0' && species[digits] <= '9') {
            ++digits;
        }
        long long coefficient = 1;
        if (digits > 0) {
            // Ten digits at most (up to 9 999 999 999) keeps std::stoll in range, and the sign ×
            // coefficient × count product stays far inside long long.
            FUZZ_CHECK(digits <= 10, "coefficient too long in \"%s\"", equation.c_str());
            coefficient = std::stoll(species.substr(0, digits));
        }
        // A written coefficient of 0, as in "0O2", lands here; a missing one is already 1.
        FUZZ_CHECK(coefficient > 0, "coefficient 0 in \"%s\"", equation.c_str());
        const std::string formula = species.substr(digits);
        FUZZ_CHECK(!formula.empty(), "empty species in \"%s\"", equation.c_str());
        const std::vector<int> counts = AtomCounts(formula, elements);
        for (std::size_t i = 0; i < counts.size(); ++i) {
            // The left side adds and the right side subtracts, so a balanced equation leaves every
            // total at zero: for "2H2+O2=2H2O", hydrogen gets 2×2 − 2×2 = 0 and oxygen gets 1×2 −
            // 2×1 = 0.
            totals[i] += sign * coefficient * counts[i];
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte drives both case correction and the third argument of BalanceEquation, so an
    // empty input has nothing to run.
    if (size == 0) return 0;
    const ElementTable& elements = testing::ShippedElements();
    FormulaContext context;
    context.elements = &elements;
    context.replacements = &testing::ShippedReplacements();
    // Only the low bit picks case correction; the whole byte still goes to BalanceEquation.
    context.caseCorrection = (data[0] & 1) != 0;
    std::string equation(tavrix::fuzz::AsText(data + 1, size - 1));

    const BalanceResult result = BalanceEquation(equation, context, data[0]);
    // A refusal is checked only for carrying a reason; every other code must hand back a text that
    // balances.
    if (result.code == BalanceCode::NotBalanced) {
        FUZZ_CHECK(!result.message.Empty(), "not balanced without a reason: \"%s\"",
                   equation.c_str());
        return 0;
    }
    const std::string& balanced = result.balancedEquationText;
    const std::vector<std::string> sides = Split(balanced, '=');
    // The balanced text must have exactly one '=', giving one left and one right side.
    FUZZ_CHECK(sides.size() == 2, "\"%s\" balanced as \"%s\"", equation.c_str(), balanced.c_str());
    std::vector<long long> totals(elements.Elements().size(), 0);
    CountSide(sides[0], 1, elements, totals, balanced);
    CountSide(sides[1], -1, elements, totals, balanced);
    for (std::size_t i = 0; i < totals.size(); ++i) {
        FUZZ_CHECK(totals[i] == 0, "\"%s\": %s is off by %lld", balanced.c_str(),
                   elements.Elements()[i].symbol.c_str(), totals[i]);
    }
    // A result with several solutions must still balance, as checked above, and must also name at
    // least one free species.
    if (result.code == BalanceCode::Several) {
        FUZZ_CHECK(result.several.freeCount > 0, "several solutions with no free species");
    }
    return 0;
}
