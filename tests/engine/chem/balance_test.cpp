// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/chem/balance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <numeric>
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
    // Keyed by element index. Reactant atoms add and product atoms subtract, so a conserved
    // equation leaves every total at zero.
    std::map<int, long long> balance;
    const std::size_t at = equation.find('=');
    // Without '=' there are no sides, and the text counts as not conserved.
    if (at == std::string::npos) return false;
    std::size_t start = 0;
    // The "<=" lets the last species after the final separator be read. When end reaches the size,
    // start becomes size + 1 and the loop stops.
    while (start <= equation.size()) {
        // Splitting on both '+' and '=' yields one species per piece, and the position of '='
        // decides its sign.
        std::size_t end = equation.find_first_of("+=", start);
        if (end == std::string::npos) end = equation.size();
        std::string species = equation.substr(start, end - start);
        long long coefficient = 0;
        std::size_t i = 0;
        // Leading digits form the coefficient, so "16HCl" gives 16 and the formula "HCl".
        while (i < species.size() && std::isdigit(static_cast<unsigned char>(species[i]))) {
            coefficient = coefficient * 10 + (species[i++] - '0');
        }
        // Only a species with no leading digits gets the implicit coefficient 1. A typed "0" stays
        // 0.
        if (i == 0) coefficient = 1;
        const long long sign = start < at ? 1 : -1;
        // The counts are indexed by each element's position in the shipped element table, and that
        // position becomes the map key.
        const std::vector<int> counts = AtomCounts(species.substr(i), ShippedElements());
        for (std::size_t e = 0; e < counts.size(); ++e) {
            balance[static_cast<int>(e)] += sign * coefficient * counts[e];
        }
        // Steps past the '+' or '=' that ended this species.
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
        // A unique balancing must not depend on the seed, so every case is run with three seeds.
        for (const std::uint64_t seed : {1u, 2u, 99u}) {
            std::string equation(c.typed);
            // The equation is passed as a mutable string because BalanceEquation can rewrite the
            // typed text, as the next test checks. The false flag is the one that test sets to
            // true for case correction.
            const BalanceResult r = BalanceEquation(equation, Context(false), seed);
            EXPECT_EQ(r.code, BalanceCode::Unique) << c.typed << ": " << r.message.text;
            EXPECT_EQ(r.balancedEquationText, c.balanced) << c.typed << " seed " << seed;
        }
    }
}

TEST(BalanceTest, CaseCorrectionReadsCarelessTypingButKeepsCorrectFormulas) {
    // Case correction is switched on, together with the shipped replacement table.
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
    // The rewrite happens in the caller's string, not only in the result.
    EXPECT_EQ(typed, "KClO3=KCl+O2");  // the input box shows the corrected text
}

TEST(BalanceTest, ReportsReactionsMadeOfSeveralReactions) {
    // CO burning and H2 burning are two independent reactions, so the balancings form a
    // two-parameter family.
    std::string equation = "CO+H2+O2=CO2+H2O";
    const BalanceResult r = BalanceEquation(equation, Context(false), 7);
    ASSERT_EQ(r.code, BalanceCode::Several) << r.message.text;
    EXPECT_EQ(r.several.freeCount, 2);
    EXPECT_EQ(r.several.simpleReactions, (std::vector<std::string>{"2CO+O2=2CO2", "2H2+O2=2H2O"}));
    // A check by element: C gives 2X1 on both sides, H gives 4X2 on both sides, and O gives 2X1 +
    // 2(X1+X2) = 4X1 + 2X2 on the left against 4X1 + 2X2 on the right.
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
    // Each seed may pick a different member of the family, and every one must still conserve
    // atoms.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        std::string again = "CO+H2+O2=CO2+H2O";
        const BalanceResult s = BalanceEquation(again, Context(false), seed);
        ASSERT_EQ(s.code, BalanceCode::Several);
        EXPECT_TRUE(Conserved(s.balancedEquationText)) << s.balancedEquationText;
        particular.insert(s.balancedEquationText);
    }
    // At least two distinct texts show that the seed really chooses among them.
    EXPECT_GT(particular.size(), 1u);
    std::string same = "CO+H2+O2=CO2+H2O";
    // Seed 7 again must reproduce the first result exactly.
    EXPECT_EQ(BalanceEquation(same, Context(false), 7).balancedEquationText,
              r.balancedEquationText);

    std::string ozone = "H2+O2+O3=H2O";  // a free species among the reactants
    const BalanceResult o = BalanceEquation(ozone, Context(false), 3);
    ASSERT_EQ(o.code, BalanceCode::Several);
    // The O2 coefficient can go negative for some X. For example, X1 = 1 and X2 = 3 give 6H2 + 0O2
    // + 2O3 = 6H2O, with 6 oxygen atoms on each side.
    EXPECT_EQ(o.several.generalFormula, "(2X2)H2+(-3X1+X2)O2+2X1O3=2X2H2O");
    EXPECT_EQ(o.several.simpleReactions, (std::vector<std::string>{"2O3=3O2", "2H2+O2=2H2O"}));
    EXPECT_TRUE(Conserved(o.balancedEquationText));
}

TEST(BalanceTest, TheOrderTypedAndTheSeedNeverDecideWhetherItBalances) {
    struct Case {
        std::string_view typed;
        BalanceCode code;
        std::string_view balanced;  // the unique balancing; empty for several solutions
    };
    // Each case runs with 50 seeds, so any dependence on the order of species or on the seed would
    // show up as a wrong code.
    const Case cases[] = {
        // A zero pivot deep in the elimination used to end in "方程不能配平!".
        {"CH3COOH+NH4HCO3=NH4CH3COO+H2O+CO2", BalanceCode::Unique,
         "CH3COOH+NH4HCO3=NH4CH3COO+H2O+CO2"},
        {"HCOOH+NH4HCO3=HCOONH4+H2O+CO2", BalanceCode::Unique, "HCOOH+NH4HCO3=HCOONH4+H2O+CO2"},
        {"CH3COOH+(NH4)2CO3=NH4CH3COO+H2O+CO2", BalanceCode::Unique,
         "2CH3COOH+(NH4)2CO3=2NH4CH3COO+H2O+CO2"},
        // Dependent leading species: several solutions whichever species is typed first.
        {"CH4+C2H6+C3H8+O2=CO2+H2O", BalanceCode::Several, ""},
        {"O2+CH4+C2H6+C3H8=CO2+H2O", BalanceCode::Several, ""},
        {"O2+O3+C=CO", BalanceCode::Several, ""},
        {"C+O2+O3=CO", BalanceCode::Several, ""},
        {"C+CO+CO2+Mn=C+CO2+Mn", BalanceCode::Several, ""},
        {"Mn+C+CO+CO2=C+CO2+Mn", BalanceCode::Several, ""},
        {"H2+H2+O2=H2O", BalanceCode::Several, ""},  // the same species twice
        // Only with a species at 0, wherever it was typed.
        {"NaCl+H2=NaCl+HCl", BalanceCode::NotBalanced, ""},
        {"H2+NaCl=HCl+NaCl", BalanceCode::NotBalanced, ""},
    };
    for (const Case& c : cases) {
        for (std::uint64_t seed = 1; seed <= 50; ++seed) {
            std::string equation(c.typed);
            const BalanceResult r = BalanceEquation(equation, Context(false), seed);
            ASSERT_EQ(r.code, c.code) << c.typed << " seed " << seed << ": " << r.message.text;
            // A NotBalanced result has no equation to check, only its message.
            if (r.code == BalanceCode::NotBalanced) {
                EXPECT_EQ(r.message.text, "方程不能配平!");
                continue;
            }
            EXPECT_TRUE(Conserved(r.balancedEquationText)) << r.balancedEquationText;
            // An empty expected text marks the several-solution cases, where only conservation can
            // be checked.
            if (!c.balanced.empty()) {
                EXPECT_EQ(r.balancedEquationText, c.balanced);
            }
            // Any simple reactions listed must each conserve atoms on their own.
            for (const std::string& simple : r.several.simpleReactions) {
                EXPECT_TRUE(Conserved(simple)) << c.typed << ": " << simple;
            }
        }
    }
}

// Rank of a small integer matrix, by fraction-free elimination.
int Rank(std::vector<std::vector<long long>> m) {
    int rank = 0;
    const int cols = m.empty() ? 0 : static_cast<int>(m[0].size());
    // Stops once every row has been used as a pivot, since the rank cannot exceed the row count.
    for (int c = 0; c < cols && rank < static_cast<int>(m.size()); ++c) {
        int p = rank;
        while (p < static_cast<int>(m.size()) && m[p][c] == 0) ++p;
        // A column with no non-zero entry at or below the current row adds no pivot.
        if (p == static_cast<int>(m.size())) continue;
        std::swap(m[p], m[rank]);
        for (std::size_t k = rank + 1; k < m.size(); ++k) {
            const long long a = m[k][c];
            const long long b = m[rank][c];
            // Row k becomes b·row k − a·pivot row, which clears column c without fractions. For
            // example, {3,6} against the pivot row {2,4} gives {6−6, 12−12} = {0,0}, so the rank
            // stays 1.
            for (int j = 0; j < cols; ++j) m[k][j] = m[k][j] * b - m[rank][j] * a;
            long long g = 0;
            for (const long long x : m[k]) g = std::gcd(g, x);
            // A zero row has gcd 0, and checking g > 1 avoids dividing by it. Dividing by the gcd
            // keeps the entries small.
            if (g > 1) {
                for (long long& x : m[k]) x /= g;
            }
        }
        ++rank;
    }
    return rank;
}

// Reactions made from known coefficients: random reactants with random coefficients, and two
// products that share out all their atoms. Whenever that reaction has only one balancing, it is
// found, with the coefficients it was made from, in every order the species can be typed in.
TEST(BalanceTest, ReactionsMadeFromKnownCoefficientsBalanceInEveryOrder) {
    // Element indexes in this test are positions in this list, not in the shipped table.
    const std::vector<std::string> symbols = {"C", "H", "O", "N", "S", "Na", "Cl", "K", "Fe", "Cu"};
    // A fixed seed makes the 300 trials the same on every run.
    std::mt19937 rng(20261212);
    int checked = 0;
    for (int trial = 0; trial < 300; ++trial) {
        // Each trial has 2 to 4 reactants. Each reactant takes 1 to 3 element picks of 1 to 4
        // atoms, and repeated picks of an element add up. Each coefficient is 1 to 6.
        const int reactants = 2 + static_cast<int>(rng() % 3);
        std::vector<std::map<int, int>> species;  // element → atoms
        std::vector<int> coefficients;
        std::map<int, int> total;
        for (int i = 0; i < reactants; ++i) {
            std::map<int, int> f;
            const int elements = 1 + static_cast<int>(rng() % 3);
            for (int k = 0; k < elements; ++k)
                f[static_cast<int>(rng() % symbols.size())] += 1 + static_cast<int>(rng() % 4);
            const int a = 1 + static_cast<int>(rng() % 6);
            for (const auto& [e, n] : f) total[e] += a * n;
            species.push_back(f);
            coefficients.push_back(a);
        }
        // Two products need at least two elements to share between them.
        if (total.size() < 2) continue;
        std::map<int, int> first;
        std::map<int, int> second;
        int k = 0;
        // In map order the elements alternate between the two products, and each product takes
        // every atom of its elements. With coefficient 1 on both products, the made coefficients
        // conserve atoms by construction.
        for (const auto& [e, n] : total) (k++ % 2 == 0 ? first : second)[e] = n;
        species.push_back(first);
        species.push_back(second);
        coefficients.push_back(1);
        coefficients.push_back(1);

        // Writes the symbols in list order and leaves out a count of 1.
        const auto text = [&](const std::map<int, int>& f) {
            std::string s;
            for (const auto& [e, n] : f)
                s += symbols[static_cast<std::size_t>(e)] + (n > 1 ? std::to_string(n) : "");
            return s;
        };
        // One row per element and one column per species, with product columns negated. The
        // balancings are the integer vectors this matrix maps to zero.
        std::vector<std::vector<long long>> matrix(symbols.size(),
                                                   std::vector<long long>(species.size(), 0));
        for (std::size_t c = 0; c < species.size(); ++c) {
            for (const auto& [e, n] : species[c]) {
                matrix[static_cast<std::size_t>(e)][c] = (static_cast<int>(c) < reactants ? n : -n);
            }
        }
        // Only a rank of one less than the species count leaves a one-dimensional solution space,
        // and that is the only case with a single balancing.
        if (Rank(matrix) != static_cast<int>(species.size()) - 1) continue;  // several balancings
        long long g = 0;
        for (const int a : coefficients) g = std::gcd(g, static_cast<long long>(a));
        ++checked;

        std::vector<int> left(static_cast<std::size_t>(reactants));
        std::iota(left.begin(), left.end(), 0);
        // Starting from the sorted order 0..n−1, next_permutation visits all n! reactant orders.
        // Each order is also tried with the two products in both orders.
        do {
            for (const bool swapProducts : {false, true}) {
                std::vector<int> order = left;
                order.push_back(reactants + (swapProducts ? 1 : 0));
                order.push_back(reactants + (swapProducts ? 0 : 1));
                std::string typed;
                std::string expected;
                for (std::size_t i = 0; i < order.size(); ++i) {
                    const auto c = static_cast<std::size_t>(order[i]);
                    // No separator goes before the first species and '=' goes before the first
                    // product. Every other species gets '+'.
                    const std::string sep =
                        i == 0 ? "" : (static_cast<int>(i) == reactants ? "=" : "+");
                    const long long a = coefficients[c] / g;
                    typed += sep + text(species[c]);
                    expected += sep + (a > 1 ? std::to_string(a) : "") + text(species[c]);
                }
                // Every typed order also gets a fresh seed, so neither the order nor the seed may
                // change the answer.
                const std::uint64_t seed = rng();
                std::string equation = typed;
                const BalanceResult r = BalanceEquation(equation, Context(false), seed);
                ASSERT_EQ(r.code, BalanceCode::Unique) << typed << ": " << r.message.text;
                EXPECT_EQ(r.balancedEquationText, expected) << typed;
            }
        } while (std::next_permutation(left.begin(), left.end()));
    }
    // Ensures that enough trials had a single balancing for this test to mean something.
    EXPECT_GT(checked, 100);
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
        {"H2 + O2=H2O", "空格是非法字符!"},  // without case correction a space is illegal
        // Invisible characters are named in words; a line break was shown as an empty line.
        {"H2\n+O2=H2O", "换行符是非法字符!"},
        {"Kcl=K+Cl2", "l是非法字符!Kc不是元素符号!"},
        {"&H2O=H2O", "分子式的最前和最后一个字符不能是'&'!"},
        {"H2O&=H2O", "分子式的最前和最后一个字符不能是'&'!"},
        {"Ca(OH=CaO+H2O)", "括号不配对!"},
        {"H2=(5)", "方程的一边或两边没有元素符号!"},
        {"H2O=H2O2", "方程不能配平!"},  // only the trivial solution
        {"H2+O2=H2O+Cl2", "方程的两边元素不相同!"},
        {"H40000=H2", "分子式中的原子个数超出范围!"},
        {"\xff=H2", "\xEF\xBF\xBD是非法字符!"},
    };
    // Every malformed text must end as NotBalanced with its own message and no equation.
    for (const auto& c : cases) {
        std::string equation(c.equation);
        const BalanceResult r = BalanceEquation(equation, Context(false));
        EXPECT_EQ(r.code, BalanceCode::NotBalanced) << c.equation;
        EXPECT_EQ(r.message.text, c.message) << '"' << c.equation << '"';
        EXPECT_TRUE(r.balancedEquationText.empty());
    }
    // The full-width '=' is accepted, but the trailing '+' still stops the balancing.
    std::string full = "H2+O2＝H2O+";
    const BalanceResult r = BalanceEquation(full, Context(false));
    // This message comes as a warning with a question icon.
    EXPECT_EQ(r.message.title, "警告");
    EXPECT_EQ(r.message.icon, MessageIcon::Question);
    EXPECT_EQ(full, "H2+O2=H2O+");  // full-width signs are read as ASCII in the text
}

TEST(BalanceTest, OverflowEndsTheBalancingWithItsMessage) {
    // Large coprime counts make the fraction-free elimination leave the 32-bit range.
    std::string equation = "C15487H16703O31537+H8303+O14392=C1725H25929O2785";
    const BalanceResult r = BalanceEquation(equation, Context(false));
    // The overflow is reported as its own failure instead of producing wrong coefficients.
    EXPECT_EQ(r.code, BalanceCode::NotBalanced);
    EXPECT_EQ(r.message.text, "运算溢出：系数超出整数范围，方程不能配平!");
    EXPECT_EQ(r.message.icon, MessageIcon::Question);
    EXPECT_TRUE(r.balancedEquationText.empty());
}

TEST(BalanceTest, FormatBalancedEquation) {
    SpeciesList list{{"KClO3", "KCl", "O2"}, 0};
    // With all coefficients positive, the first species is written left of '=' and the others to
    // the right of it.
    EXPECT_EQ(FormatBalancedEquation(std::vector<std::int32_t>{2, 2, 3}, list), "2KClO3=2KCl+3O2");
    // Negating every coefficient swaps the two sides.
    EXPECT_EQ(FormatBalancedEquation(std::vector<std::int32_t>{-2, -2, -3}, list),
              "2KCl+3O2=2KClO3");
    // A zero coefficient drops its species from the text.
    EXPECT_EQ(FormatBalancedEquation(std::vector<std::int32_t>{1, 0, 1}, list), "KClO3=O2");
    // A balancing that leaves one side empty, or one with all coefficients zero, gives empty text.
    EXPECT_EQ(FormatBalancedEquation(std::vector<std::int32_t>{1, -1, 0}, list), "");  // one side
    EXPECT_EQ(FormatBalancedEquation(std::vector<std::int32_t>{0, 0, 0}, list), "");

    IntMatrix m(2, 3);
    m(0, 0) = 2;
    m(1, 1) = -3;
    m(1, 2) = 1;
    // The diagonal entries 2 and −3 are brought to their common multiple 6. Row 0 is multiplied by
    // 3 and row 1 by −2, so m(1,2) becomes 1·(−2) = −2.
    ASSERT_TRUE(EqualizeDiagonal(m));
    EXPECT_EQ(m(0, 0), 6);
    EXPECT_EQ(m(1, 1), 6);
    EXPECT_EQ(m(1, 2), -2);
}

// Whatever is typed, balancing and weighing answer with a result or a message.
TEST(BalanceTest, RandomTextNeverBreaksTheEngine) {
    // Picking single bytes from this string can split the multi-byte full-width characters, so the
    // engine also sees broken UTF-8. The lowercase letters and spaces exercise case correction.
    const std::string alphabet = "HOCNaClKSFe()&+=0123456789 ·（＝hoc.";
    std::mt19937 rng(12345);
    const std::vector<Replacement>& list = ShippedReplacements();
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        const int length = static_cast<int>(rng() % 24);
        for (int k = 0; k < length; ++k) text += alphabet[rng() % alphabet.size()];
        // Each text is tried with case correction off and then on.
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
            // Whatever the text, the formula weight is never negative.
            EXPECT_GE(w.weight, 0) << text;
            std::string expression = text;
            // The result is not checked. The call only has to return.
            EvaluateExpression(expression);
        }
    }
}

}  // namespace
}  // namespace tavrix::chem
