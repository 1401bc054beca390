// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The general laboratory calculators: pycnometer density, weighing by difference, the
// equivalence relation C1·V1 = C2·V2, the mixed alkali and the mixed ammonium salts, the ion
// meter and the conductivity meter. Inputs are the numbers read from the boxes (an empty box is
// 0), results are doubles with the number of decimals the window shows them with; anything the
// user must correct comes back as a Message and no result.

#include <optional>
#include <string>
#include <string_view>

#include "engine/number/message.h"

namespace tavrix {

// "数据输入错误!请检查" with the title "警告": the answer to input that leaves nothing to divide
// by.
Message InputErrorMessage();

// ---- Pycnometer ----------------------------------------------------------------------------

enum class PycnometerMode { Liquid = 0, Solid = 1 };

struct PycnometerInput {
    PycnometerMode mode = PycnometerMode::Liquid;
    double volume = 0;         // V, liquid mode
    double m1 = 0;             // pycnometer (liquid) / pycnometer + medium (solid)
    double m2 = 0;             // + sample (liquid) / + sample + medium (solid)
    double sample = 0;         // m, solid mode
    double mediumDensity = 0;  // ρm, solid mode
};

struct PycnometerResult {
    bool ok = false;
    double density = 0;     // g/ml, shown with 4 decimals
    double sampleMass = 0;  // liquid mode: m2 − m1, shown in shortest form
    Message message;
};

PycnometerResult PycnometerDensity(const PycnometerInput& in);

// ---- Weighing by difference ----------------------------------------------------------------

// |w1 − w2| as the pattern "###0.0000" writes it.
std::string WeighingByDifferenceText(double w1, double w2);

// ---- Equivalence C1·V1 = C2·V2 -------------------------------------------------------------

enum class EquivalenceTarget { C2 = 0, V2 = 1 };

struct EquivalenceResult {
    bool ok = false;
    double value = 0;
    std::string text;  // C2 with 4 decimals, V2 with 2
    Message message;
};

// The zero divisor is checked explicitly: in doubles it would give an infinity, not a failure.
EquivalenceResult EquivalenceCalc(EquivalenceTarget target, double c1, double v1, double c2,
                                  double v2);

// ---- Sample units --------------------------------------------------------------------------

enum class SampleUnit { Ml, G, Other };

// "ml" or "g" compared trimmed and without regard to letter case ("mL" is ml).
SampleUnit ReadSampleUnit(std::string_view text);

// Whether the density box is needed for this result unit ("%", "g/L", "mg/L", "mol/L") and
// sample unit: "%" with a sample in ml, any concentration with a sample in g. Nothing for a sample
// unit that is neither (the box is left as it is).
std::optional<bool> DensityNeeded(std::string_view resultUnit, std::string_view sampleUnit);

// ---- Mixed alkali --------------------------------------------------------------------------

struct MixedAlkaliInput {
    double v0 = 0;  // sample amount
    std::string sampleUnit = "ml";
    std::string resultUnit = "%";
    double density = 0;
    double c = 0;   // HCl, mol/L
    double v1 = 0;  // to the phenolphthalein end point, ml
    double v2 = 0;  // further to the methyl orange end point, ml
};

struct ThreeResults {
    bool ok = false;
    double values[3] = {0, 0, 0};
    int digits = 2;
    std::string texts[3];
    Message message;
};

// NaOH, Na2CO3, NaHCO3 in the result unit.
ThreeResults MixedAlkaliCalc(const MixedAlkaliInput& in);

// ---- Mixed ammonium salts ------------------------------------------------------------------

struct AmmoniumInput {
    double vx0 = 0;  // sample titrated before precipitation, ml
    double cA = 0;   // HCl, mol/L
    double vA0 = 0;  // HCl on the untreated sample, ml
    double cB = 0;   // NaOH, mol/L
    double vB = 0;   // NaOH on the untreated sample, ml
    double vs = 0;   // sample taken for precipitation, ml
    double vd = 0;   // diluted to, ml
    double va = 0;   // aliquot titrated, ml
    double vA1 = 0;  // HCl on the aliquot, ml
};

struct AmmoniumResult {
    bool ok = false;
    double total = 0, freeAmmonia = 0, carbonate = 0, nitrate = 0;  // mol/L
    double alkalinity = 0;                                          // A0
    Message message;
};

AmmoniumResult AmmoniumCalc(const AmmoniumInput& in);
// Results are written "###0.0000".
std::string AmmoniumText(double value);

// ---- Ion meter -----------------------------------------------------------------------------

struct IonMeterInput {
    std::string resultUnit = "%";
    std::string sampleUnit = "g";
    double molarMass = 0;  // g/mol
    double sample = 0;     // S
    double density = 0;    // g/ml
    double volume = 0;     // made up to, ml
    double pX = 0;
};

struct OneResult {
    bool ok = false;
    double value = 0;
    std::string text;
    Message message;
};

OneResult IonMeterCalc(const IonMeterInput& in);
// The molar-mass box is editable for the mass units ("%", "g/L", "mg/L").
bool MolarMassNeeded(std::string_view resultUnit);

// ---- Conductivity and dissolved solids -----------------------------------------------------

enum class ConductivityItem { D25 = 0, SolidsGramsPerLitre = 1, SolidsPercent = 2 };

struct ConductivityInput {
    ConductivityItem item = ConductivityItem::D25;
    double cellConstant = 0;  // K
    double temperature = 0;   // °C
    double reading = 0;       // κ, mS/cm
    double dilution = 1;      // n
    double density = 1;       // g/ml, for "固形物%"
};

// Rounded half to even to 2 decimals, text in shortest form.
OneResult ConductivityCalc(const ConductivityInput& in);

}  // namespace tavrix
