// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/solutions/frm_preparation.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QSlider>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/value_text.h"
#include "engine/solutions/preparation.h"
#include "ui/common/data_grid.h"
#include "ui/common/form_kit.h"
#include "ui/common/liquid_density_picker.h"
#include "ui/common/prompt.h"
#include "ui/common/window_commands.h"
#include "ui/common/window_helpers.h"
#include "ui/solutions/formula_pair.h"

namespace tavrix {
namespace {

// Shows a failure of the calculators: the "数据输入不全!" kind beeps first.
void ShowFailure(const Message& message, bool beep) {
    // The beep comes only for failures the calculators flag with beep, and it is given before the
    // message is shown.
    if (beep) Prompt().Beep();
    ShowMessage(message);
}

// ">>" beside the density: a liquid's content and density from the density picker; what the
// picker returns as 0 leaves its box alone, and closing the picker changes nothing.
QPushButton* DensityButton(QWidget* parent, QLineEdit* content, QLineEdit* density,
                           QLineEdit* name) {
    auto* button = form::Button(parent, QStringLiteral("Command4"), QStringLiteral(">>"));
    button->setToolTip(QStringLiteral("液体的密度与含量"));
    // Using parent as the connection context ties the lambda's life to the dialog, so the captured
    // box pointers are used only while the dialog exists.
    QObject::connect(button, &QPushButton::clicked, parent, [=] {
        const LiquidDensityChoice choice = PickLiquidDensity(parent);
        // A zero or empty field from the picker counts as "not given", so that box keeps its text.
        // For example, content 98 with density 0 fills only the content box. Closing the picker
        // gives all fields empty, which changes nothing.
        if (choice.content != 0) content->setText(QShortestText(choice.content));
        if (choice.density != 0) density->setText(QShortestText(choice.density));
        if (!choice.name.isEmpty()) name->setText(choice.name);
    });
    return button;
}

}  // namespace

// Builds the widgets and the grid, wires the handlers, then runs UnitsChosen and DirectionChosen
// once. This makes the read-only state of the boxes match the starting choices: "%", "g" and
// reagent amount as the result.
FrmPreparation::FrmPreparation(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm溶液配制"));
    setWindowTitle(QStringLiteral("溶液配制"));
    text7_ = form::Box(this, QStringLiteral("Text7"));
    // The content box starts at 100, that is 100%.
    text1_ = form::Box(this, QStringLiteral("Text1"), QStringLiteral("100"));
    txtP_ = form::Box(this, QStringLiteral("TxtP"));
    text5_ = form::Box(this, QStringLiteral("Text5"));
    // The entry order must match solutions::ConcentrationUnit, because UnitsChosen and Calculate
    // cast the current index straight to that enum.
    comUnit_ = form::Combo(this, QStringLiteral("ComUnit"),
                           {QStringLiteral("%"), QStringLiteral("g/L"), QStringLiteral("mg/L"),
                            QStringLiteral("mol/L")});
    text4_ = form::Box(this, QStringLiteral("Text4"));
    text6_ = form::Box(this, QStringLiteral("Text6"));
    // Index 1 ("ml") is the value that UnitsChosen, Calculate and the combo2_ handler test for.
    combo2_ =
        form::Combo(this, QStringLiteral("Combo2"), {QStringLiteral("g"), QStringLiteral("ml")});
    text3_ = form::Box(this, QStringLiteral("Text3"));
    check2_ = new QCheckBox(QStringLiteral("固体试剂"), this);
    check2_->setObjectName(QStringLiteral("Check2"));
    check1_ = new QCheckBox(QStringLiteral("计算配制体积"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    auto* command2 = form::Button(this, QStringLiteral("Command2"), QStringLiteral("计算"));
    auto* command5 = form::Button(this, QStringLiteral("Command5"), QStringLiteral("清除"));
    auto* command1 = form::Button(this, QStringLiteral("Command1"), QStringLiteral("关闭"));
    auto* command3 = form::Button(this, QStringLiteral("Command3"), QStringLiteral(">>"));
    command3->setToolTip(QStringLiteral("式量计算"));
    // The density picker fills the content (text1_), density (txtP_) and name (text7_) boxes of
    // this form.
    auto* command4 = DensityButton(this, text1_, txtP_, text7_);
    amountLabel_ = form::Label(this, QStringLiteral("Label9"), QStringLiteral("试剂量(g)"));

    auto* grid = new QGridLayout;
    const auto label = [this](const char* name, const char* text) {
        return form::Label(this, QString::fromUtf8(name), QString::fromUtf8(text));
    };
    form::Row(grid, label("Label7", "溶液名称"), text7_);
    form::Row(grid, label("Label1", "含量(%)"), text1_);
    form::Row(grid, label("Label2", "密度(g/ml)"), txtP_, command4);
    form::Row(grid, label("Label5", "计算式量"), text5_, command3);
    form::Row(grid, label("Label3", "浓度单位"), comUnit_);
    form::Row(grid, label("Label4", "配制浓度"), text4_);
    form::Row(grid, label("Label6", "配制体积(ml)"), text6_);
    form::Row(grid, label("Label8", "试剂单位"), combo2_);
    form::Row(grid, amountLabel_, text3_);
    auto* checks = new QHBoxLayout;
    checks->addWidget(check2_);
    checks->addWidget(check1_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(checks);
    layout->addLayout(form::ButtonRow({command2, command5, command1}));

    ApplyFormColors(this);
    connect(comUnit_, &QComboBox::currentIndexChanged, this, &FrmPreparation::UnitsChosen);
    // A reagent measured in ml cannot be a solid, so choosing "ml" unchecks check2_. Checking
    // check2_ sets the combo back to "g". Unchecking fires the check2_ handler with false, which
    // does nothing, so the two handlers do not call each other in a loop.
    connect(combo2_, &QComboBox::currentIndexChanged, this, [this] {
        UnitsChosen();
        const bool ml = combo2_->currentIndex() == 1;
        amountLabel_->setText(ml ? QStringLiteral("试剂量(ml)") : QStringLiteral("试剂量(g)"));
        if (ml) check2_->setChecked(false);
    });
    connect(check2_, &QCheckBox::toggled, this, [this](bool solid) {
        if (solid) combo2_->setCurrentIndex(0);
    });
    connect(check1_, &QCheckBox::toggled, this, &FrmPreparation::DirectionChosen);
    connect(command2, &QPushButton::clicked, this, &FrmPreparation::Calculate);
    connect(command5, &QPushButton::clicked, this, [this] { ClearFormTextBoxes(this); });
    connect(command1, &QPushButton::clicked, this, &QDialog::close);
    // A formula weight of 0 means nothing was picked, and the box keeps its text.
    connect(command3, &QPushButton::clicked, this, [this] {
        const double m = PickFormulaWeight();
        if (m != 0) text5_->setText(QShortestText(m));
    });
    UnitsChosen();
    DirectionChosen();
}

// The formula weight is an input only for mol/L, and the density is an input only for "%" or a
// reagent in ml. Both boxes are cleared because Calculate reads every box whatever the choice.
// Without the clear, a molar mass typed under mol/L would still reach PreparationInput after
// switching to g/L.
void FrmPreparation::UnitsChosen() {
    const auto unit = static_cast<solutions::ConcentrationUnit>(comUnit_->currentIndex());
    const bool ml = combo2_->currentIndex() == 1;
    form::SetOutput(text5_, unit != solutions::ConcentrationUnit::MolPerL);
    form::SetOutput(txtP_, !(unit == solutions::ConcentrationUnit::Percent || ml));
    ClearTextBoxes({text5_, txtP_});
}

// check1_ decides which of the reagent amount (text3_) and the volume (text6_) is the result. The
// other one becomes an input. Both are cleared so an old result is not read back as an input.
void FrmPreparation::DirectionChosen() {
    ClearTextBoxes({text3_, text6_});
    const bool volume = check1_->isChecked();
    form::SetOutput(text3_, !volume);
    form::SetOutput(text6_, volume);
}

// Gathers every box into one PreparationInput and picks the engine function by direction. On
// success, the text goes into whichever box is the result. On failure, the message is shown and no
// box changes.
void FrmPreparation::Calculate() {
    solutions::PreparationInput in;
    in.unit = static_cast<solutions::ConcentrationUnit>(comUnit_->currentIndex());
    in.content = QVal(text1_->text());
    in.density = QVal(txtP_->text());
    in.molarMass = QVal(text5_->text());
    // The concentration field is filled as a float, so the typed value is narrowed to float
    // precision.
    in.concentration = static_cast<float>(QVal(text4_->text()));
    in.volume = QVal(text6_->text());
    in.reagentInMl = combo2_->currentIndex() == 1;
    in.amount = QVal(text3_->text());
    const bool volume = check1_->isChecked();
    const solutions::PreparationResult r =
        volume ? solutions::PreparationVolume(in) : solutions::ReagentAmount(in);
    // A non-empty message marks failure, and r.text is then ignored.
    if (!r.message.Empty()) {
        ShowFailure(r.message, r.beep);
        return;
    }
    (volume ? text6_ : text3_)->setText(QString::fromStdString(r.text));
}

// ---------------------------------------------------------------------------------------------

FrmDilution::FrmDilution(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm溶液稀释"));
    setWindowTitle(QStringLiteral("溶液稀释"));
    text7_ = form::Box(this, QStringLiteral("Text7"));
    // The starting concentration is 100%.
    text1_ = form::Box(this, QStringLiteral("Text1"), QStringLiteral("100"));
    txtP_ = form::Box(this, QStringLiteral("TxtP"));
    text4_ = form::Box(this, QStringLiteral("Text4"));
    text3_ = form::Box(this, QStringLiteral("Text3"));
    check1_ = new QCheckBox(QStringLiteral("计算稀释倍数"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    auto* command2 = form::Button(this, QStringLiteral("Command2"), QStringLiteral("计算"));
    auto* command3 = form::Button(this, QStringLiteral("Command3"), QStringLiteral("清除"));
    auto* command1 = form::Button(this, QStringLiteral("Command1"), QStringLiteral("关闭"));
    auto* command4 = DensityButton(this, text1_, txtP_, text7_);

    auto* grid = new QGridLayout;
    const auto label = [this](const char* name, const char* text) {
        return form::Label(this, QString::fromUtf8(name), QString::fromUtf8(text));
    };
    form::Row(grid, label("Label7", "溶液名称"), text7_);
    form::Row(grid, label("Label1", "浓度(%)"), text1_);
    form::Row(grid, label("Label2", "密度(g/ml)"), txtP_, command4);
    form::Row(grid, label("Label4", "稀释倍数"), text4_);
    form::Row(grid, label("Label3", "配制浓度(%)"), text3_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(check1_);
    layout->addLayout(form::ButtonRow({command2, command3, command1}));

    ApplyFormColors(this);
    // check1_ starts unchecked, so the diluted percentage (text3_) is the first result and the
    // factor (text4_) is an input.
    form::SetOutput(text3_, true);
    // Toggling swaps which of the two boxes is the result and clears both, so a stale result is
    // not fed back as an input.
    connect(check1_, &QCheckBox::toggled, this, [this](bool times) {
        ClearTextBoxes({text3_, text4_});
        form::SetOutput(text3_, !times);
        form::SetOutput(text4_, times);
    });
    connect(command2, &QPushButton::clicked, this, &FrmDilution::Calculate);
    connect(command3, &QPushButton::clicked, this, [this] { ClearFormTextBoxes(this); });
    connect(command1, &QPushButton::clicked, this, &QDialog::close);
}

// With check1_ checked, the factor comes from the stock percentage, the density and the target
// percentage in text3_. Otherwise, the diluted percentage comes from the factor in text4_.
void FrmDilution::Calculate() {
    const double p = QVal(text1_->text()), d = QVal(txtP_->text());
    const bool times = check1_->isChecked();
    const solutions::DilutionResult r =
        times ? solutions::DilutionTimes(p, d, QVal(text3_->text()))
              : solutions::DilutedConcentration(p, d, QVal(text4_->text()));
    if (!r.message.Empty()) {
        ShowFailure(r.message, r.beep);
        return;
    }
    (times ? text4_ : text3_)->setText(QString::fromStdString(r.text));
    // The density tip goes onto both boxes whichever one was computed. A failed calculation leaves
    // the tips from the last success.
    const QString tip = QString::fromStdString(r.densityTip);
    text3_->setToolTip(tip);
    text4_->setToolTip(tip);
}

// ---------------------------------------------------------------------------------------------

FrmMixing::FrmMixing(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm溶液混合"));
    setWindowTitle(QStringLiteral("溶液混合浓度"));
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("Slider1"));
    // Between 2 and 20 solutions, one slider step per solution.
    slider_->setRange(2, 20);
    slider_->setValue(2);
    slider_->setPageStep(1);
    text2_ = form::Box(this, QStringLiteral("Text2"));
    text2_->setMaximumWidth(60);
    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("TableA"));
    table_->setColumnCount(4);
    table_->horizontalHeader()->hide();
    table_->verticalHeader()->hide();
    // Column widths are given in twips and converted for this widget. The table's minimum width is
    // the sum of the converted widths plus 24 pixels.
    const int widths[4] = {500, 2000, 800, 800};
    int total = 0;
    for (int c = 0; c < 4; ++c) {
        table_->setColumnWidth(c, TwipsToPixels(widths[c], this));
        total += table_->columnWidth(c);
    }
    table_->setMinimumSize(total + 24, 260);
    grid_ = new DataGrid(table_, 9);
    // Column 0 holds the row numbers written by Rebuild and CellEdited.
    grid_->SetExcludedColumns({0});
    auto* cmdCalc = form::Button(this, QStringLiteral("CmdCalc"), QStringLiteral("计算"));
    auto* cmdClear = form::Button(this, QStringLiteral("CmdClear"), QStringLiteral("清除"));

    auto* top = new QHBoxLayout;
    top->addWidget(form::Label(this, QStringLiteral("Label1"), QStringLiteral("溶液数")));
    top->addWidget(text2_);
    top->addWidget(slider_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(table_, 1);
    layout->addLayout(form::ButtonRow({cmdCalc, cmdClear}));

    ApplyFormColors(this);
    form::SetOutput(text2_, true);
    // Moving the slider and pressing "清除" both rebuild the table, so the typed names,
    // concentrations and quantities are discarded.
    connect(slider_, &QSlider::valueChanged, this, &FrmMixing::Rebuild);
    connect(cmdCalc, &QPushButton::clicked, this, &FrmMixing::Calculate);
    connect(cmdClear, &QPushButton::clicked, this, &FrmMixing::Rebuild);
    connect(grid_, &DataGrid::CellEdited, this, &FrmMixing::CellEdited);
    Rebuild();
}

// Lays out k+2 rows: row 0 for the headers, rows 1..k for the solutions, and row k+1 for the "混合"
// result. Each solution row starts with concentration 100. For example, k = 3 gives rows 0 to 4,
// and Calculate writes into row 4. Any open cell editor is closed before the rows are replaced.
void FrmMixing::Rebuild() {
    const int k = slider_->value();
    text2_->setText(QString::number(k));
    grid_->HideEditor();
    ClearGrid(table_);
    table_->setRowCount(k + 2);
    const char* const headers[4] = {"序号", "      名    称", " 浓　度", " 数  量"};
    for (int c = 0; c < 4; ++c) SetGridText(table_, 0, c, QString::fromUtf8(headers[c]));
    for (int r = 1; r <= k; ++r) {
        SetGridText(table_, r, 0, QString::number(r));
        SetGridText(table_, r, 1, {});
        SetGridText(table_, r, 2, QStringLiteral("100"));
        SetGridText(table_, r, 3, {});
    }
    SetGridText(table_, k + 1, 0, QStringLiteral("混合"));
    for (int c = 1; c < 4; ++c) SetGridText(table_, k + 1, c, {});
}

// Writes the row number back into column 0 when a data cell of a row gets non-blank text. The test
// row <= k leaves the "混合" row (k+1) alone.
void FrmMixing::CellEdited(int row, int column) {
    if (column != 0 && !GridText(table_, row, column).trimmed().isEmpty() &&
        row <= slider_->value()) {
        SetGridText(table_, row, 0, QString::number(row));
    }
}

// Only the concentration (column 2) and quantity (column 3) of rows 1..k go to the engine, as
// floats, and the names are not used. The result row gets the mixture's concentration and total
// quantity. A failure shows the message without a beep and leaves the result row as it was.
void FrmMixing::Calculate() {
    const int k = slider_->value();
    std::vector<solutions::MixtureRow> rows;
    for (int r = 1; r <= k; ++r) {
        rows.push_back({static_cast<float>(QVal(GridText(table_, r, 2))),
                        static_cast<float>(QVal(GridText(table_, r, 3)))});
    }
    const solutions::MixtureResult result = solutions::MixConcentration(rows);
    if (!result.message.Empty()) {
        ShowMessage(result.message);
        return;
    }
    SetGridText(table_, k + 1, 2, QString::fromStdString(result.concentration));
    SetGridText(table_, k + 1, 3, QString::fromStdString(result.quantity));
}

// ---------------------------------------------------------------------------------------------

FrmImpurity::FrmImpurity(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm杂质溶液"));
    setWindowTitle(QStringLiteral("杂质标准溶液配制"));
    // Index 0 is the sample compound and index 1 the impurity. Each has a ">>" button that fills
    // its combo from the formula generator.
    QPushButton* generate[2];
    for (int i = 0; i < 2; ++i) {
        formulas_[i] = form::Combo(this, QStringLiteral("Combo1_%1").arg(i), {}, true);
        FillFormulas(formulas_[i]);
        generate[i] =
            form::Button(this, QStringLiteral("Command4_%1").arg(i), QStringLiteral(">>"));
        generate[i]->setToolTip(QStringLiteral("化学式生成器"));
    }
    // The element list starts empty and is filled from the impurity formula by ImpurityChanged.
    combo2_ = form::Combo(this, QStringLiteral("Combo2"), {});
    // Defaults: 1 g/L of impurity in 1000 ml.
    text3_ = form::Box(this, QStringLiteral("Text3"), QStringLiteral("1"));
    text2_ = form::Box(this, QStringLiteral("Text2"), QStringLiteral("1000"));
    text1_ = form::Box(this, QStringLiteral("Text1"));
    auto* command3 = form::Button(this, QStringLiteral("Command3"), QStringLiteral("计算"));
    auto* command1 = form::Button(this, QStringLiteral("Command1"), QStringLiteral("取消"));
    auto* command2 = form::Button(this, QStringLiteral("Command2"), QStringLiteral("关闭"));

    auto* grid = new QGridLayout;
    const auto label = [this](const char* name, const char* text) {
        return form::Label(this, QString::fromUtf8(name), QString::fromUtf8(text));
    };
    form::Row(grid, label("Label1_0", "式样化学式"), formulas_[0], generate[0]);
    form::Row(grid, label("Label1_1", "杂质化学式"), formulas_[1], generate[1]);
    form::Row(grid, label("Label2", "关联主元素"), combo2_);
    form::Row(grid, label("Label3", "溶液浓度(g/L)"), text3_);
    form::Row(grid, label("Label4", "溶液体积(ml)"), text2_);
    form::Row(grid, label("Label5", "称量(g)"), text1_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(form::ButtonRow({command3, command1, command2}));

    ApplyFormColors(this);
    form::SetOutput(text1_, true);
    // Refilling combo2_ can change its current text, which then reaches ElementChosen through the
    // combo2_ connection below.
    connect(formulas_[1], &QComboBox::currentTextChanged, this, &FrmImpurity::ImpurityChanged);
    connect(formulas_[0], &QComboBox::currentTextChanged, this, &FrmImpurity::ElementChosen);
    connect(combo2_, &QComboBox::currentTextChanged, this, &FrmImpurity::ElementChosen);
    connect(command3, &QPushButton::clicked, this, &FrmImpurity::Calculate);
    // "取消" clears the weighed mass and hides the window, while "关闭" only hides it. Hiding rather
    // than closing keeps the entries for the next opening.
    connect(command1, &QPushButton::clicked, this, [this] {
        text1_->clear();
        hide();
    });
    connect(command2, &QPushButton::clicked, this, &QWidget::hide);
    for (int i = 0; i < 2; ++i) {
        // i is captured by value, so each button fills its own formula box.
        connect(generate[i], &QPushButton::clicked, this, [this, i] { Generate(i); });
    }
}

void FrmImpurity::ImpurityChanged() { FillElements(combo2_, formulas_[1]->currentText()); }

// With no element chosen, the tip is cleared. Otherwise, it shows how many atoms of that element
// each formula holds, as ElementCountTip describes the pair.
void FrmImpurity::ElementChosen() {
    if (combo2_->currentText().isEmpty()) {
        combo2_->setToolTip({});
        return;
    }
    combo2_->setToolTip(ElementCountTip(ReadFormulaPair(
        formulas_[0]->currentText(), formulas_[1]->currentText(), combo2_->currentText())));
}

void FrmImpurity::Calculate() {
    const solutions::FormulaPair pair = ReadFormulaPair(
        formulas_[0]->currentText(), formulas_[1]->currentText(), combo2_->currentText());
    const solutions::PreparationResult r =
        solutions::ImpurityMass(pair, QVal(text3_->text()), QVal(text2_->text()));
    // The formula weights go into the tooltips before the result is checked, so they are updated
    // even when the calculation fails.
    formulas_[0]->setToolTip(QShortestText(pair.weight0));
    formulas_[1]->setToolTip(QShortestText(pair.weight1));
    // On failure, the old mass is cleared so it cannot be taken for the new inputs.
    if (!r.message.Empty()) {
        text1_->clear();
        ShowMessage(r.message);
        return;
    }
    text1_->setText(QString::fromStdString(r.text));
}

void FrmImpurity::Generate(int which) {
    const QString formula = PickGeneratedFormula(this);
    // An empty formula means the generator gave nothing, and the box keeps its text.
    if (formula.isEmpty()) return;
    formulas_[which]->setEditText(formula);
}

}  // namespace tavrix
