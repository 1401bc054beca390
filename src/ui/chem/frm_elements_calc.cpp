// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/chem/frm_elements_calc.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

#include "data/value_text.h"
#include "engine/number/number_text.h"
#include "ui/chem/chem_windows.h"
#include "ui/common/formula_text.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"
#include "ui_frm_elements_calc.h"

namespace tavrix {
namespace {

// A formula this long no longer fits the box; the colour tells the user to look again.
constexpr int kLongFormula = 40;

// Shows the busy cursor for the life of one scope; the destructor restores it on every way out of
// the block, and copying is forbidden so one setting is never restored twice.
class WaitCursor {
  public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Cells are only enabled, neither selectable nor editable, so the element table is read-only.
QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

}  // namespace

FrmElementsCalc::FrmElementsCalc(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::FrmElementsCalc>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("FrmElementsCalc"));
    // The designed size, grown to at least what the layout needs, is fixed so the window cannot be
    // resized; UseAsPicker lifts and fixes it again after adding its button.
    setFixedSize(size().expandedTo(minimumSizeHint()));
    ApplyFormColors(this);
    const int widths[] = {500, 800, 800};
    // Column widths are given in twips, as the form was designed, and converted to pixels for this
    // window.
    for (int c = 0; c < 3; ++c) ui_->HfEleTable->setColumnWidth(c, TwipsToPixels(widths[c], this));
    SetTextBoxEditable(ui_->Text2, false);
    connect(ui_->Command4, &QPushButton::clicked, this,
            [this] { OpenWindowCommand(QStringLiteral("mnu设置式量计算和文件夹"), this); });
    // The list is filled before it is shown; ShowList(true) starts with the list visible and the
    // element table hidden.
    FillList();
    ShowList(true);

    ui_->RtfEleContent->installEventFilter(this);
    // Keys go to the box itself and mouse clicks to its viewport, hence two filters.
    ui_->RtfEleContent->viewport()->installEventFilter(this);
    connect(ui_->RtfEleContent, &QTextEdit::textChanged, this, [this] { FormulaChanged(); });
    // Switching between names and formulas refills the list from the compound table; a click still
    // inserts the formula either way.
    connect(ui_->Check3, &QCheckBox::clicked, this, [this] {
        FillList();
        ShowList(true);
    });
    connect(ui_->List1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ListClicked(ui_->List1->row(item)); });
    connect(ui_->Command3, &QPushButton::clicked, this, [this] { InsertConnector(); });
    connect(ui_->Command1, &QPushButton::clicked, this, [this] { InsertGenerated(); });
    connect(ui_->Command2, &QPushButton::clicked, this, [this] { Clear(); });
    connect(ui_->CmdCalc, &QPushButton::clicked, this, [this] { Calculate(); });
    connect(ui_->CmdCancel, &QPushButton::clicked, this, &QDialog::close);
}

void FrmElementsCalc::UseAsPicker() {
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("CmdOK"));
    ok->setAutoDefault(false);
    // The new button goes just above the cancel button in the side column.
    ui_->sideColumn->insertWidget(ui_->sideColumn->indexOf(ui_->CmdCancel), ok);
    connect(ok, &QPushButton::clicked, this, [this] { Pick(); });
    // Closing the picker any other way than "确定" must not write into the caller's box.
    ui_->CmdCancel->setText(QStringLiteral("取消"));
    // The fixed size from the constructor is lifted so that adjustSize can grow the window for the
    // new button, then fixed again at the new size.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    adjustSize();
    setFixedSize(size().expandedTo(minimumSizeHint()));
}

void FrmElementsCalc::Pick() {
    // What the box holds is what the caller gets, even if "计算" was not pressed for it last.
    Calculate(false);
    // An empty box is accepted too: result_ stays empty and RunFormulaWeightPicker returns 0,
    // which callers ignore.
    const bool empty = ui_->RtfEleContent->toPlainText().trimmed().isEmpty();
    // A refused formula has shown its reason; the user corrects it or cancels.
    if (result_ || empty) accept();
}

FrmElementsCalc::~FrmElementsCalc() = default;

bool FrmElementsCalc::eventFilter(QObject* watched, QEvent* event) {
    QTextEdit* box = ui_->RtfEleContent;
    if (watched == box && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A formula is one line: Enter calculates, as in the dialog's other boxes.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // click runs Calculate with its default, so Enter may also offer to store a new
            // formula.
            ui_->CmdCalc->click();
            return true;
        }
        // The key is not consumed: TypeOnBaseline runs before the box inserts the character.
        TypeOnBaseline(box);
    } else if (watched == box->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // Clicking into the formula is how a user starts composing a compound formula.
        ui_->Command3->setEnabled(true);
        ShowList(true);
    }
    return QDialog::eventFilter(watched, event);
}

void FrmElementsCalc::showEvent(QShowEvent* event) {
    // The compound table may have grown while the window was hidden.
    FillList();
    QDialog::showEvent(event);
}

void FrmElementsCalc::FillList() {
    // The entries are copied into compounds_ so that a row number of the list indexes the same
    // entry until the next FillList, even if the table changes.
    compounds_ = data::Compounds();
    const bool names = ui_->Check3->isChecked();
    ui_->List1->clear();
    // With Check3 the rows show names, otherwise formulas; ListClicked always inserts the formula.
    for (const data::CompoundEntry& c : compounds_) ui_->List1->addItem(names ? c.name : c.formula);
}

void FrmElementsCalc::ShowList(bool show) {
    ui_->List1->setVisible(show);
    ui_->HfEleTable->setVisible(!show);
}

void FrmElementsCalc::ListClicked(int row) {
    // A row of -1 comes from a null item; it and rows beyond compounds_ are ignored.
    if (row < 0 || row >= compounds_.size()) return;
    InsertAtCaret(ui_->RtfEleContent, compounds_[row].formula);
    ui_->RtfEleContent->setFocus();
}

void FrmElementsCalc::FormulaChanged() {
    QTextEdit* box = ui_->RtfEleContent;
    const QString text = box->toPlainText();
    // The clear button is offered only while the box has text; the tooltip shows the whole
    // formula, which may not fit the box.
    ui_->Command2->setEnabled(!text.isEmpty());
    box->setToolTip(text);
    QPalette p = box->palette();
    // From 40 characters on the box turns yellow; below that it is white again.
    p.setColor(QPalette::Base,
               text.size() >= kLongFormula ? QColor(Qt::yellow) : QColor(Qt::white));
    box->setPalette(p);
}

void FrmElementsCalc::InsertConnector() {
    InsertAtCaret(ui_->RtfEleContent, QStringLiteral("&"));
    ui_->RtfEleContent->setFocus();
    ShowList(true);
}

void FrmElementsCalc::InsertGenerated() {
    const QString formula = RunFormulaGenerator(this);
    if (!formula.isEmpty()) InsertAtCaret(ui_->RtfEleContent, formula);
    Calculate();
}

void FrmElementsCalc::Calculate(bool offerToStore) {
    ui_->Command2->setEnabled(true);
    // Reset first so that every failing path leaves Result empty; Pick relies on this to stay open
    // on a refused formula.
    result_.reset();
    const data::FormulaData formulaData = data::LoadFormulaData();
    const chem::FormulaContext context = formulaData.Context();
    // The trimmed text is weighed, and what text holds afterwards is written back to the box.
    std::string text = ui_->RtfEleContent->toPlainText().trimmed().toStdString();
    const chem::FormulaWeightResult weight = chem::FormulaWeight(text, context);
    const QString formula = QString::fromStdString(text);
    // Writing the text back drops its character formatting, which SubscriptFormulas below restores
    // for digits on success; it also fires textChanged, so FormulaChanged updates colour and
    // tooltip.
    ui_->RtfEleContent->setPlainText(formula);
    ui_->RtfEleContent->moveCursor(QTextCursor::End);
    // A weight of 0 without a message is refused silently: nothing is shown and Result stays
    // empty.
    if (!weight.message.Empty() || weight.weight == 0) {
        // The mass and the composition of an earlier formula must not stand beside the refusal.
        ClearResult();
        if (!weight.message.Empty()) ShowMessage(weight.message);
        return;
    }

    {
        const WaitCursor wait;
        const chem::ExpressionResult mass =
            chem::MassFromMoles(ui_->Text1->text().toStdString(), weight.weight);
        if (mass.Ok()) {
            result_ = mass.value;
            ui_->Text2->setText(QFormatNum(mass.value, 2));
        } else {
            // A result left over from an earlier formula must not stand beside this one.
            ui_->Text2->clear();
            ShowMessage(mass.message);
        }

        // The element table is rebuilt even when the mass failed: one row per symbol, with its
        // atom count and its mass percentage.
        ui_->HfEleTable->setRowCount(0);
        for (const std::string& symbol : chem::ElementSymbols(text, context)) {
            const int row = ui_->HfEleTable->rowCount();
            ui_->HfEleTable->insertRow(row);
            ui_->HfEleTable->setItem(row, 0, Cell(QString::fromStdString(symbol)));
            ui_->HfEleTable->setItem(
                row, 1, Cell(QString::number(chem::ElementCount(text, symbol, context))));
            ui_->HfEleTable->setItem(
                row, 2, Cell(QFormatNum(chem::ElementPercent(text, symbol, context), 2)));
        }
        SubscriptFormulas(ui_->RtfEleContent);
        // After a calculation the table replaces the list, and the connector button stays off
        // until the next click into the box.
        ShowList(false);
        ui_->Command3->setEnabled(false);
    }
    // Asked only after the wait cursor is gone, so the questions show the normal cursor.
    if (offerToStore) OfferToStore(formula);
}

void FrmElementsCalc::OfferToStore(const QString& formula) {
    // Order of checks: the setting, this session's answers, then the compound table.
    if (!data::SaveNewFormulasOn() || declined_.contains(formula)) return;
    if (data::CompoundFormulaExists(formula)) return;
    const QString title = QStringLiteral("添加新分子式");
    // Asked once per formula and session: a user weighing the same formula again has answered.
    declined_.insert(formula);
    if (Prompt().Message(QStringLiteral("化合物表中没有化学式%1,是否保存?").arg(formula), title,
                         MessageIcon::Question, PromptButtons::YesNo) != PromptAnswer::Yes)
        return;
    const std::optional<QString> name =
        Prompt().Input(QStringLiteral("输入分子式名称"), title, QString());
    // Cancelling the name or the class, or leaving either blank, ends the offer with nothing
    // stored; the formula stays in declined_ and is not offered again this session.
    if (!name || name->trimmed().isEmpty()) return;
    const std::optional<QString> compoundClass = Prompt().Input(
        QStringLiteral("输入物质类型"), QStringLiteral("物质类型"), QStringLiteral("其它"));
    if (!compoundClass || compoundClass->trimmed().isEmpty()) return;
    if (const Message refusal = data::AddCompound(*name, formula, compoundClass->trimmed());
        !refusal.Empty()) {
        ShowMessage(refusal);
        declined_.remove(formula);  // nothing was stored: a later calculation may offer again
        return;
    }
    // Refilled so that the stored compound appears in the list at once.
    FillList();
}

void FrmElementsCalc::ClearResult() {
    ui_->Text2->clear();
    ui_->HfEleTable->setRowCount(0);
}

void FrmElementsCalc::Clear() {
    ui_->RtfEleContent->clear();
    // Resetting the typing format keeps new text from inheriting a subscript left at the caret.
    ui_->RtfEleContent->setCurrentCharFormat(QTextCharFormat());
    ui_->Text2->clear();
    ui_->HfEleTable->setRowCount(0);
    // The amount goes back to 1 mole, so the next calculation gives the plain formula weight.
    ui_->Text1->setText(QStringLiteral("1"));
    ui_->Command2->setEnabled(false);
    ui_->Command3->setEnabled(false);
    result_.reset();
    FillList();
    ShowList(true);
}

double RunFormulaWeightPicker() {
    // A fresh dialog on the stack for each call: nothing typed in it carries over, and it is apart
    // from the modeless window.
    FrmElementsCalc calculator(DialogParent());
    calculator.UseAsPicker();
    // Cancel, Esc and closing the window all reject, and the caller gets 0.
    if (calculator.exec() != QDialog::Accepted) return 0.0;
    const std::optional<double> mass = calculator.Result();
    // Example: a mass of 36.03058 comes back as 36.0306; half-even differs from ordinary rounding
    // only on an exact tie.
    return mass ? RoundHalfEven(*mass, 4) : 0.0;
}

}  // namespace tavrix
