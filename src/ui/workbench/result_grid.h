// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QString>
#include <QStringList>

class QTableWidget;

namespace tavrix {

// The workbench's result grid: row 0 is the header row, then one row per method of the chosen
// product (index, limit, method, replicates 1 to 5, mean, relative mean deviation).
class ResultGrid {
  public:
    static constexpr int kColumns = 10;
    // Rows kept when the grid is emptied, so that results without a chosen method (row 3)
    // always have their row.
    static constexpr int kMinRows = 10;

    explicit ResultGrid(QTableWidget* table);

    // Empties every cell (text and colour) and writes the header into row 0.
    void Reset();
    // Empties rows 1 and below, columns 0 to 9, keeping the rows and the header.
    void ClearBelowHeader();
    // Inserts a row at `row` holding texts in columns 0, 1, 2, ...
    void InsertRow(int row, const QStringList& texts);
    QString Text(int row, int column) const;
    void SetText(int row, int column, const QString& text);
    int RowCount() const;
    // Column widths in twips: 1200, 1200, 2000, and the rest of the grid's width shared by 3 to 9.
    void SetColumnWidths();
    QTableWidget* Table() const { return table_; }

    static const QStringList& Header();

  private:
    QTableWidget* table_;
};

}  // namespace tavrix
