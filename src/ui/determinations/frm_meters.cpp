// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/determinations/frm_meters.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "engine/determinations/determinations.h"
#include "engine/number/number_text.h"
#include "ui/common/form_kit.h"
#include "ui/common/prompt.h"
#include "ui/common/window_commands.h"
#include "ui/common/window_helpers.h"

namespace tavrix {
// ---- Ion meter -----------------------------------------------------------------------------

FrmIonMeter::FrmIonMeter(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm离子计测定"));
    setWindowTitle(QStringLiteral("离子计测定"));
    auto* page = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    form::AddLabel(grid, 0, 0, QStringLiteral("Label1"), QStringLiteral("浓度单位"));
    unit_ = new QComboBox(this);
    unit_->setObjectName(QStringLiteral("ComUnit"));
    // Index 0, "%", is selected in the constructor before the field states are first set.
    unit_->addItems({QStringLiteral("%"), QStringLiteral("g/L"), QStringLiteral("mg/L"),
                     QStringLiteral("mol/L")});
    grid->addWidget(unit_, 0, 1);
    molarMass_ = form::AddBox(grid, 1, 0, QStringLiteral("Text9"), QStringLiteral("计算摩尔量"),
                              QStringLiteral("Label9"));
    // The >> button reaches the formula-weight picker through window_commands, so this area
    // includes none of the chem area's headers.
    auto* pick = new QPushButton(QStringLiteral(">>"), this);
    pick->setObjectName(QStringLiteral("CmdSelBy"));
    // With autoDefault off, Enter pressed while >> has focus still triggers 计算 rather than the
    // picker.
    pick->setAutoDefault(false);
    pick->setMaximumWidth(36);
    grid->addWidget(pick, 1, 2);
    sample_ = form::AddBox(grid, 2, 0, QStringLiteral("Text1"), QStringLiteral("试样"),
                           QStringLiteral("Label2"));
    sample_->setToolTip(QStringLiteral("双击显示当前设置下的理论称样量"));
    sampleUnit_ = new QComboBox(this);
    sampleUnit_->setObjectName(QStringLiteral("Combo1"));
    // The sample unit is editable. Typed units reach UpdateFieldStates through currentTextChanged.
    sampleUnit_->setEditable(true);
    sampleUnit_->addItems({QStringLiteral("g"), QStringLiteral("ml")});
    grid->addWidget(sampleUnit_, 2, 2);
    density_ = form::AddBox(grid, 3, 0, QStringLiteral("TxtP"), QStringLiteral("密度g/ml"),
                            QStringLiteral("Label3"));
    density_->setToolTip(QStringLiteral("密度"));
    volume_ = form::AddBox(grid, 4, 0, QStringLiteral("Text2"), QStringLiteral("配制体积(ml)"),
                           QStringLiteral("Label4"));
    pX_ = form::AddBox(grid, 5, 0, QStringLiteral("Text4"), QStringLiteral("pX"),
                       QStringLiteral("Label5"));
    result_ = form::AddBox(grid, 6, 0, QStringLiteral("Text5"), QStringLiteral("离子浓度Cx"),
                           QStringLiteral("Label6"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    page->addLayout(buttons);
    QPushButton* calc =
        form::AddButton(buttons, QStringLiteral("Command1"), QStringLiteral("计算"));
    calc->setDefault(true);
    connect(calc, &QPushButton::clicked, this, [this] { Calculate(); });
    connect(form::AddButton(buttons, QStringLiteral("Command2"), QStringLiteral("清除")),
            &QPushButton::clicked, this, [this] {
                // Every input and the result are cleared. The two unit combos keep their choices.
                for (QLineEdit* box : {sample_, result_, pX_, molarMass_, volume_, density_}) {
                    box->clear();
                }
                // The result's tooltip is reset together with the boxes.
                result_->setToolTip(QString());
            });
    connect(form::AddButton(buttons, QStringLiteral("Command3"), QStringLiteral("取消")),
            &QPushButton::clicked, this, &QDialog::close);
    connect(pick, &QPushButton::clicked, this, [this] {
        const double m = PickFormulaWeight();
        // 0 means nothing was picked or the chem area serves no picker, so the molar-mass box
        // keeps its value.
        if (m != 0) molarMass_->setText(Q(FormatNum(m, 4)));
    });
    // The order matters: colours first, then the read-only result, then the states that follow
    // from the units, so ApplyFormColors does not undo the last two.
    ApplyFormColors(this);
    SetTextBoxEditable(result_, false);
    unit_->setCurrentIndex(0);
    // The initial states are set by a direct call, before the change signals are connected.
    UpdateFieldStates();
    // A change in either combo re-evaluates which boxes are editable.
    connect(unit_, &QComboBox::currentIndexChanged, this, [this] { UpdateFieldStates(); });
    connect(sampleUnit_, &QComboBox::currentTextChanged, this, [this] { UpdateFieldStates(); });
}

void FrmIonMeter::UpdateFieldStates() {
    const std::string unit = unit_->currentText().toStdString();
    SetTextBoxEditable(molarMass_, MolarMassNeeded(unit));
    // When DensityNeeded gives no answer, the density box keeps whatever state it had.
    if (const auto needed = DensityNeeded(unit, sampleUnit_->currentText().toStdString())) {
        SetTextBoxEditable(density_, *needed);
    }
}

void FrmIonMeter::Calculate() {
    IonMeterInput in;
    in.resultUnit = unit_->currentText().toStdString();
    in.sampleUnit = sampleUnit_->currentText().toStdString();
    in.molarMass = form::BoxValue(molarMass_);
    in.sample = form::BoxValue(sample_);
    in.density = form::BoxValue(density_);
    in.volume = form::BoxValue(volume_);
    in.pX = form::BoxValue(pX_);
    const OneResult r = IonMeterCalc(in);
    if (!r.ok) {
        ShowMessage(r.message);
        return;
    }
    // form::ShowResult gets the result box and the engine's text only when r.ok is true; otherwise
    // the message is shown and the box is left as it was.
    form::ShowResult(result_, Q(r.text));
}

// ---- Conductivity --------------------------------------------------------------------------

FrmConductivity::FrmConductivity(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmDDSg"));
    setWindowTitle(QStringLiteral("溶解固形物和电导率的测定"));
    auto* page = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("测定项目"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* options = new QHBoxLayout(frame);
    // The caption order gives the item index: 0 is D25, 1 is g/L, 2 is %.
    const QString captions[3] = {QStringLiteral("电导率D25"), QStringLiteral("固形物g/L"),
                                 QStringLiteral("固形物%")};
    for (int i = 0; i < 3; ++i) {
        option_[i] = new QRadioButton(captions[i], frame);
        option_[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        options->addWidget(option_[i]);
        connect(option_[i], &QRadioButton::clicked, this, [this, i] { SetItem(i); });
    }
    page->addWidget(frame);
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    struct Box {
        int index;
        const char* label;
        const char* text;
    };
    // The boxes are laid out in table order but stored by index. The cell constant (box 4) is the
    // top row and the result (box 5) the last. Dilution and density start at "1".
    const Box boxes[] = {
        {4, "电导常数", ""},           {1, "温度", ""},
        {2, "测定电导率   ms/cm", ""}, {3, "稀释倍数", "1"},
        {6, "原液密度   g/ml", "1"},   {5, "电导率D25", ""}};  // a result box starts empty
    int row = 0;
    for (const Box& b : boxes) {
        text_[b.index] =
            form::AddBox(grid, row++, 0, QStringLiteral("Text%1").arg(b.index),
                         QString::fromUtf8(b.label), QStringLiteral("Label%1").arg(b.index));
        text_[b.index]->setText(QString::fromUtf8(b.text));
    }
    // After the loop, row - 1 is the result's row. Its label is renamed by SetItem to the chosen
    // item's caption.
    resultLabel_ = qobject_cast<QLabel*>(grid->itemAtPosition(row - 1, 0)->widget());
    auto* note = new QLabel(QStringLiteral("本测定计算仅用于没有自校准功能的电率仪。"), this);
    note->setObjectName(QStringLiteral("Label7"));
    page->addWidget(note);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    page->addLayout(buttons);
    QPushButton* calc =
        form::AddButton(buttons, QStringLiteral("Command1"), QStringLiteral("计算"));
    calc->setDefault(true);
    connect(calc, &QPushButton::clicked, this, [this] { Calculate(); });
    connect(form::AddButton(buttons, QStringLiteral("Command2"), QStringLiteral("清除")),
            &QPushButton::clicked, this, [this] {
                // Only temperature, reading, dilution and result are cleared. The cell constant
                // and density are kept between measurements.
                for (int i : {1, 3, 2, 5}) text_[i]->clear();
            });
    QPushButton* close =
        form::AddButton(buttons, QStringLiteral("Command3"), QStringLiteral("关闭"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    ApplyFormColors(this);
    // Option 0 is checked directly without SetItem. The result label keeps its table caption, and
    // the density box stays read-only until the % item is chosen.
    SetTextBoxEditable(text_[5], false);
    option_[0]->setChecked(true);
    SetTextBoxEditable(text_[6], false);
}

void FrmConductivity::SetItem(int item) {
    item_ = item;
    option_[item]->setChecked(true);
    // Density and result are cleared on each change of item.
    text_[6]->clear();
    text_[5]->clear();
    resultLabel_->setText(option_[item]->text());
    // Density is typed only for item 2, 固形物%.
    SetTextBoxEditable(text_[6], item == 2);
}

void FrmConductivity::Calculate() {
    ConductivityInput in;
    // The radio index is cast straight to ConductivityItem, so the caption order must stay in step
    // with that enum's values.
    in.item = static_cast<ConductivityItem>(item_);
    in.cellConstant = form::BoxValue(text_[4]);
    in.temperature = form::BoxValue(text_[1]);
    in.reading = form::BoxValue(text_[2]);
    in.dilution = form::BoxValue(text_[3]);
    // Density is read even when its box is read-only. Its starting value is "1".
    in.density = form::BoxValue(text_[6]);
    const OneResult r = ConductivityCalc(in);
    if (!r.ok) {
        ShowMessage(r.message);
        return;
    }
    text_[5]->setText(Q(r.text));
}

}  // namespace tavrix
