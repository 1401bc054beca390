// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// Replicates typed into the workbench panels, computed and written into the result grid.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "exchange/sheet.h"
#include "support/prompter.h"
#include "ui/common/options.h"
#include "ui/common/spreadsheet.h"
#include "ui/workbench/result_grid.h"
#include "ui/workbench/status_panels.h"
#include "ui/workbench/workbench_fixture.h"

namespace tavrix {
namespace {

using test::ClickNode;
using test::Exec;
using test::Find;
using test::Scalar;

class ResultsTest : public FrmMainTest {
  protected:
    // Writes the text straight into the line edit with setText rather than by simulated
    // keystrokes.
    void Set(const char* name, const QString& text) {
        auto* box = Find<QLineEdit>(main_.get(), name);
        box->setText(text);
    }
    // Runs the same action as the calculate menu entry.
    void Calculate() { Find<QAction>(main_.get(), "mnuCalc")->trigger(); }
    QString Cell(int row, int column) { return main_->Grid().Text(row, column); }
    // Reads the foreground colour the result grid's model gives a cell. Red marks a value outside
    // the limit.
    QColor CellColour(int row, int column) {
        auto* table = Find<QTableView>(main_.get(), "Table指标");
        return table->model()->index(row, column).data(Qt::ForegroundRole).value<QColor>();
    }
    bool Enabled(const char* name) { return Find<QWidget>(main_.get(), name)->isEnabled(); }
    // Titration method A: c = 0.1 mol/L, titrant blank 0.05 ml; V − Vb = 20 ml on 0.5 g gives r
    // = 4.
    void TypeTitration(const QString& molarMass) {
        // With r = 4, the result is r × M / 10. For example, 246.3 gives 98.52, 246.6 gives 98.64,
        // 240 gives 96.00 and 250 gives 100.00.
        Set("Text9", molarMass);
        Set("Text1", "0.5");
        Set("Text4", "20.05");
    }
};

TEST_F(ResultsTest, TitrationReplicatesGiveMeanDeviationAndColours) {
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    TypeTitration("246.3");  // 98.52, limit ≥98.0
    Calculate();
    // Row 1 belongs to this index. The first replicate goes to column 3, the mean to column 8 and
    // the deviation to column 9.
    EXPECT_EQ(Cell(1, 3), "98.52");
    EXPECT_EQ(Cell(1, 8), "98.52");
    EXPECT_EQ(CellColour(1, 3), QColor(Qt::black));
    EXPECT_TRUE(Enabled("Command4_1"));
    EXPECT_FALSE(Enabled("Command4_0"));

    test::Click(main_.get(), "Command4_1");  // ">" to the second replicate
    EXPECT_EQ(Text("txtCount"), "2");
    EXPECT_FALSE(Enabled("Command4_1"));  // until the next calculation
    EXPECT_TRUE(Enabled("Command4_0"));
    TypeTitration("246.6");  // 98.64
    Calculate();
    EXPECT_EQ(Cell(1, 4), "98.64");
    // (98.52 + 98.64) / 2 = 98.58. The deviation 0.06 is each replicate's distance from that mean,
    // written with two trailing spaces.
    EXPECT_EQ(Cell(1, 8), "98.58");
    EXPECT_EQ(Cell(1, 9), "0.06  ");
    EXPECT_EQ(main_->Status().Text(5), "单项误差=0.06%");

    test::Click(main_.get(), "Command4_1");
    TypeTitration("240");  // 96.00 fails the limit, and so does the new mean
    Calculate();
    EXPECT_EQ(Cell(1, 5), "96.00");
    EXPECT_EQ(CellColour(1, 5), QColor(Qt::red));
    // (98.52 + 98.64 + 96.00) / 3 = 97.72, which also falls below ≥98.0 and is red.
    EXPECT_EQ(Cell(1, 8), "97.72");
    EXPECT_EQ(CellColour(1, 8), QColor(Qt::red));

    // "<" and a new calculation overwrite the earlier replicate.
    test::Click(main_.get(), "Command4_0");
    TypeTitration("250");
    Calculate();
    // "<" moves back to the second replicate, so 100.00 replaces 98.64 in column 4 while column 5
    // keeps 96.00.
    EXPECT_EQ(Cell(1, 4), "100.00");
    EXPECT_EQ(Cell(1, 5), "96.00");

    Find<QAction>(main_.get(), "mnuCalcValue")->trigger();
    // Clearing the calculated values empties replicates, mean and deviation but keeps the index
    // name and limit.
    for (int c = 3; c <= 9; ++c) EXPECT_EQ(Cell(1, c), "") << c;
    EXPECT_EQ(Cell(1, 0), "硫酸含量");
    EXPECT_EQ(Cell(1, 1), "≥98.0");
}

TEST_F(ResultsTest, AdditiveAndResultsWithoutAMethod) {
    // Nothing chosen yet: results go to row 3.
    Set("Text9", "245");
    Set("Text2", "1");
    Set("Text3", "0.1");
    Set("Text1", "0.5");
    Set("Text4", "20");
    Set("TxtAddValue", "0.5");
    Calculate();
    // 0.1 × 20 / 0.5 × 245 / 10 = 98.00, and the additive 0.5 is added after. Row 3 carries a
    // ≤0.02 limit, so the value is red.
    EXPECT_EQ(Cell(3, 3), "98.50");  // 98.00 + 0.5
    EXPECT_EQ(Cell(3, 1), "≤0.02");
    EXPECT_EQ(CellColour(3, 3), QColor(Qt::red));
}

TEST_F(ResultsTest, FailedTitrationWritesNothing) {
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    Set("Text9", "40");
    Set("Text4", "20");  // no sample
    test::ScriptedPrompter prompter;
    prompter.ExpectMessage();
    Calculate();
    EXPECT_EQ(prompter.Last().text, "数据不足,检查后输入!");
    // A missing sample gives one message and one beep, and the grid cell stays empty.
    EXPECT_EQ(prompter.Beeps(), 1);
    EXPECT_EQ(Cell(1, 3), "");
}

TEST_F(ResultsTest, GravimetricAndDryingReplicates) {
    ClickNode(tree_, "硫酸/灰分/重量法");
    Set("Text15", "20.0000");
    Set("Text26", "21.0000");
    Set("Text24", "15.0000");
    Set("Text23", "15.5000");
    Calculate();
    // Text25 and Text13 show the two typed weighings' differences, 21 − 20 and 15.5 − 15, to four
    // decimals.
    EXPECT_EQ(Text("Text25"), "1.0000");
    EXPECT_EQ(Text("Text13"), "0.5000");
    EXPECT_EQ(Cell(3, 3), "20.58");
    EXPECT_EQ(CellColour(3, 3), QColor(Qt::red));  // ≤0.02

    ClickNode(tree_, "硫酸/水分/烘干法");
    Set("Text17", "30");
    Set("Text18", "35");
    Set("Text19", "34.75");
    Find<QCheckBox>(main_.get(), "Check3")->setChecked(false);
    Calculate();
    // Sample 35 − 30 = 5 g and loss 35 − 34.75 = 0.25 g give 5.00%. Text22 shows the dried
    // residue, 34.75 − 30 = 4.75.
    EXPECT_EQ(Cell(4, 3), "5.00");
    EXPECT_EQ(Text("Text22"), "4.7500");
    test::Click(main_.get(), "Check3");
    EXPECT_EQ(main_->Status().Text(3), "固形物:");

    Set("Text18", "30");  // no sample
    test::ScriptedPrompter prompter;
    prompter.ExpectMessage();
    Calculate();
    EXPECT_EQ(prompter.Last().text, "样品量为不能0!");
    EXPECT_EQ(prompter.Last().title, "样品量错误");
    // A sample weight of zero is refused, and Text20 keeps the earlier sample weight of 35 − 30.
    EXPECT_EQ(Text("Text20"), "5.0000");  // left as it was
}

TEST_F(ResultsTest, PhotometricReplicateAndTheNoCurveQuestion) {
    ClickNode(tree_, "硫酸/铁含量/分光光度法");
    Set("Text27", "12.5");
    Set("Text21", "0.2");
    Set("Text29", "0.400");
    Set("Text6", "0.5");
    Calculate();
    EXPECT_EQ(Text("Text29"), "0.40");
    EXPECT_EQ(Cell(5, 3), "0.01");  // 0.0104

    // A mode chosen from the menu leaves no curve: the user is asked first.
    Find<QAction>(main_.get(), "mnuWave2_1")->trigger();
    // Choosing a mode from the menu drops the curve choice, clears row 5's result and resets the
    // current row to 0.
    EXPECT_EQ(Find<QComboBox>(main_.get(), "Combo1")->currentIndex(), -1);
    EXPECT_EQ(Cell(5, 3), "");
    EXPECT_EQ(main_->State().curRow, 0);
    Set("Text12", "0.650");
    Set("Text28", "0.250");
    Set("Text8", "100");
    Set("Text16", "10");
    test::ScriptedPrompter prompter;
    prompter.ExpectMessage(PromptAnswer::No);
    Calculate();
    EXPECT_EQ(prompter.Last().text, "没有选择标准曲线，继续计算吗?");
    // Answering No writes nothing. Answering Yes calculates with the typed coefficients instead of
    // a stored curve.
    EXPECT_EQ(Cell(3, 3), "");
    prompter.ExpectMessage(PromptAnswer::Yes);
    Calculate();  // the typed K and b with A = A1 − A2
    EXPECT_EQ(Text("Text29"), "0.40");
    EXPECT_EQ(Cell(3, 3), "0.01");
}

TEST_F(ResultsTest, EditLimitChangesEveryMethodOfTheIndex) {
    ClickNode(tree_, "硫酸/硫酸含量/滴定法B");
    // Command1_1 inserts "≥" into the cleared box before the number is typed. OK writes the new
    // limit to both methods of the index, grid rows 1 and 2, and to both database rows.
    test::OnNextModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "FrmEditZb");
        auto* text = Find<QLineEdit>(dialog, "Text3");
        EXPECT_EQ(text->text(), "≥98.0");
        text->clear();
        test::Click(dialog, "Command1_1");
        QTest::keyClicks(text, "99.5");
        test::Click(dialog, "CmdOK");
    });
    Find<QAction>(main_.get(), "mnuEditZb")->trigger();
    EXPECT_EQ(Cell(1, 1), "≥99.5");
    EXPECT_EQ(Cell(2, 1), "≥99.5");
    EXPECT_EQ(Scalar("SELECT count(*) FROM 分析方法表 WHERE 指标值 = '≥99.5'").toInt(), 2);

    test::OnNextModal([](QWidget* dialog) {
        // Cancel discards the typed text, so neither the grid nor the database changes.
        Find<QLineEdit>(dialog, "Text3")->setText("abc");
        test::Click(dialog, "CmdCancel");
    });
    Find<QAction>(main_.get(), "mnuEditZb")->trigger();
    EXPECT_EQ(Cell(1, 1), "≥99.5");
    EXPECT_EQ(Scalar("SELECT count(*) FROM 分析方法表 WHERE 指标值 = '≥99.5'").toInt(), 2);
}

TEST_F(ResultsTest, StatusPanelsEditStandardSampleAmountAndAdditive) {
    test::ScriptedPrompter prompter;
    ClickNode(tree_, "硫酸/硫酸含量/滴定法B");
    // Double-clicking a panel opens an input prompt whose default is the current value. The new
    // standard number is written to the product's 品名表 row.
    prompter.ExpectInput(QString("GB/T 534-2024"));
    main_->Status().Panel(1)->doubleClicked();
    EXPECT_EQ(prompter.Last().defaultText, "GB/T 534-2014");
    EXPECT_EQ(main_->Status().Text(1), "标准:GB/T 534-2024");
    EXPECT_EQ(Scalar("SELECT 标准号 FROM 品名表 WHERE 品名 = '硫酸'").toString(), "GB/T 534-2024");

    prompter.ExpectInput(QString("abc"));  // no number: nothing changes
    main_->Status().Panel(2)->doubleClicked();
    EXPECT_EQ(prompter.Last().defaultText, "3");
    // Text with no number is ignored. "2.5g" is read as 2.5 and shown as 2.50, and only the
    // current method 2 is updated, so method 1 keeps 2.0.
    prompter.ExpectInput(QString("2.5g"));
    main_->Status().Panel(2)->doubleClicked();
    EXPECT_EQ(main_->Status().Text(2), "样品量:2.50");
    EXPECT_DOUBLE_EQ(Scalar("SELECT 样品量 FROM 分析方法表 WHERE 方法ID = 2").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(Scalar("SELECT 样品量 FROM 分析方法表 WHERE 方法ID = 1").toDouble(), 2.0);

    prompter.ExpectInput(QString("-0.2"));
    main_->Status().Panel(4)->doubleClicked();
    EXPECT_EQ(main_->Status().Text(4), "附加:-0.2");
    // The additive is stored in 分析方法表_滴定 for the current method.
    EXPECT_EQ(Scalar("SELECT 附加 FROM 分析方法表_滴定 WHERE 方法ID = 2").toString(), "-0.2");
}

TEST_F(ResultsTest, StatusPanelsNeedAChosenIndex) {
    test::ScriptedPrompter prompter;
    prompter.ExpectMessage();
    main_->Status().Panel(4)->doubleClicked();
    EXPECT_EQ(prompter.Last().text, "应先选择分析方法");
    EXPECT_EQ(prompter.Last().title, "修改附加");
}

TEST_F(ResultsTest, StandardSolutionPickerAndCancel) {
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    test::OnNextModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "选择标准溶液");
        EXPECT_EQ(test::TextOf(dialog, "Combo1"), "氢氧化钠");  // the current solution
        test::Choose(dialog, "Combo1", "盐酸");
        test::Click(dialog, "CmdOK");
    });
    // OK switches the titrant label, the concentration and the solution ID. The later Cancel
    // leaves all three as they were, even though a choice was made in the dialog.
    test::Click(main_.get(), "CmdDDSetBy");
    EXPECT_EQ(Text("Label4_3"), "盐酸(mol/L)");
    EXPECT_EQ(Text("Text3"), "0.5");
    EXPECT_EQ(main_->State().stdSolutionId, 902);

    test::OnNextModal([](QWidget* dialog) {
        test::Choose(dialog, "Combo1", "氢氧化钠");
        test::Click(dialog, "CmdCancel");
    });
    test::Click(main_.get(), "CmdDDSetBy");
    EXPECT_EQ(Text("Label4_3"), "盐酸(mol/L)");
    EXPECT_EQ(Text("Text3"), "0.5");
    EXPECT_EQ(main_->State().stdSolutionId, 902);
}

TEST_F(ResultsTest, AnalysisMultipleDialog) {
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    // The multiple is Text1 / Text2 and is written to Text2 and Text10. For example, 250 / 25 = 10
    // and 100 / 3 shows as 33.33. CmdAll resets it to 1.
    const auto setK = [this](const char* v1, const char* v2, const char* button) {
        test::OnNextModal([=](QWidget* dialog) {
            Find<QLineEdit>(dialog, "Text1")->setText(v1);
            Find<QLineEdit>(dialog, "Text2")->setText(v2);
            test::Click(dialog, button);
        });
        test::Click(main_.get(), "CmdDDSetK");
    };
    setK("250", "25", "CmdOK");
    EXPECT_EQ(Text("Text2"), "10");
    EXPECT_EQ(Text("Text10"), "10");
    setK("100", "3", "CmdOK");
    EXPECT_EQ(Text("Text2"), "33.33");
    setK("", "", "CmdAll");
    EXPECT_EQ(Text("Text2"), "1");
    setK("250", "25", "CmdCancel");
    EXPECT_EQ(Text("Text2"), "1");
    {
        test::ScriptedPrompter prompter;
        prompter.ExpectMessage();
        test::OnNextModal([](QWidget* dialog) {
            Find<QLineEdit>(dialog, "Text1")->setText("250");
            Find<QLineEdit>(dialog, "Text2")->setText("0");
            // A divisor of 0 is refused with a message, and the dialog stays open until cancelled.
            test::Click(dialog, "CmdOK");  // refused: the dialog stays open
            EXPECT_TRUE(dialog->isVisible());
            test::Click(dialog, "CmdCancel");
        });
        test::Click(main_.get(), "CmdDDSetK");
        EXPECT_EQ(prompter.Last().text, "数值不正确，请重新输入!");
    }
    EXPECT_EQ(Text("Text2"), "1");
}

TEST_F(ResultsTest, MolarMassIsWrittenOnlyWhenTaken) {
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    ASSERT_EQ(Text("Text9"), "49.04");
    const auto pick = [this](const char* formula, const char* leave) {
        test::OnNextModal([=](QWidget* picker) {
            auto* box = Find<QTextEdit>(picker, "RtfEleContent");
            box->setPlainText(formula);
            // CmdCalc only computes the mass. Text9 changes only when OK is clicked, not on Cancel
            // or Escape.
            test::Click(picker, "CmdCalc");
            if (QString(leave) == "Esc")
                QTest::keyClick(picker, Qt::Key_Escape);
            else
                test::Click(picker, leave);
        });
        test::Click(main_.get(), "CmdSelBy");
    };
    // Looking a formula up is not choosing it.
    pick("H2SO4", "CmdCancel");
    EXPECT_EQ(Text("Text9"), "49.04");
    pick("NaOH", "Esc");
    EXPECT_EQ(Text("Text9"), "49.04");
    pick("H2SO4", "CmdOK");
    EXPECT_EQ(Text("Text9"), "98.07");
}

TEST_F(ResultsTest, NegativeLogarithmOfTheCurrentCell) {
    // Replicates 1 and 2 of row 1 land in columns 3 and 4.
    main_->Grid().SetReplicateText(1, 1, "0.001", 3);
    main_->Grid().SetReplicateText(1, 2, "0", 3);
    auto* table = Find<QTableView>(main_.get(), "Table指标");
    test::ScriptedPrompter prompter;
    test::ClickCell(table, 1, 3);
    EXPECT_EQ(table->toolTip(), "0.001");
    prompter.ExpectMessage();
    Find<QAction>(main_.get(), "mnuLog")->trigger();
    // −log10(0.001) = 3, shown with three decimals. A cell holding 0 gets a refusal instead.
    EXPECT_EQ(prompter.Last().text, "3.000");
    EXPECT_EQ(prompter.Last().title, "负对数值");
    test::ClickCell(table, 1, 4);
    prompter.ExpectMessage();
    Find<QAction>(main_.get(), "mnuLog")->trigger();
    EXPECT_EQ(prompter.Last().text, "0没有对数！");
    test::ClickCell(table, 1, 0);  // a text cell has no logarithm
    EXPECT_FALSE(Find<QAction>(main_.get(), "mnuLog")->isEnabled());
}

TEST_F(ResultsTest, ResultsGoToASpreadsheetAndOpen) {
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    TypeTitration("246.3");
    Calculate();
    QTemporaryDir dir;
    const QString file = dir.filePath("结果.xlsx");
    QStringList opened;
    // The opener is replaced so the saved file is recorded instead of opened, and it is reset
    // right after the export.
    SetDocumentOpener([&opened](const QString& path) {
        opened << path;
        return true;
    });
    test::ScriptedPrompter prompter;
    prompter.ExpectSaveFile(file);
    Find<QAction>(main_.get(), "Toolbar1_保存分析结果")->trigger();
    SetDocumentOpener(nullptr);
    EXPECT_EQ(prompter.Prompts().first().title, "保存分析结果");
    // Without a folder option the dialog starts in the user's documents, not the data folder.
    EXPECT_EQ(prompter.Prompts().first().file.folder, UserDocumentsFolder());
    EXPECT_EQ(opened, QStringList{file});
    QString error;
    const auto sheet = ReadSheet(file, &error);
    ASSERT_TRUE(sheet.has_value()) << error.toStdString();
    EXPECT_EQ(CellText(CellAt(*sheet, 0, 0)), "   指标");
    EXPECT_EQ(CellText(CellAt(*sheet, 1, 2)), "滴定法A");
    EXPECT_TRUE(CellAt(*sheet, 1, 3).IsNumber());
    EXPECT_EQ(CellText(CellAt(*sheet, 1, 3)), "98.52");
    // Mean and deviation leave as numbers too, with the decimals shown.
    EXPECT_TRUE(CellAt(*sheet, 1, 8).IsNumber());
    EXPECT_DOUBLE_EQ(CellAt(*sheet, 1, 8).value.toDouble(), 98.52);
    EXPECT_TRUE(CellAt(*sheet, 1, 9).IsNumber());
    // A single replicate gives a deviation of 0, exported as a number shown as 0.00.
    EXPECT_EQ(CellText(CellAt(*sheet, 1, 9)), "0.00");
    EXPECT_EQ(CellText(CellAt(*sheet, 1, 1)), "≥98.0");  // a limit stays text
    EXPECT_EQ(Find<QStatusBar>(main_.get(), "sbBar")->currentMessage(),
              "已保存到 " + QDir::toNativeSeparators(file));
    // Exported: the window closes without a question (the prompter fails on any).
    EXPECT_TRUE(main_->close());
}

TEST_F(ResultsTest, ResultsNeverExportedAreOnlyDroppedOnTheAnalystsWord) {
    test::ScriptedPrompter prompter;
    main_->show();
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    TypeTitration("246.3");
    Calculate();
    ASSERT_EQ(Cell(1, 3), "98.52");

    prompter.ExpectMessage(PromptAnswer::No);
    Find<QAction>(main_.get(), "mnuNewMethod")->trigger();
    EXPECT_EQ(prompter.Last().text, "分析结果尚未保存，确定退出吗?");
    EXPECT_EQ(prompter.Last().buttons, PromptButtons::YesNo);
    // Answering No keeps the results and the window.
    EXPECT_EQ(Cell(1, 3), "98.52");
    EXPECT_TRUE(main_->Command("mnuNewMethod")->isEnabled());

    prompter.ExpectMessage(PromptAnswer::No);
    EXPECT_FALSE(main_->close());
    EXPECT_TRUE(main_->isVisible());
    EXPECT_EQ(prompter.Last().text, "分析结果尚未保存，确定退出吗?");

    prompter.ExpectMessage(PromptAnswer::Yes);
    EXPECT_TRUE(main_->close());

    // An empty grid is closed without a question.
    main_->show();
    // Once the grid is cleared there is nothing to lose, so only the three earlier questions were
    // asked.
    main_->ClearResults();
    EXPECT_TRUE(main_->close());
    EXPECT_EQ(prompter.Prompts().size(), 3);
}

TEST_F(ResultsTest, ExcessVolumeAndBlankTypeUnlockTheirBoxes) {
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    // An excess volume other than 0.00 unlocks Text5. Choosing 0.00 locks it again and empties it.
    // Blank type 无 does the same to Text7.
    test::Choose(main_.get(), "Combo2", "25.00");
    EXPECT_TRUE(Editable("Text5"));
    Set("Text5", "0.1");
    test::Choose(main_.get(), "Combo2", "0.00");
    EXPECT_FALSE(Editable("Text5"));
    EXPECT_EQ(Text("Text5"), "");
    test::Choose(main_.get(), "ComSpace", "无");
    EXPECT_FALSE(Editable("Text7"));
    EXPECT_EQ(Text("Text7"), "");
    test::Choose(main_.get(), "ComSpace", "完全标液空白");
    EXPECT_TRUE(Editable("Text7"));
}

TEST_F(ResultsTest, SavingResultsIsNotOffered) {
    test::ScriptedPrompter prompter;
    prompter.ExpectMessage();
    // Saving results only reports that the function is not available.
    Find<QAction>(main_.get(), "mnuSave")->trigger();
    EXPECT_EQ(prompter.Last().text, "暂无此功能!");
}

}  // namespace
}  // namespace tavrix
