// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// One photometric replicate: the absorbance corrected by the curve's mode, the amount from the
// standard curve m = K·A + b, and the content of the sample.

namespace tavrix {

struct PhotometricInput {
    int mode = 0;          // 0 single wavelength, 1 equal absorption, 2 ratio, 3 linear
    double ratio = 0;      // R, the curve's 倍率
    double constant = 0;   // C, the curve's 常数
    double slope = 0;      // K
    double intercept = 0;  // b
    double sample = 0;     // m, g or ml
    bool sampleInMl = false;
    double density = 0;                         // ρ, taken as it is (no replacement of 0)
    double totalVolume = 0, aliquotVolume = 0;  // Vt, Va (ml)
    double a = 0, a1 = 0, a2 = 0;               // typed absorbances
};

struct PhotometricResult {
    double absorbance = 0;  // the corrected absorbance, shown with two decimals
    float value = 0;        // the content; 0 when a step cannot be computed
};

// A step that cannot be computed (a zero volume or sample) gives 0, and so does the result.
PhotometricResult PhotometricCalc(const PhotometricInput& in);

}  // namespace tavrix
