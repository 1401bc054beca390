// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// The workbench's menu bar and toolbar.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "ui/chem/chem_windows.h"
#include "ui/common/prompt.h"
#include "ui/common/spreadsheet.h"
#include "ui/management/frm_mdb_tabel.h"
#include "ui/management/frm_table_manager.h"
#include "ui/management/frm_way_mangt.h"
#include "ui/workbench/frm_main.h"
#include "ui_frm_main.h"

namespace tavrix {

// Every menu item is made here. With a menu, the action is added to that menu and owned by it;
// with no menu, it becomes a loose action owned by the window. An empty name becomes "mnu" plus
// the text, so an unnamed "计算器" item would be found as "mnu计算器" by Command.
QAction* FrmMain::AddCommand(QMenu* menu, const QString& text, const QString& name) {
    QAction* a = menu ? menu->addAction(text) : new QAction(text, this);
    a->setObjectName(name.isEmpty() ? QStringLiteral("mnu") + text : name);
    return a;
}

// Builds an item whose only effect is an information box with the given message. No name is
// passed, so the item gets the "mnu"-plus-text name.
QAction* FrmMain::AddMessageCommand(QMenu* menu, const QString& text, const QString& message) {
    QAction* a = AddCommand(menu, text, {});
    connect(a, &QAction::triggered, this, [message] {
        ShowMessage(message, QStringLiteral("Tavrix"), MessageIcon::Information);
    });
    return a;
}

QAction* FrmMain::AddPendingCommand(QMenu* menu, const QString& text, const QString& name) {
    // A window that the program does not offer yet: the item keeps its place, disabled.
    QAction* a = AddCommand(menu, text, name);
    a->setEnabled(false);
    // The list is what PendingCommands returns, so every disabled placeholder made here can be
    // reached from one place.
    pendingCommands_ << a;
    return a;
}

// findChild searches the window's whole object tree, menus included, and gives nullptr when no
// action has the name. With two equal names it returns only one of them, so names passed to
// AddCommand should stay distinct.
QAction* FrmMain::Command(const QString& name) const { return findChild<QAction*>(name); }

void FrmMain::OpenMethodManager() {
    // The workbench steps aside while the catalogue is curated, and starts afresh when the
    // manager changed what its tree shows.
    hide();
    FrmWayMangt manager(this);
    // exec blocks until the manager closes, so the check below sees its final answer.
    manager.exec();
    // FormLoad repeats every start-up step, reloading the catalogue, and shows the window itself.
    if (manager.CatalogueChanged()) FormLoad();
    // Needed when the catalogue did not change, because FormLoad was not run to show the window
    // again.
    show();
}

void FrmMain::SetUpMenus() {
    QMenuBar* bar = menuBar();
    // Returns its action so that a shortcut can be set inside the AddCommand and connect calls
    // below.
    const auto shortcut = [](QAction* a, Qt::Key key) {
        a->setShortcut(QKeySequence(key));
        return a;
    };

    QMenu* file = bar->addMenu(QStringLiteral("文件(&F)"));
    connect(AddCommand(file, QStringLiteral("打开"), QStringLiteral("mnuOpen")),
            &QAction::triggered, this, [this] { OpenAnyFile(); });
    connect(AddCommand(file, QStringLiteral("新建EXCEL"), QStringLiteral("mnuNewExcel")),
            &QAction::triggered, this, [this] { NewSpreadsheet({}, app_.appFolder); });
    AddPendingCommand(file, QStringLiteral("分析员管理"), QStringLiteral("mnuAnalysts"));
    file->addSeparator();
    mnuExit_ = AddCommand(file, QStringLiteral("退出(&X)"), QStringLiteral("mnuExit"));
    // Closing through QWidget::close sends a close event, so the overridden closeEvent applies to
    // this item as it does to the window's close button.
    connect(mnuExit_, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = bar->addMenu(QStringLiteral("编辑"));
    // Commands like this one are kept as members because the toolbar at the end forwards its
    // buttons to them.
    mnuCls_ = AddCommand(edit, QStringLiteral("清除输入数据"), QStringLiteral("mnuCls"));
    connect(mnuCls_, &QAction::triggered, this, [this] { ClearInputs(); });
    mnuCalcValue_ =
        AddCommand(edit, QStringLiteral("清除计算结果"), QStringLiteral("mnuCalcValue"));
    connect(mnuCalcValue_, &QAction::triggered, this, [this] { ClearResults(); });

    QMenu* show = bar->addMenu(QStringLiteral("显示"));
    const QString panelItems[3] = {QStringLiteral("滴定法"), QStringLiteral("重量法"),
                                   QStringLiteral("干燥法")};
    // The index i follows ChoosePanelFromMenu's numbering: 0 titration, 1 gravimetric, 2 drying.
    // The items are checkable so the chosen panel can carry a tick. Only the first item gets F9.
    for (int i = 0; i < 3; ++i) {
        mnuAnyType_[i] = AddCommand(show, panelItems[i], QStringLiteral("mnuAnyType_%1").arg(i));
        mnuAnyType_[i]->setCheckable(true);
        connect(mnuAnyType_[i], &QAction::triggered, this, [this, i] { ChoosePanelFromMenu(i); });
    }
    shortcut(mnuAnyType_[0], Qt::Key_F9);
    QMenu* photometric = show->addMenu(QStringLiteral("光度法"));
    const QString modes[4] = {QStringLiteral("单波长"), QStringLiteral("双波长等吸收"),
                              QStringLiteral("双波长倍率"), QStringLiteral("双波长线性")};
    // i is the photometric mode 0 to 3 in the order of modes. Unlike the panel items, these are
    // not checkable.
    for (int i = 0; i < 4; ++i) {
        mnuWave2_[i] = AddCommand(photometric, modes[i], QStringLiteral("mnuWave2_%1").arg(i));
        connect(mnuWave2_[i], &QAction::triggered, this, [this, i] { ChoosePhotometricMode(i); });
    }

    QMenu* method = bar->addMenu(QStringLiteral("方法"));
    mnuNewMethod_ = AddCommand(method, QStringLiteral("新建方法"), QStringLiteral("mnuNewMethod"));
    connect(mnuNewMethod_, &QAction::triggered, this, [this] { NewMethod(); });
    mnuCancelNew_ = AddCommand(method, QStringLiteral("取消新建"), QStringLiteral("mnuCancelNew"));
    // Cancelling a new method, saving, saving-as and editing the limit all start disabled; nothing
    // in this function turns them on.
    mnuCancelNew_->setEnabled(false);
    connect(mnuCancelNew_, &QAction::triggered, this, [this] { CancelNewMethod(); });
    mnuSaveMethod_ =
        shortcut(AddCommand(method, QStringLiteral("保存方法"), QStringLiteral("mnuSaveMethod")),
                 Qt::Key_F2);
    mnuSaveMethod_->setEnabled(false);
    connect(mnuSaveMethod_, &QAction::triggered, this, [this] { SaveMethod(); });
    mnuSaveMethodAs_ = shortcut(
        AddCommand(method, QStringLiteral("方法另存为"), QStringLiteral("mnuSaveMethodAs")),
        Qt::Key_F3);
    mnuSaveMethodAs_->setEnabled(false);
    connect(mnuSaveMethodAs_, &QAction::triggered, this, [this] { SaveMethodAs(); });
    mnuEditZb_ = shortcut(
        AddCommand(method, QStringLiteral("编辑指标值"), QStringLiteral("mnuEditZb")), Qt::Key_F8);
    mnuEditZb_->setEnabled(false);
    connect(mnuEditZb_, &QAction::triggered, this, [this] { EditLimit(); });
    // These three are kept for their shortcuts; the status bar edits the values.
    shortcut(AddCommand(method, QStringLiteral("编辑标准号"), QStringLiteral("mnuEditStandard")),
             Qt::Key_F5);
    shortcut(AddCommand(method, QStringLiteral("编辑样品量"), QStringLiteral("mnuEditAmount")),
             Qt::Key_F6);
    shortcut(AddCommand(method, QStringLiteral("编辑备注"), QStringLiteral("mnuEditNote")),
             Qt::Key_F7);
    method->addSeparator();
    mnuWayManager_ =
        AddCommand(method, QStringLiteral("方法管理器"), QStringLiteral("mnuWayMangt"));
    connect(mnuWayManager_, &QAction::triggered, this, [this] { OpenMethodManager(); });
    AddPendingCommand(method, QStringLiteral("查找标准"), QStringLiteral("mnuFindBz"));

    QMenu* dataMenu = bar->addMenu(QStringLiteral("数据"));
    AddMessageCommand(dataMenu, QStringLiteral("设置取样参数"), QStringLiteral("暂无此功能!"));
    mnuCalc_ = AddCommand(dataMenu, QStringLiteral("分析计算"), QStringLiteral("mnuCalc"));
    connect(mnuCalc_, &QAction::triggered, this, [this] { Calculate(); });
    mnuSave_ =
        AddMessageCommand(dataMenu, QStringLiteral("保存分析结果"), QStringLiteral("暂无此功能!"));
    // AddMessageCommand named this item "mnu保存分析结果"; the fixed name set here lets Command find it
    // as "mnuSave" instead.
    mnuSave_->setObjectName(QStringLiteral("mnuSave"));
    mnuSaveExcel_ =
        AddCommand(dataMenu, QStringLiteral("保存结果为EXCEL文件"), QStringLiteral("mnuSaveExcel"));
    connect(mnuSaveExcel_, &QAction::triggered, this, [this] { SaveResultsAsSpreadsheet(); });
    pMenuData_ = dataMenu->addMenu(QStringLiteral("数据处理"));
    // The submenu is kept by pointer and given a name so that it, too, can be found by name.
    pMenuData_->setObjectName(QStringLiteral("pMenuData"));
    // The statistics window of the current row comes with the statistics tools.
    mnuTestDataAny_ = AddPendingCommand(pMenuData_, QStringLiteral("当前行结果分析"),
                                        QStringLiteral("mnuTestDataAny"));
    mnuLog_ = AddCommand(pMenuData_, QStringLiteral("负对数值"), QStringLiteral("mnuLog"));
    // Starts disabled; when enabled, it acts on the grid's current cell.
    mnuLog_->setEnabled(false);
    connect(mnuLog_, &QAction::triggered, this, [this] { NegativeLog(); });
    dataMenu->addSeparator();
    // F12 estimates by whichever panel is shown, while F11 and F4 sit under the titration submenu.
    connect(shortcut(AddCommand(dataMenu, QStringLiteral("估算滴定量/沉淀量/吸光度"),
                                QStringLiteral("mnuEstimate")),
                     Qt::Key_F12),
            &QAction::triggered, this, [this] { EstimateForPanel(); });
    QMenu* titration = dataMenu->addMenu(QStringLiteral("滴定"));
    connect(shortcut(AddCommand(titration, QStringLiteral("称样量估算"),
                                QStringLiteral("mnuSampleEstimate")),
                     Qt::Key_F11),
            &QAction::triggered, this, [this] { EstimateSample(); });
    connect(
        shortcut(AddCommand(titration, QStringLiteral("计算公式"), QStringLiteral("mnuFormula")),
                 Qt::Key_F4),
        &QAction::triggered, this, [this] { ShowFormula(); });
    connect(AddCommand(titration, QStringLiteral("分析步骤"), QStringLiteral("mnuProcedure")),
            &QAction::triggered, this, [this] { ShowProcedure(); });
    mnuConductometric_ = AddPendingCommand(titration, QStringLiteral("电导滴定法"),
                                           QStringLiteral("mnuConductometric"));
    AddCommand(titration, QStringLiteral("电位滴定法"), QStringLiteral("mnuPotentiometric"));
    AddPendingCommand(dataMenu, QStringLiteral("标准溶液标定"), {});
    AddPendingCommand(dataMenu, QStringLiteral("标准溶液管理"), {});
    QMenu* spectro = dataMenu->addMenu(QStringLiteral("分光光度法"));
    AddPendingCommand(spectro, QStringLiteral("标准加入法"), {});
    mnuNewCurve_ =
        AddPendingCommand(dataMenu, QStringLiteral("新建标准曲线"), QStringLiteral("mnuNewCurve"));
    AddPendingCommand(dataMenu, QStringLiteral("杂质溶液配制"), {});

    QMenu* general = bar->addMenu(QStringLiteral("通用"));
    // Each text is a UTF-8 literal turned into a QString. These items get no name, so each is
    // named "mnu" plus its text.
    for (const char* text :
         {"密度测定", "离子计测定", "溶解固形物和电导率的测定", "混合碱分析", "混合铵盐分析"})
        AddPendingCommand(general, QString::fromUtf8(text), {});

    QMenu* reference = bar->addMenu(QStringLiteral("资料"));
    mnuTables_ = AddCommand(reference, QStringLiteral("数据表"), QStringLiteral("mnuTables"));
    connect(mnuTables_, &QAction::triggered, this, [this] {
        FrmMdbTabel chooser(this);
        chooser.exec();
    });
    AddPendingCommand(reference, QStringLiteral("网络"), {});
    AddPendingCommand(reference, QStringLiteral("化学文章规范"), {});
    AddPendingCommand(reference, QStringLiteral("元素周期和分析方法表"), {});
    AddPendingCommand(reference, QStringLiteral("化合物管理器"), {});

    QMenu* solutions = bar->addMenu(QStringLiteral("溶液"));
    for (const char* text :
         {"溶液配制", "溶液稀释", "溶液混合浓度", "浓度单位转换", "当量滴定计算"})
        AddPendingCommand(solutions, QString::fromUtf8(text), {});
    // Kept by pointer for the toolbar's "PH计算" button.
    mnuPh_ = AddPendingCommand(solutions, QStringLiteral("PH计算"), QStringLiteral("mnuPH"));
    AddPendingCommand(solutions, QStringLiteral("pX和Cx转换"), {});
    AddPendingCommand(solutions, QStringLiteral("难溶饱和溶液离子浓度"), {});
    // These two items show a message when chosen instead of being disabled.
    AddMessageCommand(solutions, QStringLiteral("沉淀平衡计算"), QStringLiteral("暂无此功能"));
    AddMessageCommand(solutions, QStringLiteral("电离平衡计算"), QStringLiteral("暂无此功能!"));
    // The first action of this menu is the "溶液配制" item from the loop above, so this line depends
    // on that loop staying first in the menu.
    mnuPreparation_ = solutions->actions().first();

    QMenu* tools = bar->addMenu(QStringLiteral("工具(&T)"));
    AddPendingCommand(tools, QStringLiteral("设置式量计算和文件夹"), {});
    AddPendingCommand(tools, QStringLiteral("设置颜色"), QStringLiteral("mnuColors"));
    mnuCalculator_ = AddCommand(tools, QStringLiteral("计算器"), QStringLiteral("mnuCalculator"));
    connect(mnuCalculator_, &QAction::triggered, this, [this] { ShowCalculator(this); });
    for (const char* text : {"两数的百分率", "数据分析和统计", "两点间线性插入", "线性方程组"})
        AddPendingCommand(tools, QString::fromUtf8(text), {});
    mnuFormulaWeight_ =
        AddCommand(tools, QStringLiteral("分子量计算器"), QStringLiteral("mnuFormulaWeight"));
    connect(mnuFormulaWeight_, &QAction::triggered, this,
            [this] { ShowFormulaWeightCalculator(this); });
    mnuBalance_ = AddCommand(tools, QStringLiteral("方程配平"), QStringLiteral("mnuBalance"));
    connect(mnuBalance_, &QAction::triggered, this, [this] { ShowEquationBalancer(this); });
    for (const char* text : {"反应方程物料衡算", "物料配方", "称量计算", "换算系数",
                             "不同式量的百分含量换算", "络合曲线"})
        AddPendingCommand(tools, QString::fromUtf8(text), {});

    QMenu* help = bar->addMenu(QStringLiteral("帮助(&H)"));
    connect(shortcut(AddCommand(help, QStringLiteral("帮助文件"), QStringLiteral("mnuHelp")),
                     Qt::Key_F1),
            &QAction::triggered, this, [this] { OpenHelp(); });
    // The about box needs no window state, so its lambda captures nothing.
    connect(AddCommand(help, QStringLiteral("关于(&A) "), QStringLiteral("mnuAbout")),
            &QAction::triggered, this, [] {
                ShowMessage(QStringLiteral("Tavrix 化学分析工作台\n版本 0.1\n\nMIT 许可"),
                            QStringLiteral("关于 Tavrix"), MessageIcon::Information);
            });

    // The maintenance menu, shown by double-clicking the caption-less label above the panels.
    designMenu_ = bar->addMenu(QStringLiteral("设计"));
    designMenu_->setObjectName(QStringLiteral("mnuDesign"));
    connect(
        AddCommand(designMenu_, QStringLiteral("打开化学资料库"), QStringLiteral("mnuOpenMainDb")),
        &QAction::triggered, this,
        [this] { OpenDocument(app_.appFolder + QStringLiteral("化学资料库.db")); });
    connect(AddCommand(designMenu_, QStringLiteral("打开客户资料库"),
                       QStringLiteral("mnuOpenCustomerDb")),
            &QAction::triggered, this,
            [this] { OpenDocument(app_.appFolder + QStringLiteral("客户资料库.db")); });
    mnuTableManager_ =
        AddCommand(designMenu_, QStringLiteral("表管理器"), QStringLiteral("mnuTableManager"));
    connect(mnuTableManager_, &QAction::triggered, this, [this] {
        auto* manager = new FrmTableManager(this);  // modeless, released when closed
        // WA_DeleteOnClose frees each manager when it is closed, so every click opens a fresh one
        // and nothing here has to keep the pointer.
        manager->setAttribute(Qt::WA_DeleteOnClose);
        manager->show();
    });
    connect(AddCommand(designMenu_, QStringLiteral("打印菜单"), QStringLiteral("mnuPrintMenus")),
            &QAction::triggered, this, [this] { PrintMenus(); });
    // Hiding the menu's action takes the whole menu off the bar, while its actions remain findable
    // by name through Command.
    designMenu_->menuAction()->setVisible(false);

    // The toolbar: each button's key is also its tooltip, and it follows its menu command.
    QToolBar* toolbar = addToolBar(QStringLiteral("Toolbar1"));
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setMovable(false);
    // Thirteen text buttons share the fixed window's width.
    QFont small = toolbar->font();
    // The toolbar font is scaled to 85%; for example, 9 points becomes 7.65 points.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    toolbar->setFont(small);
    toolbar->setStyleSheet(QStringLiteral("QToolButton { padding: 1px 0px; margin: 0px; }"));
    // Each button is a new toolbar action named "Toolbar1_" plus its key. With a command,
    // triggering the button triggers that command, so the menu item's own handler runs, and the
    // pair is kept in toolbarCommands_.
    const auto button = [this, toolbar](const QString& key, QAction* command) {
        QAction* b = toolbar->addAction(key);
        b->setObjectName(QStringLiteral("Toolbar1_") + key);
        b->setToolTip(key);
        if (command) {
            connect(b, &QAction::triggered, command, &QAction::trigger);
            toolbarCommands_.append(qMakePair(b, command));
        }
    };
    // Every command pointer must be set before this point; building the toolbar earlier would hand
    // nullptr to button and leave those buttons unconnected. The first two buttons forward to
    // placeholder commands that start disabled.
    button(QStringLiteral("新建标准曲线"), mnuNewCurve_);
    button(QStringLiteral("电导滴定法"), mnuConductometric_);
    button(QStringLiteral("原始记录"), nullptr);  // no action
    button(QStringLiteral("分析计算"), mnuCalc_);
    // This button forwards to the spreadsheet export, not to the "保存分析结果" item, which only shows a
    // message.
    button(QStringLiteral("保存分析结果"), mnuSaveExcel_);
    button(QStringLiteral("清除输入数据"), mnuCls_);
    button(QStringLiteral("清除分析结果"), mnuCalcValue_);
    button(QStringLiteral("计算器"), mnuCalculator_);
    button(QStringLiteral("式量计算"), mnuFormulaWeight_);
    button(QStringLiteral("方程配平"), mnuBalance_);
    button(QStringLiteral("PH计算"), mnuPh_);
    button(QStringLiteral("溶液配制"), mnuPreparation_);
    button(QStringLiteral("数据表"), mnuTables_);
    // Called once, after all pairs exist, so the buttons start in step with the command states set
    // above.
    SyncToolbarButtons();
}

}  // namespace tavrix
