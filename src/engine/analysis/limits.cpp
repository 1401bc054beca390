// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/analysis/limits.h"

#include <algorithm>
#include <utility>

#include "engine/number/number_text.h"

namespace tavrix {
namespace {

// This pairs an operator's typed spelling with its meaning. ">=" and "≥" map to the same op, so
// ParsedLimit keeps the spelling separately in symbol.
struct OperatorToken {
    std::string_view text;
    LimitOperator op;
};
// Longest first, so that ">=" is not read as ">" followed by "=".
constexpr OperatorToken kOperators[] = {
    {">=", LimitOperator::GreaterEqual}, {"<=", LimitOperator::LessEqual},
    {"≥", LimitOperator::GreaterEqual},  {"≤", LimitOperator::LessEqual},
    {">", LimitOperator::Greater},       {"<", LimitOperator::Less},
};

const OperatorToken* OperatorAt(std::string_view text, size_t at) {
    // Clamping makes an offset past the end give an empty rest, which matches no token, instead of
    // substr throwing out_of_range.
    const std::string_view rest = text.substr(std::min(at, text.size()));
    for (const OperatorToken& token : kOperators) {
        // Matching is a byte prefix test, so the multi-byte "≥" and "≤" match only as whole UTF-8
        // sequences.
        if (rest.starts_with(token.text)) return &token;
    }
    return nullptr;
}

// Every byte offset is tried, even inside a multi-byte character. Each token starts with an ASCII
// byte or a UTF-8 lead byte, so a continuation byte never starts a match.
bool HasOperator(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        if (OperatorAt(s, i)) return true;
    }
    return false;
}

// One bound: its leading number, and whether what follows the number is a plain unit or note
// (no operator, no "-"), which the bound may carry.
struct Bound {
    double value = 0;
    bool isNumber = false;
    // An empty rest is plain, so a bound that is only a number, or nothing at all, counts as
    // plain.
    bool plain = false;
};

Bound ReadBound(std::string_view text) {
    const size_t length = LeadingNumberLength(text);
    const std::string_view rest = text.substr(length);
    Bound b;
    b.isNumber = length > 0;
    // Val is called only when a number was found; otherwise the value is set to 0 and isNumber
    // stays false, as in ">" or "5-".
    b.value = b.isNumber ? Val(text) : 0;
    // Any "-" or operator after the number makes the bound not plain. This is what rejects "5-6-7"
    // and "≥5-10".
    b.plain = !HasOperator(rest) && rest.find('-') == std::string_view::npos;
    return b;
}

}  // namespace

ParsedLimit ParseLimit(std::string_view text) {
    const std::string_view t = Trim(text);
    ParsedLimit p;
    // Empty text gives the defaults: kind None, low 0 and no number.
    if (t.empty()) return p;

    const std::string_view symbol = LeadingLimitOperator(t);
    if (!symbol.empty()) {
        // The operator is skipped by the byte length actually typed: two bytes for ">=", three for
        // "≥".
        const Bound bound = ReadBound(t.substr(symbol.size()));
        if (!bound.plain) return p;  // a second operator, or an operator beside a range
        p.kind = LimitKind::Single;
        // OperatorAt at offset 0 is the same token LeadingLimitOperator just found, so the pointer
        // is not null here.
        p.op = OperatorAt(t, 0)->op;
        p.symbol = std::string(symbol);
        p.low = bound.value;
        p.lowIsNumber = bound.isNumber;
        return p;
    }

    const size_t length = LeadingNumberLength(t);
    if (length == 0) return p;  // words, or a "-" with no number before it
    const std::string_view rest = t.substr(length);
    const size_t dash = rest.find('-');
    // Only the part before the first dash is scanned; substr(0, npos) is the whole rest when there
    // is no dash.
    if (HasOperator(rest.substr(0, dash))) return p;  // an operator after the number: "98.5≥"
    if (dash == std::string_view::npos) {
        // One number and no operator: not a limit, but the number the estimates aim at.
        p.low = Val(t);
        p.lowIsNumber = true;
        return p;
    }
    // The high bound starts just after the first dash. "-5-5" reads -5 then 5, and "5-" gives a
    // high bound with no number, which Checkable later rejects.
    const Bound high = ReadBound(rest.substr(dash + 1));
    if (!high.plain) return p;  // "5-6-7", "5-6<7"
    // Bounds stay in typed order. A range typed larger first, such as "35.8-24.5", has low > high,
    // and MeetsLimit then passes no value.
    p.kind = LimitKind::Range;
    p.low = Val(t);
    p.lowIsNumber = true;
    p.high = high.value;
    p.highIsNumber = high.isNumber;
    return p;
}

bool LimitTextAcceptable(std::string_view text) {
    std::string_view t = Trim(text);
    // Anything the check can read is accepted first. Whatever remains must claim no comparison at
    // all.
    if (t.empty() || ParseLimit(t).Checkable()) return true;
    if (HasOperator(t)) return false;
    // A minus directly before a number is dropped, so "-5" passes. A "-" left after that still
    // refuses the text: "-5-" becomes "5-" and is refused.
    if (t.size() > 1 && t.front() == '-' && LeadingNumberLength(t) > 0) t.remove_prefix(1);
    return t.find('-') == std::string_view::npos;
}

bool MeetsLimit(const ParsedLimit& limit, double x) {
    // A None limit never passes. CheckLimit tests Checkable before it gets here.
    if (limit.kind == LimitKind::None) return false;
    // Both bounds are excluded: against "24.5-35.8", 24.5 fails and 24.6 passes.
    if (limit.kind == LimitKind::Range) return x > limit.low && x < limit.high;
    switch (limit.op) {
        case LimitOperator::Greater:
            return x > limit.low;
        case LimitOperator::GreaterEqual:
            return x >= limit.low;
        case LimitOperator::Less:
            return x < limit.low;
        case LimitOperator::LessEqual:
            return x <= limit.low;
    }
    // Reached only for an op outside the four enumerators.
    return false;
}

std::string_view LeadingLimitOperator(std::string_view text) {
    const OperatorToken* token = OperatorAt(text, 0);
    // The result is a view into the caller's text and lives only as long as that text.
    return token ? text.substr(0, token->text.size()) : std::string_view();
}

std::string_view LimitOperatorSymbol(LimitOperator op) {
    switch (op) {
        case LimitOperator::Greater:
            return ">";
        case LimitOperator::GreaterEqual:
            // The editors write the single-character forms, so a typed ">=" comes back as "≥"
            // after WithLimitOperator.
            return "≥";
        case LimitOperator::Less:
            return "<";
        case LimitOperator::LessEqual:
            return "≤";
    }
    return {};
}

std::string WithLimitOperator(std::string_view text, LimitOperator op) {
    std::string out(LimitOperatorSymbol(op));
    // Tokens are skipped whole, so ">=" and "≥" vanish in one step without leaving "=" behind. A
    // lone "=" is not a token and is kept.
    for (size_t i = 0; i < text.size();) {
        if (const OperatorToken* token = OperatorAt(text, i)) {
            i += token->text.size();
        } else {
            out += text[i++];
        }
    }
    // An "=" left right after ">" or "<" would pair with it and turn the chosen operator into
    // "≥" or "≤" ("≤=98" with ">" must not read as at least 98).
    if (op == LimitOperator::Greater || op == LimitOperator::Less) {
        while (out.size() > 1 && out[1] == '=') out.erase(1, 1);
    }
    return out;
}

std::string WithRangeDash(std::string_view text, size_t selStart, size_t selEnd,
                          size_t* afterDash) {
    // Clamping and the swap let callers pass a selection in either direction, or past the end,
    // without indexing out of range.
    selStart = std::min(selStart, text.size());
    selEnd = std::min(selEnd, text.size());
    if (selStart > selEnd) std::swap(selStart, selEnd);
    std::string out;
    bool dashPut = false;
    for (size_t i = 0; i < text.size();) {
        // The dash is written at the first step at or past selStart. Selecting "8." in "98.5"
        // (bytes 1 to 3) gives "9-5", with afterDash 2.
        if (!dashPut && i >= selStart) {
            out += '-';
            dashPut = true;
            // afterDash counts bytes of the new text, so operators removed before the dash shift
            // it left compared with the old text.
            if (afterDash) *afterDash = out.size();
        }
        if (i >= selStart && i < selEnd) {
            ++i;  // the selection gives way to the "-"
        } else if (const OperatorToken* token = OperatorAt(text, i)) {
            i += token->text.size();
        } else {
            out += text[i++];
        }
    }
    // A cursor at or past the end never reaches the in-loop branch, so the dash is appended: "24"
    // gives "24-", and empty text gives "-".
    if (!dashPut) {
        out += '-';
        if (afterDash) *afterDash = out.size();
    }
    return out;
}

bool LimitStepsEnabled(std::string_view text) {
    // A text beginning with an operator stays steppable even when it holds "-", as with a negative
    // bound like "≥-5".
    return text.find('-') == std::string_view::npos || !LeadingLimitOperator(text).empty();
}

std::optional<std::string> StepLimitText(std::string_view text, double step) {
    const std::string_view t = Trim(text);
    if (t.empty()) return std::nullopt;
    const ParsedLimit limit = ParseLimit(t);
    // The single case is tested before the dash test, so "≥-5" is still stepped. A unit after the
    // number is dropped: "≥98.5%" steps to "≥99".
    if (limit.kind == LimitKind::Single) return limit.symbol + ShortestText(limit.low + step);
    if (t.find('-') != std::string_view::npos) return std::nullopt;
    const std::string_view symbol = LeadingLimitOperator(t);
    // Text outside the grammar keeps only its leading operator and the stepped number: "≥98≤99" +
    // 0.5 gives "≥98.5", and "合格" gives "0.5".
    return std::string(symbol) + ShortestText(Val(t.substr(symbol.size())) + step);
}

}  // namespace tavrix
