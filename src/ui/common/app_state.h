// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QString>

namespace tavrix {

// Values the whole program shares, owned by the main window for the run.
struct AppState {
    QString appFolder;                              // the data folder, ending in "/"
    int decimalDigits = 2;                          // decimals of computed results, 0..5
    QString analysisType = QStringLiteral("滴定");  // caption of the panel in use
    bool methodLoaded = false;                      // a method node was chosen
    bool designMenuShown = false;                   // the hidden maintenance menu is visible
};

}  // namespace tavrix
