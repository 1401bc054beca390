// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/chem/formula.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/chem/expression.h"
#include "engine/number/number_text.h"
#include "shipped_tables.h"

namespace tavrix::chem {
namespace {

using testing::Context;
using testing::ShippedElements;
using testing::ShippedReplacements;

// ---- Normalising --------------------------------------------------------------------------

struct NormalizeCase {
    // Text handed to NormalizeFormula, which rewrites it in place.
    std::string_view typed;
    // What the text must read after normalising.
    std::string_view expected;
};

TEST(FormulaTest, CaseCorrectionKeepsValidFormulasAsTyped) {
    // The textual correction would turn NaCl into N + Ac + l and CO2 into cobalt; a formula that
    // is already valid must come back untouched, with or without a replacement list to repair.
    const std::vector<Replacement> none;
    // Each case runs once with an empty list and once with the shipped list, so these results show
    // that case repair alone decides them; the list is taken by pointer so the failure message can
    // report its row count.
    for (const auto* list : {&none, &ShippedReplacements()}) {
        // Correction is switched on here; only the replacement list differs between the two
        // passes.
        const FormulaContext on = Context(true, list);
        const NormalizeCase cases[] = {
            {"NaCl", "NaCl"},
            {"CO2", "CO2"},
            {"CuSO4", "CuSO4"},
            {"Co2O3", "Co2O3"},  // cobalt stays cobalt
            {"CO", "CO"},
            {"CuSO4&5H2O", "CuSO4&5H2O"},
            {"Na Cl", "NaCl"},  // spaces go whatever the case
            {"kclo3", "KClO3"},
            {"Kcl", "KCl"},
            {"o2", "O2"},
            {"KClO3=Kcl+o2", "KClO3=KCl+O2"},  // only the wrongly typed species change
            {"NaCl+h2o=HCl+NaOH", "NaCl+H2O=HCl+NaOH"},
            {"", ""},
        };
        for (const auto& c : cases) {
            std::string text(c.typed);
            NormalizeFormula(text, on);
            // The row count in the message tells which of the two passes failed.
            EXPECT_EQ(text, c.expected) << c.typed << " with " << list->size() << " rows";
        }
    }
}

// A row naming a whole formula is heard even when the typed text also reads as elements (HAc
// as H and actinium); fragments of the list and case-only repairs still touch only text that
// is not valid as typed.
TEST(FormulaTest, ReplacementRowsForWholeFormulasAlwaysApply) {
    const std::vector<Replacement> none;
    // The third field is the enabled flag. The Co2 row only matches part of Co2O3, and the cases
    // below show that it does not fire there.
    const std::vector<Replacement> user{{"HAc", "CH3COOH", true}, {"Co2", "CO2", true}};
    // The same HAc row switched off, so HAc must still read as H and actinium.
    const std::vector<Replacement> disabled{{"HAc", "CH3COOH", false}};
    const std::vector<Replacement>& shipped = ShippedReplacements();
    struct Case {
        std::string_view typed;
        bool correction;
        const std::vector<Replacement>* list;
        std::string_view expected;
    };
    const Case cases[] = {
        {"HAc", true, &none, "HAc"},  // without a row, H and actinium as typed
        {"HAc", false, &none, "HAc"},
        {"HAc", true, &disabled, "HAc"},
        {"HAc", true, &user, "CH3COOH"},
        {"HAc", false, &user, "CH3COOH"},
        {"hac", true, &user, "CH3COOH"},
        {"2HAc", true, &user, "2CH3COOH"},  // a multiplier or coefficient stays
        {"NaAc", true, &shipped, "CH3COONa"},
        {"NaAc", false, &shipped, "CH3COONa"},
        {"NaAc&3H2O", true, &shipped, "CH3COONa&3H2O"},
        {"NH4Ac", true, &shipped, "CH3COONH4"},
        {"Co2O3", true, &user, "Co2O3"},  // a partial match leaves valid text alone
        {"Co2O3", true, &shipped, "Co2O3"},
        {"Co2O3", false, &shipped, "Co2O3"},
        {"NaCl", true, &shipped, "NaCl"},
        {"NaCl", false, &shipped, "NaCl"},
        {"no2", true, &shipped, "NO2"},  // not nobelium
        {"No2", true, &shipped, "No2"},  // a case repair never overrules a valid spelling
        {"mno2", true, &shipped, "MnO2"},
        {"sno2", true, &shipped, "SnO2"},
        {"nano2", true, &shipped, "NaNO2"},
        {"HAc+NaOH=NaAc+H2O", true, &shipped, "CH3COOH+NaOH=CH3COONa+H2O"},
    };
    // Each case is weighed first, then its text is checked, because FormulaWeight normalises the
    // string it is given in place.
    for (const Case& c : cases) {
        std::string text(c.typed);
        const FormulaContext context = Context(c.correction, c.list);
        const FormulaWeightResult r = FormulaWeight(text, context);
        const std::string what = std::string(c.typed) + (c.correction ? " on, " : " off, ") +
                                 std::to_string(c.list->size()) + " rows";
        // Equations are refused by FormulaWeight (see the equals-sign check in the refusal test),
        // so for them only the text is checked, after a separate NormalizeFormula pass.
        if (c.expected.find('=') != std::string_view::npos) {
            NormalizeFormula(text, context);
            EXPECT_EQ(text, c.expected) << what;
            continue;
        }
        EXPECT_EQ(text, c.expected) << what;
        // An empty Message means FormulaWeight found nothing to complain about.
        EXPECT_TRUE(r.message.Empty()) << what << ": " << r.message.text;
        std::string expected(c.expected);
        // Weighing the expected text with correction off must give the same weight, so the
        // replacement alone accounts for the result.
        EXPECT_FLOAT_EQ(r.weight, FormulaWeight(expected, Context(false)).weight) << what;
    }
    std::string acetic = "HAc";
    // CH3COOH weighs about 60.05 g/mol, so the HAc row must have been applied during weighing.
    EXPECT_NEAR(FormulaWeight(acetic, Context(true, &user)).weight, 60.05f, 0.01f);
}

TEST(FormulaTest, CaseCorrectionOfInvalidTextFollowsTheSubstitutionRules) {
    const std::vector<Replacement> none;
    // Case correction with no list at all, showing the raw substitution results that the shipped
    // list later repairs.
    const NormalizeCase bare[] = {
        {"nacl", "NAcl"},  // the letters aC are read as actinium; the list repairs that
        {"co2", "Co2"},
        {"h2so4", "H2SO4"},
        {"feso4", "FEsO4"},  // Fe, then Es over "eS"
    };
    for (const auto& c : bare) {
        std::string text(c.typed);
        NormalizeFormula(text, Context(true, &none));
        EXPECT_EQ(text, c.expected) << c.typed;
    }
    // The same kind of input with the shipped list, which fixes what bare correction gets wrong.
    const NormalizeCase shipped[] = {
        {"nacl", "NaCl"},
        {"co2", "CO2"},
        {"feso4", "FeSO4"},
        {"CuSO4·5H2O", "CuSO4&5H2O"},  // the list maps the middle dot to the connector
        {"Ca（OH）2", "Ca(OH)2"},
        {"nh4cl", "NH4Cl"},
    };
    for (const auto& c : shipped) {
        std::string text(c.typed);
        NormalizeFormula(text, Context(true, &ShippedReplacements()));
        EXPECT_EQ(text, c.expected) << c.typed;
    }

    // A row matches without regard to letter case, and a disabled row does nothing.
    std::vector<Replacement> list{{"nacl", "NaCl", true}};
    std::string text = "nacl";
    NormalizeFormula(text, Context(true, &list));
    EXPECT_EQ(text, "NaCl");
    // Disabling the row in place makes the next pass fall back to the bare result "NAcl", as in
    // the first table.
    list[0].enabled = false;
    text = "nacl";
    NormalizeFormula(text, Context(true, &list));
    EXPECT_EQ(text, "NAcl");

    // With the setting off nothing at all happens, not even to spaces.
    text = "na Cl";
    NormalizeFormula(text, Context(false, &ShippedReplacements()));
    EXPECT_EQ(text, "na Cl");
    // Rows match case-insensitively and every occurrence is replaced: "xAbcABC" keeps the x, then
    // "Abc" and "ABC" each become "-", giving "x--".
    EXPECT_EQ(ApplyReplacementList("xAbcABC", {{"abc", "-", true}}), "x--");
}

// The index of a list only saves reading rows: every text comes out as it does without one, and
// an index of a list that has changed since is not trusted.
TEST(FormulaTest, ReplacementIndexChangesNoResult) {
    // A local copy, so rows can be appended without touching the shared shipped table.
    std::vector<Replacement> list = ShippedReplacements();
    list.push_back({"\xC2\xB7", "&", true});  // "·" between the parts of a hydrate
    // A disabled row must stay ignored whether or not an index is used.
    list.push_back({"Mix", "NaCl", false});
    // The index reflects the list as it stands now; rows appended later are not part of it.
    const ReplacementIndex index(list);
    // The inputs mix whole-formula rows, partial matches, case repairs, equations, empty text, a
    // bare number and long organic formulas.
    const std::string_view typed[] = {"HAc",
                                      "hac",
                                      "2NaAc",
                                      "NaCl",
                                      "nacl",
                                      "Co2O3",
                                      "co2",
                                      "kclo3",
                                      "no2",
                                      "Mix",
                                      "CuSO4\xC2\xB7"
                                      "5H2O",
                                      "cuso4&5h2o",
                                      "K4(Fe(CN)6)",
                                      "Cu(Ac)2",
                                      "EDTA",
                                      "abc",
                                      "H2+O2=H2O",
                                      "feso4",
                                      "",
                                      "2",
                                      "C21H14Br4O5S",
                                      "c6h15no3"};
    for (const bool correction : {true, false}) {
        FormulaContext with = Context(correction, &list);
        with.replacementIndex = &index;
        for (const std::string_view t : typed) {
            std::string a(t);
            std::string b(t);
            // a is normalised without an index and b with one; the two must match exactly.
            NormalizeFormula(a, Context(correction, &list));
            NormalizeFormula(b, with);
            EXPECT_EQ(b, a) << t << " correction " << correction;
            std::string wa(t);
            std::string wb(t);
            // Weights are compared with plain equality, so the index may not change even the last
            // bit.
            EXPECT_EQ(FormulaWeight(wb, with).weight,
                      FormulaWeight(wa, Context(correction, &list)).weight)
                << t;
        }
    }
    // A row added after the index was built is still heard.
    list.push_back({"Tris", "C4H11NO3", true});
    FormulaContext stale = Context(true, &list);
    stale.replacementIndex = &index;
    std::string text = "Tris";
    NormalizeFormula(text, stale);
    // The new row must still apply, so a stale index may not hide rows.
    EXPECT_EQ(text, "C4H11NO3");
}

// ---- Checking -------------------------------------------------------------------------------

struct RefusalCase {
    // Formula handed to CheckFormula, which may strip spaces from it in place.
    std::string_view formula;
    // Expected message text; invalid characters and unknown symbols are named inside it.
    std::string_view text;
    // Expected dialog title, which changes with the kind of problem.
    std::string_view title;
    MessageIcon icon;
};

TEST(FormulaTest, CheckFormulaRefusesMalformedFormulas) {
    // Correction is off, so nothing gets repaired before the check.
    const FormulaContext off = Context(false);
    const auto none = MessageIcon::None;
    const auto warning = MessageIcon::Warning;
    const RefusalCase cases[] = {
        {"Kcl", "l是非法字符!Kc不是元素符号!", "Tavrix", none},
        {"CuSO4&", "分子式的最前和最后一个字符不能是'&'!", "提示", MessageIcon::Information},
        {"&5H2O", "分子式的最前和最后一个字符不能是'&'!", "提示", MessageIcon::Information},
        {"Ca(OH2", "括号不配对!", "提醒", warning},
        {")H2O(", "括号不配对!", "提醒", warning},
        {"CuSO4.5H2O", ".是非法字符!", "Tavrix", none},
        {"H2O+", "+是非法字符!", "Tavrix", none},
        {"Xx", "Xx不是元素符号!", "Tavrix", none},
        {"QXx2Q", "QXx不是元素符号!", "Tavrix", none},
        {"a.b", "a.b是非法字符!", "Tavrix", none},
        {"H₂O", "₂是非法字符!", "Tavrix", none},
        {"NaCl\xff", "\xEF\xBF\xBD是非法字符!", "Tavrix", none},  // a stray byte, named validly
        {"[Fe(CN)6]", "[]是非法字符!", "Tavrix", none},
        // Invisible characters are named in words, and then every name is listed apart.
        {"Na\tCl", "制表符是非法字符!", "Tavrix", none},
        {"a\tb", "a、制表符、b是非法字符!", "Tavrix", none},
        {"H&=O", "=是非法字符!", "Tavrix", none},
        // Each part is weighed on its own, so it must be a formula on its own.
        {"(CuSO4&5H2O)", "括号不配对!", "提醒", warning},
        {"Ca(2OH)", "分子式中数字或括号的位置不对!", "提醒", warning},
        {"H2()O", "分子式中数字或括号的位置不对!", "提醒", warning},
        // Atom counts are 16-bit numbers; larger ones are refused, never wrapped.
        {"H32768", "分子式中的原子个数超出范围!", "提醒", warning},
        {"(H200)200", "分子式中的原子个数超出范围!", "提醒", warning},
        {"200H200", "分子式中的原子个数超出范围!", "提醒", warning},
        {"H999999999999999999999999999999", "分子式中的原子个数超出范围!", "提醒", warning},
    };
    for (const auto& c : cases) {
        std::string formula(c.formula);
        const Message m = CheckFormula(formula, off);
        EXPECT_EQ(m.text, c.text) << c.formula;
        EXPECT_EQ(m.title, c.title) << c.formula;
        EXPECT_EQ(m.icon, c.icon) << c.formula;
        // Any formula that CheckFormula refuses must also weigh 0.
        EXPECT_EQ(FormulaWeight(formula, off).weight, 0) << c.formula;
    }

    // Space, carriage return and line feed are all removed before checking.
    std::string spaced = "H2 O\r\n";
    EXPECT_TRUE(CheckFormula(spaced, off).Empty());
    EXPECT_EQ(spaced, "H2O");  // line breaks and spaces are stripped in place
    // Edge cases that must pass: 32767 is the largest count that fits 16 bits, empty text, a lone
    // number, a zero count, a doubled connector and redundant nested groups.
    for (const std::string_view accepted : {"H32767", "", "5", "H0", "CuSO4&&5H2O", "(((H)))"}) {
        std::string f(accepted);
        EXPECT_TRUE(CheckFormula(f, off).Empty()) << accepted;
    }

    std::string withEquals = "H2=O";
    const FormulaWeightResult r = FormulaWeight(withEquals, off);
    EXPECT_EQ(r.weight, 0);
    // FormulaWeight itself refuses an equals sign, with a warning.
    EXPECT_EQ(r.message.text, "分子式中不能有等号！");
    EXPECT_EQ(r.message.icon, MessageIcon::Warning);
}

// ---- Reading ----------------------------------------------------------------------------------

TEST(FormulaTest, WeighsTheWorkedExample) {
    // Copper sulfate pentahydrate, whose weight rounds to 249.68.
    std::string formula = "CuSO4&5H2O";
    const FormulaWeightResult r = FormulaWeight(formula, Context(false));
    EXPECT_TRUE(r.message.Empty());
    // FormatNum with 2 rounds to two decimals.
    EXPECT_EQ(FormatNum(r.weight, 2), "249.68");

    // The same through case correction, typed carelessly.
    std::string careless = "cuso4·5h2o";
    // The shipped list maps the middle dot to '&' and case correction fixes the letters, so the
    // weight must match the clean spelling exactly.
    EXPECT_EQ(FormulaWeight(careless, Context(true, &ShippedReplacements())).weight, r.weight);
    EXPECT_EQ(careless, "CuSO4&5H2O");

    std::string water = "H2O";
    const float w = FormulaWeight(water, Context(false)).weight;
    // A leading coefficient must multiply the float weight exactly, with no extra rounding,
    // compared with plain equality.
    for (const auto& [text, times] : {std::pair{"2H2O", 2}, std::pair{"10H2O", 10}}) {
        std::string f = text;
        EXPECT_EQ(FormulaWeight(f, Context(false)).weight, w * static_cast<float>(times)) << text;
    }
}

struct CountCase {
    // Formula whose atoms are counted, read with correction off.
    std::string_view formula;
    // Symbol to count; a symbol that is not in the formula counts 0.
    std::string_view symbol;
    // Total count, including group multipliers, coefficients and hydrate multipliers.
    int expected;
};

TEST(FormulaTest, CountsAtomsOfEachElement) {
    const FormulaContext off = Context(false);
    const CountCase cases[] = {
        {"Ca(OH)2", "Ca", 1},
        {"Ca(OH)2", "O", 2},
        {"Ca(OH)2", "H", 2},
        {"K4(Fe(CN)6)", "C", 6},
        {"K4(Fe(CN)6)", "N", 6},
        {"K4(Fe(CN)6)", "K", 4},
        {"(NH4)2SO4", "N", 2},
        {"(NH4)2SO4", "H", 8},
        {"CaCl2", "C", 0},  // the C of Ca and Cl is no carbon
        {"Co", "C", 0},
        {"Co", "Co", 1},
        {"CO", "C", 1},
        {"CuSO4&5H2O", "O", 9},
        {"CuSO4&5H2O", "H", 10},
        {"2H2O", "H", 4},
        {"H12", "H", 12},
        {"Fe((OH)2)3", "O", 6},  // a group opening a group right after a symbol
        {"H2O", "Xx", 0},
        {"Kcl", "K", 0},  // refused formulas count nothing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ElementCount(c.formula, c.symbol, off), c.expected)
            << c.formula << " " << c.symbol;
    }
    // AtomCount takes the element table directly instead of a context.
    EXPECT_EQ(AtomCount("Ca(OH)2", "O", ShippedElements()), 2);

    // The split is made at each '&'. Leading digits become the multiplier, and 1 is used when
    // there are none. "0NaCl" gives multiplier 0, and the trailing "12" gives an empty text with
    // multiplier 12.
    const CompoundSplit split = SplitCompound("CuSO4&5H2O&0NaCl&12");
    ASSERT_EQ(split.size(), 4u);
    EXPECT_EQ(split[0].text, "CuSO4");
    EXPECT_EQ(split[0].multiplier, 1);
    EXPECT_EQ(split[1].text, "H2O");
    EXPECT_EQ(split[1].multiplier, 5);
    EXPECT_EQ(split[2].multiplier, 0);
    EXPECT_EQ(split[3].text, "");
    EXPECT_EQ(split[3].multiplier, 12);
}

TEST(FormulaTest, ListsElementsTwoLetterSymbolsFirstInTableOrder) {
    const FormulaContext off = Context(false);
    // Lists are joined by backslashes. For KClO3, Cl is the only two-letter symbol, so it comes
    // first; then O and K follow in the order the table holds them.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"KClO3", "Cl\\O\\K"},
        {"NaCl&H2O", "Na\\Cl\\H\\O"},
        {"OH2", "H\\O"},
        {"K4(Fe(CN)6)", "Fe\\C\\N\\K"},
        {"", ""},
    };
    for (const auto& [formula, list] : cases) {
        std::string f(formula);
        EXPECT_EQ(ElementList(f, off), list) << formula;
    }
    // Context(true) carries no list, so only case correction runs here.
    std::string typed = "kclo3";
    EXPECT_EQ(ElementList(typed, Context(true)), "Cl\\O\\K");
    EXPECT_EQ(typed, "KClO3");  // normalised in place

    // A one-letter symbol counts only where no lowercase letter follows it. CaCl2 has C only
    // before 'a' and 'l', so it holds no carbon, while CO does.
    const std::tuple<std::string_view, std::string_view, bool> contains[] = {
        {"CaCl2", "C", false}, {"CaCO3", "C", true}, {"Co", "C", false}, {"CO", "C", true},
        {"NaCl", "Cl", true},  {"HCl", "H", true},   {"H", "H", true},   {"H2O", "", false},
    };
    for (const auto& [formula, symbol, expected] : contains) {
        EXPECT_EQ(ContainsSymbol(formula, symbol), expected) << formula << " " << symbol;
    }
    EXPECT_EQ(ElementNumber("Cl", ShippedElements()), 17);
    // A name from the table is accepted as well as a symbol.
    EXPECT_EQ(ElementNumber("铁", ShippedElements()), 26);  // names count too
    // Symbols are matched case-sensitively, so "cl" is unknown and gives 0.
    EXPECT_EQ(ElementNumber("cl", ShippedElements()), 0);
    EXPECT_FLOAT_EQ(AtomicWeight("Cu", ShippedElements()), 63.546f);
    // An unknown symbol weighs 0 instead of failing.
    EXPECT_EQ(AtomicWeight("Xx", ShippedElements()), 0);
}

TEST(FormulaTest, ElementPercentIsRoundedToTwoDecimals) {
    const FormulaContext off = Context(false);
    // Two hydrogens make up about 11.19% of water's weight; the result is rounded to two decimals.
    EXPECT_FLOAT_EQ(ElementPercent("H2O", "H", off), 11.19f);
    EXPECT_FLOAT_EQ(ElementPercent("H2O", "O", off), 88.81f);
    EXPECT_FLOAT_EQ(ElementPercent("NaCl", "Na", off), 39.34f);
    EXPECT_FLOAT_EQ(ElementPercent("CuSO4&5H2O", "Cu", off), 25.45f);
    EXPECT_EQ(ElementPercent("H2O", "Na", off), 0);
    // "5" is a coefficient with no element, so the formula weighs 0; the percentage must then be 0
    // rather than a division by zero.
    EXPECT_EQ(ElementPercent("5", "H", off), 0);  // weighs nothing: no division by zero
    EXPECT_EQ(ElementPercent("Kcl", "K", off), 0);
}

TEST(FormulaTest, MassFromMolesTakesTheMolesAsAWhole) {
    const std::pair<std::string_view, double> cases[] = {
        {"1", 249.68}, {"2", 499.36}, {"1/2", 124.84}, {"1+1", 499.36}, {"2(0.5)", 249.68},
    };
    for (const auto& [moles, grams] : cases) {
        const ExpressionResult r = MassFromMoles(moles, 249.68f);
        ASSERT_TRUE(r.Ok()) << moles;
        EXPECT_NEAR(r.value, grams, 1e-9) << moles;
    }
    // Text that is not an expression, and empty text, both fail.
    EXPECT_FALSE(MassFromMoles("abc", 249.68f).Ok());
    EXPECT_FALSE(MassFromMoles("", 249.68f).Ok());
}

TEST(FormulaTest, CompoundNamesAreLookedUpNormalised) {
    const std::set<std::string> names{"NaCl", "硫酸铜"};
    const auto inTable = [&](const std::string& name) { return names.count(name) > 0; };
    const FormulaContext on = Context(true, &ShippedReplacements());
    // The name is normalised before the lookup, so "nacl" is found as NaCl only with correction
    // on.
    EXPECT_TRUE(CompoundNameExists("nacl", on, inTable));
    EXPECT_TRUE(CompoundNameExists("硫酸铜", on, inTable));
    EXPECT_FALSE(CompoundNameExists("nacl", Context(false), inTable));
    // With no lookup function nothing exists, even a name that is in the table.
    EXPECT_FALSE(CompoundNameExists("NaCl", on, nullptr));
}

TEST(FormulaTest, SubscriptRangesLowerCountsOnly) {
    struct Case {
        std::string_view text;
        // Each pair is start and length in UTF-16 units of a run that should be drawn lowered.
        std::vector<std::pair<int, int>> ranges;
    };
    // Digits after a symbol or ')' are lowered. A leading coefficient, digits after '&', '=' or
    // '(' are not. In "CuSO4.5H2O" the run "4.5" is taken as one number, giving start 4, length 3.
    const Case cases[] = {
        {"2H2O", {{2, 1}}},  // the coefficient stays on the baseline
        {"H12", {{1, 2}}},
        {"CuSO4.5H2O", {{4, 3}, {8, 1}}},
        {"CuSO4&5H2O", {{4, 1}, {8, 1}}},  // a multiplier after "&" stays
        {"2H2+O2=2H2O", {{2, 1}, {5, 1}, {9, 1}}},
        {"Ca(OH)2", {{6, 1}}},
        {"硫酸H2", {{3, 1}}},
        {"𫓧H2", {{3, 1}}},  // a character beyond the BMP takes two UTF-16 units
        {"(2)", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<int, int>> got;
        for (const TextRange& r : SubscriptRanges(c.text)) got.emplace_back(r.start, r.length);
        EXPECT_EQ(got, c.ranges) << c.text;
    }
}

// ---- The reading by tokens gives what the textual rules give ----------------------------------
//
// The formula routines read a formula once, token by token. The rules they must agree with are
// written textually: list two-letter symbols by substring and strip them, then one-letter ones;
// count an element by turning the formula into an arithmetic expression of +1/+0 terms. Below is
// that textual version, straight from the rules, and a table of formulas on which both must
// give the same lists, counts, weights (to the bit) and percentages.

namespace reference {

// Contains: a two-letter symbol matches as any substring; a one-letter symbol needs the letter
// with no lowercase letter after it, so "C" is not found in "Co".
bool Contains(std::string_view f, std::string_view x) {
    if (x.size() == 2) return f.find(x) != std::string_view::npos;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] == x[0] &&
            (i + 1 == f.size() || !std::islower(static_cast<unsigned char>(f[i + 1])))) {
            return true;
        }
    }
    return false;
}

// ReplaceAll scans left to right and replaces matches without overlap, resuming after each one.
std::string ReplaceAll(std::string s, std::string_view find, std::string_view with) {
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s.compare(i, find.size(), find) == 0) {
            out += with;
            i += find.size();
        } else {
            out += s[i++];
        }
    }
    return out;
}

// Two-letter symbols are found and cut out first, so their letters cannot pass for one-letter
// symbols. KClO3 loses Cl and leaves "KO3", in which O and K are then found.
std::vector<std::string> ElementList(const std::string& formula) {
    std::vector<std::string> list;
    std::string copy = formula;
    for (const Element& e : ShippedElements().Elements()) {
        if (e.symbol.size() == 2 && copy.find(e.symbol) != std::string::npos) {
            copy = ReplaceAll(copy, e.symbol, "");
            list.push_back(e.symbol);
        }
    }
    for (const Element& e : ShippedElements().Elements()) {
        if (e.symbol.size() == 1 && Contains(copy, e.symbol)) list.push_back(e.symbol);
    }
    return list;
}

// Builds an arithmetic string and evaluates it. For Ca(OH)2 and O: a '*' goes before the digits,
// giving "Ca(OH)*2"; symbols become "+1" or "+0", giving "+0(+1+0)*2"; tidying gives "+0+(1+0)*2",
// which is 2.
int AtomCount(const std::string& f, const std::string& x) {
    if (!Contains(f, x)) return 0;
    std::string s;
    for (std::size_t i = 0; i < f.size(); ++i) {
        // Charge signs are dropped so they do not become operators.
        if (f[i] == '-' || f[i] == '+') continue;
        // Only the first digit of a run gets the '*', so "H12" becomes "H*12", not "H*1*2".
        if (std::isdigit(static_cast<unsigned char>(f[i])) &&
            (i == 0 || !std::isdigit(static_cast<unsigned char>(f[i - 1])))) {
            s += '*';
        }
        s += f[i];
    }
    // Two-letter symbols are replaced before one-letter ones, so "Cl" is never read as C followed
    // by l.
    for (const std::size_t length : {std::size_t{2}, std::size_t{1}}) {
        for (const Element& e : ShippedElements().Elements()) {
            if (e.symbol.size() == length) s = ReplaceAll(s, e.symbol, e.symbol == x ? "+1" : "+0");
        }
    }
    // Without this rewrite a group after a term would be multiplied by it, since the evaluator
    // reads "0(" as a product.
    s = ReplaceAll(s, "(+", "+(");
    s = ReplaceAll(s, "++", "+");
    s = ReplaceAll(s, "+*", "*");
    s = ReplaceAll(s, "*+", "*");
    const ExpressionResult r = EvaluateExpression(s);
    // Any failure shows the built expression, which makes a bad rewrite easy to spot.
    EXPECT_TRUE(r.Ok()) << f << " " << x << " → " << s;
    return static_cast<int>(r.value);
}

// Sums atomic weight times count in list order. Float addition order affects the bits, and the
// bitwise comparison below depends on it.
float SimpleFormulaWeight(const std::string& part) {
    float w = 0;
    for (const auto& symbol : ElementList(part)) {
        w += AtomicWeight(symbol, ShippedElements()) * static_cast<float>(AtomCount(part, symbol));
    }
    return w;
}

// Splits at '&' and peels off leading digits as the multiplier, defaulting to 1. "CuSO4&5H2O"
// gives {"CuSO4",1} and {"H2O",5}; "0H2O&NaCl" gives {"H2O",0} and {"NaCl",1}.
std::vector<std::pair<std::string, int>> Parts(const std::string& formula) {
    std::vector<std::pair<std::string, int>> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t amp = formula.find('&', start);
        // When no '&' is left, substr with npos takes the rest of the string.
        std::string part = formula.substr(start, amp == std::string::npos ? amp : amp - start);
        std::string digits;
        while (!part.empty() && std::isdigit(static_cast<unsigned char>(part[0]))) {
            digits += part[0];
            part.erase(0, 1);
        }
        parts.emplace_back(part, digits.empty() ? 1 : std::stoi(digits));
        if (amp == std::string::npos) return parts;
        start = amp + 1;
    }
}

// Each part's weight times its multiplier, added in part order.
float FormulaWeight(const std::string& formula) {
    float w = 0;
    for (const auto& [part, multiplier] : Parts(formula)) {
        w += SimpleFormulaWeight(part) * static_cast<float>(multiplier);
    }
    return w;
}

// Counts are summed over parts, each times its multiplier: for CuSO4&5H2O and O, this is 4 + 5 × 1
// = 9.
int ElementCount(const std::string& formula, const std::string& symbol) {
    int n = 0;
    for (const auto& [part, multiplier] : Parts(formula)) n += multiplier * AtomCount(part, symbol);
    return n;
}

}  // namespace reference

TEST(FormulaTest, TokenReadingAgreesWithTheTextualRules) {
    // Every entry must be accepted unchanged with correction off. The table includes symbols whose
    // letters could be split apart (Co2O3, HoCl3, Ac2O3), a zero count, a zero multiplier and the
    // largest allowed count.
    const std::string_view formulas[] = {
        "H2O",
        "H2O2",
        "NaCl",
        "KCl",
        "KClO3",
        "KClO4",
        "CaCl2",
        "CaCO3",
        "CaSO4&2H2O",
        "CuSO4&5H2O",
        "Na2CO3&10H2O",
        "Na2B4O7&10H2O",
        "KAl(SO4)2&12H2O",
        "(NH4)2SO4",
        "(NH4)2Fe(SO4)2&6H2O",
        "NH4Fe(SO4)2&12H2O",
        "K4(Fe(CN)6)",
        "K3(Fe(CN)6)",
        "K4Fe(CN)6&3H2O",
        "Ca(OH)2",
        "Mg(OH)2",
        "Al2(SO4)3",
        "Fe2(SO4)3",
        "Ca3(PO4)2",
        "Ba(NO3)2",
        "AgNO3",
        "KMnO4",
        "K2Cr2O7",
        "Na2S2O3&5H2O",
        "Na2C2O4",
        "H2C2O4&2H2O",
        "C6H12O6",
        "C12H22O11",
        "CH3COOH",
        "CH3COONa&3H2O",
        "C2H5OH",
        "C6H5COOH",
        "C8H5KO4",
        "Na2H2C10H12O8N2&2H2O",
        "(CH2)6N4",
        "CO(NH2)2",
        "HCl",
        "HNO3",
        "H2SO4",
        "H3PO4",
        "NaOH",
        "KOH",
        "NH3",
        "NH4Cl",
        "NaHCO3",
        "KHCO3",
        "Na3PO4&12H2O",
        "Na2HPO4&12H2O",
        "NaH2PO4&2H2O",
        "KH2PO4",
        "ZnSO4&7H2O",
        "MgSO4&7H2O",
        "FeSO4&7H2O",
        "CoCl2&6H2O",
        "NiSO4&6H2O",
        "MnSO4&H2O",
        "Pb(NO3)2",
        "Hg(NO3)2",
        "HgCl2",
        "SnCl2&2H2O",
        "BaCl2&2H2O",
        "SrCl2",
        "LiCl",
        "CsCl",
        "RbCl",
        "Co2O3",
        "Co3O4",
        "HoCl3",
        "Ac2O3",
        "UO2(NO3)2&6H2O",
        "(NH4)6Mo7O24&4H2O",
        "Cr2(SO4)3",
        "KFe(SO4)2",
        "((CH3)3C)2O",
        "Si(CH3)4",
        "2H2O",
        "10H2O",
        "H12",
        "C60",
        "O3",
        "Fe",
        "CuSO4&5H2O&2NaCl",
        "H0",
        "Ca10(PO4)6(OH)2",
        "Na2(Fe(CN)5NO)&2H2O",
        "Cu2(OH)2CO3",
        "CaMg(CO3)2",
        "Mg3Si4O10(OH)2",
        "KAlSi3O8",
        "Bi(NO3)3&5H2O",
        "(C2H5)4NBr",
        "Og2Ts3",
        "HeNeArKrXeRn",
        "0H2O&NaCl",
        "H32767",
    };
    const FormulaContext off = Context(false);
    for (const std::string_view typed : formulas) {
        std::string formula(typed);
        const FormulaWeightResult fast = FormulaWeight(formula, off);
        // ASSERT stops at the first refused formula, since nothing after it would mean anything.
        ASSERT_TRUE(fast.message.Empty()) << typed << ": " << fast.message.text;
        // Correction is off, so weighing must leave the text untouched.
        ASSERT_EQ(formula, typed);

        // ElementSymbols takes the string by non-const reference, so it is given a copy.
        std::string listed = formula;
        const std::vector<std::string> symbols = ElementSymbols(listed, off);
        EXPECT_EQ(symbols, reference::ElementList(formula)) << typed;
        // The float bits are compared, so any difference in summation order or rounding fails the
        // test.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(fast.weight),
                  std::bit_cast<std::uint32_t>(reference::FormulaWeight(formula)))
            << typed << ": " << fast.weight << " vs " << reference::FormulaWeight(formula);
        for (const auto& symbol : symbols) {
            const int count = reference::ElementCount(formula, symbol);
            EXPECT_EQ(ElementCount(formula, symbol, off), count) << typed << " " << symbol;
            const float weight = reference::FormulaWeight(formula);
            // Percent is count times 100 times atomic weight, divided by the formula weight and
            // rounded half-even to two decimals. A zero weight, as for "H0", gives 0.
            const float percent =
                weight == 0 ? 0.0f
                            : RoundHalfEven(static_cast<float>(count * 100) *
                                                AtomicWeight(symbol, ShippedElements()) / weight,
                                            2);
            EXPECT_EQ(ElementPercent(formula, symbol, off), percent) << typed << " " << symbol;
        }
        // Each '&' part must also weigh the same on its own, which catches differences that cancel
        // out in the total.
        for (const auto& [part, multiplier] : reference::Parts(formula)) {
            EXPECT_EQ(SimpleFormulaWeight(part, off), reference::SimpleFormulaWeight(part)) << part;
        }
    }
}

}  // namespace
}  // namespace tavrix::chem
