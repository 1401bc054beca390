// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "support/fixtures.h"
#include "support/gui.h"
#include "support/prompter.h"
#include "ui/management/frm_standardise.h"
#include "ui/management/frm_std_solutions.h"

namespace tavrix {
namespace {

using test::Choose;
using test::Click;
using test::Exec;
using test::Find;
using test::Scalar;
using test::TextOf;
using test::Type;

// Collects the item texts of a list widget in row order.
QStringList Entries(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// Looks up a child widget by its UTF-8 name and reports whether it is enabled.
bool Enabled(const QWidget* root, const char* name) {
    return Find<QWidget>(root, QString::fromUtf8(name))->isEnabled();
}

// Empties both tables, then inserts three rows: two concentrations under EDTA and a name with
// apostrophes, which checks quoting. List1 holds the distinct names and List2 the concentrations
// of the selected name.
class StdSolutionsTest : public test::DatabaseTest {
  protected:
    void SetUp() override {
        test::DatabaseTest::SetUp();
        Exec("DELETE FROM 标准溶液表");
        Exec("DELETE FROM 标液标定方法表");
        Exec(
            "INSERT INTO 标准溶液表 (标液ID, 溶液名称, 浓度) VALUES (1, 'EDTA', 0.05), "
            "(2, 'EDTA', 0.02), (3, 'O''Neil''s', 0.1)");
        window_ = std::make_unique<FrmStdSolutions>();
        window_->show();
        list1_ = Find<QListWidget>(window_.get(), "List1");
        list2_ = Find<QListWidget>(window_.get(), "List2");
    }
    void TearDown() override {
        window_.reset();
        test::DatabaseTest::TearDown();
    }
    // Fills the name and concentration boxes and clicks Command1, the "添加" button.
    void Add(const QString& name, const QString& c) {
        Type(window_.get(), "Text1", name);
        Type(window_.get(), "Text2", c);
        Click(window_.get(), "Command1");
    }
    // Declared before window_, so it outlives the window and catches any prompt the window raises
    // while closing.
    test::ScriptedPrompter prompter_;
    std::unique_ptr<FrmStdSolutions> window_;
    QListWidget* list1_ = nullptr;
    QListWidget* list2_ = nullptr;
};

// The first name is selected and its first concentration fills the boxes. Add and Edit stay
// disabled until the boxes differ from the selection, while Delete works at once.
TEST_F(StdSolutionsTest, OpensOnTheFirstNameAndItsConcentrations) {
    EXPECT_EQ(Entries(list1_), QStringList({"EDTA", "O'Neil's"}));
    EXPECT_EQ(list1_->currentRow(), 0);
    EXPECT_EQ(Entries(list2_), QStringList({"0.05", "0.02"}));
    EXPECT_EQ(TextOf(window_.get(), "Text1"), "EDTA");
    EXPECT_EQ(TextOf(window_.get(), "Text2"), "0.05");
    EXPECT_TRUE(Enabled(window_.get(), "CmdDel"));
    EXPECT_FALSE(Enabled(window_.get(), "Command1"));
    EXPECT_FALSE(Enabled(window_.get(), "CmdEdit"));
}

// Enter in the name or concentration box stores nothing: "添加" is not the default button, so a
// changed concentration is never added as a new row where "修改" was meant.
TEST_F(StdSolutionsTest, EnterInABoxStoresNothing) {
    // The window must be active for Return to reach a default button, so the test would catch one
    // if it existed.
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    Type(window_.get(), "Text2", "0.051");
    // Changing the concentration enables Add, which is exactly the state in which an accidental
    // default press would insert a row.
    ASSERT_TRUE(Enabled(window_.get(), "Command1"));
    for (const char* box : {"Text1", "Text2"}) {
        auto* edit = Find<QLineEdit>(window_.get(), box);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        // Still the three rows from SetUp after each Return.
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 标准溶液表").toInt(), 3) << box;
    }
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(TextOf(window_.get(), "Text2"), "0.051");
    EXPECT_EQ(Entries(list2_), QStringList({"0.05", "0.02"}));
}

// Adding an unseen name lists and selects it with its single concentration. Editing then changes
// that same row by id, and the row count stays 3 + 1 = 4.
TEST_F(StdSolutionsTest, AddToANewNameThenEditHitsThatRow) {
    Add("盐酸", "0.1");
    EXPECT_EQ(list1_->currentItem()->text(), "盐酸");
    EXPECT_EQ(Entries(list2_), QStringList({"0.1"}));
    const int id = Scalar("SELECT 标液ID FROM 标准溶液表 WHERE 溶液名称 = '盐酸'").toInt();
    EXPECT_FALSE(Enabled(window_.get(), "Command1"));
    Type(window_.get(), "Text2", "0.1012");
    Click(window_.get(), "CmdEdit");
    EXPECT_DOUBLE_EQ(Scalar("SELECT 浓度 FROM 标准溶液表 WHERE 标液ID = ?", {id}).toDouble(),
                     0.1012);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 标准溶液表").toInt(), 4);
    EXPECT_EQ(Entries(list2_), QStringList({"0.1012"}));
    // A name already listed is selected, not listed twice.
    list1_->setCurrentRow(0);
    Add("盐酸", "0.2");
    EXPECT_EQ(Entries(list1_).count("盐酸"), 1);
    EXPECT_EQ(list1_->currentItem()->text(), "盐酸");
    EXPECT_EQ(Entries(list2_), QStringList({"0.1012", "0.2"}));
    // The new concentration is appended after 0.1012 and becomes the current row.
    EXPECT_EQ(list2_->currentItem()->text(), "0.2");
}

TEST_F(StdSolutionsTest, RefusesMissingOrNonPositiveInput) {
    struct Case {
        const char* name;
        const char* c;
        const char* button;
    };
    // Each case must be refused with the same message. The cases cover zero, negative, empty name,
    // empty concentration, and a value that overflows to infinity, for both Add and Edit.
    for (const Case& c : {Case{"盐酸", "0", "Command1"}, Case{"盐酸", "-1", "Command1"},
                          Case{"", "0.1", "Command1"}, Case{"EDTA", "0", "CmdEdit"},
                          Case{"EDTA", "-0.5", "CmdEdit"}, Case{"EDTA", "", "CmdEdit"},
                          // Read as infinity, these were stored and came back as "Inf".
                          Case{"盐酸", "1e999", "Command1"}, Case{"EDTA", "1e999", "CmdEdit"}}) {
        prompter_.ExpectMessage();
        Type(window_.get(), "Text1", QString::fromUtf8(c.name));
        Type(window_.get(), "Text2", QString::fromUtf8(c.c));
        Click(window_.get(), QString::fromUtf8(c.button));
        EXPECT_EQ(prompter_.Last().text, "数据输入不正确，请重新输入!") << c.name << c.c;
    }
    // Nothing was added, and row 1 still holds 0.05 after the refused edits.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 标准溶液表").toInt(), 3);
    EXPECT_DOUBLE_EQ(Scalar("SELECT 浓度 FROM 标准溶液表 WHERE 标液ID = 1").toDouble(), 0.05);
}

TEST_F(StdSolutionsTest, DeleteRemovesTheSelectedRowAndTheNameWithItsLast) {
    // Deleting a concentration removes only that row, and the name stays while it has others.
    list2_->setCurrentRow(1);  // EDTA 0.02, id 2
    Click(window_.get(), "CmdDel");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 标准溶液表 WHERE 标液ID = 2").toInt(), 0);
    EXPECT_EQ(Entries(list2_), QStringList({"0.05"}));
    // O'Neil's has a single concentration, so deleting it removes the name from List1 as well.
    list1_->setCurrentRow(1);  // O'Neil's
    Click(window_.get(), "CmdDel");
    EXPECT_EQ(Entries(list1_), QStringList({"EDTA"}));
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 标准溶液表").toInt(), 1);
}

// ---------------------------------------------------------------------------------------------

class StandardiseTest : public test::DatabaseTest {
  protected:
    // One solution, 盐酸 0.1 with id 7. The titrant recipe inserted later refers to it by that id.
    void SetUp() override {
        test::DatabaseTest::SetUp();
        Exec("DELETE FROM 标准溶液表");
        Exec("DELETE FROM 标液标定方法表");
        Exec("INSERT INTO 标准溶液表 (标液ID, 溶液名称, 浓度) VALUES (7, '盐酸', 0.1)");
        window_ = std::make_unique<FrmStandardise>();
        window_->show();
    }
    void TearDown() override {
        window_.reset();
        test::DatabaseTest::TearDown();
    }
    // A new recipe of a kind for the solution name, saved.
    void NewRecipe(const QString& name, const QString& kind) {
        Type(window_.get(), "ComBYname", name);
        Click(window_.get(), "CmdNew");
        Choose(window_.get(), "CobWay", kind);
    }
    QListWidget* Results() { return Find<QListWidget>(window_.get(), "List1"); }
    test::ScriptedPrompter prompter_;
    std::unique_ptr<FrmStandardise> window_;
};

TEST_F(StandardiseTest, PrimaryStandardRecipeIsSavedRecalledAndComputed) {
    // A primary-standard recipe shows Frame1_1 and hides Frame1_0. Calculating stays disabled
    // until the recipe is saved.
    NewRecipe("NaOH", "基准物标定");
    EXPECT_TRUE(Find<QGroupBox>(window_.get(), "Frame1_1")->isVisible());
    EXPECT_FALSE(Find<QGroupBox>(window_.get(), "Frame1_0")->isVisible());
    EXPECT_FALSE(Enabled(window_.get(), "CmdCalc"));
    Type(window_.get(), "Combo1", "邻苯二甲酸氢钾");
    Type(window_.get(), "Text9", "204.22");
    Click(window_.get(), "CmdSaveWay");
    EXPECT_TRUE(Enabled(window_.get(), "CmdCalc"));
    // The reagent name is stored in the recipe table under the solution's name.
    EXPECT_EQ(Scalar("SELECT 基准试剂或标液 FROM 标液标定方法表 WHERE 溶液名称 = 'NaOH'"),
              "邻苯二甲酸氢钾");

    // A new window recalls it.
    window_ = std::make_unique<FrmStandardise>();
    window_->show();
    Choose(window_.get(), "ComBYname", "NaOH");
    EXPECT_EQ(TextOf(window_.get(), "CobWay"), "基准物标定");
    EXPECT_EQ(TextOf(window_.get(), "Combo1"), "邻苯二甲酸氢钾");
    EXPECT_EQ(TextOf(window_.get(), "Text9"), "204.22");
    Type(window_.get(), "Text6", "0.5000");
    Type(window_.get(), "Text2", "24.50");
    Click(window_.get(), "CmdCalc");
    // 0.5000 g / 204.22 g/mol = 0.0024483 mol, and over 0.02450 L that gives 0.099932 mol/L, shown
    // as 0.09993.
    EXPECT_EQ(TextOf(window_.get(), "TxtCx"), "0.09993");
    Type(window_.get(), "Text6", "0.1000");
    Type(window_.get(), "Text2", "98.00");
    Click(window_.get(), "CmdCalc");
    // 0.1000 / 204.22 / 0.09800 gives about 0.004997, which the window shows as "5E-3".
    EXPECT_EQ(TextOf(window_.get(), "TxtCx"), "5E-3");
    EXPECT_EQ(Entries(Results()), QStringList({"0.09993", "5E-3"}));
    // The average is taken from the shown results, 0.09993 and 0.005, not the unrounded ones.
    EXPECT_EQ(TextOf(window_.get(), "TxtAvg"), "0.05246");  // 0.052465, half to even
}

TEST_F(StandardiseTest, TitrantRecipeAndFailuresKeepTheList) {
    NewRecipe("EDTA", "标液滴定");
    // The titrant as the picker would leave it.
    prompter_.ExpectMessage();  // no name: refused
    // With the name box emptied, saving is refused with a message and no recipe row is written.
    // Cancel then still leaves Calculate enabled.
    Type(window_.get(), "ComBYname", "");
    Click(window_.get(), "CmdSaveWay");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 标液标定方法表").toInt(), 0);
    Click(window_.get(), "cmdCancel");
    EXPECT_TRUE(Enabled(window_.get(), "CmdCalc"));

    // Recipes are inserted directly. EDTA's titrant field holds '7', the id of the 盐酸 row, while
    // EDTA2 points to id 99, which does not exist.
    Exec(
        "INSERT INTO 标液标定方法表 (溶液名称, 标定方法, 基准试剂或标液) VALUES "
        "('EDTA', '标液滴定', '7'), ('EDTA2', '标液滴定', '99')");
    window_ = std::make_unique<FrmStandardise>();
    window_->show();
    Choose(window_.get(), "ComBYname", "EDTA");
    // The titrant concentration is read from row 7 and shown to four decimals, and the caption
    // takes that solution's name.
    EXPECT_EQ(TextOf(window_.get(), "txtC"), "0.1000");
    EXPECT_EQ(TextOf(window_.get(), "Label4_3"), "盐酸(mol/L)");
    Type(window_.get(), "txtVx", "25.00");
    Type(window_.get(), "txtV", "25.30");
    Type(window_.get(), "TxtVo", "0.10");
    Click(window_.get(), "CmdCalc");
    // (25.30 − 0.10) mL × 0.1000 mol/L / 25.00 mL = 0.1008, shown as 0.10080.
    EXPECT_EQ(TextOf(window_.get(), "TxtCx"), "0.10080");
    // Failures: V below the blank, empty V_x, empty titrant.
    for (auto [box, text] :
         {std::pair{"txtV", "0.05"}, std::pair{"txtVx", ""}, std::pair{"txtC", ""}}) {
        // Every case first restores all three boxes to good values, then spoils only one, so each
        // message comes from a single fault.
        Type(window_.get(), "txtVx", "25.00");
        Type(window_.get(), "txtV", "25.30");
        Type(window_.get(), "txtC", "0.1000");
        Type(window_.get(), box, text);
        prompter_.ExpectMessage();
        Click(window_.get(), "CmdCalc");
        EXPECT_EQ(prompter_.Last().text,
                  "未输入待标标液体积ml，或基准物式量，或空白或滴定标液体积等");
        EXPECT_EQ(prompter_.Last().title, "输入错误");
    }
    // Failed calculations add nothing, so the list and the average still hold the one good result.
    EXPECT_EQ(Entries(Results()), QStringList({"0.10080"}));
    EXPECT_EQ(TextOf(window_.get(), "TxtAvg"), "0.10080");
    // Clearing empties the results and the average and disables the clear button itself.
    Click(window_.get(), "CmdCls");
    EXPECT_TRUE(Entries(Results()).isEmpty());
    EXPECT_EQ(TextOf(window_.get(), "TxtAvg"), "");
    EXPECT_FALSE(Enabled(window_.get(), "CmdCls"));

    // A titrant whose row is gone: an empty box under the design caption.
    Choose(window_.get(), "ComBYname", "EDTA2");
    EXPECT_EQ(TextOf(window_.get(), "txtC"), "");
    EXPECT_EQ(TextOf(window_.get(), "Label4_3"), "滴定标液(mol/L)");
}

TEST_F(StandardiseTest, PreparationAveragesThreeResults) {
    NewRecipe("重铬酸钾", "基准物配制");
    Type(window_.get(), "txtmolW", "294.18");
    Click(window_.get(), "CmdSaveWay");
    EXPECT_DOUBLE_EQ(Scalar("SELECT 式量 FROM 标液标定方法表").toDouble(), 294.18);
    // Each mass in 1000 mL: 4.9031 / 294.18 = 0.016667 → 0.01667, 4.9050 → 0.016673 → 0.01667,
    // 4.9012 → 0.016661 → 0.01666.
    for (const char* mass : {"4.9031", "4.9050", "4.9012"}) {
        Type(window_.get(), "TxtW", QString::fromUtf8(mass));
        Type(window_.get(), "CobV", "1000");
        Click(window_.get(), "CmdCalc");
    }
    EXPECT_EQ(Entries(Results()), QStringList({"0.01667", "0.01667", "0.01666"}));
    // The mean of the three shown results, about 0.016667, rounds to 0.01667.
    EXPECT_EQ(TextOf(window_.get(), "TxtAvg"), "0.01667");
    Click(window_.get(), "CmdCls");
    EXPECT_TRUE(Entries(Results()).isEmpty());
    EXPECT_EQ(TextOf(window_.get(), "TxtAvg"), "");
    EXPECT_EQ(TextOf(window_.get(), "TxtCx"), "");

    // "标液管理" opens the manager beside the window, once.
    Click(window_.get(), "CmdSaveC");
    Click(window_.get(), "CmdSaveC");
    const auto managers = window_->findChildren<FrmStdSolutions*>();
    ASSERT_EQ(managers.size(), 1);
    EXPECT_TRUE(managers.first()->isVisible());
    EXPECT_FALSE(managers.first()->isModal());
}

}  // namespace
}  // namespace tavrix
