// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// The workbench keeps its state in typed fields and writes the database only as a whole:
// results land in their own product's rows, a refused save changes nothing, typed procedure
// text is never dropped without a question.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

#include "data/database.h"
#include "support/prompter.h"
#include "ui/common/text_viewer.h"
#include "ui/workbench/result_grid.h"
#include "ui/workbench/status_panels.h"
#include "ui/workbench/workbench_fixture.h"

namespace tavrix {
namespace {

using test::ClickNode;
using test::Exec;
using test::Find;
using test::Scalar;

// Every row of every table the workbench writes, as text.
QString DumpCatalogue() {
    QString out;
    for (const char* table : {"品名表", "分析方法表", "分析方法表_滴定", "分析方法表_重量",
                              "分析方法表_干燥", "分析方法表_光度", "光度曲线表"}) {
        QSqlQuery q(data::Database::Current().Main());
        q.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(QString::fromUtf8(table)));
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i) out += q.value(i).toString() + '|';
            out += '\n';
        }
    }
    return out;
}

class WorkbenchModelTest : public FrmMainTest {
  protected:
    void Set(const char* name, const QString& text) {
        Find<QLineEdit>(main_.get(), name)->setText(text);
    }
    void Trigger(const char* name) { Find<QAction>(main_.get(), name)->trigger(); }
    QColor Colour(int row, int column) {
        auto* table = Find<QTableView>(main_.get(), "Table指标");
        return table->model()->index(row, column).data(Qt::ForegroundRole).value<QColor>();
    }
    void DoubleClickPanel(int panel) {
        QTest::mouseDClick(main_->Status().Panel(panel), Qt::LeftButton);
    }
};

TEST_F(WorkbenchModelTest, AMethodOfAnotherProductShowsItsOwnRowsFirst) {
    ClickNode(tree_, "硫酸");  // the grid lists 硫酸's rows (row 1: ≥98.0)
    tree_->expandItem(main_->FindNode("品名_O'Brien试剂"));
    ClickNode(tree_, "O'Brien试剂/O'含量/O'法");
    EXPECT_EQ(main_->Grid().Text(1, 0), "O'含量");
    EXPECT_EQ(main_->State().curRow, 1);
    Set("Text17", "10");
    Set("Text18", "20");
    Set("Text19", "10.15");  // volatile matter 98.50 %
    Trigger("mnuCalc");
    EXPECT_EQ(main_->Grid().Text(1, 3), "98.50");
    EXPECT_EQ(Colour(1, 3), QColor(Qt::red));  // against ">99", not 硫酸's "≥98.0"
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 分析方法表 WHERE 品名 = '硫酸'").toInt(), 6);
}

TEST_F(WorkbenchModelTest, ARefusedSaveLeavesTheDatabaseUntouched) {
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    Trigger("mnuWave2_0");  // the photometric panel, no curve chosen
    const QString before = DumpCatalogue();
    test::ScriptedPrompter prompter;
    prompter.ExpectMessage();
    Trigger("mnuSaveMethod");
    EXPECT_EQ(prompter.Last().text, "未设置标线");
    EXPECT_EQ(DumpCatalogue(), before);
    EXPECT_FALSE(main_->MethodSaved());
}

TEST_F(WorkbenchModelTest, ASaveAfterAnotherWorkstationsChangeIsRefusedInChinese) {
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    // Another workstation saves the method while this one shows it.
    Exec(
        "UPDATE \"分析方法表\" SET \"过程\" = '另一台', \"行版本\" = \"行版本\" + 1 "
        "WHERE \"方法ID\" = 1");
    const QString before = DumpCatalogue();
    {
        test::ScriptedPrompter prompter;
        prompter.ExpectMessage();
        Trigger("mnuSaveMethod");
        EXPECT_EQ(prompter.Last().text, "该记录已被其他工作站修改…");
    }
    EXPECT_EQ(DumpCatalogue(), before);
    EXPECT_FALSE(main_->MethodSaved());
    // Chosen afresh, the method saves, and saves again.
    ClickNode(tree_, "硫酸/硫酸含量/滴定法B");
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    Trigger("mnuSaveMethod");
    Trigger("mnuSaveMethod");
    EXPECT_TRUE(main_->MethodSaved());
    EXPECT_TRUE(Scalar("SELECT \"过程\" FROM \"分析方法表\" WHERE \"方法ID\" = 1")
                    .toString()
                    .contains("另一台"));  // kept, and now under this save
}

TEST_F(WorkbenchModelTest, EditedProcedureIsKeptOnlyWhenTheAnalystSaysSo) {
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    Trigger("mnuProcedure");
    QTextEdit* box = FrmShowText::Instance().TextBox();
    box->textCursor().insertText("称取试样2g");
    {
        test::ScriptedPrompter prompter;
        prompter.ExpectMessage(PromptAnswer::Yes);
        ClickNode(tree_, "硫酸/硫酸含量/滴定法B");
        EXPECT_EQ(prompter.Last().text, "分析步骤已修改，保存修改吗?");
    }
    EXPECT_TRUE(
        Scalar("SELECT 过程 FROM 分析方法表 WHERE 方法ID = 1").toString().contains("称取试样2g"));
    EXPECT_FALSE(FrmShowText::Instance().PlainText().contains("称取试样2g"));

    box->textCursor().insertText("不要的文字");
    {
        test::ScriptedPrompter prompter;
        prompter.ExpectMessage(PromptAnswer::No);
        ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    }
    EXPECT_FALSE(
        Scalar("SELECT 过程 FROM 分析方法表 WHERE 方法ID = 2").toString().contains("不要的文字"));
    EXPECT_TRUE(FrmShowText::Instance().PlainText().contains("称取试样2g"));
    // F2 stores the method's own procedure, as shown.
    Trigger("mnuSaveMethod");
    EXPECT_TRUE(
        Scalar("SELECT 过程 FROM 分析方法表 WHERE 方法ID = 1").toString().contains("称取试样2g"));
    // An emptied procedure is stored empty, never as a page of markup around nothing.
    box->clear();
    Trigger("mnuSaveMethod");
    EXPECT_EQ(Scalar("SELECT 过程 FROM 分析方法表 WHERE 方法ID = 1").toString(), "");
    FrmShowText::Instance().close();
}

TEST_F(WorkbenchModelTest, AMeanOfZeroEmptiesDeviationAndSingleError) {
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    ResultGrid& grid = main_->Grid();
    grid.SetReplicateText(1, 1, "1.00", 2);
    test::ClickCell(Find<QTableView>(main_.get(), "Table指标"), 1, 3);
    EXPECT_EQ(main_->Status().Text(5), "单项误差=0.00%");
    grid.SetReplicateText(1, 2, "-1.00", 2);
    test::ClickCell(Find<QTableView>(main_.get(), "Table指标"), 1, 3);
    EXPECT_EQ(grid.Text(1, 8), "0.00");
    EXPECT_EQ(grid.Text(1, 9), "");
    EXPECT_EQ(main_->Status().Text(5), "");
    // A cell without a result clears the error panel and leaves the additive on show.
    test::ClickCell(Find<QTableView>(main_.get(), "Table指标"), 1, 0);
    EXPECT_EQ(main_->Status().Text(4), "附加:-0.3");
}

TEST_F(WorkbenchModelTest, StatusEditsNeedAChosenMethod) {
    ClickNode(tree_, "硫酸/硫酸含量");  // an index, no method
    test::ScriptedPrompter prompter;
    prompter.ExpectMessage();
    DoubleClickPanel(2);
    EXPECT_EQ(prompter.Last().text, "应先选择分析方法");
    prompter.ExpectMessage();
    DoubleClickPanel(4);
    EXPECT_EQ(prompter.Last().text, "应先选择分析方法");
}

TEST_F(WorkbenchModelTest, TheAdditiveEditedOnTheStatusBarIsTheMethods) {
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    {
        test::ScriptedPrompter prompter;
        prompter.ExpectInput(QString("0.2"));
        DoubleClickPanel(4);
        EXPECT_EQ(prompter.Last().text, "请输入附加");
    }
    EXPECT_EQ(Scalar("SELECT 附加 FROM 分析方法表_滴定 WHERE 方法ID = 1").toString(), "0.2");
    test::ScriptedPrompter prompter;
    prompter.ExpectMessage();
    Trigger("mnuFormula");
    EXPECT_TRUE(prompter.Last().text.startsWith("X=KC(V-V0)N/10m+0.2"))
        << prompter.Last().text.toStdString();
}

TEST_F(WorkbenchModelTest, EstimatesAskForAConcentrationWhenTheTargetIsZero) {
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    main_->Grid().SetLimit(1, "≥0.5");
    Set("TxtAddValue", "0.5");  // t = 0.5 − 0.5 = 0
    test::ScriptedPrompter prompter;
    prompter.ExpectInput(std::nullopt);
    Trigger("mnuEstimate");
    EXPECT_EQ(prompter.Last().title, "样品浓度");
    EXPECT_EQ(main_->Status().Text(3), "滴定量:0.00ml");

    // A limit of 0 with an additive still has a target: no question.
    main_->Grid().SetLimit(1, "≥0");
    Set("TxtAddValue", "-98");
    Trigger("mnuEstimate");
    EXPECT_EQ(prompter.Prompts().size(), 1);
}

TEST_F(WorkbenchModelTest, AbsorbanceWithoutACurveAnsweredNoShowsZero) {
    Trigger("mnuWave2_0");
    test::ScriptedPrompter prompter;
    prompter.ExpectInput(QString(">0.5"));
    prompter.ExpectMessage(PromptAnswer::No);
    QTest::mouseDClick(Find<QLineEdit>(main_.get(), "Text29"), Qt::LeftButton);
    EXPECT_EQ(prompter.Last().text, "没有选择标准曲线，继续计算吗?");
    EXPECT_EQ(main_->Status().Text(3), "吸光度:0.00%");
}

TEST_F(WorkbenchModelTest, AReloadStartsAfresh) {
    QTest::mouseDClick(Find<QLabel>(main_.get(), "Label3"), Qt::LeftButton);
    Set("TxtAddValue", "0.5");
    Trigger("mnuNewMethod");
    main_->FormLoad();  // as after the method manager changed the catalogue
    EXPECT_FALSE(Find<QMenu>(main_.get(), "mnuDesign")->menuAction()->isVisible());
    EXPECT_EQ(Find<QLineEdit>(main_.get(), "TxtAddValue")->text(), "");
    EXPECT_TRUE(Find<QAction>(main_.get(), "mnuNewMethod")->isEnabled());
    EXPECT_FALSE(Find<QAction>(main_.get(), "mnuCancelNew")->isEnabled());
}

TEST_F(WorkbenchModelTest, StatusPanelsAndTreeShowLongTextsWhole) {
    for (const auto& [panel, text] :
         {std::pair{1, "标准:GB/T 50050-2017"}, std::pair{3, "滴定量:39.65-40.45ml"},
          std::pair{2, "样品:10.250-12.750"}}) {
        QLabel* label = main_->Status().Panel(panel);
        EXPECT_GE(label->contentsRect().width(),
                  label->fontMetrics().horizontalAdvance(QString::fromUtf8(text)))
            << text;
    }
    // A text that still does not fit is shown whole in the tooltip.
    const QString longStandard = QStringLiteral("标准:GB/T 50050-2017 工业循环冷却水处理设计规范");
    main_->Status().SetText(1, longStandard);
    EXPECT_EQ(main_->Status().Panel(1)->toolTip(), longStandard);
    QTreeWidgetItem* node = ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    EXPECT_EQ(node->toolTip(0), "滴定法A");
    // A long titrant name above its concentration box.
    Exec("UPDATE 标准溶液表 SET 溶液名称 = '硫代硫酸钠' WHERE 标液ID = 901");
    ClickNode(tree_, "硫酸/硫酸含量/滴定法B");
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    auto* caption = Find<QLabel>(main_.get(), "Label4_3");
    ASSERT_EQ(caption->text(), "硫代硫酸钠(mol/L)");
    QApplication::processEvents();
    EXPECT_GE(caption->contentsRect().width(),
              caption->fontMetrics().horizontalAdvance(caption->text()));
}

}  // namespace
}  // namespace tavrix
