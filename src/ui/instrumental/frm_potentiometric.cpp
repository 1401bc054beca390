// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/instrumental/frm_potentiometric.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "engine/instrumental/end_points.h"
#include "ui/common/data_grid.h"
#include "ui/common/form_kit.h"
#include "ui/common/grid_column.h"
#include "ui/common/options.h"
#include "ui/common/prompt.h"
#include "ui/common/spreadsheet.h"
#include "ui/common/window_helpers.h"

namespace tavrix {

FrmPotentiometric::FrmPotentiometric(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm电位滴定法"));
    setWindowTitle(QStringLiteral("电位滴定法"));
    resize(720, 520);
    auto* root = new QVBoxLayout(this);
    // The grid has 61 rows and 6 columns: V and E are entered by the user, and columns 2 to 5 are
    // filled by Calculate.
    table_ = form::Grid(this, QStringLiteral("Table指标"), 61, 6);
    grid_ = new DataGrid(table_, 13, form::Box(this, QStringLiteral("Text5"), {}, 0));
    grid_->SetHideOnScroll(true);
    // The computed columns are excluded from the grid's editing, so only V and E take input.
    grid_->SetExcludedColumns({2, 3, 4, 5});
    root->addWidget(table_, 1);
    auto* bottom = new QHBoxLayout;
    text10_ = form::Box(this, QStringLiteral("Text10"), {}, 0);
    bottom->addWidget(new QLabel(QStringLiteral("标液用量(ml)")));
    bottom->addWidget(text10_);
    bottom->addStretch(1);
    auto* calc = form::Button(this, QStringLiteral("cmdCalc"), QStringLiteral("计算"));
    auto* ok = form::Button(this, QStringLiteral("CmdOK"), QStringLiteral("确定"));
    auto* cancel = form::Button(this, QStringLiteral("Command2"), QStringLiteral("取消"));
    for (QPushButton* b : {calc, ok, cancel}) bottom->addWidget(b);
    root->addLayout(bottom);

    // The context menu belongs to the grid through SetPopupMenu. It holds save, open, clear, row
    // insert and delete, and calculate.
    popup_ = new QMenu(QStringLiteral("菜单"), this);
    popup_->setObjectName(QStringLiteral("mnuPopup"));
    connect(form::Action(popup_, QStringLiteral("mnuSaveExcel"), QStringLiteral("保存")),
            &QAction::triggered, this, [this] {
                QString name;
                bool saved;
                {
                    // The busy cursor is scoped to the save alone.
                    form::BusyCursor busy;
                    saved = SaveGridToSpreadsheet(table_, name, true);
                }
                if (saved) setWindowTitle(QStringLiteral("电位滴定法--") + name);
            });
    connect(form::Action(popup_, QStringLiteral("mnuOpenExcel"), QStringLiteral("打开")),
            &QAction::triggered, this, [this] {
                QString name;
                if (LoadGridFromSpreadsheet(table_, name, option::kPotentiometricFolder)) {
                    // A loaded sheet may carry only V and E, so the table is widened back to the
                    // six columns that the headers and the differences need.
                    if (table_->columnCount() < 6) table_->setColumnCount(6);
                    FillTitle();
                    setWindowTitle(QStringLiteral("电位滴定法 - ") + name);
                }
            });
    connect(form::Action(popup_, QStringLiteral("mnuClsHF"), QStringLiteral("清除")),
            &QAction::triggered, this, [this] { ClearAll(); });
    connect(form::Action(popup_, QStringLiteral("mnuInsertRow"), QStringLiteral("插入行")),
            &QAction::triggered, grid_, &DataGrid::InsertRow);
    connect(form::Action(popup_, QStringLiteral("mnuDelRow"), QStringLiteral("删除行")),
            &QAction::triggered, grid_, &DataGrid::DeleteRow);
    connect(form::Action(popup_, QStringLiteral("mnuCalc"), QStringLiteral("计算")),
            &QAction::triggered, this, [this] { Calculate(); });
    grid_->SetPopupMenu(popup_);

    connect(calc, &QPushButton::clicked, this, [this] { Calculate(); });
    connect(ok, &QPushButton::clicked, this, [this] {
        emit VolumeChosen(Volume());
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    form::KeepColumnsEqual(table_, 20);
    ApplyFormColors(this);
    // The grid is cleared before the headers go in, so row 0 ends up holding them.
    ClearGrid(table_);
    FillTitle();
    SetTextBoxEditable(text10_, false);
}

QString FrmPotentiometric::Volume() const { return text10_->text(); }

void FrmPotentiometric::FillTitle() {
    // The headers contain Δ and Chinese text, so they are decoded as UTF-8, matching the source
    // file's encoding.
    const char* headers[] = {"V(ml)", "E(mV)", "ΔE(mV)", "ΔV(ml)", "ΔE/ΔV", "二级微商"};
    for (int c = 0; c < 6; ++c) SetGridText(table_, 0, c, QString::fromUtf8(headers[c]));
}

void FrmPotentiometric::ClearAll() {
    ClearGrid(table_);
    FillTitle();
    grid_->HideEditor();
    text10_->clear();
}

void FrmPotentiometric::Calculate() {
    form::BusyCursor busy;
    // Only the volume column is checked here. The E texts are passed raw, and
    // PotentiometricEndPoint parses them.
    const instrumental::SeriesRead volumes = ReadGridColumn(table_, 0);
    if (!volumes.error.Empty()) {
        ShowMessage(volumes.error);
        return;
    }
    const int n = instrumental::PointCount(volumes.values);
    std::vector<instrumental::PotentiometricRow> rows;
    // Each data row from 1 to n becomes one V and E text pair, taken in grid order.
    for (int r = 1; r <= n; ++r)
        rows.push_back(
            {GridText(table_, r, 0).toStdString(), GridText(table_, r, 1).toStdString()});
    const instrumental::PotentiometricOutcome out = instrumental::PotentiometricEndPoint(rows);
    if (n >= 6) {
        // Differences of an earlier, longer series must not stay below the new ones.
        for (int r = 1; r < table_->rowCount(); ++r)
            for (int c = 2; c < 6; ++c) SetGridText(table_, r, c, {});
    }
    for (size_t i = 0; i < out.steps.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        // StepTexts is told which step is the first. Each step lands on the grid row that matches
        // its index plus one.
        const instrumental::PotentiometricTexts t = instrumental::StepTexts(out.steps[i], i == 0);
        SetGridText(table_, row, 2, QString::fromStdString(t.dE));
        SetGridText(table_, row, 3, QString::fromStdString(t.dV));
        SetGridText(table_, row, 4, QString::fromStdString(t.d1));
        SetGridText(table_, row, 5, QString::fromStdString(t.d2));
    }
    // The differences are written before the error check, so they stay visible even when no end
    // point is found.
    if (!out.error.Empty()) {
        // A volume from other data must never reach the workbench.
        text10_->clear();
        ShowMessage(QString::fromStdString(out.error.text), QStringLiteral("Tavrix"),
                    MessageIcon::Warning);
        return;
    }
    text10_->setText(QString::fromStdString(instrumental::VolumeText(*out.volume)));
}

}  // namespace tavrix
