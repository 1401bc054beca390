// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The one place that knows every window area: registers the menu commands and services of each
// (ui/common/window_commands.h). Called once at start, before the main window is built.

namespace tavrix {

void RegisterAllWindows();

}  // namespace tavrix
