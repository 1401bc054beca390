// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// Entry point of the window and data tests: a QApplication on the offscreen platform and
// options kept apart from the user's own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

#include "app/startup.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    tavrix::SetUpApplication(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
