// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The formula service: normalising, checking and reading chemical formulas typed by a person,
// and their formula weights from the atomic weights of the element table.
//
// Formula grammar as the checks accept it: one or more parts joined by "&" (hydrates and double
// salts, CuSO4&5H2O; "&" is never first or last). A part may begin with a multiplier (the 5 of
// 5H2O); the rest is element symbols (an uppercase letter, optionally one lowercase letter, that
// is a symbol or a name of the element table, case-sensitive), counts (digit runs after a symbol
// or after ")") and parentheses, which may nest and balance within each part. Nothing else:
// charges, ".", "+", "=", brackets and full-width characters are refused.
//
// The database is never read here: the window passes the element table, the replacement list
// and the case-correction setting as values (FormulaContext). Failures the user must see come
// back as a Message; nothing is shown from here.
//
// Numbers follow the laboratory's habits: atomic and formula weights are 32-bit floats and sums
// are accumulated in float (the printed digits depend on it); atom counts fit 16 bits.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/chem/element_table.h"
#include "engine/chem/expression.h"
#include "engine/chem/replacement_list.h"
#include "engine/number/message.h"

namespace tavrix::chem {

// What the formula routines need from the database and the options. Null pointers read as an
// empty table and an empty list; without an index every row of the list is read.
struct FormulaContext {
    const ElementTable* elements = nullptr;
    const std::vector<Replacement>* replacements = nullptr;  // in 原字符串 order
    bool caseCorrection = false;                             // the setting 更正大小写
    const ReplacementIndex* replacementIndex = nullptr;      // of *replacements, optional
};

// A compound formula split at "&": each part without its multiplier, and the multiplier (1 when
// the part has none, 0 for "0", at most 2147483647).
struct CompoundPart {
    std::string text;
    std::int32_t multiplier = 1;
};
using CompoundSplit = std::vector<CompoundPart>;

struct FormulaWeightResult {
    float weight = 0;  // 0 when the formula is refused
    Message message;   // why it was refused; empty otherwise
};

// Character range of a text, in UTF-16 code units (QString and QTextCursor positions).
struct TextRange {
    int start = 0;
    int length = 0;
};

// Case correction of typed formulas and equations, piece by piece, the pieces lying between "+",
// "=" and "&". A piece whose text (after its coefficient or multiplier) is the 原字符串 of an
// enabled replacement row, letter case aside, becomes that row's 替换字符串 whatever the setting
// and even when it is valid as typed (HAc → CH3COOH), unless the row only changes letter case
// (such rows repair fragments of the correction below and never overrule a valid spelling).
// Otherwise, with the setting off the piece is left exactly as it is. With it on, spaces are
// removed; a piece that already is a valid formula as typed is kept (NaCl, CO2, CuSO4, Co2O3
// stay); any other piece is upper-cased, every two-letter symbol is restored wherever its
// letters occur (in 序号 order, without regard to case), and the replacement list is applied
// (kclo3 → KClO3, Kcl → KCl, o2 → O2).
void NormalizeFormula(std::string& text, const FormulaContext& context);

// Removes line breaks and spaces from the formula (in place), then checks its parentheses
// (CheckParentheses, and again within each "&" part), its characters (CheckFormulaCharacters) and
// its shape: counts only after a symbol or ")", no empty "()", and no atom count or multiplied
// count beyond 32767. Empty message when the formula is acceptable.
Message CheckFormula(std::string& formula, const FormulaContext& context);

// "括号不配对!" unless the parentheses of the text balance.
Message CheckParentheses(std::string_view text);

// Every character must be part of an element symbol, a digit, a parenthesis or an inner "&".
// Collects the illegal characters and the unknown symbols into one message:
// "l是非法字符!Kc不是元素符号!". An "&" at either end gives its own message at once.
Message CheckFormulaCharacters(std::string_view text, const ElementTable& elements);

// Splits at every "&" and takes the leading digits of each part as its multiplier.
CompoundSplit SplitCompound(std::string_view formula);

// Weight of one part (no "&", no multiplier): the part is normalised, then the atomic weight of
// every listed element times its count is added up in float. Symbols not in the table weigh 0.
float SimpleFormulaWeight(std::string_view part, const FormulaContext& context);

// Formula weight: refuses "=" ("分子式中不能有等号！"), normalises the formula in place, checks it
// and adds up the parts times their multipliers in float. CuSO4&5H2O weighs CuSO4 plus five
// H2O; 2H2O weighs twice H2O.
FormulaWeightResult FormulaWeight(std::string& formula, const FormulaContext& context);

// The symbols of the elements in the formula (normalised in place first): two-letter symbols,
// then one-letter ones, each in 序号 order, so equal sets of elements give equal lists.
std::vector<std::string> ElementSymbols(std::string& formula, const FormulaContext& context);
// The same joined by "\" ("Cl\O\K"), empty when there are none.
std::string ElementList(std::string& formula, const FormulaContext& context);

// True when the symbol occurs as a whole symbol: a two-letter symbol anywhere, a one-letter
// symbol X where X is last or followed by anything but a lowercase letter (C is not in Ca).
bool ContainsSymbol(std::string_view formula, std::string_view symbol);

// Atoms of one element in a part (no "&", no multiplier): Ca(OH)2 has 2 O, K4(Fe(CN)6) 6 C.
int AtomCount(std::string_view part, std::string_view symbol, const ElementTable& elements);

// Atoms of every element in a formula CheckFormula accepted, multipliers applied; indexed like
// ElementTable::Elements().
std::vector<int> AtomCounts(std::string_view formula, const ElementTable& elements);

// Atoms of an element in the whole compound, multipliers applied (CuSO4&5H2O has 9 O); 0 when
// FormulaWeight would refuse the formula. Callers pass the text FormulaWeight normalised.
int ElementCount(std::string_view formula, std::string_view symbol, const FormulaContext& context);

// Mass percentage of the element in the compound, rounded half to even to 2 decimals; 0 when the
// formula is refused or weighs nothing.
float ElementPercent(std::string_view formula, std::string_view symbol,
                     const FormulaContext& context);

// Mass in grams of `moles` mol of a compound of this formula weight, as the formula-weight
// calculator shows it. The moles text may itself be an expression ("1/2", "2(0.5+1)"); it is
// evaluated as a whole before the multiplication, so "1+1" mol is 2 mol and not 1 + w.
ExpressionResult MassFromMoles(std::string_view moles, float formulaWeight);

// True when the compound table has a 名称 equal to the name after NormalizeFormula; the caller
// answers that question for a name (the engine never reads the database).
bool CompoundNameExists(std::string_view name, const FormulaContext& context,
                        const std::function<bool(const std::string&)>& nameInTable);

// The characters that are written lowered in formula text: a digit or "." following a letter or
// ")" (directly or through further digits and points). Coefficients at the start of a formula
// stay on the baseline (in 2H2O only the last 2 is lowered), all digits of a count are lowered
// (H12), and a multiplier after "&" stays. Adjacent characters are joined into one range.
std::vector<TextRange> SubscriptRanges(std::string_view text);

}  // namespace tavrix::chem
