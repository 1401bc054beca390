// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/grid_column.h"

#include <QTableWidget>

#include "ui/common/data_grid.h"

namespace tavrix {

// All rows from 0 are collected, row 0 included even when fromHeader is false; the flag goes with
// the texts to ReadColumnTexts.
instrumental::SeriesRead ReadGridColumn(const QTableWidget* grid, int column, bool fromHeader) {
    std::vector<std::string> cells;
    const int rows = grid->rowCount();
    cells.reserve(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        const QString text = GridText(grid, r, column);
        cells.push_back(text.toStdString());
        // Row 0 never stops the reading, so a blank header still lets the data below be read. The
        // blank cell is stored before the break: "x","1","2","","5" gives "x","1","2","", and "5"
        // is never read.
        if (r > 0 && text.trimmed().isEmpty()) break;  // the rest is never read
    }
    return instrumental::ReadColumnTexts(cells, fromHeader);
}

void WriteGridColumn(const instrumental::Series& values, QTableWidget* grid, int column,
                     const QString& header) {
    if (!header.isEmpty()) SetGridText(grid, 0, column, header);
    const int n = instrumental::PointCount(values);
    // Points are taken from index 1, so values[0] is never written. The grid only grows; rows
    // below n keep their old text.
    if (grid->rowCount() < n + 1) grid->setRowCount(n + 1);
    for (int i = 1; i <= n; ++i) {
        SetGridText(
            grid, i, column,
            QString::fromStdString(instrumental::GridValueText(values[static_cast<size_t>(i)])));
    }
}

}  // namespace tavrix
