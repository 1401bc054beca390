// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include "support/prompter.h"
#include "ui/common/data_grid.h"
#include "ui/instrumental/frm_standard_curve.h"
#include "ui/workbench/result_grid.h"
#include "ui/workbench/workbench_fixture.h"

namespace tavrix {
namespace {

using test::ClickNode;
using test::Find;

// Adds a shortcut reading a named widget's text from the main window.
class InstrumentalFlowTest : public FrmMainTest {
  protected:
    QString Text(const char* name) const { return test::TextOf(main_.get(), name); }
};

// CmdDW asks with Yes/No/Cancel, titled "选择滴定法": Yes opens the conductometric dialog, whose
// example fills Text10, and OK copies that volume into the workbench's Text4.
TEST_F(InstrumentalFlowTest, ConductometricExampleFillsTheTitrantVolume) {
    test::ScriptedPrompter prompter;
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    auto* button = Find<QPushButton>(main_.get(), "CmdDW");
    ASSERT_TRUE(button->isEnabled());
    prompter.ExpectMessage(PromptAnswer::Yes);
    QString volume;
    // The modal handler is registered before the click because the dialog runs inside
    // button->click().
    test::OnNextModal([&volume](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "Frm电导滴定法");
        Find<QAction>(dialog, "Toolbar1_示例")->trigger();
        volume = test::TextOf(dialog, "Text10");
        test::Click(dialog, "CmdOK");
    });
    button->click();
    EXPECT_EQ(prompter.Prompts().front().title, "选择滴定法");
    EXPECT_EQ(prompter.Prompts().front().buttons, PromptButtons::YesNoCancel);
    EXPECT_FALSE(volume.isEmpty());
    EXPECT_EQ(Text("Text4"), volume);

    // No: the potentiometric dialog; cancelling it leaves the box alone.
    prompter.ExpectMessage(PromptAnswer::No);
    test::OnNextModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "Frm电位滴定法");
        test::Click(dialog, "Command2");
    });
    button->click();
    EXPECT_EQ(Text("Text4"), volume);
}

TEST_F(InstrumentalFlowTest, StoredCurveComputesInThePhotometricPanel) {
    test::ScriptedPrompter prompter;
    ClickNode(tree_, "硫酸/铁含量/分光光度法");
    Find<QAction>(main_.get(), "mnuNewCurve")->trigger();
    auto* curve = main_->findChild<FrmStandardCurve*>("Frm光度标准曲线");
    ASSERT_NE(curve, nullptr);
    auto* grid = Find<QTableWidget>(curve, "Table指标");
    // Three points pair masses 10, 20, 30 with absorbances 25, 45, 65, so mass = 0.5 × absorbance
    // − 2.5 exactly: 0.5 × 25 − 2.5 = 10.
    const char* m[] = {"10", "20", "30"};
    const char* a[] = {"25", "45", "65"};
    for (int i = 0; i < 3; ++i) {
        SetGridText(grid, i + 1, 0, m[i]);
        SetGridText(grid, i + 1, 1, a[i]);
    }
    test::Click(curve, "Command3");
    prompter.ExpectInput(QStringLiteral("新曲线"));
    // Storing prompts for the curve's name, answered "新曲线", and adds it to the workbench list,
    // which grows from 2 to 3.
    ASSERT_TRUE(curve->StoreCurve());
    EXPECT_EQ(Find<QComboBox>(main_.get(), "Combo1")->count(), 3);
    EXPECT_EQ(Text("Combo1"), "铁曲线");  // the chosen curve stays chosen
    test::Choose(main_.get(), "Combo1", "新曲线");
    // Choosing the new curve shows its slope 0.5 and intercept −2.5 with four decimals.
    EXPECT_EQ(Text("Text27"), "0.5000");
    EXPECT_EQ(Text("Text21"), "-2.5000");
    curve->close();
}

// Analysis needs at least three replicates in the row; ReplicateColumn maps replicate number to
// grid column for the clicks.
TEST_F(InstrumentalFlowTest, RowAnalysisOpensTheStatistics) {
    test::ScriptedPrompter prompter;
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    ResultGrid& grid = main_->Grid();
    auto* table = Find<QTableView>(main_.get(), "Table指标");
    auto* analyse = Find<QAction>(main_.get(), "mnuTestDataAny");
    EXPECT_FALSE(analyse->isEnabled());  // nothing to analyse at start
    grid.SetReplicateText(1, 1, "98.52", 2);
    grid.SetReplicateText(1, 2, "98.61", 2);
    test::ClickCell(table, 1, ResultSheet::ReplicateColumn(2));
    EXPECT_FALSE(analyse->isEnabled());  // two replicates give nothing to test
    grid.SetReplicateText(1, 3, "98.47", 2);
    test::ClickCell(table, 1, ResultSheet::ReplicateColumn(3));
    ASSERT_TRUE(analyse->isEnabled());
    QString data, mean;
    test::OnNextModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "FrmDataAny");
        data = test::TextOf(dialog, "Text1");
        mean = test::TextOf(dialog, "Text2_0");
        test::Click(dialog, "Command2");
    });
    Find<QAction>(main_.get(), "mnuTestDataAny")->trigger();
    // The dialog receives the replicates joined by "/" and their mean: (98.52 + 98.61 + 98.47) / 3
    // = 295.60 / 3 = 98.5333.
    EXPECT_EQ(data, "98.52/98.61/98.47");
    EXPECT_EQ(mean, "98.5333");
}

TEST_F(InstrumentalFlowTest, ToolsAndDataMenuOpenTheirWindows) {
    test::ScriptedPrompter prompter;
    const std::pair<const char*, const char*> items[] = {{"mnuPerCalc", "FrmPerCalc"},
                                                         {"mnuDataAny", "FrmDataAny"},
                                                         {"mnuLineInsert", "FrmLineInsert"},
                                                         {"mnuStdAddition", "Frm标准加入法"},
                                                         {"mnuConductometric", "Frm电导滴定法"}};
    // Each menu item must open a visible child window with the given object name; it is closed
    // before the next so each lookup finds the new one.
    for (const auto& [action, window] : items) {
        auto* a = Find<QAction>(main_.get(), action);
        ASSERT_TRUE(a->isEnabled()) << action;
        a->trigger();
        QWidget* shown = main_->findChild<QWidget*>(QString::fromUtf8(window));
        ASSERT_NE(shown, nullptr) << window;
        EXPECT_TRUE(shown->isVisible());
        shown->close();
    }
    // The toolbar keys for a new curve and the conductometric dialog must be enabled without a
    // method loaded.
    for (const char* key : {"Toolbar1_新建标准曲线", "Toolbar1_电导滴定法"})
        EXPECT_TRUE(Find<QAction>(main_.get(), QString::fromUtf8(key))->isEnabled()) << key;
}

}  // namespace
}  // namespace tavrix
