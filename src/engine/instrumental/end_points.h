// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// End points of titrations: the crossing of the two straight branches of a conductometric
// titration, and the zero of the second difference of a potentiometric one.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/chem/uniform_source.h"
#include "engine/instrumental/fit.h"

namespace tavrix::instrumental {

struct ConductometricInput {
    Series v, kappa;        // points 1 .. n
    std::string lastFirst;  // e1: number of the last point of the first branch
    std::string firstLast;  // s2: number of the first point of the second branch
    std::set<int> left;     // points both fits leave out (1-based)
};

struct ConductometricResult {
    LineFitResult first, second;  // κ = a·V + c of each branch
    double volume = 0;            // V* where the branches cross
    std::string volumeText;       // "#0.00" of V* rounded half to even
};

struct ConductometricOutcome {
    std::optional<ConductometricResult> result;
    Message error;
};

// Each branch is fitted as κ = a·V + c (the titrant volume is the variable that was set, so a
// level branch is a valid line), and V* = (c2 − c1)/(a1 − a2).
ConductometricOutcome ConductometricEndPoint(const ConductometricInput& in);

// Example data of a titration: V in column 0, κ in column 1.
struct ConductometricExample {
    Series v, kappa;
};
ConductometricExample MakeConductometricExample(chem::UniformSource& random);

// One typed row of the potentiometric grid: volume and potential as typed.
struct PotentiometricRow {
    std::string v, e;
};
// The readings as numbers: the first row whose volume or potential is blank or not a number is
// `badRow` (0-based), and the readings stop before it.
struct PotentiometricReadings {
    std::vector<double> v, e;
    int badRow = -1;
};
PotentiometricReadings ReadPotentiometricRows(const std::vector<PotentiometricRow>& rows);

// What the calculation writes into rows 1 .. n − 1 (row n gets none).
struct PotentiometricStep {
    double dE = 0;  // E(i+1) − E(i)
    double dV = 0;  // V(i+1) − V(i) as shown, "#0.00"
    float d1 = 0;   // ΔE/ΔV on the shown ΔV
    float d2 = 0;   // D1(i) − D1(i−1); none on row 1
};
struct PotentiometricOutcome {
    std::vector<PotentiometricStep> steps;  // rows 1 .. that were computed
    std::optional<double> volume;           // Vep
    int steepest = 0;                       // k, 1-based
    Message error;
};
// Fewer than six readings: "数据少于6个，不能计算!". A bad cell (badRow of the readings), a zero
// volume step or D2(k) = D2(k+1): "数据有错误，不能计算!", with the steps computed so far.
PotentiometricOutcome PotentiometricEndPoint(const PotentiometricReadings& readings, int rows);
// The same from the typed texts.
PotentiometricOutcome PotentiometricEndPoint(const std::vector<PotentiometricRow>& rows);

// The cell texts of a step: ΔE, ΔV, ΔE/ΔV and the second difference ("" on row 1).
struct PotentiometricTexts {
    std::string dE, dV, d1, d2;
};
PotentiometricTexts StepTexts(const PotentiometricStep& step, bool first);
// The end-point volume as shown, "#0.00".
std::string VolumeText(double volume);

}  // namespace tavrix::instrumental
