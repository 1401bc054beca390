// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "management/frm_table.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/prompt.h"
#include "app/value_text.h"
#include "app/window_helpers.h"
#include "data/record_set.h"
#include "data/table_settings.h"

namespace tavrix {
namespace {
// Width used for a column that has no readable stored width.
constexpr int kDefaultWidthTwips = 1000;
// The caption the viewer has before Load renames it; StoreWidths treats this caption as "nothing
// loaded" and stores no widths.
const QString kDefaultCaption = QStringLiteral("表格");
}  // namespace

FrmTable::FrmTable(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmTable"));
    setWindowTitle(kDefaultCaption);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("MsTable"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(grid_);
    ApplyFormColors(this);
}

// Display fields come as one comma-separated string; empty entries are skipped and the rest are
// trimmed, and an empty list is passed on when no fields are set. Every cell becomes a read-only
// item, since the grid has no edit triggers.
bool FrmTable::Load(const QString& table) {
    const data::TableDisplay display = data::LookupTableDisplay(table);
    QStringList fields;
    if (!display.fields.isEmpty()) {
        for (const QString& f : display.fields.split(',', Qt::SkipEmptyParts)) fields << f.trimmed();
    }
    data::RecordSet rs;
    if (!data::OpenTableFields(rs, table, fields)) return false;

    const QStringList names = rs.FieldNames();
    const int rows = rs.RecordCount();
    grid_->clear();
    grid_->setColumnCount(names.size());
    grid_->setRowCount(rows);
    grid_->setHorizontalHeaderLabels(names);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < names.size(); ++c) {
            grid_->setItem(r, c, new QTableWidgetItem(ValueText(rs.Value(r, names[c]))));
        }
    }

    // A stored width is used only when it parses as a number, otherwise the default applies. For
    // example, widths "1500,abc" with three columns give 1500, 1000 and 1000 twips, a total of
    // 3500.
    const QStringList widths = display.widths.split(',');
    int total = 0;
    for (int c = 0; c < names.size(); ++c) {
        bool ok = false;
        int w = c < widths.size() ? qRound(widths[c].trimmed().toDouble(&ok)) : 0;
        if (!ok || display.widths.isEmpty()) w = kDefaultWidthTwips;
        total += w;
        grid_->setColumnWidth(c, TwipsToPixels(w, this));
    }
    setWindowTitle(table);
    // The window is widened to the columns' sum plus 400 twips (3900 in the example above) and
    // keeps its height.
    resize(TwipsToPixels(total + 400, this), height());
    // Cleared so that the next close stores the widths for this table again.
    stored_ = false;
    return true;
}

QString FrmTable::WidthList() const {
    QStringList out;
    for (int c = 0; c < grid_->columnCount(); ++c) {
        out << QString::number(qRound(PixelsToTwips(grid_->columnWidth(c), this)));
    }
    return out.join(',');
}

void FrmTable::StoreWidths() {
    // Closing can pass through both closeEvent and done, so stored_ limits storing to once per
    // Load.
    if (stored_ || windowTitle() == kDefaultCaption) return;
    stored_ = true;
    // The window title, which Load set to the table name, is the key the widths are stored under.
    data::StoreColumnWidths(windowTitle(), WidthList());  // a failure is passed over
}

void FrmTable::closeEvent(QCloseEvent* event) {
    StoreWidths();
    QDialog::closeEvent(event);
}

void FrmTable::done(int result) {
    StoreWidths();
    QDialog::done(result);
}

void FrmTable::resizeEvent(QResizeEvent* event) {
    // Form colors are applied again on every resize, as at construction.
    ApplyFormColors(this);
    QDialog::resizeEvent(event);
}

void ShowTable(const QString& table) {
    // The viewer lives on the stack for the modal run. When Load fails it is never shown.
    FrmTable viewer(DialogParent());
    if (!viewer.Load(table)) return;
    viewer.exec();
}

}  // namespace tavrix
