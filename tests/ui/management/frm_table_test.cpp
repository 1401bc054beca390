// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/management/frm_table.h"

#include <gtest/gtest.h>

#include <QTableWidget>

#include "data/table_settings.h"
#include "support/fixtures.h"
#include "ui/common/window_helpers.h"

namespace tavrix {
namespace {

using test::Exec;

class FrmTableTest : public test::DatabaseTest {
  protected:
    // WidthList holds the column widths in twips, comma-separated; each is parsed to an int.
    QList<int> WidthsInTwips(const FrmTable& viewer) {
        QList<int> out;
        for (const QString& w : viewer.WidthList().split(',')) out << w.toInt();
        return out;
    }
};

TEST_F(FrmTableTest, TableWithoutSettingsShowsEveryFieldAtTheDefaultWidth) {
    Exec("DELETE FROM 表格列宽表");
    FrmTable viewer;
    ASSERT_TRUE(viewer.Load("溶度积"));
    EXPECT_EQ(viewer.windowTitle(), "溶度积");
    EXPECT_EQ(viewer.Grid()->columnCount(), 2);
    EXPECT_GT(viewer.Grid()->rowCount(), 0);
    // Without a settings row every column gets 1000 twips. The 15-twip tolerance allows for
    // rounding through pixels.
    for (int w : WidthsInTwips(viewer)) EXPECT_NEAR(w, 1000, 15);
}

TEST_F(FrmTableTest, ShownFieldsAndShortWidthListsApply) {
    Exec("DELETE FROM 表格列宽表");
    // The width list is shorter than the shown fields. It applies in order, and columns past its
    // end take 1000.
    Exec(
        "INSERT INTO 表格列宽表 (表名, 显示字段, 列宽) VALUES ('元素表', '序号,元素符号,元素名称', "
        "'600')");
    FrmTable viewer;
    ASSERT_TRUE(viewer.Load("元素表"));
    ASSERT_EQ(viewer.Grid()->columnCount(), 3);
    EXPECT_EQ(viewer.Grid()->horizontalHeaderItem(1)->text(), "元素符号");
    EXPECT_EQ(viewer.Grid()->item(0, 1)->text(), "H");
    const QList<int> widths = WidthsInTwips(viewer);
    EXPECT_NEAR(widths[0], 600, 15);
    EXPECT_NEAR(widths[1], 1000, 15);  // no item for the second column
    EXPECT_NEAR(widths[2], 1000, 15);
}

TEST_F(FrmTableTest, DraggedWidthsAreStoredOnClosingAndUsedAgain) {
    Exec("DELETE FROM 表格列宽表");
    {
        FrmTable viewer;
        ASSERT_TRUE(viewer.Load("溶度积"));
        viewer.show();
        // Only column 1 is dragged, yet closing stores a width for both columns, with column 0
        // still at 1000.
        viewer.Grid()->setColumnWidth(1, TwipsToPixels(2400, &viewer));
        viewer.close();
    }
    EXPECT_EQ(data::LookupTableDisplay("溶度积").widths.split(',').size(), 2);
    FrmTable again;
    ASSERT_TRUE(again.Load("溶度积"));
    EXPECT_NEAR(WidthsInTwips(again)[1], 2400, 15);
    EXPECT_NEAR(WidthsInTwips(again)[0], 1000, 15);
}

// Twips → pixels → twips is not exact: storing untouched widths would drift them on every
// opening (1000 came back as 1005).
TEST_F(FrmTableTest, WidthsLeftAsLoadedAreNotWrittenBack) {
    const QString stored = data::LookupTableDisplay("元素表").widths;
    ASSERT_FALSE(stored.isEmpty());
    // Three open-and-close cycles with untouched widths must leave the stored string exactly as it
    // was.
    for (int i = 0; i < 3; ++i) {
        FrmTable viewer;
        ASSERT_TRUE(viewer.Load("元素表"));
        viewer.show();
        viewer.close();
    }
    EXPECT_EQ(data::LookupTableDisplay("元素表").widths, stored);
}

TEST_F(FrmTableTest, UnknownTableIsNotShown) {
    FrmTable viewer;
    EXPECT_FALSE(viewer.Load("没有的表"));
    // A failed Load leaves the default title in place.
    EXPECT_EQ(viewer.windowTitle(), "表格");
}

}  // namespace
}  // namespace tavrix
