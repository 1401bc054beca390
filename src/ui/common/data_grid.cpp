// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/data_grid.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>

namespace tavrix {

QString GridText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid ? grid->item(row, column) : nullptr;
    return item ? item->text() : QString();
}

void SetGridText(QTableWidget* grid, int row, int column, const QString& text) {
    if (!grid || row < 0 || column < 0 || row >= grid->rowCount() ||
        column >= grid->columnCount()) {
        return;
    }
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

void ClearGrid(QTableWidget* grid) {
    if (grid) grid->clearContents();
}

void InsertGridRow(QTableWidget* grid, int row) {
    if (!grid || row < 0 || row >= grid->rowCount()) return;
    QList<QTableWidgetItem*> copies;
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QTableWidgetItem* item = grid->item(row, c);
        copies << (item ? item->clone() : nullptr);
    }
    grid->insertRow(row);
    for (int c = 0; c < copies.size(); ++c) {
        if (copies[c]) grid->setItem(row, c, copies[c]);
    }
}

// ---------------------------------------------------------------------------------------------

DataGrid::DataGrid(QTableWidget* grid, int visibleRows, QLineEdit* editor)
    : QObject(grid), grid_(grid), editor_(editor), visibleRows_(visibleRows) {
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    if (!editor_) editor_ = new QLineEdit;
    // A child of the viewport moves with the cells when the grid scrolls.
    editor_->setParent(grid_->viewport());
    editor_->setFrame(false);
    editor_->setContextMenuPolicy(Qt::PreventContextMenu);  // the right button is ours
    editor_->hide();
    editor_->installEventFilter(this);

    connect(editor_, &QLineEdit::textChanged, this, &DataGrid::EditorTextChanged);
    connect(grid_, &QTableWidget::cellClicked, this,
            [this](int row, int column) { EditCell(row, column); });
    auto scrolled = [this] {
        if (hideOnScroll_) HideEditor();
    };
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { ShowPopup(grid_->viewport()->mapToGlobal(pos)); });
}

void DataGrid::SetPopupMenu(QMenu* menu) {
    popup_ = menu;
    grid_->setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
}

int DataGrid::FirstVisibleRow() const {
    const int row = grid_->rowAt(0);
    return row < 0 ? 0 : row;
}

void DataGrid::SetFirstVisibleRow(int row) {
    // Scrolling by whole rows: the scroll bar's value is the index of the top row.
    grid_->verticalScrollBar()->setValue(row);
}

bool DataGrid::EditCell(int row, int column) {
    if (row < kHeaderRows || row >= grid_->rowCount() || column < 0 ||
        column >= grid_->columnCount() || excluded_.contains(column)) {
        return false;
    }
    grid_->setCurrentCell(row, column);
    const QModelIndex index = grid_->model()->index(row, column);
    grid_->scrollTo(index, QAbstractItemView::EnsureVisible);
    editing_ = index;
    original_ = GridText(grid_, row, column);
    editor_->setGeometry(grid_->visualRect(index));
    loading_ = true;
    editor_->setText(original_);
    loading_ = false;
    editor_->show();
    editor_->raise();
    editor_->setFocus(Qt::OtherFocusReason);
    editor_->selectAll();
    return true;
}

void DataGrid::HideEditor() {
    editing_ = QPersistentModelIndex();
    if (editor_) editor_->hide();
}

void DataGrid::EditorTextChanged(const QString& text) {
    // Written into the cell under the editor, which is the current cell unless code moved it.
    if (loading_ || !editing_.isValid()) return;
    const int row = editing_.row(), column = editing_.column();
    SetGridText(grid_, row, column, text);
    emit CellEdited(row, column);
}

void DataGrid::CancelEdit() {
    if (!editing_.isValid()) return;
    const int row = editing_.row(), column = editing_.column();
    if (GridText(grid_, row, column) != original_) {
        SetGridText(grid_, row, column, original_);
        emit CellEdited(row, column);
    }
    HideEditor();
    grid_->setFocus(Qt::OtherFocusReason);
}

void DataGrid::InsertRow() {
    const int row = grid_->currentRow(), column = grid_->currentColumn();
    if (row < kHeaderRows) return;
    const bool editing = editor_->isVisible();
    InsertGridRow(grid_, row);
    grid_->setCurrentCell(row, column);
    if (editing) EditCell(row, column);
}

void DataGrid::DeleteRow() {
    const int row = grid_->currentRow(), column = grid_->currentColumn();
    if (row < kHeaderRows) return;
    grid_->removeRow(row);
    const int next = std::min(row, grid_->rowCount() - 1);
    if (next < kHeaderRows) {
        HideEditor();
        return;
    }
    grid_->setCurrentCell(next, column);
    if (!EditCell(next, column)) HideEditor();
}

int DataGrid::NextColumn(int column, int step) const {
    for (int c = column + step; c >= 0 && c < grid_->columnCount(); c += step) {
        if (!excluded_.contains(c)) return c;
    }
    return -1;
}

void DataGrid::MoveByKey(int key) {
    if (!editing_.isValid()) return;
    int row = editing_.row(), column = editing_.column();
    switch (key) {
        case Qt::Key_Up:
            if (row > kHeaderRows) {
                if (row == FirstVisibleRow()) SetFirstVisibleRow(row - 1);
                --row;
            }
            break;
        case Qt::Key_Down:
            if (row < grid_->rowCount() - 1) {
                const int first = FirstVisibleRow();
                if (row > first + visibleRows_ - 1) SetFirstVisibleRow(first + 1);
                ++row;
            }
            break;
        case Qt::Key_Left:
        case Qt::Key_Right:
            // Excluded columns are stepped over: the editor must never write into them.
            if (const int c = NextColumn(column, key == Qt::Key_Left ? -1 : 1); c >= 0) {
                column = c;
            }
            break;
        default:
            return;
    }
    EditCell(row, column);
}

void DataGrid::ShowPopup(const QPoint& globalPos) {
    if (!popup_) return;
    QPointer<DataGrid> self(this);
    const bool editing = editor_->isVisible();
    popupOpen_ = true;
    // The focus goes to the grid first: a focused box that is disabled hands the focus on, and
    // the grid would take that as Tab and move its current cell.
    if (editor_->hasFocus()) grid_->setFocus(Qt::PopupFocusReason);
    editor_->setEnabled(false);
    popup_->exec(globalPos);
    if (!self) return;  // a command closed the window
    popupOpen_ = false;
    if (!editor_) return;
    editor_->setEnabled(true);
    // Back over the current cell: a row command may have moved the rows under the editor.
    if (editing && editor_->isVisible() && !EditCell(grid_->currentRow(), grid_->currentColumn())) {
        HideEditor();
    }
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event) {
    // Identified as a live line edit first: while the editor is being destroyed it is only a
    // QWidget, and reaching it through editor_ would cast it to what it no longer is.
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || box != editor_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            editor_->selectAll();
            break;
        case QEvent::FocusOut:
            if (!popupOpen_) HideEditor();
            break;
        case QEvent::ShortcutOverride:
            // Esc belongs to the cell, not to a window shortcut bound to it.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                event->accept();
                return true;
            }
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            const int k = key->key();
            if (k == Qt::Key_Escape) {
                // Taken here, press and release: passed on, the dialog would close.
                if (event->type() == QEvent::KeyPress) CancelEdit();
                return true;
            }
            if (k != Qt::Key_Up && k != Qt::Key_Down && k != Qt::Key_Left && k != Qt::Key_Right) {
                break;
            }
            // The arrows move between cells, on release; the press must not also move the
            // caret or reach the grid behind the editor.
            if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat() &&
                (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                MoveByKey(k);
            }
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
                ShowPopup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
                return true;
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tavrix
