// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// Workbench commands: estimates, the formula, clearing, help, the menus, and storing methods.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

#include "support/prompter.h"
#include "ui/common/text_viewer.h"
#include "ui/workbench/result_grid.h"
#include "ui/workbench/status_panels.h"
#include "ui/workbench/workbench_fixture.h"

namespace tavrix {
namespace {

using test::ClickNode;
using test::Find;
using test::Scalar;

// Trigger asserts that a command exists and is enabled before running it, so a disabled command
// fails the test instead of doing nothing.
class CommandsTest : public FrmMainTest {
  protected:
    // Writes the box directly, without key events.
    void Set(const char* name, const QString& text) {
        Find<QLineEdit>(main_.get(), name)->setText(text);
    }
    void Trigger(const char* name) {
        QAction* a = main_->Command(QString::fromUtf8(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
};

TEST_F(CommandsTest, TitrantVolumeForTheLimit) {
    // ComSpace "无" drops the blank. The limit 98.5 less the additive 0.5 is 98.0, so V = 98 × 10 ×
    // 0.5 / (0.1 × 40) = 122.50 ml.
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    main_->Grid().SetLimit(1, "≥98.5");
    test::Choose(main_.get(), "ComSpace", "无");
    Set("Text9", "40");
    Set("Text1", "0.5");
    Set("TxtAddValue", "0.5");
    Trigger("mnuEstimate");  // F12
    EXPECT_EQ(main_->Status().Text(3), "滴定量:122.50ml");
    EXPECT_FLOAT_EQ(main_->State().pickedValue, 98.0f);

    // A range gives two volumes, smaller first.
    main_->Grid().SetLimit(1, "90-100");
    // Double-clicking Text4 runs the same estimate as the menu command.
    QTest::mouseDClick(Find<QLineEdit>(main_.get(), "Text4"), Qt::LeftButton);
    EXPECT_EQ(main_->Status().Text(3),
              "滴定量:111.88-124.38ml");  // 89.5 and 99.5 after the additive
}

TEST_F(CommandsTest, SampleAmountAsksForAConcentrationWhenTheLimitHasNone) {
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    // "合格" carries no number, so the command asks for a sample concentration. Answering 0 leaves
    // the sample amount as it was.
    main_->Grid().SetLimit(1, "合格");
    test::ScriptedPrompter prompter;
    prompter.ExpectInput(QString("0"));
    Trigger("mnuSampleEstimate");  // F11
    EXPECT_EQ(prompter.Last().title, "样品浓度");
    EXPECT_EQ(main_->Status().Text(2), "样品量:2.00");  // unchanged

    main_->Grid().SetLimit(1, "≥98.0");
    test::Choose(main_.get(), "ComSpace", "无");
    Set("Text9", "40");
    Set("Text4", "20");
    // With ≥98.0, m = 0.1 × 20 × 40 / (10 × 98) ≈ 0.082.
    Trigger("mnuSampleEstimate");
    EXPECT_EQ(main_->Status().Text(2), "样品:0.082");
}

TEST_F(CommandsTest, FormulaOfABackTitrationWithBlank) {
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");  // additive -0.3, titrant blank
    // An excess concentration in Text5 and its volume in Combo2 make this a back titration. The
    // formula then subtracts the titrant term with its blank V0 from C1*V1 and ends with the
    // method's additive.
    Set("Text5", "0.2");
    Find<QComboBox>(main_.get(), "Combo2")->setEditText("25");
    test::ScriptedPrompter prompter;
    prompter.ExpectMessage();
    Trigger("mnuFormula");  // F4
    EXPECT_EQ(prompter.Last().title, "计算公式");
    EXPECT_EQ(prompter.Last().text.section('\n', 0, 0), "X=K(C1*V1-C*(V-V0))N/10m-0.3");
}

TEST_F(CommandsTest, DecimalsSpinnerSetsTheResultDecimals) {
    // The spinner starts at 2. Stepping up stores 3 in App(), and the next result shows three
    // decimals.
    auto* decimals = Find<QSpinBox>(main_.get(), "VScroll1");
    // ▲ raises the decimals.
    decimals->stepUp();
    EXPECT_EQ(decimals->value(), 3);
    EXPECT_EQ(main_->App().decimalDigits, 3);
    ClickNode(tree_, "硫酸/灰分/重量法");
    Set("Text15", "20");
    Set("Text26", "21");
    Set("Text24", "15");
    Set("Text23", "15.5");
    Trigger("mnuCalc");
    EXPECT_EQ(main_->Grid().Text(3, 3), "20.580");
}

TEST_F(CommandsTest, ClearInputsOfThePanel) {
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    Set("Text1", "0.5");
    Set("Text4", "20");
    // Clearing empties the sample inputs, while the method's parameters stay.
    Trigger("mnuCls");
    EXPECT_EQ(Text("Text1"), "");
    EXPECT_EQ(Text("Text4"), "");
    EXPECT_EQ(Text("Text9"), "49.04");  // parameters stay
}

TEST_F(CommandsTest, MenusInOrderWithTheirMessages) {
    QStringList titles;
    // Only visible menus count, which leaves out the hidden design menu.
    for (QAction* a : main_->menuBar()->actions())
        if (a->isVisible()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{"文件(&F)", "编辑", "显示", "方法", "数据", "通用", "资料",
                                   "溶液", "工具(&T)", "帮助(&H)"}));
    EXPECT_EQ(main_->Command("mnuSaveMethod")->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(main_->Command("mnuEstimate")->shortcut(), QKeySequence(Qt::Key_F12));

    test::ScriptedPrompter prompter;
    // Both unfinished items must raise the same message.
    for (const char* item : {"mnu设置取样参数", "mnu电离平衡计算"}) {
        prompter.ExpectMessage();
        Trigger(item);
    }
    const auto& p = prompter.Prompts();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].text, "暂无此功能!");
    EXPECT_EQ(p[1].text, "暂无此功能!");
    // "帮助文件" opens the manual instead of a message (the scripted prompter fails on any).
    EXPECT_EQ(main_->Command("mnuHelp")->shortcut(), QKeySequence(Qt::Key_F1));
    // p refers to the prompter's live list, so its unchanged size shows that Help raised no
    // prompt.
    Trigger("mnuHelp");
    EXPECT_EQ(p.size(), 2u);

    // Toolbar buttons follow their menu commands.
    EXPECT_EQ(Find<QAction>(main_.get(), "Toolbar1_计算器")->isEnabled(),
              main_->Command("mnuCalculator")->isEnabled());
}

TEST_F(CommandsTest, HiddenDesignMenuAndItsMenuPrint) {
    QAction* design = Find<QMenu>(main_.get(), "mnuDesign")->menuAction();
    EXPECT_FALSE(design->isVisible());
    // Double-clicking Label3 toggles the design menu. Printing the menus writes each menu title in
    // brackets to the shared text viewer.
    QTest::mouseDClick(Find<QLabel>(main_.get(), "Label3"), Qt::LeftButton);
    EXPECT_TRUE(design->isVisible());
    Trigger("mnuPrintMenus");
    const QString text = FrmShowText::Instance().PlainText();
    EXPECT_TRUE(text.startsWith("\n[ 文件(&F) ]")) << text.left(40).toStdString();
    EXPECT_TRUE(text.contains("[ 负对数值 ]"));
    FrmShowText::Instance().close();
    QTest::mouseDClick(Find<QLabel>(main_.get(), "Label3"), Qt::LeftButton);
    EXPECT_FALSE(design->isVisible());
}

TEST_F(CommandsTest, SavingATitrationStoresThePanel) {
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    Set("Text9", "50");
    Set("Text5", "");  // no excess concentration: no back titration is stored
    Find<QComboBox>(main_.get(), "Combo2")->setEditText("25");
    // Whatever the status bar shows, the method keeps its own additive.
    main_->Status().SetText(4, "附加:");
    Trigger("mnuSaveMethod");
    EXPECT_TRUE(main_->MethodSaved());
    // Reads one column of method 1's titration row by name.
    const auto field = [](const char* name) {
        return Scalar(QStringLiteral("SELECT \"%1\" FROM 分析方法表_滴定 WHERE 方法ID = 1")
                          .arg(QString::fromUtf8(name)));
    };
    // With no back titration, the excess volume and ID are stored as 0. The additive and blank
    // type come from the method itself.
    EXPECT_DOUBLE_EQ(field("计算摩尔量").toDouble(), 50);
    EXPECT_DOUBLE_EQ(field("过量标液体积").toDouble(), 0);
    EXPECT_EQ(field("过量标液ID").toInt(), 0);
    EXPECT_EQ(field("附加").toString(), "-0.3");
    EXPECT_EQ(field("空白类型").toString(), "标液空白");
    EXPECT_EQ(Text("Text9"), "50");  // reloaded from the database
}

TEST_F(CommandsTest, SavingEachOtherTypeRoundTrips) {
    ClickNode(tree_, "硫酸/灰分/重量法");
    // 0.3430 is stored as the number 0.343 and reloads as "0.343", so trailing zeros are not kept.
    Set("Text11", "0.3430");
    Trigger("mnuSaveMethod");
    EXPECT_DOUBLE_EQ(Scalar("SELECT 换算系数 FROM 分析方法表_重量 WHERE 方法ID = 3").toDouble(),
                     0.343);
    EXPECT_EQ(Text("Text11"), "0.343");

    ClickNode(tree_, "硫酸/水分/烘干法");
    // The unchecked box is stored as 0 and stays unchecked after the reload.
    Find<QCheckBox>(main_.get(), "Check3")->setChecked(false);
    Trigger("mnuSaveMethod");
    EXPECT_EQ(Scalar("SELECT 计算固形物 FROM 分析方法表_干燥 WHERE 方法ID = 4").toInt(), 0);
    EXPECT_FALSE(Find<QCheckBox>(main_.get(), "Check3")->isChecked());

    ClickNode(tree_, "硫酸/铁含量/分光光度法");
    // Choosing 双波长曲线 selects curve 902 for the method.
    test::Choose(main_.get(), "Combo1", "双波长曲线");
    Set("Text8", "250");
    Trigger("mnuSaveMethod");
    EXPECT_EQ(Scalar("SELECT 标线ID FROM 分析方法表_光度 WHERE 方法ID = 5").toInt(), 902);
    EXPECT_DOUBLE_EQ(Scalar("SELECT 配制体积 FROM 分析方法表_光度 WHERE 方法ID = 5").toDouble(),
                     250);
    // The curve rows are never written by a method save.
    EXPECT_EQ(Scalar("SELECT count(*) FROM 光度曲线表").toInt(), 2);
    EXPECT_DOUBLE_EQ(Scalar("SELECT 斜率 FROM 光度曲线表 WHERE 标线ID = 902").toDouble(), 400);

    // A photometric method needs its curve.
    Find<QAction>(main_.get(), "mnuWave2_0")->trigger();
    test::ScriptedPrompter prompter;
    prompter.ExpectMessage();
    Trigger("mnuSaveMethod");
    EXPECT_EQ(prompter.Last().text, "未设置标线");
}

TEST_F(CommandsTest, SaveAsStoresANewMethodWithThePanelsParameters) {
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    const int before = Scalar("SELECT count(*) FROM 分析方法表").toInt();
    // Closing with cmdClose cancels: no method is added and nothing counts as saved.
    test::OnNextModal([](QWidget* dialog) { test::Click(dialog, "cmdClose"); });
    Trigger("mnuSaveMethodAs");  // cancelled: nothing changes
    EXPECT_FALSE(main_->MethodSaved());
    EXPECT_EQ(Scalar("SELECT count(*) FROM 分析方法表").toInt(), before);

    Set("Text9", "45");
    // The dialog starts on the current product. Saving under a new name adds a method row and
    // makes it current, with a tree node named 方法_<id> and the panel's molar mass.
    test::OnNextModal([](QWidget* dialog) {
        EXPECT_EQ(test::TextOf(dialog, "Combo1"), "硫酸");
        test::Type(dialog, "Combo9", "电位滴定法");
        test::Click(dialog, "cmdSave");
    });
    Trigger("mnuSaveMethodAs");
    ASSERT_TRUE(main_->MethodSaved());
    const int id = Scalar("SELECT 方法ID FROM 分析方法表 WHERE 方法 = '电位滴定法'").toInt();
    EXPECT_GT(id, 0);
    EXPECT_EQ(main_->State().curMethodId, id);
    EXPECT_EQ(main_->State().curMethod, "电位滴定法");
    EXPECT_DOUBLE_EQ(
        Scalar("SELECT 计算摩尔量 FROM 分析方法表_滴定 WHERE 方法ID = ?", {id}).toDouble(), 45);
    EXPECT_EQ(Scalar("SELECT 分析类别 FROM 分析方法表 WHERE 方法ID = ?", {id}).toString(), "滴定");
    EXPECT_NE(main_->FindNode(QStringLiteral("方法_%1").arg(id)), nullptr);
    EXPECT_EQ(Text("Text9"), "45");
}

TEST_F(CommandsTest, MethodManagerHidesTheWorkbenchAndRebuildsItsTree) {
    bool hiddenMeanwhile = false;
    // The manager runs modal while the workbench is hidden. "全不选" is stored at once, so the tree
    // rebuilt after closing has no products.
    test::OnNextModal([this, &hiddenMeanwhile](QWidget* manager) {
        EXPECT_EQ(manager->objectName(), "FrmWayMangt");
        hiddenMeanwhile = !main_->isVisible();
        test::Click(manager, "CmdSelAll_1");  // "全不选" is stored at once
        test::Click(manager, "Command3");     // "关闭"
    });
    Trigger("mnuWayMangt");
    EXPECT_TRUE(hiddenMeanwhile);
    EXPECT_TRUE(main_->isVisible());
    EXPECT_EQ(tree_->topLevelItemCount(), 0);
}

TEST_F(CommandsTest, NewMethodStatesAndCancel) {
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    // A new method empties the parameters and leaves only save-as and cancel available.
    Trigger("mnuNewMethod");
    EXPECT_FALSE(main_->Command("mnuSaveMethod")->isEnabled());
    EXPECT_TRUE(main_->Command("mnuSaveMethodAs")->isEnabled());
    EXPECT_TRUE(main_->Command("mnuCancelNew")->isEnabled());
    EXPECT_FALSE(main_->Command("mnuNewMethod")->isEnabled());
    EXPECT_EQ(Text("Text9"), "");
    Trigger("mnuCancelNew");
    EXPECT_TRUE(main_->Command("mnuNewMethod")->isEnabled());
    EXPECT_FALSE(main_->Command("mnuCancelNew")->isEnabled());
    EXPECT_FALSE(main_->Command("mnuSaveMethod")->isEnabled());  // until a method is chosen
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    EXPECT_TRUE(main_->Command("mnuSaveMethod")->isEnabled());
}

TEST_F(CommandsTest, ProcedureIsEditedStoredAndFoundAfterARestart) {
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    // The procedure opens editable in the shared viewer, and saving the method stores the edited
    // text with it.
    Trigger("mnuProcedure");
    FrmShowText& viewer = FrmShowText::Instance();
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_FALSE(viewer.TextBox()->isReadOnly());
    viewer.TextBox()->setPlainText("称取约2g试样，加水50ml。");
    Trigger("mnuSaveMethod");
    viewer.close();

    // Another method's save leaves this procedure alone.
    ClickNode(tree_, "硫酸/硫酸含量/滴定法B");
    Trigger("mnuSaveMethod");

    // A new FrmMain on the same folder, loaded again, reads everything back from storage as a
    // restart would.
    main_ = std::make_unique<FrmMain>(Folder());
    main_->FormLoad();
    tree_ = Find<QTreeWidget>(main_.get(), "TvChem");
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    Trigger("mnuProcedure");
    EXPECT_EQ(FrmShowText::Instance().PlainText(), "称取约2g试样，加水50ml。");
    FrmShowText::Instance().close();
    // Method B was saved after A's edit and still has an empty procedure.
    ClickNode(tree_, "硫酸/硫酸含量/滴定法B");
    Trigger("mnuProcedure");
    EXPECT_EQ(FrmShowText::Instance().PlainText(), "");
    FrmShowText::Instance().close();
}

}  // namespace
}  // namespace tavrix
