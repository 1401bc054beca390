// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/workbench/titration_panel.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "data/std_solutions.h"
#include "data/value_text.h"
#include "ui/common/std_solution_picker.h"
#include "ui/common/window_commands.h"
#include "ui/common/window_helpers.h"
#include "ui/workbench/multiple_dialog.h"
#include "ui/workbench/workbench_state.h"
#include "ui_frm_main.h"

namespace tavrix {
namespace {

const QString kSampleGrams = QStringLiteral("试样(g)");
const QString kSampleMl = QStringLiteral("试样(ml)");
const QString kStdConcentration = QStringLiteral("标液浓度(mol/L)");
const QString kExcessConcentration = QStringLiteral("过量标液浓度(mol/L)");

// An empty optional leaves the box's current text untouched.
void SetIfValue(QLineEdit* box, const std::optional<double>& v) {
    if (v) box->setText(ValueText(QVariant(*v)));
}

}  // namespace

TitrationPanel::TitrationPanel(Ui::FrmMain& ui, WorkbenchState& state, QObject* parent)
    : QObject(parent), ui_(ui), state_(state) {
    connect(ui_.Combo2, &QComboBox::activated, this, [this] { ExcessVolumeChosen(); });
    connect(ui_.ComSpace, &QComboBox::activated, this, [this] { BlankTypeChosen(); });
    connect(ui_.CmdUnitChange, &QPushButton::clicked, this,
            [this] { SetSampleInMl(!state_.titrationSampleInMl); });
    // A picked solution shows in its concentration box and caption.
    const auto pickSolution = [](QLineEdit* concentration, QLabel* caption, int& id) {
        // The picker starts from the solution named in the caption and the concentration now
        // typed. id refers to a field of the shared state, so the chosen id is stored there; a
        // cancelled pick changes neither the boxes nor the id.
        const std::optional<StdSolutionChoice> s =
            SelectStdSolution(StdSolutionNameOf(caption->text()), QVal(concentration->text()));
        if (!s) return;
        caption->setText(s->Caption());
        concentration->setText(s->concentrationText);
        id = s->id;
    };
    connect(ui_.CmdDDSetBy, &QPushButton::clicked, this,
            [this, pickSolution] { pickSolution(ui_.Text3, ui_.Label4_3, state_.stdSolutionId); });
    connect(ui_.CmdDDsetBy2, &QPushButton::clicked, this, [this, pickSolution] {
        pickSolution(ui_.Text5, ui_.Label4_6, state_.excessStdSolutionId);
    });
    const auto setMultiple = [this] {
        // The new multiple shows in the titration panel's box and in the status panel's.
        const std::optional<float> k = SetAnalysisMultiple(state_.multipleVolumes);
        if (!k) return;
        ui_.Text2->setText(QShortestText(*k));
        ui_.Text10->setText(QShortestText(*k));
    };
    connect(ui_.CmdDDSetK, &QPushButton::clicked, this, setMultiple);
    connect(ui_.CmdGetK, &QPushButton::clicked, this, setMultiple);
    connect(ui_.CmdSelBy, &QPushButton::clicked, this, [this] {
        const double weight = PickFormulaWeight();
        // A weight of 0 counts as nothing picked and leaves the box as it was.
        if (weight != 0) ui_.Text9->setText(QFormatNum(weight, 2));
    });
    // All five helper buttons are enabled regardless of the loaded method.
    for (QPushButton* b :
         {ui_.CmdDDSetBy, ui_.CmdDDsetBy2, ui_.CmdDDSetK, ui_.CmdGetK, ui_.CmdSelBy})
        b->setEnabled(true);
}

void TitrationPanel::Shown() {
    // The excess concentration box and the blank volume box start read-only; choosing an excess
    // volume or a blank type opens them.
    SetTextBoxEditable(ui_.Text5, false);
    SetTextBoxEditable(ui_.Text7, false);
}

// Empties every parameter box, the density included, and puts both combos back on their first
// entry; the sample caption returns to grams.
void TitrationPanel::Reset() {
    RestoreCaptions();
    ClearTextBoxes(
        {ui_.Text9, ui_.Text1, ui_.Text2, ui_.Text3, ui_.Text4, ui_.Text5, ui_.Text7, ui_.TxtP});
    ui_.Combo2->setCurrentIndex(0);
    ui_.ComSpace->setCurrentIndex(0);
}

void TitrationPanel::RestoreCaptions() {
    SetSampleInMl(false);
    ui_.Label4_3->setText(kStdConcentration);
    ui_.Label4_6->setText(kExcessConcentration);
}

// Unlike Reset, this clears only the back-titration and blank parts; the molar mass, multiple,
// standard concentration and sample boxes keep their text.
void TitrationPanel::ResetForMethod() {
    ui_.Combo2->setCurrentIndex(0);
    ui_.ComSpace->setCurrentIndex(0);
    ui_.Text5->clear();
    ui_.Text7->clear();
    ui_.Label4_6->setText(kExcessConcentration);
}

void TitrationPanel::SetSampleInMl(bool inMl) {
    state_.titrationSampleInMl = inMl;
    ui_.Label4_1->setText(inMl ? kSampleMl : kSampleGrams);
}

void TitrationPanel::SetDensityText(const QString& text) { ui_.TxtP->setText(text); }

void TitrationPanel::LookUpSolution(int id, bool excess) {
    const std::optional<data::StdSolution> s = data::StdSolutionById(id);
    if (!s) return;
    QLineEdit* box = excess ? ui_.Text5 : ui_.Text3;
    QLabel* label = excess ? ui_.Label4_6 : ui_.Label4_3;
    // A null concentration leaves the box as it was, while the caption still takes the solution's
    // name. The decimals shown follow the stored value's own places.
    if (!s->concentration.isNull())
        box->setText(QFormatNum(s->concentration, QDecimalPlaces(s->concentration)));
    label->setText(s->name + QStringLiteral("(mol/L)"));
}

void TitrationPanel::Load(const data::MethodParameters& method) {
    const data::TitrationParameters& t = method.titration;
    SetIfValue(ui_.Text9, t.molarMass);
    SetIfValue(ui_.Text2, t.multiple);
    // The measured volume, the sample and the blank volume are cleared, so a previous method's
    // readings are not carried over.
    ClearTextBoxes({ui_.Text4, ui_.Text1, ui_.Text7});
    // The made-up and aliquot volumes are kept for the multiple dialog, and Collect writes them
    // back.
    state_.multipleVolumes = {t.madeUpVolume, t.aliquotVolume};

    state_.stdSolutionId = t.stdSolutionId;
    LookUpSolution(state_.stdSolutionId, false);
    // The excess concentration box opens only when the method names an excess solution, that is,
    // an id above 0.
    SetTextBoxEditable(ui_.Text5, false);
    state_.excessStdSolutionId = t.excessStdSolutionId;
    if (state_.excessStdSolutionId > 0) {
        LookUpSolution(state_.excessStdSolutionId, true);
        SetTextBoxEditable(ui_.Text5, true);
    }
    // A caption that is only the unit suffix, which LookUpSolution leaves for a nameless solution,
    // is reset to the default excess caption.
    if (ui_.Label4_6->text() == QStringLiteral("(mol/L)"))
        ui_.Label4_6->setText(kExcessConcentration);

    if (t.excessVolume) ui_.Combo2->setEditText(ValueText(QVariant(*t.excessVolume)));
    // A blank type not in the list leaves the combo where it is. The blank volume box's
    // editability then follows whatever entry the combo ends on.
    const int blank = ui_.ComSpace->findText(t.blankType);
    if (blank >= 0) ui_.ComSpace->setCurrentIndex(blank);
    SetIfValue(ui_.Text7, t.blankVolume);
    // Without a unit in the method, the previous curUnit stays. The sample is taken in ml for
    // every unit except %.
    if (method.unit) state_.curUnit = *method.unit;
    SetTextBoxEditable(ui_.Text7, ui_.ComSpace->currentIndex() > 0);
    SetSampleInMl(state_.curUnit != QStringLiteral("%"));
}

TitrationInput TitrationPanel::Inputs(const QString& unit, bool unitListOnPercent,
                                      int digits) const {
    TitrationInput in;
    in.molarMass = QVal(ui_.Text9->text());
    in.sample = QVal(ui_.Text1->text());
    in.sampleInMl = state_.titrationSampleInMl;
    in.unitListOnPercent = unitListOnPercent;
    in.multiple = static_cast<float>(QVal(ui_.Text2->text()));
    in.c = QVal(ui_.Text3->text());
    in.v = QVal(ui_.Text4->text());
    in.c2 = QVal(ui_.Text5->text());
    // The excess volume is read from the combo's text, so a typed value counts as well as a listed
    // one.
    in.v2 = QVal(ui_.Combo2->currentText());
    in.vBlank = QVal(ui_.Text7->text());
    in.blankType = ui_.ComSpace->currentIndex();
    in.density = QVal(ui_.TxtP->text());
    in.unit = unit.toStdString();
    in.digits = digits;
    return in;
}

void TitrationPanel::Collect(data::MethodParameters& method) const {
    data::TitrationParameters& t = method.titration;
    t.density = QVal(ui_.TxtP->text());
    t.stdSolutionId = state_.stdSolutionId;
    t.multiple = QVal(ui_.Text2->text());
    t.blankType = ui_.ComSpace->currentText();
    // An excess standard without its concentration is no back titration.
    const bool back = !ui_.Text5->text().isEmpty() && !ui_.Combo2->currentText().isEmpty();
    t.excessVolume = back ? QVal(ui_.Combo2->currentText()) : 0.0;
    t.excessStdSolutionId = back ? state_.excessStdSolutionId : 0;
    t.blankVolume = QVal(ui_.Text7->text());
    t.molarMass = QVal(ui_.Text9->text());
    t.madeUpVolume = state_.multipleVolumes.madeUp;
    t.aliquotVolume = state_.multipleVolumes.aliquot;
}

void TitrationPanel::ClearInputs() { ClearTextBoxes({ui_.Text1, ui_.Text4}); }

void TitrationPanel::ExcessVolumeChosen() {
    // A choice that reads as 0 clears and locks the excess concentration; any other volume opens
    // it.
    if (QVal(ui_.Combo2->currentText()) == 0) {
        ui_.Text5->clear();
        SetTextBoxEditable(ui_.Text5, false);
    } else {
        SetTextBoxEditable(ui_.Text5, true);
    }
}

void TitrationPanel::BlankTypeChosen() {
    // Each blank type choice empties the blank volume; the box opens for every entry except the
    // first.
    ui_.Text7->clear();
    SetTextBoxEditable(ui_.Text7, ui_.ComSpace->currentIndex() > 0);
}

}  // namespace tavrix
