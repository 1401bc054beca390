// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// One replicate of a volumetric determination: direct titration, titration with a blank, and
// back titration with an excess of a second standard solution, in four result units.

#include <optional>
#include <string>
#include <string_view>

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

// The cases of a titration, by back-titration flag and blank type. Every formula the workbench
// uses for a titration (the result, the estimates, the formula text) is read from this table.
// The ratio r (mmol of titrant equivalent per unit of sample) is amount / m; its inverse for the
// sample is amount / r, and `volume` is the inverse of amount in the titrant volume V.
struct TitrationCase {
    std::string_view code;         // "00" .. "13": the back-titration flag, then the blank type
    std::string_view formulaCore;  // "CV", "C(V-V0)", ...; "" for a case without a formula
    // Titrant equivalent (mmol) of the sample; null for "02" and "03", a blank against an excess
    // standard that a direct titration does not have: their ratio is 0 whatever was typed.
    double (*amount)(const TitrationInput& in);
    // The titrant volume V (ml) whose amount is n.
    double (*volume)(const TitrationInput& in, double n);

    bool Computable() const { return amount != nullptr; }
    double Ratio(const TitrationInput& in, double sample) const {
        return amount ? amount(in) / sample : 0;
    }
    double SampleForRatio(const TitrationInput& in, double ratio) const {
        return amount ? amount(in) / ratio : 0;
    }
};
const TitrationCase& TitrationCaseOf(const TitrationInput& in);
// The case of a code; nothing for a text that is none of the eight codes.
const TitrationCase* FindTitrationCase(std::string_view code);

// The result units. Every result is proportional to the ratio: result(k, r, M) = r × scale.
struct TitrationUnit {
    std::string_view unit;  // "%", "g/L", "mg/L", "mol/L"; "" stands for any other unit text
    std::string_view formulaMultiple, formulaTail;  // "K" and "N/10m" of "X=KCVN/10m"
    // The result from the ratio. The order of the operations is part of the rule: results are
    // rounded on their decimal text, where the last bit of a double can decide a tie.
    double (*result)(double multiple, double ratio, double molarMass);

    // The ratio that gives result t (its inverse).
    double RatioForResult(double multiple, double t, double molarMass) const {
        return t / result(multiple, 1.0, molarMass);
    }
};
// The unit of that name; an unknown unit gives the bare ratio.
const TitrationUnit& TitrationUnitOf(std::string_view unit);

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

// The made-up and titrated volumes of a method's analysis multiple, as the method keeps them
// with its parameters; unset until the user sets the multiple from them.
struct MultipleVolumes {
    std::optional<double> madeUp;   // 配制体积
    std::optional<double> aliquot;  // 试样体积
};

// The analysis multiple of an aliquot: the made-up volume over the titrated one, rounded to 2
// decimals (half to even) and held as a float, as the titration holds its multiple.
struct MultipleResult {
    bool ok = false;
    float multiple = 0;
    Message error;  // "数值不正确，请重新输入!" when !ok
};
// Refuses volumes that are not above 0 and a multiple that is not finite or rounds to 0.
MultipleResult AnalysisMultiple(double madeUpVolume, double aliquotVolume);

// Rounds a result the way every result reaches the grid: the float value of its display text,
// so values below 0.01 pass through their two-decimal scientific form.
float RoundThroughText(double value, int digits);

}  // namespace tavrix
