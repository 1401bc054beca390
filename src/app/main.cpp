// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include <QApplication>

#include "ui/common/startup.h"
#include "ui/workbench/frm_main.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tavrix::SetUpApplication(app);
    tavrix::FrmMain main;
    main.FormLoad();
    return app.exec();
}
