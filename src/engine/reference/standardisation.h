// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The concentration of a standard solution found by standardisation, and the mean of the
// results a user has collected. Concentrations in mol/L, volumes in ml, masses in g.

#include <string>
#include <vector>

#include "engine/number/message.h"

namespace tavrix::reference {

struct StandardisationResult {
    double concentration = 0;
    std::string text;  // the concentration with 5 decimals (FormatNum)
    Message message;   // not empty when nothing could be computed

    bool Ok() const { return message.Empty(); }
};

// Titration against another standard solution: c = cTitrant × (vTitrant − vBlank) / vx.
StandardisationResult StandardiseByTitrant(double cTitrant, double vTitrant, double vBlank,
                                           double vx);
// Titration of a weighed primary standard: c = m × 1000 / (M × (v − vBlank)).
StandardisationResult StandardiseByPrimary(double mass, double formulaWeight, double volume,
                                           double vBlank);
// Direct preparation from a weighed primary standard: c = m × 1000 / (M × v).
StandardisationResult StandardiseByPreparation(double mass, double formulaWeight, double volume);

// The mean of result texts, each read as a leading number and averaged in single precision,
// with 5 decimals (FormatNum); "" for no texts.
std::string MeanOfResultTexts(const std::vector<std::string>& texts);

}  // namespace tavrix::reference
