// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/management/frm_table.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include "data/record_set.h"
#include "data/table_settings.h"
#include "data/value_text.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"
#include "ui_frm_table.h"

namespace tavrix {
namespace {
// Width in twips for a column whose stored width is missing or not a number.
constexpr int kDefaultWidthTwips = 1000;
// Caption before a table is loaded; StoreWidths writes nothing while the title is still this.
const QString kDefaultCaption = QStringLiteral("表格");
}  // namespace

FrmTable::FrmTable(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::FrmTable>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("FrmTable"));
    setWindowTitle(kDefaultCaption);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // The grid fills the window through the form's layout, whatever size the user gives it.
    ui_->MsTable->verticalHeader()->setDefaultSectionSize(ui_->MsTable->fontMetrics().height() + 6);
    ApplyFormColors(this);
}

FrmTable::~FrmTable() = default;

QTableWidget* FrmTable::Grid() const { return ui_->MsTable; }

bool FrmTable::Load(const QString& table) {
    const data::TableDisplay display = data::LookupTableDisplay(table);
    QStringList fields;
    if (!display.fields.isEmpty()) {
        // The stored field list is split on commas, empty entries dropped and spaces trimmed, so
        // "名称, 浓度,," gives two fields.
        for (const QString& f : display.fields.split(',', Qt::SkipEmptyParts))
            fields << f.trimmed();
    }
    data::RecordSet rs;
    // A stored field list that no longer fits the table (a field renamed or dropped) must not
    // hide the table: it is then shown whole.
    if (!data::OpenTableFields(rs, table, fields) &&
        (fields.isEmpty() || !data::OpenTableFields(rs, table, {})))
        return false;

    const QStringList names = rs.FieldNames();
    const int rows = rs.RecordCount();
    Grid()->clear();
    Grid()->setColumnCount(names.size());
    Grid()->setRowCount(rows);
    Grid()->setHorizontalHeaderLabels(names);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < names.size(); ++c) {
            Grid()->setItem(r, c, new QTableWidgetItem(ValueText(rs.Value(r, names[c]))));
        }
    }

    const QStringList widths = display.widths.split(',');
    int total = 0;
    for (int c = 0; c < names.size(); ++c) {
        bool ok = false;
        // Widths pair with columns by position; a missing entry, a non-number or an empty width
        // list gives 1000. For three columns and "1500,abc" the widths are 1500, 1000 and 1000
        // twips.
        int w = c < widths.size() ? qRound(widths[c].trimmed().toDouble(&ok)) : 0;
        if (!ok || display.widths.isEmpty()) w = kDefaultWidthTwips;
        total += w;
        Grid()->setColumnWidth(c, TwipsToPixels(w, this));
    }
    setWindowTitle(table);
    // The row numbers and the scroll bar come on top of the columns and the window's border.
    resize(TwipsToPixels(total + 400, this) + ui_->MsTable->verticalHeader()->sizeHint().width() +
               ui_->MsTable->verticalScrollBar()->sizeHint().width(),
           height());
    // Reset so the widths of this load are stored at most once.
    stored_ = false;
    // Kept in pixels, so StoreWidths can tell whether the user dragged any column.
    loadedWidths_ = PixelWidths();
    return true;
}

QList<int> FrmTable::PixelWidths() const {
    QList<int> widths;
    for (int c = 0; c < Grid()->columnCount(); ++c) widths << Grid()->columnWidth(c);
    return widths;
}

QString FrmTable::WidthList() const {
    QStringList out;
    for (int c = 0; c < Grid()->columnCount(); ++c) {
        out << QString::number(qRound(PixelsToTwips(Grid()->columnWidth(c), this)));
    }
    return out.join(',');
}

void FrmTable::StoreWidths() {
    // Both closeEvent and done call this; stored_ lets only the first call write.
    if (stored_ || windowTitle() == kDefaultCaption) return;
    stored_ = true;
    if (PixelWidths() == loadedWidths_) return;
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
    // Form colours are applied again at each resize.
    ApplyFormColors(this);
    QDialog::resizeEvent(event);
}

bool ShowTable(const QString& table) {
    // The viewer lives on the stack; exec blocks until it is closed.
    FrmTable viewer(DialogParent());
    if (!viewer.Load(table)) return false;
    viewer.exec();
    return true;
}

}  // namespace tavrix
