// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The results of the chosen product: one row per method (index, limit, method), up to five
// replicates, their mean and relative mean deviation, and each result's verdict against the
// row's limit. Row 0 is the header; rows are numbered as the grid shows them.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analysis/result_rules.h"

namespace tavrix {

// The catalogue part of a row.
struct ResultRowSpec {
    std::string index;   // 指标
    std::string limit;   // 指标值
    std::string method;  // 方法
    int methodId = 0;    // 方法ID; 0 for a spare row
};

// One result cell: the text shown and the number it stands for.
struct ResultCell {
    std::string text;
    std::optional<double> value;
    int decimals = -1;  // fixed decimals of the text, -1 when it is not a plain decimal
    bool IsEmpty() const { return text.empty(); }
};

class ResultSheet {
  public:
    static constexpr int kReplicates = 5;
    static constexpr int kIndexColumn = 0;
    static constexpr int kLimitColumn = 1;
    static constexpr int kMethodColumn = 2;
    static constexpr int kFirstReplicateColumn = 3;
    static constexpr int kMeanColumn = 8;
    static constexpr int kDeviationColumn = 9;
    static constexpr int kColumnCount = 10;
    // Empty rows kept below the product's rows, so that results without a chosen method
    // (row 3) always have their row.
    static constexpr int kSpareRows = 9;
    // Where results go while no method was ever chosen.
    static constexpr int kSpareResultRow = 3;

    ResultSheet();

    static const std::array<std::string_view, kColumnCount>& Header();
    static bool IsReplicateColumn(int column) {
        return column >= kFirstReplicateColumn && column < kFirstReplicateColumn + kReplicates;
    }
    static int ReplicateColumn(int replicate) { return kFirstReplicateColumn + replicate - 1; }

    // The product's rows, results empty, followed by the spare rows.
    void SetRows(std::vector<ResultRowSpec> rows);
    // No product: only the header and the spare rows.
    void Clear() { SetRows({}); }
    // Empties every result (replicates, mean, deviation); catalogue columns stay.
    void ClearResults();
    // Empties the results of one row.
    void ClearRowResults(int row);

    // Rows including the header.
    int RowCount() const { return static_cast<int>(rows_.size()) + 1; }
    bool IsDataRow(int row) const { return row >= 1 && row < RowCount(); }
    const ResultRowSpec& Spec(int row) const;
    // The row of the method, 0 when the sheet does not list it.
    int RowOfMethod(int methodId) const;

    void SetLimit(int row, std::string limit);
    // Every row of the index takes the limit; the number of rows changed.
    int SetIndexLimit(std::string_view index, const std::string& limit);

    // Writes replicate `replicate` (1 to 5) of a row: the value plus the additive, with the
    // result decimals; then the row's mean and relative mean deviation. False when the row or
    // replicate does not exist.
    bool Fill(int row, int replicate, float value, double additive, int digits);
    // Puts a replicate text as it is (a result taken over from elsewhere) and recomputes the
    // row's statistics with the given decimals.
    bool SetReplicateText(int row, int replicate, std::string text, int digits);

    // The text of any cell, header included; "" outside the sheet.
    std::string Text(int row, int column) const;
    const ResultCell* Cell(int row, int column) const;
    // Replicate and mean cells against the row's limit; NotChecked for every other cell.
    LimitCheck Verdict(int row, int column) const;
    // The replicate's relative error against the row's mean, in percent (2 decimals); nothing
    // for an empty or non-numeric cell or a mean of 0.
    std::optional<double> SingleError(int row, int column) const;
    // The numbers of the row's non-empty replicates, in column order.
    std::vector<double> Replicates(int row) const;

    // Whether the sheet holds a replicate written since it was last exported (MarkExported) or
    // emptied: closing the workbench would lose it.
    bool HasUnsavedResults() const;
    void MarkExported() { unsaved_ = false; }

  private:
    struct Row {
        ResultRowSpec spec;
        std::array<ResultCell, kReplicates> replicates;
        ResultCell mean, deviation;
    };
    Row* At(int row);
    const Row* At(int row) const;
    void Recompute(Row& row, int digits);

    std::vector<Row> rows_;
    bool unsaved_ = false;
};

}  // namespace tavrix
