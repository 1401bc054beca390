// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/chem/frm_formula_generator.h"

#include <optional>

#include "data/value_text.h"
#include "engine/chem/salt.h"
#include "ui/chem/chem_windows.h"
#include "ui/common/formula_text.h"
#include "ui/common/window_helpers.h"
#include "ui_frm_formula_generator.h"

namespace tavrix {
namespace {

// Maps the combo's current row to the ion at the same index of the list it was filled from. No
// selection (index -1) or an index outside the list gives a null pointer.
const data::Ion* Chosen(const QComboBox* combo, const QVector<data::Ion>& ions) {
    const int i = combo->currentIndex();
    return i >= 0 && i < ions.size() ? &ions[i] : nullptr;
}

// Copies the ion's name, charge and formula into the engine's std::string form. A null ion gives
// an empty optional, which Generate then hands to GenerateSalt as a null pointer.
std::optional<chem::SaltIon> SaltIonOf(const data::Ion* ion) {
    if (!ion) return std::nullopt;
    return chem::SaltIon{ion->name.toStdString(), ion->charge, ion->formula.toStdString()};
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
    // The number in the first text box is passed to GenerateSalt as the water count of the
    // hydrate.
    const double water = QVal(ui_->Text1->text());

    // Unknown parts stay empty, as the generator never complains: the user sees what it made.
    const std::optional<chem::SaltIon> cation = SaltIonOf(Chosen(ui_->Combo1, cations_));
    const std::optional<chem::SaltIon> anion = SaltIonOf(Chosen(ui_->Combo2, anions_));
    const chem::Salt salt =
        chem::GenerateSalt(cation ? &*cation : nullptr, anion ? &*anion : nullptr, water, context);
    ui_->RtfChem->setPlainText(QString::fromStdString(salt.formula));
    // Lowers the count digits of the formula now in the box, so this must follow setPlainText.
    SubscriptFormulas(ui_->RtfChem);
    ui_->Text2->setText(QString::fromStdString(salt.name));
}

QString FrmFormulaGenerator::ChemName() const { return ui_->Text2->text().trimmed(); }

std::optional<GeneratedFormula> RunCompoundGenerator(QWidget* parent) {
    FrmFormulaGenerator generator(parent);
    // Only accept(), which the "关闭" button triggers, yields a result; "取消" and closing the window
    // both end here with no value.
    if (generator.exec() != QDialog::Accepted) return std::nullopt;
    return GeneratedFormula{generator.SetChemMol().trimmed(), generator.ChemName()};
}

QString RunFormulaGenerator(QWidget* parent) {
    const std::optional<GeneratedFormula> generated = RunCompoundGenerator(parent);
    // An empty string stands for a dialog that was not accepted.
    return generated ? generated->formula : QString();
}

}  // namespace tavrix
