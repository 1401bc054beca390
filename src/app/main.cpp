// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <cstdio>

#include "ui/common/startup.h"
#include "ui/workbench/frm_main.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tavrix::SetUpApplication(app);
    QGuiApplication::setDesktopFileName(QStringLiteral("tavrix"));

    // --screenshot FILE: start as usual, save the main window as an image once it is shown and
    // quit; with QT_QPA_PLATFORM=offscreen this checks an installation without a display.
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("保存主窗口截图到文件后退出"),
                                        QStringLiteral("file"));
    parser.addOption(screenshot);
    parser.process(app);

    tavrix::FrmMain main;
    main.FormLoad();
    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        QTimer::singleShot(500, &main, [&main, file] {
            const bool saved = main.grab().save(file);
            if (!saved) std::fprintf(stderr, "cannot save %s\n", qPrintable(file));
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return app.exec();
}
