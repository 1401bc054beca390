// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

class QApplication;

namespace tavrix {

// Application-wide set-up shared by the program and its window tests: names, font, the
// list of open windows.
void SetUpApplication(QApplication& app);

}  // namespace tavrix
