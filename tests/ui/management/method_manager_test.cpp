// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/management/method_manager.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "support/fixtures.h"
#include "support/gui.h"
#include "support/prompter.h"
#include "ui/common/window_helpers.h"

namespace tavrix {
namespace {

using test::Click;
using test::Exec;
using test::Find;
using test::Scalar;
using test::ScriptedPrompter;

// The five move buttons, checked together where no product can be moved. The cases below show
// cmdMove_0 to cmdMove_3 shifting the chosen product up or down in the list, and cmdMove_4 asking
// for a typed position.
const char* const kMoveButtons[] = {"cmdMove_0", "cmdMove_1", "cmdMove_2", "cmdMove_3",
                                    "cmdMove_4"};

// Three products; 丙 has no methods, 乙's has one, 甲 two indices and three methods, each
// method with its parameter row.
void ArrangeProducts() {
    // Empties the product table, the method table and the four parameter tables, so each test
    // starts from exactly the rows below. The names are spliced into the SQL text inside double
    // quotes because a table name cannot be bound as a parameter.
    for (const char* table : {"品名表", "分析方法表", "分析方法表_滴定", "分析方法表_重量",
                              "分析方法表_干燥", "分析方法表_光度"})
        Exec(QStringLiteral("DELETE FROM \"%1\"").arg(QString::fromUtf8(table)));
    // 品名ID gives the catalogue order 甲, 乙's, 丙, and 丙's 显示 of 0 makes it start unchecked. The
    // doubled quote stores the name 乙's, so every later statement that handles this product must
    // cope with an apostrophe.
    Exec(
        "INSERT INTO 品名表 (品名ID, 品名, 显示) VALUES (1, '甲', 1), (2, '乙''s', 1), (3, '丙', "
        "0)");
    // 甲's index 1 holds two methods and its index 2 holds one, while 乙's holds one. Method 2 has
    // 显示 0, yet the opening test still expects it in List3.
    Exec(
        "INSERT INTO 分析方法表 (方法ID, 品名, 指标ID, 指标, 方法, 分析类别, 显示) VALUES "
        "(1, '甲', 1, '含量', '滴定法', '滴定', 1), (2, '甲', 1, '含量', '重量法', '重量', 0),"
        "(3, '甲', 2, '水分', '干燥法', '干燥', 1), (4, '乙''s', 1, '铁', '光度法', '光度', 1)");
    // Each method gets one row in the parameter table of its 分析类别, so the delete tests can check
    // that the matching row goes with its method.
    Exec("INSERT INTO 分析方法表_滴定 (方法ID) VALUES (1)");
    Exec("INSERT INTO 分析方法表_重量 (方法ID) VALUES (2)");
    Exec("INSERT INTO 分析方法表_干燥 (方法ID) VALUES (3)");
    Exec("INSERT INTO 分析方法表_光度 (方法ID) VALUES (4)");
}

// The database comes from DatabaseTest, and a window exists only after Open, so a test can arrange
// extra rows before the window reads them.
class MethodManagerTest : public test::DatabaseTest {
  protected:
    void SetUp() override {
        // Comes first so the database exists before ArrangeProducts writes to it.
        test::DatabaseTest::SetUp();
        ArrangeProducts();
        // Every box the window raises must be expected: an unexpected one fails the test
        // instead of waiting for a click.
        prompter_ = std::make_unique<ScriptedPrompter>();
    }
    void TearDown() override {
        // The window is destroyed first, while the prompter and the database it was opened against
        // still exist.
        window_.reset();
        prompter_.reset();
        test::DatabaseTest::TearDown();
    }
    void Open() {
        // Replacing window_ destroys any earlier window. A test can therefore reopen to see what
        // the previous window actually stored, since the new one is built from the database.
        window_ = std::make_unique<FrmMethodManager>();
        window_->show();
    }

    QListWidget* List(const char* name) const { return Find<QListWidget>(window_.get(), name); }
    QStringList Texts(const char* list) const {
        QStringList out;
        for (int i = 0; i < List(list)->count(); ++i) out << List(list)->item(i)->text();
        return out;
    }
    // Fails unless exactly one entry carries the text, so a duplicated or missing name cannot
    // select the wrong row. ASSERT_EQ here returns only from this helper, and the calling test
    // goes on.
    void Pick(const char* list, const QString& text) {
        QListWidget* l = List(list);
        const auto found = l->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        l->setCurrentItem(found.first());
    }
    bool Enabled(const char* name) const {
        return Find<QPushButton>(window_.get(), name)->isEnabled();
    }
    // Holds the current product's position counted from 1, or "0" when there is none, as the tests
    // show.
    QString Text1() const { return Find<QLineEdit>(window_.get(), "Text1")->text(); }
    // Stored products as "品名ID:品名:显示", by 品名ID.
    QStringList StoredProducts() const {
        QStringList out;
        // Scalar returns a single value, so the rows are counted first and then fetched one at a
        // time with OFFSET.
        const int n = Scalar("SELECT count(*) FROM 品名表").toInt();
        for (int i = 0; i < n; ++i) {
            // Ordering by 品名ID and then 品名 keeps the listing stable even when two rows share a
            // position.
            out << Scalar(
                       "SELECT 品名ID || ':' || 品名 || ':' || 显示 FROM 品名表 "
                       "ORDER BY 品名ID, 品名 LIMIT 1 OFFSET ?",
                       {i})
                       .toString();
        }
        return out;
    }
    int Count(const QString& table, int methodId) const {
        // The table name is spliced into the text because it cannot be a bound value, while the
        // method id is bound.
        return Scalar(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE 方法ID = ?").arg(table),
                      {methodId})
            .toInt();
    }

    std::unique_ptr<ScriptedPrompter> prompter_;
    // Null until Open, and reset in TearDown before the prompter.
    std::unique_ptr<FrmMethodManager> window_;
};

TEST_F(MethodManagerTest, OpensOnTheFirstProductInCatalogueOrder) {
    Open();
    EXPECT_EQ(window_->objectName(), "FrmWayMangt");
    EXPECT_EQ(window_->windowTitle(), "方法管理器");
    // 丙 is listed even though its 显示 is 0; the stored flag only decides the check mark.
    EXPECT_EQ(Texts("List1"), (QStringList{"甲", "乙's", "丙"}));
    EXPECT_EQ(List("List1")->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(List("List1")->item(2)->checkState(), Qt::Unchecked);
    // 甲 is current on opening, so its position reads 1 and the box cannot be edited.
    EXPECT_EQ(Text1(), "1");
    EXPECT_FALSE(IsTextBoxEditable(Find<QLineEdit>(window_.get(), "Text1")));
    EXPECT_EQ(Texts("List2"), (QStringList{"含量", "水分"}));
    EXPECT_EQ(Texts("List3"), (QStringList{"滴定法", "重量法"}));  // hidden methods too
    // The scope starts at Option1_2, the method level, which is why CmdDel waits for a method to
    // be chosen.
    EXPECT_TRUE(Find<QRadioButton>(window_.get(), "Option1_2")->isChecked());
    EXPECT_FALSE(Enabled("CmdDel"));  // no method chosen yet
    EXPECT_FALSE(Enabled("cmdMove_0"));
    EXPECT_FALSE(Enabled("cmdMove_2"));
    // With the first product current, only the moves that go down, plus the typed position, are
    // allowed.
    EXPECT_TRUE(Enabled("cmdMove_1"));
    EXPECT_TRUE(Enabled("cmdMove_3"));
    EXPECT_TRUE(Enabled("cmdMove_4"));

    // Choosing by scope decides what "删除" can act on.
    Pick("List3", "重量法");
    EXPECT_TRUE(Enabled("CmdDel"));
    Click(window_.get(), "Option1_1");
    EXPECT_TRUE(Enabled("CmdDel"));  // the first index is selected
    // 丙 is at position 3 and is last, so the downward move is disabled and the upward one enabled.
    Pick("List1", "丙");             // no methods, so no index
    EXPECT_EQ(Text1(), "3");
    EXPECT_TRUE(Texts("List2").isEmpty());
    EXPECT_FALSE(Enabled("CmdDel"));
    EXPECT_FALSE(Enabled("cmdMove_1"));
    EXPECT_TRUE(Enabled("cmdMove_0"));
}

TEST_F(MethodManagerTest, EmptyProductTableLeavesEverythingIdleAndSaveWritesNothing) {
    Exec("DELETE FROM 品名表");
    Open();
    EXPECT_EQ(List("List1")->count(), 0);
    EXPECT_EQ(List("List2")->count(), 0);
    // With no current product the position shows "0", and every move button stays disabled.
    EXPECT_EQ(Text1(), "0");
    for (const char* name : kMoveButtons) EXPECT_FALSE(Enabled(name)) << name;
    EXPECT_FALSE(Enabled("CmdDel"));
    // With no rows, unchecking everything stores nothing, so the catalogue is not reported as
    // changed.
    Click(window_.get(), "CmdSelAll_1");  // nothing to hide, nothing stored
    EXPECT_FALSE(window_->CatalogueChanged());
    // Saving an empty list still accepts the dialog and marks it as saved, yet writes no rows.
    Click(window_.get(), "Command2");
    EXPECT_TRUE(window_->Saved());
    EXPECT_EQ(window_->result(), QDialog::Accepted);
    EXPECT_EQ(Scalar("SELECT count(*) FROM 品名表").toInt(), 0);
}

TEST_F(MethodManagerTest, MovesChangeOnlyTheListUntilSaved) {
    // One move: the product to make current, the button to press, the expected list order, and the
    // product's new position counted from 1.
    struct Case {
        QString start;
        const char* button;
        QStringList order;
        QString position;
    } const cases[] = {
        {"乙's", "cmdMove_0", {"乙's", "甲", "丙"}, "1"},
        {"乙's", "cmdMove_1", {"甲", "丙", "乙's"}, "3"},
        {"丙", "cmdMove_2", {"丙", "甲", "乙's"}, "1"},
        {"甲", "cmdMove_3", {"乙's", "丙", "甲"}, "3"},
    };
    // Each case opens a fresh window and leaves it by reject, so every case starts again from the
    // stored order 甲, 乙's, 丙.
    for (const Case& c : cases) {
        Open();
        Pick("List1", c.start);
        Click(window_.get(), c.button);
        EXPECT_EQ(Texts("List1"), c.order) << c.button;
        EXPECT_EQ(List("List1")->currentItem()->text(), c.start) << c.button;
        EXPECT_EQ(Text1(), c.position) << c.button;
        window_->reject();
    }
    // None of the rejected windows wrote the order or the marks.
    EXPECT_EQ(StoredProducts(), (QStringList{"1:甲:1", "2:乙's:1", "3:丙:0"}));
    EXPECT_FALSE(window_->CatalogueChanged());
}

TEST_F(MethodManagerTest, MoveToTypedPositionTakesOnlyWholeNumbersWithinTheList) {
    Open();
    ScriptedPrompter& prompter = *prompter_;
    // 0 and 4 lie outside 1 to 3, 2.5 is not a whole number, and the empty and non-numeric entries
    // do not parse. Each one brings the complaint and leaves the order as it was.
    for (const char* refused : {"0", "4", "2.5", "", "abc"}) {
        prompter.ExpectInput(QString::fromUtf8(refused));
        prompter.ExpectMessage();
        Click(window_.get(), "cmdMove_4");
        EXPECT_EQ(prompter.Last().text, "输入的数字不符合要求!") << refused;
        EXPECT_EQ(Texts("List1"), (QStringList{"甲", "乙's", "丙"})) << refused;
    }
    // The first recorded prompt asks for the position, names the item count 3, and offers "0" as
    // the default.
    const auto& ask = prompter.Prompts().first();
    EXPECT_EQ(ask.text, "请输入要变更到的位置号,不能大于当前项数3");
    EXPECT_EQ(ask.title, "指定位置");
    EXPECT_EQ(ask.defaultText, "0");

    // A cancelled input raises no message, so only the input is scripted here.
    prompter.ExpectInput(std::nullopt);  // cancelled: no complaint, no move
    Click(window_.get(), "cmdMove_4");
    // 甲 is current, so the typed 3 moves it from first to last.
    prompter.ExpectInput("3");
    Click(window_.get(), "cmdMove_4");
    EXPECT_EQ(Texts("List1"), (QStringList{"乙's", "丙", "甲"}));
    EXPECT_EQ(Text1(), "3");
}

TEST_F(MethodManagerTest, SortByNameIsStoredOnlyBySave) {
    Open();
    ScriptedPrompter& prompter = *prompter_;
    // Answering No to the irreversible-sort warning leaves the order untouched.
    prompter.ExpectMessage(PromptAnswer::No);
    Click(window_.get(), "Command1");
    EXPECT_EQ(prompter.Last().text, "按品名排序后，不能恢复到当前排序，确定要进行吗?");
    EXPECT_EQ(prompter.Last().title, "品名排序");
    EXPECT_EQ(prompter.Last().buttons, PromptButtons::YesNo);
    EXPECT_EQ(Texts("List1"), (QStringList{"甲", "乙's", "丙"}));

    // The database's text order; a check mark changed before sorting survives it.
    List("List1")->item(0)->setCheckState(Qt::Unchecked);
    prompter.ExpectMessage(PromptAnswer::Yes);
    Click(window_.get(), "Command1");
    EXPECT_EQ(Texts("List1"), (QStringList{"丙", "乙's", "甲"}));
    // The current row follows 甲 to its new place at row 2.
    EXPECT_EQ(List("List1")->currentRow(), 2);
    EXPECT_EQ(List("List1")->item(2)->checkState(), Qt::Unchecked);
    // Command3 closes without saving, so neither the sorted order nor the changed check mark
    // reaches the table.
    Click(window_.get(), "Command3");
    EXPECT_FALSE(window_->Saved());
    EXPECT_EQ(StoredProducts(), (QStringList{"1:甲:1", "2:乙's:1", "3:丙:0"}));

    Open();
    prompter.ExpectMessage(PromptAnswer::Yes);
    Click(window_.get(), "Command1");
    Click(window_.get(), "Command2");
    EXPECT_TRUE(window_->Saved());
    EXPECT_TRUE(window_->CatalogueChanged());
    // Saving rewrites the positions 1 to 3 in the sorted order, and each row keeps its own 显示.
    EXPECT_EQ(StoredProducts(), (QStringList{"1:丙:0", "2:乙's:1", "3:甲:1"}));
}

TEST_F(MethodManagerTest, SelectNoneIsStoredAtOnce) {
    Open();
    Click(window_.get(), "CmdSelAll_1");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(List("List1")->item(i)->checkState(), Qt::Unchecked);
    Click(window_.get(), "Command3");
    EXPECT_FALSE(window_->Saved());
    // Command3 does not save, yet the unchecking already reached the table, so the caller is told
    // the catalogue changed.
    EXPECT_TRUE(window_->CatalogueChanged());  // the tree must be rebuilt all the same
    EXPECT_EQ(Scalar("SELECT sum(显示) FROM 品名表").toInt(), 0);

    Open();
    // Checking all is also stored at once: the reject that follows does not undo it, and the sum
    // goes back to 3.
    Click(window_.get(), "CmdSelAll_0");
    window_->reject();
    EXPECT_EQ(Scalar("SELECT sum(显示) FROM 品名表").toInt(), 3);
}

TEST_F(MethodManagerTest, SaveRewritesPositionsAndMarksWithoutMomentaryDuplicates) {
    // Had the rewrite passed through a moment with two equal positions, this index would
    // make the save fail.
    Exec("CREATE UNIQUE INDEX 品名表_唯一位置 ON 品名表 (品名ID)");
    // Positions 1, 2 and 5, so 乙's is last and stored at 5 before the move.
    Exec("UPDATE 品名表 SET 品名ID = CASE 品名 WHEN '甲' THEN 1 WHEN '丙' THEN 2 ELSE 5 END");
    Open();
    ASSERT_EQ(Texts("List1"), (QStringList{"甲", "丙", "乙's"}));
    Pick("List1", "乙's");
    Click(window_.get(), "cmdMove_2");  // its new position 1 is still held by 甲
    List("List1")->item(1)->setCheckState(Qt::Unchecked);  // 甲
    Click(window_.get(), "Command2");
    EXPECT_TRUE(window_->Saved());
    // Positions are renumbered 1 to 3 in list order, so 乙's goes from 5 to 1 and 丙 keeps its 显示 of
    // 0.
    EXPECT_EQ(StoredProducts(), (QStringList{"1:乙's:1", "2:甲:0", "3:丙:0"}));  // 5 closes up
}

// 品名表 has no key: a product row is known by all its values, which must follow "全不选" and
// the rewrite of positions, and two rows of one product stay two rows.
TEST_F(MethodManagerTest, TwoRowsOfOneProductAreStoredAndDeletedEachByItself) {
    // A second 甲 row at position 4, told apart from the first only by 标准号 'B'.
    Exec("INSERT INTO 品名表 (品名ID, 品名, 标准号, 显示) VALUES (4, '甲', 'B', 1)");
    // Lists both 甲 rows, ordered by position, as "品名ID:标准号:显示", with an empty 标准号 shown as
    // nothing.
    const auto stored = [] {
        QStringList out;
        for (int i = 0; i < 2; ++i) {
            out << Scalar(
                       "SELECT 品名ID || ':' || ifnull(标准号, '') || ':' || 显示 FROM 品名表 "
                       "WHERE 品名 = '甲' ORDER BY 品名ID LIMIT 1 OFFSET ?",
                       {i})
                       .toString();
        }
        return out;
    };
    Open();
    ASSERT_EQ(Texts("List1"), (QStringList{"甲", "乙's", "丙", "甲"}));
    // Unchecking all is stored at once, so the rewrite on save has to find every row by its new 显示
    // of 0.
    Click(window_.get(), "CmdSelAll_1");
    // Row 3 is the 甲 row with 标准号 B, and the move brings it to the top.
    List("List1")->setCurrentRow(3);
    Click(window_.get(), "cmdMove_2");
    List("List1")->item(0)->setCheckState(Qt::Checked);
    Click(window_.get(), "Command2");
    ASSERT_TRUE(window_->Saved());
    // The B row now holds position 1 and is checked, while the other 甲 row is at 2 and unchecked.
    // The two rows stayed separate.
    EXPECT_EQ(stored(), (QStringList{"1:B:1", "2::0"}));
    EXPECT_EQ(StoredProducts(), (QStringList{"1:甲:1", "2:甲:0", "3:乙's:0", "4:丙:0"}));

    // Deleting the product by the first entry takes 甲's methods and that row alone.
    Open();
    ScriptedPrompter& prompter = *prompter_;
    Click(window_.get(), "Option1_0");
    // Row 0 is the B row of 甲.
    List("List1")->setCurrentRow(0);
    prompter.ExpectMessage(PromptAnswer::Ok);
    Click(window_.get(), "CmdDel");
    EXPECT_EQ(Texts("List1"), (QStringList{"甲", "乙's", "丙"}));
    // Methods are matched by 品名, so every method of 甲 goes, even though only one 甲 row is removed.
    EXPECT_EQ(Scalar("SELECT count(*) FROM 分析方法表 WHERE 品名 = '甲'").toInt(), 0);
    // The delete does not renumber the rows that remain: positions 2 to 4 stay as they were.
    EXPECT_EQ(StoredProducts(), (QStringList{"2:甲:0", "3:乙's:0", "4:丙:0"}));
}

TEST_F(MethodManagerTest, IdenticalProductRowsAreNotRewrittenAndNothingIsStored) {
    // Nothing tells these two rows apart, so no statement can rewrite just one of them.
    Exec("INSERT INTO 品名表 (品名ID, 品名, 显示) VALUES (3, '丙', 0)");
    const QStringList before = StoredProducts();
    Open();
    ScriptedPrompter& prompter = *prompter_;
    Pick("List1", "乙's");
    Click(window_.get(), "cmdMove_2");
    prompter.ExpectMessage();
    Click(window_.get(), "Command2");
    // The message carries the text data::NotOneRowError gives for 2, and the save stops there.
    EXPECT_TRUE(prompter.Last().text.contains(data::NotOneRowError(2)));
    EXPECT_FALSE(window_->Saved());
    // The dialog stays open with its unsaved order, and the table matches its state before the
    // window opened.
    EXPECT_TRUE(window_->isVisible());  // the order the user made is still there
    EXPECT_EQ(StoredProducts(), before);
}

TEST_F(MethodManagerTest, DeletingAMethodAsksFirstAndTakesItsParameterRow) {
    Open();
    ScriptedPrompter& prompter = *prompter_;
    Pick("List3", "重量法");
    // Cancelling the warning leaves method 2 in place.
    prompter.ExpectMessage(PromptAnswer::Cancel);
    Click(window_.get(), "CmdDel");
    EXPECT_EQ(prompter.Last().text,
              "你将要删除方法：重量法\n    删除后将无法恢复，并且没有方法的指标\n"
              "和没有指标的品名将自动删除！");
    EXPECT_EQ(prompter.Last().title, "警告");
    EXPECT_EQ(prompter.Last().buttons, PromptButtons::OkCancel);
    EXPECT_EQ(Count("分析方法表", 2), 1);

    prompter.ExpectMessage(PromptAnswer::Ok);
    Click(window_.get(), "CmdDel");
    EXPECT_EQ(Count("分析方法表", 2), 0);
    EXPECT_EQ(Count("分析方法表_重量", 2), 0);
    // The other methods' parameter rows are untouched.
    EXPECT_EQ(Count("分析方法表_滴定", 1), 1);
    EXPECT_EQ(Texts("List3"), (QStringList{"滴定法"}));
    // 含量 keeps 滴定法, so the index stays, and no method is current afterwards.
    EXPECT_EQ(Texts("List2"), (QStringList{"含量", "水分"}));
    EXPECT_FALSE(Enabled("CmdDel"));
    EXPECT_TRUE(window_->CatalogueChanged());
}

TEST_F(MethodManagerTest, DeletingTheLastMethodRemovesItsIndexAndProduct) {
    // A stray parameter row under the method's key in another table goes with it, so that a
    // later method given this key does not inherit it.
    Exec("INSERT INTO 分析方法表_滴定 (方法ID) VALUES (4)");
    Open();
    ScriptedPrompter& prompter = *prompter_;
    Pick("List1", "乙's");
    Pick("List3", "光度法");
    prompter.ExpectMessage(PromptAnswer::Ok);
    Click(window_.get(), "CmdDel");
    // 乙's only index held only this method, so the index and the product entry disappear together,
    // and no product is current.
    EXPECT_EQ(Texts("List1"), (QStringList{"甲", "丙"}));
    EXPECT_EQ(List("List1")->currentRow(), -1);
    EXPECT_TRUE(Texts("List2").isEmpty());
    EXPECT_EQ(Text1(), "0");
    for (const char* name : kMoveButtons) EXPECT_FALSE(Enabled(name)) << name;
    // The name is bound rather than spliced because it contains an apostrophe.
    EXPECT_EQ(Scalar("SELECT count(*) FROM 品名表 WHERE 品名 = ?", {"乙's"}).toInt(), 0);
    EXPECT_EQ(Count("分析方法表", 4), 0);
    EXPECT_EQ(Count("分析方法表_光度", 4), 0);
    EXPECT_EQ(Count("分析方法表_滴定", 4), 0);
}

TEST_F(MethodManagerTest, DeletingByIndexAndByProduct) {
    Open();
    ScriptedPrompter& prompter = *prompter_;
    Click(window_.get(), "Option1_1");
    Pick("List2", "含量");
    prompter.ExpectMessage(PromptAnswer::Ok);
    Click(window_.get(), "CmdDel");
    EXPECT_TRUE(prompter.Last().text.startsWith("你将要删除指标：含量\n"));
    EXPECT_EQ(Texts("List2"), (QStringList{"水分"}));
    EXPECT_TRUE(Texts("List3").isEmpty());
    // Deleting the index 含量 takes both of its methods, 1 and 2, and their parameter rows.
    EXPECT_EQ(Count("分析方法表", 1) + Count("分析方法表", 2), 0);
    EXPECT_EQ(Count("分析方法表_滴定", 1) + Count("分析方法表_重量", 2), 0);
    EXPECT_FALSE(Enabled("CmdDel"));

    // A product without methods has no index to delete: the answer changes nothing.
    Click(window_.get(), "Option1_0");
    Pick("List1", "丙");
    prompter.ExpectMessage(PromptAnswer::Ok);
    Click(window_.get(), "CmdDel");
    EXPECT_TRUE(prompter.Last().text.startsWith("你将要删除品名：丙\n"));
    // 丙 stays listed after the OK.
    EXPECT_EQ(Texts("List1"), (QStringList{"甲", "乙's", "丙"}));

    Pick("List1", "甲");
    prompter.ExpectMessage(PromptAnswer::Ok);
    Click(window_.get(), "CmdDel");
    EXPECT_EQ(Texts("List1"), (QStringList{"乙's", "丙"}));
    EXPECT_EQ(Scalar("SELECT count(*) FROM 分析方法表 WHERE 品名 = '甲'").toInt(), 0);
    // Deleting 甲 also takes the parameter row of its remaining method, 3.
    EXPECT_EQ(Count("分析方法表_干燥", 3), 0);
    EXPECT_EQ(Scalar("SELECT count(*) FROM 品名表 WHERE 品名 = '甲'").toInt(), 0);
}

}  // namespace
}  // namespace tavrix
