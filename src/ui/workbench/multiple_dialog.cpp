// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/workbench/multiple_dialog.h"

#include <QLineEdit>

#include "data/value_text.h"
#include "engine/analysis/titration.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"
#include "ui_multiple_dialog.h"

namespace tavrix {
namespace {
// An unset volume becomes a null QVariant, so ValueText receives no number for it.
QVariant Stored(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }
}  // namespace

FrmAnalysisMultiple::FrmAnalysisMultiple(MultipleVolumes& volumes, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::FrmAnalysisMultiple>()), volumes_(volumes) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("FrmDDSetK"));
    ApplyFormColors(this);
    ui_->Text1->setText(ValueText(Stored(volumes_.madeUp)));
    ui_->Text2->setText(ValueText(Stored(volumes_.aliquot)));
    // WholeSample stores 1 for both volumes, so reopening the dialog after it shows both boxes
    // empty.
    if (volumes_.madeUp == 1.0) {  // 1: not set
        ui_->Text1->clear();
        ui_->Text2->clear();
    }
    connect(ui_->CmdOK, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(ui_->CmdAll, &QPushButton::clicked, this, [this] { WholeSample(); });
    connect(ui_->CmdClear, &QPushButton::clicked, this, [this] {
        ui_->Text1->clear();
        ui_->Text2->clear();
    });
    connect(ui_->CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

FrmAnalysisMultiple::~FrmAnalysisMultiple() = default;

// On an error the message shows, the dialog stays open and the caller's volumes stay untouched.
// Only a valid multiple writes the typed volumes back through the reference.
void FrmAnalysisMultiple::Confirm() {
    const double v1 = QVal(ui_->Text1->text());
    const double v2 = QVal(ui_->Text2->text());
    const MultipleResult k = AnalysisMultiple(v1, v2);
    if (!k.ok) {
        ShowMessage(k.error);
        return;
    }
    multiple_ = k.multiple;
    // The volumes go with the method's parameters when the method is saved.
    volumes_.madeUp = v1;
    volumes_.aliquot = v2;
    accept();
}

void FrmAnalysisMultiple::WholeSample() {
    // The whole sample means a multiple of 1, with both volumes set to the value the constructor
    // reads as unset.
    multiple_ = 1.0f;
    volumes_.madeUp = 1.0;
    volumes_.aliquot = 1.0;
    accept();
}

// NewMultiple is empty unless Confirm or WholeSample accepted. Cancelling or closing leaves the
// volumes as they were.
std::optional<float> SetAnalysisMultiple(MultipleVolumes& volumes) {
    FrmAnalysisMultiple dialog(volumes, DialogParent());
    dialog.exec();
    return dialog.NewMultiple();
}

}  // namespace tavrix
