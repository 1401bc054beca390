// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/solutions/frm_conversion.h"

#include <QVBoxLayout>

#include "data/value_text.h"
#include "engine/solutions/conversion.h"
#include "ui/common/form_kit.h"
#include "ui/common/prompt.h"
#include "ui/common/window_commands.h"
#include "ui/common/window_helpers.h"
#include "ui/solutions/formula_pair.h"

namespace tavrix {

FrmConcentration::FrmConcentration(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm浓度转化"));
    setWindowTitle(QStringLiteral("浓度单位转换"));
    // UnitsChosen and Calculate cast the combo indices to ConversionUnit, so this order must match
    // the enum's values.
    const QStringList units = {QStringLiteral("%"), QStringLiteral("g/L"), QStringLiteral("mol/L")};
    value_ = form::Box(this, QStringLiteral("Text4_0"));
    from_ = form::Combo(this, QStringLiteral("Combo1_0"), units);
    to_ = form::Combo(this, QStringLiteral("Combo1_1"), units);
    result_ = form::Box(this, QStringLiteral("Text4_1"));
    text2_ = form::Box(this, QStringLiteral("Text2"));
    text5_ = form::Box(this, QStringLiteral("Text5"));
    auto* command2 = form::Button(this, QStringLiteral("Command2"), QStringLiteral("计算"));
    auto* command3 = form::Button(this, QStringLiteral("Command3"), QStringLiteral("清除"));
    auto* command1 = form::Button(this, QStringLiteral("Command1"), QStringLiteral(">>"));
    command1->setToolTip(QStringLiteral("式量计算"));
    // Enter in the dialog runs the calculation.
    command2->setDefault(true);

    auto* grid = new QGridLayout;
    const auto label = [this](const char* name, const char* text) {
        return form::Label(this, QString::fromUtf8(name), QString::fromUtf8(text));
    };
    form::Row(grid, label("Label1", "浓度"), value_, from_);
    form::Row(grid, label("Label2", "变换为"), result_, to_);
    form::Row(grid, label("Label3", "密度g/ml"), text2_);
    form::Row(grid, label("Label4", "计算式量"), text5_, command1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(form::ButtonRow({command2, command3}));

    ApplyFormColors(this);
    form::SetOutput(result_, true);
    // Setting "g/L" as the target before the connections are made triggers nothing. UnitsChosen is
    // called once by hand at the end instead.
    to_->setCurrentIndex(1);
    connect(from_, &QComboBox::currentIndexChanged, this, &FrmConcentration::UnitsChosen);
    connect(to_, &QComboBox::currentIndexChanged, this, &FrmConcentration::UnitsChosen);
    connect(command2, &QPushButton::clicked, this, &FrmConcentration::Calculate);
    connect(command3, &QPushButton::clicked, this, [this] {
        ClearTextBoxes({value_, result_, text2_, text5_});
    });
    connect(command1, &QPushButton::clicked, this, [this] {
        // A weight of 0 from the picker leaves the formula-weight box as it was. The result is
        // cleared either way, since the inputs may have changed.
        const double m = PickFormulaWeight();
        if (m != 0) text5_->setText(QShortestText(m));
        result_->clear();
    });
    UnitsChosen();
}

void FrmConcentration::UnitsChosen() {
    // The indices stand for units in the order of the list: %, g/L, mol/L.
    const int a = from_->currentIndex(), b = to_->currentIndex();
    const bool differ = a != b;
    const auto has = [a, b](solutions::ConversionUnit u) {
        return a == static_cast<int>(u) || b == static_cast<int>(u);
    };
    // Density is an input only when the units differ and one of them is %. The formula weight is
    // an input only when they differ and one is mol/L. For example, % to mol/L needs both, g/L to
    // mol/L needs only the weight, and equal units need neither.
    form::SetOutput(text2_, !(differ && has(solutions::ConversionUnit::Percent)));
    form::SetOutput(text5_, !(differ && has(solutions::ConversionUnit::MolPerL)));
    // A unit change makes any shown result stale, so it is cleared.
    result_->clear();
}

void FrmConcentration::Calculate() {
    // All four boxes are read as numbers on every calculation, including boxes the chosen units do
    // not use, and are narrowed to float.
    const solutions::ConversionResult r = solutions::ConvertConcentration(
        static_cast<float>(QVal(value_->text())),
        static_cast<solutions::ConversionUnit>(from_->currentIndex()),
        static_cast<solutions::ConversionUnit>(to_->currentIndex()),
        static_cast<float>(QVal(text2_->text())), static_cast<float>(QVal(text5_->text())));
    // A non-empty message means the conversion failed. The old result is cleared, so no stale
    // value stays next to the message.
    if (!r.message.Empty()) {
        result_->clear();
        ShowMessage(r.message);
        return;
    }
    result_->setText(QString::fromStdString(r.text));
}

// ---------------------------------------------------------------------------------------------

FrmFactor::FrmFactor(Kind kind, QWidget* parent) : QDialog(parent), kind_(kind) {
    // The Content kind adds two concentration rows: text2_ as input and text3_ as output. For the
    // other kind these rows are never built. Later code tests text3_, and reads text2_ only for
    // Content.
    const bool content = kind == Kind::Content;
    setObjectName(content ? QStringLiteral("Frm含量换算") : QStringLiteral("Hs换算系数"));
    setWindowTitle(content ? QStringLiteral("不同式量的百分含量换算")
                           : QStringLiteral("换算系数\u3000"));
    for (int i = 0; i < 2; ++i) {
        // Both formula lists are editable and offer every compound formula, so any formula can
        // still be typed.
        formulas_[i] = form::Combo(this, QStringLiteral("Combo1_%1").arg(i), {}, true);
        FillFormulas(formulas_[i]);
    }
    combo2_ = form::Combo(this, QStringLiteral("Combo2"), {});
    text1_ = form::Box(this, QStringLiteral("Text1"));
    auto* command3 = form::Button(this, QStringLiteral("Command3"), QStringLiteral("计算"));
    auto* command1 = form::Button(this, QStringLiteral("Command1"), QStringLiteral("取消"));
    auto* command2 = form::Button(this, QStringLiteral("Command2"), QStringLiteral("关闭"));
    command3->setDefault(true);

    auto* grid = new QGridLayout;
    const auto label = [this](const char* name, const char* text) {
        return form::Label(this, QString::fromUtf8(name), QString::fromUtf8(text));
    };
    form::Row(grid, label("Label1_0", "原化学式"), formulas_[0]);
    form::Row(grid, label("Label1_1", "转化后化学式"), formulas_[1]);
    form::Row(grid, label("Label2", "关联主元素"), combo2_);
    form::Row(grid, label("Label3", "换算系数"), text1_);
    if (content) {
        text2_ = form::Box(this, QStringLiteral("Text2"));
        text3_ = form::Box(this, QStringLiteral("Text3"));
        form::Row(grid, label("Label4", "浓度%"), text2_);
        form::Row(grid, label("Label5", "浓度%"), text3_);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(form::ButtonRow({command3, command1, command2}));

    ApplyFormColors(this);
    form::SetOutput(text1_, true);
    if (text3_) form::SetOutput(text3_, true);
    // A new converted formula refills the element list from formula 1, which changes combo2_ and
    // so refreshes the tooltip. A change to the original formula or the element refreshes the
    // tooltip directly.
    connect(formulas_[1], &QComboBox::currentTextChanged, this, &FrmFactor::ConvertedChanged);
    connect(formulas_[0], &QComboBox::currentTextChanged, this, &FrmFactor::ElementChosen);
    connect(combo2_, &QComboBox::currentTextChanged, this, &FrmFactor::ElementChosen);
    connect(command3, &QPushButton::clicked, this, &FrmFactor::Calculate);
    connect(command1, &QPushButton::clicked, this, [this] {
        // The factor box is emptied before reject, so a caller that reads Factor() after a cancel
        // gets the value of an empty box.
        text1_->clear();
        reject();
    });
    connect(command2, &QPushButton::clicked, this, [this] {
        // The factor kind accepts on close, so a caller running exec() can tell the dialog ended
        // with a result and read Factor().
        if (kind_ == Kind::Content) {
            close();
        } else {
            accept();
        }
    });
}

// The factor is read back from the output box, so it reflects the last successful Calculate.
float FrmFactor::Factor() const { return static_cast<float>(QVal(text1_->text())); }

void FrmFactor::ConvertedChanged() { FillElements(combo2_, formulas_[1]->currentText()); }

void FrmFactor::ElementChosen() {
    // With no element chosen, the tooltip is removed rather than showing counts for an empty
    // symbol.
    if (combo2_->currentText().isEmpty()) {
        combo2_->setToolTip({});
        return;
    }
    combo2_->setToolTip(ElementCountTip(ReadFormulaPair(
        formulas_[0]->currentText(), formulas_[1]->currentText(), combo2_->currentText())));
}

void FrmFactor::Calculate() {
    const QString f0 = formulas_[0]->currentText().trimmed();
    const QString f1 = formulas_[1]->currentText().trimmed();
    const QString element = combo2_->currentText().trimmed();
    // All three entries are required before the formulas are read. Otherwise an empty pair is
    // passed with complete set to false, and the engine supplies the message.
    const bool complete = !f0.isEmpty() && !f1.isEmpty() && !element.isEmpty();
    const solutions::FormulaPair pair =
        complete ? ReadFormulaPair(f0, f1, element) : solutions::FormulaPair{};
    const solutions::FactorResult r =
        kind_ == Kind::Content ? solutions::ConvertContent(pair, complete, QVal(text2_->text()))
                               : solutions::ConversionFactor(pair, complete);
    // On failure the message is shown and the previous outputs and tooltips are left unchanged.
    if (!r.message.Empty()) {
        ShowMessage(r.message);
        return;
    }
    text1_->setText(QString::fromStdString(r.text));
    if (text3_) text3_->setText(QString::fromStdString(r.content));
    // After a success, each formula's tooltip shows its formula weight.
    formulas_[0]->setToolTip(QShortestText(pair.weight0));
    formulas_[1]->setToolTip(QShortestText(pair.weight1));
}

}  // namespace tavrix
