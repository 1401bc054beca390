// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/workbench/analysis_panels.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QSignalBlocker>

#include "data/value_text.h"
#include "ui/common/app_state.h"
#include "ui/common/window_helpers.h"
#include "ui/workbench/status_panels.h"
#include "ui/workbench/workbench_state.h"
#include "ui_frm_main.h"

namespace tavrix {

// titration_ and photometric_ are owned through this object as their parent, while weighing_ is
// held by value.
AnalysisPanels::AnalysisPanels(Ui::FrmMain& ui, WorkbenchState& state, AppState& app,
                               StatusPanels& status, QObject* parent)
    : QObject(parent),
      ui_(ui),
      state_(state),
      app_(app),
      status_(status),
      titration_(new TitrationPanel(ui, state, this)),
      weighing_(ui),
      photometric_(new PhotometricPanel(ui, state, this)) {
    // activated fires only on a choice made by the user, not on setCurrentIndex. That is why the
    // code below calls UnitChanged itself after each programmatic change.
    connect(ui_.ComUnit, &QComboBox::activated, this, [this] { UnitChanged(); });
    unitBox_ = ui_.ComUnit;
    // The filter lets SetUnitLocked freeze the unit list without disabling it.
    ui_.ComUnit->installEventFilter(this);
    connect(ui_.Check3, &QCheckBox::toggled, this, [this] { ShowMeasuredCaption(); });
    // Choosing a curve makes the photometric determination the calculation's.
    connect(ui_.Combo1, &QComboBox::activated, this,
            [this] { app_.analysisType = AnalysisType::Photometric; });
}

AnalysisPanels::~AnalysisPanels() = default;

void AnalysisPanels::SetPanelActions(QAction* const (&actions)[3]) {
    for (int i = 0; i < 3; ++i) panelActions_[i] = actions[i];
}

// Frames 0 to 3 each hold one panel, and only frames 0 to 2 have menu actions. For example, frame
// 3 (photometric) shows its frame and leaves all three actions unchecked.
void AnalysisPanels::ShowFrame(int frame) {
    QWidget* frames[4] = {ui_.fraAnyType_0, ui_.fraAnyType_1, ui_.fraAnyType_2, ui_.fraAnyType_3};
    for (QAction* a : panelActions_) {
        if (a) a->setChecked(false);
    }
    for (int i = 0; i < 4; ++i) frames[i]->setVisible(i == frame);
    if (frame < 3 && panelActions_[frame]) panelActions_[frame]->setChecked(true);
}

// Status field 3 names the measured quantity of the current panel. For drying, it depends on
// whether the panel is set to solids.
void AnalysisPanels::ShowMeasuredCaption() {
    switch (state_.panel) {
        case AnalysisType::Titration:
            status_.SetText(3, QStringLiteral("滴定量:"));
            break;
        case AnalysisType::Gravimetric:
            status_.SetText(3, QStringLiteral("沉淀量:"));
            break;
        case AnalysisType::Drying:
            status_.SetText(
                3, weighing_.Solids() ? QStringLiteral("固形物:") : QStringLiteral("挥发量:"));
            break;
        case AnalysisType::Photometric:
            status_.SetText(3, QStringLiteral("吸光度:"));
            break;
    }
}

void AnalysisPanels::Show(AnalysisType type) {
    // The photometric panel goes through ShowPhotometricMode with the last mode used.
    if (type == AnalysisType::Photometric) {
        ShowPhotometricMode(state_.photoMode);
        return;
    }
    ShowFrame(PanelNumber(type));
    app_.analysisType = type;
    state_.panel = type;
    ui_.ComUnit->setEnabled(true);
    switch (type) {
        case AnalysisType::Titration:
            titration_->Shown();
            break;
        case AnalysisType::Gravimetric:
            weighing_.GravimetricShown();
            break;
        case AnalysisType::Drying:
            // app_.analysisType is already Drying here, so UnitChanged keeps "%" and locks the
            // list.
            ui_.ComUnit->setCurrentIndex(0);
            UnitChanged();
            weighing_.DryingShown();
            break;
        case AnalysisType::Photometric:
            break;
    }
    ShowMeasuredCaption();
    SetUnitLocked(type == AnalysisType::Drying);  // drying results are always in %
    SetTextBoxEditable(ui_.Text7, false);
}

// The mode is stored before FillCurveList. The unit is forced to "%", unlocked for UnitChanged,
// and then the whole list is disabled.
void AnalysisPanels::ShowPhotometricMode(int mode) {
    ShowFrame(3);
    app_.analysisType = AnalysisType::Photometric;
    state_.panel = AnalysisType::Photometric;
    ShowMeasuredCaption();
    state_.photoMode = mode;
    photometric_->FillCurveList();
    ui_.ComUnit->setCurrentIndex(0);
    SetUnitLocked(false);
    UnitChanged();
    ui_.ComUnit->setEnabled(false);
    photometric_->SetAbsorbanceBoxes(mode);
}

void AnalysisPanels::LoadMethod(const data::MethodParameters& method) {
    // A method without a type changes nothing.
    if (!method.type) return;
    switch (*method.type) {
        case AnalysisType::Titration:
            Show(AnalysisType::Titration);
            AssignUnit(method.unit);
            titration_->Load(method);
            break;
        case AnalysisType::Gravimetric:
            Show(AnalysisType::Gravimetric);
            weighing_.LoadGravimetric(method);
            AssignUnit(method.unit);
            break;
        case AnalysisType::Drying:
            Show(AnalysisType::Drying);
            // Because the analysis type is already Drying, UnitChanged resets any stored unit to
            // "%". For example, a stored "g/L" ends as "%".
            AssignUnit(method.unit);
            weighing_.LoadDrying(method);
            ShowMeasuredCaption();  // solids or volatile matter, as the method says
            break;
        // Unlike ShowPhotometricMode, this leaves the unit list enabled and then applies the
        // method's stored unit.
        case AnalysisType::Photometric:
            ShowFrame(3);
            app_.analysisType = AnalysisType::Photometric;
            state_.panel = AnalysisType::Photometric;
            ShowMeasuredCaption();
            photometric_->FillCurveList();
            ui_.ComUnit->setCurrentIndex(0);
            ui_.ComUnit->setEnabled(true);
            SetUnitLocked(false);
            UnitChanged();
            photometric_->Load(method);
            AssignUnit(method.unit);
            break;
    }
}

void AnalysisPanels::Reset() { titration_->Reset(); }

void AnalysisPanels::ClearInputs() {
    switch (state_.panel) {
        case AnalysisType::Titration:
            titration_->ClearInputs();
            break;
        case AnalysisType::Gravimetric:
            weighing_.ClearGravimetricInputs();
            break;
        case AnalysisType::Drying:
            weighing_.ClearDryingInputs();
            break;
        case AnalysisType::Photometric:
            photometric_->ClearInputs();
            break;
    }
}

TitrationInput AnalysisPanels::TitrationInputs() const {
    return titration_->Inputs(state_.curUnit, UnitOnPercent(), app_.decimalDigits);
}

double AnalysisPanels::TypedAdditive() const { return QVal(ui_.TxtAddValue->text()); }
void AnalysisPanels::ClearTypedAdditive() { ui_.TxtAddValue->clear(); }
double AnalysisPanels::Density() const { return QVal(ui_.TxtP->text()); }
void AnalysisPanels::ShowDensity(double density) { ui_.TxtP->setText(QFormatNum(density, 4)); }

void AnalysisPanels::InitUnitList() {
    {
        // The blocker keeps the list's signals from reaching listeners while it is refilled, and
        // UnitChanged then runs once for the final entry. ReselectUnit relies on "%", "g/L" and
        // "mol/L" being entries 0 to 2.
        const QSignalBlocker block(ui_.ComUnit);
        ui_.ComUnit->clear();
        ui_.ComUnit->addItems({QStringLiteral("%"), QStringLiteral("g/L"), QStringLiteral("mol/L"),
                               QStringLiteral("mg/L")});
        ui_.ComUnit->setCurrentIndex(0);
    }
    UnitChanged();
    ui_.ComSpace->setCurrentIndex(0);
}

void AnalysisPanels::ReselectUnit() {
    const int entry = ui_.ComUnit->findText(state_.curUnit);
    // A unit that is not found (-1) is also left as it is.
    if (entry >= 0 && entry <= 2) {  // "mg/L" is left as it is
        ui_.ComUnit->setCurrentIndex(entry);
        UnitChanged();
    }
}

bool AnalysisPanels::UnitOnPercent() const { return ui_.ComUnit->currentIndex() == 0; }

void AnalysisPanels::SetProductDensity(const std::optional<double>& density) {
    // An absent density falls back to 1.
    ui_.TxtP->setText(QFormatNum(density.value_or(1.0), 4));
}

void AnalysisPanels::UnitChanged() {
    if (app_.analysisType == AnalysisType::Drying) {
        ui_.ComUnit->setCurrentIndex(0);
        SetUnitLocked(true);
    } else {
        SetUnitLocked(false);
    }
    // A sample in grams goes with "%" only; the other units take the sample in ml. The test <= 0
    // also treats an empty list (index -1) as grams.
    const bool grams = ui_.ComUnit->currentIndex() <= 0;
    titration_->SetSampleInMl(!grams);
    ui_.CmdUnitChange->setEnabled(grams);
    state_.curUnit = ui_.ComUnit->currentText();
}

// Returns false, leaving the selection unchanged, when no unit is stored or the stored text is not
// in the list.
bool AnalysisPanels::AssignUnit(const std::optional<QString>& stored) {
    if (!stored) return false;
    const int entry = ui_.ComUnit->findText(*stored);
    if (entry < 0) return false;
    ui_.ComUnit->setCurrentIndex(entry);
    UnitChanged();
    return true;
}

void AnalysisPanels::SetUnitLocked(bool locked) {
    unitLocked_ = locked;
    // A dynamic property mirroring the lock; the event filter reads unitLocked_.
    ui_.ComUnit->setProperty("locked", locked);
}

bool AnalysisPanels::eventFilter(QObject* watched, QEvent* event) {
    if (watched == unitBox_ && unitLocked_) {
        // A locked unit list shows its entry but takes no choice from the user.
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::Wheel:
                // Returning true consumes the event, so the list keeps its entry, while other
                // events such as painting pass through.
                return true;
            default:
                break;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tavrix
