// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Colour options are stored as one integer with red in the low byte: 0x00BBGGRR, that is
// blue × 65536 + green × 256 + red.

#include <cstdint>

namespace tavrix::reference {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// Each channel is clamped to 0..255.
std::int64_t RgbToStored(Rgb rgb);
// Only the low 24 bits count.
Rgb StoredToRgb(std::int64_t stored);

}  // namespace tavrix::reference
