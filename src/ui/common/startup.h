// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

class QApplication;

namespace tavrix {

// Application-wide set-up shared by the program and its window tests: names, Qt's Chinese
// texts, font, the list of open windows, F1 for the manual.
void SetUpApplication(QApplication& app);
// Loads Qt's Simplified Chinese translation; false when it is not installed.
bool InstallQtTranslations(QApplication& app);

}  // namespace tavrix
