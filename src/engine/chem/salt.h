// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// A salt from a cation and an anion of the ion table: its formula by crossing the charges, and
// its Chinese name, optionally as a hydrate.

#include <cstdint>
#include <string>

#include "engine/chem/formula.h"

namespace tavrix::chem {

struct SaltIon {
    std::string name;     // 离子名称
    int charge = 0;       // 离子价: positive for a cation, negative for an anion
    std::string formula;  // 离子式
};

// Each ion's count in the salt: the cation takes the anion's charge and the anion the cation's,
// both divided by their greatest common divisor (Al³⁺ and SO₄²⁻: 2 and 3; Cu²⁺ and SO₄²⁻: 1 and
// 1). Both 0 when both charges are 0.
struct CrossedCounts {
    std::int64_t cation = 0;
    std::int64_t anion = 0;
};
CrossedCounts CrossCharges(int cationCharge, int anionCharge);

struct Salt {
    std::string formula;  // "Al2(SO4)3", "CuSO4&5H2O"; empty unless both ions are given
    std::string name;     // "硫酸铝", "氯化钠", "硫酸铜合5水"
};

// The salt of the two ions (null: not chosen) with `water` molecules of crystallisation (none
// when not above 0). An ion of more than one element is put in parentheses when it takes a count
// above 1 (the elements counted with the formula rules of the context); a one-character anion
// name takes "化" (氯 → 氯化钠). Nothing fails: a missing ion leaves its part out.
Salt GenerateSalt(const SaltIon* cation, const SaltIon* anion, double water,
                  const FormulaContext& context);

}  // namespace tavrix::chem
