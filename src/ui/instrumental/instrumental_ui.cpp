// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/instrumental/instrumental_ui.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

namespace tavrix::instrumental_ui {

// Every row is the font's line height plus 8 pixels tall. With both Qt headers hidden, row 0 is
// left for the caller's own header row.
QTableWidget* NewGrid(QWidget* parent, const QString& name, int rows, int columns) {
    auto* grid = new QTableWidget(rows, columns, parent);
    grid->setObjectName(name);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

QLineEdit* NewBox(QWidget* parent, const QString& name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

QPushButton* NewButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // QPushButtons in a QDialog are auto-default; turning that off keeps Enter in a box from
    // clicking this button.
    button->setAutoDefault(false);
    return button;
}

QAction* NewAction(QMenu* menu, const QString& name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

QLabel* AddField(QGridLayout* layout, int row, int column, const QString& caption, QWidget* box) {
    auto* label = new QLabel(caption);
    layout->addWidget(label, row, column);
    layout->addWidget(box, row, column + 1);
    return label;
}

// Splits the viewport width, minus reserve, evenly across the columns. For example, 400 px with
// reserve 20 and 3 columns gives 126 px each, and integer division leaves 2 px over. Any width
// under 60 px is treated as 60, and a grid with no columns is left alone.
void EqualColumnWidths(QTableWidget* grid, int reserve) {
    const int columns = grid->columnCount();
    if (columns == 0) return;
    const int width = std::max(60, grid->viewport()->width() - reserve);
    for (int c = 0; c < columns; ++c) grid->setColumnWidth(c, width / columns);
}

namespace {

class EqualColumns : public QObject {
  public:
    // Parented to the grid, so the filter is deleted with it. It watches the viewport, because the
    // viewport's width is what the columns share.
    EqualColumns(QTableWidget* grid, int reserve) : QObject(grid), grid_(grid), reserve_(reserve) {
        grid->viewport()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && watched == grid_->viewport())
            EqualColumnWidths(grid_, reserve_);
        // Returning false lets the resize event still reach the viewport as usual.
        return false;
    }

  private:
    QTableWidget* grid_;
    int reserve_;
};

}  // namespace

void KeepColumnsEqual(QTableWidget* grid, int reserve) {
    // The grid owns the filter through the QObject parent, and each call installs one more filter.
    new EqualColumns(grid, reserve);
    EqualColumnWidths(grid, reserve);
}

}  // namespace tavrix::instrumental_ui
