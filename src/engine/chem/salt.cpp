// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/chem/salt.h"

#include <string_view>

#include "engine/chem/int_matrix.h"
#include "engine/number/number_text.h"

namespace tavrix::chem {
namespace {

// Counts the element symbols the formula rules find in the ion. The rules work on a copy, so the
// ion keeps its own formula.
int ElementKinds(const std::string& formula, const FormulaContext& context) {
    std::string text = formula;  // normalised in place by the formula rules
    return static_cast<int>(ElementSymbols(text, context).size());
}

// Characters, not bytes, of a UTF-8 text.
size_t CharacterCount(std::string_view text) {
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so the three-byte "氯"
    // counts as 1.
    size_t count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

// A count of 1 or less writes the formula bare. Above 1, an ion with more than one element is
// bracketed: SO4 with 3 gives "(SO4)3", while Cl with 2 gives "Cl2".
std::string Counted(const SaltIon& ion, std::int64_t count, const FormulaContext& context) {
    if (count <= 1) return ion.formula;
    const bool group = ElementKinds(ion.formula, context) > 1;
    return (group ? "(" + ion.formula + ")" : ion.formula) + std::to_string(count);
}

}  // namespace

CrossedCounts CrossCharges(int cationCharge, int anionCharge) {
    const std::int64_t g = Gcd(cationCharge, anionCharge);
    // A zero divisor is read as both charges being 0, which gives the zero counts.
    if (g == 0) return {};
    // The cation takes the negated anion charge: for Al³⁺ (3) and SO₄²⁻ (−2) the cation gets 2 and
    // the anion 3.
    return {-static_cast<std::int64_t>(anionCharge) / g,
            static_cast<std::int64_t>(cationCharge) / g};
}

Salt GenerateSalt(const SaltIon* cation, const SaltIon* anion, double water,
                  const FormulaContext& context) {
    Salt salt;
    const bool hydrate = water > 0;
    if (cation && anion) {
        const CrossedCounts counts = CrossCharges(cation->charge, anion->charge);
        salt.formula =
            Counted(*cation, counts.cation, context) + Counted(*anion, counts.anion, context);
        // Water is appended only after a formula was built, so a lone ion never yields "&5H2O".
        if (hydrate && !salt.formula.empty()) salt.formula += "&" + ShortestText(water) + "H2O";
    }
    // The anion is named first, as in Chinese, and the cation is appended after it: "氯" becomes
    // "氯化", then "钠" completes "氯化钠".
    if (anion) salt.name = anion->name + (CharacterCount(anion->name) == 1 ? "化" : "");
    if (cation) salt.name += cation->name;
    if (hydrate && !salt.name.empty()) salt.name += "合" + ShortestText(water) + "水";
    return salt;
}

}  // namespace tavrix::chem
