// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/solutions/frm_edta.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolTip>
#include <QVBoxLayout>

#include "data/value_text.h"
#include "ui/common/form_kit.h"
#include "ui/common/prompt.h"
#include "ui/common/scaled_picture.h"
#include "ui/common/window_helpers.h"

namespace tavrix {
namespace {

constexpr double kTop = 30;
const QString kTable = QStringLiteral("稳定常数");

}  // namespace

// Builds the controls and lays them out with the plot below the control row. combo2_ is filled
// with every cation of the stability-constant rows, and the dialog ends by drawing the first curve
// type.
FrmEDTA::FrmEDTA(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmEDTA"));
    setWindowTitle(QStringLiteral("EDTA络合曲线"));
    combo1_ = form::Combo(this, QStringLiteral("Combo1"),
                          {QStringLiteral("酸效应曲线"), QStringLiteral("酸效应系数曲线")});
    combo2_ = form::Combo(this, QStringLiteral("Combo2"), {});
    cmdShowAll_ = form::Button(this, QStringLiteral("CmdShowAll"), QStringLiteral("全显"));
    text1_ = form::Box(this, QStringLiteral("Text1"));
    text2_ = form::Box(this, QStringLiteral("Text2"));
    text1_->setMinimumWidth(70);
    text2_->setMinimumWidth(70);
    cmdCalc_ = form::Button(this, QStringLiteral("cmdCalc"), QStringLiteral("计算"));
    auto* command2 = form::Button(this, QStringLiteral("Command2"), QStringLiteral("关闭"));
    plot_ = new ScaledPicture(this);
    plot_->setObjectName(QStringLiteral("Pic1"));
    plot_->setMinimumSize(720, 520);

    auto* controls = new QHBoxLayout;
    controls->addWidget(combo1_);
    controls->addWidget(combo2_);
    controls->addWidget(cmdShowAll_);
    controls->addSpacing(12);
    controls->addWidget(form::Label(this, QStringLiteral("Label1"), QStringLiteral("络合系数lgK")));
    controls->addWidget(text1_);
    controls->addWidget(form::Label(this, QStringLiteral("Label2"), QStringLiteral("最小PH")));
    controls->addWidget(text2_);
    controls->addWidget(cmdCalc_);
    controls->addStretch();
    controls->addWidget(command2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(plot_, 1);

    // text2_ is marked with form::SetOutput, and text1_ gets this dialog's event filter, so typing
    // an lgK clears the old pH and enables 计算 (see eventFilter).
    ApplyFormColors(this);
    form::SetOutput(text2_, true);
    text1_->installEventFilter(this);

    const QVector<data::StabilityConstant> rows = data::StabilityConstants();
    for (const data::StabilityConstant& row : rows) combo2_->addItem(row.cation);
    // Index -1 leaves no cation chosen at start. combo2_ is wired to activated, which only a user
    // pick emits, so this call and later programmatic changes never redraw the plot.
    combo2_->setCurrentIndex(-1);

    // combo1_ is wired to currentIndexChanged, which fires for programmatic changes too. combo2_
    // uses activated (user picks only).
    connect(combo1_, &QComboBox::currentIndexChanged, this, &FrmEDTA::CurveChosen);
    connect(combo2_, &QComboBox::activated, this, &FrmEDTA::CationChosen);
    connect(cmdShowAll_, &QPushButton::clicked, this, &FrmEDTA::ShowAll);
    connect(cmdCalc_, &QPushButton::clicked, this, &FrmEDTA::Calculate);
    connect(command2, &QPushButton::clicked, this, &QDialog::close);
    connect(plot_, &ScaledPicture::MouseMovedTo, this, &FrmEDTA::PointerAt);
    // Called directly so the dialog opens with the acid-effect curve and all cation marks
    // (CurveChosen(0) also runs ShowAll).
    CurveChosen(0);
}

// Every redraw starts here, so marks from earlier calls disappear. Callers that want cations shown
// draw them after this returns.
void FrmEDTA::tu() {
    plot_->Clear();
    plot_->SetScale(-0.5, 15, -1, kTop + 0.5);
    // Vertical gridlines and x labels at each whole pH. The -0.2 shift centres a label under its
    // line.
    for (int x = 0; x <= 16; ++x) {
        plot_->Text({x - 0.2, 0}, QString::number(x));
        plot_->Line({double(x), kTop}, {double(x), 0}, Qt::black);
    }
    // Horizontal gridlines and y labels every 2 units from 0 to kTop, so 16 lines for kTop = 30.
    for (int y = 0; y <= kTop; y += 2) {
        plot_->Text({-0.5, y + 0.2}, QString::number(y));
        plot_->Line({0, double(y)}, {15, double(y)}, Qt::black);
    }
    LoadEDTAline();
}

// Joins consecutive curve points with red segments. A curve with fewer than two points draws
// nothing.
void FrmEDTA::LoadEDTAline() {
    const std::vector<solutions::CurvePoint> points = solutions::EdtaCurve(offset_);
    for (size_t i = 1; i < points.size(); ++i) {
        plot_->Line({points[i - 1].x, points[i - 1].y}, {points[i].x, points[i].y}, Qt::red);
    }
}

// index is -1 only when combo1_ has no current item. Index 0 is the acid-effect curve, drawn with
// kAcidEffectOffset; index 1 uses offset 0. 全显 is enabled only for index 0.
void FrmEDTA::CurveChosen(int index) {
    if (index < 0) return;
    offset_ = index == 0 ? solutions::kAcidEffectOffset : 0;
    // The cations are marked on the acid-effect curve only; pointing at the other curve must
    // not name a cation that is not drawn.
    readout_ = false;
    plot_->setToolTip({});
    cmdShowAll_->setEnabled(index == 0);
    tu();
    if (index == 0) ShowAll();
    // 计算 stays disabled until text1_ is typed into (eventFilter enables it).
    cmdCalc_->setEnabled(false);
    ClearTextBoxes({text1_, text2_});
}

// Does nothing on the second curve type. Rows whose PH is 0 get one from GetPHmin, and only
// non-zero results are written back through StoreMinimumPH, keyed by storedLgK.
void FrmEDTA::ShowAll() {
    if (combo1_->currentIndex() != 0) return;
    tu();
    readout_ = true;
    QVector<data::StabilityConstant> rows = data::StabilityConstants();
    QVector<QPair<QVariant, float>> computed;
    for (data::StabilityConstant& row : rows) {
        if (row.pH != 0) continue;
        row.pH = solutions::GetPHmin(row.lgK);
        if (row.pH != 0) computed.append({row.storedLgK, row.pH});
    }
    data::StoreMinimumPH(computed);
    // marks_ holds every row, even those without a positive pH, and is what PointerAt searches for
    // the tool tip.
    marks_.clear();
    marks_.reserve(static_cast<size_t>(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const data::StabilityConstant& row = rows[i];
        marks_.push_back({row.cation.toStdString(), row.lgK, row.pH});
        // The negated test also skips a NaN pH, so only rows with a pH above 0 get a circle and
        // label.
        if (!(row.pH > 0)) continue;
        // Rows alternate colour and label side so neighbouring labels overlap less. Example: i = 0
        // at pH 4, lgK 10 gives a blue filled circle and a label at (3.8, 9.2); i = 1 gets red
        // with its label 1.4 above the point.
        const bool odd = i % 2 == 0;  // the 1st, 3rd, ... row
        const QColor color = odd ? Qt::blue : Qt::red;
        plot_->Circle({row.pH, row.lgK}, 0.1, color, true);
        const QPointF label =
            odd ? QPointF(row.pH - 0.2, row.lgK - 0.8) : QPointF(row.pH, row.lgK + 1.4);
        plot_->Text(label, row.cation, color);
    }
    cmdCalc_->setEnabled(false);
    ClearTextBoxes({text1_, text2_});
}

// Shows one cation with the lgK and PH stored in 稳定常数, not recomputed. The readout is turned off
// because marks_ may describe cations that are no longer drawn.
void FrmEDTA::CationChosen(int index) {
    if (index < 0) return;
    readout_ = false;
    plot_->setToolTip({});
    tu();
    const QString name = combo2_->itemText(index);
    const auto lgK = static_cast<float>(QVal(ValueText(
        data::LookupTableValue(kTable, QStringLiteral("阳离子"), name, QStringLiteral("lgK")))));
    const auto pH = static_cast<float>(QVal(ValueText(
        data::LookupTableValue(kTable, QStringLiteral("阳离子"), name, QStringLiteral("PH")))));
    text1_->setText(QShortestText(lgK));
    text2_->setText(QShortestText(pH));
    plot_->Circle({pH, lgK}, 0.1, Qt::blue, false);
    plot_->Text({pH + 0.2, lgK + 0.4}, name, Qt::blue);
    cmdCalc_->setEnabled(false);
}

// Rejects a negative lgK; 0 is accepted. tu() wipes earlier marks before the single result is
// drawn.
void FrmEDTA::Calculate() {
    cmdCalc_->setEnabled(false);
    const auto lgK = static_cast<float>(QVal(text1_->text()));
    if (lgK < 0) {
        ShowMessage(QStringLiteral("lgk必须是正数"), QStringLiteral("Tavrix"),
                    MessageIcon::Warning);
        return;
    }
    const float pHmin = solutions::GetPHmin(lgK);
    tu();
    text2_->setText(QString::fromStdString(solutions::PHminText(pHmin)));
    // A pHmin of 0 gets no mark, the same value ShowAll treats as having no pH.
    if (pHmin != 0) plot_->Circle({pHmin, lgK}, 0.1, Qt::blue, false);
}

// Tool tips work only after ShowAll has filled marks_ and set readout_. CationReadout gives an
// empty text when the pointer is on no mark, which hides the tip.
void FrmEDTA::PointerAt(QPointF user) {
    if (!readout_ || marks_.empty()) return;
    const QString tip =
        QString::fromStdString(solutions::CationReadout(marks_, user.x(), user.y()));
    // Setting it as the plot's own tool tip also lets a pointer held still show it. showText is
    // skipped while the plot is hidden.
    plot_->setToolTip(tip);
    if (tip.isEmpty()) {
        QToolTip::hideText();
    } else if (plot_->isVisible()) {
        QToolTip::showText(QCursor::pos(), tip, plot_);
    }
}

// The base call's result is returned, so text1_ still gets every event.
bool FrmEDTA::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text1_) {
        // Any key release means the shown pH no longer matches the lgK, so it is cleared and 计算 is
        // enabled.
        if (event->type() == QEvent::KeyRelease) {
            text2_->clear();
            cmdCalc_->setEnabled(true);
        } else if (event->type() == QEvent::FocusIn) {
            // Queued so the selection is made after the line edit has finished handling the focus
            // (and any mouse press), which would otherwise drop it.
            QMetaObject::invokeMethod(text1_, &QLineEdit::selectAll, Qt::QueuedConnection);
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tavrix
