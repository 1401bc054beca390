// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/data_grid.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "support/fixtures.h"
#include "support/gui.h"
#include "support/prompter.h"
#include "ui/instrumental/frm_conductometric.h"
#include "ui/instrumental/frm_potentiometric.h"
#include "ui/instrumental/frm_standard_addition.h"
#include "ui/instrumental/frm_standard_curve.h"
#include "ui/solutions/frm_preparation.h"

namespace tavrix {
namespace {

// A window with a 30-row grid ("r,c" in every cell, a header in row 0) showing about ten rows,
// and a second box to take the focus away.
class DataGridTest : public ::testing::Test {
  protected:
    static constexpr int kRows = 30;
    static constexpr int kColumns = 4;
    static constexpr int kV = 5;

    void SetUp() override {
        auto* layout = new QVBoxLayout(&window_);
        grid_ = new QTableWidget(kRows, kColumns);
        other_ = new QLineEdit;
        layout->addWidget(grid_);
        layout->addWidget(other_);
        grid_->verticalHeader()->setDefaultSectionSize(24);
        grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                grid_->setItem(r, c,
                               new QTableWidgetItem(r == 0 ? QString("列%1").arg(c)
                                                           : QString("%1,%2").arg(r).arg(c)));
            }
        }
        data_ = new DataGrid(grid_, kV);
        window_.resize(400, 300);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    void ClickCell(int row, int column) {
        grid_->scrollToItem(grid_->item(row, column));
        const QRect rect = grid_->visualItemRect(grid_->item(row, column));
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, rect.center());
    }
    QLineEdit* Editor() const { return data_->Editor(); }
    QString Cell(int row, int column) const { return GridText(grid_, row, column); }
    bool EditorOver(int row, int column) const {
        return Editor()->isVisible() && grid_->currentRow() == row &&
               grid_->currentColumn() == column && Editor()->text() == Cell(row, column) &&
               Editor()->geometry() == grid_->visualItemRect(grid_->item(row, column));
    }

    QWidget window_;
    QTableWidget* grid_ = nullptr;
    QLineEdit* other_ = nullptr;
    DataGrid* data_ = nullptr;
};

TEST_F(DataGridTest, ClickPlacesTheEditorAndEveryKeystrokeReachesTheCell) {
    QSignalSpy edited(data_, &DataGrid::CellEdited);
    ClickCell(3, 2);
    ASSERT_TRUE(EditorOver(3, 2));
    EXPECT_TRUE(Editor()->hasFocus());
    EXPECT_EQ(Editor()->selectedText(), "3,2");  // typing replaces the old text

    QTest::keyClick(Editor(), Qt::Key_1);
    EXPECT_EQ(Cell(3, 2), "1");
    QTest::keyClicks(Editor(), ".25");
    EXPECT_EQ(Cell(3, 2), "1.25");
    EXPECT_EQ(edited.size(), 4);
    EXPECT_EQ(edited.last(), (QList<QVariant>{3, 2}));

    // Losing the focus hides the editor; the cell keeps what was typed.
    other_->setFocus();
    EXPECT_FALSE(Editor()->isVisible());
    EXPECT_EQ(Cell(3, 2), "1.25");
    QTest::keyClicks(other_, "x");
    EXPECT_EQ(Cell(3, 2), "1.25");
}

TEST_F(DataGridTest, HeaderRowAndExcludedColumnsAreNeverEdited) {
    data_->SetExcludedColumns({1});
    ClickCell(0, 2);
    EXPECT_FALSE(Editor()->isVisible());
    ClickCell(4, 1);
    EXPECT_FALSE(Editor()->isVisible());

    // Arrow keys step over the excluded column instead of writing into it.
    ClickCell(4, 0);
    QTest::keyClick(Editor(), Qt::Key_Right);
    EXPECT_TRUE(EditorOver(4, 2));
    QTest::keyClick(Editor(), Qt::Key_Left);
    EXPECT_TRUE(EditorOver(4, 0));
    data_->SetExcludedColumns({0});
    QTest::keyClick(Editor(), Qt::Key_Left);  // nothing editable to the left: stays put
    EXPECT_EQ(grid_->currentColumn(), 0);
}

TEST_F(DataGridTest, ArrowKeysFollowTheFirstVisibleRowRule) {
    struct Step {
        Qt::Key key;
        int row, column, firstVisible;  // after the key
    };
    // Starting at (1, 0) with row 0 at the top and V = 5.
    // clang-format off
    const Step steps[] = {
        {Qt::Key_Up,    1, 0, 0},  // row 1 is the top data row: nothing
        {Qt::Key_Left,  1, 0, 0},  // column 0: nothing
        {Qt::Key_Down,  2, 0, 0},
        {Qt::Key_Down,  3, 0, 0},
        {Qt::Key_Down,  4, 0, 0},
        {Qt::Key_Down,  5, 0, 0},  // 4 > 0 + 5 - 1 is false: no scroll yet
        {Qt::Key_Down,  6, 0, 1},  // 5 > 4: the first visible row moves down one
        {Qt::Key_Down,  7, 0, 2},
        {Qt::Key_Up,    6, 0, 2},
        {Qt::Key_Up,    5, 0, 2},
        {Qt::Key_Up,    4, 0, 2},
        {Qt::Key_Up,    3, 0, 2},
        {Qt::Key_Up,    2, 0, 2},
        {Qt::Key_Up,    1, 0, 1},  // the current row was the first visible: it moves up
        {Qt::Key_Right, 1, 1, 1},
        {Qt::Key_Right, 1, 2, 1},
        {Qt::Key_Right, 1, 3, 1},
        {Qt::Key_Right, 1, 3, 1},  // last column: nothing
    };
    // clang-format on
    ClickCell(1, 0);
    ASSERT_EQ(data_->FirstVisibleRow(), 0);
    int i = 0;
    for (const Step& s : steps) {
        QTest::keyClick(Editor(), s.key);
        EXPECT_TRUE(EditorOver(s.row, s.column)) << "step " << i;
        EXPECT_EQ(data_->FirstVisibleRow(), s.firstVisible) << "step " << i;
        ++i;
    }

    // Down on the last row does nothing; the editor is always over a cell the user can see.
    ClickCell(kRows - 1, 1);
    QTest::keyClick(Editor(), Qt::Key_Down);
    EXPECT_TRUE(EditorOver(kRows - 1, 1));
    EXPECT_TRUE(grid_->viewport()->rect().contains(Editor()->geometry().center()));
}

TEST_F(DataGridTest, EditorTravelsWithItsCellOrHidesWhenTheGridScrolls) {
    ClickCell(3, 1);
    grid_->verticalScrollBar()->setValue(2);
    EXPECT_TRUE(EditorOver(3, 1));

    data_->SetHideOnScroll(true);
    ClickCell(4, 1);
    grid_->verticalScrollBar()->setValue(1);
    EXPECT_FALSE(Editor()->isVisible());
    // Scrolling done by the arrow keys themselves still ends with the editor on its new cell.
    ClickCell(7, 1);
    for (int k = 0; k < 4; ++k) QTest::keyClick(Editor(), Qt::Key_Down);
    EXPECT_TRUE(EditorOver(11, 1));
}

TEST_F(DataGridTest, RightButtonOpensThePopupWithTheEditorDisabled) {
    QMenu menu;
    QAction* remove = menu.addAction("删除行");
    QObject::connect(remove, &QAction::triggered, data_, &DataGrid::DeleteRow);
    data_->SetPopupMenu(&menu);
    ClickCell(5, 2);

    bool editorWasEnabled = true;
    QTimer::singleShot(0, [&] {
        editorWasEnabled = Editor()->isEnabled();
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            popup->setActiveAction(remove);
            QTest::keyClick(popup, Qt::Key_Return);
        }
    });
    QTest::mouseClick(Editor(), Qt::RightButton);
    EXPECT_FALSE(editorWasEnabled);
    EXPECT_TRUE(Editor()->isEnabled());
    // Row 5 is gone; the editor sits at the same place over what was row 6.
    EXPECT_EQ(grid_->rowCount(), kRows - 1);
    EXPECT_EQ(Cell(5, 2), "6,2");
    EXPECT_TRUE(EditorOver(5, 2));
    // The window's focus goes back to the editor (the offscreen platform does not always give
    // the window back its activation after a pop-up, so hasFocus() is not asked).
    EXPECT_EQ(window_.focusWidget(), Editor());
}

TEST_F(DataGridTest, RowCommandsCopyAndRemoveRows) {
    grid_->item(4, 1)->setForeground(Qt::red);
    InsertGridRow(grid_, 4);
    ASSERT_EQ(grid_->rowCount(), kRows + 1);
    for (int c = 0; c < kColumns; ++c) {
        EXPECT_EQ(Cell(4, c), QString("4,%1").arg(c));
        EXPECT_EQ(Cell(5, c), QString("4,%1").arg(c));
    }
    EXPECT_EQ(Cell(6, 0), "5,0");
    EXPECT_EQ(grid_->item(4, 1)->foreground().color(), QColor(Qt::red));
    // The copy is a cell of its own, not a view of the original.
    grid_->item(4, 1)->setText("改");
    EXPECT_EQ(Cell(5, 1), "4,1");

    // Through the grid: insert keeps the current cell's index, delete of the last row moves
    // the editor up to the new last row.
    ClickCell(2, 3);
    data_->InsertRow();
    EXPECT_TRUE(EditorOver(2, 3));
    EXPECT_EQ(Cell(3, 3), "2,3");
    const int last = grid_->rowCount() - 1;
    ClickCell(last, 0);
    data_->DeleteRow();
    EXPECT_TRUE(EditorOver(last - 1, 0));

    // The header row is never copied or deleted by the commands.
    grid_->setCurrentCell(0, 0);
    const int rows = grid_->rowCount();
    data_->InsertRow();
    data_->DeleteRow();
    EXPECT_EQ(grid_->rowCount(), rows);
    EXPECT_EQ(Cell(0, 0), "列0");
}

// Esc in a cell editor of every grid window takes back that cell's edit only: the window stays
// open with every other cell as typed. It used to close the window and lose every value typed.
class GridWindowsTest : public test::DatabaseTest {
  protected:
    test::ScriptedPrompter prompter_;
};

TEST_F(GridWindowsTest, EscInACellEditorCancelsThatEditAndKeepsTheWindow) {
    struct Case {
        const char* grid;
        int column;
        std::function<QDialog*()> make;
    };
    const Case cases[] = {
        {"Table指标", 0, [] { return new FrmStandardCurve; }},
        {"Table指标", 0, [] { return new FrmStandardAddition; }},
        {"Table指标", 0, [] { return new FrmConductometric; }},
        {"Table指标", 0, [] { return new FrmPotentiometric; }},
        {"TableA", 2, [] { return new FrmMixing; }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QDialog> window(c.make());
        const std::string name = window->objectName().toStdString();
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get())) << name;
        auto* grid = test::Find<QTableWidget>(window.get(), QString::fromUtf8(c.grid));
        const QString before = GridText(grid, 2, c.column);
        test::ClickCell(grid, 1, c.column);
        QTest::keyClicks(QApplication::focusWidget(), "12.5");
        test::ClickCell(grid, 2, c.column);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<QLineEdit*>(editor)) << name;
        QTest::keyClicks(editor, "7");
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_TRUE(window->isVisible()) << name;
        EXPECT_EQ(GridText(grid, 1, c.column), "12.5") << name;
        EXPECT_EQ(GridText(grid, 2, c.column), before) << name;
        EXPECT_FALSE(editor->isVisible()) << name;
    }
}

}  // namespace
}  // namespace tavrix
