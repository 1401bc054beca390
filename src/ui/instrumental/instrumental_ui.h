// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Building blocks shared by the instrument dialogs: named controls, grids and the hourglass.

#include <QApplication>
#include <QString>

class QAction;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QWidget;

namespace tavrix::instrumental_ui {

// A grid whose row 0 is the header row (Qt's own headers hidden): rows × columns cells.
QTableWidget* NewGrid(QWidget* parent, const QString& name, int rows, int columns);
QLineEdit* NewBox(QWidget* parent, const QString& name);
QPushButton* NewButton(QWidget* parent, const QString& name, const QString& caption);
QAction* NewAction(QMenu* menu, const QString& name, const QString& caption);
// A caption in column `column` of the row and the box right of it.
QLabel* AddField(QGridLayout* layout, int row, int column, const QString& caption, QWidget* box);
// Equal column widths over the grid's viewport (less `reserve` pixels).
void EqualColumnWidths(QTableWidget* grid, int reserve = 0);
// The same now and whenever the grid changes its size.
void KeepColumnsEqual(QTableWidget* grid, int reserve = 0);

// The hourglass pointer while a calculation runs.
class BusyCursor {
  public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace tavrix::instrumental_ui
