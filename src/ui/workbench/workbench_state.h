// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QString>

namespace tavrix {

// Panels of the workbench, in the order of their frames.
enum Panel { kTitrationPanel = 0, kGravimetricPanel = 1, kDryingPanel = 2, kPhotometricPanel = 3 };

// What the workbench has chosen and is entering.
struct WorkbenchState {
    QString curProduct, curIndex, curMethod;
    int curMethodId = 0;
    int curRow = 0;  // grid row of the chosen method, 0 when none
    int panel = kTitrationPanel;
    int photoMode = 0;
    QString curUnit = QStringLiteral("%");
    int stdSolutionId = 0;
    int excessStdSolutionId = 0;
    int replicateNo = 1;
    float pickedValue = 0.0f;
};

}  // namespace tavrix
