// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Where the buttons of the periodic table go, in twips (x the left edge, y the top edge, a
// cell pitch of 600 both ways).

#include <cstddef>
#include <vector>

namespace tavrix::reference {

struct ButtonPlace {
    int x = 0;
    int y = 0;
};

// The places of buttons 1 … n + 2: element i (atomic number i) at index i − 1, then the two
// series markers "57-71 镧系" (index n) and "89-103 锕系" (index n + 1).
std::vector<ButtonPlace> PeriodicTableLayout(int n);

}  // namespace tavrix::reference
