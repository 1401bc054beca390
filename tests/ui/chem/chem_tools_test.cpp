// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// The planning tools and the chemical-text window driven through their controls.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include "support/fixtures.h"
#include "support/gui.h"
#include "support/prompter.h"
#include "ui/chem/frm_chem_text.h"
#include "ui/chem/frm_linear_system.h"
#include "ui/chem/frm_reaction.h"
#include "ui/common/data_grid.h"
#include "ui/common/spreadsheet.h"

namespace tavrix {
namespace {

using test::Click;
using test::Find;
using test::TextOf;
using test::Type;

// The box's text with lowered characters written as subscript digits.
QString Rendered(const QTextEdit* box) {
    // Blocks are joined by '\n'. In a subscript fragment each digit d becomes U+2080 + d, so '2'
    // becomes '₂' (U+2082), while letters keep their form.
    QString out;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        if (block != box->document()->begin()) out += '\n';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const bool lowered =
                f.charFormat().verticalAlignment() == QTextCharFormat::AlignSubScript;
            for (const QChar c : f.text()) {
                out += lowered && c.isDigit() ? QChar(0x2080 + c.digitValue()) : c;
            }
        }
    }
    return out;
}

class ChemToolsTest : public test::DatabaseTest {
  protected:
    // The prompter is built with the fixture, before SetUp, so it is installed for the whole test
    // and checks its queue after TearDown.
    test::ScriptedPrompter prompter_;
};

TEST_F(ChemToolsTest, ReactionWeights) {
    FrmReactionBalance w;
    w.show();
    auto* table = Find<QTableWidget>(&w, "MSTable");
    // Calculating stays off until an equation has been balanced.
    EXPECT_FALSE(Find<QWidget>(&w, "CmdCalc")->isEnabled());
    Find<QTextEdit>(&w, "RTFMola")->setPlainText("2H2+O2=2H2O");
    Click(&w, "CmdEqval");
    EXPECT_EQ(Rendered(Find<QTextEdit>(&w, "RTFMola")), QString::fromUtf8("2H₂+O₂=2H₂O"));
    // Row 2 holds the second species, O2, and column 1 its content, which is "100" before any
    // edit.
    EXPECT_EQ(GridText(table, 2, 0), "O2");
    EXPECT_EQ(GridText(table, 2, 1), "100");
    // There is one combo entry per species: H2, O2 and H2O.
    EXPECT_EQ(Find<QComboBox>(&w, "Combo1")->count(), 3);
    Type(&w, "Text1", "4");
    Click(&w, "CmdCalc");
    // With 4 of hydrogen known, oxygen and water follow from the balanced equation. 4.00 + 31.74 =
    // 35.74, so the weights keep mass.
    EXPECT_EQ(GridText(table, 1, 2), "4.00");
    EXPECT_EQ(GridText(table, 2, 2), "31.74");
    EXPECT_EQ(GridText(table, 3, 2), "35.74");

    // Only the content column is edited.
    test::ClickCell(table, 2, 0);
    auto* editor = table->findChild<QLineEdit*>();
    EXPECT_TRUE(editor == nullptr || !editor->isVisible());
    test::ClickCell(table, 2, 1);
    editor = table->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    editor->selectAll();
    editor->insert("50");
    Click(&w, "CmdCalc");
    // At 50% content the oxygen row needs double the pure weight. The result is 63.49 rather than
    // 2 × 31.74 = 63.48 because rounding comes after the doubling.
    EXPECT_EQ(GridText(table, 2, 2), "63.49");  // twice the pure oxygen
    editor->selectAll();
    editor->insert("0");
    // A content of 0 is refused with a message box, which is answered with OK.
    prompter_.ExpectMessage();
    Click(&w, "CmdCalc");
    EXPECT_EQ(prompter_.Last().text, "数据输入错误!请检查");

    // An equation that cannot be balanced: the balancer's message, then the dialog's.
    Find<QTextEdit>(&w, "RTFMola")->setPlainText("NaCl=KBr");
    prompter_.ExpectMessage();
    prompter_.ExpectMessage();
    Click(&w, "CmdEqval");
    // The balancer's message is the second-to-last recorded prompt and the dialog's is the last.
    EXPECT_EQ(prompter_.Prompts()[prompter_.Prompts().size() - 2].text, "方程的两边元素不相同!");
    EXPECT_EQ(prompter_.Last().text, "方程不能配平!");
    // After a failed balance the species table is left empty.
    EXPECT_EQ(GridText(table, 1, 0), "");
}

// Enter in any box stays in that box. It used to press "配平", which balanced again and reset
// the known species, its weight and every content without a word.
TEST_F(ChemToolsTest, EnterInABoxOfTheReactionWindowPressesNoButton) {
    FrmReactionBalance w;
    w.show();
    QApplication::setActiveWindow(&w);
    // The window must be active for key clicks to reach the focused box.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* table = Find<QTableWidget>(&w, "MSTable");
    // Enter in the one-line equation box breaks no line (it once led to "\n是非法字符!").
    auto* equation = Find<QTextEdit>(&w, "RTFMola");
    equation->setFocus();
    QTest::keyClicks(equation, "KClO3=KCl");
    QTest::keyClick(equation, Qt::Key_Return);
    QTest::keyClicks(equation, "+O2");
    // Return was swallowed, so the typed text goes on in the same line.
    EXPECT_EQ(equation->toPlainText(), "KClO3=KCl+O2");
    equation->setPlainText("KClO3=\nKCl+O2");  // a pasted text with a line break
    EXPECT_EQ(equation->toPlainText(), "KClO3=KCl+O2");
    Click(&w, "CmdEqval");
    // KClO3, KCl and O2 fill rows 1 to 3.
    ASSERT_EQ(GridText(table, 3, 0), "O2");
    test::Choose(&w, "Combo1", "O2");
    Type(&w, "Text1", "9.6");
    test::ClickCell(table, 2, 1);
    auto* editor = table->findChild<QLineEdit*>();
    ASSERT_TRUE(editor && editor->isVisible());
    editor->selectAll();
    QTest::keyClicks(editor, "90");
    // Return here commits the cell editor. The boxes below are the ones where Return must press no
    // button.
    QTest::keyClick(editor, Qt::Key_Return);
    for (const char* box : {"Combo1", "Text1"}) {
        QWidget* widget = Find<QWidget>(&w, box);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Return);
        // Both the main Return key and keypad Enter are tried in each box.
        QTest::keyClick(widget, Qt::Key_Enter, Qt::KeypadModifier);
    }
    EXPECT_EQ(TextOf(&w, "Combo1"), "O2");
    EXPECT_EQ(TextOf(&w, "Text1"), "9.6");
    EXPECT_EQ(GridText(table, 2, 1), "90");
    // Row 1, column 2 would hold a calculated weight, so an empty cell shows nothing was
    // calculated.
    EXPECT_EQ(GridText(table, 1, 2), "");  // nothing calculated either
    test::ClickCell(table, 2, 1);
    editor->selectAll();
    editor->insert("100");
    Click(&w, "CmdCalc");
    // 9.6 of O2 is about 0.3 mol. The balanced 2KClO3 = 2KCl + 3O2 then needs 0.2 mol KClO3, and
    // 0.2 × about 122.55 gives 24.51.
    EXPECT_EQ(GridText(table, 1, 2), "24.51");
}

TEST_F(ChemToolsTest, FormulationSplitsTheTotal) {
    FrmFormulation w;
    w.show();
    auto* table = Find<QTableWidget>(&w, "TableA");
    // Text2 holds the number of parts, and the table has one row more than that.
    EXPECT_EQ(TextOf(&w, "Text2"), "2");
    EXPECT_EQ(table->rowCount(), 3);
    SetGridText(table, 2, 2, "50");
    SetGridText(table, 1, 3, "1");
    SetGridText(table, 2, 3, "1");
    Type(&w, "Text1", "100");
    // The results match splitting 100 in the ratio of part over content. 1/1 and 1/0.5 give 1:2,
    // hence 33.33 and 66.67.
    Click(&w, "CmdCalc");
    EXPECT_EQ(GridText(table, 1, 4), "33.33");
    EXPECT_EQ(GridText(table, 2, 4), "66.67");
    SetGridText(table, 1, 3, "0");
    SetGridText(table, 2, 3, "0");
    prompter_.ExpectMessage();
    Click(&w, "CmdCalc");
    // With every part at zero there is nothing to split, and the window reports it as bad input.
    EXPECT_EQ(prompter_.Last().text, "数据输入错误!请检查");
    // The slider sets the number of parts. The new row 5 is numbered 5 and starts at a content of
    // 100.
    Find<QSlider>(&w, "Slider1")->setValue(5);
    EXPECT_EQ(table->rowCount(), 6);
    EXPECT_EQ(GridText(table, 5, 0), "5");
    EXPECT_EQ(GridText(table, 5, 2), "100");
}

// At order 10 with 5 decimals every solution shows whole in its column: "-0.66…" was cut and
// "1.96205" wrapped onto two lines.
TEST_F(ChemToolsTest, LinearSystemColumnsFitTheirNumbers) {
    FrmLinearSystem w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    Find<QSlider>(&w, "Slider1")->setValue(10);
    Find<QSlider>(&w, "Slider2")->setValue(5);
    // The example fills an order-10 system and 计算 solves it. processEvents lets the column widths
    // settle before they are measured.
    w.findChild<QAction*>("Toolbar1_示例")->trigger();
    w.findChild<QAction*>("Toolbar1_计算")->trigger();
    QApplication::processEvents();
    auto* x = Find<QTableWidget>(&w, "MSHGridX");
    EXPECT_FALSE(x->wordWrap());
    for (int c = 0; c < 10; ++c) {
        const QString text = GridText(x, 0, c);
        ASSERT_FALSE(text.isEmpty()) << c;
        // Each of the 10 solution cells must be at least as wide as its text, which cannot wrap
        // onto a second line because word wrap is off.
        EXPECT_GE(x->columnWidth(c), x->fontMetrics().horizontalAdvance(text))
            << text.toStdString();
    }
}

TEST_F(ChemToolsTest, LinearSystemSolveSaveOpen) {
    FrmLinearSystem w;
    w.show();
    auto* table = Find<QTableWidget>(&w, "Table指标");
    auto* x = Find<QTableWidget>(&w, "MSHGridX");
    // The rows read x + y = 3 and x − y = 1, so x = 2 and y = 1.
    const char* cells[2][3] = {{"1", "1", "3"}, {"1", "-1", "1"}};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) SetGridText(table, r, c, cells[r][c]);
    }
    w.findChild<QAction*>("Toolbar1_计算")->trigger();
    EXPECT_EQ(GridText(x, 0, 0), "2.00");
    EXPECT_EQ(GridText(x, 0, 1), "1.00");
    // The pointer rests over row 1, the second equation, before its residual is shown; 0.00 means
    // the solution fits that equation exactly.
    QTest::mouseMove(table->viewport(), table->visualRect(table->model()->index(1, 0)).center());
    w.ShowResidual(1);
    EXPECT_EQ(GridText(x, 0, 2), "0.00");

    SetGridText(table, 1, 2, "abc");
    prompter_.ExpectMessage();
    w.findChild<QAction*>("Toolbar1_计算")->trigger();
    // The message numbers rows and columns from 1, so row index 1 and column index 2 become row 2,
    // column 3. The old solution is also cleared.
    EXPECT_EQ(prompter_.Last().text, "第2行第3列数据输入错误!");
    EXPECT_EQ(GridText(x, 0, 0), "");

    // Order 4 saved and opened again comes back whole, order included.
    Find<QSlider>(&w, "Slider1")->setValue(4);
    // The example fills 4 equations in 4 unknowns plus the right-hand column, 20 cells in all.
    w.findChild<QAction*>("Toolbar1_示例")->trigger();
    QStringList before;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) before << GridText(table, r, c);
    }
    QTemporaryDir dir;
    const QString file = dir.path() + "/system.xlsx";
    // The document opener is replaced by one that only reports success, and it is reset to none at
    // the end.
    SetDocumentOpener([](const QString&) { return true; });
    prompter_.ExpectSaveFile(file);
    w.findChild<QAction*>("Toolbar1_保存")->trigger();
    // Order 2 and a cleared table before opening mean that order 4 and the cells can only come
    // back from the file.
    Find<QSlider>(&w, "Slider1")->setValue(2);
    w.findChild<QAction*>("Toolbar1_清除")->trigger();
    prompter_.ExpectOpenFile(file);
    w.findChild<QAction*>("Toolbar1_打开")->trigger();
    EXPECT_EQ(TextOf(&w, "Text1"), "4");
    QStringList after;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) after << GridText(table, r, c);
    }
    EXPECT_EQ(after, before);
    SetDocumentOpener({});
}

TEST_F(ChemToolsTest, ChemTextLoadsAndLowers) {
    FrmChemText w;
    w.show();
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(dir.path() + '/' + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    auto* box = Find<QTextEdit>(&w, "rtfWriteMola");
    // The menu's open action takes its path from the scripted file dialog.
    prompter_.ExpectOpenFile(write("A.TXT", "2H2O CuSO4.5H2O H12"));
    w.PopupMenu()->findChild<QAction*>("mnuOpen")->trigger();
    EXPECT_EQ(box->toPlainText(), "2H2O CuSO4.5H2O H12");
    w.PopupMenu()->findChild<QAction*>("mnuSubscript")->trigger();
    // Digits after a letter or after the dot are lowered; the leading coefficient 2 is not.
    EXPECT_EQ(Rendered(box), QString::fromUtf8("2H₂O CuSO₄.₅H₂O H₁₂"));

    // A file whose bytes are not valid UTF-8 still loads, and the expected text shows how they are
    // read.
    ASSERT_TRUE(w.LoadFile(write("gbk.txt", "\xC1\xF2\xCB\xE1\xCD\xAD CuSO4")));
    EXPECT_EQ(box->toPlainText(), QString::fromUtf8("硫酸铜 CuSO4"));
    // An RTF file's text is taken without its formatting. The bold and subscript groups read as
    // plain H2, and \par becomes a line break.
    ASSERT_TRUE(
        w.LoadFile(write("a.rtf",
                         "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fcharset134 SimSun;}}\\f0 "
                         "\\'c1\\'f2\\'cb\\'e1 {\\b H}{\\sub 2}SO4\\par \\u27700?}")));
    EXPECT_EQ(box->toPlainText(), QString::fromUtf8("硫酸 H2SO4\n水"));

    QString opened;
    SetDocumentOpener([&](const QString& path) {
        opened = path;
        return true;
    });
    const QString doc = write("paper.doc", "x");
    // A .doc file is handed to the document opener with its path, and the box keeps its previous
    // text.
    EXPECT_TRUE(w.LoadFile(doc));
    EXPECT_EQ(opened, doc);
    EXPECT_EQ(box->toPlainText(), QString::fromUtf8("硫酸 H2SO4\n水"));
    SetDocumentOpener({});

    // 全选, 复制, 清除, 粘贴 do what they say.
    w.PopupMenu()->findChild<QAction*>("mnuSelectAll")->trigger();
    w.PopupMenu()->findChild<QAction*>("mnuCopy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("硫酸 H2SO4\n水"));
    w.PopupMenu()->findChild<QAction*>("mnuClear")->trigger();
    EXPECT_TRUE(box->toPlainText().isEmpty());
    // Paste brings back what Copy put on the clipboard before Clear emptied the box.
    w.PopupMenu()->findChild<QAction*>("mnuPaste")->trigger();
    EXPECT_EQ(box->toPlainText(), QString::fromUtf8("硫酸 H2SO4\n水"));
    w.PopupMenu()->findChild<QAction*>("mnuClear")->trigger();
    QAction* autoCase = w.PopupMenu()->findChild<QAction*>("mnuAutoCase");
    // Auto-case is a checkable action that one trigger turns on.
    autoCase->trigger();
    EXPECT_TRUE(autoCase->isChecked());
}

}  // namespace
}  // namespace tavrix
