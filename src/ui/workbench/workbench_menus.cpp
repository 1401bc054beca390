// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// The workbench's menu bar and toolbar.

#include "ui/workbench/workbench_menus.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <functional>

#include "engine/analysis/result_sheet.h"
#include "ui/common/help_window.h"
#include "ui/common/options.h"
#include "ui/common/prompt.h"
#include "ui/common/spreadsheet.h"
#include "ui/common/text_viewer.h"
#include "ui/common/window_commands.h"
#include "ui/common/window_helpers.h"
#include "ui/workbench/frm_main.h"
#include "ui/workbench/result_grid.h"

namespace tavrix {

// The menus come first because the toolbar buttons link to the actions BuildMenus stores in
// members, and the toolbar reads those members.
WorkbenchMenus::WorkbenchMenus(FrmMain& main, QObject* parent) : QObject(parent), main_(main) {
    BuildMenus();
    BuildToolbar();
}

// Without a name the object name is "mnu" plus the caption; OpenWindowCommand, HasWindowCommand
// and Command all work by this name.
QAction* WorkbenchMenus::Add(QMenu* menu, const QString& text, const QString& name) {
    QAction* a = menu->addAction(text);
    a->setObjectName(name.isEmpty() ? QStringLiteral("mnu") + text : name);
    return a;
}

// The object name is the command passed to OpenWindowCommand, so it must match a registered
// window; the action is returned so calls can wrap Add.
QAction* WorkbenchMenus::Opens(QAction* action) {
    // The window of another area, by the item's command.
    connect(action, &QAction::triggered, this,
            [this, action] { OpenWindowCommand(action->objectName(), &main_); });
    return action;
}

// The item's name comes from its caption; a trigger shows the fixed message under the "Tavrix"
// title.
QAction* WorkbenchMenus::AddMessage(QMenu* menu, const QString& text, const QString& message) {
    QAction* a = Add(menu, text, {});
    connect(a, &QAction::triggered, this, [message] {
        ShowMessage(message, QStringLiteral("Tavrix"), MessageIcon::Information);
    });
    return a;
}

QAction* WorkbenchMenus::AddPending(QMenu* menu, const QString& text, const QString& name) {
    // A window that the program does not offer yet: the item keeps its place, disabled.
    QAction* a = Add(menu, text, name);
    a->setEnabled(false);
    // Held in pending_ so that the end of BuildMenus can enable it once a window command with its
    // name exists.
    pending_ << a;
    return a;
}

// Searches main_'s child actions by object name; gives null when none has it.
QAction* WorkbenchMenus::Command(const QString& name) const {
    return main_.findChild<QAction*>(name);
}

// Copies each command's enabled state to its toolbar button at the time of the call only, so it
// has to run again after a command's state changes.
void WorkbenchMenus::SyncToolbarButtons() {
    for (const auto& [button, command] : toolbarCommands_) button->setEnabled(command->isEnabled());
}

void WorkbenchMenus::BuildMenus() {
    QMenuBar* bar = main_.menuBar();
    // Sets a single-key shortcut and returns the action, so it can wrap Add in one expression.
    const auto shortcut = [](QAction* a, Qt::Key key) {
        a->setShortcut(QKeySequence(key));
        return a;
    };

    QMenu* file = bar->addMenu(QStringLiteral("文件(&F)"));
    connect(Add(file, QStringLiteral("打开"), QStringLiteral("mnuOpen")), &QAction::triggered, this,
            [this] { OpenAnyFile(); });
    connect(Add(file, QStringLiteral("新建EXCEL"), QStringLiteral("mnuNewExcel")),
            &QAction::triggered, this, [] {
                // A new workbook is the user's document: it never goes beside the database.
                NewSpreadsheet({}, Option(option::kExcelFolder));
            });
    Opens(Add(file, QStringLiteral("分析员管理"), QStringLiteral("mnuAnalysts")));
    file->addSeparator();
    // Exit closes the main window through QWidget::close.
    QAction* exitAction = Add(file, QStringLiteral("退出(&X)"), QStringLiteral("mnuExit"));
    connect(exitAction, &QAction::triggered, &main_, &QWidget::close);

    QMenu* edit = bar->addMenu(QStringLiteral("编辑"));
    // cls_ and calcValue_ are kept in members for their toolbar buttons.
    cls_ = Add(edit, QStringLiteral("清除输入数据"), QStringLiteral("mnuCls"));
    connect(cls_, &QAction::triggered, &main_, [this] { main_.ClearInputs(); });
    calcValue_ = Add(edit, QStringLiteral("清除计算结果"), QStringLiteral("mnuCalcValue"));
    connect(calcValue_, &QAction::triggered, &main_, [this] { main_.ClearResults(); });

    QMenu* show = bar->addMenu(QStringLiteral("显示"));
    const QString panelItems[3] = {QStringLiteral("滴定法"), QStringLiteral("重量法"),
                                   QStringLiteral("干燥法")};
    for (int i = 0; i < 3; ++i) {
        // Items 0 to 2 stand for the titration, gravimetric and drying panels, and the index goes
        // to ChoosePanelFromMenu; they are checkable, but nothing here sets their checked state.
        anyType[i] = Add(show, panelItems[i], QStringLiteral("mnuAnyType_%1").arg(i));
        anyType[i]->setCheckable(true);
        connect(anyType[i], &QAction::triggered, &main_,
                [this, i] { main_.ChoosePanelFromMenu(i); });
    }
    // Only the titration item gets a shortcut, F9.
    shortcut(anyType[0], Qt::Key_F9);
    QMenu* photometric = show->addMenu(QStringLiteral("光度法"));
    const QString modes[4] = {QStringLiteral("单波长"), QStringLiteral("双波长等吸收"),
                              QStringLiteral("双波长倍率"), QStringLiteral("双波长线性")};
    for (int i = 0; i < 4; ++i) {
        // The index 0 to 3, in caption order, goes to ChoosePhotometricMode.
        QAction* wave2 = Add(photometric, modes[i], QStringLiteral("mnuWave2_%1").arg(i));
        connect(wave2, &QAction::triggered, &main_, [this, i] { main_.ChoosePhotometricMode(i); });
    }

    QMenu* method = bar->addMenu(QStringLiteral("方法"));
    newMethod = Add(method, QStringLiteral("新建方法"), QStringLiteral("mnuNewMethod"));
    connect(newMethod, &QAction::triggered, &main_, [this] { main_.NewMethod(); });
    cancelNew = Add(method, QStringLiteral("取消新建"), QStringLiteral("mnuCancelNew"));
    // Cancel, save, save-as and edit-limit start disabled here; new method is the only one enabled
    // from the start.
    cancelNew->setEnabled(false);
    connect(cancelNew, &QAction::triggered, &main_, [this] { main_.CancelNewMethod(); });
    saveMethod = shortcut(Add(method, QStringLiteral("保存方法"), QStringLiteral("mnuSaveMethod")),
                          Qt::Key_F2);
    saveMethod->setEnabled(false);
    connect(saveMethod, &QAction::triggered, &main_, [this] { main_.SaveMethod(); });
    saveMethodAs = shortcut(
        Add(method, QStringLiteral("方法另存为"), QStringLiteral("mnuSaveMethodAs")), Qt::Key_F3);
    saveMethodAs->setEnabled(false);
    connect(saveMethodAs, &QAction::triggered, &main_, [this] { main_.SaveMethodAs(); });
    editLimit = shortcut(Add(method, QStringLiteral("编辑指标值"), QStringLiteral("mnuEditZb")),
                         Qt::Key_F8);
    editLimit->setEnabled(false);
    connect(editLimit, &QAction::triggered, &main_, [this] { main_.EditLimit(); });
    // These three are kept for their shortcuts; the status bar edits the values.
    shortcut(Add(method, QStringLiteral("编辑标准号"), QStringLiteral("mnuEditStandard")),
             Qt::Key_F5);
    shortcut(Add(method, QStringLiteral("编辑样品量"), QStringLiteral("mnuEditAmount")),
             Qt::Key_F6);
    shortcut(Add(method, QStringLiteral("编辑备注"), QStringLiteral("mnuEditNote")), Qt::Key_F7);
    method->addSeparator();
    QAction* wayManager = Add(method, QStringLiteral("方法管理器"), QStringLiteral("mnuWayMangt"));
    connect(wayManager, &QAction::triggered, &main_, [this] { main_.OpenMethodManager(); });
    Opens(Add(method, QStringLiteral("查找标准"), QStringLiteral("mnuFindBz")));

    QMenu* dataMenu = bar->addMenu(QStringLiteral("数据"));
    AddMessage(dataMenu, QStringLiteral("设置取样参数"), QStringLiteral("暂无此功能!"));
    calc = Add(dataMenu, QStringLiteral("分析计算"), QStringLiteral("mnuCalc"));
    // Ctrl+Enter from anywhere; plain Enter in the last measured box does the same.
    calc->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    connect(calc, &QAction::triggered, &main_, [this] { main_.Calculate(); });
    QAction* save =
        AddMessage(dataMenu, QStringLiteral("保存分析结果"), QStringLiteral("暂无此功能!"));
    // AddMessage would have named it "mnu保存分析结果"; the toolbar's 保存分析结果 button is linked to
    // saveExcel_, not to this item.
    save->setObjectName(QStringLiteral("mnuSave"));
    saveExcel_ =
        Add(dataMenu, QStringLiteral("保存结果为EXCEL文件"), QStringLiteral("mnuSaveExcel"));
    connect(saveExcel_, &QAction::triggered, &main_, [this] { main_.SaveResultsAsSpreadsheet(); });
    recordPdf_ =
        Add(dataMenu, QStringLiteral("生成原始记录(PDF)…"), QStringLiteral("mnuRecordPdf"));
    connect(recordPdf_, &QAction::triggered, &main_, [this] { main_.MakeAnalysisRecord(); });
    dataPopup = dataMenu->addMenu(QStringLiteral("数据处理"));
    dataPopup->setObjectName(QStringLiteral("pMenuData"));
    testDataAny =
        Add(dataPopup, QStringLiteral("当前行结果分析"), QStringLiteral("mnuTestDataAny"));
    testDataAny->setEnabled(false);  // enabled by a click on a row with more than two replicates
    // Reads replicate columns 1 to kReplicates of the grid's current row as text and hands them to
    // AnalyseResultRow.
    connect(testDataAny, &QAction::triggered, &main_, [this] {
        const int row = main_.Grid().CurrentRow();
        QStringList replicates;
        for (int r = 1; r <= ResultSheet::kReplicates; ++r)
            replicates << main_.Grid().Text(row, ResultSheet::ReplicateColumn(r));
        AnalyseResultRow(&main_, replicates);
    });
    log = Add(dataPopup, QStringLiteral("负对数值"), QStringLiteral("mnuLog"));
    log->setEnabled(false);
    connect(log, &QAction::triggered, &main_, [this] { main_.NegativeLog(); });
    dataMenu->addSeparator();
    // F12 estimates for the panel in use through EstimateForPanel.
    connect(shortcut(Add(dataMenu, QStringLiteral("估算滴定量/沉淀量/吸光度"),
                         QStringLiteral("mnuEstimate")),
                     Qt::Key_F12),
            &QAction::triggered, &main_, [this] { main_.EstimateForPanel(); });
    QMenu* titration = dataMenu->addMenu(QStringLiteral("滴定"));
    connect(
        shortcut(Add(titration, QStringLiteral("称样量估算"), QStringLiteral("mnuSampleEstimate")),
                 Qt::Key_F11),
        &QAction::triggered, &main_, [this] { main_.EstimateSample(); });
    connect(shortcut(Add(titration, QStringLiteral("计算公式"), QStringLiteral("mnuFormula")),
                     Qt::Key_F4),
            &QAction::triggered, &main_, [this] { main_.ShowFormula(); });
    connect(Add(titration, QStringLiteral("分析步骤"), QStringLiteral("mnuProcedure")),
            &QAction::triggered, &main_, [this] { main_.ShowProcedure(); });
    conductometric_ =
        Add(titration, QStringLiteral("电导滴定法"), QStringLiteral("mnuConductometric"));
    connect(conductometric_, &QAction::triggered, &main_, [this] {
        // From the menu the dialog stands beside the workbench; "确定" still fills the volume.
        ShowConductometric(&main_,
                           [this](const QString& volume) { main_.SetTitrantVolume(volume); });
    });
    // The potentiometric item has no handler connected.
    Add(titration, QStringLiteral("电位滴定法"), QStringLiteral("mnuPotentiometric"));
    // With an empty name the item is called "mnu" plus its caption, and that is the command Opens
    // passes on.
    Opens(Add(dataMenu, QStringLiteral("标准溶液标定"), {}));
    Opens(Add(dataMenu, QStringLiteral("标准溶液管理"), {}));
    QMenu* spectro = dataMenu->addMenu(QStringLiteral("分光光度法"));
    Opens(Add(spectro, QStringLiteral("标准加入法"), QStringLiteral("mnuStdAddition")));
    // After a curve is saved, the callback refills the workbench's curve list; newCurve_ is kept
    // for the toolbar.
    newCurve_ = Add(dataMenu, QStringLiteral("新建标准曲线"), QStringLiteral("mnuNewCurve"));
    connect(newCurve_, &QAction::triggered, &main_,
            [this] { ShowStandardCurve(&main_, [this] { main_.RefillCurveList(); }); });
    Opens(Add(dataMenu, QStringLiteral("杂质溶液配制"), {}));

    QMenu* general = bar->addMenu(QStringLiteral("通用"));
    // Five placeholders under 通用, each disabled until a window command with its derived name
    // exists.
    for (const char* text :
         {"密度测定", "离子计测定", "溶解固形物和电导率的测定", "混合碱分析", "混合铵盐分析"})
        AddPending(general, QString::fromUtf8(text), {});

    QMenu* reference = bar->addMenu(QStringLiteral("资料"));
    tables_ = Opens(Add(reference, QStringLiteral("数据表"), QStringLiteral("mnuTables")));
    AddPending(reference, QStringLiteral("网络"), {});
    AddPending(reference, QStringLiteral("化学文章规范"), {});
    Opens(Add(reference, QStringLiteral("元素周期和分析方法表"), {}));
    Opens(Add(reference, QStringLiteral("化合物管理器"), {}));

    QMenu* solutions = bar->addMenu(QStringLiteral("溶液"));
    preparation_ = Opens(Add(solutions, QStringLiteral("溶液配制"), {}));
    Opens(Add(solutions, QStringLiteral("溶液稀释"), {}));
    Opens(Add(solutions, QStringLiteral("溶液混合浓度"), {}));
    Opens(Add(solutions, QStringLiteral("浓度单位转换"), {}));
    AddPending(solutions, QStringLiteral("当量滴定计算"), {});
    ph_ = Opens(Add(solutions, QStringLiteral("PH计算"), QStringLiteral("mnuPH")));
    Opens(Add(solutions, QStringLiteral("pX和Cx转换"), {}));
    Opens(Add(solutions, QStringLiteral("难溶饱和溶液离子浓度"), {}));
    Opens(Add(solutions, QStringLiteral("沉淀平衡计算"), {}));
    AddMessage(solutions, QStringLiteral("电离平衡计算"), QStringLiteral("暂无此功能!"));

    QMenu* tools = bar->addMenu(QStringLiteral("工具(&T)"));
    Opens(Add(tools, QStringLiteral("设置式量计算和文件夹"), {}));
    connect(Add(tools, QStringLiteral("设置颜色"), QStringLiteral("mnuColors")),
            &QAction::triggered, this, [this] {
                OpenWindowCommand(QStringLiteral("mnuColors"), &main_);  // modal
                main_.ReapplyColors();  // the workbench takes the new colours at once
            });
    calculator_ = Opens(Add(tools, QStringLiteral("计算器"), QStringLiteral("mnuCalculator")));
    Opens(Add(tools, QStringLiteral("两数的百分率"), QStringLiteral("mnuPerCalc")));
    Opens(Add(tools, QStringLiteral("数据分析和统计"), QStringLiteral("mnuDataAny")));
    Opens(Add(tools, QStringLiteral("两点间线性插入"), QStringLiteral("mnuLineInsert")));
    AddPending(tools, QStringLiteral("线性方程组"), {});
    formulaWeight_ =
        Opens(Add(tools, QStringLiteral("分子量计算器"), QStringLiteral("mnuFormulaWeight")));
    balance_ = Opens(Add(tools, QStringLiteral("方程配平"), QStringLiteral("mnuBalance")));
    for (const char* text : {"反应方程物料衡算", "物料配方", "称量计算"})
        AddPending(tools, QString::fromUtf8(text), {});
    Opens(Add(tools, QStringLiteral("换算系数"), {}));
    Opens(Add(tools, QStringLiteral("不同式量的百分含量换算"), {}));
    Opens(Add(tools, QStringLiteral("络合曲线"), {}));

    connect(Add(tools, QStringLiteral("恢复备份…"), QStringLiteral("mnuRestoreBackup")),
            &QAction::triggered, this, [this] {
                // DatabaseRestored runs only when RestoreBackup reports success.
                if (RestoreBackup(&main_)) main_.DatabaseRestored();
            });

    QMenu* help = bar->addMenu(QStringLiteral("帮助(&H)"));
    connect(shortcut(Add(help, QStringLiteral("帮助文件"), QStringLiteral("mnuHelp")), Qt::Key_F1),
            &QAction::triggered, this, [this] { OpenHelp(); });
    connect(Add(help, QStringLiteral("关于(&A) "), QStringLiteral("mnuAbout")), &QAction::triggered,
            this, [] {
                ShowMessage(QStringLiteral("Tavrix 化学分析工作台\n版本 0.1\n\nMIT 许可"),
                            QStringLiteral("关于 Tavrix"), MessageIcon::Information);
            });

    // The maintenance menu, shown by double-clicking the caption-less label above the panels.
    designMenu_ = bar->addMenu(QStringLiteral("设计"));
    // The menu is hidden at the end of BuildMenus; ToggleDesignMenu and HideDesignMenu change its
    // visibility afterwards.
    designMenu_->setObjectName(QStringLiteral("mnuDesign"));
    connect(Add(designMenu_, QStringLiteral("打开化学资料库"), QStringLiteral("mnuOpenMainDb")),
            &QAction::triggered, this,
            [this] { OpenDocument(main_.App().appFolder + QStringLiteral("化学资料库.db")); });
    connect(Add(designMenu_, QStringLiteral("打开客户资料库"), QStringLiteral("mnuOpenCustomerDb")),
            &QAction::triggered, this,
            [this] { OpenDocument(main_.App().appFolder + QStringLiteral("客户资料库.db")); });
    Opens(Add(designMenu_, QStringLiteral("表管理器"), QStringLiteral("mnuTableManager")));
    connect(Add(designMenu_, QStringLiteral("打印菜单"), QStringLiteral("mnuPrintMenus")),
            &QAction::triggered, this, [this] { PrintMenus(); });
    designMenu_->menuAction()->setVisible(false);

    // The titrant button asks which titration gives the end point.
    if (auto* endPoint = main_.findChild<QPushButton*>(QStringLiteral("CmdDW"))) {
        // Only when the form has a CmdDW button is it enabled and connected; a chosen volume goes
        // to SetTitrantVolume, a cancel leaves the volume as it is.
        endPoint->setEnabled(true);
        connect(endPoint, &QPushButton::clicked, &main_, [this] {
            if (const auto volume = ChooseTitrationEndPoint(&main_))
                main_.SetTitrantVolume(*volume);
        });
    }
    // The items waiting for a window: those whose window an area registered open it.
    for (auto it = pending_.begin(); it != pending_.end();) {
        // erase returns the next iterator, so the iterator is advanced by hand only on the branch
        // that keeps the item.
        if (!HasWindowCommand((*it)->objectName())) {
            ++it;
            continue;
        }
        (*it)->setEnabled(true);
        // A registered item loses its disabled state and is connected like any other Opens item,
        // then leaves pending_.
        Opens(*it);
        it = pending_.erase(it);
    }
}

void WorkbenchMenus::BuildToolbar() {
    // The toolbar: each button's key is also its tooltip, and it follows its menu command.
    // Thirteen text buttons in two rows, so that every one shows at the window's designed
    // width (one row would push the last ones behind the overflow arrow).
    QToolBar* first = main_.addToolBar(QStringLiteral("Toolbar1"));
    // Object names distinguish the two bars for Qt's saved window state.
    first->setObjectName(QStringLiteral("Toolbar1"));
    // The break starts a new row, so the second bar sits under the first.
    main_.addToolBarBreak();
    QToolBar* second = main_.addToolBar(QStringLiteral("Toolbar2"));
    second->setObjectName(QStringLiteral("Toolbar2"));
    // The button lambda captures toolbar by reference, so switching it to the second bar sends the
    // following buttons there.
    QToolBar* toolbar = first;
    for (QToolBar* t : {first, second}) {
        t->setMovable(false);
        t->setFloatable(false);
    }
    // Every button's object name starts with "Toolbar1_", even on the second bar; a null command
    // leaves a plain button with no link and no entry for syncing.
    const auto button = [this, &toolbar](const QString& key, QAction* command) {
        QAction* b = toolbar->addAction(key);
        b->setObjectName(QStringLiteral("Toolbar1_") + key);
        b->setToolTip(key);
        if (command) {
            // A button click triggers the menu action, so both run the same handler.
            connect(b, &QAction::triggered, command, &QAction::trigger);
            toolbarCommands_.append(qMakePair(b, command));
        }
    };
    button(QStringLiteral("新建标准曲线"), newCurve_);
    button(QStringLiteral("电导滴定法"), conductometric_);
    button(QStringLiteral("原始记录"), recordPdf_);
    button(QStringLiteral("分析计算"), calc);
    button(QStringLiteral("保存分析结果"), saveExcel_);
    button(QStringLiteral("清除输入数据"), cls_);
    button(QStringLiteral("清除分析结果"), calcValue_);
    toolbar = second;
    button(QStringLiteral("计算器"), calculator_);
    button(QStringLiteral("式量计算"), formulaWeight_);
    button(QStringLiteral("方程配平"), balance_);
    button(QStringLiteral("PH计算"), ph_);
    button(QStringLiteral("溶液配制"), preparation_);
    button(QStringLiteral("数据表"), tables_);
    // Copies the commands' current enabled state to their buttons once the toolbar is built.
    SyncToolbarButtons();
}

// Same steps as FrmMain::OpenAnyFile, with the program folder taken from main_.App().
void WorkbenchMenus::OpenAnyFile() {
    FileDialogRequest request;
    request.title = QStringLiteral("打开");
    request.folder = Option(option::kOpenFolder);
    request.filter = QStringLiteral(
        "所有文件|*.*|文本文件|*.txt|PDF文件|*.pdf|WORD文件|*.doc|丰富格式文件|*.rtf|"
        "电子书文件|*.chm;*.hlp|网页文件|*.htlm;*.htm");
    const QString file = Prompt().OpenFileName(request);
    if (file.isEmpty()) return;
    QDir::setCurrent(main_.App().appFolder);
    OpenDocument(file);  // a file the desktop cannot open shows nothing
}

void WorkbenchMenus::OpenHelp() {
    // The menu opens the table of contents; F1 opens the page of the window in use.
    HelpWindow::Show(&main_, {});
}

// Visibility is flipped from the action's own state, with no separate flag kept.
void WorkbenchMenus::ToggleDesignMenu() {
    QAction* menu = designMenu_->menuAction();
    menu->setVisible(!menu->isVisible());
}

void WorkbenchMenus::HideDesignMenu() { designMenu_->menuAction()->setVisible(false); }

// Same walk as FrmMain::PrintMenus, over main_'s menu bar: captions ending in 'h' are skipped but
// their submenus are still listed.
void WorkbenchMenus::PrintMenus() {
    QString text;
    const std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            if (a->isSeparator()) continue;
            const QString caption = a->text();
            if (!caption.endsWith('h'))
                text += QStringLiteral("\n[ ") + caption + QStringLiteral(" ]");
            if (a->menu()) walk(a->menu()->actions());
        }
    };
    walk(main_.menuBar()->actions());
    ShowTextWindow(text, 0);
}

}  // namespace tavrix
