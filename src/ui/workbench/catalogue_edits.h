// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Edits of the catalogue from the workbench: the limit of the chosen index (F8) and the values
// of the status bar (standard number, nominal sample amount, additive).

#include "ui/workbench/workbench_parts.h"

class QWidget;

namespace tavrix {

class CatalogueEdits {
  public:
    CatalogueEdits(WorkbenchParts parts, QWidget* window) : parts_(parts), window_(window) {}

    // "编辑指标值".
    void EditLimit();
    // Double-click on a status panel (1 to 5).
    void StatusPanelDoubleClicked(int panel);

  private:
    WorkbenchParts parts_;
    QWidget* window_;
};

}  // namespace tavrix
