// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/instrumental/frm_conductometric.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <set>

#include "engine/instrumental/end_points.h"
#include "engine/instrumental/standard_curve.h"
#include "engine/number/number_text.h"
#include "ui/common/data_grid.h"
#include "ui/common/form_kit.h"
#include "ui/common/grid_column.h"
#include "ui/common/options.h"
#include "ui/common/plot_widget.h"
#include "ui/common/prompt.h"
#include "ui/common/spreadsheet.h"
#include "ui/common/window_helpers.h"

namespace tavrix {

// The example generator is seeded from the current time in milliseconds, so each run draws
// different data. SetRandomSource replaces it for repeatable draws.
FrmConductometric::FrmConductometric(QWidget* parent)
    : QDialog(parent), random_(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch())) {
    setObjectName(QStringLiteral("Frm电导滴定法"));
    resize(900, 560);
    auto* root = new QVBoxLayout(this);
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    root->addWidget(toolbar_);
    // Adds one toolbar action. Its object name is "Toolbar1_" plus the key, and the key doubles as
    // the tooltip, so shortened captions such as "全清" still show their full meaning.
    const auto tool = [this](const QString& key, const QString& caption, auto action) {
        QAction* a = toolbar_->addAction(caption);
        a->setObjectName(QStringLiteral("Toolbar1_") + key);
        a->setToolTip(key);
        connect(a, &QAction::triggered, this, action);
    };

    auto* body = new QHBoxLayout;
    root->addLayout(body, 1);
    auto* left = new QVBoxLayout;
    body->addLayout(left);
    // The grid has 61 rows and 2 columns. Row 0 holds the headers and the later rows hold volume
    // and conductivity pairs.
    table_ = form::Grid(this, QStringLiteral("Table指标"), 61, 2);
    grid_ = new DataGrid(table_, 13, form::Box(this, QStringLiteral("Text5"), {}, 0));
    grid_->SetHideOnScroll(true);
    // The table is made wide enough for both 1200-twip columns plus 24 pixels for the frame and
    // scroll bar.
    table_->setMinimumWidth(2 * TwipsToPixels(1200, this) + 24);
    left->addWidget(table_, 1);
    auto* fields = new QGridLayout;
    text1_ = form::Box(this, QStringLiteral("Text1"), {}, 0);
    text2_ = form::Box(this, QStringLiteral("Text2"), {}, 0);
    text10_ = form::Box(this, QStringLiteral("Text10"), {}, 0);
    // The two branch boxes hold point numbers: the last point of the front line and the first
    // point of the rear line. ReadData fills them when they are empty.
    form::Field(fields, 0, 0, QStringLiteral("前折线终点序号"), text1_);
    form::Field(fields, 1, 0, QStringLiteral("后折线始点序号"), text2_);
    form::Field(fields, 2, 0, QStringLiteral("标液用量(ml)"), text10_);
    left->addLayout(fields);

    auto* middle = new QVBoxLayout;
    body->addLayout(middle);
    middle->addWidget(new QLabel(QStringLiteral("偏离点序号")));
    // The list shows one entry per point number. Several can be selected, and the selected numbers
    // go to the calculation as in.left.
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setSelectionMode(QAbstractItemView::MultiSelection);
    list1_->setMaximumWidth(90);
    middle->addWidget(list1_, 1);

    plot_ = new PlotWidget(this);
    plot_->setObjectName(QStringLiteral("Pic1"));
    plot_->SetAxisCaptions(QStringLiteral(">标液V(ml)"), QStringLiteral("电导us/cm"));
    body->addWidget(plot_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = form::Button(this, QStringLiteral("CmdOK"), QStringLiteral("确定"));
    auto* close = form::Button(this, QStringLiteral("Command2"), QStringLiteral("关闭"));
    buttons->addWidget(ok);
    buttons->addWidget(close);
    root->addLayout(buttons);

    tool(QStringLiteral("保存"), QStringLiteral("保存"), [this] { Save(); });
    tool(QStringLiteral("保存图像"), QStringLiteral("存图"),
         [this] { SavePlotImage(*plot_, QStringLiteral("标准曲线1.bmp")); });
    tool(QStringLiteral("打开"), QStringLiteral("打开"), [this] { Open(); });
    tool(QStringLiteral("示例"), QStringLiteral("示例"), [this] { Example(); });
    tool(QStringLiteral("清除图形和数据"), QStringLiteral("全清"), [this] {
        ClearAll();
        grid_->HideEditor();
    });
    tool(QStringLiteral("插入"), QStringLiteral("插入"), [this] { grid_->InsertRow(); });
    tool(QStringLiteral("删除"), QStringLiteral("删除"), [this] { grid_->DeleteRow(); });
    tool(QStringLiteral("计算"), QStringLiteral("计算"), [this] { Calculate(); });
    tool(QStringLiteral("折线图"), QStringLiteral("折线"), [this] { Polyline(); });

    // The volume is sent as shown, so an empty string means no end point, and then the dialog is
    // accepted.
    connect(ok, &QPushButton::clicked, this, [this] {
        emit VolumeChosen(Volume());
        accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(plot_, &PlotWidget::PointerMoved, this,
            [this](double x, double y) { ShowReadout(x, y); });

    ApplyFormColors(this);
    // ClearAll writes the headers and the title. The column widths are set after it.
    ClearAll();
    table_->setColumnWidth(0, TwipsToPixels(1200, this));
    table_->setColumnWidth(1, TwipsToPixels(1200, this));
    // The volume box is read-only: only Calculate fills or clears it.
    SetTextBoxEditable(text10_, false);
}

QString FrmConductometric::Volume() const { return text10_->text(); }

// Row 0 carries the headers, so ClearGrid and any load must be followed by this call to restore
// them.
void FrmConductometric::FillTitle() {
    SetGridText(table_, 0, 0, QStringLiteral("标液(ml)"));
    SetGridText(table_, 0, 1, QStringLiteral("电导(us/cm)"));
}

void FrmConductometric::ClearAll() {
    ClearGrid(table_);
    plot_->ClearPlot();
    list1_->clear();
    v_.clear();
    kappa_.clear();
    FillTitle();
    setWindowTitle(QStringLiteral("电导滴定法"));
}

// Read errors are ignored here, since Calculate checks both columns before calling this.
void FrmConductometric::ReadData() {
    const instrumental::SeriesRead v = ReadGridColumn(table_, 0);
    const instrumental::SeriesRead kappa = ReadGridColumn(table_, 1);
    v_ = v.values;
    kappa_ = kappa.values;
    const int n = instrumental::PointCount(v_);
    if (text1_->text().isEmpty()) text1_->setText(QStringLiteral("3"));
    // The rear branch defaults to two points before the end. With 10 points it starts at 8, the
    // value Example sets.
    if (text2_->text().isEmpty()) text2_->setText(QString::number(n - 2));
    // The selection is remembered by point number across the list rebuild. Numbers beyond the new
    // count are dropped: with {4, 12} selected and 10 points, only 4 stays selected.
    std::set<int> selected;
    for (const QListWidgetItem* item : list1_->selectedItems())
        selected.insert(item->text().toInt());
    list1_->clear();
    for (int i = 1; i <= n; ++i) {
        auto* item = new QListWidgetItem(QString::number(i), list1_);
        item->setSelected(selected.count(i) > 0);
    }
    // A κ column shorter than the volumes cannot be drawn point by point.
    if (kappa_.size() == v_.size()) plot_->PlotPoints(v_, kappa_);
}

bool FrmConductometric::Calculate() {
    const instrumental::SeriesRead v = ReadGridColumn(table_, 0);
    const instrumental::SeriesRead kappa = ReadGridColumn(table_, 1);
    // Both columns must read without error. A failure clears the volume so no earlier result is
    // left showing.
    for (const auto* r : {&v, &kappa}) {
        if (!r->error.Empty()) {
            text10_->clear();
            ShowMessage(r->error);
            return false;
        }
    }
    // ReadData refreshes the series, the branch defaults and the point list, and it plots the
    // points before the fit lines are added over them.
    ReadData();
    instrumental::ConductometricInput in;
    in.v = v_;
    in.kappa = kappa_;
    in.lastFirst = text1_->text().toStdString();
    in.firstLast = text2_->text().toStdString();
    for (const QListWidgetItem* item : list1_->selectedItems())
        in.left.insert(item->text().toInt());
    instrumental::ConductometricOutcome out;
    // The busy cursor appears only for six or more points. Both branches make the same call.
    if (instrumental::PointCount(v_) >= 6) {
        form::BusyCursor busy;
        out = instrumental::ConductometricEndPoint(in);
    } else {
        out = instrumental::ConductometricEndPoint(in);
    }
    if (!out.result) {
        // A volume from other data must never reach the workbench.
        text10_->clear();
        ShowMessage(QString::fromStdString(out.error.text), QStringLiteral("Tavrix"),
                    MessageIcon::Warning);
        return false;
    }
    // The fit lines are drawn only when the plot has a layout. Each branch is extended across the
    // whole x range, from layout->left to layout->right.
    if (const auto& layout = plot_->Layout()) {
        for (const instrumental::LineFitResult& f : {out.result->first, out.result->second})
            plot_->AddLine(layout->left, f.At(layout->left), layout->right, f.At(layout->right),
                           Qt::blue);
    }
    text10_->setText(QString::fromStdString(out.result->volumeText));
    return true;
}

void FrmConductometric::Polyline() {
    // The outcome of Calculate is not checked. The polyline is drawn whenever the two series have
    // equal length.
    Calculate();
    if (kappa_.size() != v_.size()) return;
    plot_->PlotPoints(v_, kappa_);
    plot_->AddSegments(instrumental::DrawPolyline(v_, kappa_), Qt::black);
}

void FrmConductometric::Example() {
    ClearAll();
    // Numbering the list here is replaced by ReadData during Calculate. With nothing selected,
    // both paths give the same list.
    const instrumental::ConductometricExample ex = instrumental::MakeConductometricExample(random_);
    const int n = instrumental::PointCount(ex.v);
    for (int i = 1; i <= n; ++i) list1_->addItem(QString::number(i));
    WriteGridColumn(ex.v, table_, 0, QStringLiteral("体积"));
    WriteGridColumn(ex.kappa, table_, 1, QStringLiteral("电导率"));
    // The headers are written again after both columns are filled.
    FillTitle();
    text10_->clear();
    // The branch boxes are set outright, 3 and 8, for the example's points, because ClearAll does
    // not empty them.
    text1_->setText(QStringLiteral("3"));
    text2_->setText(QStringLiteral("8"));
    Calculate();
    grid_->HideEditor();
    setWindowTitle(QStringLiteral("电导滴定法--示例\""));
}

void FrmConductometric::Open() {
    QString name;
    // Clearing first means a cancelled or failed load leaves an empty grid with its headers, not
    // the previous data.
    ClearAll();
    if (!LoadGridFromSpreadsheet(table_, name, option::kConductometricFolder)) {
        FillTitle();
        return;
    }
    FillTitle();
    // The caption keeps the window's name beside the file's path.
    setWindowTitle(QStringLiteral("电导滴定法 - ") + name);
    ReadData();
    // The branch boxes are reset after ReadData, because ReadData only fills empty boxes and
    // ClearAll keeps the old values. The count comes from v_, which ReadData has just refreshed.
    text1_->setText(QStringLiteral("3"));
    text2_->setText(QString::number(instrumental::PointCount(v_) - 2));
    Calculate();
    grid_->HideEditor();
}

void FrmConductometric::Save() {
    QString name;
    bool saved;
    {
        // The busy cursor is scoped to the save alone. It is gone before the title changes.
        form::BusyCursor busy;
        saved = SaveGridToSpreadsheet(table_, name, true);
    }
    if (saved) setWindowTitle(QStringLiteral("电导滴定法--") + name);
}

void FrmConductometric::ShowReadout(double x, double y) {
    // An empty optional means no point is near the pointer, and then the tooltip is removed both
    // from the widget and from the screen.
    const std::optional<int> i = instrumental::NearestPoint(v_, kappa_, x, y);
    if (!i) {
        plot_->setToolTip({});
        QToolTip::hideText();
        return;
    }
    // The one index selects both the volume and the conductivity, so the two series are read in
    // step.
    const auto u = static_cast<size_t>(*i);
    const QString tip = QStringLiteral("序号%1( 体积=%2，电导=%3)")
                            .arg(*i)
                            .arg(QString::fromStdString(ShortestText(v_[u])),
                                 QString::fromStdString(ShortestText(kappa_[u])));
    plot_->setToolTip(tip);
    // The tip is shown straight away at the cursor, so it follows the pointer without waiting for
    // the hover delay.
    QToolTip::showText(QCursor::pos(), tip, plot_);
}

}  // namespace tavrix
