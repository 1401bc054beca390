// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The two weighing determinations: gravimetric (a precipitate is weighed) and drying (the loss on
// drying gives volatile matter or solids). Both report percent.

#include <string>

#include "engine/number/message.h"

namespace tavrix {

// Balance readings are shown with four decimals: "####0.0000".
std::string MassText(double grams);

// The sample weighed between two readings of the dish: (dish + sample) − dish.
double SampleMass(double dish, double dishWithSample);

struct GravimetricInput {
    double dish = 0, dishSample = 0;        // d1, d1 + sample
    double dishP = 0, dishPrecipitate = 0;  // d2, d2 + precipitate
    double multiple = 1;                    // K
    double factor = 1;                      // F, conversion factor
    int digits = 2;
};

struct GravimetricResult {
    double sampleMass = 0;  // shown before the result is computed
    double precipitateMass = 0;
    bool ok = false;
    float value = 0;
    Message error;
};

GravimetricResult GravimetricCalc(const GravimetricInput& in);

struct DryingInput {
    double dish = 0;        // a
    double dishSample = 0;  // b
    double dishDried = 0;   // c, after drying
    double factor = 1;      // F; 0 counts as 1
    bool solids = false;    // result is solids (checked) or volatile matter
    int digits = 2;
};

struct DryingResult {
    bool zeroSample = false;  // "样品量为不能0!": nothing is written
    double sampleMass = 0, solidsMass = 0, lossMass = 0;
    float value = 0;
};

DryingResult DryingCalc(const DryingInput& in);

}  // namespace tavrix
