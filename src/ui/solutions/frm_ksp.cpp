// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/solutions/frm_ksp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <chrono>

#include "data/chem_data.h"
#include "data/solution_tables.h"
#include "data/value_text.h"
#include "engine/chem/balance.h"
#include "engine/solutions/solubility.h"
#include "ui/common/field_value_picker.h"
#include "ui/common/form_kit.h"
#include "ui/common/formula_text.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"

namespace tavrix {

// Builds the three inputs and three buttons. Only 清除 (Command2) sets the focus; the result box is
// marked with form::SetOutput.
FrmKsp::FrmKsp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmKsp"));
    setWindowTitle(QStringLiteral("难溶饱和溶液离子浓度"));
    combo1_ = form::Combo(this, QStringLiteral("Combo1"),
                          {QStringLiteral("1+1型"), QStringLiteral("1+2型"),
                           QStringLiteral("1+3型"), QStringLiteral("2+3型")});
    text2_ = form::Box(this, QStringLiteral("Text2"));
    text1_ = form::Box(this, QStringLiteral("Text1"));
    auto* command1 = form::Button(this, QStringLiteral("Command1"), QStringLiteral("计算"));
    auto* command2 = form::Button(this, QStringLiteral("Command2"), QStringLiteral("清除"));
    auto* command3 = form::Button(this, QStringLiteral("Command3"), QStringLiteral("关闭"));
    // Makes Enter in the dialog trigger 计算.
    command1->setDefault(true);

    auto* grid = new QGridLayout;
    form::Row(grid, form::Label(this, QStringLiteral("Label1"), QStringLiteral("沉淀类型")),
              combo1_);
    form::Row(grid, form::Label(this, QStringLiteral("Label2"), QStringLiteral("pKsp")), text2_);
    form::Row(grid, form::Label(this, QStringLiteral("Label3"), QStringLiteral("  浓度(mol/L)")),
              text1_);
    auto* note =
        form::Label(this, QStringLiteral("Label4"),
                    QStringLiteral("说明： 沉淀时溶液中离子浓度(mol/L)为上面浓度乘以离子数"));
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(note);
    layout->addLayout(form::ButtonRow({command1, command2, command3}));

    ApplyFormColors(this);
    form::SetOutput(text1_, true);
    connect(command1, &QPushButton::clicked, this, &FrmKsp::Calculate);
    // The result belongs to the pKsp it was computed from: both go.
    connect(command2, &QPushButton::clicked, this, [this] {
        ClearTextBoxes({text2_, text1_});
        // Focus returns to pKsp, the first input to retype.
        text2_->setFocus();
    });
    connect(command3, &QPushButton::clicked, this, &QDialog::close);
}

// PrecipitateType maps the combo index to the salt's ion counts, so the four entries must keep
// their order. SolutionText's output is the per-formula concentration; Label4 tells the user to
// multiply by the ion count for each ion.
void FrmKsp::Calculate() {
    const auto pKsp = static_cast<float>(QVal(text2_->text()));
    const auto counts = solutions::PrecipitateType(combo1_->currentIndex());
    text1_->setText(QString::fromStdString(solutions::SolubilityText(counts, pKsp)));
}

// ---------------------------------------------------------------------------------------------

FrmPrecipitation::FrmPrecipitation(QWidget* parent) : QDialog(parent) {
    // Builds a one-line reaction editor, the pKsp box (preset 11.7), three side-by-side lists
    // (ions, initial and equilibrium concentrations) and the step and action buttons.
    setObjectName(QStringLiteral("Frm平衡计算沉淀"));
    setWindowTitle(QStringLiteral("平衡计算(沉淀)"));
    reaction_ = new QTextEdit(this);
    reaction_->setObjectName(QStringLiteral("RTFMola"));
    // Plain text only. Subscripts are applied afterwards by SubscriptFormulas and TypeOnBaseline.
    reaction_->setAcceptRichText(false);
    reaction_->setLineWrapMode(QTextEdit::NoWrap);
    // No wrap, no vertical scroll bar and a height of two text lines keep the reaction on one
    // line. The text-changed tool tip shows any part that does not fit.
    reaction_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    reaction_->setFixedHeight(reaction_->fontMetrics().height() * 2);
    text1_ = form::Box(this, QStringLiteral("Text1"), QStringLiteral("11.7"));
    for (int i = 0; i < 3; ++i) {
        lists_[i] = new QListWidget(this);
        lists_[i]->setObjectName(QStringLiteral("List1_%1").arg(i));
        lists_[i]->setMinimumHeight(110);
    }
    auto* cmdEqval = form::Button(this, QStringLiteral("CmdEqval"), QStringLiteral("配平"));
    // Kept as a member so eventFilter can click it when Enter is pressed.
    cmdEqval_ = cmdEqval;
    cmdCalc_ = form::Button(this, QStringLiteral("CmdCalc"), QStringLiteral("计算"));
    auto* command4 = form::Button(this, QStringLiteral("Command4"), QStringLiteral(">>"));
    command4->setToolTip(QStringLiteral("从溶度积表中选取"));
    auto* command3 = form::Button(this, QStringLiteral("Command3"), QStringLiteral("更改"));
    auto* command1 = form::Button(this, QStringLiteral("Command1"), QStringLiteral("下一项"));
    auto* command2 = form::Button(this, QStringLiteral("Command2"), QStringLiteral("上一项"));
    auto* cmdClear = form::Button(this, QStringLiteral("CmdClear"), QStringLiteral("清除"));
    // Stays disabled until Analyse has filled the ion lists.
    cmdCalc_->setEnabled(false);

    auto* top = new QGridLayout;
    top->addWidget(form::Label(this, QStringLiteral("Label1"), QStringLiteral("化学式")), 0, 0);
    top->addWidget(reaction_, 0, 1, 1, 2);
    top->addWidget(cmdEqval, 0, 3);
    top->addWidget(form::Label(this, QStringLiteral("Label2"), QStringLiteral("溶度积pKsp")), 1, 0);
    top->addWidget(text1_, 1, 1);
    top->addWidget(command4, 1, 2, Qt::AlignLeft);
    auto* lists = new QGridLayout;
    lists->addWidget(form::Label(this, QStringLiteral("Label3"), QStringLiteral("离子")), 0, 0);
    lists->addWidget(form::Label(this, QStringLiteral("Label4"), QStringLiteral("初始浓度(mol/L)")),
                     0, 1);
    lists->addWidget(form::Label(this, QStringLiteral("Label5"), QStringLiteral("平衡浓度(mol/L)")),
                     0, 2);
    for (int i = 0; i < 3; ++i) lists->addWidget(lists_[i], 1, i);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lists);
    layout->addLayout(form::ButtonRow({command2, command1, command3, cmdCalc_, cmdClear}));
    resize(560, height());

    ApplyFormColors(this);
    // The filter intercepts Enter and passes every other key through TypeOnBaseline first.
    reaction_->installEventFilter(this);
    connect(reaction_, &QTextEdit::textChanged, this,
            [this] { reaction_->setToolTip(reaction_->toPlainText()); });
    connect(cmdEqval, &QPushButton::clicked, this, &FrmPrecipitation::Analyse);
    connect(cmdCalc_, &QPushButton::clicked, this, &FrmPrecipitation::Calculate);
    connect(command4, &QPushButton::clicked, this, &FrmPrecipitation::FetchPKsp);
    connect(command3, &QPushButton::clicked, this, &FrmPrecipitation::ChangeInitial);
    connect(command1, &QPushButton::clicked, this, [this] { Step(1); });
    connect(command2, &QPushButton::clicked, this, [this] { Step(-1); });
    connect(cmdClear, &QPushButton::clicked, this, &FrmPrecipitation::Clear);
    // Only the ion and initial-concentration lists are kept on the same row. The result list is
    // filled from PrecipitationLines, not one line per ion.
    for (int i = 0; i < 2; ++i) {
        connect(lists_[i], &QListWidget::currentRowChanged, this,
                [this](int row) { SelectRow(row); });
    }
}

bool FrmPrecipitation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == reaction_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The reaction is one line: Enter balances it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdEqval_->click();
            // Returning true drops the key, so no newline enters the reaction.
            return true;
        }
        TypeOnBaseline(reaction_);
    }
    return QDialog::eventFilter(watched, event);
}

// setCurrentRow emits currentRowChanged, which calls SelectRow again. The inequality check ends
// that recursion once both lists match.
void FrmPrecipitation::SelectRow(int row) {
    for (int i = 0; i < 2; ++i) {
        if (lists_[i]->currentRow() != row) lists_[i]->setCurrentRow(row);
    }
}

// Bounds come from the ion list. With an empty list, count is 0, so every step returns without
// effect.
void FrmPrecipitation::Step(int delta) {
    const int row = lists_[0]->currentRow() + delta;
    if (row < 0 || row >= lists_[0]->count()) return;
    SelectRow(row);
}

// Clears the previous analysis first, so a failed balance leaves empty lists and 计算 keeps whatever
// state it had.
void FrmPrecipitation::Analyse() {
    for (QListWidget* list : lists_) list->clear();
    coefficients_.clear();
    const QString typed = reaction_->toPlainText();
    if (typed.trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("请输入反应式!"), QStringLiteral("警告"), MessageIcon::Warning);
        return;
    }
    std::string equation = typed.toStdString();
    chem::BalanceResult result;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Formula data is loaded on each balance, and the clock-based seed gives BalanceEquation a
        // different seed on each call.
        const data::FormulaData formulaData = data::LoadFormulaData();
        const auto seed =
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        result = chem::BalanceEquation(equation, formulaData.Context(), seed);
        QApplication::restoreOverrideCursor();
    }
    // Any result but Unique stops here. Only NotBalanced shows its message, and the text left in
    // equation after the call is put back into the editor.
    if (result.code != chem::BalanceCode::Unique) {
        if (result.code == chem::BalanceCode::NotBalanced) ShowMessage(result.message);
        reaction_->setPlainText(QString::fromStdString(equation));
        SubscriptFormulas(reaction_);
        return;
    }
    const QString balanced = QString::fromStdString(result.balancedEquationText);
    reaction_->setPlainText(balanced);
    SubscriptFormulas(reaction_);

    // The balanced text is split at its first '='. A '=' at position 0 or a missing side counts as
    // an error, and the typed text is restored.
    const int eq = balanced.indexOf(QLatin1Char('='));
    const QString left = eq > 0 ? balanced.left(eq) : QString();
    const QString right = eq > 0 ? balanced.mid(eq + 1) : QString();
    if (left.isEmpty() || right.isEmpty()) {
        ShowMessage(QStringLiteral("计算中产生了错误！"), QStringLiteral("Tavrix"),
                    MessageIcon::Critical);
        reaction_->setPlainText(typed);
        return;
    }
    // Each reactant part is read as leading digits (the coefficient, 1 when absent) plus the
    // species. Example: "2Ag" gives coefficient 2 and list item "Ag", with an initial
    // concentration of 1.
    for (const QString& part : left.split(QLatin1Char('+'))) {
        int digits = 0;
        while (digits < part.size() && part[digits].isDigit()) ++digits;
        const int nu = digits ? part.left(digits).toInt() : 1;
        coefficients_ << static_cast<short>(nu);
        lists_[0]->addItem(part.mid(digits));
        lists_[1]->addItem(QStringLiteral("1"));
    }
    // Selects the first row of both lists and enables 计算.
    SelectRow(0);
    cmdCalc_->setEnabled(true);
    // The pKsp is looked up in 溶度积 with the product side as the 分子式 key, replacing whatever text1_
    // held, including the 11.7 preset.
    text1_->setText(ValueText(data::LookupTableValue(
        QStringLiteral("溶度积"), QStringLiteral("分子式"), right, QStringLiteral("PKsp"))));
}

// Pairs each coefficient with its initial concentration. The loop stops at the shorter of the two,
// so a list/coefficient mismatch cannot index past either.
void FrmPrecipitation::Calculate() {
    const auto pKsp = static_cast<float>(QVal(text1_->text()));
    lists_[2]->clear();
    std::vector<solutions::PrecipitationIon> ions;
    for (int i = 0; i < lists_[1]->count() && i < coefficients_.size(); ++i) {
        ions.push_back({coefficients_[i], QVal(lists_[1]->item(i)->text())});
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const solutions::PrecipitationResult r = solutions::PrecipitationEquilibrium(ions, pKsp);
    QApplication::restoreOverrideCursor();
    if (!r.ok) {
        ShowMessage(r.message);
        // The negated test also catches a NaN pKsp; in that case the box is selected for retyping.
        if (!(pKsp > 0)) {
            text1_->setFocus();
            text1_->selectAll();
        }
        return;
    }
    for (const std::string& line : solutions::PrecipitationLines(r)) {
        lists_[2]->addItem(QString::fromStdString(line));
    }
}

// Does nothing without a selected initial-concentration row, on cancel, or on a blank answer.
// Zero, negative and non-numeric (NaN) values are refused with a message.
void FrmPrecipitation::ChangeInitial() {
    QListWidgetItem* item = lists_[1]->currentItem();
    if (!item) return;
    const std::optional<QString> answer = Prompt().Input(
        QStringLiteral("请输入初始浓度"), QStringLiteral("设置初始浓度"), item->text());
    if (!answer || answer->trimmed().isEmpty()) return;
    const double value = QVal(*answer);
    if (!(value > 0)) {
        Prompt().Message(QStringLiteral("初始浓度不能为零或负数!"), QStringLiteral("提示"),
                         MessageIcon::Question, PromptButtons::Ok);
        return;
    }
    item->setText(QShortestText(value));
}

// The picked PKsp is used only if it is numeric, and is then rewritten in the shortest form.
void FrmPrecipitation::FetchPKsp() {
    const QString picked =
        PickFieldValue(QStringLiteral("溶度积"), QStringLiteral("分子式"), QStringLiteral("PKsp"));
    if (picked.trimmed().isEmpty() || !QIsNumeric(picked)) return;
    text1_->setText(QShortestText(QVal(picked)));
}

// Resetting the char format keeps subscript formatting from the old text off the next typing. 计算
// is disabled until a new Analyse.
void FrmPrecipitation::Clear() {
    reaction_->clear();
    reaction_->setCurrentCharFormat(QTextCharFormat());
    for (QListWidget* list : lists_) list->clear();
    coefficients_.clear();
    cmdCalc_->setEnabled(false);
    reaction_->setFocus();
}

}  // namespace tavrix
