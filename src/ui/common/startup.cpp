// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/startup.h"

#include <QApplication>
#include <QFont>

#include "ui/common/window_helpers.h"

namespace tavrix {

void SetUpApplication(QApplication& app) {
    QApplication::setOrganizationName(QStringLiteral("Tavrix"));
    QApplication::setApplicationName(QStringLiteral("Tavrix"));
    // A compact font with Simplified Chinese glyphs: the workbench has a fixed size.
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(9);
    app.setFont(font);
    OpenWindows::Instance().Install();
}

}  // namespace tavrix
