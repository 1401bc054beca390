// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/workbench/weighing_panels.h"

#include <QCheckBox>

#include "data/value_text.h"
#include "ui/common/window_helpers.h"
#include "ui_frm_main.h"

namespace tavrix {
namespace {

// Formats a stored factor with as many decimals as QDecimalPlaces finds in it; the optional is
// dereferenced without a check, so callers pass only a factor that holds a value.
QString FactorText(const std::optional<double>& factor) {
    const QVariant v(*factor);
    return QFormatNum(v, QDecimalPlaces(v));
}

// Gram value to display text through MassText, as the QString the result boxes take.
QString Mass(double grams) { return QString::fromStdString(MassText(grams)); }

}  // namespace

// Text13 and Text25 receive the precipitate and sample masses that ShowGravimetricMasses writes,
// so they are read-only; the input and output boxes alike start empty.
void WeighingPanels::GravimetricShown() {
    SetTextBoxEditable(ui_.Text13, false);
    SetTextBoxEditable(ui_.Text25, false);
    ClearTextBoxes({ui_.Text15, ui_.Text25, ui_.Text26, ui_.Text13, ui_.Text23, ui_.Text24});
}

// Text20, Text22 and Text14 are the sample, solids and loss boxes filled by ShowDryingMasses,
// hence read-only.
void WeighingPanels::DryingShown() {
    SetTextBoxEditable(ui_.Text14, false);
    SetTextBoxEditable(ui_.Text22, false);
    SetTextBoxEditable(ui_.Text20, false);
    ClearTextBoxes({ui_.Text17, ui_.Text18, ui_.Text20, ui_.Text19, ui_.Text14, ui_.Text22});
}

void WeighingPanels::LoadGravimetric(const data::MethodParameters& method) {
    const data::GravimetricParameters& g = method.gravimetric;
    // Only fields present in the stored method overwrite the boxes; an absent multiple or factor
    // leaves the text already there.
    if (g.multiple) ui_.Text10->setText(ValueText(QVariant(*g.multiple)));
    if (g.factor) ui_.Text11->setText(FactorText(g.factor));
}

void WeighingPanels::LoadDrying(const data::MethodParameters& method) {
    const data::DryingParameters& d = method.drying;
    // Unlike the gravimetric factor, an absent drying factor is written as 1, so the box never
    // keeps a previous method's value.
    ui_.Text30->setText(d.factor ? FactorText(d.factor) : QStringLiteral("1"));
    if (d.solids) ui_.Check3->setChecked(*d.solids);
}

GravimetricInput WeighingPanels::GravimetricInputs(int digits) const {
    GravimetricInput in;
    in.dish = QVal(ui_.Text15->text());
    in.dishSample = QVal(ui_.Text26->text());
    in.dishP = QVal(ui_.Text24->text());
    in.dishPrecipitate = QVal(ui_.Text23->text());
    in.multiple = GravimetricMultiple();
    in.factor = GravimetricFactor();
    in.digits = digits;
    return in;
}

DryingInput WeighingPanels::DryingInputs(int digits) const {
    DryingInput in;
    in.dish = QVal(ui_.Text17->text());
    in.dishSample = QVal(ui_.Text18->text());
    in.dishDried = QVal(ui_.Text19->text());
    in.factor = DryingFactor();
    in.solids = Solids();
    in.digits = digits;
    return in;
}

void WeighingPanels::ShowGravimetricMasses(const GravimetricResult& r) {
    ui_.Text25->setText(Mass(r.sampleMass));
    ui_.Text13->setText(Mass(r.precipitateMass));
}

void WeighingPanels::ShowDryingMasses(const DryingResult& r) {
    // The sample mass goes to Text20 through ShowDryingSample, then solids and loss go to Text22
    // and Text14.
    ShowDryingSample(r.sampleMass);
    ui_.Text22->setText(Mass(r.solidsMass));
    ui_.Text14->setText(Mass(r.lossMass));
}

void WeighingPanels::ShowDryingSample(double sampleMass) { ui_.Text20->setText(Mass(sampleMass)); }

// Empty dish (Text15) and dish with sample (Text26) go to SampleMass; RunEstimate subtracts the
// same pair of boxes directly.
double WeighingPanels::GravimetricSampleMass() const {
    return SampleMass(QVal(ui_.Text15->text()), QVal(ui_.Text26->text()));
}
double WeighingPanels::GravimetricMultiple() const { return QVal(ui_.Text10->text()); }
double WeighingPanels::GravimetricFactor() const { return QVal(ui_.Text11->text()); }
double WeighingPanels::DryingSampleMass() const {
    return SampleMass(QVal(ui_.Text17->text()), QVal(ui_.Text18->text()));
}
double WeighingPanels::DryingFactor() const { return QVal(ui_.Text30->text()); }
bool WeighingPanels::Solids() const { return ui_.Check3->isChecked(); }

// Both fields are always set from the boxes as they read now, even where LoadGravimetric found
// them absent.
void WeighingPanels::CollectGravimetric(data::MethodParameters& method) const {
    method.gravimetric.multiple = GravimetricMultiple();
    method.gravimetric.factor = GravimetricFactor();
}

void WeighingPanels::CollectDrying(data::MethodParameters& method) const {
    method.drying.solids = Solids();
    method.drying.factor = DryingFactor();
}

// The same six boxes GravimetricShown empties; their read-only state is left as it is.
void WeighingPanels::ClearGravimetricInputs() {
    ClearTextBoxes({ui_.Text13, ui_.Text15, ui_.Text26, ui_.Text23, ui_.Text24, ui_.Text25});
}

void WeighingPanels::ClearDryingInputs() {
    ClearTextBoxes({ui_.Text17, ui_.Text18, ui_.Text19, ui_.Text20, ui_.Text14, ui_.Text22});
}

}  // namespace tavrix
