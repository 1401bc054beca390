// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/workbench/result_grid.h"

#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QPalette>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>

#include "ui/common/form_kit.h"
#include "ui/common/window_helpers.h"

namespace tavrix {
namespace {

// A selected result keeps its limit colour, so that a failed value shows red while chosen.
class ResultDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    // Only cells with a verdict carry a foreground colour. For those cells the selected text keeps
    // that colour on a fixed highlight background, instead of taking the style's highlighted-text
    // colour. Unchecked cells keep the default selection look.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant fg = index.data(Qt::ForegroundRole);
        if (fg.isValid()) {
            option->palette.setColor(QPalette::HighlightedText, fg.value<QColor>());
            option->palette.setColor(QPalette::Highlight, QColor(0xCC, 0xE4, 0xF7));
        }
    }
};

}  // namespace

ResultTableModel::ResultTableModel(const ResultSheet& sheet, QObject* parent)
    : QAbstractTableModel(parent), sheet_(sheet) {}

int ResultTableModel::rowCount(const QModelIndex& parent) const {
    // The table shows at least as many rows as fit the viewport. With 6 sheet rows and room for
    // 20, it shows 20 rows, and rows 6 to 19 are empty filler.
    return parent.isValid() ? 0 : std::max(sheet_.RowCount(), visibleRows_);
}

void ResultTableModel::SetVisibleRows(int rows) {
    // before is read while visibleRows_ still holds the old value. Qt's row protocol needs the
    // begin call before the change and the end call after it.
    const int before = rowCount();
    const int after = std::max(sheet_.RowCount(), rows);
    // Example with a sheet of 6 rows: going from 6 rows to a request of 20 inserts rows 6 to 19.
    // Going from 20 to 10 removes rows 10 to 19. A request below 6 is held at the sheet's 6 rows.
    if (after > before) beginInsertRows({}, before, after - 1);
    if (after < before) beginRemoveRows({}, after, before - 1);
    visibleRows_ = rows;
    if (after > before) endInsertRows();
    if (after < before) endRemoveRows();
}

int ResultTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ResultSheet::kColumnCount;
}

QVariant ResultTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row(), column = index.column();
    switch (role) {
        case Qt::DisplayRole:
            return Q(sheet_.Text(row, column));
        case Qt::ToolTipRole:
            // Index, limit and method names may be cut off in their columns; the tooltip shows
            // them whole. Results have their own tooltip (the grid's).
            if (row > 0 && column <= ResultSheet::kMethodColumn &&
                !sheet_.Text(row, column).empty())
                return Q(sheet_.Text(row, column));
            return {};
        case Qt::ForegroundRole:
            // Pass and Fail set the text colour, which the delegate also keeps for a selected
            // cell; NotChecked returns nothing, so the view's default colour is used.
            switch (sheet_.Verdict(row, column)) {
                case LimitCheck::Pass:
                    return QColor(Qt::black);
                case LimitCheck::Fail:
                    return QColor(Qt::red);
                case LimitCheck::NotChecked:
                    return {};
            }
            return {};
        case Qt::FontRole:
            // Row 0 is the header row: it is bold and drawn on the palette's button brush.
            if (row == 0) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::BackgroundRole:
            if (row == 0) return QPalette().button();
            return {};
        default:
            return {};
    }
}

void ResultTableModel::Reload() {
    // The sheet has already changed when this runs; the reset makes attached views query every row
    // and column again.
    beginResetModel();
    endResetModel();
}

void ResultTableModel::AllChanged() {
    // The range runs over rowCount, so the spare rows below the sheet are refreshed as well.
    emit dataChanged(index(0, 0), index(rowCount() - 1, ResultSheet::kColumnCount - 1));
}

void ResultTableModel::RowChanged(int row) {
    emit dataChanged(index(row, 0), index(row, ResultSheet::kColumnCount - 1));
}

// sheet_ is declared before model_, so it already exists when the model takes a reference to it.
// The model is parented to the view, which deletes it.
ResultGrid::ResultGrid(QTableView* view) : view_(view), model_(new ResultTableModel(sheet_, view)) {
    view_->setModel(model_);
    // Resize events of the viewport decide how many spare rows are shown.
    view_->viewport()->installEventFilter(this);
    view_->horizontalHeader()->setVisible(false);
    view_->verticalHeader()->setVisible(false);
    // This default section size is also the row height that the resize handler divides by.
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 4);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setWordWrap(false);
    view_->setItemDelegate(new ResultDelegate(view_));
}

ResultGrid::~ResultGrid() = default;

bool ResultGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->viewport() && event->type() == QEvent::Resize) {
        // The max keeps a zero row height from dividing by zero. A 300 px viewport with 20 px rows
        // asks for 15 visible rows.
        const int rowHeight = std::max(1, view_->verticalHeader()->defaultSectionSize());
        model_->SetVisibleRows(view_->viewport()->height() / rowHeight);
    }
    // The event is passed on and never consumed.
    return QObject::eventFilter(watched, event);
}

void ResultGrid::Reset() {
    sheet_.Clear();
    model_->Reload();
}

void ResultGrid::ShowRows(std::vector<ResultRowSpec> rows) {
    sheet_.SetRows(std::move(rows));
    model_->Reload();
    SetColumnWidths();  // the new product's names may need wider catalogue columns
}

void ResultGrid::ClearResults() {
    sheet_.ClearResults();
    // Only texts change here, not the row count, so a data-changed signal is used instead of a
    // reset.
    model_->AllChanged();
}

bool ResultGrid::Fill(int row, int replicate, float value, double additive, int digits) {
    // When the sheet rejects the write, no signal is sent.
    if (!sheet_.Fill(row, replicate, value, additive, digits)) return false;
    model_->RowChanged(row);
    return true;
}

bool ResultGrid::SetReplicateText(int row, int replicate, const QString& text, int digits) {
    if (!sheet_.SetReplicateText(row, replicate, text.toStdString(), digits)) return false;
    model_->RowChanged(row);
    return true;
}

void ResultGrid::SetLimit(int row, const QString& limit) {
    sheet_.SetLimit(row, limit.toStdString());
    model_->RowChanged(row);
}

void ResultGrid::SetIndexLimit(const QString& index, const QString& limit) {
    sheet_.SetIndexLimit(index.toStdString(), limit.toStdString());
    model_->AllChanged();  // texts and verdicts of every row of the index
}

QString ResultGrid::Text(int row, int column) const { return Q(sheet_.Text(row, column)); }

// An invalid current index gives -1 here.
int ResultGrid::CurrentRow() const { return view_->currentIndex().row(); }
int ResultGrid::CurrentColumn() const { return view_->currentIndex().column(); }

void ResultGrid::SetCurrentCell(int row, int column) {
    view_->setCurrentIndex(model_->index(row, column));
}

void ResultGrid::SetColumnWidths() {
    // The catalogue columns get their designed widths, or the width of their longest text
    // while the grid has room for it (at most a fifth of the grid each); columns 3 to 9 share
    // what is left.
    const int grid = view_->viewport()->width();
    const int designed[] = {1200, 1200, 2000};
    int used = 0;
    for (int c = 0; c < 3; ++c) {
        // The designed width in twips is a floor. The column grows to fit its longest text, up to
        // a fifth of the viewport, so on a narrow grid the floor wins.
        const int least = TwipsToPixels(designed[c], view_);
        const int wanted =
            qMin(static_cast<const QAbstractItemView*>(view_)->sizeHintForColumn(c), grid / 5);
        const int width = qMax(least, wanted);
        view_->setColumnWidth(c, width);
        used += width;
    }
    // 320 twips are held back from what remains, and the rest is split seven ways: 5220 twips left
    // gives (5220 - 320) / 7 = 700 twips per column.
    const int restTwips = qRound((PixelsToTwips(grid - used, view_) - 320) / 7);
    // No shared column gets less than 600 twips, even when the catalogue columns take nearly the
    // whole grid.
    const int rest = qMax(TwipsToPixels(restTwips, view_), TwipsToPixels(600, view_));
    for (int c = 3; c < ResultSheet::kColumnCount; ++c) view_->setColumnWidth(c, rest);
}

tavrix::Sheet ResultGrid::ToSpreadsheet() const {
    tavrix::Sheet out;
    // Rows run over the sheet only, so the spare filler rows are not exported.
    for (int r = 0; r < RowCount(); ++r) {
        for (int c = 0; c < ResultSheet::kColumnCount; ++c) {
            // Row 0 is never looked up as a cell, so the header always exports as text.
            const ResultCell* cell = r > 0 ? sheet_.Cell(r, c) : nullptr;
            SheetCell sc;
            // A numeric result keeps its value and its shown decimals. Anything else exports its
            // display text, and an empty cell is still written as a default SheetCell.
            if (cell && cell->value) {
                sc.value = *cell->value;
                sc.decimals = cell->decimals;
            } else {
                const std::string text = sheet_.Text(r, c);
                if (!text.empty()) sc.value = Q(text);
            }
            SetCell(out, r, c, sc);
        }
    }
    return out;
}

}  // namespace tavrix
