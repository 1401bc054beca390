// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The limit text of a quality index (指标值) and the one reading of it that the result check,
// the estimates and the limit editors share.
//
// Grammar, on the text with blanks trimmed at both ends:
//   single  operator, then a number:  ">98.5"  "≥99.2"  "<0.5"  "≤0.02"; the typed pairs ">="
//           and "<=" are "≥" and "≤"; the number may carry a sign ("≥-5" is "at least -5").
//   range   number "-" number:  "24.5-35.8", both bounds excluded. The "-" is the first one after
//           the first number, so a leading minus belongs to that number ("-5-5").
//   none    anything else: a bare number ("98.5"), words ("合格"), combined operators
//           ("≥98≤99", "><5"), an operator beside a range ("≥5-10"). Not checked.
// Numbers are read like every typed number (Val); text after a number that holds no operator and
// no "-" is its unit or a note and is ignored, so "≥98.5%" is "≥98.5" and "24.5%-35.8%" is
// "24.5-35.8" for the check and for the estimates alike.

#include <optional>
#include <string>
#include <string_view>

namespace tavrix {

enum class LimitKind { None, Single, Range };
enum class LimitOperator { Greater, GreaterEqual, Less, LessEqual };

struct ParsedLimit {
    LimitKind kind = LimitKind::None;
    LimitOperator op = LimitOperator::Greater;  // Single
    std::string symbol;                         // Single: the operator as typed (">=", "≥", ...)
    // Single: the bound. Range: the first number (the lower bound when typed smaller first).
    // None: the number of a text that is one number ("98.5", "98.5%"), the estimates' target.
    double low = 0;
    double high = 0;  // Range: the second number
    // Whether the bound text holds a number at all; a bound without one reads 0 (">", "5-").
    bool lowIsNumber = false;
    bool highIsNumber = false;

    // Whether a value can be checked against the limit: a single limit or a range whose bounds
    // are numbers.
    bool Checkable() const {
        return (kind == LimitKind::Single && lowIsNumber) ||
               (kind == LimitKind::Range && lowIsNumber && highIsNumber);
    }
};

// Reads a limit text; never fails (text outside the grammar is LimitKind::None).
ParsedLimit ParseLimit(std::string_view text);

// Whether a limit editor may store the text: empty (no limit), a limit the check can read, or a
// text that claims no comparison at all (no operator, no range "-"; a leading minus sign is the
// number's): a bare number ("27.5") or words ("合格", "白色结晶"), kept and simply not checked.
// Refused: an operator or a range the grammar cannot read ("≥98.0≤", "98-", "≥abc", "5-6-7").
bool LimitTextAcceptable(std::string_view text);

// Whether x meets a checkable limit (the caller checks Checkable() first).
bool MeetsLimit(const ParsedLimit& limit, double x);

// The operator a text starts with, as typed: ">=", "<=", "≥", "≤", ">", "<", or empty. No
// blanks are skipped.
std::string_view LeadingLimitOperator(std::string_view text);

// The symbol the limit editors write for an operator: ">", "≥", "<", "≤".
std::string_view LimitOperatorSymbol(LimitOperator op);

// Editing aids of the limit editors.

// The text with every comparison operator taken out (">=" and "<=" as a whole) and `op`'s symbol
// put in front: "≥98" with "<" gives "<98".
std::string WithLimitOperator(std::string_view text, LimitOperator op);
// The text with every comparison operator taken out and "-" put in place of the selection
// [selStart, selEnd) (byte offsets into the text, on character boundaries, taken in either order
// and clamped to the text; an empty selection is the cursor): "≥2435" with the cursor after
// "≥24" gives "24-35". With afterDash, the byte offset just past the "-" lands there, for the
// editors that put the cursor by the inserted dash.
std::string WithRangeDash(std::string_view text, size_t selStart, size_t selEnd,
                          size_t* afterDash = nullptr);
// Whether the ±0.5 steps are offered: not for a text holding "-" unless it starts with an
// operator.
bool LimitStepsEnabled(std::string_view text);
// The limit moved by `step` and written back with its operator, the number in shortest form
// ("≥98.5" + 0.5 → "≥99", ">=98" + 0.5 → ">=98.5", "≥-5" + 0.5 → "≥-4.5"). Nothing for an empty
// text, nor for any other text holding "-": which bound of a range to move is not the step's to
// guess. Text outside the grammar is read like a single limit: its leading operator, then the
// leading number of the rest (none reads 0).
std::optional<std::string> StepLimitText(std::string_view text, double step);

}  // namespace tavrix
