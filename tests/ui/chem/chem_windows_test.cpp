// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// The chemistry windows driven through their controls: the calculator, the formula-weight
// calculator and its picker, the equation balancer and the formula generator.

#include "ui/chem/chem_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include "support/fixtures.h"
#include "support/gui.h"
#include "support/prompter.h"
#include "ui/chem/frm_calculator.h"
#include "ui/chem/frm_elements_calc.h"
#include "ui/chem/frm_equal.h"
#include "ui/chem/frm_formula_generator.h"

namespace tavrix {
namespace {

using test::Click;
using test::Exec;
using test::Find;
using test::Scalar;
using test::TextOf;
using test::Type;

// The text of a rich-text box with its lowered characters written as subscript digits
// (H₂SO₄), so that an assertion shows exactly what the user sees.
QString Rendered(const QObject* root, const QString& name) {
    auto* box = Find<QTextEdit>(root, name);
    QString out;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        // A newline goes between blocks but not before the first, so a one-paragraph box yields a
        // single line and the report box splits into one list entry per paragraph.
        if (block != box->document()->begin()) out += '\n';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // A fragment counts as lowered only when its character format is subscript;
            // superscript and normal runs pass through unchanged, so a raised charge would not
            // show up as a subscript here.
            const bool lowered =
                fragment.charFormat().verticalAlignment() == QTextCharFormat::AlignSubScript;
            for (const QChar c : fragment.text()) {
                // Lowered digits map by offset from U+2080, so a lowered '4' becomes '₄'. Any
                // other lowered character becomes '_', so a lowered letter makes the assertion
                // fail visibly instead of reading as plain text.
                out += lowered && c.isDigit() ? QChar(0x2080 + c.digitValue())
                       : lowered              ? QChar('_')
                                              : c;
            }
        }
    }
    return out;
}

// Types into a rich-text box as a user does, after emptying it.
void TypeRich(const QObject* root, const QString& name, const QString& text) {
    auto* box = Find<QTextEdit>(root, name);
    // Focus comes first so that the key clicks below reach this box and not whatever widget had
    // the focus before.
    box->setFocus();
    box->clear();
    for (const QChar c : text) {
        // ASCII goes through real key clicks so that whatever the window does on each key, such as
        // case correction or enabling buttons, runs as it would for a user. Anything at or above
        // 0x80 is inserted as text instead.
        if (c.unicode() < 0x80) {
            QTest::keyClicks(box, QString(c));
        } else {
            box->insertPlainText(QString(c));  // key clicks carry no full-width signs
        }
    }
}

// Shared base for the chemistry windows. The database fixture lets a test change settings with
// Exec and read tables with Scalar. prompter_ stands in for message boxes, input boxes and beeps:
// answers are queued with ExpectMessage/ExpectInput before the action that prompts, and what was
// shown is read back through Last(), Prompts() and Beeps().
class ChemWindowTest : public test::DatabaseTest {
  protected:
    test::ScriptedPrompter prompter_;
};

// ---------------------------------------------------------------------------------------------
// 计算器

class CalculatorTest : public ChemWindowTest {
  protected:
    void SetUp() override {
        ChemWindowTest::SetUp();
        calc_ = std::make_unique<FrmCalculator>();
        calc_->show();
    }
    // Reads Text2 even when evaluation fails, which is how the error tests see that the result box
    // was emptied.
    QString Result(const QString& expression) {
        Type(calc_.get(), "Text1", expression);
        Click(calc_.get(), "Command3");
        return TextOf(calc_.get(), "Text2");
    }
    std::unique_ptr<FrmCalculator> calc_;
};

// Text3 holds the digit count and starts at 4, so 2/3 shows 0.6667. Setting HScroll1 to 2 updates
// Text3, and 2/3 then shows 0.67. A number before or after parentheses multiplies: 2(3+4) = 14 and
// (1+1)2 = 4. Check1 changes the count's meaning to significant digits, so 12345 with 2 digits
// shows 1.2E+4.
TEST_F(CalculatorTest, EvaluatesWithDecimalsOrSignificantDigits) {
    EXPECT_EQ(calc_->objectName(), "Frm计算器");
    EXPECT_EQ(calc_->windowTitle(), "计算器");
    EXPECT_EQ(TextOf(calc_.get(), "Text3"), "4");
    EXPECT_EQ(Result("2(3+4)"), "14");
    EXPECT_EQ(TextOf(calc_.get(), "Text1"), "2(3+4)");  // the user's text stays as typed
    EXPECT_EQ(Result("(1+1)2"), "4");
    EXPECT_EQ(Result("2/3"), "0.6667");

    Find<QScrollBar>(calc_.get(), "HScroll1")->setValue(2);
    EXPECT_EQ(TextOf(calc_.get(), "Text3"), "2");
    EXPECT_EQ(Result("2/3"), "0.67");

    Click(calc_.get(), "Check1");
    EXPECT_EQ(TextOf(calc_.get(), "Label4"), "有效数字位数");
    EXPECT_EQ(Result("12345"), "1.2E+4");
    Click(calc_.get(), "Check1");
    EXPECT_EQ(TextOf(calc_.get(), "Label4"), "小数位数");
}

TEST_F(CalculatorTest, MalformedExpressionLeavesNoResult) {
    for (const char* bad : {"1/0", "2+", "Sqr(-1)", "abc"}) {
        // A fresh non-empty result before each bad input proves that the bad one clears Text2,
        // rather than Text2 never having been filled.
        EXPECT_EQ(Result("1"), "1");
        // The message is queued before the click because the box appears during evaluation.
        prompter_.ExpectMessage();
        EXPECT_EQ(Result(bad), "") << bad;
        EXPECT_EQ(prompter_.Last().text, "输入的代数式有错误，请检查后重新输入");
        EXPECT_EQ(prompter_.Last().title, "Tavrix");
    }
    // An empty expression is no error: there is simply nothing to compute.
    EXPECT_EQ(Result(""), "");
}

TEST_F(CalculatorTest, FunctionListCompletesTheTypedWord) {
    auto* list = Find<QListWidget>(calc_.get(), "List1");
    EXPECT_FALSE(list->isVisible());
    auto* text1 = Find<QLineEdit>(calc_.get(), "Text1");
    // Key clicks, not setText, because the completion list reacts to typing. After "1+s" the word
    // is "s", which matches three functions.
    QTest::keyClicks(text1, "1+s");  // completion follows the keys themselves
    ASSERT_TRUE(list->isVisible());
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->item(i)->text();
    EXPECT_EQ(entries, QStringList({"Sgn()", "Sin()", "Sqr()"}));

    // The typed word is now "sQ". The match ignores case, so only Sqr() is left.
    QTest::keyClicks(text1, "Q");  // letters in any case
    ASSERT_EQ(list->count(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(text1->text(), "1+Sqr()");
    // Clicking replaces the typed word, giving "1+Sqr()", and places the caret at 6, inside the
    // parentheses. The "16" typed next therefore lands there: 1+Sqr(16) = 1+4 = 5.
    EXPECT_EQ(text1->cursorPosition(), 6);  // between the parentheses
    EXPECT_FALSE(list->isVisible());
    QTest::keyClicks(text1, "16");
    EXPECT_FALSE(list->isVisible());
    Click(calc_.get(), "Command3");
    EXPECT_EQ(TextOf(calc_.get(), "Text2"), "5");
}

TEST_F(CalculatorTest, ClipboardButtonsCopyTheResultAndPasteOverTheSelection) {
    // The backslash is integer division, so 7\2 gives 3.
    EXPECT_EQ(Result("7\\2"), "3");
    Click(calc_.get(), "Command5");
    EXPECT_EQ(QApplication::clipboard()->text(), "3");

    auto* text1 = Find<QLineEdit>(calc_.get(), "Text1");
    text1->setText("10-99");
    // Selection starts at 3 with length 2, which covers "99" in "10-99". Pasting replaces just
    // that span.
    text1->setSelection(3, 2);
    QApplication::clipboard()->setText("Abs(-2)");
    Click(calc_.get(), "Command4");
    EXPECT_EQ(text1->text(), "10-Abs(-2)");
    EXPECT_FALSE(text1->hasSelectedText());

    // Command1 empties both the expression and the result.
    Click(calc_.get(), "Command1");
    EXPECT_EQ(text1->text(), "");
    EXPECT_EQ(TextOf(calc_.get(), "Text2"), "");
}

// ---------------------------------------------------------------------------------------------
// 式量计算

class ElementsCalcTest : public ChemWindowTest {
  protected:
    void SetUp() override {
        ChemWindowTest::SetUp();
        calc_ = std::make_unique<FrmElementsCalc>();
        calc_->show();
    }
    void Weigh(const QString& formula) {
        TypeRich(calc_.get(), "RtfEleContent", formula);
        Click(calc_.get(), "CmdCalc");
    }
    // One string per table row, "element count percent", taken from the first three columns. An
    // empty table gives an empty list, which is how clearing is checked.
    QStringList GridRows() {
        auto* grid = Find<QTableWidget>(calc_.get(), "HfEleTable");
        QStringList rows;
        for (int r = 0; r < grid->rowCount(); ++r) {
            rows << grid->item(r, 0)->text() + ' ' + grid->item(r, 1)->text() + ' ' +
                        grid->item(r, 2)->text();
        }
        return rows;
    }
    bool Visible(const char* name) { return Find(calc_.get(), name)->isVisible(); }
    std::unique_ptr<FrmElementsCalc> calc_;
};

// The list shows before any calculation and the table shows after it. The element table comes out
// in the order Cu, H, O, S. The counts add up across the '&' parts: O is 4 + 5 = 9 and H is 5 × 2
// = 10. The third column works out as the element's share of the mass, for Cu 63.55 / 249.68 ≈
// 25.45. Result() holds the unrounded weight, 249.677, while Text2 shows two decimals.
TEST_F(ElementsCalcTest, WeighsAHydrateAndTabulatesItsElements) {
    EXPECT_EQ(calc_->windowTitle(), "式量计算");
    EXPECT_TRUE(Visible("List1"));
    EXPECT_FALSE(Visible("HfEleTable"));
    EXPECT_FALSE(Find(calc_.get(), "Command2")->isEnabled());

    Weigh("cuso4&5h2o");  // case correction is on in the shipped settings
    EXPECT_EQ(TextOf(calc_.get(), "Text2"), "249.68");
    EXPECT_EQ(Rendered(calc_.get(), "RtfEleContent"), "CuSO₄&5H₂O");
    EXPECT_EQ(GridRows(), QStringList({"Cu 1 25.45", "H 10 4.04", "O 9 57.67", "S 1 12.84"}));
    EXPECT_FALSE(Visible("List1"));
    EXPECT_TRUE(Visible("HfEleTable"));
    EXPECT_EQ(calc_->Result(), 249.677);

    // The moles box takes an expression.
    Type(calc_.get(), "Text1", "1/2");
    // The weight times the moles: 249.677 × 1/2 = 124.8385, shown as 124.84.
    Click(calc_.get(), "CmdCalc");
    EXPECT_EQ(TextOf(calc_.get(), "Text2"), "124.84");

    Click(calc_.get(), "Command2");  // 清除
    EXPECT_EQ(Find<QTextEdit>(calc_.get(), "RtfEleContent")->toPlainText(), "");
    EXPECT_EQ(TextOf(calc_.get(), "Text2"), "");
    // Clearing resets the moles to 1, empties the table, shows the list again and makes Result()
    // false.
    EXPECT_EQ(TextOf(calc_.get(), "Text1"), "1");
    EXPECT_TRUE(GridRows().isEmpty());
    EXPECT_TRUE(Visible("List1"));
    EXPECT_FALSE(calc_->Result());
}

// Each refusal comes right after a success, so an empty Text2 and table prove that the earlier
// values were removed rather than never set.
TEST_F(ElementsCalcTest, RefusedFormulaOrMolesShowTheReasonAndNoResult) {
    Weigh("H2SO4");
    ASSERT_EQ(TextOf(calc_.get(), "Text2"), "98.07");
    // The refused formula must not be shown beside the weight and composition of the last one.
    prompter_.ExpectMessage();
    Weigh("CuSO4&");
    EXPECT_EQ(prompter_.Last().text, "分子式的最前和最后一个字符不能是'&'!");
    EXPECT_FALSE(calc_->Result());
    EXPECT_EQ(TextOf(calc_.get(), "Text2"), "");
    EXPECT_TRUE(GridRows().isEmpty());

    Weigh("H2O");
    EXPECT_EQ(TextOf(calc_.get(), "Text2"), "18.02");
    // A moles text that is no expression must not leave the earlier mass standing.
    Type(calc_.get(), "Text1", "2+");
    prompter_.ExpectMessage();
    Click(calc_.get(), "CmdCalc");
    EXPECT_EQ(prompter_.Last().text, "输入的代数式有错误，请检查后重新输入");
    EXPECT_EQ(TextOf(calc_.get(), "Text2"), "");
    EXPECT_FALSE(calc_->Result());
}

TEST_F(ElementsCalcTest, ComposesFromTheListTheConnectorAndTheGenerator) {
    auto* list = Find<QListWidget>(calc_.get(), "List1");
    // The item is scrolled into view before its rectangle is taken, because an entry below the
    // fold has no on-screen centre to click. The ASSERT inside the lambda only leaves the lambda.
    const auto clickEntry = [&](const QString& text) {
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        list->scrollToItem(found.front());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found.front()).center());
    };
    clickEntry("无水硫酸铜");  // names: the compound's formula goes in
    EXPECT_FALSE(Find(calc_.get(), "Command3")->isEnabled());
    auto* box = Find<QTextEdit>(calc_.get(), "RtfEleContent");
    // Clicking far right on the first line puts the caret after the text. The "&" button
    // (Command3) is enabled only then, after a formula and not at the start.
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(150, 10));  // caret to end
    ASSERT_TRUE(Find(calc_.get(), "Command3")->isEnabled());
    Click(calc_.get(), "Command3");  // "&"
    Click(calc_.get(), "Check3");    // the list now shows formulas
    clickEntry("H2O");
    EXPECT_EQ(box->toPlainText(), "CuSO4&H2O");
    EXPECT_EQ(box->toolTip(), "CuSO4&H2O");

    // ">>": the generator's formula goes in at the caret and is weighed at once.
    Click(calc_.get(), "Command2");
    // The modal handler is registered before the click that opens the generator, because that
    // click blocks until the generator closes.
    test::OnNextModal([](QWidget* generator) {
        test::Choose(generator, "Combo1", "铝");
        test::Choose(generator, "Combo2", "硫酸");
        Click(generator, "cmdOK");
        Click(generator, "cmdClose");
    });
    Click(calc_.get(), "Command1");
    EXPECT_EQ(Rendered(calc_.get(), "RtfEleContent"), "Al₂(SO₄)₃");
    EXPECT_EQ(TextOf(calc_.get(), "Text2"), "342.13");

    // A formula of 40 characters or more turns the box yellow.
    TypeRich(calc_.get(), "RtfEleContent", QString(39, 'C'));
    // At 39 characters the box is still white. The 40th key turns it yellow.
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(Qt::white));
    QTest::keyClicks(box, "C");
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(Qt::yellow));
}

TEST_F(ElementsCalcTest, NewFormulaIsOfferedForStoringOncePerSession) {
    // Turns on the setting that offers to store new formulas. H2O is in the compound table
    // already, so it prompts nothing.
    Exec("UPDATE 设置 SET 项目值 = 1 WHERE 项目 = '保存新化学式'");
    Weigh("H2O");  // already a compound: nothing is asked

    // Three prompts are queued in order: Yes to storing, then the name, then the category, whose
    // input box shows 其它 as its default.
    prompter_.ExpectMessage(PromptAnswer::Yes);
    prompter_.ExpectInput(QStringLiteral("硫酸铯"));
    prompter_.ExpectInput(QStringLiteral("盐"));
    Weigh("Cs2SO4");
    EXPECT_EQ(prompter_.Prompts()[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(prompter_.Prompts()[1].text, "输入分子式名称");
    EXPECT_EQ(prompter_.Prompts()[2].defaultText, "其它");
    EXPECT_EQ(Scalar("SELECT 分子式 || ' ' || 类别 FROM 化合物表 WHERE 名称 = '硫酸铯'").toString(),
              "Cs2SO4 盐");
    EXPECT_FALSE(
        Find<QListWidget>(calc_.get(), "List1")->findItems("硫酸铯", Qt::MatchExactly).isEmpty());
    Weigh("Cs2SO4");  // stored now: not asked again

    prompter_.ExpectMessage(PromptAnswer::No);
    Weigh("Rb2SO4");
    Weigh("Rb2SO4");  // declined: not asked again
    // Three prompts for Cs2SO4 and one for the declined Rb2SO4, so each formula is asked about at
    // most once.
    EXPECT_EQ(prompter_.Prompts().size(), 4);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 化合物表 WHERE 分子式 = 'Rb2SO4'").toInt(), 0);
}

TEST_F(ElementsCalcTest, PickerTakesTheMassOnlyOnOk) {
    calc_.reset();
    // The picker weighs the formula only on 确定: 2 × 18.015 = 36.03, even though CmdCalc was never
    // pressed.
    test::OnNextModal([](QWidget* picker) {
        EXPECT_EQ(picker->objectName(), "FrmElementsCalc");
        EXPECT_EQ(TextOf(picker, "CmdCancel"), "取消");
        TypeRich(picker, "RtfEleContent", "H2O");  // not calculated before "确定"
        Type(picker, "Text1", "2");
        Click(picker, "CmdOK");
    });
    EXPECT_DOUBLE_EQ(PickFormulaWeight(), 36.03);

    // Looking a formula up and leaving by "取消" or Esc gives the caller nothing to write.
    for (const char* leave : {"CmdCancel", "Esc"}) {
        // Calculating is not enough. Both 取消 and Esc must make the picker return 0.
        test::OnNextModal([leave](QWidget* picker) {
            TypeRich(picker, "RtfEleContent", "H2SO4");
            Click(picker, "CmdCalc");
            EXPECT_EQ(TextOf(picker, "Text2"), "98.07");
            if (QString(leave) == "Esc")
                QTest::keyClick(picker, Qt::Key_Escape);
            else
                Click(picker, leave);
        });
        EXPECT_EQ(PickFormulaWeight(), 0.0) << leave;
    }

    // A refused formula keeps the picker open with its reason; nothing is taken.
    test::OnNextModal([this](QWidget* picker) {
        TypeRich(picker, "RtfEleContent", "H2O&");
        prompter_.ExpectMessage();
        Click(picker, "CmdOK");
        EXPECT_TRUE(picker->isVisible());
        Click(picker, "CmdCancel");
    });
    EXPECT_EQ(PickFormulaWeight(), 0.0);
}

TEST_F(ElementsCalcTest, ModelessCalculatorIsHiddenAndComesBackAsLeft) {
    // The modeless window is hidden, not destroyed, by CmdCancel. The next call returns the same
    // object still holding its 18.02. The test deletes it itself because nothing else here owns
    // it.
    FrmElementsCalc* first = ShowFormulaWeightCalculator(nullptr);
    TypeRich(first, "RtfEleContent", "H2O");
    Click(first, "CmdCalc");
    Click(first, "CmdCancel");
    EXPECT_FALSE(first->isVisible());
    FrmElementsCalc* again = ShowFormulaWeightCalculator(nullptr);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(TextOf(again, "Text2"), "18.02");
    delete again;
}

// ---------------------------------------------------------------------------------------------
// 化学反应式配平

class EqualTest : public ChemWindowTest {
  protected:
    void SetUp() override {
        ChemWindowTest::SetUp();
        equal_ = std::make_unique<FrmEqual>();
        equal_->show();
    }
    void Balance(const QString& equation) {
        TypeRich(equal_.get(), "RTFMola", equation);
        Click(equal_.get(), "CmdEqval");
    }
    QString Input() { return Find<QTextEdit>(equal_.get(), "RTFMola")->toPlainText(); }
    std::unique_ptr<FrmEqual> equal_;
};

// The options dialog is caught and closed through the modal hook, so it returns at once. The
// report box stays hidden when there is one solution.
TEST_F(EqualTest, BalancesWithCaseCorrectionAndLowersTheCounts) {
    EXPECT_EQ(equal_->windowTitle(), "化学反应式配平");
    // "设置" opens the options dialog modally.
    QString opened;
    test::OnNextModal([&opened](QWidget* dialog) {
        opened = dialog->objectName();
        dialog->close();
    });
    Click(equal_.get(), "Command2");
    EXPECT_EQ(opened, "Frm设置");
    EXPECT_FALSE(equal_->IsExpanded());
    EXPECT_FALSE(Find(equal_.get(), "rtfEQ")->isVisible());

    Balance("h2so4+k2cr2o7+feso4=h2o+cr2(so4)3+k2so4+fe2(so4)3");
    // The lowercase input is case-corrected and the coefficients come out as 7, 1, 6, 7, 1, 1, 3.
    // Check S: left 7 + 6 = 13, right 3 + 1 + 3 × 3 = 13. Check Fe: left 6, right 3 × 2 = 6.
    EXPECT_EQ(Input(), "7H2SO4+K2Cr2O7+6FeSO4=7H2O+Cr2(SO4)3+K2SO4+3Fe2(SO4)3");
    EXPECT_EQ(Rendered(equal_.get(), "RTFMola"),
              "7H₂SO₄+K₂Cr₂O₇+6FeSO₄=7H₂O+Cr₂(SO₄)₃+K₂SO₄+3Fe₂(SO₄)₃");
    // A successful balance beeps exactly once.
    EXPECT_EQ(prompter_.Beeps(), 1);
    EXPECT_FALSE(equal_->IsExpanded());
    EXPECT_EQ(Find(equal_.get(), "RTFMola")->toolTip(), Input());

    // Enter balances too; typed coefficients are ignored.
    TypeRich(equal_.get(), "RTFMola", "4H2+O2=H2O");
    QTest::keyClick(Find(equal_.get(), "RTFMola"), Qt::Key_Return);
    // The typed 4 in front of H2 is dropped before balancing, giving the smallest balancing 2, 1,
    // 2.
    EXPECT_EQ(Input(), "2H2+O2=2H2O");
}

TEST_F(EqualTest, SeveralSolutionsOpenTheReportAtFullHeight) {
    // The collapsed height is remembered so that folding can be checked against it.
    const int collapsed = equal_->height();
    Balance("CO+H2+O2=CO2+H2O");
    ASSERT_TRUE(equal_->IsExpanded());
    EXPECT_TRUE(Find(equal_.get(), "rtfEQ")->isVisible());
    EXPECT_GT(equal_->height(), 2 * collapsed);
    const QStringList lines = Rendered(equal_.get(), "rtfEQ").split('\n');
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[0], "    配平的一个方程如上，再次点击配平后显示的方程可能不一样。");
    EXPECT_EQ(lines[1], "    此反应由下面2个简单反应式复合而成：");
    EXPECT_EQ(lines[2], "2CO+O₂=2CO₂");
    EXPECT_EQ(lines[3], "2H₂+O₂=2H₂O");
    EXPECT_EQ(lines[5], "(2X₁)CO+(2X₂)H₂+(X₁+X₂)O₂=2X₁CO₂+2X₂H₂O");
    EXPECT_TRUE(lines[6].startsWith("    其中Xi(i=1到2)"));
    // The particular balancing is drawn at random; it always has this shape.
    EXPECT_TRUE(QRegularExpression("^\\d*CO\\+\\d*H2\\+\\d*O2=\\d*CO2\\+\\d*H2O$")
                    .match(Input())
                    .hasMatch())
        << Input().toStdString();

    // Editing the equation folds the report away.
    QTest::keyClick(Find(equal_.get(), "RTFMola"), Qt::Key_End);
    // A single key in the input is enough to fold the report and bring the window back to its
    // collapsed height.
    EXPECT_FALSE(equal_->IsExpanded());
    EXPECT_EQ(equal_->height(), collapsed);
}

TEST_F(EqualTest, FailuresShowTheReasonAndKeepTheNormalisedInput) {
    struct Case {
        const char* typed;
        const char* message;
        const char* shown;
    };
    const Case cases[] = {
        {"NaCl=KBr", "方程的两边元素不相同!", "NaCl=KBr"},
        {"=h2o", "等号不能在反应式两端!", "=H2O"},
        {"H2++O2=H2O", "反应式中括号或加号使用错误!", "H2++O2=H2O"},
        {"H2+O2", " 反应式必须有一个等号!", "H2+O2"},
        {"H2=H2O", "方程的两边元素不相同!", "H2=H2O"},
        {"h2o＝h2o2", "方程不能配平!", "H2O=H2O2"},  // full-width sign read as "="
    };
    // Each failing case is normalised (case corrected, full-width sign converted) before the
    // reason is shown, and each one beeps once, so the beep total equals the number of cases.
    for (const Case& c : cases) {
        prompter_.ExpectMessage();
        Balance(QString::fromUtf8(c.typed));
        EXPECT_EQ(prompter_.Last().text, QString::fromUtf8(c.message)) << c.typed;
        EXPECT_EQ(Input(), QString::fromUtf8(c.shown)) << c.typed;
    }
    EXPECT_EQ(prompter_.Beeps(), static_cast<int>(std::size(cases)));

    prompter_.ExpectMessage();
    // Blank input gets its own message and a title of 提醒 instead of the usual one.
    Balance("   ");
    EXPECT_EQ(prompter_.Last().text, "方程不能为空!");
    EXPECT_EQ(prompter_.Last().title, "提醒");
}

TEST_F(EqualTest, InsertIsOfferedAtTheStartAndAfterPlusOrEquals) {
    auto* insert = Find(equal_.get(), "Command1");
    auto* box = Find<QTextEdit>(equal_.get(), "RTFMola");
    // Insert (Command1) is enabled only when the caret sits at the start or right after '+' or
    // '='. After typed letters it is off.
    EXPECT_TRUE(insert->isEnabled());
    TypeRich(equal_.get(), "RTFMola", "Fe");
    EXPECT_FALSE(insert->isEnabled());
    QTest::keyClick(box, Qt::Key_Plus, Qt::ShiftModifier);
    EXPECT_TRUE(insert->isEnabled());

    test::OnNextModal([](QWidget* generator) {
        test::Choose(generator, "Combo1", "铁");
        test::Choose(generator, "Combo2", "氯");
        Click(generator, "cmdOK");
        Click(generator, "cmdClose");
    });
    Click(equal_.get(), "Command1");
    // The generator's FeCl3 goes in at the caret after '+'. Balancing then gives Fe + 2FeCl3 =
    // 3FeCl2: Fe 1 + 2 = 3 and Cl 6 = 3 × 2.
    EXPECT_EQ(box->toPlainText(), "Fe+FeCl3");
    EXPECT_FALSE(insert->isEnabled());
    QTest::keyClicks(box, "=");
    EXPECT_TRUE(insert->isEnabled());
    QTest::keyClicks(box, "FeCl2");
    Click(equal_.get(), "CmdEqval");
    EXPECT_EQ(box->toPlainText(), "Fe+2FeCl3=3FeCl2");

    Click(equal_.get(), "CmdClear");
    EXPECT_EQ(box->toPlainText(), "");
    EXPECT_TRUE(insert->isEnabled());

    // A cancelled generator inserts nothing and still takes the offer back.
    test::OnNextModal([](QWidget* generator) { Click(generator, "Command1"); });
    Click(equal_.get(), "Command1");
    EXPECT_EQ(box->toPlainText(), "");
    EXPECT_FALSE(insert->isEnabled());
}

TEST_F(EqualTest, DoubleClickCyclesThroughTheExamples) {
    const QStringList examples = {
        "KClO3=Kcl+o2", "h2so4+k2cr2o7+feso4=h2o+cr2(so4)3+k2so4+fe2(so4)3",
        "NaClO2+HCl=Cl2+NaCl+H2O+ClO2", "CO+H2+O2=CO2+H2O", "Na2CO3+HCl=NaCl+H2O+CO2"};
    // The place in the cycle is kept for the run, so start from wherever it stands.
    QTest::mouseDClick(equal_.get(), Qt::LeftButton, {}, QPoint(2, 2));
    // The starting point in the cycle is unknown, so it is found by looking up the shown text.
    // After i more double-clicks the index is (first + i) mod 5, and five clicks bring the cycle
    // back to where it started.
    const int first = static_cast<int>(examples.indexOf(Input()));
    ASSERT_GE(first, 0);
    for (int i = 1; i <= 5; ++i) {
        QTest::mouseDClick(equal_.get(), Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(Input(), examples[(first + i) % 5]);
    }
    // With case correction on, the first example reads as KClO3=KCl+O2.
    for (int i = 0; i < 5 && Input() != examples[0]; ++i) {
        QTest::mouseDClick(equal_.get(), Qt::LeftButton, {}, QPoint(2, 2));
    }
    Click(equal_.get(), "CmdEqval");
    // 2KClO3 = 2KCl + 3O2 balances O: 2 × 3 = 6 and 3 × 2 = 6.
    EXPECT_EQ(Input(), "2KClO3=2KCl+3O2");
}

// ---------------------------------------------------------------------------------------------
// 化学式生成器

class GeneratorTest : public ChemWindowTest {};

TEST_F(GeneratorTest, CrossesTheChargesAndNamesTheSalt) {
    struct Case {
        const char* cation;
        const char* anion;
        const char* water;
        const char* formula;
        const char* name;
    };
    const Case cases[] = {
        {"铝", "硫酸", "0", "Al₂(SO₄)₃", "硫酸铝"},
        {"铵", "硫酸", "", "(NH₄)₂SO₄", "硫酸铵"},
        {"铜", "硫酸", "5", "CuSO₄&5H₂O", "硫酸铜合5水"},  // equal charges: no counts
        {"钠", "氯", "0", "NaCl", "氯化钠"},
        {"铁", "氯", "0", "FeCl₃", "氯化铁"},  // a single atom takes no parentheses
        {"钾", "亚铁氰化", "3", "K₄Fe(CN)₆&3H₂O", "亚铁氰化钾合3水"},
    };
    // The generator is built as a plain local window, without the modal picker. Its water box
    // starts at "0".
    FrmFormulaGenerator generator;
    EXPECT_EQ(generator.objectName(), "Frm化学式生成器");
    EXPECT_EQ(generator.windowTitle(), "化学式生成器");
    EXPECT_EQ(TextOf(&generator, "Text1"), "0");
    for (const Case& c : cases) {
        // Both charges are crossed into counts: Al³⁺ with SO₄²⁻ gives Al₂(SO₄)₃. A water count
        // above zero adds "&nH₂O" and "合n水" to the name. An empty water box gives no hydrate, the
        // same as 0.
        test::Choose(&generator, "Combo1", QString::fromUtf8(c.cation));
        test::Choose(&generator, "Combo2", QString::fromUtf8(c.anion));
        Type(&generator, "Text1", QString::fromUtf8(c.water));
        Click(&generator, "cmdOK");
        EXPECT_EQ(Rendered(&generator, "RtfChem"), QString::fromUtf8(c.formula)) << c.formula;
        EXPECT_EQ(TextOf(&generator, "Text2"), QString::fromUtf8(c.name));
    }
}

TEST_F(GeneratorTest, CloseKeepsTheFormulaAndCancelDiscardsIt) {
    // A fresh modal handler is registered on every call, since each PickGeneratedFormula opens its
    // own generator.
    const auto generate = [](const char* closeWith) {
        test::OnNextModal([closeWith](QWidget* generator) {
            test::Choose(generator, "Combo1", "钙");
            test::Choose(generator, "Combo2", "碳酸");
            Click(generator, "cmdOK");
            if (QString(closeWith) == "Esc")
                QTest::keyClick(generator, Qt::Key_Escape);
            else
                Click(generator, closeWith);
        });
        return PickGeneratedFormula(nullptr);
    };
    // Only cmdClose hands back the formula, as plain text without subscripts. Command1 and Esc
    // both return an empty string.
    EXPECT_EQ(generate("cmdClose"), "CaCO3");
    EXPECT_EQ(generate("Command1"), "");
    EXPECT_EQ(generate("Esc"), "");
}

}  // namespace
}  // namespace tavrix
