// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// The program's start-up up to the first shown main window, then exit: timed as a whole
// process. Usage: startup_probe DATA_FOLDER  (make-catalogue DATA_FOLDER N builds a big one).

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>

#include "app/all_windows.h"
#include "catalogue_fixture.h"
#include "ui/common/startup.h"
#include "ui/workbench/frm_main.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 4 && QString(argv[1]) == "make-catalogue") {
        const bool ok = tavrix::bench::MakeLargeCatalogue(argv[2], QString(argv[3]).toInt());
        std::printf("%s\n", ok ? "catalogue built" : "failed");
        return ok ? 0 : 1;
    }
    tavrix::SetUpApplication(app);
    tavrix::RegisterAllWindows();
    tavrix::FrmMain main(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    // Ends once the main window has painted itself for the first time.
    struct FirstPaint : QObject {
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            return false;
        }
    } firstPaint;
    main.installEventFilter(&firstPaint);
    main.FormLoad();
    return app.exec();
}
