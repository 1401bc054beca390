// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Solubility of a sparingly soluble salt MmXn from its pKsp, and the equilibrium of a
// precipitation between two ions found by dissolving the precipitate again in steps of 1e-8
// mol/L until the ion product reaches the solubility product.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/number/message.h"

namespace tavrix::solutions {

// The precipitate types of the solubility dialog, as ion counts (m, n), in list order:
// 1+1, 1+2, 1+3, 2+3.
struct IonCounts {
    int m = 1;
    int n = 1;
};
IonCounts PrecipitateType(int index);

// Molar solubility S = (Ksp / (m^m·n^n))^(1/(m+n)), Ksp = 10^−pKsp, kept as a 32-bit float and
// never rounded before it is shown: a solubility of 1e-9 mol/L is a result, not 0.
float MolarSolubility(IonCounts counts, float pKsp);
// The text the dialog shows: FormatNum(S, 4).
std::string SolubilityText(IonCounts counts, float pKsp);

// The dissolution step of the equilibrium search, mol/L.
constexpr double kPrecipitationStep = 1e-8;

struct PrecipitationIon {
    std::int16_t coefficient = 1;  // ν
    double initial = 1;            // C0, mol/L
};

struct PrecipitationResult {
    bool ok = false;
    std::int64_t steps = 0;              // k, the dissolution steps made
    std::vector<double> concentrations;  // c(i) at equilibrium, mol/L
    double precipitated = 0;             // (C0(0) − c(0))/ν(0), rounded to 5 decimals
    Message message;                     // why there is no equilibrium
};

// After the complete reaction (the limiting ion, smaller C0/ν, used up; ion 0 on a tie) the
// precipitate dissolves in steps: after k steps c(i) = start(i) + ν(i)·k·1e-8. The first k at
// which some c(i) reaches its C0 fails ("不能达到"); otherwise the first k at which
// pQ = −Σ ν(i)·lg c(i) is no longer above pKsp is the equilibrium (the first step is always
// made). Both conditions only ever switch on as k grows, so k is found by bisection.
// pKsp ≤ 0 and any number of ions but two are refused with the dialog's messages.
PrecipitationResult PrecipitationEquilibrium(const std::vector<PrecipitationIon>& ions, float pKsp);

// The same search step by step, k = 1, 2, ... up to maxSteps (then not ok, steps = maxSteps):
// the reference the bisection is checked against.
PrecipitationResult PrecipitationByLoop(const std::vector<PrecipitationIon>& ions, float pKsp,
                                        std::int64_t maxSteps);

// The lines of the result list: each c(i) as its shortest text, then "沉淀量：" and the amount.
std::vector<std::string> PrecipitationLines(const PrecipitationResult& result);

}  // namespace tavrix::solutions
