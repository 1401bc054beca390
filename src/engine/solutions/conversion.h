// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Concentration between "%", "g/L" and "mol/L"; the gravimetric factor between two formulas
// linked by a common element, and a percentage content converted by it.

#include <string>

#include "engine/number/message.h"
#include "engine/solutions/preparation.h"

namespace tavrix::solutions {

// Units of the conversion dialog, in list order.
enum class ConversionUnit { Percent = 0, GramPerL, MolPerL };

struct ConversionResult {
    double value = 0;
    std::string text;  // FormatNum(value, 4)
    Message message;
};

// a in `from` to `to`, with density d (g/ml) and formula weight M (g/mol). Equal units copy
// the value. A converted value is rounded half to even to 3 decimals when it is at least 0.01
// (smaller concentrations keep their digits and show as 1.71E-3). A needed density or formula
// weight of 0, and an input of 0 from "%" or "mol/L", give "密度或者式量不能为零!".
ConversionResult ConvertConcentration(float a, ConversionUnit from, ConversionUnit to, float d,
                                      float molarMass);

struct FactorResult {
    double factor = 0;    // M1·N0/(M0·N1) (rounded to 4 decimals for a content)
    std::string text;     // FormatNum(factor, 4)
    std::string content;  // the converted content, 2 decimals, shortest text
    Message message;
};

// The conversion factor from formula 0 to formula 1. `complete` is false when a formula or the
// element was left blank.
FactorResult ConversionFactor(const FormulaPair& pair, bool complete);
// A content (%) of formula 0 as a content of formula 1.
FactorResult ConvertContent(const FormulaPair& pair, bool complete, double content);

}  // namespace tavrix::solutions
