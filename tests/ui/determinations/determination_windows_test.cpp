// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// The general calculators driven through their controls: inputs → command → outputs and
// messages.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "support/fixtures.h"
#include "support/gui.h"
#include "support/prompter.h"
#include "ui/common/liquid_density_picker.h"
#include "ui/determinations/frm_density.h"
#include "ui/determinations/frm_meters.h"
#include "ui/determinations/frm_mixtures.h"
#include "ui/workbench/frm_main.h"

namespace tavrix {
namespace {

using test::Click;
using test::Find;
using test::TextOf;
using test::Type;

// Open creates and shows a window and hands it to the test, so it is destroyed when the test ends.
// TypeAll types each (object name, text) pair in the order given. prompter_ lives as long as the
// fixture, so every message a window raises during the test is answered by it.
class DeterminationWindowTest : public test::DatabaseTest {
  protected:
    template <class W>
    std::unique_ptr<W> Open() {
        auto w = std::make_unique<W>();
        w->show();
        return w;
    }
    void TypeAll(QWidget* w, std::initializer_list<std::pair<const char*, const char*>> boxes) {
        for (const auto& [name, text] : boxes) Type(w, name, QString::fromUtf8(text));
    }
    test::ScriptedPrompter prompter_;
};

TEST_F(DeterminationWindowTest, PycnometerBothModes) {
    auto w = Open<FrmDensity>();
    TypeAll(w.get(), {{"Text1", "20.1000"}, {"Text2", "70.0500"}});
    Click(w.get(), "Command1");
    // 49.95 is 70.0500 − 20.1000, the weight of what fills the bottle.
    EXPECT_EQ(TextOf(w.get(), "Text3"), "49.95");
    EXPECT_EQ(TextOf(w.get(), "Text4"), "0.9990");

    // Switching mode empties the inputs, relabels the first box and disables the liquid choice.
    Click(w.get(), "Option1_1");
    EXPECT_EQ(TextOf(w.get(), "Text1"), "");
    EXPECT_EQ(TextOf(w.get(), "Label1"), "密度瓶+介质重量(g)");
    EXPECT_FALSE(Find<QComboBox>(w.get(), "Combo1")->isEnabled());
    // 2.8520 matches 8 × 0.9982 / (70 + 8 − 75.2), that is 7.9856 / 2.8.
    TypeAll(w.get(), {{"Text1", "70"}, {"Text2", "75.2"}, {"Text3", "8"}, {"Text5", "0.9982"}});
    Click(w.get(), "Command1");
    EXPECT_EQ(TextOf(w.get(), "Text4"), "2.8520");

    // m1 + m − m2 = 0: reported, and the earlier result stays.
    prompter_.ExpectMessage();
    // With 78, the divisor 70 + 8 − 78 is zero.
    Type(w.get(), "Text2", "78");
    Click(w.get(), "Command1");
    EXPECT_EQ(prompter_.Last().text, "数据输入错误!请检查");
    EXPECT_EQ(prompter_.Last().title, "警告");
}

// Typed keys pass only digits and the point, so "-" and "a" are dropped. The result 0.2469 is
// 15.2345 − 14.9876.
TEST_F(DeterminationWindowTest, WeighingTakesDigitsOnly) {
    auto w = Open<FrmWeighing>();
    auto* first = Find<QLineEdit>(w.get(), "Text1_0");
    first->setFocus();
    QTest::keyClicks(first, "15.2-3a45");
    EXPECT_EQ(first->text(), "15.2345");
    Type(w.get(), "Text1_1", "14.9876");
    // Text that contains a letter is refused whole, and the box keeps its previous value.
    Type(w.get(), "Text1_1", "x");  // a pasted letter is refused as well
    EXPECT_EQ(TextOf(w.get(), "Text1_1"), "14.9876");
    Click(w.get(), "Command1");
    EXPECT_EQ(TextOf(w.get(), "Text1_2"), "0.2469");
}

TEST_F(DeterminationWindowTest, EquivalenceBothWaysAndZero) {
    auto w = Open<FrmEquivalence>();
    // 0.1 × 25 / 20 = 0.125, shown with four decimals.
    TypeAll(w.get(), {{"Text1_0", "0.1"}, {"Text1_1", "25"}, {"Text1_3", "20"}});
    Click(w.get(), "Command1");
    EXPECT_EQ(TextOf(w.get(), "Text1_2"), "0.1250");
    // The second mode solves for the volume instead: 0.1 × 25 / 0.125 = 20, shown with two
    // decimals.
    Click(w.get(), "Option1_1");
    Type(w.get(), "Text1_2", "0.125");
    Click(w.get(), "Command1");
    EXPECT_EQ(TextOf(w.get(), "Text1_3"), "20.00");
    Click(w.get(), "Option1_0");
    // A zero volume would divide by zero, so a message is raised instead.
    Type(w.get(), "Text1_3", "0");
    prompter_.ExpectMessage();
    Click(w.get(), "Command1");
    EXPECT_EQ(prompter_.Last().text, "数据输入错误!请检查");
    EXPECT_EQ(TextOf(w.get(), "Text1_2"), "0.125");  // the result box keeps its text
}

// PickLiquidDensity runs the picker modally, and the OnNextModal handler acts on it while it is
// open. Choosing the first row and confirming returns a name and a positive density. Closing the
// frame returns an empty name and zero content and density, even with a row selected.
TEST_F(DeterminationWindowTest, LiquidPickerChoosesOrNothing) {
    test::OnNextModal([](QWidget* picker) {
        auto* list = Find<QListWidget>(picker, "List1");
        ASSERT_GT(list->count(), 0);
        list->setCurrentRow(0);
        EXPECT_FALSE(TextOf(picker, "Text2").isEmpty());
        Click(picker, "Command1");
    });
    const LiquidDensityChoice chosen = PickLiquidDensity();
    EXPECT_FALSE(chosen.name.isEmpty());
    EXPECT_GT(chosen.density, 0);

    test::OnNextModal([](QWidget* picker) {
        Find<QListWidget>(picker, "List1")->setCurrentRow(0);
        picker->close();  // the frame's close button: nothing chosen
    });
    const LiquidDensityChoice none = PickLiquidDensity();
    EXPECT_TRUE(none.name.isEmpty());
    EXPECT_EQ(none.content, 0);
    EXPECT_EQ(none.density, 0);
}

TEST_F(DeterminationWindowTest, MixedAlkaliUnitsAndClear) {
    auto w = Open<FrmMixedAlkali>();
    // The sample amount opens at 25.
    EXPECT_EQ(TextOf(w.get(), "txtV0"), "25");
    test::Choose(w.get(), "ComUnit", "mol/L");
    TypeAll(w.get(), {{"txtcHCl", "0.1"}, {"txtV1", "20"}, {"txtV2", "5"}});
    Type(w.get(), "Combo1", "mL");
    Click(w.get(), "Command1");
    // The results match 0.1 × (20 − 5) / 25 and 0.1 × 5 / 25. The tooltip repeats the full result.
    EXPECT_EQ(TextOf(w.get(), "Text8"), "0.0600");
    EXPECT_EQ(TextOf(w.get(), "Text9"), "0.0200");
    EXPECT_EQ(Find<QLineEdit>(w.get(), "Text8")->toolTip(), "0.0600");

    // "%" of a weighed sample needs no density: the box is emptied and locked.
    test::Choose(w.get(), "ComUnit", "%");
    Type(w.get(), "Combo1", "g");
    Type(w.get(), "txtV0", "1.5");
    EXPECT_TRUE(Find<QLineEdit>(w.get(), "TxtP")->isReadOnly());
    Click(w.get(), "Command1");
    // In percent, results are shown with two decimals.
    EXPECT_EQ(TextOf(w.get(), "Text8"), "4.00");
    EXPECT_EQ(TextOf(w.get(), "Text9"), "3.53");
    EXPECT_EQ(TextOf(w.get(), "Text10"), "0.00");

    // Only ml or g are accepted as the sample unit, so L raises a message.
    Type(w.get(), "Combo1", "L");
    prompter_.ExpectMessage();
    Click(w.get(), "Command1");
    EXPECT_EQ(prompter_.Last().text, "样品单位只能是ml或g!");

    // Clearing empties the volumes and results but keeps the sample amount.
    Click(w.get(), "Command2");
    EXPECT_EQ(TextOf(w.get(), "txtV0"), "1.5");
    EXPECT_EQ(TextOf(w.get(), "txtV1"), "");
    EXPECT_EQ(TextOf(w.get(), "Text9"), "");
}

// A zero in txtVx1 is refused like any other bad input. The Command4 picker writes its
// concentration into the NaOH box and relabels it with its unit.
TEST_F(DeterminationWindowTest, AmmoniumSalts) {
    auto w = Open<FrmNH3>();
    TypeAll(w.get(), {{"txtcHCl", "0.5"},
                      {"txtVHcl0", "20"},
                      {"txtCNaOH", "0.5"},
                      {"txtVNaOH", "30"},
                      {"TxtVHCl1", "5"}});
    Click(w.get(), "Command1");
    EXPECT_EQ(TextOf(w.get(), "Text1"), "0.6000");
    EXPECT_EQ(TextOf(w.get(), "Text8"), "0.2000");
    EXPECT_EQ(TextOf(w.get(), "Text9"), "0.1000");
    EXPECT_EQ(TextOf(w.get(), "Text10"), "0.2000");
    Type(w.get(), "txtVx1", "0");
    prompter_.ExpectMessage();
    Click(w.get(), "Command1");
    EXPECT_EQ(prompter_.Last().text, "数据输入错误!请检查");

    // A concentration picked from the standard solutions comes back with four decimals.
    test::OnNextModal([](QWidget* picker) {
        auto* names = Find<QComboBox>(picker, "Combo1");
        ASSERT_GT(names->count(), 1);
        names->setCurrentIndex(1);
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so it is
        // emitted by hand.
        emit names->activated(1);
        Click(picker, "CmdOK");
    });
    Click(w.get(), "Command4");
    const QString picked = TextOf(w.get(), "txtCNaOH");
    // The part after the point must have exactly four digits.
    EXPECT_EQ(picked.section('.', 1).size(), 4) << picked.toStdString();
    EXPECT_TRUE(TextOf(w.get(), "Label4").endsWith("(mol/L)"));
}

TEST_F(DeterminationWindowTest, IonMeterAndConductivity) {
    auto ion = Open<FrmIonMeter>();
    test::Choose(ion.get(), "ComUnit", "mg/L");
    Type(ion.get(), "Combo1", "ml");
    TypeAll(ion.get(), {{"Text9", "35.45"}, {"Text1", "10"}, {"Text2", "100"}, {"Text4", "3"}});
    Click(ion.get(), "Command1");
    // In mg/L, 354.50 is 35.45 × 10.
    EXPECT_EQ(TextOf(ion.get(), "Text5"), "354.50");
    Type(ion.get(), "Text9", "0");
    prompter_.ExpectMessage();
    Click(ion.get(), "Command1");
    // mg/L needs the molar mass, so zero there raises its own message.
    EXPECT_EQ(prompter_.Last().text, "请输入摩尔量值!");
    test::Choose(ion.get(), "ComUnit", "mol/L");
    // In mol/L the molar-mass box is locked and not needed. The zero left in it no longer blocks
    // the calculation.
    EXPECT_TRUE(Find<QLineEdit>(ion.get(), "Text9")->isReadOnly());
    Click(ion.get(), "Command1");
    EXPECT_EQ(TextOf(ion.get(), "Text5"), "0.0100");

    auto dd = Open<FrmConductivity>();
    EXPECT_EQ(TextOf(dd.get(), "Text5"), "");  // the result box once opened holding "5"
    TypeAll(dd.get(), {{"Text4", "1"}, {"Text1", "20"}, {"Text2", "1.200"}});
    Click(dd.get(), "Command1");
    // Results here are shown with two decimals.
    EXPECT_EQ(TextOf(dd.get(), "Text5"), "1.33");
    Click(dd.get(), "Option1_1");
    EXPECT_EQ(TextOf(dd.get(), "Label5"), "固形物g/L");
    TypeAll(dd.get(), {{"Text1", "75"}, {"Text2", "1"}});
    prompter_.ExpectMessage();
    Click(dd.get(), "Command1");
    EXPECT_EQ(prompter_.Last().text, "数据输入错误!请检查");
    // The third mode unlocks Text6, and calculating without it asks for the stock solution's
    // density.
    Click(dd.get(), "Option1_2");
    EXPECT_FALSE(Find<QLineEdit>(dd.get(), "Text6")->isReadOnly());
    TypeAll(dd.get(), {{"Text1", "30"}, {"Text3", "2"}});
    prompter_.ExpectMessage();
    Click(dd.get(), "Command1");
    EXPECT_EQ(prompter_.Last().text, "请原液输入密度！");
}

// Each menu action, named "mnu" plus the item, must exist, be enabled and not be held in
// PendingCommands. Triggering it must show a top-level window with the expected object name, which
// is closed before the next item.
TEST_F(DeterminationWindowTest, MenuItemsOpenTheirWindows) {
    FrmMain main(Folder());
    main.FormLoad();
    const struct {
        const char* item;
        const char* window;
    } items[] = {{"密度测定", "Frm密度"},
                 {"离子计测定", "Frm离子计测定"},
                 {"溶解固形物和电导率的测定", "FrmDDSg"},
                 {"混合碱分析", "frm混合碱"},
                 {"混合铵盐分析", "FrmNH3"},
                 {"化学文章规范", "Frm化学文章规范"},
                 {"当量滴定计算", "Frm当量滴定"},
                 {"线性方程组", "Frm线性方程组"},
                 {"反应方程物料衡算", "Frm方程物料衡算"},
                 {"称量计算", "称量"}};
    for (const auto& item : items) {
        QAction* action =
            Find<QAction>(&main, QStringLiteral("mnu") + QString::fromUtf8(item.item));
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled()) << item.item;
        EXPECT_FALSE(main.PendingCommands().contains(action)) << item.item;
        action->trigger();
        QWidget* window = nullptr;
        // Scans every top-level widget for a visible one with the expected name. The last match
        // wins.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QString::fromUtf8(item.window) && w->isVisible()) window = w;
        }
        ASSERT_NE(window, nullptr) << item.window;
        window->close();
    }
    // The formulation dialog is modal.
    QAction* formulation = Find<QAction>(&main, QStringLiteral("mnu物料配方"));
    ASSERT_TRUE(formulation->isEnabled());
    // The handler is registered before triggering so it can check and close the modal dialog.
    test::OnNextModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "Frm物料配方");
        dialog->close();
    });
    formulation->trigger();
}

}  // namespace
}  // namespace tavrix
