// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/instrumental/frm_standard_addition.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "engine/instrumental/standard_curve.h"
#include "engine/number/number_text.h"
#include "ui/common/data_grid.h"
#include "ui/common/form_kit.h"
#include "ui/common/grid_column.h"
#include "ui/common/plot_widget.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"

namespace tavrix {

// Builds the table and its editor box (Text5) on the left, with the formula, the result boxes and
// the buttons under them, and the plot on the right. The stretch factors 2 and 3 split the width
// about 2:5 against 3:5 in the plot's favour.
FrmStandardAddition::FrmStandardAddition(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm标准加入法"));
    setWindowTitle(QStringLiteral("标准加入法"));
    resize(860, 520);
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    root->addLayout(left, 2);
    table_ = form::Grid(this, QStringLiteral("Table指标"), 31, 2);
    grid_ = new DataGrid(table_, 9, form::Box(this, QStringLiteral("Text5"), {}, 0));
    left->addWidget(table_, 1);
    auto* formula = new QLabel(QStringLiteral("A=Km+b"), this);
    formula->setObjectName(QStringLiteral("Label公式"));
    left->addWidget(formula);
    auto* fields = new QGridLayout;
    text1_ = form::Box(this, QStringLiteral("Text1"), {}, 0);
    text2_ = form::Box(this, QStringLiteral("Text2"), {}, 0);
    text10_ = form::Box(this, QStringLiteral("Text10"), {}, 0);
    text3_ = form::Box(this, QStringLiteral("Text3"), {}, 0);
    form::Field(fields, 0, 0, QStringLiteral("斜率K"), text1_);
    form::Field(fields, 1, 0, QStringLiteral("截距b"), text2_);
    form::Field(fields, 2, 0, QStringLiteral("相关系数"), text10_);
    form::Field(fields, 3, 0, QStringLiteral("测定值为|b/K|"), text3_);
    left->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    auto* calc = form::Button(this, QStringLiteral("cmdCalc"), QStringLiteral("计算"));
    auto* close = form::Button(this, QStringLiteral("Command2"), QStringLiteral("关闭"));
    buttons->addStretch(1);
    buttons->addWidget(calc);
    buttons->addWidget(close);
    left->addLayout(buttons);
    plot_ = new PlotWidget(this);
    plot_->setObjectName(QStringLiteral("Pic1"));
    plot_->SetAxisCaptions(QStringLiteral(">ug"), QStringLiteral("响应值"));
    root->addWidget(plot_, 3);
    connect(calc, &QPushButton::clicked, this, [this] { Calculate(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    // Runs only after every widget exists. GridStart comes last, so the headers in row 0 are
    // written after ClearGrid has run and are not wiped by it.
    form::KeepColumnsEqual(table_);
    ApplyFormColors(this);
    ClearGrid(table_);
    plot_->ClearPlot();
    // The four result boxes only show results, so the user cannot type into them.
    for (QLineEdit* box : {text1_, text2_, text3_, text10_}) SetTextBoxEditable(box, false);
    GridStart();
}

// Row 0 of the table holds the two headers, and the amounts and responses are entered in the rows
// below it.
void FrmStandardAddition::GridStart() {
    table_->setColumnCount(2);
    SetGridText(table_, 0, 0, QStringLiteral("加量m(ug)"));
    SetGridText(table_, 0, 1, QStringLiteral("响应值"));
    form::EqualColumnWidths(table_);
}

// Column 0 is read before column 1, and the first read error is shown on its own. The points are
// drawn before the fit, so they stay on the plot even when the fit fails.
void FrmStandardAddition::Calculate() {
    const instrumental::SeriesRead m = ReadGridColumn(table_, 0);
    const instrumental::SeriesRead a = ReadGridColumn(table_, 1);
    for (const auto* r : {&m, &a}) {
        if (!r->error.Empty()) {
            ShowMessage(r->error);
            return;
        }
    }
    plot_->PlotPoints(m.values, a.values);
    std::optional<instrumental::StandardAddition> result;
    {
        form::BusyCursor busy;
        result = instrumental::EvaluateStandardAddition(m.values, a.values);
    }
    // A failed fit blanks all four result boxes, so no slope or content from earlier data is left
    // on screen.
    if (!result) {
        ClearTextBoxes({text1_, text2_, text10_, text3_});
        ShowMessage(instrumental::DataInputError());
        return;
    }
    // With no plot layout, w is 0 and the line shrinks to the single point at m = 0.
    const double w = plot_->Layout() ? plot_->Layout()->right : 0;
    // The line starts at zero added amount and runs to the right edge of the plot.
    plot_->AddLine(0, result->fit.At(0), w, result->fit.At(w), Qt::blue);
    text1_->setText(QString::fromStdString(instrumental::CoefficientText(result->fit.k)));
    text2_->setText(QString::fromStdString(instrumental::CoefficientText(result->fit.b)));
    text10_->setText(QString::fromStdString(instrumental::CoefficientText(result->fit.r)));
    // The content follows its label, |b/K|. For example, K = 0.5 and b = 1.2 give 2.4.
    text3_->setText(QString::fromStdString(ShortestText(result->content)));
    // The warning comes after the results are shown, so they stay visible for the user to judge.
    if (result->poorLinearity) {
        ShowMessage(QStringLiteral("相关系数小于0.999，线性关系不好，建议重做！"),
                    QStringLiteral("Tavrix"), MessageIcon::Warning);
    }
}

}  // namespace tavrix
