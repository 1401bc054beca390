// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QString>
#include <optional>

#include "engine/analysis/analysis_type.h"
#include "engine/analysis/titration.h"

namespace tavrix {

// What the workbench has chosen and is entering. Every value the commands need lives here,
// typed; the controls only show it.
struct WorkbenchState {
    QString curProduct, curIndex, curMethod;
    int curMethodId = 0;
    int curMethodVersion = 0;  // 行版本 of the chosen method as read; a save expects it
    int curRow = 0;            // grid row of the chosen method, 0 when none
    QString gridProduct;       // the product whose rows the grid lists
    AnalysisType panel = AnalysisType::Titration;  // the panel shown
    int photoMode = 0;
    QString curUnit = QStringLiteral("%");
    bool titrationSampleInMl = false;    // the titration sample is measured in ml
    bool photometricSampleInMl = false;  // the photometric sample is measured in ml
    int stdSolutionId = 0;
    int excessStdSolutionId = 0;
    // The volumes the analysis-multiple dialog worked from; stored with the method.
    MultipleVolumes multipleVolumes;
    std::optional<double> methodDensity;  // 密度 of the chosen method's parameters
    QString methodAdditive;               // 附加 of the chosen method, as status panel 4 shows it
    int replicateNo = 1;
    float pickedValue = 0.0f;
};

}  // namespace tavrix
