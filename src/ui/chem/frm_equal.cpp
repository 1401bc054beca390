// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/chem/frm_equal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <chrono>

#include "data/chem_data.h"
#include "engine/chem/balance.h"
#include "ui/chem/chem_windows.h"
#include "ui/common/formula_text.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"
#include "ui_frm_equal.h"

namespace tavrix {
namespace {

// Heights of the whole window, title bar included, collapsed and with the report.
constexpr int kCollapsedTwips = 1665;
constexpr int kExpandedTwips = 5460;
constexpr int kTitleBarTwips = 375;

// Double-clicking the background cycles through these, for a user who wants to see how it works.
// The place in the cycle is kept for the whole run, across openings of the dialog.
const char* const kExamples[] = {
    "KClO3=Kcl+o2",
    "h2so4+k2cr2o7+feso4=h2o+cr2(so4)3+k2so4+fe2(so4)3",
    "NaClO2+HCl=Cl2+NaCl+H2O+ClO2",
    "CO+H2+O2=CO2+H2O",
    "Na2CO3+HCl=NaCl+H2O+CO2",
};
int nextExample = 0;

}  // namespace

FrmEqual::FrmEqual(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::FrmEqual>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("FrmEqual"));
    setFixedWidth(width());
    ApplyFormColors(this);
    // Case correction and the replacement list are edited in the options dialog; the next
    // balancing reads them afresh.
    connect(ui_->Command2, &QPushButton::clicked, this,
            [this] { OpenWindowCommand(QStringLiteral("mnu设置式量计算和文件夹"), this); });
    SetExpanded(false);

    ui_->RTFMola->installEventFilter(this);
    connect(ui_->RTFMola, &QTextEdit::textChanged, this, [this] { InputChanged(); });
    connect(ui_->CmdEqval, &QPushButton::clicked, this, [this] { Balance(); });
    connect(ui_->CmdClear, &QPushButton::clicked, this, [this] { Clear(); });
    connect(ui_->Command1, &QPushButton::clicked, this, [this] { InsertFormula(); });
}

FrmEqual::~FrmEqual() = default;

void FrmEqual::SetExpanded(bool expanded) {
    if (expanded == expanded_) return;
    expanded_ = expanded;
    ui_->rtfEQ->setVisible(expanded);
    layout()->activate();
    const int wanted =
        TwipsToPixels((expanded ? kExpandedTwips : kCollapsedTwips) - kTitleBarTwips, this);
    setFixedHeight(std::max(wanted, minimumSizeHint().height()));
}

bool FrmEqual::eventFilter(QObject* watched, QEvent* event) {
    if (watched != ui_->RTFMola) return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // An equation is one line: Enter balances it.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ui_->CmdEqval->click();
            return true;
        }
        // A formula can be inserted at the start and after each "+" or "=": those keys allow
        // it, any other typing forbids it; Shift alone (on its way to a "+") changes nothing.
        if (key->key() == Qt::Key_Plus || key->key() == Qt::Key_Equal) {
            ui_->Command1->setEnabled(true);
        } else if (!(key->modifiers() & Qt::ShiftModifier)) {
            ui_->Command1->setEnabled(false);
        }
        TypeOnBaseline(ui_->RTFMola);
    } else if (event->type() == QEvent::KeyRelease) {
        // Editing the equation makes the report stale; the Enter that just balanced does not.
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k != Qt::Key_Return && k != Qt::Key_Enter) SetExpanded(false);
    }
    return QDialog::eventFilter(watched, event);
}

void FrmEqual::mouseDoubleClickEvent(QMouseEvent* event) {
    ui_->RTFMola->setPlainText(QString::fromUtf8(kExamples[nextExample]));
    nextExample = (nextExample + 1) % static_cast<int>(std::size(kExamples));
    SetExpanded(false);
    QDialog::mouseDoubleClickEvent(event);
}

void FrmEqual::InputChanged() {
    const QString text = ui_->RTFMola->toPlainText();
    ui_->RTFMola->setToolTip(text);
    if (text.isEmpty()) ui_->Command1->setEnabled(true);
}

void FrmEqual::Balance() {
    SetExpanded(false);
    const QString input = ui_->RTFMola->toPlainText();
    if (input.trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("方程不能为空!"), QStringLiteral("提醒"), MessageIcon::Warning);
        return;
    }
    std::string equation = input.toStdString();
    chem::BalanceResult result;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const data::FormulaData formulaData = data::LoadFormulaData();
        // A clock seed, so that balancing a reaction of several solutions again may show
        // another particular one.
        const auto seed =
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        result = chem::BalanceEquation(equation, formulaData.Context(), seed);
        QApplication::restoreOverrideCursor();
    }
    if (result.code == chem::BalanceCode::NotBalanced) ShowMessage(result.message);
    Prompt().Beep();

    switch (result.code) {
        case chem::BalanceCode::NotBalanced:
            // The user sees how the input was read (case corrected, full-width signs replaced).
            ui_->RTFMola->setPlainText(QString::fromStdString(equation));
            break;
        case chem::BalanceCode::Unique:
            ui_->RTFMola->setPlainText(QString::fromStdString(result.balancedEquationText));
            break;
        case chem::BalanceCode::Several:
            ui_->RTFMola->setPlainText(QString::fromStdString(result.balancedEquationText));
            ui_->rtfEQ->setPlainText(QString::fromStdString(result.several.report));
            SubscriptFormulas(ui_->rtfEQ);
            SetExpanded(true);
            break;
    }
    ui_->RTFMola->moveCursor(QTextCursor::End);
    SubscriptFormulas(ui_->RTFMola);
}

void FrmEqual::ShowReport(const QString& equation, const QString& report) {
    ui_->RTFMola->setPlainText(equation);
    ui_->RTFMola->moveCursor(QTextCursor::End);
    SubscriptFormulas(ui_->RTFMola);
    ui_->rtfEQ->setPlainText(report);
    SubscriptFormulas(ui_->rtfEQ);
    SetExpanded(true);
}

void FrmEqual::Clear() {
    ui_->RTFMola->clear();
    ui_->rtfEQ->clear();
    ui_->RTFMola->setCurrentCharFormat(QTextCharFormat());
    SetExpanded(false);
    ui_->RTFMola->setFocus();
}

void FrmEqual::InsertFormula() {
    const QString formula = RunFormulaGenerator(this);
    if (!formula.isEmpty()) InsertAtCaret(ui_->RTFMola, formula);
    // Disabled whether or not a formula came back: the button is offered again by the keys
    // that start a new species, as after any other typing.
    ui_->Command1->setEnabled(false);
    ui_->RTFMola->setFocus();
}

}  // namespace tavrix
