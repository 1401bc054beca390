// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/reference/periodic_layout.h"

namespace tavrix::reference {

std::vector<ButtonPlace> PeriodicTableLayout(int n) {
    std::vector<ButtonPlace> places;
    if (n < 0) n = 0;
    places.reserve(static_cast<size_t>(n) + 2);
    int x = 200;
    int y = 300;
    for (int i = 1; i <= n; ++i) {
        // Periods 6 and 7 resume in group 4 after their series; He sits in group 18, B and Al
        // in group 13.
        if (i == 72) {
            x = 2000;
            y = 3300;
        } else if (i == 104) {
            x = 2000;
            y = 3900;
        } else if (i == 2) {
            x = 10400;
        } else if (i == 5 || i == 13) {
            x = 7400;
        }
        ButtonPlace place{x, y};
        if (i >= 57 && i <= 71) {
            place.y = 4600;
        } else if (i >= 89 && i <= 103) {
            place.y = 5200;
        } else if (i == 2 || i == 10 || i == 18 || i == 36 || i == 54 || i == 86) {
            y += 600;
            x = -400;
        }
        places.push_back(place);
        x += 600;
    }
    places.push_back({1400, 3300});
    places.push_back({1400, 3900});
    return places;
}

}  // namespace tavrix::reference
