// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QString>
#include <optional>

#include "engine/analysis/analysis_type.h"

namespace tavrix {

// Values the whole program shares, owned by the main window for the run.
struct AppState {
    QString appFolder;      // the data folder, ending in "/"
    int decimalDigits = 2;  // decimals of computed results, 0..5
    // The determination the calculate command runs; nothing for a method of another kind.
    std::optional<AnalysisType> analysisType = AnalysisType::Titration;
    bool methodLoaded = false;  // a method node was chosen
};

}  // namespace tavrix
