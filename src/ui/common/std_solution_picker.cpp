// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/std_solution_picker.h"

#include <QLabel>
#include <QLineEdit>

#include "data/std_solutions.h"
#include "data/value_text.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"
#include "ui_std_solution_picker.h"

namespace tavrix {

FrmStdSolutionPicker::FrmStdSolutionPicker(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::FrmStdSolutionPicker>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("FrmDDsetRy"));
    // activated fires only on a user's choice, not on setCurrentIndex, so Prepare calls NameChosen
    // itself after each programmatic selection.
    connect(ui_->Combo1, &QComboBox::activated, this, [this] { NameChosen(); });
    connect(ui_->CmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    ApplyFormColors(this);
}

FrmStdSolutionPicker::~FrmStdSolutionPicker() = default;

// The first name is selected and its concentrations listed first. If currentName is not in the
// list, that first name stays. A currentConcentration of 0 or an unlisted one leaves the first
// concentration selected.
void FrmStdSolutionPicker::Prepare(const QString& currentName, double currentConcentration) {
    ui_->Combo1->clear();
    ui_->Combo1->addItems(data::StdSolutionNames());
    ui_->Combo1->setCurrentIndex(ui_->Combo1->count() > 0 ? 0 : -1);
    NameChosen();
    const int name = ui_->Combo1->findText(currentName);
    if (name < 0) return;
    ui_->Combo1->setCurrentIndex(name);
    NameChosen();
    if (currentConcentration == 0) return;
    // Concentrations are compared the way they were typed: in single precision.
    const float wanted = static_cast<float>(currentConcentration);
    for (int i = 0; i < ui_->Combo2->count(); ++i) {
        if (static_cast<float>(QVal(ui_->Combo2->itemText(i))) == wanted) {
            ui_->Combo2->setCurrentIndex(i);
            break;
        }
    }
}

void FrmStdSolutionPicker::NameChosen() {
    ui_->Combo2->clear();
    if (ui_->Combo1->currentIndex() < 0) return;
    // Each entry carries the solution's id as item data; SelectedId reads it back.
    for (const data::StdSolution& s : data::StdSolutionsNamed(ui_->Combo1->currentText()))
        ui_->Combo2->addItem(ValueText(s.concentration), s.id);
    // The index is -1 when the name lists no concentrations, which makes HasSelection false.
    ui_->Combo2->setCurrentIndex(ui_->Combo2->count() > 0 ? 0 : -1);
}

bool FrmStdSolutionPicker::HasSelection() const { return ui_->Combo2->currentIndex() >= 0; }
int FrmStdSolutionPicker::SelectedId() const { return ui_->Combo2->currentData().toInt(); }
QString FrmStdSolutionPicker::SelectedName() const { return ui_->Combo1->currentText(); }
QString FrmStdSolutionPicker::SelectedConcentrationText() const {
    return ui_->Combo2->currentText();
}

QString StdSolutionNameOf(const QString& caption) {
    if (caption == QStringLiteral("标液浓度") || caption == QStringLiteral("过量标液浓度"))
        return {};
    // The last 7 characters are the length of "(mol/L)", e.g. "NaOH(mol/L)" → "NaOH". The suffix
    // itself is not checked, and qMax gives "" for shorter captions.
    return caption.left(qMax(0, int(caption.size()) - 7));  // without "(mol/L)"
}

std::optional<StdSolutionChoice> SelectStdSolution(const QString& currentName,
                                                   double currentConcentration) {
    FrmStdSolutionPicker dialog(DialogParent());
    dialog.Prepare(currentName, currentConcentration);
    // A cancelled dialog and a name with no concentrations both yield nullopt.
    if (dialog.exec() != QDialog::Accepted || !dialog.HasSelection()) return std::nullopt;
    return StdSolutionChoice{dialog.SelectedId(), dialog.SelectedName(),
                             dialog.SelectedConcentrationText()};
}

}  // namespace tavrix
