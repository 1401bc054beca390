// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/analysis/photometric.h"

#include <cmath>

namespace tavrix {

PhotometricResult PhotometricCalc(const PhotometricInput& in) {
    PhotometricResult out;
    // A sample in ml is turned into grams with the density as given. A density of 0 makes m zero,
    // so the content stays 0.
    const double m = in.sampleInMl ? in.sample * in.density : in.sample;
    // An unknown mode leaves the absorbance at 0, so the amount is just the intercept.
    switch (in.mode) {
        case 0:
            out.absorbance = in.a;
            break;
        case 1:
            out.absorbance = in.a1 - in.a2;
            break;
        case 2:
            out.absorbance = in.a1 - in.ratio * in.a2;
            break;
        case 3:
            out.absorbance = in.a1 - in.ratio * in.a2 - in.constant;
            break;
        default:
            out.absorbance = 0;
            break;
    }
    const double amount = in.slope * out.absorbance + in.intercept;  // micrograms
    // The absorbance is filled in even when the content cannot be computed. With K 2, A 0.5, b
    // 0.1, Vt 100, Va 10 and m 1: 1.1·100/10/10000/1 = 0.0011.
    if (in.aliquotVolume == 0 || m == 0) return out;
    const double content = amount * in.totalVolume / in.aliquotVolume / 10000 / m;
    // A non-finite content leaves the value at 0.
    if (std::isfinite(content)) out.value = static_cast<float>(content);
    return out;
}

}  // namespace tavrix
