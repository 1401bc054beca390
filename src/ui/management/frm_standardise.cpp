// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/management/frm_standardise.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "data/std_solution_store.h"
#include "data/std_solutions.h"
#include "data/value_text.h"
#include "engine/reference/standardisation.h"
#include "ui/common/prompt.h"
#include "ui/common/std_solution_picker.h"
#include "ui/common/window_commands.h"
#include "ui/common/window_helpers.h"
#include "ui/management/frm_std_solutions.h"

namespace tavrix {
namespace {

// The titrant chosen last: it lives for the run, as the titration page's solutions do.
int g_titrantId = 0;

// The caption shown when no titrant is known.
const QString kTitrantCaption = QStringLiteral("滴定标液(mol/L)");

// Creates a child widget of type T under parent, carrying the given object name.
template <class T>
T* Named(QWidget* parent, const QString& name) {
    auto* w = new T(parent);
    w->setObjectName(name);
    return w;
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& text) {
    auto* b = Named<QPushButton>(parent, name);
    b->setText(text);
    return b;
}

// A box with a ">>" button to its right, as one form row.
QWidget* WithButton(QWidget* parent, QWidget* box, QPushButton* button) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(box, 1);
    // The fixed width keeps every ">>" button the same size, while the box takes the rest of the
    // row.
    button->setFixedWidth(40);
    h->addWidget(button);
    return row;
}

}  // namespace

// Builds one group box per recipe kind. The kinds are 0 by titrant, 1 by primary standard and 2 by
// preparation. ShowKind shows only one box at a time, and kind_ selects the branch in Calculate
// and SaveRecipe. The shared boxes hold the solution name, the recipe, the results and the
// buttons.
FrmStandardise::FrmStandardise(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("Frm标定"));
    setWindowTitle(QStringLiteral("标准溶液标定"));

    // Kind 0: titration against another standard solution.
    frames_[0] = Named<QGroupBox>(this, QStringLiteral("Frame1_0"));
    frames_[0]->setTitle(QStringLiteral("标液滴定"));
    txtVx_ = Named<QLineEdit>(frames_[0], QStringLiteral("txtVx"));
    txtVo_ = Named<QLineEdit>(frames_[0], QStringLiteral("TxtVo"));
    // The blank volume starts at 0, so leaving it untouched means no blank correction. text1_
    // below does the same for kind 1.
    txtVo_->setText(QStringLiteral("0"));
    txtV_ = Named<QLineEdit>(frames_[0], QStringLiteral("txtV"));
    txtC_ = Named<QLineEdit>(frames_[0], QStringLiteral("txtC"));
    label43_ = Named<QLabel>(frames_[0], QStringLiteral("Label4_3"));
    label43_->setText(kTitrantCaption);
    cmdDDSetBy_ = Button(frames_[0], QStringLiteral("CmdDDSetBy"), QStringLiteral(">>"));
    auto* f0 = new QFormLayout(frames_[0]);
    f0->addRow(QStringLiteral("待标标液体积(ml)"), txtVx_);
    f0->addRow(QStringLiteral("空白(ml)"), txtVo_);
    f0->addRow(QStringLiteral("滴定标液体积(ml)"), txtV_);
    f0->addRow(label43_, WithButton(frames_[0], txtC_, cmdDDSetBy_));

    // Kind 1: titration of a weighed primary standard.
    frames_[1] = Named<QGroupBox>(this, QStringLiteral("Frame1_1"));
    frames_[1]->setTitle(QStringLiteral("基准物标定"));
    combo1_ = Named<QComboBox>(frames_[1], QStringLiteral("Combo1"));
    combo1_->setEditable(true);
    text6_ = Named<QLineEdit>(frames_[1], QStringLiteral("Text6"));
    text9_ = Named<QLineEdit>(frames_[1], QStringLiteral("Text9"));
    command3_ = Button(frames_[1], QStringLiteral("Command3"), QStringLiteral(">>"));
    text1_ = Named<QLineEdit>(frames_[1], QStringLiteral("Text1"));
    text1_->setText(QStringLiteral("0"));
    text2_ = Named<QLineEdit>(frames_[1], QStringLiteral("Text2"));
    auto* f1 = new QFormLayout(frames_[1]);
    f1->addRow(QStringLiteral("基准物名称"), combo1_);
    f1->addRow(QStringLiteral("基准物重量(g)"), text6_);
    f1->addRow(QStringLiteral("基准物式量"), WithButton(frames_[1], text9_, command3_));
    f1->addRow(QStringLiteral("空白(ml)"), text1_);
    f1->addRow(QStringLiteral("标液体积(ml)"), text2_);

    // Kind 2: direct preparation from a weighed primary standard.
    frames_[2] = Named<QGroupBox>(this, QStringLiteral("Frame1_2"));
    frames_[2]->setTitle(QStringLiteral("基准物配制"));
    txtW_ = Named<QLineEdit>(frames_[2], QStringLiteral("TxtW"));
    cobV_ = Named<QComboBox>(frames_[2], QStringLiteral("CobV"));
    cobV_->setEditable(true);
    // Preset flask volumes. The box is editable, so any volume can be typed, and Calculate reads
    // currentText.
    cobV_->addItems({QStringLiteral("1000"), QStringLiteral("500"), QStringLiteral("250"),
                     QStringLiteral("100"), QStringLiteral("50")});
    txtMolW_ = Named<QLineEdit>(frames_[2], QStringLiteral("txtmolW"));
    command4_ = Button(frames_[2], QStringLiteral("Command4"), QStringLiteral(">>"));
    auto* f2 = new QFormLayout(frames_[2]);
    f2->addRow(QStringLiteral("质量(g)"), txtW_);
    f2->addRow(QStringLiteral("配制体积(ml)"), cobV_);
    f2->addRow(QStringLiteral("基准物式量"), WithButton(frames_[2], txtMolW_, command4_));

    comBYname_ = Named<QComboBox>(this, QStringLiteral("ComBYname"));
    comBYname_->setEditable(true);
    cobWay_ = Named<QComboBox>(this, QStringLiteral("CobWay"));
    txtCx_ = Named<QLineEdit>(this, QStringLiteral("TxtCx"));
    list1_ = Named<QListWidget>(this, QStringLiteral("List1"));
    txtAvg_ = Named<QLineEdit>(this, QStringLiteral("TxtAvg"));
    cmdCalc_ = Button(this, QStringLiteral("CmdCalc"), QStringLiteral("计算"));
    cmdCls_ = Button(this, QStringLiteral("CmdCls"), QStringLiteral("清除结果"));
    cmdNew_ = Button(this, QStringLiteral("CmdNew"), QStringLiteral("新建标定方法"));
    cmdSaveWay_ = Button(this, QStringLiteral("CmdSaveWay"), QStringLiteral("保存标定方法"));
    cmdCancel_ = Button(this, QStringLiteral("cmdCancel"), QStringLiteral("取消新建"));
    cmdSaveC_ = Button(this, QStringLiteral("CmdSaveC"), QStringLiteral("标液管理"));

    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("标液名称"), comBYname_);
    top->addRow(QStringLiteral("标定方法"), cobWay_);
    auto* results = new QFormLayout;
    results->addRow(QStringLiteral("标液浓度(mol/L)"), txtCx_);
    results->addRow(list1_);
    results->addRow(QStringLiteral("平均浓度(mol/L)"), txtAvg_);
    auto* buttons = new QGridLayout;
    buttons->addWidget(cmdCalc_, 0, 0);
    buttons->addWidget(cmdCls_, 0, 1);
    buttons->addWidget(cmdSaveC_, 0, 2);
    buttons->addWidget(cmdNew_, 1, 0);
    buttons->addWidget(cmdSaveWay_, 1, 1);
    buttons->addWidget(cmdCancel_, 1, 2);

    auto* left = new QVBoxLayout;
    left->addLayout(top);
    for (QGroupBox* frame : frames_) left->addWidget(frame);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addLayout(results);
    auto* main = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    main->addLayout(columns);
    main->addLayout(buttons);
    resize(640, 400);

    // activated is emitted only on a user choice. Programmatic clears and refills, as in
    // FillNames, do not call NameChosen or RecipeChosen.
    connect(comBYname_, &QComboBox::activated, this, [this] { NameChosen(); });
    connect(cobWay_, &QComboBox::activated, this, [this] { RecipeChosen(); });
    connect(cmdDDSetBy_, &QPushButton::clicked, this, [this] { PickTitrant(); });
    connect(command3_, &QPushButton::clicked, this, [this] { PickWeight(text9_); });
    connect(command4_, &QPushButton::clicked, this, [this] { PickWeight(txtMolW_); });
    connect(cmdCalc_, &QPushButton::clicked, this, [this] { Calculate(); });
    connect(cmdCls_, &QPushButton::clicked, this, [this] { ClearResults(); });
    connect(cmdNew_, &QPushButton::clicked, this, [this] { NewRecipe(); });
    connect(cmdSaveWay_, &QPushButton::clicked, this, [this] { SaveRecipe(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { CancelNew(); });
    connect(cmdSaveC_, &QPushButton::clicked, this, [this] { OpenManager(); });

    ApplyFormColors(this);
    SetTextBoxEditable(txtCx_, false);
    SetTextBoxEditable(txtAvg_, false);
    combo1_->addItems(data::PrimaryStandards());
    // Index -1 leaves the primary-standard name empty until a recipe or the user sets it.
    combo1_->setCurrentIndex(-1);
    FillNames();
    ShowKind(0);
    cmdCls_->setEnabled(false);
    // Sets the initial button state: calculate and new are enabled, save and cancel are disabled.
    SetNewWay(false);
}

// In new mode only saving or cancelling the recipe is possible, and calculating or starting
// another new one is blocked.
void FrmStandardise::SetNewWay(bool on) {
    newMode_ = on;
    cmdSaveWay_->setEnabled(on);
    cmdCancel_->setEnabled(on);
    cmdCalc_->setEnabled(!on);
    cmdNew_->setEnabled(!on);
}

// Keeps whatever the user typed across the refill. setCurrentIndex(-1) followed by setEditText
// stops the box from showing the first name instead.
void FrmStandardise::FillNames() {
    const QString typed = comBYname_->currentText();
    comBYname_->clear();
    comBYname_->addItems(data::RecipeSolutionNames());
    comBYname_->setCurrentIndex(-1);
    comBYname_->setEditText(typed);
}

// Ignored in new mode, because cobWay_ then lists kinds rather than recipes. A name with no
// recipes leaves cobWay_ as it was. Otherwise each recipe is listed with its id as item data, and
// the first one is loaded.
void FrmStandardise::NameChosen() {
    if (newMode_) return;
    const auto recipes = data::RecipesNamed(comBYname_->currentText());
    if (recipes.isEmpty()) return;
    cobWay_->clear();
    for (const data::StdRecipe& r : recipes) cobWay_->addItem(r.kind, r.id);
    cobWay_->setCurrentIndex(0);
    RecipeChosen();
}

// Clears the results and the typed amounts. The blanks, the formula weights, the titrant
// concentration box's caption and the volume preset stay as they are.
void FrmStandardise::ClearResults() {
    list1_->clear();
    for (QLineEdit* box : {txtAvg_, txtCx_, txtVx_, txtV_, txtC_, txtW_, text2_, text6_})
        box->clear();
    cmdCls_->setEnabled(false);
}

// A kind outside 0 to 2 hides all three frames. kind_ is still set, and Calculate treats any kind
// other than 0 or 1 as preparation.
void FrmStandardise::ShowKind(int kind) {
    kind_ = kind;
    for (int i = 0; i < 3; ++i) frames_[i]->setVisible(i == kind);
}

// Results are cleared first, so they never belong to a different recipe. In new mode the combo
// index is the kind itself, because NewRecipe lists the three kind names in frame order. Otherwise
// the recipe is looked up by the id stored as item data and its kind text picks the frame.
void FrmStandardise::RecipeChosen() {
    ClearResults();
    if (cobWay_->currentIndex() < 0) return;
    if (newMode_) {
        ShowKind(cobWay_->currentIndex());
        return;
    }
    const auto recipe = data::RecipeById(cobWay_->currentData().toInt());
    if (!recipe) return;
    if (recipe->kind == data::kRecipeByTitrant) {
        // For a titrant recipe, reagent holds the titrant's id as text, as SaveRecipe writes it.
        // The id becomes the current titrant for the run.
        g_titrantId = static_cast<int>(QVal(recipe->reagent));
        const auto titrant = data::StdSolutionById(g_titrantId);
        // A titrant deleted since leaves the box empty under the design caption.
        label43_->setText(titrant ? titrant->name + QStringLiteral("(mol/L)") : kTitrantCaption);
        if (titrant) txtC_->setText(QFormatNum(titrant->concentration, 4));
        ShowKind(0);
    } else if (recipe->kind == data::kRecipeByPrimary) {
        // The list is refilled, and the recipe's reagent is set as edit text, so a name that is
        // not in the list still shows.
        combo1_->clear();
        combo1_->addItems(data::PrimaryStandards());
        combo1_->setEditText(recipe->reagent);
        text9_->setText(recipe->formulaWeight);
        ShowKind(1);
    } else if (recipe->kind == data::kRecipeByPreparation) {
        txtMolW_->setText(recipe->formulaWeight);
        ShowKind(2);
    }
}

// Starts the picker from the titrant named in the caption and the concentration in the box. A
// cancelled pick leaves the titrant, the caption and the box unchanged.
void FrmStandardise::PickTitrant() {
    const std::optional<StdSolutionChoice> s =
        SelectStdSolution(StdSolutionNameOf(label43_->text()), QVal(txtC_->text()));
    if (!s) return;
    g_titrantId = s->id;
    label43_->setText(s->Caption());
    txtC_->setText(QFormatNum(QVal(s->concentrationText), 4));
}

// A weight of 0 means nothing was picked, and the box is left unchanged.
void FrmStandardise::PickWeight(QLineEdit* box) {
    const double weight = PickFormulaWeight();
    if (weight == 0) return;
    box->setText(QShortestText(weight));
}

// Each kind parses its own boxes with QVal and hands them to the matching reference function. An
// error only shows the message. On success the text becomes the current result and is appended to
// list1_. The average is then recomputed over every text in the list, so after two calculations it
// covers both.
void FrmStandardise::Calculate() {
    reference::StandardisationResult r;
    switch (kind_) {
        case 0:
            r = reference::StandardiseByTitrant(QVal(txtC_->text()), QVal(txtV_->text()),
                                                QVal(txtVo_->text()), QVal(txtVx_->text()));
            break;
        case 1:
            r = reference::StandardiseByPrimary(QVal(text6_->text()), QVal(text9_->text()),
                                                QVal(text2_->text()), QVal(text1_->text()));
            break;
        default:
            r = reference::StandardiseByPreparation(QVal(txtW_->text()), QVal(txtMolW_->text()),
                                                    QVal(cobV_->currentText()));
            break;
    }
    if (!r.Ok()) {
        ShowMessage(r.message);
        return;
    }
    const QString text = QString::fromStdString(r.text);
    txtCx_->setText(text);
    list1_->addItem(text);
    std::vector<std::string> texts;
    for (int i = 0; i < list1_->count(); ++i)
        texts.push_back(list1_->item(i)->text().toStdString());
    txtAvg_->setText(QString::fromStdString(reference::MeanOfResultTexts(texts)));
    SetNewWay(false);
    cmdCls_->setEnabled(true);
}

void FrmStandardise::NewRecipe() {
    ClearResults();
    SetNewWay(true);
    cobWay_->clear();
    // The three kind names in this order match frames 0, 1 and 2, which RecipeChosen relies on in
    // new mode.
    cobWay_->addItems({data::kRecipeByTitrant, data::kRecipeByPrimary, data::kRecipeByPreparation});
    cobWay_->setCurrentIndex(0);
    // Index 0 is set above, so this shows the titrant frame.
    RecipeChosen();
}

// A name is required. The kind is the combo's current text, and what goes into reagent and
// formulaWeight depends on kind_. Kind 0 stores the titrant id, kind 1 the standard's name and
// weight, and kind 2 only the weight. If AddRecipe returns no id, the form stays in new mode.
void FrmStandardise::SaveRecipe() {
    const QString name = comBYname_->currentText().trimmed();
    if (name.isEmpty()) {
        ShowMessage(QStringLiteral("请输入标液名称!"), QStringLiteral("提示"),
                    MessageIcon::Information);
        return;
    }
    data::StdRecipe recipe;
    recipe.solution = name;
    recipe.kind = cobWay_->currentText();
    if (kind_ == 0) {
        // The current titrant id is stored as text. It is 0 when none was chosen during the run.
        recipe.reagent = QString::number(g_titrantId);
    } else if (kind_ == 1) {
        recipe.reagent = combo1_->currentText();
        recipe.formulaWeight = text9_->text();
    } else {
        recipe.formulaWeight = txtMolW_->text();
    }
    const auto id = data::AddRecipe(recipe);
    if (!id) {
        ShowMessage(QStringLiteral("保存出现错误，请检查输入!"), QStringLiteral("Tavrix"),
                    MessageIcon::Critical);
        return;
    }
    SetNewWay(false);
    // Both lists again, on the saved recipe; what was typed stays for the calculation.
    comBYname_->setEditText(name);
    FillNames();
    cobWay_->clear();
    for (const data::StdRecipe& r : data::RecipesNamed(name)) cobWay_->addItem(r.kind, r.id);
    // Selects the saved recipe by its id. If the id is not among the listed recipes, findData
    // gives -1 and nothing is selected.
    cobWay_->setCurrentIndex(cobWay_->findData(*id));
}

// NameChosen reloads the recipes of the typed name. If that name has none, cobWay_ stays empty.
void FrmStandardise::CancelNew() {
    SetNewWay(false);
    cobWay_->clear();
    NameChosen();
}

// A second click shows and raises the existing window instead of creating another one. The window
// deletes itself when closed.
void FrmStandardise::OpenManager() {
    if (!manager_) {
        manager_ = new FrmStdSolutions(this);
        manager_->setAttribute(Qt::WA_DeleteOnClose);
        manager_->setModal(false);
    }
    manager_->show();
    manager_->raise();
    manager_->activateWindow();
}

}  // namespace tavrix
