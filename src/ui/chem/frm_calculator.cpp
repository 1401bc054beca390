// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/chem/frm_calculator.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QListWidget>

#include "engine/chem/expression.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"
#include "ui_frm_calculator.h"

namespace tavrix {
namespace {

// The functions the evaluator knows, in the order the list shows them.
const char* const kFunctions[] = {"Abs", "Atn",   "Cos", "Exp", "Fix", "Int", "Log",
                                  "Rnd", "Round", "Sgn", "Sin", "Sqr", "Tan"};

// Only A–Z and a–z count as part of a function name; digits, operators, spaces and any other
// letters end the typed word.
bool IsAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

}  // namespace

FrmCalculator::FrmCalculator(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::FrmCalculator>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Frm计算器"));
    ApplyFormColors(this);
    for (const char* name : kFunctions) ui_->List1->addItem(QString::fromLatin1(name) + "()");
    // The list appears and disappears while typing; the layout keeps its place so that the
    // boxes do not jump.
    QSizePolicy policy = ui_->List1->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    ui_->List1->setSizePolicy(policy);
    ui_->List1->hide();
    SetTextBoxEditable(ui_->Text3, false);
    SetTextBoxEditable(ui_->Text2, false);
    // The digits box shows the scroll bar's value from the start; afterwards DigitsChanged keeps
    // the two in step.
    ui_->Text3->setText(QString::number(ui_->HScroll1->value()));
    // Every key of the expression box passes through eventFilter before the box handles it, so the
    // completion sees each typed character.
    ui_->Text1->installEventFilter(this);

    connect(ui_->Command3, &QPushButton::clicked, this, [this] { Calculate(); });
    connect(ui_->Command1, &QPushButton::clicked, this, [this] { Clear(); });
    connect(ui_->Command4, &QPushButton::clicked, this, [this] { Paste(); });
    connect(ui_->Command5, &QPushButton::clicked, this, [this] { Copy(); });
    connect(ui_->Command2, &QPushButton::clicked, this, &QDialog::close);
    connect(ui_->HScroll1, &QScrollBar::valueChanged, this,
            [this](int value) { DigitsChanged(value); });
    connect(ui_->Check1, &QCheckBox::toggled, this, [this] { NotationChanged(); });
    connect(ui_->List1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ChooseFunction(item); });
}

FrmCalculator::~FrmCalculator() = default;

bool FrmCalculator::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->Text1 && event->type() == QEvent::KeyPress) {
        // Only keys that type a character take part, as with the typed-word rule of the list:
        // Shift, the arrows and the like are neither letters nor other characters.
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (!text.isEmpty()) TypedKey(text);
    }
    // The key is not consumed: returning the base result lets the expression box still insert the
    // character that drove the completion.
    return QDialog::eventFilter(watched, event);
}

void FrmCalculator::TypedKey(const QString& text) {
    // Typing "s", "q", "(" gives the word "s", then "sq" with the list showing Sqr(), then an
    // empty word with the list hidden.
    if (text.size() != 1 || !IsAsciiLetter(text[0])) {
        typedWord_.clear();
        ui_->List1->hide();
        return;
    }
    typedWord_ += text;
    ui_->List1->clear();
    for (const char* name : kFunctions) {
        const QString function = QString::fromLatin1(name);
        // Matching ignores case, so "SI" and "si" both show Sin(); a word such as "x" matches
        // nothing and the list hides.
        if (function.startsWith(typedWord_, Qt::CaseInsensitive)) {
            ui_->List1->addItem(function + "()");
        }
    }
    ui_->List1->setVisible(ui_->List1->count() > 0);
}

void FrmCalculator::ChooseFunction(QListWidgetItem* item) {
    if (!item) return;
    const QString entry = item->text();
    QString text = ui_->Text1->text();
    const int caret = ui_->Text1->cursorPosition();
    // The typed word is replaced when it stands just before the caret; a caret moved elsewhere
    // meanwhile gets the entry inserted where it is.
    int start = caret;
    const int n = static_cast<int>(typedWord_.size());
    // Example: text "2sq", caret at 3 and typed word "sq": the two letters before the caret match,
    // so start is 1 and the text becomes "2Sqr()". The caret >= n test keeps mid from reaching
    // before the text.
    if (n > 0 && caret >= n &&
        text.mid(caret - n, n).compare(typedWord_, Qt::CaseInsensitive) == 0) {
        start = caret - n;
    }
    text.replace(start, caret - start, entry);
    ui_->Text1->setText(text);
    // The caret goes before the closing bracket: with start 1 and "Sqr()" (5 characters) it is set
    // to 5, between the brackets of "2Sqr()".
    ui_->Text1->setCursorPosition(start + static_cast<int>(entry.size()) - 1);
    ui_->Text1->setFocus();
    ui_->List1->hide();
}

void FrmCalculator::Calculate() {
    // Cleared first so that an empty expression or an error leaves no result of an earlier
    // expression.
    ui_->Text2->clear();
    if (ui_->Text1->text().isEmpty()) return;
    std::string expression = ui_->Text1->text().toStdString();
    const chem::ExpressionResult result = chem::EvaluateExpression(expression);
    if (!result.Ok()) {
        ShowMessage(result.message);
        return;
    }
    // The scroll bar gives the digit count; the check box decides whether it counts decimals or
    // significant digits, as NotationChanged shows in the label.
    const int digits = ui_->HScroll1->value();
    ui_->Text2->setText(QString::fromStdString(
        chem::CalculatorResultText(result.value, digits, ui_->Check1->isChecked())));
}

void FrmCalculator::Clear() {
    ui_->Text1->clear();
    ui_->Text2->clear();
    ui_->Text1->setFocus();
}

void FrmCalculator::Paste() {
    // insert replaces any selected text with the clipboard text at the caret.
    ui_->Text1->insert(QApplication::clipboard()->text());
    ui_->Text1->deselect();
    ui_->Text1->setFocus();
}

// Copies the result box, not the expression.
void FrmCalculator::Copy() { QApplication::clipboard()->setText(ui_->Text2->text()); }

void FrmCalculator::DigitsChanged(int digits) { ui_->Text3->setText(QString::number(digits)); }

void FrmCalculator::NotationChanged() {
    // Only the label changes; a result already shown keeps its old notation until the next
    // calculation.
    ui_->Label4->setText(ui_->Check1->isChecked() ? QStringLiteral("有效数字位数")
                                                  : QStringLiteral("小数位数"));
}

}  // namespace tavrix
