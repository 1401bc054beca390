// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers

// Expressions as typed in the calculator: every text gives a finite value or a failure with its
// message, and the result text of a value never fails.

#include <cmath>
#include <string>

#include "engine/chem/expression.h"
#include "fuzz/fuzz_check.h"

using namespace tavrix::chem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string expression(tavrix::fuzz::AsText(data + 1, size - 1));
    UniformSource random(data[0]);
    const ExpressionResult result = EvaluateExpression(expression, &random);
    if (!result.Ok()) {
        FUZZ_CHECK(!result.detail.empty(), "failure without detail");
        return 0;
    }
    FUZZ_CHECK(std::isfinite(result.value), "\"%s\" = %g", expression.c_str(), result.value);
    const int digits = data[0] % 12;
    const std::string shown = CalculatorResultText(result.value, digits, (data[0] & 0x80) != 0);
    FUZZ_CHECK(!shown.empty(), "no text for %.17g", result.value);
    return 0;
}
