// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/workbench/result_grid.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "ui/common/window_helpers.h"

namespace tavrix {
namespace {

// A selected result keeps its limit colour, so that a failed value shows red while chosen.
class ResultDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant fg = index.data(Qt::ForegroundRole);
        if (fg.isValid()) {
            option->palette.setColor(QPalette::HighlightedText, fg.value<QBrush>().color());
            option->palette.setColor(QPalette::Highlight, QColor(0xCC, 0xE4, 0xF7));
        }
    }
};

}  // namespace

const QStringList& ResultGrid::Header() {
    static const QStringList header = {QStringLiteral("   指标"),       QStringLiteral("  指标值"),
                                       QStringLiteral("     分析方法"), QStringLiteral("   1"),
                                       QStringLiteral("   2"),          QStringLiteral("   3"),
                                       QStringLiteral("   4"),          QStringLiteral("   5"),
                                       QStringLiteral(" 平均值"),       QStringLiteral("平均误差")};
    return header;
}

ResultGrid::ResultGrid(QTableWidget* table) : table_(table) {
    table_->setColumnCount(kColumns);
    table_->horizontalHeader()->setVisible(false);
    table_->verticalHeader()->setVisible(false);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setWordWrap(false);
    table_->setRowCount(kMinRows);
    table_->setItemDelegate(new ResultDelegate(table_));
}

void ResultGrid::Reset() {
    table_->clearContents();
    table_->setRowCount(kMinRows);
    QFont bold = table_->font();
    bold.setBold(true);
    const QBrush headerBack = table_->palette().button();
    for (int c = 0; c < kColumns; ++c) {
        auto* item = new QTableWidgetItem(Header()[c]);
        item->setFont(bold);
        item->setBackground(headerBack);
        table_->setItem(0, c, item);
    }
}

void ResultGrid::ClearBelowHeader() {
    for (int r = 1; r < table_->rowCount(); ++r) {
        for (int c = 0; c < kColumns; ++c) delete table_->takeItem(r, c);
    }
}

void ResultGrid::InsertRow(int row, const QStringList& texts) {
    table_->insertRow(row);
    for (int c = 0; c < texts.size() && c < kColumns; ++c) {
        table_->setItem(row, c, new QTableWidgetItem(texts[c]));
    }
}

QString ResultGrid::Text(int row, int column) const {
    const QTableWidgetItem* item = table_->item(row, column);
    return item ? item->text() : QString();
}

void ResultGrid::SetText(int row, int column, const QString& text) {
    if (row < 0 || column < 0 || column >= kColumns) return;
    if (row >= table_->rowCount()) table_->setRowCount(row + 1);
    if (QTableWidgetItem* item = table_->item(row, column))
        item->setText(text);
    else
        table_->setItem(row, column, new QTableWidgetItem(text));
}

int ResultGrid::RowCount() const { return table_->rowCount(); }

void ResultGrid::SetColumnWidths() {
    const double gridTwips = PixelsToTwips(table_->viewport()->width(), table_);
    table_->setColumnWidth(0, TwipsToPixels(1200, table_));
    table_->setColumnWidth(1, TwipsToPixels(1200, table_));
    table_->setColumnWidth(2, TwipsToPixels(2000, table_));
    const int rest = qRound((gridTwips - 4720) / 7);
    for (int c = 3; c < kColumns; ++c) table_->setColumnWidth(c, TwipsToPixels(rest, table_));
}

}  // namespace tavrix
