// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Arithmetic expressions typed as text, as in the calculator, the moles box of the formula-weight
// calculator and the atom counting of formulas. A person leaves multiplication signs out
// ("2(3+4)", "3Sqr(2)"), so they are put in before the text is read; the arithmetic is that of
// Basic: "^" binds tightest (and groups from the left), then unary minus, "*" "/", "\", "Mod",
// "+" "-". Functions: Abs Atn Cos Exp Fix Int Log Rnd Round Sgn Sin Sqr Tan, names in any case.
//
// Nothing here throws or aborts: every text, however malformed or deeply nested, gives either a
// finite value or a failure.

#include <string>
#include <string_view>

#include "engine/chem/uniform_source.h"
#include "engine/number/message.h"

namespace tavrix::chem {

struct ExpressionResult {
    double value = 0;
    // Empty on success; otherwise the calculator's one failure text ("输入的代数式有错误，...").
    Message message;
    // What went wrong, in a few words ("除数为零", "溢出", "未知的名称 x"), for the command line
    // and for logs; the windows show `message`.
    std::string detail;

    bool Ok() const { return message.Empty(); }
};

// The text with "*" put between a digit and a following letter (2x → 2*x, also 1e5 → 1*e5, so
// exponent notation does not survive), between a digit and "(", between ")" and a digit, and
// between ")" and a letter: 2(3+4) → 2*(3+4), (1+1)2 → (1+1)*2, (1+1)Sqr(4) → (1+1)*Sqr(4).
std::string InsertImplicitMultiplication(std::string_view text);

// Evaluates the expression after InsertImplicitMultiplication; the inserted signs stay in
// `expression`, which the calculator writes back into its box. Division by zero, a result or
// intermediate value beyond double range, a function outside its domain (Log(0), Sqr(-1)), an
// integer division or Mod on values beyond 32 bits, and malformed text all fail.
// `random` feeds Rnd; without one a generator seeded from the system's entropy source is used.
ExpressionResult EvaluateExpression(std::string& expression, UniformSource* random = nullptr);

// The calculator's result text: with `scientific`, ToSciText with digits - 1 decimals in the
// mantissa (so `digits` significant digits, at least one; a value in [1, 10) is rounded to as
// many, " 5.123"); otherwise rounded half to even to
// `digits` decimals and written as the shortest plain number (2/3 with 4 → "0.6667", 0.5 with 4 →
// "0.5").
std::string CalculatorResultText(double value, int digits, bool scientific);

}  // namespace tavrix::chem
