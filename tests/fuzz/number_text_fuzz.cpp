// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers

// Number texts as typed in every numeric box: the leading number is read, and every value read
// survives its shortest text within the digits that text keeps.

#include <cmath>
#include <cstring>
#include <string>

#include "engine/number/number_text.h"
#include "fuzz/fuzz_check.h"

using namespace tavrix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::AsText(data, size));
    const double x = Val(text);
    FUZZ_CHECK(LeadingNumberLength(text) <= text.size(), "leading number past the end");
    if (IsNumeric(text)) (void)FormatNum(std::string_view(text), 2);
    if (std::isfinite(x)) {
        // The shortest text keeps at most 15 significant digits (7 for a float), so a value
        // comes back within that precision, and a finite value never as infinity.
        const std::string shortest = ShortestText(x);
        const double back = Val(shortest);
        FUZZ_CHECK(std::isfinite(back) && std::fabs(back - x) <= 1e-14 * std::fabs(x),
                   "\"%s\" reads %.17g, written \"%s\"", text.c_str(), x, shortest.c_str());
        const auto f = static_cast<float>(x);
        if (std::isfinite(f)) {
            const std::string shortestFloat = ShortestText(f);
            const auto fBack = static_cast<float>(Val(shortestFloat));
            FUZZ_CHECK(std::isfinite(fBack) && std::fabs(fBack - f) <= 1e-6f * std::fabs(f),
                       "float %.9g written \"%s\"", double(f), shortestFloat.c_str());
            (void)FormatNum(f, 2);
            (void)DecimalPlaces(f);
        }
        for (const int decimals : {-3, 0, 2, 15}) {
            const double rounded = RoundHalfEven(x, decimals);
            FUZZ_CHECK(std::isfinite(rounded), "RoundHalfEven(%.17g, %d) = %g", x, decimals,
                       rounded);
            (void)RoundHalfAway(x, decimals);
        }
        (void)FormatNum(x, 2);
        (void)FormatPattern(x, "####0.0000");
        (void)ToSciText(x, 2);
    }
    return 0;
}
