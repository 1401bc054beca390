// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/analysis/result_sheet.h"

#include <cmath>

#include "engine/number/number_text.h"

namespace tavrix {
namespace {

// Decimals of a plain decimal text ("98.50" → 2, "12" → 0); -1 for other forms ("1.2E-03").
int FixedDecimals(std::string_view text) {
    // A text holding "e" or "E" anywhere counts as scientific and gets -1, and so does an empty
    // text.
    if (text.empty() || text.find_first_of("eE") != std::string_view::npos) return -1;
    const size_t point = text.find('.');
    // The digits after the point are counted. For "98.50" the point is at 2 in 5 characters, so 5
    // − 2 − 1 = 2. A text without a point has 0 decimals.
    return point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

// The decimals and the numeric test read the text before it is moved into the cell. A text that is
// not numeric is still shown, but its value stays empty.
ResultCell NumberCell(std::string text) {
    ResultCell cell;
    cell.decimals = FixedDecimals(text);
    if (IsNumeric(text)) cell.value = Val(text);
    cell.text = std::move(text);
    return cell;
}

}  // namespace

// Starting from Clear means a new sheet already holds the spare rows, so row kSpareResultRow
// exists before any product is chosen.
ResultSheet::ResultSheet() { Clear(); }

const std::array<std::string_view, ResultSheet::kColumnCount>& ResultSheet::Header() {
    // The leading blanks are part of the shown header text. The array is static, so the returned
    // reference stays valid.
    static constexpr std::array<std::string_view, kColumnCount> header = {
        "   指标", "  指标值", "     分析方法", "   1",    "   2",
        "   3",    "   4",     "   5",          " 平均值", "平均误差"};
    return header;
}

void ResultSheet::SetRows(std::vector<ResultRowSpec> rows) {
    rows_.clear();
    // The spare rows are added after the product rows. With 4 product rows, rows_ grows to 13 and
    // RowCount to 14. Rows 5 to 13 are spare, with methodId 0 and empty texts.
    rows_.reserve(rows.size() + kSpareRows);
    for (ResultRowSpec& spec : rows) rows_.push_back(Row{std::move(spec), {}, {}, {}});
    rows_.resize(rows_.size() + kSpareRows);
    // New rows hold no results, so nothing is left unsaved.
    unsaved_ = false;
}

bool ResultSheet::HasUnsavedResults() const {
    // The flag alone is not enough: a sheet emptied by ClearResults keeps the flag, but it has no
    // replicate left, so the loop below returns false.
    if (!unsaved_) return false;
    for (const Row& r : rows_) {
        for (const ResultCell& c : r.replicates)
            if (!c.IsEmpty()) return true;
    }
    return false;
}

void ResultSheet::ClearResults() {
    // The loop starts at row 1 because row 0 is the header.
    for (int r = 1; r < RowCount(); ++r) ClearRowResults(r);
}

void ResultSheet::ClearRowResults(int row) {
    // The row is rebuilt around its own spec, so the replicates, mean and deviation go back to
    // their defaults while the catalogue columns stay. A row outside the sheet is ignored.
    if (Row* r = At(row)) *r = Row{std::move(r->spec), {}, {}, {}};
}

ResultSheet::Row* ResultSheet::At(int row) {
    // Grid row n maps to rows_[n − 1]. The header row 0 and rows past the end give null.
    return IsDataRow(row) ? &rows_[static_cast<size_t>(row - 1)] : nullptr;
}

const ResultSheet::Row* ResultSheet::At(int row) const {
    return IsDataRow(row) ? &rows_[static_cast<size_t>(row - 1)] : nullptr;
}

const ResultRowSpec& ResultSheet::Spec(int row) const {
    // Rows outside the sheet get a shared empty spec with methodId 0, so callers always receive a
    // reference.
    static const ResultRowSpec none;
    const Row* r = At(row);
    return r ? r->spec : none;
}

int ResultSheet::RowOfMethod(int methodId) const {
    // Spare rows have methodId 0, so a non-positive id could only match them and is refused at
    // once. With duplicate ids, the first row wins.
    if (methodId <= 0) return 0;
    for (int r = 1; r < RowCount(); ++r) {
        if (At(r)->spec.methodId == methodId) return r;
    }
    return 0;
}

void ResultSheet::SetLimit(int row, std::string limit) {
    if (Row* r = At(row)) r->spec.limit = std::move(limit);
}

int ResultSheet::SetIndexLimit(std::string_view index, const std::string& limit) {
    int changed = 0;
    for (Row& r : rows_) {
        // Spare rows are skipped. The index must match exactly.
        if (r.spec.methodId > 0 && r.spec.index == index) {
            r.spec.limit = limit;
            ++changed;
        }
    }
    return changed;
}

bool ResultSheet::Fill(int row, int replicate, float value, double additive, int digits) {
    // A computed result is written through the same path as a taken-over text, so both get the
    // same statistics and unsaved flag.
    return SetReplicateText(row, replicate, ResultCellText(value, additive, digits), digits);
}

bool ResultSheet::SetReplicateText(int row, int replicate, std::string text, int digits) {
    Row* r = At(row);
    // Replicates 1 to 5 map to slots 0 to 4.
    if (!r || replicate < 1 || replicate > kReplicates) return false;
    r->replicates[static_cast<size_t>(replicate - 1)] = NumberCell(std::move(text));
    // The mean and deviation are recomputed after every write. unsaved_ is set only when the write
    // succeeded.
    Recompute(*r, digits);
    unsaved_ = true;
    return true;
}

void ResultSheet::Recompute(Row& row, int digits) {
    std::vector<std::string> texts;
    // All five texts are passed in slot order, empty ones included.
    for (const ResultCell& c : row.replicates) texts.push_back(c.text);
    const RowStats stats = ComputeRowStats(texts, digits);
    // With no counted replicate, the mean and deviation are emptied rather than kept from an
    // earlier result.
    if (stats.count == 0) {
        row.mean = {};
        row.deviation = {};
        return;
    }
    row.mean = NumberCell(stats.meanText);
    // Without a deviation (a mean of 0) the cell is emptied, never left from the last result.
    // The deviation text carries two trailing blanks; its number has two decimals.
    row.deviation = stats.hasDeviation
                        ? ResultCell{stats.deviationText, Val(stats.deviationText), 2}
                        : ResultCell{};
}

const ResultCell* ResultSheet::Cell(int row, int column) const {
    const Row* r = At(row);
    if (!r) return nullptr;
    if (IsReplicateColumn(column))
        return &r->replicates[static_cast<size_t>(column - kFirstReplicateColumn)];
    if (column == kMeanColumn) return &r->mean;
    if (column == kDeviationColumn) return &r->deviation;
    // The catalogue columns 0 to 2 hold no ResultCell, so they give null.
    return nullptr;
}

std::string ResultSheet::Text(int row, int column) const {
    // The column range is checked first, so the header lookup and the switch below stay within the
    // ten columns.
    if (column < 0 || column >= kColumnCount) return {};
    if (row == 0) return std::string(Header()[static_cast<size_t>(column)]);
    const Row* r = At(row);
    if (!r) return {};
    switch (column) {
        case kIndexColumn:
            return r->spec.index;
        case kLimitColumn:
            return r->spec.limit;
        case kMethodColumn:
            return r->spec.method;
        default:
            // Only columns 3 to 9 reach this point, and Cell returns a cell for each of them.
            return Cell(row, column)->text;
    }
}

LimitCheck ResultSheet::Verdict(int row, int column) const {
    if (!IsReplicateColumn(column) && column != kMeanColumn) return LimitCheck::NotChecked;
    const ResultCell* cell = Cell(row, column);
    if (!cell || cell->IsEmpty()) return LimitCheck::NotChecked;
    // The limit is compared with the number read from the shown text, not with the stored value.
    return CheckLimit(Spec(row).limit, Val(cell->text));
}

std::optional<double> ResultSheet::SingleError(int row, int column) const {
    if (!IsReplicateColumn(column)) return std::nullopt;
    const ResultCell* cell = Cell(row, column);
    if (!cell || !cell->value) return std::nullopt;
    // The replicate as the grid keeps it (a 32-bit float), against the mean shown.
    const auto picked = static_cast<float>(*cell->value);
    // The mean is read from its shown text, so the error matches what the grid displays.
    return tavrix::SingleError(picked, Val(Text(row, kMeanColumn)));
}

std::vector<double> ResultSheet::Replicates(int row) const {
    std::vector<double> out;
    const Row* r = At(row);
    if (!r) return out;
    for (const ResultCell& c : r->replicates) {
        // Every non-empty text is converted, whether or not its cell holds a numeric value.
        if (!c.IsEmpty()) out.push_back(Val(c.text));
    }
    return out;
}

}  // namespace tavrix
