// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// Reaction weights from a balanced equation and material formulation.

#include "engine/chem/stoichiometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/chem/balance.h"
#include "engine/number/number_text.h"
#include "shipped_tables.h"

namespace tavrix::chem {
namespace {

// The round weights of the worked example, so that its figures come out exactly.
const ElementTable& RoundWeights() {
    // Only hydrogen and oxygen are present, so an equation weighed with this table may hold no
    // other element. Oxygen is 16.00 here, against 15.999 in the shipped table.
    static const ElementTable table(
        std::vector<Element>{{1, "H", "氢", 1.008f}, {8, "O", "氧", 16.00f}});
    return table;
}

// Balances the equation, splits the balanced text into species with coefficients and fills in each
// species' weight from the table. EXPECT rather than ASSERT reports a failed balance or weighing
// while the helper still returns what it split. The seed goes to the balancer; the repeatability
// test needs equal seeds to give equal coefficients.
std::vector<ReactionSpecies> Weighed(const std::string& equation, const ElementTable& elements,
                                     std::uint64_t seed = 1) {
    // Only the element table is set; every other field keeps its default.
    FormulaContext context;
    context.elements = &elements;
    // BalanceEquation takes the text by non-const reference, so it gets a copy of the caller's
    // equation.
    std::string text = equation;
    const BalanceResult r = BalanceEquation(text, context, seed);
    EXPECT_NE(r.code, BalanceCode::NotBalanced) << equation;
    std::vector<ReactionSpecies> species = SplitBalancedSpecies(r.balancedEquationText);
    EXPECT_TRUE(WeighSpecies(species, context).Empty());
    return species;
}

TEST(StoichiometryTest, SplitsCoefficientsOff) {
    const std::vector<ReactionSpecies> s = SplitBalancedSpecies("2H2+O2=2H2O");
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].formula, "H2");
    EXPECT_EQ(s[0].coefficient, 2);
    EXPECT_EQ(s[1].coefficient, 1);
    EXPECT_EQ(s[2].formula, "H2O");
    // 32-bit like the balancer: a 16-bit coefficient would wrap here.
    EXPECT_EQ(SplitBalancedSpecies("40000H2+20000O2=40000H2O")[0].coefficient, 40000);
}

// Species 0 is given as 4. Per reaction H2 weighs 2 × 2.016 = 4.032, so every weight scales by 4 /
// 4.032. O2 gives 32.00 × 4 / 4.032 = 31.746, shown 31.75; H2O gives 36.032 × 4 / 4.032 = 35.746,
// shown 35.75.
TEST(StoichiometryTest, HydrogenBurningWorkedExample) {
    std::vector<ReactionSpecies> s = Weighed("2H2+O2=2H2O", RoundWeights());
    ASSERT_TRUE(ReactionWeights(s, 0, 4).Empty());
    EXPECT_EQ(FormatNum(s[0].weight, 2), "4.00");
    EXPECT_EQ(FormatNum(s[1].weight, 2), "31.75");
    EXPECT_EQ(FormatNum(s[2].weight, 2), "35.75");
    // Content is a percentage, so the weight is divided by 0.50: 31.746 / 0.50 = 63.49.
    s[1].content = 50;  // half-pure oxygen: twice the weight
    ASSERT_TRUE(ReactionWeights(s, 0, 4).Empty());
    EXPECT_EQ(FormatNum(s[1].weight, 2), "63.49");

    // With oxygen at 15.999, O2 is 31.998 × 4 / 4.032 = 31.744, shown 31.74, and H2O drops to
    // 35.74.
    std::vector<ReactionSpecies> shipped = Weighed("2H2+O2=2H2O", testing::ShippedElements());
    ASSERT_TRUE(ReactionWeights(shipped, 0, 4).Empty());
    EXPECT_EQ(FormatNum(shipped[1].weight, 2), "31.74");
    EXPECT_EQ(FormatNum(shipped[2].weight, 2), "35.74");
}

TEST(StoichiometryTest, MassIsConservedAtFullContent) {
    for (const char* equation :
         {"KClO3=KCl+O2", "H2SO4+K2Cr2O7+FeSO4=H2O+Cr2(SO4)3+K2SO4+Fe2(SO4)3",
          "KMnO4+HCl=KCl+MnCl2+Cl2+H2O", "C3H8+O2=CO2+H2O", "Fe+O2=Fe3O4", "CO+H2+O2=CO2+H2O"}) {
        std::vector<ReactionSpecies> s = Weighed(equation, testing::ShippedElements(), 7);
        ASSERT_TRUE(ReactionWeights(s, 0, 10).Empty()) << equation;
        std::string text = equation;
        FormulaContext context;
        context.elements = &testing::ShippedElements();
        const BalanceResult r = BalanceEquation(text, context, 7);
        // Reactants are counted as the '+' signs before '=' in the balanced text, plus one. For
        // KClO3=KCl+O2 there are none, so only the first species sums on the left.
        const std::size_t reactants = static_cast<std::size_t>(std::count(
                                          r.balancedEquationText.begin(),
                                          r.balancedEquationText.begin() +
                                              static_cast<long>(r.balancedEquationText.find('=')),
                                          '+')) +
                                      1;
        double left = 0, right = 0;
        for (std::size_t i = 0; i < s.size(); ++i) (i < reactants ? left : right) += s[i].weight;
        // The tolerance is relative because the weights come from float atomic weights.
        EXPECT_NEAR(left, right, 1e-4 * left) << equation;
    }
}

// The same equation with the same seed, run twice, must give the same five coefficients species by
// species.
TEST(StoichiometryTest, SeededSeveralSolutionsAreRepeatable) {
    const std::vector<ReactionSpecies> a =
        Weighed("CO+H2+O2=CO2+H2O", testing::ShippedElements(), 3);
    const std::vector<ReactionSpecies> b =
        Weighed("CO+H2+O2=CO2+H2O", testing::ShippedElements(), 3);
    ASSERT_EQ(a.size(), 5u);
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].coefficient, b[i].coefficient);
}

TEST(StoichiometryTest, RefusedInputs) {
    std::vector<ReactionSpecies> s = Weighed("2H2+O2=2H2O", RoundWeights());
    // A given weight of zero or below gets the weight prompt instead of a result.
    EXPECT_EQ(ReactionWeights(s, 0, 0).text, "请输入重量!");
    EXPECT_EQ(ReactionWeights(s, 0, -1).text, "请输入重量!");
    // The content divides the weight, so a content of 0 is refused; NaN is refused the same way.
    s[1].content = 0;
    EXPECT_EQ(ReactionWeights(s, 0, 4).text, "数据输入错误!请检查");
    s[1].content = NAN;  // a content cell that is not a number
    EXPECT_EQ(ReactionWeights(s, 0, 4).text, "数据输入错误!请检查");
}

TEST(FormulationTest, SplitsTheTotal) {
    // The fields are content, ratio and quantity. Quantities follow ratio divided by content:
    // 1/100 and 1/50 stand as 1 : 2, so 100 splits into 33.33 and 66.67.
    std::vector<FormulationItem> items{{100, 1, 0}, {50, 1, 0}};
    ASSERT_TRUE(FormulationQuantities(items, 100).Empty());
    EXPECT_EQ(FormatNum(items[0].quantity, 2), "33.33");
    EXPECT_EQ(FormatNum(items[1].quantity, 2), "66.67");

    // Ratios that are all zero, or a zero content, leave nothing to divide by; both get the
    // input-error text.
    std::vector<FormulationItem> zeroRatios{{100, 0, 0}, {100, 0, 0}};
    EXPECT_EQ(FormulationQuantities(zeroRatios, 100).text, "数据输入错误!请检查");
    std::vector<FormulationItem> zeroContent{{0, 1, 0}, {100, 1, 0}};
    EXPECT_EQ(FormulationQuantities(zeroContent, 100).text, "数据输入错误!请检查");
}

}  // namespace
}  // namespace tavrix::chem
