// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/reference/colors.h"

#include <algorithm>

namespace tavrix::reference {

// Packs blue into bits 16–23, green into 8–15 and red into 0–7 after clamping: red 300, green 128,
// blue 1 gives 65536 + 32768 + 255 = 98559.
std::int64_t RgbToStored(Rgb rgb) {
    const auto channel = [](int v) { return static_cast<std::int64_t>(std::clamp(v, 0, 255)); };
    return channel(rgb.blue) * 65536 + channel(rgb.green) * 256 + channel(rgb.red);
}

// Reverses RgbToStored by masking each byte: 98559 gives red 255, green 128, blue 1.
Rgb StoredToRgb(std::int64_t stored) {
    return {static_cast<int>(stored & 0xFF), static_cast<int>((stored >> 8) & 0xFF),
            static_cast<int>((stored >> 16) & 0xFF)};
}

}  // namespace tavrix::reference
