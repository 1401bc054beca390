// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers

// Limit texts of quality indices: read, checked against values and edited with the limit
// editors' aids. A range excludes both bounds; an edited text stays readable.

#include <cmath>
#include <string>

#include "engine/analysis/limits.h"
#include "fuzz/fuzz_check.h"

using namespace tavrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The whole input is the limit text; no leading byte is set aside as a setting.
    const std::string text(fuzz::AsText(data, size));
    const ParsedLimit limit = ParseLimit(text);
    if (limit.Checkable()) {
        // These calls only exercise MeetsLimit on the bounds, zero, a negative value and a huge
        // value; their results are not checked.
        for (const double x : {limit.low, limit.high, 0.0, -1.0, 1e300}) {
            (void)MeetsLimit(limit, x);
        }
        // A range excludes both of its bounds, so neither bound may meet it.
        if (limit.kind == LimitKind::Range) {
            FUZZ_CHECK(!MeetsLimit(limit, limit.low) && !MeetsLimit(limit, limit.high),
                       "\"%s\" meets its own bound", text.c_str());
        }
        // A single limit meets its own bound only under ≥ or ≤; under a strict operator the bound
        // itself fails.
        if (limit.kind == LimitKind::Single && !std::isnan(limit.low)) {
            const bool inclusive =
                limit.op == LimitOperator::GreaterEqual || limit.op == LimitOperator::LessEqual;
            FUZZ_CHECK(MeetsLimit(limit, limit.low) == inclusive, "\"%s\" at its bound",
                       text.c_str());
        }
    }
    (void)LeadingLimitOperator(text);
    (void)LimitStepsEnabled(text);
    // One strict and one inclusive operator; after the edit, the text must lead with that
    // operator's symbol.
    for (const LimitOperator op : {LimitOperator::Greater, LimitOperator::LessEqual}) {
        const std::string edited = WithLimitOperator(text, op);
        FUZZ_CHECK(LeadingLimitOperator(edited) == LimitOperatorSymbol(op), "\"%s\" → \"%s\"",
                   text.c_str(), edited.c_str());
        (void)ParseLimit(edited);
    }
    (void)ParseLimit(WithRangeDash(text, 0, text.size()));
    (void)ParseLimit(WithRangeDash(text, text.size(), 0));
    // A step up or down may give no text; any text it does give only has to parse.
    if (const auto stepped = StepLimitText(text, 0.5)) (void)ParseLimit(*stepped);
    if (const auto stepped = StepLimitText(text, -0.5)) (void)ParseLimit(*stepped);
    return 0;
}
