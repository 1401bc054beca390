// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/chem/frm_reaction.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTextEdit>
#include <chrono>
#include <cmath>

#include "data/chem_data.h"
#include "engine/chem/balance.h"
#include "engine/number/number_text.h"
#include "ui/chem/chem_windows.h"
#include "ui/chem/frm_equal.h"
#include "ui/common/data_grid.h"
#include "ui/common/form_kit.h"
#include "ui/common/formula_text.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"

namespace tavrix {
namespace {

// Row 0 of these tables carries the column titles as ordinary cells, since the real headers are
// hidden. Selection is switched off.
QTableWidget* MakeTable(QWidget* parent, const QString& name, int rows, int columns) {
    auto* table = new QTableWidget(rows, columns, parent);
    table->setObjectName(name);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::NoSelection);
    return table;
}

// One title row plus ten species rows. Balance adds rows when an equation has more species.
constexpr int kReactionRows = 11;

}  // namespace

// ---- Reaction material balance -------------------------------------------------------------

FrmReactionBalance::FrmReactionBalance(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm方程物料衡算"));
    setWindowTitle(QStringLiteral("反应方程物料衡算"));
    auto* page = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    page->addLayout(top);
    equation_ = new QTextEdit(this);
    equation_->setObjectName(QStringLiteral("RTFMola"));
    form::KeepOnOneLine(equation_);
    equation_->setAcceptRichText(false);
    equation_->setLineWrapMode(QTextEdit::NoWrap);
    equation_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The box is two text lines high plus a margin, and it keeps the equation on one line without
    // wrapping.
    equation_->setFixedHeight(equation_->fontMetrics().height() * 2 + 8);
    top->addWidget(equation_, 1);
    auto* balance = new QPushButton(QStringLiteral("配平"), this);
    balance->setObjectName(QStringLiteral("CmdEqval"));
    top->addWidget(balance);

    auto* row = new QHBoxLayout;
    page->addLayout(row);
    auto* knownLabel = new QLabel(QStringLiteral("已知物料项"), this);
    knownLabel->setObjectName(QStringLiteral("Label1"));
    row->addWidget(knownLabel);
    known_ = new QComboBox(this);
    known_->setObjectName(QStringLiteral("Combo1"));
    known_->setMinimumWidth(140);
    row->addWidget(known_);
    auto* weightLabel = new QLabel(QStringLiteral("重量"), this);
    weightLabel->setObjectName(QStringLiteral("Label2"));
    row->addWidget(weightLabel);
    weight_ = new QLineEdit(this);
    weight_->setObjectName(QStringLiteral("Text1"));
    row->addWidget(weight_);
    row->addStretch();

    table_ = MakeTable(this, QStringLiteral("MSTable"), kReactionRows, 3);
    const char* headers[3] = {"    分子式", " 含量(%)", "计算重量"};
    // The widths are in twips and are converted to pixels for this widget.
    const int widths[3] = {2000, 1200, 1000};
    for (int c = 0; c < 3; ++c) {
        SetGridText(table_, 0, c, QString::fromUtf8(headers[c]));
        table_->setColumnWidth(c, TwipsToPixels(widths[c], this));
    }
    table_->setMinimumHeight(table_->rowHeight(0) * kReactionRows + 4);
    table_->setMinimumWidth(TwipsToPixels(4200, this) + 24);
    page->addWidget(table_, 1);
    // The DataGrid covers the ten rows below the titles. Columns 0 (formula) and 2 (computed
    // weight) are the excluded ones, leaving the content column.
    grid_ = new DataGrid(table_, kReactionRows - 1);
    grid_->SetExcludedColumns({0, 2});
    grid_->SetHideOnScroll(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    page->addLayout(buttons);
    calc_ = form::AddButton(buttons, QStringLiteral("CmdCalc"), QStringLiteral("计算"));
    // Calculation stays disabled until a balance succeeds and fills species_.
    calc_->setEnabled(false);
    QPushButton* clear =
        form::AddButton(buttons, QStringLiteral("CmdClear"), QStringLiteral("清除"));
    ApplyFormColors(this);

    connect(balance, &QPushButton::clicked, this, [this] { Balance(); });
    connect(calc_, &QPushButton::clicked, this, [this] { Calculate(); });
    connect(clear, &QPushButton::clicked, this, [this] { Clear(); });
    // The tooltip repeats the whole equation, because one line of the box may not show all of it.
    connect(equation_, &QTextEdit::textChanged, this,
            [this] { equation_->setToolTip(equation_->toPlainText()); });
}

// Row 0 is skipped, so the column titles survive every blanking.
void FrmReactionBalance::BlankGrid() {
    grid_->HideEditor();
    for (int r = 1; r < table_->rowCount(); ++r) {
        for (int c = 0; c < 3; ++c) SetGridText(table_, r, c, QString());
    }
}

void FrmReactionBalance::Balance() {
    // The combo and grid are emptied first, so a failed balance leaves no species from an earlier
    // equation.
    known_->clear();
    BlankGrid();
    const QString input = equation_->toPlainText();
    if (input.trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("方程不能为空!"), QStringLiteral("提醒"), MessageIcon::Warning);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const data::FormulaData formulaData = data::LoadFormulaData();
    const chem::FormulaContext context = formulaData.Context();
    // The equation is passed as a modifiable string. When balancing fails, the box is refilled
    // with whatever the string holds after the call.
    std::string equation = input.toStdString();
    const auto seed =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const chem::BalanceResult result = chem::BalanceEquation(equation, context, seed);
    QApplication::restoreOverrideCursor();
    Prompt().Beep();
    if (result.code == chem::BalanceCode::NotBalanced) {
        equation_->setPlainText(Q(equation));
        SubscriptFormulas(equation_);
        ShowMessage(result.message);
        ShowMessage(QStringLiteral("方程不能配平!"), QStringLiteral("提醒"), MessageIcon::Warning);
        return;
    }
    equation_->setPlainText(Q(result.balancedEquationText));
    SubscriptFormulas(equation_);
    // With several balancings, the report window shows the general result, while this window goes
    // on with the particular equation just written into the box.
    if (result.code == chem::BalanceCode::Several) {
        FrmEqual* report = ShowEquationBalancer(parentWidget());
        report->ShowReport(Q(result.balancedEquationText), Q(result.several.report));
        ShowMessage(QStringLiteral("方程有多种配平!再次单击配平将显示不同的方程!"),
                    QStringLiteral("提醒"), MessageIcon::Warning);
    }
    // The species are split from the balanced text and weighed with the same formula context used
    // for balancing.
    species_ = chem::SplitBalancedSpecies(result.balancedEquationText);
    chem::WeighSpecies(species_, context);
    const int n = static_cast<int>(species_.size());
    // Fewer than ten species keep the 11 rows; otherwise there is one row per species plus the
    // title row. For example, 12 species give 13 rows.
    table_->setRowCount(n < kReactionRows - 1 ? kReactionRows : n + 1);
    for (int i = 0; i < n; ++i) {
        const QString formula = Q(species_[static_cast<std::size_t>(i)].formula);
        SetGridText(table_, i + 1, 0, formula);
        // Each content starts at 100 (%), and each formula also becomes an entry of the known-item
        // combo, in the same order as species_.
        SetGridText(table_, i + 1, 1, QStringLiteral("100"));
        known_->addItem(formula);
    }
    known_->setCurrentIndex(0);
    calc_->setEnabled(true);
}

void FrmReactionBalance::Calculate() {
    // The combo index doubles as the index into species_, because both were filled in the same
    // order.
    const int k = known_->currentIndex();
    if (k < 0 || species_.empty()) return;
    const double w = Val(weight_->text().toStdString());
    // The negated test also turns away a weight that parses to NaN, not only zero and negative
    // values.
    if (!(w > 0)) {
        ShowMessage(QStringLiteral("请输入重量!"), QStringLiteral("提醒"), MessageIcon::Question);
        weight_->setFocus();
        weight_->selectAll();
        return;
    }
    for (std::size_t i = 0; i < species_.size(); ++i) {
        const std::string text = GridText(table_, static_cast<int>(i) + 1, 1).toStdString();
        // A content that is not a number is refused, not read as 0.
        species_[i].content = IsNumeric(text) ? static_cast<float>(Val(text)) : NAN;
    }
    // An empty message means success; the weights have then been written into species_.
    const Message m = chem::ReactionWeights(species_, k, w);
    if (!m.Empty()) {
        ShowMessage(m);
        // Only the engine's missing-weight message sends focus back to the weight box, and it is
        // matched by its exact text.
        if (m.text == "请输入重量!") {
            weight_->setFocus();
            weight_->selectAll();
        }
        return;
    }
    for (std::size_t i = 0; i < species_.size(); ++i) {
        // The computed weights are shown with two decimals in the third column.
        SetGridText(table_, static_cast<int>(i) + 1, 2, Q(FormatNum(species_[i].weight, 2)));
    }
}

// Everything returns to the state after construction, including the disabled "计算" button.
void FrmReactionBalance::Clear() {
    equation_->clear();
    BlankGrid();
    known_->clear();
    calc_->setEnabled(false);
    species_.clear();
    weight_->clear();
    equation_->setFocus();
}

// ---- Formulation ---------------------------------------------------------------------------

FrmFormulation::FrmFormulation(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm物料配方"));
    setWindowTitle(QStringLiteral("物料配方"));
    auto* page = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    page->addLayout(top);
    form::AddLabel(top, 0, 0, QStringLiteral("Label1"), QStringLiteral("物料项数"));
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("Slider1"));
    // The slider allows 2 to 20 materials. Each change rebuilds the table and discards what was
    // typed.
    slider_->setRange(2, 20);
    slider_->setValue(2);
    top->addWidget(slider_, 0, 1);
    count_ = new QLineEdit(this);
    count_->setObjectName(QStringLiteral("Text2"));
    count_->setMaximumWidth(60);
    top->addWidget(count_, 0, 2);
    total_ = form::AddBox(top, 1, 0, QStringLiteral("Text1"), QStringLiteral("总  重"),
                          QStringLiteral("Label2"));
    auto* note = new QLabel(QStringLiteral("配比指有效成份之比；含量为有效成份的含量"), this);
    note->setObjectName(QStringLiteral("Label3"));
    page->addWidget(note);
    // The table starts with 3 rows; Rebuild immediately sets it to the slider's count plus the
    // title row.
    table_ = MakeTable(this, QStringLiteral("TableA"), 3, 5);
    table_->setMinimumWidth(TwipsToPixels(4900, this) + 24);
    table_->setMinimumHeight(table_->rowHeight(0) * 11);
    page->addWidget(table_, 1);
    grid_ = new DataGrid(table_, 10);
    grid_->SetExcludedColumns({0, 4});
    grid_->SetHideOnScroll(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    page->addLayout(buttons);
    QPushButton* calc = form::AddButton(buttons, QStringLiteral("CmdCalc"), QStringLiteral("计算"));
    QPushButton* clear =
        form::AddButton(buttons, QStringLiteral("CmdClear"), QStringLiteral("清除"));
    ApplyFormColors(this);
    SetTextBoxEditable(count_, false);
    // This runs before the slider is connected, so it is the table's first layout.
    Rebuild();

    connect(slider_, &QSlider::valueChanged, this, [this] { Rebuild(); });
    connect(calc, &QPushButton::clicked, this, [this] { Calculate(); });
    // "清除" is the same as Rebuild: the rows keep their count but lose their entries, and contents
    // go back to 100.
    connect(clear, &QPushButton::clicked, this, [this] { Rebuild(); });
    connect(grid_, &DataGrid::CellEdited, this, [this](int row, int column) {
        // When a cell is edited to non-empty text, the row's serial number is written back into
        // column 0.
        if (!GridText(table_, row, column).trimmed().isEmpty()) {
            SetGridText(table_, row, 0, QString::number(row));
        }
    });
}

void FrmFormulation::Rebuild() {
    const int n = slider_->value();
    grid_->HideEditor();
    count_->setText(QString::number(n));
    table_->setColumnCount(5);
    table_->setRowCount(n + 1);
    // The whole table is cleared, titles included, so the titles and widths are set again below.
    ClearGrid(table_);
    const char* headers[5] = {"序号", "      名    称", " 含  量", " 配  比", " 数  量"};
    const int widths[5] = {500, 2000, 800, 800, 800};
    for (int c = 0; c < 5; ++c) {
        SetGridText(table_, 0, c, QString::fromUtf8(headers[c]));
        table_->setColumnWidth(c, TwipsToPixels(widths[c], this));
    }
    for (int r = 1; r <= n; ++r) {
        SetGridText(table_, r, 0, QString::number(r));
        SetGridText(table_, r, 2, QStringLiteral("100"));
    }
}

void FrmFormulation::Calculate() {
    const int n = slider_->value();
    std::vector<chem::FormulationItem> items(static_cast<std::size_t>(n));
    for (int r = 1; r <= n; ++r) {
        auto& item = items[static_cast<std::size_t>(r - 1)];
        item.content = static_cast<float>(Val(GridText(table_, r, 2).toStdString()));
        item.ratio = static_cast<float>(Val(GridText(table_, r, 3).toStdString()));
    }
    const auto total = static_cast<float>(Val(total_->text().toStdString()));
    // The quantities are computed into items. A non-empty message ends the calculation before the
    // quantity column is written.
    const Message m = chem::FormulationQuantities(items, total);
    if (!m.Empty()) {
        ShowMessage(m);
        return;
    }
    for (int r = 1; r <= n; ++r) {
        // Each quantity is written with two decimals into the last column of its row.
        SetGridText(table_, r, 4, Q(FormatNum(items[static_cast<std::size_t>(r - 1)].quantity, 2)));
    }
}

}  // namespace tavrix
