// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/workbench/limit_editor.h"

#include <QRegularExpression>

#include "engine/analysis/limits.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"
#include "ui_limit_editor.h"

namespace tavrix {

FrmLimitEditor::FrmLimitEditor(const QString& limit, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::FrmLimitEditor>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("FrmEditZb"));
    ApplyFormColors(this);
    ui_->Text3->setText(limit);
    QPushButton* const operators[] = {ui_->Command1_0, ui_->Command1_1, ui_->Command1_2,
                                      ui_->Command1_3};
    const LimitOperator kinds[] = {LimitOperator::Greater, LimitOperator::GreaterEqual,
                                   LimitOperator::Less, LimitOperator::LessEqual};
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = operators[i];
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, op = kinds[i]] { PutOperator(op); });
    }
    ui_->Command1_4->setAutoDefault(false);
    connect(ui_->Command1_4, &QPushButton::clicked, this, [this] { PutRangeDash(); });
    connect(ui_->CmdOK, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(ui_->CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

FrmLimitEditor::~FrmLimitEditor() = default;

void FrmLimitEditor::Confirm() {
    const QString text = ui_->Text3->text();
    // An operator or a range the result check cannot read would leave every result of the index
    // uncoloured without a word. A text without either (a bare number, words such as "合格") is
    // a valid limit that is not checked; an empty text takes the limit away.
    if (!LimitTextAcceptable(text.toStdString())) {
        ShowMessage(QStringLiteral("指标值格式不正确"), windowTitle(), MessageIcon::Warning);
        ui_->Text3->setFocus();
        return;
    }
    newZb_ = text;
    accept();
}

void FrmLimitEditor::PutOperator(LimitOperator op) {
    const QString text = ui_->Text3->text();
    const std::string plain = text.toStdString();
    const bool hasOperator = text.contains(QRegularExpression(QStringLiteral("[<>≤≥]")));
    if (!hasOperator) {
        const std::string_view symbol = LimitOperatorSymbol(op);
        InsertSymbol(QString::fromUtf8(symbol.data(), qsizetype(symbol.size())));
        return;
    }
    // An operator is there already: the button exchanges it instead of adding a second one.
    ui_->Text3->setText(QString::fromStdString(WithLimitOperator(plain, op)));
    ui_->Text3->setCursorPosition(int(ui_->Text3->text().size()));
    ui_->Text3->setFocus();
}

void FrmLimitEditor::PutRangeDash() {
    QLineEdit* box = ui_->Text3;
    const QString old = box->text();
    // "-" goes in at the cursor, in place of any selection; a range carries no operator.
    const int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const int end = box->hasSelectedText() ? box->selectionEnd() : start;
    size_t afterDash = 0;
    const std::string text = WithRangeDash(old.toStdString(), old.left(start).toStdString().size(),
                                           old.left(end).toStdString().size(), &afterDash);
    box->setText(QString::fromStdString(text));
    // As for the other symbols: one place further than the end of the insertion, at most the end.
    const int dashEnd = int(QString::fromStdString(text.substr(0, afterDash)).size());
    box->setCursorPosition(qMin(dashEnd + 1, int(box->text().size())));
    box->setFocus();
}

void FrmLimitEditor::InsertSymbol(const QString& symbol) {
    // The symbol replaces the selection; the cursor goes one place past it, at most to the end.
    ui_->Text3->insert(symbol);
    const int pos = qMin(ui_->Text3->cursorPosition() + 1, int(ui_->Text3->text().size()));
    ui_->Text3->setCursorPosition(pos);
    ui_->Text3->setFocus();
}

}  // namespace tavrix
