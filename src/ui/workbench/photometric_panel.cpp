// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/workbench/photometric_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "data/value_text.h"
#include "ui/common/window_helpers.h"
#include "ui/workbench/workbench_state.h"
#include "ui_frm_main.h"

namespace tavrix {

// activated fires only on a user's choice, so the index changes made by Load and FillCurveList
// never reach CurveChosen through this connection; Load calls it itself.
PhotometricPanel::PhotometricPanel(Ui::FrmMain& ui, WorkbenchState& state, QObject* parent)
    : QObject(parent), ui_(ui), state_(state) {
    connect(ui_.Combo1, &QComboBox::activated, this, [this] { CurveChosen(); });
    // Check1 is set only by CurveChosen; each change of its state clears the absorbances and swaps
    // between the single box and the pair.
    connect(ui_.Check1, &QCheckBox::toggled, this, [this](bool on) { DualWavelengthChanged(on); });
    // Each click flips the sample unit held in the shared state, which SampleAmount and Inputs
    // both read.
    connect(ui_.Command1, &QPushButton::clicked, this,
            [this] { SetSampleInMl(!state_.photometricSampleInMl); });
    ui_.Check1->setVisible(false);  // records whether the curve is dual-wavelength; never shown
}

void PhotometricPanel::SetSampleInMl(bool inMl) {
    state_.photometricSampleInMl = inMl;
    ui_.Label4_11->setText(inMl ? QStringLiteral("试样(ml)") : QStringLiteral("试样(g)"));
}

void PhotometricPanel::FillCurveList() {
    // The blocker keeps the clear and refill from emitting signals. Index -1 afterwards leaves no
    // curve chosen, so HasCurve is false until the user or Load picks one.
    const QSignalBlocker block(ui_.Combo1);
    ui_.Combo1->clear();
    for (const data::CurveInfo& c : data::Curves()) ui_.Combo1->addItem(c.name, c.id);
    ui_.Combo1->setCurrentIndex(-1);
}

void PhotometricPanel::SetAbsorbanceBoxes(int mode) {
    // Mode 0, or any negative mode, is single-wavelength and only A (Text29) takes typing; mode 2,
    // for example, opens A1 and A2 and locks A.
    const bool single = mode < 1;
    SetTextBoxEditable(ui_.Text29, single);
    SetTextBoxEditable(ui_.Text12, !single);
    SetTextBoxEditable(ui_.Text28, !single);
}

bool PhotometricPanel::HasCurve() const { return ui_.Combo1->currentIndex() >= 0; }

std::optional<data::CurveInfo> PhotometricPanel::ChosenCurve() const {
    if (!HasCurve()) return std::nullopt;
    // The curve is loaded again by its stored id on each call, so a curve removed since the list
    // was filled yields nothing.
    return data::LoadCurve(ui_.Combo1->currentData().toInt());
}

void PhotometricPanel::CurveChosen() {
    const std::optional<data::CurveInfo> curve = ChosenCurve();
    if (!curve) return;
    // A missing slope or intercept shows as 0, with four decimals.
    ui_.Text27->setText(QFormatNum(curve->slope.value_or(0), 4));
    ui_.Text21->setText(QFormatNum(curve->intercept.value_or(0), 4));
    state_.photoMode = curve->mode;
    // setChecked emits toggled only when the check state changes, and that runs
    // DualWavelengthChanged. The explicit Text28 calls set that box whether or not the state
    // changed.
    switch (state_.photoMode) {
        case 0:
            ui_.Check1->setChecked(false);
            SetTextBoxEditable(ui_.Text28, false);
            break;
        case 1:
            ui_.Check1->setChecked(true);
            break;
        case 2:
        case 3:
        case 4:
            ui_.Check1->setChecked(true);
            SetTextBoxEditable(ui_.Text28, true);
            break;
        default:
            break;
    }
}

void PhotometricPanel::DualWavelengthChanged(bool checked) {
    ClearAbsorbances();
    SetTextBoxEditable(ui_.Text29, !checked);
    SetTextBoxEditable(ui_.Text12, checked);
    SetTextBoxEditable(ui_.Text28, checked);
}

void PhotometricPanel::Load(const data::MethodParameters& method) {
    const data::PhotometricParameters& p = method.photometric;
    // The stored curve's mode is taken before the boxes are set, so the right absorbance boxes
    // open even when the curve is not in the list. Without a stored curve the previous mode stays.
    if (const auto curve = data::LoadCurve(p.curveId)) state_.photoMode = curve->mode;
    ClearAbsorbances();
    SetAbsorbanceBoxes(state_.photoMode);
    const int entry = ui_.Combo1->findData(p.curveId);
    // setCurrentIndex does not emit activated, so CurveChosen is called here to fill the slope,
    // the intercept and the mode.
    if (entry >= 0) {
        ui_.Combo1->setCurrentIndex(entry);
        CurveChosen();
    }
    if (p.totalVolume) ui_.Text8->setText(ValueText(QVariant(*p.totalVolume)));
    if (p.aliquotVolume) ui_.Text16->setText(ValueText(QVariant(*p.aliquotVolume)));
    // A density of zero or none leaves the box as it was.
    if (p.density.value_or(0) > 0) ui_.TxtP->setText(QFormatNum(*p.density, 4));
}

PhotometricInput PhotometricPanel::Inputs(const std::optional<data::CurveInfo>& curve) const {
    PhotometricInput in;
    in.mode = state_.photoMode;
    if (curve) {
        // A given curve overrides the mode in the shared state; without one, ratio and constant
        // keep the values PhotometricInput starts with.
        in.mode = curve->mode;
        in.ratio = curve->ratio.value_or(0);
        in.constant = curve->constant.value_or(0);
    }
    in.slope = Slope();
    in.intercept = Intercept();
    in.sample = QVal(ui_.Text6->text());
    in.sampleInMl = state_.photometricSampleInMl;
    in.density = QVal(ui_.TxtP->text());
    in.totalVolume = TotalVolume();
    in.aliquotVolume = AliquotVolume();
    in.a = QVal(ui_.Text29->text());
    in.a1 = QVal(ui_.Text12->text());
    in.a2 = QVal(ui_.Text28->text());
    return in;
}

double PhotometricPanel::SampleAmount() const {
    const double m = QVal(ui_.Text6->text());
    // A sample in ml is turned into grams: 2 ml at density 1.05 gives 2.1 g.
    return state_.photometricSampleInMl ? m * QVal(ui_.TxtP->text()) : m;
}
double PhotometricPanel::TotalVolume() const { return QVal(ui_.Text8->text()); }
double PhotometricPanel::AliquotVolume() const { return QVal(ui_.Text16->text()); }
double PhotometricPanel::Slope() const { return QVal(ui_.Text27->text()); }
double PhotometricPanel::Intercept() const { return QVal(ui_.Text21->text()); }

void PhotometricPanel::ShowAbsorbance(double absorbance) {
    ui_.Text29->setText(QFormatNum(absorbance, 2));
}

void PhotometricPanel::Collect(data::MethodParameters& method) const {
    data::PhotometricParameters& p = method.photometric;
    // 0 is stored when no curve is chosen.
    p.curveId = HasCurve() ? ui_.Combo1->currentData().toInt() : 0;
    p.totalVolume = TotalVolume();
    p.aliquotVolume = AliquotVolume();
    p.density = QVal(ui_.TxtP->text());
}

void PhotometricPanel::ClearInputs() {
    // Empties the sample and all three absorbances; the curve, the volumes and the density stay
    // for the next replicate.
    ClearTextBoxes({ui_.Text6, ui_.Text12, ui_.Text28, ui_.Text29});
}

void PhotometricPanel::ClearAbsorbances() { ClearTextBoxes({ui_.Text29, ui_.Text12, ui_.Text28}); }

}  // namespace tavrix
