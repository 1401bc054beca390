// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/startup.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

#include "ui/common/button_keys.h"
#include "ui/common/help_window.h"
#include "ui/common/long_lines.h"
#include "ui/common/window_helpers.h"

namespace tavrix {

bool InstallQtTranslations(QApplication& app) {
    // Qt's own texts (file dialogs, context menus, standard buttons) in the interface's language.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QApplication::installTranslator(translator);
}

void SetUpApplication(QApplication& app) {
    QApplication::setOrganizationName(QStringLiteral("Tavrix"));
    QApplication::setApplicationName(QStringLiteral("Tavrix"));
    InstallQtTranslations(app);
    // A compact font with Simplified Chinese glyphs.
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(9);
    app.setFont(font);
    OpenWindows::Instance().Install();
    LongLineGuard::Instance().Install();
    ButtonKeys::Instance().Install();
    InstallHelpKey(app);
}

}  // namespace tavrix
