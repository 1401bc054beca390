// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Estimates that work backwards from the limit of the quality index: how much titrant, precipitate,
// loss or absorbance a sample should give to meet it, or how much sample to weigh; and the
// calculation formula of a panel as text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analysis/titration.h"
#include "engine/number/message.h"

namespace tavrix {

// The numbers a limit text aims at, read by ParseLimit (limits.h): two for a range ("24.5-35.8",
// "24.5%-35.8%"), else one: the bound of a single limit or the number of a bare "98.5", 0 when the
// text holds none (the caller asks for a target then).
std::vector<double> LimitTargets(std::string_view limitText);

struct Estimate {
    bool ok = true;
    float value = 0;
    Message error;  // shown when !ok (the value is then 0)
};

// Titrant volume (ml) for a target content t, inverse of the titration of the same case code and
// unit (TitrationCaseOf, TitrationUnitOf). in.sample must already be in grams for "%" (the caller
// applies the density). 0 for the cases without a formula ("02", "03").
Estimate EstimateTitrantVolume(double target, const TitrationInput& in);
// Sample amount for a target t with the titrant volume typed: in g (or ml for a sample in ml
// measured in "%": divided by the density).
Estimate EstimateSampleAmount(double target, const TitrationInput& in, double density);
// Precipitate mass (g); 0 when the multiple or the factor is 0.
double EstimatePrecipitate(double target, double sampleMass, double multiple, double factor);
// Mass of solids or volatile matter (g): F × round(t × ms / 100, 4).
double EstimateDryingMass(double target, double sampleMass, double factor);
// Absorbance of a single-wavelength curve m = K·A + b; 0 when it cannot be computed.
double EstimateAbsorbance(double target, double sample, double totalVolume, double aliquotVolume,
                          double slope, double intercept);

// "X=K(C1*V1-C*(V-V0))N/10m-0.3" and its legend, for a titration.
std::string TitrationFormulaText(const std::string& caseCode, const std::string& unit,
                                 const std::string& additive);
std::string GravimetricFormulaText(double factor);
std::string DryingFormulaText(bool solids);

// Two estimates of a range, smaller first: "9.50-10.20".
std::string RangeText(std::vector<double> values, int digits);

}  // namespace tavrix
