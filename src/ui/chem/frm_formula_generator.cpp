// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/chem/frm_formula_generator.h"

#include "data/value_text.h"
#include "engine/chem/int_matrix.h"
#include "ui/chem/chem_windows.h"
#include "ui/chem/formula_text.h"
#include "ui/common/window_helpers.h"
#include "ui_frm_formula_generator.h"

namespace tavrix {
namespace {

const data::Ion* Chosen(const QComboBox* combo, const QVector<data::Ion>& ions) {
    const int i = combo->currentIndex();
    return i >= 0 && i < ions.size() ? &ions[i] : nullptr;
}

// Elements in an ion's formula: a polyatomic ion is written in parentheses when it takes a count.
int ElementKinds(const QString& formula, const chem::FormulaContext& context) {
    std::string text = formula.toStdString();
    return static_cast<int>(chem::ElementSymbols(text, context).size());
}

}  // namespace

FrmFormulaGenerator::FrmFormulaGenerator(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::FrmFormulaGenerator>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Frm化学式生成器"));
    ApplyFormColors(this);
    // The combos are indexed like these lists, so two ions of the same name stay apart.
    cations_ = data::Ions(QStringLiteral("阳"));
    anions_ = data::Ions(QStringLiteral("阴"));
    for (const data::Ion& ion : cations_) ui_->Combo1->addItem(ion.name);
    for (const data::Ion& ion : anions_) ui_->Combo2->addItem(ion.name);
    SetTextBoxEditable(ui_->Text2, false);

    connect(ui_->cmdOK, &QPushButton::clicked, this, [this] { Generate(); });
    connect(ui_->cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->Command1, &QPushButton::clicked, this, &QDialog::reject);
}

FrmFormulaGenerator::~FrmFormulaGenerator() = default;

QString FrmFormulaGenerator::SetChemMol() const { return ui_->RtfChem->toPlainText(); }

void FrmFormulaGenerator::Generate() {
    const data::FormulaData formulaData = data::LoadFormulaData();
    const chem::FormulaContext context = formulaData.Context();
    const data::Ion* cation = Chosen(ui_->Combo1, cations_);
    const data::Ion* anion = Chosen(ui_->Combo2, anions_);
    const double water = QVal(ui_->Text1->text());

    // Unknown parts stay empty, as the generator never complains: the user sees what it made.
    QString formula;
    if (cation && anion) {
        // Cross the charges: the cation takes the anion's charge as its count and vice versa,
        // both divided by their common divisor (Cu2+ with SO4 2- gives CuSO4).
        const std::int64_t g = chem::Gcd(cation->charge, -anion->charge);
        const std::int64_t p = g != 0 ? cation->charge / g : 0;  // the anion's count
        const std::int64_t q = g != 0 ? -anion->charge / g : 0;  // the cation's count
        QString c = cation->formula;
        QString a = anion->formula;
        if (q > 1 && ElementKinds(c, context) > 1) c = '(' + c + ')';
        if (p > 1 && ElementKinds(a, context) > 1) a = '(' + a + ')';
        formula = c + (q > 1 ? QString::number(q) : QString()) + a +
                  (p > 1 ? QString::number(p) : QString());
    }
    if (water > 0 && !formula.isEmpty()) formula += '&' + QShortestText(water) + "H2O";
    ui_->RtfChem->setPlainText(formula);
    SubscriptFormulas(ui_->RtfChem);

    QString name;
    if (anion) name = anion->name + (anion->name.size() == 1 ? QStringLiteral("化") : QString());
    if (cation) name += cation->name;
    if (water > 0 && !name.isEmpty()) name += "合" + QShortestText(water) + "水";
    ui_->Text2->setText(name);
}

QString PickGeneratedFormula(QWidget* parent) {
    FrmFormulaGenerator generator(parent);
    if (generator.exec() != QDialog::Accepted) return {};
    return generator.SetChemMol().trimmed();
}

}  // namespace tavrix
