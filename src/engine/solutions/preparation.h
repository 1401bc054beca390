// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Preparing solutions: the reagent to weigh or measure for a volume of given concentration (and
// the volume a given amount makes), dilution of a solution given in %, the concentration of a
// mixture, and the weighing of a compound for a standard solution of an impurity.

#include <string>
#include <vector>

#include "engine/number/message.h"

namespace tavrix::solutions {

// Concentration units of the preparation dialog, in list order.
enum class ConcentrationUnit { Percent = 0, GramPerL, MgPerL, MolPerL };

struct PreparationInput {
    ConcentrationUnit unit = ConcentrationUnit::Percent;
    double content = 100;      // P, % of the reagent
    double density = 0;        // d, g/ml of the reagent
    double molarMass = 0;      // M, g/mol
    float concentration = 0;   // C, in `unit`
    double volume = 0;         // V, ml to prepare
    bool reagentInMl = false;  // the reagent is measured in ml (else weighed in g)
    double amount = 0;         // the reagent amount (g or ml), for the volume direction
};

struct PreparationResult {
    double value = 0;
    std::string text;  // g with 4 decimals, ml and volumes with 1
    Message message;
    bool beep = false;  // the "数据输入不全!" failure beeps first
};

// Reagent amount for volume V of concentration C.
PreparationResult ReagentAmount(const PreparationInput& in);
// Volume V (ml) the reagent amount makes at concentration C.
PreparationResult PreparationVolume(const PreparationInput& in);

struct DilutionResult {
    double value = 0;
    std::string text;        // C (2 decimals) or n (1 decimal)
    std::string densityTip;  // "稀释后溶液密度为：" and the density, 4 decimals
    Message message;
    bool beep = false;
};

// Concentration (%) of a solution of P % and density d diluted n times by volume.
DilutionResult DilutedConcentration(double content, double density, double times);
// Dilution factor n that takes P % (density d) to C %.
DilutionResult DilutionTimes(double content, double density, double target);

struct MixtureRow {
    float concentration = 0;
    float quantity = 0;
};
struct MixtureResult {
    std::string concentration;  // 2 decimals
    std::string quantity;       // Q, 1 decimal
    Message message;            // "请输入数量!" when Q is 0
};
MixtureResult MixConcentration(const std::vector<MixtureRow>& rows);

// What the impurity-standard and the conversion-factor dialogs know of their two formulas.
struct FormulaPair {
    float weight0 = 0;  // M0, the formula weighed (or converted from)
    float weight1 = 0;  // M1, the impurity (or converted) formula
    int count0 = 0;     // N0, atoms of the linking element in formula 0
    int count1 = 0;     // N1, in formula 1
};
// True when both formulas weigh something and both contain the linking element: otherwise a
// factor M1·N0/(M0·N1) would be 0 or infinite.
bool PairUsable(const FormulaPair& pair);
// The message of a missing or unusable formula or element.
Message FormulaMissing(const char* title);

// Mass (g) of formula 0 to weigh for volume V (ml) of c g/L of formula 1:
// c·V/1000 · M0·N1/(N0·M1), with 4 decimals.
PreparationResult ImpurityMass(const FormulaPair& pair, double gramsPerL, double volume);

}  // namespace tavrix::solutions
