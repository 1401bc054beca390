// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/management/management_windows.h"

#include <QWidget>

#include "ui/common/window_commands.h"
#include "ui/management/frm_analysts.h"
#include "ui/management/frm_colors.h"
#include "ui/management/frm_elements_table.h"
#include "ui/management/frm_matter.h"
#include "ui/management/frm_restore_backup.h"
#include "ui/management/frm_settings.h"
#include "ui/management/frm_standardise.h"
#include "ui/management/frm_std_solutions.h"
#include "ui/management/frm_table_manager.h"
#include "ui/management/method_manager.h"
#include "ui/management/standard_finder.h"
#include "ui/management/table_chooser.h"

namespace tavrix {
namespace {

// A modeless window of which one is open at a time under its parent: a second call brings it to
// the front. It is destroyed when closed.
template <class W>
void ShowModeless(QWidget* parent, const QString& name) {
    // An open window is found only among parent's direct children whose object name equals name;
    // without a parent a new window is made on each call.
    W* window = parent ? parent->findChild<W*>(name, Qt::FindDirectChildrenOnly) : nullptr;
    if (!window) {
        window = new W(parent);
        // Freed when closed, so the next call makes a fresh window.
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    // raise and activateWindow bring a window that was already open to the front.
    window->raise();
    window->activateWindow();
}

template <class D>
void ShowModal(QWidget* parent) {
    // The dialog lives on the stack and is destroyed when exec returns.
    D dialog(parent);
    dialog.exec();
}

}  // namespace

void RegisterManagementWindows() {
    RegisterWindowCommand(QStringLiteral("mnuAnalysts"), ShowModal<FrmAnalysts>);
    RegisterWindowCommand(QStringLiteral("mnuFindBz"), [](QWidget* p) {
        ShowModeless<FrmStandardFinder>(p, QStringLiteral("FrmFindBz"));
    });
    RegisterWindowCommand(QStringLiteral("mnu标准溶液标定"), [](QWidget* p) {
        ShowModeless<FrmStandardise>(p, QStringLiteral("Frm标定"));
    });
    RegisterWindowCommand(QStringLiteral("mnu标准溶液管理"), ShowModal<FrmStdSolutions>);
    RegisterWindowCommand(QStringLiteral("mnuTables"), ShowModal<FrmTableChooser>);
    RegisterWindowCommand(QStringLiteral("mnu元素周期和分析方法表"), [](QWidget* p) {
        ShowModeless<FrmElementsTable>(p, QStringLiteral("FrmElementsTable"));
    });
    RegisterWindowCommand(QStringLiteral("mnu化合物管理器"), [](QWidget* p) {
        ShowModeless<FrmMatter>(p, QStringLiteral("FrmMatter"));
    });
    RegisterWindowCommand(QStringLiteral("mnu设置式量计算和文件夹"), ShowModal<FrmSettings>);
    RegisterWindowCommand(QStringLiteral("mnuColors"), ShowModal<FrmColors>);
    RegisterWindowCommand(QStringLiteral("mnuTableManager"), [](QWidget* p) {
        // Unlike ShowModeless, each call opens another manager.
        auto* manager = new FrmTableManager(p);  // modeless, released when closed
        manager->setAttribute(Qt::WA_DeleteOnClose);
        manager->show();
    });

    AreaServices& services = Services();
    services.manageMethods = [](QWidget* parent) {
        FrmMethodManager manager(parent);
        manager.exec();
        // Read after exec returns, so the caller learns whether the catalogue was written.
        return manager.CatalogueChanged();
    };
    services.restoreBackup = ShowRestoreBackup;
    services.checkDatabaseOnOpen = RunDatabaseCheckOnOpen;
    services.currentAnalystName = [] { return CurrentAnalyst().name; };
}

}  // namespace tavrix
