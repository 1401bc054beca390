// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/solutions/frm_ph.h"

#include <QVBoxLayout>

#include "data/value_text.h"
#include "engine/solutions/ph.h"
#include "ui/common/field_value_picker.h"
#include "ui/common/form_kit.h"
#include "ui/common/prompt.h"
#include "ui/common/window_commands.h"
#include "ui/common/window_helpers.h"

namespace tavrix {
namespace {

// Per solution type: the label of Text2, the label of Text4 (empty: unused) and the preset.
struct TypeRow {
    // Shown in combo1_.
    const char* name;
    // Label for Text2. Empty keeps the default "Ka".
    const char* label2;
    // Label for Text4. Empty leaves Text4 as output (unused) and its label "Ka2".
    const char* label4;
    // Text put into Text2 when the type is chosen.
    const char* preset2;
};
// TypeChosen casts the row index to solutions::SolutionType, so rows must stay in the enum's
// order. Both buffer rows preset their constant to 4.74.
constexpr TypeRow kTypes[solutions::kSolutionTypeCount] = {
    {"强酸溶液", "", "", ""},
    {"强碱溶液", "", "", ""},
    {"一元弱酸", "pKa", "", ""},
    {"一元弱碱", "pKb", "", ""},
    {"多元弱酸", "pKa1", "pKa2", ""},
    {"多元弱碱", "pKb1", "pKb2", ""},
    {"强酸强碱盐", "", "", ""},
    {"强酸弱碱盐", "pKb", "", ""},
    {"弱酸强碱盐", "pKa", "", ""},
    {"弱酸弱碱盐", "pKa", "pKb", ""},
    {"氨－氯化氨缓冲溶液", "pKb", "氯化氨浓度", "4.74"},
    {"乙酸－乙酸钠缓冲溶液", "pKa", "乙酸钠浓度", "4.74"},
};

}  // namespace

// Builds the type combo, four labelled boxes and the pick button.
FrmPH::FrmPH(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmPH"));
    setWindowTitle(QStringLiteral("酸碱溶液PH计算"));
    QStringList types;
    for (const TypeRow& t : kTypes) types << QString::fromUtf8(t.name);
    combo1_ = form::Combo(this, QStringLiteral("Combo1"), types);
    label1_ = form::Label(this, QStringLiteral("Label1"), QStringLiteral("浓度(mol/L)"));
    label2_ = form::Label(this, QStringLiteral("Label2"), QStringLiteral("Ka"));
    label4_ = form::Label(this, QStringLiteral("Label4"), QStringLiteral("Ka2"));
    text1_ = form::Box(this, QStringLiteral("Text1"));
    text2_ = form::Box(this, QStringLiteral("Text2"));
    text4_ = form::Box(this, QStringLiteral("Text4"));
    text3_ = form::Box(this, QStringLiteral("Text3"));
    auto* command1 = form::Button(this, QStringLiteral("Command1"), QStringLiteral("计算"));
    auto* command2 = form::Button(this, QStringLiteral("Command2"), QStringLiteral("清除"));
    auto* command3 = form::Button(this, QStringLiteral("Command3"), QStringLiteral("关闭"));
    auto* command4 = form::Button(this, QStringLiteral("Command4"), QStringLiteral(">>"));
    command4->setToolTip(QStringLiteral("从电离常数表中选取"));
    command1->setDefault(true);

    auto* grid = new QGridLayout;
    form::Row(grid, form::Label(this, QStringLiteral("Label5"), QStringLiteral("溶液类型")),
              combo1_);
    form::Row(grid, label1_, text1_);
    form::Row(grid, label2_, text2_, command4);
    form::Row(grid, label4_, text4_);
    form::Row(grid, form::Label(this, QStringLiteral("Label3"), QStringLiteral("PH值")), text3_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(form::ButtonRow({command1, command2, command3}));

    ApplyFormColors(this);
    connect(combo1_, &QComboBox::currentIndexChanged, this, &FrmPH::TypeChosen);
    connect(command1, &QPushButton::clicked, this, &FrmPH::Calculate);
    connect(command2, &QPushButton::clicked, this, [this] {
        ClearTextBoxes({text1_, text2_, text3_, text4_});
    });
    connect(command3, &QPushButton::clicked, this, &QDialog::close);
    connect(command4, &QPushButton::clicked, this, &FrmPH::FetchConstants);

    // Sets the labels and boxes for the first type. text3_ is then marked as output and taken out
    // of the focus chain, since it only shows results.
    TypeChosen(0);
    form::SetOutput(text3_, true);
    text3_->setFocusPolicy(Qt::NoFocus);
}

// Resets every label and box to the default state, then applies the row. The boxes are cleared
// before the preset is written, or the preset would be wiped. Example: 氨－氯化氨缓冲溶液 gives label2
// "pKb", an editable Text4 labelled 氯化氨浓度, Text2 "4.74" and label1 氨浓度.
void FrmPH::TypeChosen(int type) {
    if (type < 0 || type >= solutions::kSolutionTypeCount) return;
    type_ = type;
    const TypeRow& row = kTypes[type];
    form::SetOutput(text4_, true);
    form::SetOutput(text1_, false);
    form::SetOutput(text2_, false);
    label2_->setText(QStringLiteral("Ka"));
    label4_->setText(QStringLiteral("Ka2"));
    ClearTextBoxes({text1_, text2_, text3_, text4_});
    if (*row.label2) label2_->setText(QString::fromUtf8(row.label2));
    if (*row.label4) {
        label4_->setText(QString::fromUtf8(row.label4));
        form::SetOutput(text4_, false);
    }
    text2_->setText(QString::fromUtf8(row.preset2));
    using T = solutions::SolutionType;
    const auto t = static_cast<T>(type);
    // Strong acids and bases take no constant, so Text2 becomes output.
    if (t == T::StrongAcid || t == T::StrongBase) form::SetOutput(text2_, true);
    // A strong-acid-strong-base salt needs no input: both inputs become output and the pH is set
    // to 7 directly.
    if (t == T::NeutralSalt) {
        form::SetOutput(text1_, true);
        form::SetOutput(text2_, true);
        text3_->setText(QStringLiteral("7"));
    }
    label1_->setText(t == T::AmmoniaBuffer   ? QStringLiteral("氨浓度")
                     : t == T::AcetateBuffer ? QStringLiteral("乙酸浓度")
                                             : QStringLiteral("浓度(mol/L)"));
}

// Text4 is read here rather than passed in. On an engine message, the message is shown and an
// empty string is returned, so Calculate clears the pH box.
QString FrmPH::PH(int type, float concentration, double pK1) {
    const solutions::PhResult r = solutions::PH(static_cast<solutions::SolutionType>(type),
                                                concentration, pK1, QVal(text4_->text()));
    if (!r.message.Empty()) {
        ShowMessage(r.message);
        return {};
    }
    return QString::fromStdString(r.text);
}

void FrmPH::Calculate() {
    const auto c = static_cast<float>(QVal(text1_->text()));
    text3_->setText(PH(type_, c, QVal(text2_->text())));
}

// A picked entry may hold two constants separated by '/'. Example: "2.12/7.20" puts 2.12 in Text2
// and 7.20 in Text4; a single value fills only Text2.
void FrmPH::FetchConstants() {
    const QString picked =
        PickFieldValue(QStringLiteral("电离常数"), QStringLiteral("名称"), QStringLiteral("PK"));
    if (picked.isEmpty()) return;
    const QStringList parts = picked.split(QLatin1Char('/'));
    text2_->setText(parts.value(0).trimmed());
    if (parts.size() > 1) text4_->setText(parts.value(1).trimmed());
}

// ---------------------------------------------------------------------------------------------

namespace {

// One row per combo1_ mode, giving the input label then the result label. Modes 2 and 3 swap the
// direction of 0 and 1.
const char* const kPxLabels[4][2] = {
    {"pX=", "C(mol/L)="},
    {"pX=", "C(mg/L)="},
    {"C(mol/L)=", "pX="},
    {"C(mg/L)=", "pX="},
};

}  // namespace

// Builds the mode combo, input, formula-weight and result boxes, then sets up mode 0.
FrmPXConvert::FrmPXConvert(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmPK和K转换"));
    setWindowTitle(QStringLiteral("pX和Cx转换"));
    combo1_ = form::Combo(this, QStringLiteral("Combo1"),
                          {QStringLiteral("pX转换为C(mol/L)"), QStringLiteral("pX转换为C(mg/L)"),
                           QStringLiteral("C(mol/L)转换为pX"), QStringLiteral("C(mg/L)转换为pX")});
    label1_ = form::Label(this, QStringLiteral("Label1"), {});
    label2_ = form::Label(this, QStringLiteral("Label2"), {});
    text1_ = form::Box(this, QStringLiteral("Text1"));
    text3_ = form::Box(this, QStringLiteral("Text3"));
    text2_ = form::Box(this, QStringLiteral("Text2"));
    auto* command1 = form::Button(this, QStringLiteral("Command1"), QStringLiteral("转换"));
    auto* command2 = form::Button(this, QStringLiteral("Command2"), QStringLiteral("清除"));
    auto* cmdSelBy = form::Button(this, QStringLiteral("CmdSelBy"), QStringLiteral(">>"));
    cmdSelBy->setToolTip(QStringLiteral("式量计算"));
    command1->setDefault(true);

    auto* grid = new QGridLayout;
    form::Row(grid, form::Label(this, QStringLiteral("Label4"), QStringLiteral("转换方式")),
              combo1_);
    form::Row(grid, label1_, text1_);
    form::Row(grid, form::Label(this, QStringLiteral("Label3"), QStringLiteral("式量")), text3_,
              cmdSelBy);
    form::Row(grid, label2_, text2_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(form::ButtonRow({command1, command2}));

    ApplyFormColors(this);
    form::SetOutput(text2_, true);
    connect(combo1_, &QComboBox::currentIndexChanged, this, &FrmPXConvert::ModeChosen);
    connect(command1, &QPushButton::clicked, this, &FrmPXConvert::Convert);
    connect(command2, &QPushButton::clicked, this, [this] { ClearTextBoxes({text1_, text2_}); });
    connect(cmdSelBy, &QPushButton::clicked, this, [this] {
        const double m = PickFormulaWeight();
        // A returned 0 leaves the formula-weight box unchanged.
        if (m != 0) text3_->setText(QShortestText(m));
    });
    ModeChosen(0);
}

// Modes 1 and 3 involve mg/L and so need a formula weight. That box is editable only for them; for
// the mol/L modes it is set as output.
void FrmPXConvert::ModeChosen(int mode) {
    if (mode < 0 || mode > 3) return;
    ClearTextBoxes({text1_, text2_, text3_});
    label1_->setText(QString::fromUtf8(kPxLabels[mode][0]));
    label2_->setText(QString::fromUtf8(kPxLabels[mode][1]));
    form::SetOutput(text3_, !(mode == 1 || mode == 3));
}

// combo1_'s index is cast to solutions::PxMode, so the four entries must keep the enum's order. An
// engine message is shown and the previous result is left in place.
void FrmPXConvert::Convert() {
    const solutions::PxResult r =
        solutions::ConvertPx(static_cast<solutions::PxMode>(combo1_->currentIndex()),
                             QVal(text1_->text()), QVal(text3_->text()));
    if (!r.message.Empty()) {
        ShowMessage(r.message);
        return;
    }
    text2_->setText(QString::fromStdString(r.text));
}

}  // namespace tavrix
