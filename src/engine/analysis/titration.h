// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// One replicate of a volumetric determination: direct titration, titration with a blank, and
// back titration with an excess of a second standard solution, in four result units.

#include <string>

#include "engine/number/message.h"

namespace tavrix {

// Blank types, in the order of the blank-type list.
enum BlankType { kNoBlank = 0, kTitrantBlank = 1, kExcessBlank = 2, kCompleteBlank = 3 };

struct TitrationInput {
    double molarMass = 0;           // M, g/mol
    double sample = 0;              // m, g or ml
    bool sampleInMl = false;        // the sample caption ends in "(ml)"
    bool unitListOnPercent = true;  // the unit list shows "%"
    float multiple = 0;             // K, analysis multiple
    double c = 0, v = 0;            // titrant concentration (mol/L) and volume (ml)
    double c2 = 0, v2 = 0;          // excess standard concentration and volume
    double vBlank = 0;              // blank volume (ml)
    int blankType = kNoBlank;
    double density = 0;      // ρ; 0 counts as 1
    std::string unit = "%";  // "%", "g/L", "mol/L", "mg/L"; any other text gives the bare ratio
    int digits = 2;          // decimals of the result
};

// "00" to "13": back-titration flag followed by the blank type.
std::string TitrationCaseCode(const TitrationInput& in);

// The sample amount in the unit of the formulas: a sample in ml reported in "%" is turned into
// grams with the density.
double TitrationSampleAmount(const TitrationInput& in);

struct CalcResult {
    bool ok = false;
    float value = 0;  // rounded to the digits, as it goes into the grid
    Message error;    // shown when !ok
};

// Computes one replicate; a zero sample or another arithmetic failure gives the message
// "数据不足,检查后输入!".
CalcResult TitrationCalc(const TitrationInput& in);

// Rounds a result the way every result reaches the grid: the float value of its display text,
// so values below 0.01 pass through their two-decimal scientific form.
float RoundThroughText(double value, int digits);

}  // namespace tavrix
