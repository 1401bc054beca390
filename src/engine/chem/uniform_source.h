// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The pseudo-random draws of the chemistry engine (Rnd in expressions, the pivot repair and the
// particular solutions of equation balancing). Seeded explicitly: the windows pass a clock value
// so that each click may show another particular balancing, tests pass a fixed seed so that the
// same equation always takes the same path.

#include <cstdint>
#include <random>

namespace tavrix::chem {

class UniformSource {
  public:
    explicit UniformSource(std::uint64_t seed = 1) : engine_(seed) {}

    // Uniform in [0, 1): 53 random bits scaled down, so 1 itself can never come out.
    double Next() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

  private:
    std::mt19937_64 engine_;
};

}  // namespace tavrix::chem
