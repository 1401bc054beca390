// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers

// Formula text as typed in the formula-weight box: normalised, checked and weighed. An accepted
// formula must weigh exactly what its atoms weigh: Σ count × atomic weight over the element
// table. The first byte picks the case-correction setting.

#include <cmath>
#include <string>

#include "engine/chem/formula.h"
#include "engine/chem/shipped_tables.h"
#include "fuzz/fuzz_check.h"

using namespace tavrix::chem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const ElementTable& elements = testing::ShippedElements();
    FormulaContext context;
    context.elements = &elements;
    context.replacements = &testing::ShippedReplacements();
    context.caseCorrection = (data[0] & 1) != 0;
    const std::string typed(tavrix::fuzz::AsText(data + 1, size - 1));

    std::string formula = typed;
    const FormulaWeightResult result = FormulaWeight(formula, context);
    FUZZ_CHECK(std::isfinite(result.weight) && result.weight >= 0, "weight %g", result.weight);
    if (!result.message.Empty()) {
        FUZZ_CHECK(result.weight == 0, "refused formula weighs %g", result.weight);
        return 0;
    }
    FUZZ_CHECK(CheckParentheses(formula).Empty(), "accepted unbalanced \"%s\"", formula.c_str());

    const std::vector<int> counts = AtomCounts(formula, elements);
    FUZZ_CHECK(counts.size() == elements.Elements().size(), "counts of %zu elements",
               counts.size());
    double expected = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        FUZZ_CHECK(counts[i] >= 0, "negative count of %s", elements.Elements()[i].symbol.c_str());
        expected += double(counts[i]) * double(elements.Elements()[i].atomicWeight);
        // Every element counted must be one the formula names.
        if (counts[i] > 0) {
            FUZZ_CHECK(ContainsSymbol(formula, elements.Elements()[i].symbol), "\"%s\" counts %s",
                       formula.c_str(), elements.Elements()[i].symbol.c_str());
        }
    }
    // The weight is summed in float part by part; allow for float rounding only.
    const double tolerance = 1e-5 * expected + 1e-3;
    FUZZ_CHECK(std::fabs(double(result.weight) - expected) <= tolerance,
               "\"%s\" weighs %.9g, its atoms %.9g", formula.c_str(), double(result.weight),
               expected);

    // The weight must not depend on anything but the formula the box shows after weighing.
    std::string again = formula;
    const FormulaWeightResult second = FormulaWeight(again, context);
    if (second.message.Empty() && again == formula) {
        FUZZ_CHECK(second.weight == result.weight, "\"%s\" weighs %.9g then %.9g", formula.c_str(),
                   double(result.weight), double(second.weight));
    }
    std::string symbols = formula;
    (void)ElementList(symbols, context);
    (void)SubscriptRanges(typed);
    return 0;
}
