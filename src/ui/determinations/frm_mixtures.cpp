// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/determinations/frm_mixtures.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/value_text.h"
#include "engine/determinations/determinations.h"
#include "engine/number/number_text.h"
#include "ui/common/form_kit.h"
#include "ui/common/prompt.h"
#include "ui/common/std_solution_picker.h"
#include "ui/common/window_helpers.h"

namespace tavrix {
namespace {

// Makes the ">>" button that opens the standard-solution picker beside a concentration box. It is
// parented to the widget the grid already sits in, so callers place the grid in a layout first.
// autoDefault is off so that Enter still reaches the dialog's default "计算" button rather than a
// focused picker button.
QPushButton* PickerButton(QGridLayout* grid, int row, int column, const QString& name) {
    auto* button = new QPushButton(QStringLiteral(">>"), grid->parentWidget());
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setMaximumWidth(36);
    grid->addWidget(button, row, column);
    return button;
}

// The standard-solution picker over one of this window's concentration boxes: the choice shows
// in the box and its caption. True when one was picked.
bool PickStdSolution(QLineEdit* concentration, QLabel* caption) {
    // The picker is preselected from the solution name currently in the caption and from the box's
    // present value. An empty optional means the user left without choosing, and then neither
    // widget is touched.
    const std::optional<StdSolutionChoice> s =
        SelectStdSolution(StdSolutionNameOf(caption->text()), QVal(concentration->text()));
    if (!s) return false;
    // The caption is rewritten along with the value because the next pick reads the solution's
    // name back out of this caption.
    caption->setText(s->Caption());
    concentration->setText(s->concentrationText);
    return true;
}

}  // namespace

// ---- Mixed alkali --------------------------------------------------------------------------

FrmMixedAlkali::FrmMixedAlkali(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm混合碱"));
    setWindowTitle(QStringLiteral("混合碱液分析"));
    auto* page = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    // AddBox puts the caption label in the given column and the edit box beside it. That is why
    // the picker buttons below go in column 2.
    v0_ = form::AddBox(grid, 0, 0, QStringLiteral("txtV0"), QStringLiteral("试样"),
                       QStringLiteral("Label1"));
    // A 25 sample is the starting amount. Clear() leaves it in place.
    v0_->setText(QStringLiteral("25"));
    sampleUnit_ = new QComboBox(this);
    sampleUnit_->setObjectName(QStringLiteral("Combo1"));
    // The sample unit is editable, so any typed unit counts. For that reason the density box
    // follows currentTextChanged, not index changes.
    sampleUnit_->setEditable(true);
    sampleUnit_->addItems({QStringLiteral("ml"), QStringLiteral("g")});
    grid->addWidget(sampleUnit_, 0, 2);
    form::AddLabel(grid, 1, 0, QStringLiteral("Label2"), QStringLiteral("计算单位"));
    resultUnit_ = new QComboBox(this);
    resultUnit_->setObjectName(QStringLiteral("ComUnit"));
    resultUnit_->addItems({QStringLiteral("%"), QStringLiteral("g/L"), QStringLiteral("mg/L"),
                           QStringLiteral("mol/L")});
    grid->addWidget(resultUnit_, 1, 1);
    density_ = form::AddBox(grid, 2, 0, QStringLiteral("TxtP"), QStringLiteral("密度(g/ml)"),
                            QStringLiteral("Label3"));
    c_ = form::AddBox(grid, 3, 0, QStringLiteral("txtcHCl"), QStringLiteral("盐酸(mol/L)"),
                      QStringLiteral("Label4"));
    // The HCl caption label is fetched from the grid cell AddBox filled, so the picker can both
    // read and rewrite it. If another widget type ever sits there, qobject_cast yields null.
    cLabel_ = qobject_cast<QLabel*>(grid->itemAtPosition(3, 0)->widget());
    connect(PickerButton(grid, 3, 2, QStringLiteral("Command3")), &QPushButton::clicked, this,
            [this] { PickStdSolution(c_, cLabel_); });
    v1_ = form::AddBox(grid, 4, 0, QStringLiteral("txtV1"), QStringLiteral("酚酞指示剂 用量(ml)"),
                       QStringLiteral("Label5"));
    v2_ = form::AddBox(grid, 5, 0, QStringLiteral("txtV2"), QStringLiteral("甲基橙指示剂 用量(ml)"),
                       QStringLiteral("Label6"));
    auto* frame = new QGroupBox(QStringLiteral("结果"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* out = new QGridLayout(frame);
    const QString names[3] = {QStringLiteral("氢氧化钠"), QStringLiteral("碳酸钠"),
                              QStringLiteral("碳酸氢钠")};
    for (int i = 0; i < 3; ++i) {
        // The three result boxes get object names Text8 to Text10 and label names Label8 to
        // Label10, one row each inside the "结果" frame.
        results_[i] = form::AddBox(out, i, 0, QStringLiteral("Text%1").arg(8 + i), names[i],
                                   QStringLiteral("Label%1").arg(8 + i));
    }
    page->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    page->addLayout(buttons);
    QPushButton* calc =
        form::AddButton(buttons, QStringLiteral("Command1"), QStringLiteral("计算"));
    // Enter runs the calculation, because the picker buttons never take the default role.
    calc->setDefault(true);
    connect(calc, &QPushButton::clicked, this, [this] { Calculate(); });
    connect(form::AddButton(buttons, QStringLiteral("Command2"), QStringLiteral("清除")),
            &QPushButton::clicked, this, [this] { Clear(); });
    connect(form::AddButton(buttons, QStringLiteral("Command4"), QStringLiteral("关闭")),
            &QPushButton::clicked, this, &QDialog::close);
    ApplyFormColors(this);
    for (QLineEdit* r : results_) SetTextBoxEditable(r, false);
    // The density state is set once by hand, since re-selecting the index already current emits no
    // change signal. The connections are made only afterwards, so nothing fires during setup.
    sampleUnit_->setCurrentIndex(0);
    resultUnit_->setCurrentIndex(0);
    UpdateDensityBox();
    connect(resultUnit_, &QComboBox::currentIndexChanged, this, [this] { UpdateDensityBox(); });
    connect(sampleUnit_, &QComboBox::currentTextChanged, this, [this] { UpdateDensityBox(); });
}

// DensityNeeded decides from both unit texts. An empty optional leaves the box exactly as it is.
// False clears the box and locks it, so a stale density cannot enter the next calculation. True
// unlocks it.
void FrmMixedAlkali::UpdateDensityBox() {
    const std::optional<bool> needed = DensityNeeded(resultUnit_->currentText().toStdString(),
                                                     sampleUnit_->currentText().toStdString());
    if (!needed) return;
    if (!*needed) density_->clear();
    SetTextBoxEditable(density_, *needed);
}

// Every box is read as entered, and MixedAlkaliCalc does all the checking. On failure only a
// message is shown, and the earlier results stay in their boxes.
void FrmMixedAlkali::Calculate() {
    MixedAlkaliInput in;
    in.v0 = form::BoxValue(v0_);
    in.sampleUnit = sampleUnit_->currentText().toStdString();
    in.resultUnit = resultUnit_->currentText().toStdString();
    in.density = form::BoxValue(density_);
    in.c = form::BoxValue(c_);
    in.v1 = form::BoxValue(v1_);
    in.v2 = form::BoxValue(v2_);
    const ThreeResults r = MixedAlkaliCalc(in);
    if (!r.ok) {
        ShowMessage(r.message);
        return;
    }
    for (int i = 0; i < 3; ++i) form::ShowResult(results_[i], Q(r.texts[i]));
}

void FrmMixedAlkali::Clear() {
    // The sample amount and the units stay: they rarely change between samples.
    for (QLineEdit* box : {density_, c_, v1_, v2_, results_[0], results_[1], results_[2]}) {
        // Tooltips are reset with the text, so nothing attached to an earlier value survives the
        // clear.
        box->clear();
        box->setToolTip(QString());
    }
}

// ---- Mixed ammonium salts ------------------------------------------------------------------

FrmNH3::FrmNH3(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmNH3"));
    setWindowTitle(QStringLiteral("碳酸铵、硝酸铵、游离氨分析"));
    auto* page = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    page->addLayout(columns);
    auto* before = new QGroupBox(QStringLiteral("沉淀去除碳酸盐前"), this);
    before->setObjectName(QStringLiteral("Frame1"));
    auto* left = new QGridLayout(before);
    // None of the NH3 boxes are kept as members. Calculate finds them again by object name through
    // box(), so renaming any of them here breaks the lookups there. The sample defaults to 25.
    form::AddBox(left, 0, 0, QStringLiteral("txtVx0"), QStringLiteral("试样(ml)"),
                 QStringLiteral("Label1"))
        ->setText(QStringLiteral("25"));
    QLineEdit* cA = form::AddBox(left, 1, 0, QStringLiteral("txtcHCl"),
                                 QStringLiteral("盐酸(mol/L)"), QStringLiteral("Label2"));
    auto* cALabel = qobject_cast<QLabel*>(left->itemAtPosition(1, 0)->widget());
    connect(PickerButton(left, 1, 2, QStringLiteral("Command3")), &QPushButton::clicked, this,
            [cA, cALabel] {
                // After a pick, the concentration is rewritten through FormatNum with 4. The
                // mixed-alkali window, by contrast, keeps the picker's text unchanged.
                if (PickStdSolution(cA, cALabel)) cA->setText(Q(FormatNum(form::BoxValue(cA), 4)));
            });
    form::AddBox(left, 2, 0, QStringLiteral("txtVHcl0"), QStringLiteral("用量(ml)"),
                 QStringLiteral("Label3"));
    QLineEdit* cB = form::AddBox(left, 3, 0, QStringLiteral("txtCNaOH"),
                                 QStringLiteral("氢氧化钠(mol/L)"), QStringLiteral("Label4"));
    auto* cBLabel = qobject_cast<QLabel*>(left->itemAtPosition(3, 0)->widget());
    connect(PickerButton(left, 3, 2, QStringLiteral("Command4")), &QPushButton::clicked, this,
            [cB, cBLabel] {
                if (PickStdSolution(cB, cBLabel)) cB->setText(Q(FormatNum(form::BoxValue(cB), 4)));
            });
    form::AddBox(left, 4, 0, QStringLiteral("txtVNaOH"), QStringLiteral("用量(ml)"),
                 QStringLiteral("Label5"));
    columns->addWidget(before);

    auto* after = new QGroupBox(QStringLiteral("沉淀去除碳酸盐后"), this);
    after->setObjectName(QStringLiteral("Frame2"));
    auto* right = new QGridLayout(after);
    // The defaults are a 50 sample, diluted to 100, with 25 taken for the titration after the
    // carbonate is precipitated.
    form::AddBox(right, 0, 0, QStringLiteral("txtVx3"), QStringLiteral("试样(ml)"),
                 QStringLiteral("Label6"))
        ->setText(QStringLiteral("50"));
    form::AddBox(right, 1, 0, QStringLiteral("txtVxall"), QStringLiteral("稀释(ml)"),
                 QStringLiteral("Label7"))
        ->setText(QStringLiteral("100"));
    form::AddBox(right, 2, 0, QStringLiteral("txtVx1"), QStringLiteral("测样(ml)"),
                 QStringLiteral("Label8"))
        ->setText(QStringLiteral("25"));
    form::AddBox(right, 3, 0, QStringLiteral("TxtVHCl1"), QStringLiteral("盐酸用量(ml)"),
                 QStringLiteral("Label9"));
    // The right frame has four rows against the left's five. The stretch on the empty fifth row
    // keeps its boxes packed at the top.
    right->setRowStretch(4, 1);
    columns->addWidget(after);

    auto* frame = new QGroupBox(QStringLiteral("结果"), this);
    frame->setObjectName(QStringLiteral("Frame3"));
    auto* out = new QGridLayout(frame);
    // The results form a 2×2 block. The second pair starts in column 2 because each AddBox fills a
    // label column and a box column.
    form::AddBox(out, 0, 0, QStringLiteral("Text8"), QStringLiteral("游离氨(mol/L)"),
                 QStringLiteral("Label10"));
    form::AddBox(out, 0, 2, QStringLiteral("Text9"), QStringLiteral("碳酸铵(mol/L)"),
                 QStringLiteral("Label11"));
    form::AddBox(out, 1, 0, QStringLiteral("Text10"), QStringLiteral("硝酸铵(mol/L)"),
                 QStringLiteral("Label12"));
    form::AddBox(out, 1, 2, QStringLiteral("Text1"), QStringLiteral("总铵(mol/L)"),
                 QStringLiteral("Label13"));
    page->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    page->addLayout(buttons);
    QPushButton* calc =
        form::AddButton(buttons, QStringLiteral("Command1"), QStringLiteral("计算"));
    calc->setDefault(true);
    connect(calc, &QPushButton::clicked, this, [this] { Calculate(); });
    ApplyFormColors(this);
    // The four result boxes are locked by name, with the same names Calculate writes to.
    for (const char* name : {"Text8", "Text9", "Text10", "Text1"}) {
        SetTextBoxEditable(box(name), false);
    }
}

// findChild searches every descendant by object name and returns null when none matches. The names
// used with it must therefore stay unique within the dialog.
QLineEdit* FrmNH3::box(const char* name) const {
    return findChild<QLineEdit*>(QString::fromLatin1(name));
}

// The input maps as follows. The sample, HCl and NaOH concentrations and volumes come from before
// precipitation. The sample, dilution, aliquot and HCl volume come from after precipitation.
// Validation is left to AmmoniumCalc.
void FrmNH3::Calculate() {
    AmmoniumInput in;
    in.vx0 = form::BoxValue(box("txtVx0"));
    in.cA = form::BoxValue(box("txtcHCl"));
    in.vA0 = form::BoxValue(box("txtVHcl0"));
    in.cB = form::BoxValue(box("txtCNaOH"));
    in.vB = form::BoxValue(box("txtVNaOH"));
    in.vs = form::BoxValue(box("txtVx3"));
    in.vd = form::BoxValue(box("txtVxall"));
    in.va = form::BoxValue(box("txtVx1"));
    in.vA1 = form::BoxValue(box("TxtVHCl1"));
    const AmmoniumResult r = AmmoniumCalc(in);
    if (!r.ok) {
        ShowMessage(r.message);
        return;
    }
    // Each of the four amounts is formatted by AmmoniumText. The total goes to Text1, and the
    // others go to Text8 to Text10.
    box("Text1")->setText(Q(AmmoniumText(r.total)));
    box("Text8")->setText(Q(AmmoniumText(r.freeAmmonia)));
    box("Text9")->setText(Q(AmmoniumText(r.carbonate)));
    box("Text10")->setText(Q(AmmoniumText(r.nitrate)));
}

}  // namespace tavrix
