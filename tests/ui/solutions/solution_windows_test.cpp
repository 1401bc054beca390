// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// The solution and equilibrium windows driven through their controls, their menu entries and
// the factor picker of the weighing panels.

#include "ui/solutions/solution_windows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "data/solution_tables.h"
#include "support/fixtures.h"
#include "support/gui.h"
#include "support/prompter.h"
#include "ui/common/data_grid.h"
#include "ui/common/scaled_picture.h"
#include "ui/common/window_helpers.h"
#include "ui/solutions/frm_conversion.h"
#include "ui/solutions/frm_edta.h"
#include "ui/solutions/frm_ksp.h"
#include "ui/solutions/frm_ph.h"
#include "ui/solutions/frm_preparation.h"
#include "ui/workbench/workbench_fixture.h"

namespace tavrix {
namespace {

using test::Choose;
using test::Click;
using test::Find;
using test::Scalar;
using test::TextOf;
using test::Type;

// Each test gets the database fixture, from which the windows read their stored constants, and a
// scripted prompter that lives as long as the test.
class SolutionWindowTest : public test::DatabaseTest {
  protected:
    // Each ExpectMessage or ExpectInput queues one answer for the next prompt a window raises.
    // Last() returns the most recent prompt, so each check of a message text comes after the click
    // that raised it.
    test::ScriptedPrompter prompter_;
};

// True when the box cannot be edited, which is how these windows mark a box that only shows a
// computed or fixed value.
bool Output(const QObject* root, const char* name) {
    return !IsTextBoxEditable(Find<QLineEdit>(root, name));
}

// Collects the row texts of a list widget in row order, so a whole list compares against one
// QStringList.
QStringList Items(const QObject* root, const char* name) {
    auto* list = Find<QListWidget>(root, name);
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

TEST_F(SolutionWindowTest, PhTypesAndConstants) {
    FrmPH w;
    EXPECT_EQ(TextOf(&w, "Combo1"), "强酸溶液");
    EXPECT_TRUE(Output(&w, "Text3"));
    EXPECT_EQ(Find<QLineEdit>(&w, "Text3")->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(Output(&w, "Text2"));
    // A strong acid of 0.01 mol/L gives -lg 0.01 = 2.00.
    Type(&w, "Text1", "0.01");
    Click(&w, "Command1");
    EXPECT_EQ(TextOf(&w, "Text3"), "2.00");

    // Changing the solution type clears the previous result and relabels the constant box.
    Choose(&w, "Combo1", "一元弱酸");
    EXPECT_EQ(TextOf(&w, "Text3"), "");
    EXPECT_EQ(TextOf(&w, "Label2"), "pKa");
    // The weak acid result 2.87 equals (4.74 - lg 0.1) / 2 = (4.74 + 1) / 2.
    Type(&w, "Text1", "0.1");
    Type(&w, "Text2", "4.74");
    Click(&w, "Command1");
    EXPECT_EQ(TextOf(&w, "Text3"), "2.87");

    // A neutral salt needs no input, so its pH shows at once and the concentration box turns
    // read-only.
    Choose(&w, "Combo1", "强酸强碱盐");
    EXPECT_EQ(TextOf(&w, "Text3"), "7");
    EXPECT_TRUE(Output(&w, "Text1"));

    // The buffer type fills in the stored pKa and opens a second concentration box. Equal acid and
    // salt concentrations give pH = pKa + lg 1 = 4.74.
    Choose(&w, "Combo1", "乙酸－乙酸钠缓冲溶液");
    EXPECT_EQ(TextOf(&w, "Label1"), "乙酸浓度");
    EXPECT_EQ(TextOf(&w, "Label4"), "乙酸钠浓度");
    EXPECT_EQ(TextOf(&w, "Text2"), "4.74");
    EXPECT_FALSE(Output(&w, "Text4"));
    Type(&w, "Text1", "0.1");
    Type(&w, "Text4", "0.1");
    Click(&w, "Command1");
    EXPECT_EQ(TextOf(&w, "Text3"), "4.74");
    // With a zero salt concentration the logarithm of the ratio has no value, so the window
    // reports a calculation error and leaves the result empty instead of showing a number.
    Type(&w, "Text4", "0");
    prompter_.ExpectMessage();
    Click(&w, "Command1");
    EXPECT_EQ(prompter_.Last().text, "数据有误，发生了计算错误!重试一次!");
    EXPECT_EQ(TextOf(&w, "Text3"), "");

    // ">>" splits the stored constants at "/".
    Choose(&w, "Combo1", "多元弱酸");
    // OnNextModal runs its callback on the next modal dialog that the click opens. Here it picks
    // oxalic acid in the picker and confirms with Command1.
    test::OnNextModal([](QWidget* picker) {
        Choose(picker, "ComFindField", "草酸");
        Click(picker, "Command1");
    });
    Click(&w, "Command4");
    // The two values that "/" separated in the stored entry go to Text2 and Text4 in order.
    EXPECT_EQ(TextOf(&w, "Text2"), "1.25");
    EXPECT_EQ(TextOf(&w, "Text4"), "4.27");
}

TEST_F(SolutionWindowTest, PxConversion) {
    FrmPXConvert w;
    // The object name is what the menu test uses to find the opened window.
    EXPECT_EQ(w.objectName(), "FrmPK和K转换");
    EXPECT_TRUE(Output(&w, "Text3"));
    // pX 4.5 becomes 10^-4.5 = 3.16E-5. The expected text keeps the full-width minus that the
    // window writes.
    Type(&w, "Text1", "4.5");
    Click(&w, "Command1");
    EXPECT_EQ(TextOf(&w, "Text2"), "3.16E－5");

    // In this mode the formula-mass box opens and must be filled. 10^-4.5 mol/L × 40 g/mol × 1000
    // gives 1.26 mg/L.
    Choose(&w, "Combo1", "pX转换为C(mg/L)");
    EXPECT_FALSE(Output(&w, "Text3"));
    EXPECT_EQ(TextOf(&w, "Label2"), "C(mg/L)=");
    Type(&w, "Text1", "4.5");
    prompter_.ExpectMessage();
    Click(&w, "Command1");
    EXPECT_EQ(prompter_.Last().text, "需要输入式量!");
    Type(&w, "Text3", "40");
    Click(&w, "Command1");
    EXPECT_EQ(TextOf(&w, "Text2"), "1.26");

    // Zero is refused as not positive, and the message carries the conversion title.
    Type(&w, "Text1", "0");
    prompter_.ExpectMessage();
    Click(&w, "Command1");
    EXPECT_EQ(prompter_.Last().text, "应输入正数，如10.30");
    EXPECT_EQ(prompter_.Last().title, "转换");
}

TEST_F(SolutionWindowTest, KspSolubility) {
    FrmKsp w;
    // pKsp 9.75 for a 1:1 salt gives s = √(10^-9.75) = 10^-4.875 = 1.33E-5.
    Type(&w, "Text2", "9.75");
    Click(&w, "Command1");
    EXPECT_EQ(TextOf(&w, "Text1"), "1.33E-5");
    // For a 1:2 salt Ksp = 4s³, so pKsp 4.79 gives s = (10^-4.79 / 4)^(1/3) ≈ 0.0159.
    Choose(&w, "Combo1", "1+2型");
    Type(&w, "Text2", "4.79");
    Click(&w, "Command1");
    EXPECT_EQ(TextOf(&w, "Text1"), "0.0159");
    // Command2 empties both the input and the result.
    Click(&w, "Command2");
    EXPECT_EQ(TextOf(&w, "Text2"), "");
    EXPECT_EQ(TextOf(&w, "Text1"), "");
}

// Writes the reaction without key events, so no Return reaches the box. The callers balance it
// afterwards with CmdEqval.
void TypeReaction(QWidget* w, const QString& text) {
    auto* box = Find<QTextEdit>(w, "RTFMola");
    box->setPlainText(text);
}

TEST_F(SolutionWindowTest, PrecipitationEquilibrium) {
    FrmPrecipitation w;
    // Calculating stays disabled until a reaction has been balanced. Balancing an empty box gives
    // a message instead.
    EXPECT_FALSE(Find<QPushButton>(&w, "CmdCalc")->isEnabled());
    prompter_.ExpectMessage();
    Click(&w, "CmdEqval");
    EXPECT_EQ(prompter_.Last().text, "请输入反应式!");

    auto* reaction = Find<QTextEdit>(&w, "RTFMola");
    QTest::keyClicks(reaction, "Ag+Cl=AgCl");
    EXPECT_EQ(reaction->toolTip(), "Ag+Cl=AgCl");
    QTest::keyClick(reaction, Qt::Key_Return);  // balances, as "配平" does
    // Balancing lists the ions in List1_0 and their initial concentrations in List1_1, and fills
    // pKsp from the stored table.
    EXPECT_EQ(Items(&w, "List1_0"), (QStringList{"Ag", "Cl"}));
    EXPECT_EQ(Items(&w, "List1_1"), (QStringList{"1", "1"}));
    EXPECT_EQ(TextOf(&w, "Text1"), "9.75");  // from 溶度积
    ASSERT_TRUE(Find<QPushButton>(&w, "CmdCalc")->isEnabled());
    Click(&w, "CmdCalc");
    const QStringList result = Items(&w, "List1_2");
    ASSERT_EQ(result.size(), 3);
    // For AgCl with both ions at 1, each equilibrium concentration is √(10^-9.75) ≈ 1.334e-5. The
    // precipitate is 1 minus that, shown as 0.99999.
    EXPECT_EQ(result[0].toDouble(), 1.334e-5);
    EXPECT_EQ(result[1], result[0]);
    EXPECT_EQ(result[2], "沉淀量：0.99999");

    // Linked selection, "更改" and its refusals.
    Click(&w, "Command1");
    // Command1 moves the linked selection to the next row in both lists, so the change below
    // applies to the second ion.
    EXPECT_EQ(Find<QListWidget>(&w, "List1_1")->currentRow(), 1);
    // Command3 asks for a new initial concentration. Zero is refused with a message, and a
    // cancelled input (nullopt) leaves the list as it was.
    prompter_.ExpectInput(QStringLiteral("0"));
    prompter_.ExpectMessage();
    Click(&w, "Command3");
    EXPECT_EQ(prompter_.Last().text, "初始浓度不能为零或负数!");
    prompter_.ExpectInput(std::nullopt);
    Click(&w, "Command3");
    EXPECT_EQ(Items(&w, "List1_1"), (QStringList{"1", "1"}));

    TypeReaction(&w, "Pb+I=PbI2");
    Click(&w, "CmdEqval");
    EXPECT_EQ(Items(&w, "List1_0"), (QStringList{"Pb", "I"}));
    // For Pb+I=PbI2 the first ion gets 0.01 and, after Command1, the second ion gets 0.02. The
    // second result entry is then checked against pKsp 8.15 to 1e-12.
    Click(&w, "Command2");
    prompter_.ExpectInput(QStringLiteral("0.01"));
    Click(&w, "Command3");
    Click(&w, "Command1");
    prompter_.ExpectInput(QStringLiteral("0.02"));
    Click(&w, "Command3");
    Type(&w, "Text1", "8.15");
    Click(&w, "CmdCalc");
    EXPECT_NEAR(Items(&w, "List1_2").value(1).toDouble(), 0.00241924, 1e-12);

    // A zero pKsp is refused before any calculation.
    Type(&w, "Text1", "0");
    prompter_.ExpectMessage();
    Click(&w, "CmdCalc");
    EXPECT_EQ(prompter_.Last().text, "溶度积应为正数，请输入：");

    // Clearing empties the reaction and disables calculating again, as on opening.
    Click(&w, "CmdClear");
    EXPECT_EQ(Find<QTextEdit>(&w, "RTFMola")->toPlainText(), "");
    EXPECT_FALSE(Find<QPushButton>(&w, "CmdCalc")->isEnabled());
}

// Converts a point given in plot units to pixels before sending the move, so the positions below
// do not depend on the plot's size.
void MoveMouse(ScaledPicture* plot, QPointF user) {
    const QPointF pixel = plot->ToPixel(user);
    QMouseEvent move(QEvent::MouseMove, pixel, plot->mapToGlobal(pixel), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(plot, &move);
}

TEST_F(SolutionWindowTest, EdtaCurveStoresAndShowsCations) {
    // The Mx row is stored with PH 0 and expected back with 3.91, so opening the window treats a
    // zero PH as missing and writes the computed one.
    test::Exec(QStringLiteral("INSERT INTO 稳定常数 (阳离子, lgK, PH) VALUES ('Zero', 0, NULL)"));
    test::Exec(QStringLiteral("INSERT INTO 稳定常数 (阳离子, lgK, PH) VALUES ('Mx', 16.5, 0)"));
    FrmEDTA w;
    // The window is shown at a fixed size so the plot has a geometry before points are mapped to
    // pixels.
    w.resize(900, 640);
    w.show();
    // Opening drew the acid-effect curve with every cation and stored the missing PH.
    EXPECT_DOUBLE_EQ(Scalar("SELECT PH FROM 稳定常数 WHERE 阳离子 = 'Ca'").toDouble(), 7.45);
    EXPECT_DOUBLE_EQ(Scalar("SELECT PH FROM 稳定常数 WHERE 阳离子 = 'Fe3+'").toDouble(), 1.15);
    EXPECT_DOUBLE_EQ(Scalar("SELECT PH FROM 稳定常数 WHERE 阳离子 = 'Mx'").toDouble(), 3.91);
    EXPECT_TRUE(Find<QPushButton>(&w, "CmdShowAll")->isEnabled());
    EXPECT_TRUE(w.ReadoutOn());

    // A point close to Ca's (7.45, 10.69) picks that cation, and the tooltip shows its stored PH
    // and lgK.
    MoveMouse(w.Plot(), {7.42, 10.6});
    EXPECT_EQ(w.Plot()->toolTip(), "Ca离子：PH=7.45，lgK=10.69");
    MoveMouse(w.Plot(), {14, 0.05});  // the lgK 0 row is never pointed at
    EXPECT_EQ(w.Plot()->toolTip(), "");

    auto* text1 = Find<QLineEdit>(&w, "Text1");
    text1->setFocus();
    text1->setText("32");
    // setText sends no key event. The key release is what the window reacts to, and it leaves
    // cmdCalc enabled.
    QTest::keyRelease(text1, Qt::Key_2);
    ASSERT_TRUE(Find<QPushButton>(&w, "cmdCalc")->isEnabled());
    Click(&w, "cmdCalc");
    // A lgK of 32 needs a pH below the curve's start and shows as "<0". A lgK of 16.5 gives the
    // same 3.91 that was stored for the Mx row.
    EXPECT_EQ(TextOf(&w, "Text2"), "<0");
    text1->setText("16.5");
    QTest::keyRelease(text1, Qt::Key_5);
    Click(&w, "cmdCalc");
    EXPECT_EQ(TextOf(&w, "Text2"), "3.91");
    text1->setText("-1");
    // A negative lgK is refused with a message.
    QTest::keyRelease(text1, Qt::Key_1);
    prompter_.ExpectMessage();
    Click(&w, "cmdCalc");
    EXPECT_EQ(prompter_.Last().text, "lgk必须是正数");

    // On the acid-effect coefficient curve, CmdShowAll is disabled. Picking a cation in Combo2
    // turns the mouse readout off and fills that cation's lgK and pH.
    Choose(&w, "Combo1", "酸效应系数曲线");
    EXPECT_FALSE(Find<QPushButton>(&w, "CmdShowAll")->isEnabled());
    MoveMouse(w.Plot(), {7.45, 10.69});  // no cation is drawn on this curve
    EXPECT_EQ(w.Plot()->toolTip(), "");
    Choose(&w, "Combo2", "Ca");
    EXPECT_FALSE(w.ReadoutOn());
    EXPECT_EQ(TextOf(&w, "Text1"), "10.69");
    EXPECT_EQ(TextOf(&w, "Text2"), "7.45");

    // The same paint code writes both picture formats.
    QTemporaryDir dir;
    // SaveImage chooses the format from the suffix. Both files must exceed 1000 bytes, so a file
    // written empty fails the check.
    EXPECT_TRUE(w.Plot()->SaveImage(dir.filePath("curve.png")));
    EXPECT_TRUE(w.Plot()->SaveImage(dir.filePath("curve.svg")));
    EXPECT_GT(QFileInfo(dir.filePath("curve.svg")).size(), 1000);
    EXPECT_GT(QFileInfo(dir.filePath("curve.png")).size(), 1000);
}

TEST_F(SolutionWindowTest, PreparationBothDirections) {
    FrmPreparation w;
    // In the default unit the density box is editable and the formula mass is not. Switching to
    // mol/L swaps the two.
    EXPECT_TRUE(Output(&w, "Text3"));
    EXPECT_FALSE(Output(&w, "TxtP"));
    EXPECT_TRUE(Output(&w, "Text5"));
    Choose(&w, "ComUnit", "mol/L");
    EXPECT_FALSE(Output(&w, "Text5"));
    EXPECT_TRUE(Output(&w, "TxtP"));
    // 0.1 mol/L × 1000 ml × 58.44 g/mol / 1000 gives 5.8440 g. With a purity of 99.5 in Text1 this
    // becomes 5.8440 / 0.995 = 5.8734.
    Type(&w, "Text4", "0.1");
    Type(&w, "Text6", "1000");
    Type(&w, "Text5", "58.44");
    Click(&w, "Command2");
    EXPECT_EQ(TextOf(&w, "Text3"), "5.8440");
    Type(&w, "Text1", "99.5");
    Click(&w, "Command2");
    EXPECT_EQ(TextOf(&w, "Text3"), "5.8734");

    Choose(&w, "ComUnit", "%");
    Type(&w, "Text1", "100");
    Type(&w, "TxtP", "1");
    Type(&w, "Text4", "120");  // above the reagent's own content
    Type(&w, "Text6", "100");
    // A target content of 120 exceeds the reagent's 100, which gives a message, one beep and no
    // result.
    prompter_.ExpectMessage();
    Click(&w, "Command2");
    EXPECT_EQ(prompter_.Last().text, "数据输入不全!");
    EXPECT_EQ(prompter_.Beeps(), 1);
    Type(&w, "Text4", "10");
    Click(&w, "Command2");
    // 10% of 100 at density 1 from a 100% reagent needs 10 × 100 × 1 / 100 = 10.0000 g.
    EXPECT_EQ(TextOf(&w, "Text3"), "10.0000");

    Choose(&w, "ComUnit", "g/L");
    // Check1 reverses the direction: the mass becomes input and the volume becomes output. 5 g at
    // 10 g/L gives 5 / 10 × 1000 = 500.0 ml.
    Find<QCheckBox>(&w, "Check1")->setChecked(true);
    EXPECT_FALSE(Output(&w, "Text3"));
    EXPECT_TRUE(Output(&w, "Text6"));
    Type(&w, "Text3", "5");
    Type(&w, "Text4", "10");
    Click(&w, "Command2");
    EXPECT_EQ(TextOf(&w, "Text6"), "500.0");

    // ">>" beside the density takes a liquid's content, density and name from the picker.
    test::OnNextModal([](QWidget* picker) {
        // Takes the first liquid in the picker's list and confirms.
        Find<QListWidget>(picker, "List1")->setCurrentRow(0);
        Click(picker, "Command1");
    });
    Click(&w, "Command4");
    EXPECT_FALSE(TextOf(&w, "Text7").isEmpty());
    EXPECT_GT(TextOf(&w, "TxtP").toDouble(), 0);
    // Closing the picker changes nothing.
    const QString name = TextOf(&w, "Text7");
    test::OnNextModal([](QWidget* picker) { picker->close(); });
    Click(&w, "Command4");
    EXPECT_EQ(TextOf(&w, "Text7"), name);
}

TEST_F(SolutionWindowTest, DilutionAndMixing) {
    // Dilution from 98% at density 1.84 to 10% gives 16.63, and the tooltip reports the diluted
    // density. Checking Check1 runs it backwards, from 16.63 back to 10.0.
    FrmDilution d;
    Type(&d, "Text1", "98");
    Type(&d, "TxtP", "1.84");
    Type(&d, "Text4", "10");
    Click(&d, "Command2");
    EXPECT_EQ(TextOf(&d, "Text3"), "16.63");
    EXPECT_EQ(Find<QLineEdit>(&d, "Text3")->toolTip(), "稀释后溶液密度为：1.0840");
    Find<QCheckBox>(&d, "Check1")->setChecked(true);
    Type(&d, "Text3", "16.63");
    Click(&d, "Command2");
    EXPECT_EQ(TextOf(&d, "Text4"), "10.0");

    FrmMixing m;
    auto* grid = Find<QTableWidget>(&m, "TableA");
    // Four rows means a header, two solution rows and the mixture row at index 3.
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(GridText(grid, 3, 0), "混合");
    // Calculating with every amount empty gives a message.
    prompter_.ExpectMessage();
    Click(&m, "CmdCalc");
    EXPECT_EQ(prompter_.Last().text, "请输入数量!");
    // Column 2 holds concentrations and column 3 amounts. (100×50 + 50×150) / (50+150) = 62.50,
    // with a total of 200.0.
    SetGridText(grid, 1, 2, "100");
    SetGridText(grid, 1, 3, "50");
    SetGridText(grid, 2, 2, "50");
    SetGridText(grid, 2, 3, "150");
    Click(&m, "CmdCalc");
    EXPECT_EQ(GridText(grid, 3, 2), "62.50");
    EXPECT_EQ(GridText(grid, 3, 3), "200.0");
    // The slider sets the number of solutions: 5 plus the header and mixture rows gives 7.
    // Rebuilding the grid empties the values entered before.
    Find<QSlider>(&m, "Slider1")->setValue(5);
    EXPECT_EQ(grid->rowCount(), 7);
    EXPECT_EQ(TextOf(&m, "Text2"), "5");
    EXPECT_EQ(GridText(grid, 1, 3), "");
}

TEST_F(SolutionWindowTest, ImpurityStandard) {
    FrmImpurity w;
    // Typing the analysed formula and the element fills Combo2, and its tooltip gives the element
    // counts: 2 Cr in K2Cr2O7 and 1 in Cr.
    Type(&w, "Combo1_0", "K2Cr2O7");
    Type(&w, "Combo1_1", "Cr");
    EXPECT_EQ(TextOf(&w, "Combo2"), "Cr");
    EXPECT_EQ(Find<QComboBox>(&w, "Combo2")->toolTip(),
              "分析化学式和计算化学式的主元素个数分别为2和1");
    // 2.8289 = M(K2Cr2O7) / (2 × M(Cr)) ≈ 294.18 / 103.99, the grams of dichromate per gram of Cr.
    Click(&w, "Command3");
    EXPECT_EQ(TextOf(&w, "Text1"), "2.8289");

    Type(&w, "Combo1_0", "NaCl");  // no Cr in it
    // When the element cannot be matched in the formula, the message appears and the previous
    // result is cleared.
    prompter_.ExpectMessage();
    Click(&w, "Command3");
    EXPECT_EQ(prompter_.Last().text, "化学式或关联主元素没有输入");
    EXPECT_EQ(TextOf(&w, "Text1"), "");
}

TEST_F(SolutionWindowTest, ConcentrationUnits) {
    FrmConcentration w;
    // The window starts converting % to g/L, with density editable and formula mass read-only.
    EXPECT_EQ(TextOf(&w, "Combo1_0"), "%");
    EXPECT_EQ(TextOf(&w, "Combo1_1"), "g/L");
    EXPECT_FALSE(Output(&w, "Text2"));
    EXPECT_TRUE(Output(&w, "Text5"));
    // 37% at density 1.19 is 37 × 1.19 × 10 = 440.3 g/L.
    Type(&w, "Text4_0", "37");
    Type(&w, "Text2", "1.19");
    Click(&w, "Command2");
    EXPECT_EQ(TextOf(&w, "Text4_1"), "440.3000");
    // mol/L also needs the formula mass, and an empty one is refused. 440.3 / 36.46 gives 12.076
    // mol/L.
    Choose(&w, "Combo1_1", "mol/L");
    EXPECT_FALSE(Output(&w, "Text5"));
    prompter_.ExpectMessage();
    Click(&w, "Command2");
    EXPECT_EQ(prompter_.Last().text, "密度或者式量不能为零!");
    Type(&w, "Text5", "36.46");
    Click(&w, "Command2");
    EXPECT_EQ(TextOf(&w, "Text4_1"), "12.0760");
    // Converting % to % makes density read-only and returns the input unchanged.
    Choose(&w, "Combo1_1", "%");
    EXPECT_TRUE(Output(&w, "Text2"));
    Click(&w, "Command2");
    EXPECT_EQ(TextOf(&w, "Text4_1"), "37.0000");
}

TEST_F(SolutionWindowTest, FactorAndContent) {
    // The Factor kind has a title ending in an ideographic space. Fe2O3 to Fe is 2 × 55.845 /
    // 159.69 = 0.6994, and Factor() returns it as a number.
    FrmFactor f(FrmFactor::Kind::Factor);
    EXPECT_EQ(f.windowTitle(), "换算系数\u3000");
    prompter_.ExpectMessage();
    Click(&f, "Command3");
    EXPECT_EQ(prompter_.Last().text, "化学式或关联主元素没有输入");
    Type(&f, "Combo1_0", "Fe2O3");
    Type(&f, "Combo1_1", "Fe");
    // Combo2 offers only the element that the two formulas share.
    EXPECT_EQ(Find<QComboBox>(&f, "Combo2")->count(), 1);
    EXPECT_EQ(TextOf(&f, "Combo2"), "Fe");
    Click(&f, "Command3");
    EXPECT_EQ(TextOf(&f, "Text1"), "0.6994");
    EXPECT_FLOAT_EQ(f.Factor(), 0.6994f);

    // The Content kind also needs a concentration. 80% Fe2O3 is 80 × 0.6994 = 55.95% Fe.
    FrmFactor c(FrmFactor::Kind::Content);
    EXPECT_EQ(c.objectName(), "Frm含量换算");
    Type(&c, "Combo1_0", "Fe2O3");
    Type(&c, "Combo1_1", "Fe");
    prompter_.ExpectMessage();
    Click(&c, "Command3");
    EXPECT_EQ(prompter_.Last().text, "化学式或关联主元素或浓度没有输入！");
    Type(&c, "Text2", "80");
    Click(&c, "Command3");
    EXPECT_EQ(TextOf(&c, "Text3"), "55.95");
}

TEST_F(SolutionWindowTest, LookupTableValueBindsItsKey) {
    // The arguments are table, key column, key value and result column. A key with no row returns
    // an empty QString.
    const QString pKsp = QStringLiteral("溶度积");
    EXPECT_DOUBLE_EQ(
        data::LookupTableValue(pKsp, QStringLiteral("分子式"), "AgCl", "PKsp").toDouble(), 9.75);
    EXPECT_EQ(data::LookupTableValue(pKsp, QStringLiteral("分子式"), "XyZ", "PKsp"), QString());
    // A key containing quotes and a statement is stored through bound values. Reading it back by
    // the same text shows the lookup binds the key instead of pasting it into the SQL.
    test::Exec(QStringLiteral("INSERT INTO 溶度积 (分子式, PKsp) VALUES (?, ?)"),
               {QStringLiteral("it's'; DROP TABLE x"), 3.5});
    EXPECT_DOUBLE_EQ(data::LookupTableValue(pKsp, QStringLiteral("分子式"),
                                            QStringLiteral("it's'; DROP TABLE x"), "PKsp")
                         .toDouble(),
                     3.5);
    // A numeric key that matches no text is looked up as a number.
    EXPECT_EQ(
        data::LookupTableValue(QStringLiteral("稳定常数"), "lgK", "10.69", QStringLiteral("阳离子"))
            .toString(),
        "Ca");
}

// The menus open the windows; the weighing panels take a factor from the picker.
class SolutionMenuTest : public FrmMainTest {
  protected:
    // The menu tests trigger windows and unfinished items through this prompter.
    test::ScriptedPrompter prompter_;
};

TEST_F(SolutionMenuTest, MenuItemsOpenTheirWindows) {
    const std::pair<const char*, const char*> items[] = {
        {"mnu溶液配制", "Frm溶液配制"},
        {"mnu溶液稀释", "Frm溶液稀释"},
        {"mnu溶液混合浓度", "Frm溶液混合"},
        {"mnu浓度单位转换", "Frm浓度转化"},
        {"mnuPH", "FrmPH"},
        {"mnupX和Cx转换", "FrmPK和K转换"},
        {"mnu难溶饱和溶液离子浓度", "frmKsp"},
        {"mnu沉淀平衡计算", "Frm平衡计算沉淀"},
        {"mnu杂质溶液配制", "frm杂质溶液"},
        {"mnu不同式量的百分含量换算", "Frm含量换算"},
        {"mnu络合曲线", "FrmEDTA"},
    };
    // Each menu action must exist, be enabled and open a visible child window found by its object
    // name. The window is closed before the next item.
    for (const auto& [action, window] : items) {
        QAction* a = main_->findChild<QAction*>(QString::fromUtf8(action));
        ASSERT_NE(a, nullptr) << action;
        EXPECT_TRUE(a->isEnabled()) << action;
        a->trigger();
        QWidget* w = main_->findChild<QWidget*>(QString::fromUtf8(window));
        ASSERT_NE(w, nullptr) << window;
        EXPECT_TRUE(w->isVisible()) << window;
        w->close();
    }
    // The two toolbar buttons open the same windows as their menu items.
    for (const auto& [button, window] :
         {std::pair{"Toolbar1_PH计算", "FrmPH"}, std::pair{"Toolbar1_溶液配制", "Frm溶液配制"}}) {
        auto* b = Find<QAction>(main_.get(), QString::fromUtf8(button));
        ASSERT_TRUE(b->isEnabled()) << button;
        b->trigger();
        QWidget* w = main_->findChild<QWidget*>(QString::fromUtf8(window));
        ASSERT_NE(w, nullptr) << window;
        EXPECT_TRUE(w->isVisible());
        w->close();
    }
    // An item without a window only reports that the function is not available.
    prompter_.ExpectMessage();
    main_->findChild<QAction*>(QStringLiteral("mnu电离平衡计算"))->trigger();
    EXPECT_EQ(prompter_.Last().text, "暂无此功能!");
}

TEST_F(SolutionMenuTest, FactorPickerFillsTheWeighingPanels) {
    // Command2 and Command3 of the weighing panels open the factor picker as a modal dialog.
    // Cancelling leaves Text11 as typed.
    auto* command2 = Find<QPushButton>(main_.get(), "Command2");
    ASSERT_TRUE(command2->isEnabled());
    Find<QLineEdit>(main_.get(), "Text11")->setText("0.343");
    test::OnNextModal([](QWidget* picker) { Click(picker, "Command1"); });  // 取消
    command2->click();
    EXPECT_EQ(Text("Text11"), "0.343");
    // After computing Fe2O3 to Fe, closing the picker writes its factor 0.6994 into Text30.
    test::OnNextModal([](QWidget* picker) {
        Type(picker, "Combo1_0", "Fe2O3");
        Type(picker, "Combo1_1", "Fe");
        Click(picker, "Command3");
        Click(picker, "Command2");  // 关闭
    });
    Find<QPushButton>(main_.get(), "Command3")->click();
    EXPECT_EQ(Text("Text30"), "0.6994");
}

}  // namespace
}  // namespace tavrix
