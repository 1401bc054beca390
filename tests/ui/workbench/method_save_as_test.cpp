// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/workbench/method_save_as.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/fixtures.h"
#include "support/gui.h"
#include "support/prompter.h"

namespace tavrix {
namespace {

using test::Choose;
using test::Click;
using test::Exec;
using test::Find;
using test::Scalar;
using test::TextOf;

// Collects the text of every item in the named combo box, in list order, so a test can compare a
// whole list in one assertion.
QStringList Entries(const QWidget* root, const QString& name) {
    QStringList out;
    auto* box = Find<QComboBox>(root, name);
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

// Reads the first column of the first row as an int. It is also used for single ID lookups, such
// as the 品名ID check in the save test, and not only for COUNT(*).
int Count(const QString& sql, const QVariantList& binds = {}) { return Scalar(sql, binds).toInt(); }

// Each test starts from only the rows seeded here. The baselines of 4 methods and 2 products are
// asserted again after refused or cancelled saves to prove that nothing was written.
class FrmMethodSaveAsTest : public test::DatabaseTest {
  protected:
    void SetUp() override {
        test::DatabaseTest::SetUp();
        // Both tables are emptied before seeding so that the IDs and counts the tests expect are
        // exact. In the insert below, the doubled quote in 'O''Brien盐' is SQL escaping for one
        // apostrophe.
        Exec("DELETE FROM 品名表");
        Exec("DELETE FROM 分析方法表");
        // 品名ID 2 is free; 纯碱 numbers its indices 1 and 3; 孤品 has methods but no 品名表 row.
        Exec(
            "INSERT INTO 品名表 (品名ID, 品名, 标准号) VALUES (1, '纯碱', 'GB 210'), "
            "(3, 'O''Brien盐', 'HG 1')");
        // Methods 11 and 12 share 指标ID 3 under the same index name. The index ID test depends on
        // this to show that a second method of an index reuses that index's ID.
        Exec(
            "INSERT INTO 分析方法表 (方法ID, 品名, 指标ID, 指标, 方法, 指标值, 分析类别, 样品量) "
            "VALUES "
            "(10, '纯碱', 1, '总碱量', '盐酸滴定法', '≥99.2', '滴定', 1.5),"
            "(11, '纯碱', 3, '氯化物', '硝酸银滴定法', '≤0.7', '滴定', 2),"
            "(12, '纯碱', 3, '氯化物', '硫氰酸钠滴定法', '≤0.7', '滴定', 2),"
            "(13, '孤品', 1, '含量', 'EDTA滴定法', NULL, '滴定', 1)");
    }
    void TearDown() override {
        // The dialog is destroyed before the base fixture's teardown runs, so no dialog outlives
        // the database setup it was opened against.
        dialog_.reset();
        test::DatabaseTest::TearDown();
    }

    FrmMethodSaveAs* Open(const SaveAsRequest& request = {}) {
        // Assigning to dialog_ destroys any dialog an earlier Open created. Tests that loop over
        // cases can therefore call Open repeatedly, and dialog_ always points at the newest one.
        dialog_ = std::make_unique<FrmMethodSaveAs>(request);
        dialog_->show();
        return dialog_.get();
    }
    QString Text(const char* name) const { return TextOf(dialog_.get(), name); }
    // Reads the Window colour of the PicName label. The tests expect red (255, 0, 0) for a name
    // found in 品名表 and green (0, 255, 0) for an unknown name.
    QColor Indicator() const {
        return Find<QLabel>(dialog_.get(), "PicName")->palette().color(QPalette::Window);
    }
    bool StepsEnabled() const {
        // True only when both the step-down and step-up buttons for the limit are enabled.
        return Find<QPushButton>(dialog_.get(), "CmdAdd_0")->isEnabled() &&
               Find<QPushButton>(dialog_.get(), "CmdAdd_1")->isEnabled();
    }
    // The boxes a save reads, typed by the user.
    void Fill(const QString& product, const QString& index, const QString& method) {
        test::Type(dialog_.get(), "Combo1", product);
        test::Type(dialog_.get(), "Combo8", index);
        test::Type(dialog_.get(), "Combo9", method);
    }

    std::unique_ptr<FrmMethodSaveAs> dialog_;
};

TEST_F(FrmMethodSaveAsTest, OpensWithTheWorkbenchValues) {
    SaveAsRequest request;
    request.product = "纯碱";
    request.index = "总碱量";
    request.method = "盐酸滴定法";
    request.limit = "≥99.2";
    request.sampleAmount = 1.5;
    FrmMethodSaveAs* d = Open(request);
    EXPECT_EQ(d->objectName(), "Frm方法另存为");
    EXPECT_EQ(d->windowTitle(), "方法另存为");
    EXPECT_EQ(Text("Combo1"), "纯碱");
    EXPECT_EQ(Text("Combo8"), "总碱量");
    EXPECT_EQ(Text("Combo9"), "盐酸滴定法");
    EXPECT_EQ(Text("Text3"), "≥99.2");
    EXPECT_EQ(Text("Text2"), "1.5");
    // Only products that have method rows are listed. O'Brien盐 is in 品名表 but has no methods and is
    // absent, while 孤品, which has no 品名表 row, is present.
    EXPECT_EQ(Entries(d, "Combo1"), QStringList({"孤品", "纯碱"}));
    const QStringList methods = Entries(d, "Combo9");
    // None of the seeded rows uses these first and last entries, so the method list is a fixed
    // list of 19 names rather than one read from 分析方法表.
    ASSERT_EQ(methods.size(), 19);
    EXPECT_EQ(methods.front(), "氢氧化钠滴定法");
    EXPECT_EQ(methods.back(), "四苯硼钠重量法");
    // The category, grade and standard prefix boxes open with nothing selected, so no suffix or
    // prefix is applied to the preset names.
    for (const char* box : {"Combo2", "Combo3", "Combo4"})
        EXPECT_EQ(Find<QComboBox>(d, box)->currentIndex(), -1) << box;
    // The preset product is known: red, with its stored standard number.
    EXPECT_EQ(Indicator(), QColor(255, 0, 0));
    EXPECT_EQ(Text("Text1"), "GB 210");
}

TEST_F(FrmMethodSaveAsTest, WithoutAProductTheFirstListedOneIsChosen) {
    FrmMethodSaveAs* d = Open();
    EXPECT_EQ(Text("Combo1"), "孤品");
    EXPECT_EQ(Entries(d, "Combo8"), QStringList({"含量"}));
    EXPECT_EQ(Text("Combo8"), "含量");
    EXPECT_EQ(Text("Text2"), "1");  // no stored amount: the default
    // Choosing a product lists the index of each of its rows, one entry per method.
    Choose(d, "Combo1", "纯碱");
    // 氯化物 appears twice because methods 11 and 12 both carry it. Each entry's item data holds its
    // 指标ID, so entry 1 gives 3, and the first entry becomes the current one.
    EXPECT_EQ(Entries(d, "Combo8"), QStringList({"总碱量", "氯化物", "氯化物"}));
    EXPECT_EQ(Find<QComboBox>(d, "Combo8")->itemData(1).toInt(), 3);
    EXPECT_EQ(Text("Combo8"), "总碱量");
}

// A category appends "(category)" to the product name. A grade appends "(grade)" to the index
// name. A new choice replaces the earlier suffix instead of adding a second one, as the 合格品 then
// 一等品 steps show.
TEST_F(FrmMethodSaveAsTest, CategoryAndGradeSwapTheNameSuffixes) {
    FrmMethodSaveAs* d = Open();
    test::Type(d, "Combo1", "硫酸");
    test::Type(d, "Combo8", "含量");
    Choose(d, "Combo2", "工业");
    EXPECT_EQ(Text("Combo1"), "硫酸(工业)");
    EXPECT_EQ(Entries(d, "Combo3"), QStringList({"合格品", "一等品", "优等品"}));
    EXPECT_EQ(Text("Combo8"), "含量(合格品)");
    Choose(d, "Combo3", "一等品");
    EXPECT_EQ(Text("Combo8"), "含量(一等品)");

    Choose(d, "Combo2", "试剂");
    EXPECT_EQ(Text("Combo1"), "硫酸(试剂)");
    // Switching to 试剂 replaces the industrial grade suffix with 化学纯, even though no grade was
    // chosen after the switch.
    EXPECT_EQ(Text("Combo8"), "含量(化学纯)");
    Choose(d, "Combo2", "食品");
    EXPECT_EQ(Text("Combo1"), "硫酸(食品)");
    // 食品 has no grades, so the grade list is emptied. 无 then strips the category suffix from the
    // product name.
    EXPECT_TRUE(Entries(d, "Combo3").isEmpty());
    Choose(d, "Combo2", "无");
    EXPECT_EQ(Text("Combo1"), "硫酸");
}

TEST_F(FrmMethodSaveAsTest, LeavingTheNameBoxesChecksTheProduct) {
    FrmMethodSaveAs* d = Open();
    d->activateWindow();
    // The focus-out checks below only run if the window is really active, so the test waits for
    // activation before moving focus with setFocus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    auto leaveTo = [d](const char* box) { Find<QWidget>(d, box)->setFocus(); };

    // This name contains an apostrophe, so finding it shows that the lookup handles a quote inside
    // the name.
    test::Type(d, "Combo1", "O'Brien盐");
    leaveTo("Text4");
    EXPECT_EQ(Indicator(), QColor(255, 0, 0));
    EXPECT_EQ(Text("Text1"), "HG 1");

    test::Type(d, "Combo1", "新品");
    leaveTo("Combo8");
    EXPECT_EQ(Indicator(), QColor(0, 255, 0));
    EXPECT_EQ(Text("Text1"), "");  // not the other product's number

    // A number typed for the new product survives passing through the index box.
    test::Type(d, "Text1", "Q/XY 7");
    leaveTo("Combo8");
    leaveTo("Text4");
    EXPECT_EQ(Text("Text1"), "Q/XY 7");

    // A category that turns the name into a known product finds it.
    Exec("INSERT INTO 品名表 (品名ID, 品名, 标准号) VALUES (2, '新品(食品)', 'GB 2760')");
    // The 品名表 row is inserted after the dialog opened, so finding it proves the check queries the
    // database when the category changes, not at open.
    Choose(d, "Combo2", "食品");
    EXPECT_TRUE(d->ProductExists());
    EXPECT_EQ(Text("Text1"), "GB 2760");
}

TEST_F(FrmMethodSaveAsTest, LeavingTheProductBoxKeepsTheIndex) {
    SaveAsRequest request;
    request.product = "纯碱";
    request.index = "氯化物";
    request.method = "硝酸银滴定法";
    FrmMethodSaveAs* d = Open(request);
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    // The dialog opens in the product box, whose text matches a list entry: leaving it is no
    // choice from the list and must not put the product's first index in place.
    Find<QWidget>(d, "Combo1")->setFocus();
    // Return in the product box's line edit, followed by a focus change, must be treated as
    // leaving the box and not as picking the matching list entry.
    QTest::keyClick(Find<QComboBox>(d, "Combo1")->lineEdit(), Qt::Key_Return);
    Find<QWidget>(d, "Text4")->setFocus();
    EXPECT_EQ(Text("Combo8"), "氯化物");
    test::ScriptedPrompter prompter;
    prompter.ExpectMessage();
    // The index kept in place is 氯化物, so the save collides with seeded method 11 and is refused,
    // leaving the 4 rows.
    Click(d, "cmdSave");
    EXPECT_EQ(prompter.Last().text, "方法己经存在，没有保存!");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 分析方法表"), 4);

    // Choosing from the list still refills the indices.
    QCoreApplication::processEvents();
    // A real list choice takes the path that reloads the index list and selects its first entry,
    // 总碱量.
    Choose(d, "Combo1", "纯碱");
    EXPECT_EQ(Text("Combo8"), "总碱量");
}

TEST_F(FrmMethodSaveAsTest, LimitAids) {
    struct Case {
        const char* start;
        int cursor;  // -1: at the end
        std::vector<const char*> clicks;
        const char* expected;
        bool stepsEnabled;
    };
    // Steps move the number by 0.5 and keep the operator: 98 goes to 98.5, and <0.7 taken down
    // twice goes to <-0.3. The same box is reused for every case, so a case's enabled state
    // follows from the clicks before it. For example, inserting "-" into ≥2435 at position 3 gives
    // 24-35 and disables the steps, and the next case's "<" enables them again.
    const Case cases[] = {
        {"≥98.5", -1, {"CmdAdd_1"}, "≥99", true},
        {"98", -1, {"CmdAdd_1"}, "98.5", true},
        {"<0.7", -1, {"CmdAdd_0", "CmdAdd_0"}, "<-0.3", true},
        {"", -1, {"Command1_0"}, ">", true},
        {"≥98", -1, {"Command1_3"}, "≤98", true},  // one symbol replaces the other
        {"24.5-35.8", -1, {"Command1_0", "CmdAdd_1"}, ">24.5-35.8", true},  // a range is not moved
        {"≥2435", 3, {"Command1_4"}, "24-35", false},  // "-" goes in at the cursor
        {"24-35", -1, {"Command1_2"}, "<24-35", true},
        // The typed pair ">=" is one operator; stepping must not read "=98" as no number.
        {">=98", -1, {"CmdAdd_1"}, ">=98.5", true},
        {"≤95.5", -1, {"CmdClear"}, "", true},
    };
    FrmMethodSaveAs* d = Open();
    auto* limit = Find<QLineEdit>(d, "Text3");
    for (const Case& c : cases) {
        limit->setText(QString::fromUtf8(c.start));
        // A cursor of -1 leaves the position where setText put it.
        if (c.cursor >= 0) limit->setCursorPosition(c.cursor);
        for (const char* button : c.clicks) Click(d, button);
        EXPECT_EQ(limit->text(), QString::fromUtf8(c.expected)) << c.start;
        EXPECT_EQ(StepsEnabled(), c.stepsEnabled) << c.start;
    }
    // Typing a range disables the steps; typing a symbol first enables them again.
    test::Type(d, "Text3", "1-2");
    EXPECT_FALSE(StepsEnabled());
    test::Type(d, "Text3", "≥1");
    EXPECT_TRUE(StepsEnabled());
}

TEST_F(FrmMethodSaveAsTest, SampleAmountStepsAndStandardPrefix) {
    FrmMethodSaveAs* d = Open();
    // Sample steps move by 0.1 from the default 1: one step down gives 0.9, and two steps up give
    // 1.1. An empty amount stays empty when stepped.
    Click(d, "CmdAdd2_0");
    EXPECT_EQ(Text("Text2"), "0.9");
    Click(d, "CmdAdd2_1");
    Click(d, "CmdAdd2_1");
    EXPECT_EQ(Text("Text2"), "1.1");
    test::Type(d, "Text2", "");
    Click(d, "CmdAdd2_1");
    EXPECT_EQ(Text("Text2"), "");

    test::Type(d, "Combo1", "新品");
    test::Type(d, "Text1", "12345");
    // The chosen prefix goes in front of the typed number with a space, giving "GB 12345".
    Choose(d, "Combo4", "GB");
    EXPECT_EQ(Text("Text1"), "GB 12345");
}

TEST_F(FrmMethodSaveAsTest, SavesANewProductAndMethod) {
    test::ScriptedPrompter prompter;
    SaveAsRequest request;
    request.analysisType = AnalysisType::Gravimetric;
    request.procedureHtml = "<p>称取<b>1 g</b>试样</p>";
    FrmMethodSaveAs* d = Open(request);
    // The limit ≥98.5 stepped up is stored as ≥99, and the sample amount is stepped from 1 to 0.9.
    // The new index gets 指标ID 1 because the new product has no indices yet.
    Fill("硫酸", "含量", "四苯硼钠重量法");
    Choose(d, "Combo2", "工业");
    Choose(d, "Combo3", "一等品");
    test::Type(d, "Text1", "12345");
    Choose(d, "Combo4", "GB");
    test::Type(d, "Text3", "≥98.5");
    Click(d, "CmdAdd_1");
    Click(d, "CmdAdd2_0");
    test::Type(d, "Text4", "0.5");
    Click(d, "cmdSave");

    const SaveAsResult& r = d->Result();
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(r.product, "硫酸(工业)");
    EXPECT_EQ(r.index, "含量(一等品)");
    EXPECT_EQ(r.method, "四苯硼钠重量法");
    EXPECT_EQ(r.indexId, 1);
    EXPECT_EQ(r.StandardPanel(), "标准:GB 12345");
    EXPECT_EQ(r.SamplePanel(), "样品量:0.9");
    EXPECT_EQ(r.AdditivePanel(), "附加:0.5");
    EXPECT_EQ(r.additive, "0.5");

    // The product takes the free 品名ID between 1 and 3.
    EXPECT_EQ(Count("SELECT 品名ID FROM 品名表 WHERE 品名 = '硫酸(工业)' AND 标准号 = 'GB 12345'"),
              2);
    // The stored columns are joined with '|' so one string compares the whole row. The gravimetric
    // type is stored as 重量, and the procedure HTML is stored unchanged.
    EXPECT_EQ(
        Scalar(
            "SELECT 品名 || '|' || 指标ID || '|' || 指标 || '|' || 方法 || '|' || 指标值 "
            "|| '|' || 样品量 || '|' || 分析类别 || '|' || 过程 FROM 分析方法表 WHERE 方法ID = ?",
            {r.methodId})
            .toString(),
        "硫酸(工业)|1|含量(一等品)|四苯硼钠重量法|≥99|0.9|重量|<p>称取<b>1 g</b>试样</p>");
    // Prompts must be empty: a successful save raises no message.
    EXPECT_TRUE(prompter.Prompts().isEmpty());
}

TEST_F(FrmMethodSaveAsTest, IndexIdIsSharedWithinAnIndexAndOtherwiseTheSmallestFree) {
    test::ScriptedPrompter prompter;
    struct Case {
        const char* product;
        const char* index;
        int indexId;
    };
    // The cases share one database, so each save affects the next. 水分 takes the free 2 between 1
    // and 3. 水分(一等品) is a different index name, and with 1, 2 and 3 now taken it gets 4.
    const Case cases[] = {
        {"纯碱", "氯化物", 3},  // a second method of an existing index
        {"纯碱", "水分", 2},    // a new index between 1 and 3
        {"纯碱", "水分(一等品)", 4},
        {"新品", "含量", 1},
    };
    for (const Case& c : cases) {
        Open();
        Fill(c.product, c.index, "高氯酸滴定法");
        // A changed standard number is typed every time. The final checks show an existing product
        // keeps its stored number and a new product gets exactly one 品名表 row.
        test::Type(dialog_.get(), "Text1", "改过的标准号");
        Click(dialog_.get(), "cmdSave");
        ASSERT_TRUE(dialog_->Result().saved) << c.index;
        EXPECT_EQ(dialog_->Result().indexId, c.indexId) << c.index;
        EXPECT_EQ(
            Count("SELECT 指标ID FROM 分析方法表 WHERE 方法ID = ?", {dialog_->Result().methodId}),
            c.indexId);
    }
    // An existing product keeps its stored standard number.
    EXPECT_EQ(Scalar("SELECT 标准号 FROM 品名表 WHERE 品名 = '纯碱'").toString(), "GB 210");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 品名表 WHERE 品名 = '新品'"), 1);
}

TEST_F(FrmMethodSaveAsTest, EmptyProductIsRefused) {
    test::ScriptedPrompter prompter;
    FrmMethodSaveAs* d = Open();
    // A product of only spaces counts as empty and is refused before anything is written.
    Fill("  ", "含量", "高氯酸滴定法");
    prompter.ExpectMessage();
    Click(d, "cmdSave");
    EXPECT_EQ(prompter.Last().text, "请输入品名");
    EXPECT_FALSE(d->Result().saved);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 分析方法表"), 4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 品名表"), 2);
}

TEST_F(FrmMethodSaveAsTest, ExistingMethodIsNotSavedAgain) {
    test::ScriptedPrompter prompter;
    FrmMethodSaveAs* d = Open();
    Fill("孤品", "含量", "EDTA滴定法");
    prompter.ExpectMessage();
    Click(d, "cmdSave");
    EXPECT_EQ(prompter.Last().text, "方法己经存在，没有保存!");
    EXPECT_FALSE(d->Result().saved);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 分析方法表"), 4);
    // The catalogue already used the product; its 品名表 row, added on the way, stays.
    EXPECT_EQ(Count("SELECT 品名ID FROM 品名表 WHERE 品名 = '孤品'"), 2);
    EXPECT_TRUE(d->ProductExists());
}

TEST_F(FrmMethodSaveAsTest, RefusedRowKeepsNothingAndTheDialogOpen) {
    test::ScriptedPrompter prompter;
    // The trigger aborts every insert into 分析方法表, forcing the method insert to fail after the
    // product insert.
    Exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON 分析方法表 BEGIN SELECT RAISE(ABORT, 'refused'); "
        "END");
    FrmMethodSaveAs* d = Open();
    Fill("新品", "含量", "高氯酸滴定法");
    prompter.ExpectMessage();
    Click(d, "cmdSave");
    EXPECT_EQ(prompter.Last().text, "数据有错误，方法没有保存！");
    EXPECT_EQ(prompter.Last().title, "提醒");
    EXPECT_EQ(prompter.Last().icon, MessageIcon::Warning);
    EXPECT_FALSE(d->Result().saved);
    EXPECT_TRUE(d->isVisible());
    // The new product goes with the refused method: no half-saved entry.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 品名表 WHERE 品名 = '新品'"), 0);

    Exec("DROP TRIGGER refuse");
    // The same dialog can save again once the cause of the failure is gone, and the product row is
    // created then.
    Click(d, "cmdSave");
    EXPECT_TRUE(d->Result().saved);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 品名表 WHERE 品名 = '新品'"), 1);
}

TEST_F(FrmMethodSaveAsTest, CancellingOrClosingStoresNothing) {
    test::ScriptedPrompter prompter;
    SaveAsRequest request;
    request.product = "新品";
    request.index = "含量";
    request.method = "高氯酸滴定法";
    for (const bool byFrame : {false, true}) {
        // Run shows the dialog modally, so the handler acts on it from inside the modal loop. The
        // dialog is closed once by its own button and once through the window frame, and neither
        // path may store anything or report a method ID.
        test::OnNextModal([byFrame](QWidget* dialog) {
            if (byFrame) {
                dialog->close();
            } else {
                Click(dialog, "cmdClose");
            }
        });
        const SaveAsResult r = FrmMethodSaveAs::Run(request);
        EXPECT_FALSE(r.saved) << byFrame;
        EXPECT_EQ(r.methodId, 0);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 分析方法表"), 4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM 品名表"), 2);
}

}  // namespace
}  // namespace tavrix
