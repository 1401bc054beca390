// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The one home for turning numbers into display text and reading numbers from typed text.
//
// Every rounding here is decided on decimal digits, never by scaling a binary value: a value is
// first written as its shortest decimal text in its own precision (at most 15 significant digits
// for double, 7 for float), and that text is rounded. So 2.675 rounds to 2.68 although the
// nearest double lies below the half, which is what an analyst checking by hand expects. Keep
// the float/double overloads apart: a float constant read as a double shows noise digits.
//
// Nothing here touches a locale or iostreams: the point is always ".", there are never group
// separators, and the functions are cheap enough for every cell of a grid. Non-finite values
// print as "NaN", "Inf" and "-Inf" wherever a text is made; nothing throws.

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrix {

// Leading-number reading of typed text. Skips leading blanks (spaces, tabs), then takes the
// longest prefix of the form: optional sign, digits with at most one decimal point (".5" and
// "5." are numbers), optional exponent (e or E, optional sign, digits; taken only when at least
// one exponent digit follows). Text not starting with a number reads 0.
//   "12abc" → 12, " -3.5e2x" → -350, "abc" → 0, "" → 0, "1e" → 1, "1.2.3" → 1.2, "+.5" → 0.5.
// A magnitude beyond double range reads ±infinity, one below it reads 0; "-0" reads +0.
double Val(std::string_view text);

// Length of the number Val reads at the start of the text, its leading blanks included; 0 when
// the text does not start with a number. What follows it is the text's own remainder (a unit, a
// second bound): " 24.5%-35.8%" → 5.
size_t LeadingNumberLength(std::string_view text);

// True when the whole text, with blanks trimmed at both ends, is one number in the grammar of
// Val (so at least one digit): "12", " 1.5 ", "1e3", "5." are; "abc", "", "12a", "-", "1e" are not.
bool IsNumeric(std::string_view text);

// Shortest decimal text that reads back to the same value in its own precision: the first of
// 1..15 (double) or 1..7 (float) significant digits whose text parses back equal, else 15 / 7.
// Plain notation ("0.5", "-12.25", "100", "0.0001") when the decimal exponent of that text lies
// in -5..14 (double) or -5..6 (float), and for 0; otherwise "1.5E-07" / "1E+15" style with at
// least two exponent digits. No trailing zeros or point, "0" before a leading point, never "-0".
std::string ShortestText(double x);
std::string ShortestText(float x);

// Round to `decimals` decimals (negative counts round to tens, hundreds, ...), half to even,
// decided on the shortest text of the value: 2.675 → 2.68, 2.665 → 2.66, -2.5 with 0 → -2.
// The result is the value nearest to the rounded decimal; a result of zero is +0. Non-finite
// values come back unchanged.
double RoundHalfEven(double x, int decimals);
float RoundHalfEven(float x, int decimals);

// Round half away from zero, decided on the shortest text likewise: 2.665 → 2.67,
// -0.125 with 2 → -0.13. The rule of the fixed display patterns (FormatPattern).
double RoundHalfAway(double x, int decimals);

// Fixed display patterns such as "####0.0000", "#0.0000", "###0.000", "0.00": the number of
// "0" after the point gives exactly that many decimals ("#" after the point is not supported and
// is ignored; no point means no decimals). At least one digit before the point, no grouping,
// rounding half away from zero, "-" for negatives but never for a value that rounds to zero.
//   FormatPattern(12.5, "####0.0000") = "12.5000", FormatPattern(-3.14159, "###0.000") = "-3.142".
std::string FormatPattern(double x, std::string_view pattern);

// Scientific text: mantissa, "E+" or "E-", exponent as a plain integer ("1.5E-3", "-2.35E+12").
// The mantissa is found by repeated division or multiplication by 10 and only then rounded half
// to even to `digits` decimals, so it is not normalised again: 0.009996 with 2 gives "10E-3".
// A value whose magnitude already lies in [1, 10) is returned as its shortest text, with one
// leading blank when positive (" 5.5", "-5.5"); 0 gives "0".
std::string ToSciText(double x, int digits);

// The one conversion of a computed number to display text.
// If the value is not 0 and its shortest text is below 0.01 in magnitude, ToSciText(x, 2).
// Otherwise round half to even to `digits` decimals (clamped to 0..100) and print exactly that
// many (no point for 0), "0" before the point when below 1, "-" for negatives except a value
// that rounds to zero ("0.00", never "-0.00"). The float overload decides everything on the
// float's own 7-digit text: FormatNum(0.125f, 2) = "0.12" while FormatNum(2.675, 2) = "2.68".
//   98.456,2 → "98.46"; 0.5,2 → "0.50"; 0.00123,2 → "1.23E-3"; 0,2 → "0.00"; 2.5,0 → "2".
std::string FormatNum(double x, int digits);
std::string FormatNum(float x, int digits);
// For places where a stored value may be text: a numeric text (IsNumeric) is read with Val and
// formatted as a double; any other text comes back unchanged. A null database value is the
// caller's concern (it shows "").
std::string FormatNum(std::string_view text, int digits);

// Number of decimals with which a stored constant is shown: the count of digits after the point
// in ShortestText(x), 0 without a point (0.1 → 1, 0.1234f → 4, 25 → 0). For values whose
// shortest text is in exponent form this is the number of decimals the value needs written out
// plainly (1.5e-7 → 8, 1.5e9 → 0), so a constant never loses significant digits on screen.
int DecimalPlaces(float x);

// Key filter of numeric text boxes: true for '0'..'9', '.' and Backspace (code 8).
bool IsNumberKey(int key);

// Blanks around a typed value or a line: spaces and tabs, and with kLineBlanks also the line
// ends a pasted or piped line brings.
inline constexpr std::string_view kBlanks = " \t";
inline constexpr std::string_view kLineBlanks = " \t\r\n";
// s without its leading and trailing `blanks`.
std::string_view Trim(std::string_view s, std::string_view blanks = kBlanks);

}  // namespace tavrix
