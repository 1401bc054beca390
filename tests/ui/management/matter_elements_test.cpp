// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <memory>

#include "support/fixtures.h"
#include "support/gui.h"
#include "support/prompter.h"
#include "ui/management/frm_elements_table.h"
#include "ui/management/frm_matter.h"

namespace tavrix {
namespace {

using test::Choose;
using test::Click;
using test::Exec;
using test::Find;
using test::Scalar;
using test::TextOf;
using test::Type;

class MatterTest : public test::DatabaseTest {
  protected:
    void SetUp() override {
        test::DatabaseTest::SetUp();
        Exec("DELETE FROM 化合物表");
        // 芒硝 has an empty class and 过硫酸铵 a NULL one; the doubled quote escapes the apostrophe.
        // 50%_酒精 contains the LIKE wildcards.
        Exec(
            "INSERT INTO 化合物表 (名称, 别名, 类别, 分子式, 分子量) VALUES "
            "('硫酸铜', '胆矾', '盐', 'CuSO4&5H2O', 249.68), "
            "('硫酸', NULL, '酸', 'H2SO4', 98.07), "
            "('芒硝', 'Glauber''s salt', '', 'Na2SO4&10H2O', 322.2), "
            "('过硫酸铵', '含SO4根', NULL, '(NH4)2S2O8', 228.2), "
            "('50%_酒精', NULL, '溶液', 'C2H5OH', 46.07), "
            "('EDTA二钠', NULL, '基准物', 'C10H14N2Na2O8&2H2O', 372.24)");
        Exec("UPDATE 设置 SET 项目值 = 1 WHERE 项目ID = 1");  // case correction on
        Open();
    }
    void TearDown() override {
        window_.reset();
        test::DatabaseTest::TearDown();
    }
    void Open() {
        window_ = std::make_unique<FrmMatter>();
        window_->show();
        tree_ = Find<QTreeWidget>(window_.get(), "TvMatter");
    }
    QStringList Search(const QString& text) {
        // Combo2 is the search box, and the results replace its item list, which is read back
        // here.
        Type(window_.get(), "Combo2", text);
        Click(window_.get(), "Command1");
        auto* combo = Find<QComboBox>(window_.get(), "Combo2");
        QStringList out;
        for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
        return out;
    }
    void SetFormula(const QString& formula) {
        // RtfMatter holds the formula, set here as plain text.
        Find<QTextEdit>(window_.get(), "RtfMatter")->setPlainText(formula);
    }
    test::ScriptedPrompter prompter_;
    std::unique_ptr<FrmMatter> window_;
    QTreeWidget* tree_ = nullptr;
};

TEST_F(MatterTest, EmptyClassesMoveToOtherAndAreStored) {
    // Opening the window rewrote both the empty and the NULL class to 其它 in the table, and their
    // nodes sit under 其它.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 化合物表 WHERE 类别 = '其它'").toInt(), 2);
    QTreeWidgetItem* other = window_->Node("其它");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->childCount(), 2);
    EXPECT_EQ(window_->Node("芒硝")->parent(), other);
    EXPECT_EQ(window_->Node("硫酸铜")->parent(), window_->Node("盐"));
}

TEST_F(MatterTest, ClickShowsTheCompoundAndSearchFindsNameFormulaOrAlias) {
    test::ClickNode(tree_, "盐/硫酸铜");
    EXPECT_EQ(TextOf(window_.get(), "txtName"), "硫酸铜");
    EXPECT_EQ(TextOf(window_.get(), "txtNameAs"), "胆矾");
    EXPECT_EQ(TextOf(window_.get(), "Combo1"), "盐");
    EXPECT_EQ(Find<QTextEdit>(window_.get(), "RtfMatter")->toPlainText(), "CuSO4&5H2O");
    EXPECT_NEAR(TextOf(window_.get(), "Text1").toDouble(), 249.68, 0.01);
    EXPECT_FALSE(Find<QPushButton>(window_.get(), "CmdDelete")->isEnabled());

    // 硫酸, 硫酸铜 and 芒硝 match by formula. 过硫酸铵 matches only by its alias, since its formula has S2O8.
    // The first result becomes current and is shown.
    EXPECT_EQ(Search("SO4"), QStringList({"硫酸", "硫酸铜", "芒硝", "过硫酸铵"}));
    EXPECT_EQ(tree_->currentItem()->text(0), "硫酸");
    EXPECT_EQ(TextOf(window_.get(), "txtName"), "硫酸");
    // % and _ match literally: "%_" finds only 50%_酒精, and "%" finds a single compound.
    EXPECT_EQ(Search("%_"), QStringList({"50%_酒精"}));
    EXPECT_TRUE(Search("%").size() == 1);
    EXPECT_TRUE(Search("xyz").isEmpty());
}

TEST_F(MatterTest, AddingSavesUnderANewClassAndRefreshesAnExistingName) {
    Click(window_.get(), "cmdNew");
    prompter_.ExpectMessage();
    test::ClickNode(tree_, "盐/硫酸铜");
    // While adding, a tree click is refused with a message, and the empty form stays as it is.
    EXPECT_EQ(prompter_.Last().text, "正在添加化合物，取消后才能点击和显示化合物!");
    EXPECT_EQ(TextOf(window_.get(), "txtName"), "");

    Type(window_.get(), "txtName", "氯化钠");
    SetFormula("NaCl");
    EXPECT_FALSE(Find<QPushButton>(window_.get(), "CmdSave")->isEnabled());  // no class yet
    Type(window_.get(), "Combo1", "新类");
    EXPECT_TRUE(Find<QPushButton>(window_.get(), "CmdSave")->isEnabled());
    Click(window_.get(), "CmdSave");
    // The typed class is saved, and the molecular weight is computed from NaCl, 22.99 + 35.45 ≈
    // 58.44. Afterwards the new node is current and CmdSave is disabled again.
    EXPECT_EQ(Scalar("SELECT 类别 FROM 化合物表 WHERE 名称 = '氯化钠'"), "新类");
    EXPECT_NEAR(Scalar("SELECT 分子量 FROM 化合物表 WHERE 名称 = '氯化钠'").toDouble(), 58.44,
                0.01);
    ASSERT_NE(window_->Node("新类"), nullptr);
    EXPECT_EQ(tree_->currentItem(), window_->Node("氯化钠"));
    EXPECT_FALSE(Find<QPushButton>(window_.get(), "CmdSave")->isEnabled());

    // The name exactly as stored is found even with case correction on.
    test::ClickNode(tree_, "基准物/EDTA二钠");
    Type(window_.get(), "txtNameAs", "乙二胺四乙酸二钠");
    // Yes updates the existing row's alias, and no second EDTA row is added.
    prompter_.ExpectMessage(PromptAnswer::Yes);
    Click(window_.get(), "CmdSave");
    EXPECT_EQ(prompter_.Last().text, "该化合物已存在!要刷新吗？");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 化合物表 WHERE 名称 LIKE 'EDTA%'").toInt(), 1);
    EXPECT_EQ(Scalar("SELECT 别名 FROM 化合物表 WHERE 名称 = 'EDTA二钠'"), "乙二胺四乙酸二钠");

    // No keeps the row as it was.
    test::ClickNode(tree_, "酸/硫酸");
    Type(window_.get(), "txtNameAs", "改了");
    prompter_.ExpectMessage(PromptAnswer::No);
    Click(window_.get(), "CmdSave");
    EXPECT_TRUE(Scalar("SELECT 别名 FROM 化合物表 WHERE 名称 = '硫酸'").isNull());
}

// A compound named like a class used to delete the class node, and its compounds' nodes with it,
// while the window still pointed at them.
TEST_F(MatterTest, ACompoundNamedLikeAClassLeavesTheClassNodeWhole) {
    // Filed under another class, then under its own name (the second save refreshes the row).
    for (const QString& cls : {QStringLiteral("盐"), QStringLiteral("酸")}) {
        // On the first pass the name is new. The second pass finds it stored, so only that pass
        // meets the refresh question, answered Yes.
        if (cls == "酸") prompter_.ExpectMessage(PromptAnswer::Yes);
        Click(window_.get(), "cmdNew");
        Type(window_.get(), "txtName", "酸");
        SetFormula("HCl");
        Type(window_.get(), "Combo1", cls);
        Click(window_.get(), "CmdSave");
        EXPECT_EQ(Scalar("SELECT 类别 FROM 化合物表 WHERE 名称 = '酸'"), cls);
    }
    ASSERT_NE(window_->Node("酸"), nullptr);
    // The class node 酸 stays top-level and keeps 硫酸 under it, so clicking 硫酸 still shows that
    // compound.
    EXPECT_EQ(window_->Node("酸")->parent(), nullptr);
    ASSERT_NE(window_->Node("硫酸"), nullptr);
    EXPECT_EQ(window_->Node("硫酸")->parent(), window_->Node("酸"));
    test::ClickNode(tree_, "酸/硫酸");
    EXPECT_EQ(TextOf(window_.get(), "txtName"), "硫酸");
}

TEST_F(MatterTest, SaveStaysDisabledWithoutANameOrFormula) {
    test::ClickNode(tree_, "酸/硫酸");
    // An empty name, or later an empty formula, keeps CmdSave disabled even after another field is
    // edited.
    Type(window_.get(), "txtName", "");
    Type(window_.get(), "txtNameAs", "x");
    EXPECT_FALSE(Find<QPushButton>(window_.get(), "CmdSave")->isEnabled());
    Type(window_.get(), "txtName", "硫酸");
    EXPECT_TRUE(Find<QPushButton>(window_.get(), "CmdSave")->isEnabled());
    SetFormula("");
    EXPECT_FALSE(Find<QPushButton>(window_.get(), "CmdSave")->isEnabled());
}

// ---------------------------------------------------------------------------------------------

class ElementsTableTest : public test::DatabaseTest {
  protected:
    void SetUp() override {
        test::DatabaseTest::SetUp();
        window_ = std::make_unique<FrmElementsTable>();
        window_->show();
    }
    void TearDown() override {
        window_.reset();
        test::DatabaseTest::TearDown();
    }
    std::unique_ptr<FrmElementsTable> window_;
};

TEST_F(ElementsTableTest, ButtonsSitByTheLayoutAndClicksShowTheElement) {
    // There are 118 elements, but the buttons run to Ele_120. Ele_119 and Ele_120 are series
    // buttons labelled like "57-71\n镧系".
    const int n = window_->ElementCount();
    ASSERT_EQ(n, 118);
    struct Case {
        const char* button;
        int x, y;
    };
    for (const Case& c :
         {Case{"Ele_2", 10400, 300}, Case{"Ele_5", 7400, 900}, Case{"Ele_57", 1400, 4600},
          Case{"Ele_72", 2000, 3300}, Case{"Ele_118", 10400, 3900}, Case{"Ele_119", 1400, 3300},
          Case{"Ele_120", 1400, 3900}}) {
        auto* b = Find<QPushButton>(window_.get(), QString::fromUtf8(c.button));
        // Each button carries its layout position in twips as the properties twipsX and twipsY.
        EXPECT_EQ(b->property("twipsX").toInt(), c.x) << c.button;
        EXPECT_EQ(b->property("twipsY").toInt(), c.y) << c.button;
    }
    EXPECT_EQ(Find<QPushButton>(window_.get(), "Ele_1")->text(), "1H\n氢");
    EXPECT_EQ(Find<QPushButton>(window_.get(), "Ele_119")->text(), "57-71\n镧系");

    auto* note = Find<QTextEdit>(window_.get(), "RTF2");
    // A double click before any element was clicked has nowhere to store.
    QTest::mouseDClick(note->viewport(), Qt::LeftButton);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 元素表 WHERE 分析方法 IS NOT NULL").toInt(), 0);
    Click(window_.get(), "Ele_119");
    // Ele_119 is a series button, not an element, so it shows no element name.
    EXPECT_EQ(TextOf(window_.get(), "Label3"), "");
    Click(window_.get(), "Ele_26");
    EXPECT_EQ(TextOf(window_.get(), "Label4"), "26");
    EXPECT_EQ(TextOf(window_.get(), "Label3"), "铁");
    EXPECT_NEAR(TextOf(window_.get(), "Text1").toDouble(), 55.845, 0.01);
    EXPECT_TRUE(note->toPlainText().isEmpty());
    note->setPlainText("邻菲罗啉分光光度法");
    QTest::mouseDClick(note->viewport(), Qt::LeftButton);  // stores it
    // Clicking other elements shows each one's own note, and H has none.
    Click(window_.get(), "Ele_120");
    Click(window_.get(), "Ele_1");
    EXPECT_TRUE(note->toPlainText().isEmpty());

    // A new window reads the stored note back from the database.
    window_ = std::make_unique<FrmElementsTable>();
    window_->show();
    Click(window_.get(), "Ele_26");
    EXPECT_EQ(Find<QTextEdit>(window_.get(), "RTF2")->toPlainText(), "邻菲罗啉分光光度法");
}

}  // namespace
}  // namespace tavrix
