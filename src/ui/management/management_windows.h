// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The reference-data and maintenance windows as the rest of the program reaches them: their menu
// commands and the services of the workbench, registered by RegisterManagementWindows (see
// ui/common/window_commands.h).

namespace tavrix {

// Registers the menu commands of this folder and serves manageMethods, restoreBackup,
// checkDatabaseOnOpen and currentAnalystName.
void RegisterManagementWindows();

}  // namespace tavrix
