// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Balancing of chemical reaction equations typed as text ("KClO3=KCl+O2") by exact integer
// linear algebra: every element is counted in every species, the element-count matrix is
// reduced without fractions and the smallest whole-number coefficients are read off. A reaction
// made of several independent reactions is reported as such: its simple reactions, the general
// solution with free parameters X1..Xf, and one particular balancing drawn at random.
//
// Equation text: species joined by "+", one "=" between reactants and products; full-width
// "＝＋＆（）" read as their ASCII forms; a leading number on a species is a typed coefficient
// and is ignored; each species is a formula of the formula service (hydrates with "&" count
// their parts times their multipliers).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/chem/formula.h"
#include "engine/chem/int_matrix.h"
#include "engine/chem/uniform_source.h"
#include "engine/number/message.h"

namespace tavrix::chem {

// The species of an equation in order, reactants first, without typed coefficients.
struct SpeciesList {
    std::vector<std::string> species;
    int lastReactant = -1;  // index of the last reactant
};

enum class BalanceCode { NotBalanced = 0, Unique = 1, Several = 2 };

// What is shown when the reaction combines several independent reactions.
struct SeveralSolutions {
    int freeCount = 0;                         // f, the number of free species X1..Xf
    std::vector<std::string> simpleReactions;  // one per free species, not reduced
    std::string generalFormula;                // "(2X1)CO+(2X2)H2+(X1+X2)O2=2X1CO2+2X2H2O"
    std::string report;  // the whole report, lines ending in "\n" but the last
};

struct BalanceResult {
    BalanceCode code = BalanceCode::NotBalanced;
    // The balanced equation (a particular one when there are several solutions); the window
    // shows it in the input box.
    std::string balancedEquationText;
    Message message;           // why the equation could not be balanced
    SeveralSolutions several;  // filled when code is Several
};

// Balances the equation. `equation` is normalised in place (case correction, full-width signs),
// which is what the input box shows after a failure. `seed` drives only the particular solution
// of a reaction with several solutions: the window passes a clock value, so that pressing the
// button again may show another particular balancing; a fixed seed always gives the same result.
BalanceResult BalanceEquation(std::string& equation, const FormulaContext& context,
                              std::uint64_t seed = 1);

// Both sides must contain elements, and the same ones. Empty message when they do.
Message CheckEquationElements(std::string_view equation, const FormulaContext& context);

// CheckEquationElements, then splits the equation into its species (leading digits removed) and
// checks each one as a formula. Empty message when all pass; `species` is filled either way as
// far as the checks went.
Message PrepareEquation(std::string_view equation, const FormulaContext& context,
                        SpeciesList& species);

// One row per element (in ElementList order of all species), one column per species; each entry
// the atoms of that element in that species, positive for reactants and negative for products;
// each row divided by its gcd.
IntMatrix BuildElementMatrix(const SpeciesList& species, const FormulaContext& context);

enum class SolveStatus { CannotBalance = 0, Unique = 1, Several = 2, TryAgain = 3, Overflow = 4 };

struct Solution {
    SolveStatus status = SolveStatus::CannotBalance;
    std::vector<std::int32_t> coefficients;  // of the equation shown (Unique, Several)
    std::string balancedEquationText;
    SeveralSolutions several;
    Message message;  // Overflow and formatting failures
};

// Solves the element matrix exactly. The species that become free depend only on the element
// counts and the order typed, never on the seed, which draws only the particular balancing of
// a reaction with several solutions. A unique balancing that would need a species at 0 cannot
// balance. Every coefficient vector handed out has been checked against `elementMatrix`
// (TryAgain is never returned).
Solution SolveCoefficients(const IntMatrix& elementMatrix, const SpeciesList& species,
                           UniformSource& random);

// Scales the rows of the leading diagonal so that all its entries equal their lcm. False when
// that would overflow.
bool EqualizeDiagonal(IntMatrix& m);

// The equation for the coefficients: a positive coefficient keeps a species on its side, a
// negative one moves it across, 0 drops it; a coefficient of 1 is not written. Empty when a side
// would be empty.
std::string FormatBalancedEquation(std::span<const std::int32_t> coefficients,
                                   const SpeciesList& species);

}  // namespace tavrix::chem
