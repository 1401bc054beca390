// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The editable grids of the program: a QTableWidget whose row 0 is the header row, stored as
// ordinary cells, edited through one floating text box that is laid over the clicked cell.
// Every edit goes into the cell at once, so the windows read the grid and never the editor.

#include <QLineEdit>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QString>

class QMenu;
class QTableWidget;

namespace tavrix {

// Text of a cell, "" when it has never been written.
QString GridText(const QTableWidget* grid, int row, int column);
// Writes a cell's text, creating the cell when needed and keeping its colours.
void SetGridText(QTableWidget* grid, int row, int column, const QString& text);
// Empties every cell, the header row included (texts and colours); rows and columns stay.
void ClearGrid(QTableWidget* grid);
// Inserts a copy of row `row` (texts and colours) at `row`; the original and every row below
// move down one. Nothing for a row that does not exist.
void InsertGridRow(QTableWidget* grid, int row);

class DataGrid : public QObject {
    Q_OBJECT
  public:
    // Rows 0 .. kHeaderRows - 1 hold the header and are never edited.
    static constexpr int kHeaderRows = 1;

    // Attaches to the grid (and is owned by it). `editor` is the window's own text box for the
    // grid, moved onto the grid; without one a text box is made. The grid's own item editing is
    // switched off and it scrolls by whole rows, which the first-visible-row rule assumes.
    // visibleRows is V: the data rows the window shows at once.
    explicit DataGrid(QTableWidget* grid, int visibleRows = 9, QLineEdit* editor = nullptr);

    QTableWidget* Grid() const { return grid_; }
    QLineEdit* Editor() const { return editor_; }

    void SetVisibleRows(int rows) { visibleRows_ = rows; }
    int VisibleRows() const { return visibleRows_; }
    // Columns whose cells the editor never opens on; arrow keys step over them.
    void SetExcludedColumns(const QSet<int>& columns) { excluded_ = columns; }
    // Hide the editor whenever the grid scrolls (otherwise it travels with its cell).
    void SetHideOnScroll(bool hide) { hideOnScroll_ = hide; }
    // The window's pop-up menu for the grid, opened by the right button on the grid and on the
    // editor. Not owned.
    void SetPopupMenu(QMenu* menu);

    // The row shown at the top of the grid.
    int FirstVisibleRow() const;
    void SetFirstVisibleRow(int row);

    // Makes (row, column) the current cell and lays the editor over it with the cell's text,
    // selected and focused. False, and nothing changes, for a header row, an excluded column or
    // a cell outside the grid.
    bool EditCell(int row, int column);
    void HideEditor();

    // The row commands of the pop-up menus, at the current row (never the header row).
    // Insert: a copy of the row goes in above it; the current cell stays at the same index.
    void InsertRow();
    // Delete: the row goes, the current cell stays at the same row (the last one when the
    // deleted row was the last) and column, and the editor is laid over it.
    void DeleteRow();

  signals:
    // The user changed a cell through the editor; the cell already holds the new text.
    void CellEdited(int row, int column);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void EditorTextChanged(const QString& text);
    // Esc: the cell gets back the text it had when the editor opened on it, and the editor
    // goes. The window stays open: Esc in a cell never reaches the window's own Esc.
    void CancelEdit();
    void MoveByKey(int key);
    // Next editable column from `column` in direction step (-1, +1); -1 when there is none.
    int NextColumn(int column, int step) const;
    void ShowPopup(const QPoint& globalPos);

    QTableWidget* grid_;
    QPointer<QLineEdit> editor_;
    QPointer<QMenu> popup_;
    QSet<int> excluded_;
    QPersistentModelIndex editing_;  // the cell under the editor; follows row inserts and removes
    QString original_;               // its text when the editor was laid over it, for Esc
    int visibleRows_;
    bool hideOnScroll_ = false;
    bool loading_ = false;
    bool popupOpen_ = false;
};

}  // namespace tavrix
