// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/management/frm_edit_zb.h"

#include "ui/common/window_helpers.h"
#include "ui_frm_edit_zb.h"

namespace tavrix {

FrmEditZb::FrmEditZb(const QString& limit, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::FrmEditZb>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("FrmEditZb"));
    ApplyFormColors(this);
    ui_->Text3->setText(limit);
    for (QPushButton* b :
         {ui_->Command1_0, ui_->Command1_1, ui_->Command1_2, ui_->Command1_3, ui_->Command1_4}) {
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, b] { InsertSymbol(b->text()); });
    }
    connect(ui_->CmdOK, &QPushButton::clicked, this, [this] {
        newZb_ = ui_->Text3->text();
        accept();
    });
    connect(ui_->CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

FrmEditZb::~FrmEditZb() = default;

void FrmEditZb::InsertSymbol(const QString& symbol) {
    // The symbol replaces the selection; the cursor goes one place past it, at most to the end.
    ui_->Text3->insert(symbol);
    const int pos = qMin(ui_->Text3->cursorPosition() + 1, int(ui_->Text3->text().size()));
    ui_->Text3->setCursorPosition(pos);
    ui_->Text3->setFocus();
}

}  // namespace tavrix
