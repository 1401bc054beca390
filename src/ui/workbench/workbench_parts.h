// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The parts of the workbench its command groups work on.

namespace tavrix {

struct AppState;
struct WorkbenchState;
class AnalysisPanels;
class ResultGrid;
class StatusPanels;

struct WorkbenchParts {
    WorkbenchState& state;
    AppState& app;
    ResultGrid& grid;
    StatusPanels& status;
    AnalysisPanels& panels;
};

}  // namespace tavrix
