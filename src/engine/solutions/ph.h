// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// pH of the usual acid-base solutions from a concentration and pK values, and the conversion
// between a p-value (pX = −lg C) and a concentration. Kw is 1e-14 throughout; the formulas are
// the textbook approximations an analyst checks by hand, not exact equilibrium solutions.

#include <string>

#include "engine/number/message.h"

namespace tavrix::solutions {

// The solution types in list order.
enum class SolutionType {
    StrongAcid = 0,
    StrongBase,
    WeakAcid,
    WeakBase,
    PolyproticAcid,
    PolyproticBase,
    NeutralSalt,    // strong acid + strong base
    AcidSalt,       // strong acid + weak base
    BasicSalt,      // weak acid + strong base
    WeakWeakSalt,   // weak acid + weak base
    AmmoniaBuffer,  // NH3 / NH4Cl
    AcetateBuffer,  // HAc / NaAc
};
constexpr int kSolutionTypeCount = 12;

struct PhResult {
    double pH = 0;
    std::string text;  // FormatNum(pH, 2); empty on failure
    Message message;   // the calculation-error message; empty on success
};

// pH of a solution of concentration c (mol/L) of the given type. pK1 is the first constant
// (pKa or pKb by type); `second` is the second pK (type WeakWeakSalt: the pKb) or the salt
// concentration of a buffer. Any result that is not a finite pH (a logarithm of 0 or of a
// negative number, a division by zero, a negative concentration) is the calculation error.
PhResult PH(SolutionType type, float c, double pK1, double second);

// The calculation-error message of PH.
Message PhCalculationError();

// Conversion modes of the pX dialog, in list order.
enum class PxMode { PxToMolar = 0, PxToMgPerL, MolarToPx, MgPerLToPx };

struct PxResult {
    std::string text;  // the converted value; empty on failure
    Message message;
};

// x is the value to convert, molarMass the formula weight (g/mol; used by the mg/L modes).
// pX to mol/L is written as a mantissa with 2 decimals, the full-width "E－" and the exponent
// (4.5 → "3.16E－5", 5 → "1E－5"); pX to mg/L multiplies the number that text denotes.
PxResult ConvertPx(PxMode mode, double x, double molarMass);

// The number a concentration text of ConvertPx denotes: the full-width minus "－" reads as "-"
// and the rest by leading-number reading ("3.16E－5" → 3.16e-5).
double ConcentrationTextValue(const std::string& text);

}  // namespace tavrix::solutions
