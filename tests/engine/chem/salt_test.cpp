// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/chem/salt.h"

#include <gtest/gtest.h>

#include "shipped_tables.h"

namespace tavrix::chem {
namespace {

TEST(SaltTest, CrossesTheCharges) {
    struct Case {
        int cation, anion;
        std::int64_t cationCount, anionCount;
    };
    const Case cases[] = {
        {3, -2, 2, 3},
        {2, -2, 1, 1},
        {1, -2, 2, 1},
        {4, -2, 1, 2},
        {2, -3, 3, 2},
        {6, -4, 2, 3},  // both divided by the common 2
        {0, -2, 1, 0},  // a charge missing from the table
        {0, 0, 0, 0},
        {2147483647, -2147483647 - 1, 2147483648, 2147483647},  // no overflow at the ends
    };
    for (const Case& c : cases) {
        const CrossedCounts counts = CrossCharges(c.cation, c.anion);
        EXPECT_EQ(counts.cation, c.cationCount) << c.cation << ' ' << c.anion;
        EXPECT_EQ(counts.anion, c.anionCount) << c.cation << ' ' << c.anion;
    }
}

TEST(SaltTest, FormulaAndName) {
    const FormulaContext context = testing::Context(false);
    const SaltIon al{"铝", 3, "Al"}, nh4{"铵", 1, "NH4"}, cu{"铜", 2, "Cu"}, na{"钠", 1, "Na"},
        fe{"铁", 3, "Fe"}, k{"钾", 1, "K"}, so4{"硫酸", -2, "SO4"}, cl{"氯", -1, "Cl"},
        fecn6{"亚铁氰化", -4, "Fe(CN)6"}, o{"氧", -2, "O"};
    struct Case {
        const SaltIon* cation;
        const SaltIon* anion;
        double water;
        const char* formula;
        const char* name;
    };
    const Case cases[] = {
        {&al, &so4, 0, "Al2(SO4)3", "硫酸铝"},
        {&nh4, &so4, 0, "(NH4)2SO4", "硫酸铵"},
        {&cu, &so4, 5, "CuSO4&5H2O", "硫酸铜合5水"},
        {&na, &cl, 0, "NaCl", "氯化钠"},   // a one-character anion name takes 化
        {&fe, &cl, 0, "FeCl3", "氯化铁"},  // one element takes no parentheses
        {&al, &o, 0, "Al2O3", "氧化铝"},
        {&k, &fecn6, 3, "K4Fe(CN)6&3H2O", "亚铁氰化钾合3水"},
        {&cu, &so4, -1, "CuSO4", "硫酸铜"},  // no water below 1
        {&cu, &so4, 0.5, "CuSO4&0.5H2O", "硫酸铜合0.5水"},
        {&cu, nullptr, 5, "", "铜合5水"},  // a missing ion leaves its part out
        {nullptr, &cl, 0, "", "氯化"},
        {nullptr, nullptr, 5, "", ""},
    };
    for (const Case& c : cases) {
        const Salt salt = GenerateSalt(c.cation, c.anion, c.water, context);
        EXPECT_EQ(salt.formula, c.formula) << c.name;
        EXPECT_EQ(salt.name, c.name) << c.formula;
    }
}

}  // namespace
}  // namespace tavrix::chem
