// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/chem/balance.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/chem/expression.h"
#include "shipped_tables.h"

namespace tavrix::chem {
namespace {

using testing::Context;
using testing::ShippedElements;
using testing::ShippedReplacements;

// Atoms of each element on each side of a written equation, coefficients applied.
bool Conserved(const std::string& equation) {
    std::map<int, long long> balance;
    const std::size_t at = equation.find('=');
    if (at == std::string::npos) return false;
    std::size_t start = 0;
    while (start <= equation.size()) {
        std::size_t end = equation.find_first_of("+=", start);
        if (end == std::string::npos) end = equation.size();
        std::string species = equation.substr(start, end - start);
        long long coefficient = 0;
        std::size_t i = 0;
        while (i < species.size() && std::isdigit(static_cast<unsigned char>(species[i]))) {
            coefficient = coefficient * 10 + (species[i++] - '0');
        }
        if (i == 0) coefficient = 1;
        const long long sign = start < at ? 1 : -1;
        const std::vector<int> counts = AtomCounts(species.substr(i), ShippedElements());
        for (std::size_t e = 0; e < counts.size(); ++e) {
            balance[static_cast<int>(e)] += sign * coefficient * counts[e];
        }
        start = end + 1;
    }
    for (const auto& [element, n] : balance) {
        if (n != 0) return false;
    }
    return true;
}

struct BalanceCase {
    std::string_view typed;
    std::string_view balanced;
};

TEST(BalanceTest, BalancesReactionsWithOneSolution) {
    const BalanceCase cases[] = {
        {"KClO3=KCl+O2", "2KClO3=2KCl+3O2"},
        {"H2SO4+K2Cr2O7+FeSO4=H2O+Cr2(SO4)3+K2SO4+Fe2(SO4)3",
         "7H2SO4+K2Cr2O7+6FeSO4=7H2O+Cr2(SO4)3+K2SO4+3Fe2(SO4)3"},
        {"KMnO4+HCl=KCl+MnCl2+Cl2+H2O", "2KMnO4+16HCl=2KCl+2MnCl2+5Cl2+8H2O"},
        {"C3H8+O2=CO2+H2O", "C3H8+5O2=3CO2+4H2O"},
        {"4H2+O2=H2O", "2H2+O2=2H2O"},  // typed coefficients are ignored
        {"H2O=H2O", "H2O=H2O"},
        {"Fe+O2=Fe3O4", "3Fe+2O2=Fe3O4"},
        {"Na2CO3+HCl=NaCl+H2O+CO2", "Na2CO3+2HCl=2NaCl+H2O+CO2"},
        {"H2O2+O2=H2O", "2H2O2=O2+2H2O"},  // a species with a negative coefficient changes sides
        {"CuSO4&5H2O=CuSO4+H2O", "CuSO4&5H2O=CuSO4+5H2O"},  // hydrates count their water
        {"H2＋O2＝H2O", "2H2+O2=2H2O"},
        {"K4Fe(CN)6+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O",
         "10K4Fe(CN)6+122KMnO4+299H2SO4=162KHSO4+5Fe2(SO4)3+122MnSO4+60HNO3+60CO2+188H2O"},
        {"Cu+HNO3=Cu(NO3)2+NO+H2O", "3Cu+8HNO3=3Cu(NO3)2+2NO+4H2O"},
        {"(Cr(N2H4CO)6)4(Cr(CN)6)3+KMnO4+H2SO4=K2Cr2O7+MnSO4+CO2+KNO3+K2SO4+H2O",
         "10(Cr(N2H4CO)6)4(Cr(CN)6)3+1176KMnO4+1399H2SO4="
         "35K2Cr2O7+1176MnSO4+420CO2+660KNO3+223K2SO4+1879H2O"},
        {"C6H12O6+O2=CO2+H2O", "C6H12O6+6O2=6CO2+6H2O"},
    };
    for (const auto& c : cases) {
        for (const std::uint64_t seed : {1u, 2u, 99u}) {
            std::string equation(c.typed);
            const BalanceResult r = BalanceEquation(equation, Context(false), seed);
            EXPECT_EQ(r.code, BalanceCode::Unique) << c.typed << ": " << r.message.text;
            EXPECT_EQ(r.balancedEquationText, c.balanced) << c.typed << " seed " << seed;
        }
    }
}

TEST(BalanceTest, CaseCorrectionReadsCarelessTypingButKeepsCorrectFormulas) {
    const FormulaContext on = Context(true, &ShippedReplacements());
    const BalanceCase cases[] = {
        {"h2so4+k2cr2o7+feso4=h2o+cr2(so4)3+k2so4+fe2(so4)3",
         "7H2SO4+K2Cr2O7+6FeSO4=7H2O+Cr2(SO4)3+K2SO4+3Fe2(SO4)3"},
        {"KClO3=Kcl+o2", "2KClO3=2KCl+3O2"},
        {"H2 + O2=H2O", "2H2+O2=2H2O"},
        // Read as typed: without the fix NaCl became N + Ac + l and CO2 cobalt.
        {"NaCl+AgNO3=AgCl+NaNO3", "NaCl+AgNO3=AgCl+NaNO3"},
        {"CO2+H2O=C6H12O6+O2", "6CO2+6H2O=C6H12O6+6O2"},
        {"Co+O2=Co3O4", "3Co+2O2=Co3O4"},
    };
    for (const auto& c : cases) {
        std::string equation(c.typed);
        const BalanceResult r = BalanceEquation(equation, on);
        EXPECT_EQ(r.code, BalanceCode::Unique) << c.typed << ": " << r.message.text;
        EXPECT_EQ(r.balancedEquationText, c.balanced) << c.typed;
    }
    std::string typed = "KClO3=Kcl+o2";
    BalanceEquation(typed, on);
    EXPECT_EQ(typed, "KClO3=KCl+O2");  // the input box shows the corrected text
}

TEST(BalanceTest, ReportsReactionsMadeOfSeveralReactions) {
    std::string equation = "CO+H2+O2=CO2+H2O";
    const BalanceResult r = BalanceEquation(equation, Context(false), 7);
    ASSERT_EQ(r.code, BalanceCode::Several) << r.message.text;
    EXPECT_EQ(r.several.freeCount, 2);
    EXPECT_EQ(r.several.simpleReactions, (std::vector<std::string>{"2CO+O2=2CO2", "2H2+O2=2H2O"}));
    EXPECT_EQ(r.several.generalFormula, "(2X1)CO+(2X2)H2+(X1+X2)O2=2X1CO2+2X2H2O");
    EXPECT_EQ(r.several.report,
              "    配平的一个方程如上，再次点击配平后显示的方程可能不一样。\n"
              "    此反应由下面2个简单反应式复合而成：\n"
              "2CO+O2=2CO2\n"
              "2H2+O2=2H2O\n"
              "    此反应有多种配平，通式为：\n"
              "(2X1)CO+(2X2)H2+(X1+X2)O2=2X1CO2+2X2H2O\n"
              "    其中Xi(i=1到2)可任意取大于零的整数，但应使计算出的分子数为正数。");
    EXPECT_TRUE(Conserved(r.balancedEquationText)) << r.balancedEquationText;

    // Another seed may give another particular balancing; the same seed the same one.
    std::set<std::string> particular;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        std::string again = "CO+H2+O2=CO2+H2O";
        const BalanceResult s = BalanceEquation(again, Context(false), seed);
        ASSERT_EQ(s.code, BalanceCode::Several);
        EXPECT_TRUE(Conserved(s.balancedEquationText)) << s.balancedEquationText;
        particular.insert(s.balancedEquationText);
    }
    EXPECT_GT(particular.size(), 1u);
    std::string same = "CO+H2+O2=CO2+H2O";
    EXPECT_EQ(BalanceEquation(same, Context(false), 7).balancedEquationText,
              r.balancedEquationText);

    std::string ozone = "H2+O2+O3=H2O";  // a free species among the reactants
    const BalanceResult o = BalanceEquation(ozone, Context(false), 3);
    ASSERT_EQ(o.code, BalanceCode::Several);
    EXPECT_EQ(o.several.generalFormula, "(2X2)H2+(-3X1+X2)O2+2X1O3=2X2H2O");
    EXPECT_EQ(o.several.simpleReactions, (std::vector<std::string>{"2O3=3O2", "2H2+O2=2H2O"}));
    EXPECT_TRUE(Conserved(o.balancedEquationText));
}

struct MalformedCase {
    std::string_view equation;
    std::string_view message;
};

TEST(BalanceTest, MalformedEquationsGiveTheirMessage) {
    const MalformedCase cases[] = {
        {"NaCl=KBr", "方程的两边元素不相同!"},
        {"=H2O", "等号不能在反应式两端!"},
        {"H2O=", "等号不能在反应式两端!"},
        {"=", "等号不能在反应式两端!"},
        {"H2++O2=H2O", "反应式中括号或加号使用错误!"},
        {"H2+=H2O", "反应式中括号或加号使用错误!"},  // an empty species
        {"+H2=H2", "反应式中括号或加号使用错误!"},
        {"H2=H2O+", "反应式中括号或加号使用错误!"},
        {"2+H2=H2", "反应式中括号或加号使用错误!"},  // a coefficient without a species
        {"(+H2)=H2", "反应式中括号或加号使用错误!"},
        {"H2()=H2", "反应式中括号或加号使用错误!"},
        {"H2+O2", " 反应式必须有一个等号!"},
        {"", " 反应式必须有一个等号!"},
        {"H2=O2=H2O", " 反应式只能有一个等号!"},
        {"H2 + O2=H2O", " 是非法字符!"},  // without case correction a space is illegal
        {"H2\n+O2=H2O", "\n是非法字符!"},
        {"Kcl=K+Cl2", "l是非法字符!Kc不是元素符号!"},
        {"&H2O=H2O", "分子式的最前和最后一个字符不能是'&'!"},
        {"H2O&=H2O", "分子式的最前和最后一个字符不能是'&'!"},
        {"Ca(OH=CaO+H2O)", "括号不配对!"},
        {"H2=(5)", "方程的一边或两边没有元素符号!"},
        {"H2O=H2O2", "方程不能配平!"},      // only the trivial solution
        {"H2+H2+O2=H2O", "方程不能配平!"},  // dependent leading species never give a block
        {"H2+O2=H2O+Cl2", "方程的两边元素不相同!"},
        {"H40000=H2", "分子式中的原子个数超出范围!"},
        {"\xff=H2", "\xEF\xBF\xBD是非法字符!"},
    };
    for (const auto& c : cases) {
        std::string equation(c.equation);
        const BalanceResult r = BalanceEquation(equation, Context(false));
        EXPECT_EQ(r.code, BalanceCode::NotBalanced) << c.equation;
        EXPECT_EQ(r.message.text, c.message) << '"' << c.equation << '"';
        EXPECT_TRUE(r.balancedEquationText.empty());
    }
    std::string full = "H2+O2＝H2O+";
    const BalanceResult r = BalanceEquation(full, Context(false));
    EXPECT_EQ(r.message.title, "警告");
    EXPECT_EQ(r.message.icon, MessageIcon::Question);
    EXPECT_EQ(full, "H2+O2=H2O+");  // full-width signs are read as ASCII in the text
}

TEST(BalanceTest, OverflowEndsTheBalancingWithItsMessage) {
    // Large coprime counts make the fraction-free elimination leave the 32-bit range.
    std::string equation = "C15487H16703O31537+H8303+O14392=C1725H25929O2785";
    const BalanceResult r = BalanceEquation(equation, Context(false));
    EXPECT_EQ(r.code, BalanceCode::NotBalanced);
    EXPECT_EQ(r.message.text, "运算溢出：系数超出整数范围，方程不能配平!");
    EXPECT_EQ(r.message.icon, MessageIcon::Question);
    EXPECT_TRUE(r.balancedEquationText.empty());
}

TEST(BalanceTest, FormatBalancedEquation) {
    SpeciesList list{{"KClO3", "KCl", "O2"}, 0};
    EXPECT_EQ(FormatBalancedEquation(std::vector<std::int32_t>{2, 2, 3}, list), "2KClO3=2KCl+3O2");
    EXPECT_EQ(FormatBalancedEquation(std::vector<std::int32_t>{-2, -2, -3}, list),
              "2KCl+3O2=2KClO3");
    EXPECT_EQ(FormatBalancedEquation(std::vector<std::int32_t>{1, 0, 1}, list), "KClO3=O2");
    EXPECT_EQ(FormatBalancedEquation(std::vector<std::int32_t>{1, -1, 0}, list), "");  // one side
    EXPECT_EQ(FormatBalancedEquation(std::vector<std::int32_t>{0, 0, 0}, list), "");

    IntMatrix m(2, 3);
    m(0, 0) = 2;
    m(1, 1) = -3;
    m(1, 2) = 1;
    ASSERT_TRUE(EqualizeDiagonal(m));
    EXPECT_EQ(m(0, 0), 6);
    EXPECT_EQ(m(1, 1), 6);
    EXPECT_EQ(m(1, 2), -2);
}

// Whatever is typed, balancing and weighing answer with a result or a message.
TEST(BalanceTest, RandomTextNeverBreaksTheEngine) {
    const std::string alphabet = "HOCNaClKSFe()&+=0123456789 ·（＝hoc.";
    std::mt19937 rng(12345);
    const std::vector<Replacement>& list = ShippedReplacements();
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        const int length = static_cast<int>(rng() % 24);
        for (int k = 0; k < length; ++k) text += alphabet[rng() % alphabet.size()];
        for (const bool correct : {false, true}) {
            const FormulaContext context = Context(correct, &list);
            std::string equation = text;
            const BalanceResult r = BalanceEquation(equation, context, i);
            if (r.code == BalanceCode::NotBalanced) {
                EXPECT_FALSE(r.message.Empty()) << text;
            } else {
                EXPECT_TRUE(Conserved(r.balancedEquationText)) << text;
            }
            std::string formula = text;
            const FormulaWeightResult w = FormulaWeight(formula, context);
            EXPECT_GE(w.weight, 0) << text;
            std::string expression = text;
            EvaluateExpression(expression);
        }
    }
}

}  // namespace
}  // namespace tavrix::chem
