// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/workbench/frm_main.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

#include "support/fixtures.h"
#include "support/gui.h"
#include "ui/common/window_helpers.h"
#include "ui/workbench/result_grid.h"
#include "ui/workbench/status_panels.h"
#include "ui/workbench/workbench_fixture.h"

namespace tavrix {
namespace {

using test::ClickNode;
using test::Exec;
using test::Find;
using test::TextOf;

TEST_F(FrmMainTest, TreeListsShownProductsIndicesAndMethods) {
    QStringList roots;
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) roots << tree_->topLevelItem(i)->text(0);
    // Hidden product and the method of a missing product are not listed.
    EXPECT_EQ(roots, (QStringList{"硫酸", "O'Brien试剂", "全隐藏"}));
    QTreeWidgetItem* acid = tree_->topLevelItem(0);
    acid->setExpanded(true);  // a product's nodes are built when it is opened
    // The index "游离酸" is absent here although the grid lists it (see the startup test), because
    // its only method "隐藏法" is hidden; an index appears in the tree only with at least one shown
    // method.
    EXPECT_EQ(Children(acid), (QStringList{"硫酸含量", "灰分", "水分", "铁含量"}));
    EXPECT_EQ(Children(acid->child(0)), (QStringList{"滴定法A", "滴定法B"}));
    // "全隐藏" stays a root even though none of its methods is shown, so a product is listed on its
    // own visibility, not its methods'.
    tree_->topLevelItem(2)->setExpanded(true);
    EXPECT_EQ(tree_->topLevelItem(2)->childCount(), 0);  // all its methods hidden
    // With no children the expand arrow is dropped too, so an empty product does not look
    // openable.
    EXPECT_EQ(tree_->topLevelItem(2)->childIndicatorPolicy(),
              QTreeWidgetItem::DontShowIndicatorWhenChildless);
    // Each node carries a key in UserRole: "品名_" plus the product name, "指标_" plus product and
    // index joined by "_", and "方法_" plus the method id, here 2 for 滴定法B (滴定法A has id 1, as the
    // titration test shows).
    EXPECT_EQ(acid->data(0, Qt::UserRole).toString(), "品名_硫酸");
    EXPECT_EQ(acid->child(0)->data(0, Qt::UserRole).toString(), "指标_硫酸_硫酸含量");
    EXPECT_EQ(acid->child(0)->child(1)->data(0, Qt::UserRole).toString(), "方法_2");
}

// At start the first root product is current but no method is loaded, so the grid holds the
// product's rows and panel 0 is shown by default.
TEST_F(FrmMainTest, StartUpChoosesTheFirstProduct) {
    EXPECT_EQ(main_->windowTitle(), "Tavrix");
    EXPECT_EQ(main_->objectName(), "frmMain");
    EXPECT_EQ(main_->State().curProduct, "硫酸");
    EXPECT_FALSE(main_->App().methodLoaded);
    ResultGrid& grid = main_->Grid();
    // The header cell keeps its three leading spaces; column 9 being "平均误差" means the grid has at
    // least ten columns.
    EXPECT_EQ(grid.Text(0, 0), "   指标");
    EXPECT_EQ(grid.Text(0, 9), "平均误差");
    // Every method of the product has its row, hidden ones included, in catalogue order.
    const QStringList expected[] = {
        {"硫酸含量", "≥98.0", "滴定法A"},   {"硫酸含量", "≥98.0", "滴定法B"},
        {"灰分", "≤0.02", "重量法"},        {"水分", "≤0.5", "烘干法"},
        {"铁含量", "≤0.005", "分光光度法"}, {"游离酸", "", "隐藏法"}};
    // Row 0 is the header, so method r sits in grid row r + 1; row 7 being empty proves no row
    // beyond the six methods.
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ((QStringList{grid.Text(r + 1, 0), grid.Text(r + 1, 1), grid.Text(r + 1, 2)}),
                  expected[r]);
    EXPECT_EQ(grid.Text(7, 0), "");
    // Section 1 shows the product's standard; section 5 reads "相对误差:" for 硫酸 but "单项误差:" for 全隐藏,
    // so that caption depends on the product.
    EXPECT_EQ(main_->Status().Text(1), "标准:GB/T 534-2014");
    EXPECT_EQ(main_->Status().Text(5), "相对误差:");
    // Density is shown with four decimals: 1.84 becomes "1.8400", and a product with no density
    // shows "1.0000".
    EXPECT_EQ(Text("TxtP"), "1.8400");
    EXPECT_FALSE(Editable("txtCount"));
    EXPECT_EQ(Find<QSpinBox>(main_.get(), "VScroll1")->value(), 2);
    EXPECT_TRUE(PanelShown(0));
    EXPECT_EQ(TextOf(main_.get(), "ComUnit"), "%");
}

// Opening a product without a shown method still makes it current, but the grid keeps only its
// header and the standard and density stay empty.
TEST_F(FrmMainTest, ProductWithoutShownMethodsOnlyResetsTheWorkbench) {
    ClickNode(tree_, "全隐藏");
    EXPECT_EQ(main_->State().curProduct, "全隐藏");
    EXPECT_EQ(main_->Grid().Text(0, 0), "   指标");
    EXPECT_EQ(main_->Grid().Text(1, 0), "");
    EXPECT_EQ(main_->Status().Text(1), "标准:");
    EXPECT_EQ(main_->Status().Text(5), "单项误差:");
    EXPECT_EQ(Text("TxtP"), "");
}

TEST_F(FrmMainTest, TitrationMethodFillsThePanelFromItsParameters) {
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    EXPECT_TRUE(main_->App().methodLoaded);
    EXPECT_EQ(main_->App().analysisType, AnalysisType::Titration);
    // curRow is the method's grid row: 滴定法A is the first of the product's rows, so row 1; 滴定法B
    // gives 2 and 重量法 gives 3.
    EXPECT_EQ(main_->State().curMethodId, 1);
    EXPECT_EQ(main_->State().curRow, 1);
    EXPECT_TRUE(PanelShown(0));
    EXPECT_FALSE(PanelShown(1));
    // Text9 is filled from the method's stored parameters; the later test on index clicks shows
    // when it is cleared.
    EXPECT_EQ(Text("Text9"), "49.04");
    EXPECT_EQ(Text("Text2"), "1");
    EXPECT_EQ(Text("Text3"), "0.1");
    EXPECT_EQ(Text("Label4_3"), "氢氧化钠(mol/L)");
    EXPECT_EQ(Text("ComSpace"), "标液空白");
    EXPECT_EQ(Text("Text7"), "0.05");
    // The blank box Text7 is editable only while ComSpace names a blank: "标液空白" here, while 滴定法B
    // with "无" locks it.
    EXPECT_TRUE(Editable("Text7"));
    // Text5 holds the excess standard, which a direct titration does not use, so it stays
    // read-only until 滴定法B fills it with 0.5.
    EXPECT_FALSE(Editable("Text5"));
    EXPECT_EQ(Text("Label4_1"), "试样(g)");
    // Sample amounts show two decimals, e.g. "2.00", and 重量法 gives "50.00".
    EXPECT_EQ(main_->Status().Text(2), "样品量:2.00");
    EXPECT_EQ(main_->Status().Text(3), "滴定量:");
    // Section 4 shows the method's additional term, here -0.3; 滴定法B has none and shows "附加:"
    // alone.
    EXPECT_EQ(main_->Status().Text(4), "附加:-0.3");
    EXPECT_EQ(main_->State().stdSolutionId, 901);
    // The index-edit menu item is enabled once a method is loaded.
    EXPECT_TRUE(Find<QAction>(main_.get(), "mnuEditZb")->isEnabled());

    // A back titration in g/L: excess standard, its volume, the unit and the sample caption.
    ClickNode(tree_, "硫酸/硫酸含量/滴定法B");
    EXPECT_EQ(main_->State().curRow, 2);
    EXPECT_EQ(Text("Text2"), "10");
    EXPECT_EQ(Text("Text5"), "0.5");
    EXPECT_TRUE(Editable("Text5"));
    EXPECT_EQ(Text("Label4_6"), "盐酸(mol/L)");
    EXPECT_EQ(Text("Combo2"), "25");
    EXPECT_EQ(Text("ComSpace"), "无");
    EXPECT_FALSE(Editable("Text7"));
    // Choosing g/L updates both the combo and State().curUnit, switches the sample caption to ml
    // and disables CmdUnitChange, matching the unit-choice test for mol/L.
    EXPECT_EQ(Text("ComUnit"), "g/L");
    EXPECT_EQ(main_->State().curUnit, "g/L");
    EXPECT_EQ(Text("Label4_1"), "试样(ml)");
    EXPECT_FALSE(Find<QPushButton>(main_.get(), "CmdUnitChange")->isEnabled());
    EXPECT_EQ(main_->Status().Text(4), "附加:");
}

TEST_F(FrmMainTest, GravimetricAndDryingMethodsFillTheirPanels) {
    ClickNode(tree_, "硫酸/灰分/重量法");
    EXPECT_TRUE(PanelShown(1));
    EXPECT_EQ(main_->State().curRow, 3);
    EXPECT_EQ(Text("Text10"), "1");
    EXPECT_EQ(Text("Text11"), "0.4116");
    EXPECT_FALSE(Editable("Text13"));
    // The measured-quantity caption follows the panel: "滴定量:" for titration, "沉淀量:" here, "吸光度:"
    // for photometry.
    EXPECT_EQ(main_->Status().Text(3), "沉淀量:");
    EXPECT_EQ(main_->Status().Text(2), "样品量:50.00");

    ClickNode(tree_, "硫酸/水分/烘干法");
    EXPECT_TRUE(PanelShown(2));
    EXPECT_EQ(Text("Text30"), "1");
    EXPECT_TRUE(Find<QCheckBox>(main_.get(), "Check3")->isChecked());
    EXPECT_EQ(Text("ComUnit"), "%");
    // The method computes solids: the measured quantity says so, not "挥发量:".
    EXPECT_EQ(main_->Status().Text(3), "固形物:");
    // Text20 is computed, so it is not editable in the drying panel.
    EXPECT_FALSE(Editable("Text20"));
}

// Loading a photometric method shows panel 3 in place of panel 0 and selects the method's curve
// "铁曲线" from the two stored ones.
TEST_F(FrmMainTest, PhotometricMethodLoadsItsCurve) {
    ClickNode(tree_, "硫酸/铁含量/分光光度法");
    EXPECT_TRUE(PanelShown(3));
    EXPECT_FALSE(PanelShown(0));
    EXPECT_EQ(main_->App().analysisType, AnalysisType::Photometric);
    EXPECT_EQ(Text("Combo1"), "铁曲线");
    EXPECT_EQ(Find<QComboBox>(main_.get(), "Combo1")->count(), 2);
    // Text27 and Text21 come from the chosen curve and are shown with four decimals; the
    // curve-storing test in the instrumental suite shows how they follow from its points.
    EXPECT_EQ(Text("Text27"), "512.3456");
    EXPECT_EQ(Text("Text21"), "-0.8000");
    EXPECT_EQ(Text("Text8"), "100");
    EXPECT_EQ(Text("Text16"), "10");
    EXPECT_EQ(Text("TxtP"), "1.8400");  // no density stored for the method
    EXPECT_TRUE(Editable("Text29"));
    EXPECT_FALSE(Editable("Text12"));
    EXPECT_FALSE(Editable("Text28"));
    EXPECT_FALSE(Find<QCheckBox>(main_.get(), "Check1")->isChecked());
    EXPECT_EQ(main_->Status().Text(3), "吸光度:");
    EXPECT_EQ(main_->Status().Text(4), "附加:0.1");
    // photoMode 0 goes with Check1 left unchecked.
    EXPECT_EQ(main_->State().photoMode, 0);
}

// Product, index and method names containing an apostrophe load like any other, and null columns
// fall back to defaults rather than failing the load.
TEST_F(FrmMainTest, NamesWithApostrophesAndNullValuesLoad) {
    ClickNode(tree_, "O'Brien试剂");
    EXPECT_EQ(main_->Grid().Text(1, 0), "O'含量");
    EXPECT_EQ(main_->Status().Text(1), "标准:标A");
    EXPECT_EQ(Text("TxtP"), "1.0000");  // no density: 1
    ClickNode(tree_, "O'Brien试剂/O'含量/O'法");
    // The method's id is 9 and, being its product's only row, it sits at grid row 1.
    EXPECT_EQ(main_->State().curMethodId, 9);
    EXPECT_EQ(main_->State().curRow, 1);
    EXPECT_TRUE(PanelShown(2));
    EXPECT_EQ(Text("Text30"), "1");  // null conversion factor
    EXPECT_FALSE(Find<QCheckBox>(main_.get(), "Check3")->isChecked());
    // A null sample amount leaves the section showing only its caption.
    EXPECT_EQ(main_->Status().Text(2), "样品量:");
}

// Clicking the index of the loaded method, even twice, keeps Text9; only moving to another index,
// 灰分, clears it and makes that index current.
TEST_F(FrmMainTest, OnlyAnotherIndexClearsTheMolarMass) {
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    ClickNode(tree_, "硫酸/硫酸含量");
    EXPECT_EQ(Text("Text9"), "49.04");
    ClickNode(tree_, "硫酸/硫酸含量");
    EXPECT_EQ(Text("Text9"), "49.04");
    ClickNode(tree_, "硫酸/灰分");
    EXPECT_EQ(Text("Text9"), "");
    EXPECT_EQ(main_->State().curIndex, "灰分");
}

// Picking a panel from the menu makes that action the only checked one, drops the current row to 0
// and leaves only the header in the grid.
TEST_F(FrmMainTest, PanelMenuEmptiesTheGridBelowTheHeader) {
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    Find<QAction>(main_.get(), "mnuAnyType_1")->trigger();
    EXPECT_TRUE(PanelShown(1));
    EXPECT_TRUE(Find<QAction>(main_.get(), "mnuAnyType_1")->isChecked());
    EXPECT_FALSE(Find<QAction>(main_.get(), "mnuAnyType_0")->isChecked());
    EXPECT_EQ(main_->State().curRow, 0);
    EXPECT_EQ(main_->Grid().Text(0, 0), "   指标");
    EXPECT_EQ(main_->Grid().Text(1, 0), "");

    // The drying panel forces and locks the unit "%".
    Find<QComboBox>(main_.get(), "ComUnit")->setCurrentIndex(1);
    Find<QAction>(main_.get(), "mnuAnyType_2")->trigger();
    EXPECT_EQ(Text("ComUnit"), "%");
    // The lock is kept as the dynamic property "locked" on the combo.
    EXPECT_TRUE(Find<QComboBox>(main_.get(), "ComUnit")->property("locked").toBool());
}

// Any unit other than "%" gives the ml caption and disables CmdUnitChange; with "%" the button
// toggles the caption between g and ml on each click.
TEST_F(FrmMainTest, UnitChoiceSetsTheSampleCaption) {
    test::Choose(main_.get(), "ComUnit", "mol/L");
    EXPECT_EQ(Text("Label4_1"), "试样(ml)");
    EXPECT_FALSE(Find<QPushButton>(main_.get(), "CmdUnitChange")->isEnabled());
    test::Choose(main_.get(), "ComUnit", "%");
    EXPECT_EQ(Text("Label4_1"), "试样(g)");
    test::Click(main_.get(), "CmdUnitChange");
    EXPECT_EQ(Text("Label4_1"), "试样(ml)");
    test::Click(main_.get(), "CmdUnitChange");
    EXPECT_EQ(Text("Label4_1"), "试样(g)");
}

TEST_F(FrmMainTest, WindowOpensAtItsDesignedSizeAndGrows) {
    // The designed size is given in twips, 10830 by 6750, and converted for the window's screen.
    const QSize designed(TwipsToPixels(10830, main_.get()), TwipsToPixels(6750, main_.get()));
    EXPECT_EQ(main_->width(), designed.width());
    // The height may exceed the design by up to a fifth, e.g. 6750 twips may open as up to 8100
    // twips' worth of pixels.
    EXPECT_LE(main_->height(), designed.height() * 6 / 5);  // the toolbar's second row
    auto* tree = Find<QTreeWidget>(main_.get(), "TvChem");
    auto* grid = Find<QTableView>(main_.get(), "Table指标");
    const QSize treeBefore = tree->size(), gridBefore = grid->size();
    const int firstColumnBefore = grid->columnWidth(0);
    const QSize opened = main_->size();
    main_->resize(opened + QSize(500, 300));
    EXPECT_EQ(main_->size(), opened + QSize(500, 300));
    EXPECT_GT(tree->width(), treeBefore.width());    // room for long method names
    EXPECT_GT(grid->height(), gridBefore.height());  // more rows
    // Growing must not shrink the first grid column, though it need not widen it.
    EXPECT_GE(grid->columnWidth(0), firstColumnBefore);
    EXPECT_TRUE(main_->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Every toolbar button shows at the designed width: none waits behind the overflow arrow.
    main_->resize(opened);
    main_->show();
    for (QToolBar* bar : main_->findChildren<QToolBar*>()) {
        for (QAction* a : bar->actions()) {
            QWidget* button = bar->widgetForAction(a);
            ASSERT_TRUE(button) << a->text().toStdString();
            EXPECT_TRUE(button->isVisible()) << a->text().toStdString();
        }
    }
}

// A second top-level window is hidden as soon as the workbench closes.
TEST_F(FrmMainTest, ClosingTheWorkbenchClosesTheOtherWindows) {
    QWidget other;
    other.setWindowTitle("other");
    other.show();
    main_->close();
    EXPECT_FALSE(other.isVisible());
}

}  // namespace
}  // namespace tavrix
