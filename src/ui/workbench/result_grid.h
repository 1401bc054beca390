// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The workbench's result grid: a table view over the product's ResultSheet. Row 0 is the header
// row, then one row per method of the chosen product (index, limit, method, replicates 1 to 5,
// mean, relative mean deviation); each result shows red when it fails its row's limit and black
// when it passes.

#include <QAbstractTableModel>
#include <QObject>
#include <QString>

#include "engine/analysis/result_sheet.h"
#include "exchange/sheet.h"

class QTableView;

namespace tavrix {

class ResultTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit ResultTableModel(const ResultSheet& sheet, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The sheet changed as a whole (new rows).
    void Reload();
    // Any cell may have changed.
    void AllChanged();
    // One row of the sheet changed.
    void RowChanged(int row);
    // Empty rows shown below the sheet so that a taller grid is filled with rows.
    void SetVisibleRows(int rows);

  private:
    const ResultSheet& sheet_;
    int visibleRows_ = 0;
};

class ResultGrid : public QObject {
    Q_OBJECT
  public:
    explicit ResultGrid(QTableView* view);
    ~ResultGrid() override;

    const ResultSheet& Sheet() const { return sheet_; }
    QTableView* View() const { return view_; }

    // The header and the spare rows only.
    void Reset();
    // The product's rows with empty results.
    void ShowRows(std::vector<ResultRowSpec> rows);
    // Empties every result; catalogue columns stay.
    void ClearResults();
    // Writes one replicate with the row's statistics; false when the row does not exist.
    bool Fill(int row, int replicate, float value, double additive, int digits);
    bool SetReplicateText(int row, int replicate, const QString& text, int digits);
    void SetLimit(int row, const QString& limit);
    void SetIndexLimit(const QString& index, const QString& limit);

    // Results written since the last export (see ResultSheet::HasUnsavedResults).
    bool HasUnsavedResults() const { return sheet_.HasUnsavedResults(); }
    void MarkExported() { sheet_.MarkExported(); }

    QString Text(int row, int column) const;
    int RowCount() const { return sheet_.RowCount(); }
    int CurrentRow() const;
    int CurrentColumn() const;
    void SetCurrentCell(int row, int column);

    // Column widths in twips: 1200, 1200, 2000, and the rest of the grid's width shared by 3 to 9.
    void SetColumnWidths();

    // The grid as a spreadsheet: texts for the catalogue columns and the header, numbers (with
    // the decimals shown) for the results.
    tavrix::Sheet ToSpreadsheet() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTableView* view_;
    ResultSheet sheet_;
    ResultTableModel* model_;
};

}  // namespace tavrix
