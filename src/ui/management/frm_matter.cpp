// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/management/frm_matter.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "data/chem_data.h"
#include "data/compound_store.h"
#include "data/value_text.h"
#include "ui/common/form_kit.h"
#include "ui/common/formula_text.h"
#include "ui/common/prompt.h"
#include "ui/common/window_commands.h"
#include "ui/common/window_helpers.h"

namespace tavrix {
namespace {

// Buttons made here do not become default on focus; only 保存 is made the default button.
QPushButton* Button(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// Suggestion lists start hidden; NameTyped and FormulaTyped fill them and show them only when
// there are matches.
QListWidget* Suggestions(QWidget* parent, const QString& name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setMaximumHeight(120);
    list->hide();
    return list;
}

}  // namespace

FrmMatter::FrmMatter(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmMatter"));
    setWindowTitle(QStringLiteral("化合物"));
    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("TvMatter"));
    tree_->setHeaderHidden(true);
    txtName_ = new QLineEdit(this);
    txtName_->setObjectName(QStringLiteral("txtName"));
    setChem_ = Button(this, QStringLiteral("cmdSetChem"), QStringLiteral(">>"));
    setChem_->setFixedWidth(40);
    setChem_->setToolTip(QStringLiteral("化学式生成器"));
    rtfMatter_ = new QTextEdit(this);
    rtfMatter_->setObjectName(QStringLiteral("RtfMatter"));
    // The formula box is held to one line with no wrap and no scroll bar, about as tall as a line
    // edit.
    form::KeepOnOneLine(rtfMatter_);
    rtfMatter_->setLineWrapMode(QTextEdit::NoWrap);
    rtfMatter_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rtfMatter_->setFixedHeight(txtName_->sizeHint().height() + 8);
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setEditable(true);
    txtNameAs_ = new QLineEdit(this);
    txtNameAs_->setObjectName(QStringLiteral("txtNameAs"));
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    rtfOther_ = new QTextEdit(this);
    rtfOther_->setObjectName(QStringLiteral("RtfOther"));
    list1_ = Suggestions(this, QStringLiteral("List1"));
    list2_ = Suggestions(this, QStringLiteral("List2"));
    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    combo2_->setEditable(true);
    // With NoInsert, typed search text is never added as an item, so the list holds only the hits
    // Search puts there.
    combo2_->setInsertPolicy(QComboBox::NoInsert);
    combo2_->lineEdit()->setPlaceholderText(
        QStringLiteral("在此输入要查找的名称或分子式或别名的一部分"));
    find_ = Button(this, QStringLiteral("Command1"), QStringLiteral("查找"));
    find_->setEnabled(false);
    new_ = Button(this, QStringLiteral("cmdNew"), QStringLiteral("添加"));
    save_ = Button(this, QStringLiteral("CmdSave"), QStringLiteral("保存"));
    save_->setDefault(true);
    cancel_ = Button(this, QStringLiteral("cmdCancel"), QStringLiteral("取消"));
    delete_ = Button(this, QStringLiteral("CmdDelete"), QStringLiteral("删除"));
    // Save and cancel stay disabled until adding starts or a compound is shown.
    save_->setEnabled(false);
    cancel_->setEnabled(false);
    delete_->setEnabled(false);  // compounds are not deleted here

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(txtName_, 1);
    nameRow->addWidget(setChem_);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("名称"), nameRow);
    form->addRow(QString(), list1_);
    form->addRow(QStringLiteral("分子式"), rtfMatter_);
    form->addRow(QString(), list2_);
    form->addRow(QStringLiteral("类别"), combo1_);
    form->addRow(QStringLiteral("别名"), txtNameAs_);
    form->addRow(QStringLiteral("式量"), text1_);
    form->addRow(new QLabel(QStringLiteral("性质"), this));
    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addWidget(rtfOther_, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {new_, save_, cancel_, delete_}) buttons->addWidget(b);
    right->addLayout(buttons);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(combo2_, 1);
    searchRow->addWidget(find_);
    auto* left = new QVBoxLayout;
    left->addLayout(searchRow);
    left->addWidget(tree_, 1);
    auto* main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(right, 1);
    resize(820, 560);

    connect(tree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { NodeClicked(item); });
    connect(txtName_, &QLineEdit::textEdited, this, [this] { NameTyped(); });
    // textChanged also fires on programmatic setPlainText; FormulaTyped returns early while
    // loading_ is set.
    connect(rtfMatter_, &QTextEdit::textChanged, this, [this] { FormulaTyped(); });
    connect(txtNameAs_, &QLineEdit::textEdited, this, [this] { Edited(); });
    // The loading_ guard keeps the filling done by ShowCompound from counting as an edit.
    connect(rtfOther_, &QTextEdit::textChanged, this, [this] {
        if (!loading_) Edited();
    });
    connect(combo1_, &QComboBox::currentTextChanged, this, [this] {
        // A class change rechecks saving directly, not through Edited, so it works in either mode.
        if (!loading_) CheckMatterName();
    });
    connect(list1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        txtName_->setText(item->text());
        list1_->hide();
        Edited();
    });
    connect(list2_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // loading_ keeps FormulaTyped from reopening the suggestion list for the text just picked.
        loading_ = true;
        rtfMatter_->setPlainText(item->text());
        SubscriptFormulas(rtfMatter_);
        loading_ = false;
        list2_->hide();
        Edited();
    });
    connect(list1_, &QListWidget::itemDoubleClicked, list1_, &QWidget::hide);
    connect(list2_, &QListWidget::itemDoubleClicked, list2_, &QWidget::hide);
    connect(combo2_, &QComboBox::editTextChanged, this,
            [this](const QString& text) { find_->setEnabled(!text.isEmpty()); });
    connect(combo2_, &QComboBox::activated, this, [this] { SearchChosen(); });
    connect(find_, &QPushButton::clicked, this, [this] { Search(); });
    connect(new_, &QPushButton::clicked, this, [this] { StartAdding(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { CancelAdding(); });
    connect(save_, &QPushButton::clicked, this, [this] { Save(); });
    connect(setChem_, &QPushButton::clicked, this, [this] { Generate(); });
    // The filter hides a suggestion list when its box loses focus.
    txtName_->installEventFilter(this);
    rtfMatter_->installEventFilter(this);

    ApplyFormColors(this);
    SetTextBoxEditable(text1_, false);
    LoadTree();
}

void FrmMatter::LoadTree() {
    tree_->setUpdatesEnabled(false);
    tree_->clear();
    // nodes_ holds class names and compound names in one hash, so a compound named like a class
    // collides with it.
    nodes_.clear();
    const QStringList classes = data::CompoundClasses();
    combo1_->addItems(classes);
    // The form starts with no class chosen.
    combo1_->setCurrentIndex(-1);
    QList<QTreeWidgetItem*> roots;
    for (const QString& cls : classes) {
        if (nodes_.contains(cls)) continue;
        auto* node = new QTreeWidgetItem(QStringList{cls});
        nodes_.insert(cls, node);
        roots << node;
    }
    for (const data::CompoundTreeEntry& c : data::CompoundTree()) {
        // The kOtherClass node is made on demand when it is not among the listed classes;
        // compounds of any other unlisted class find no parent.
        if (!nodes_.contains(c.cls) && c.cls == data::kOtherClass) {
            auto* node = new QTreeWidgetItem(QStringList{c.cls});
            nodes_.insert(c.cls, node);
            roots << node;
        }
        QTreeWidgetItem* parent = nodes_.value(c.cls);
        // A compound whose class node is missing, or whose name is taken as a key, is left out.
        if (!parent || parent->parent() || nodes_.contains(c.name)) continue;
        auto* node = new QTreeWidgetItem(parent, QStringList{c.name});
        nodes_.insert(c.name, node);
    }
    tree_->addTopLevelItems(roots);
    tree_->setUpdatesEnabled(true);
}

QTreeWidgetItem* FrmMatter::AddClassNode(const QString& cls) {
    // A key that already names a compound returns nullptr, so the caller adds no node under a
    // compound.
    if (QTreeWidgetItem* node = nodes_.value(cls)) return node->parent() ? nullptr : node;
    auto* node = new QTreeWidgetItem(tree_, QStringList{cls});
    nodes_.insert(cls, node);
    // addItem can change the current item (an empty combo selects its first item), so the typed
    // class is put back; loading_ keeps currentTextChanged from rechecking meanwhile.
    if (combo1_->findText(cls) < 0) {
        loading_ = true;
        const QString typed = combo1_->currentText();
        combo1_->addItem(cls);
        combo1_->setEditText(typed);
        loading_ = false;
    }
    return node;
}

void FrmMatter::CheckMatterName() {
    // Saving needs a non-blank name, formula and class, each trimmed.
    save_->setEnabled(!txtName_->text().trimmed().isEmpty() &&
                      !rtfMatter_->toPlainText().trimmed().isEmpty() &&
                      !combo1_->currentText().trimmed().isEmpty());
}

void FrmMatter::Edited() {
    // Whatever enables saving, it only ever enables it with a name, a formula and a class.
    if (adding_ || shown_) CheckMatterName();
}

bool FrmMatter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // A list stays open when focus moved into it, so a click on a suggestion still lands.
        if (watched == txtName_ && !list1_->hasFocus()) list1_->hide();
        if (watched == rtfMatter_ && !list2_->hasFocus()) list2_->hide();
    }
    return QWidget::eventFilter(watched, event);
}

void FrmMatter::mousePressEvent(QMouseEvent* event) {
    // A click on the window's own empty area closes both suggestion lists.
    HideLists();
    QWidget::mousePressEvent(event);
}

void FrmMatter::HideLists() {
    list1_->hide();
    list2_->hide();
}

void FrmMatter::ClearPlainBoxes() {
    txtName_->clear();
    txtNameAs_->clear();
    text1_->clear();
}

void FrmMatter::NodeClicked(QTreeWidgetItem* item) {
    if (!item) return;
    // While adding, clicks are refused so the entry being typed is not overwritten.
    if (adding_) {
        ShowMessage(QStringLiteral("正在添加化合物，取消后才能点击和显示化合物!"),
                    QStringLiteral("Tavrix"), MessageIcon::Information);
        return;
    }
    // Only the plain boxes are cleared; a class click then stops here and leaves the formula,
    // class and properties boxes as they were.
    ClearPlainBoxes();
    if (!item->parent()) return;  // a class
    ShowCompound(item->text(0));
}

void FrmMatter::ShowCompound(const QString& name) {
    const auto c = data::FindCompound(name);
    // An unknown name shows nothing, leaving the boxes cleared.
    if (!c) return;
    loading_ = true;
    txtName_->setText(c->name);
    txtNameAs_->setText(c->alias);
    // An empty class is shown as kOtherClass.
    combo1_->setEditText(c->cls.isEmpty() ? data::kOtherClass : c->cls);
    rtfMatter_->setPlainText(c->formula);
    SubscriptFormulas(rtfMatter_);
    text1_->setText(ValueText(c->weight));
    if (Qt::mightBeRichText(c->properties))
        rtfOther_->setHtml(c->properties);
    else
        rtfOther_->setPlainText(c->properties);
    // With a formula present the shown weight is replaced by one computed from it, silently; a
    // formula that fails gives 0.
    if (!c->formula.trimmed().isEmpty())
        text1_->setText(QShortestText(ComputeWeight(c->formula, false)));
    SubscriptFormulas(rtfOther_);
    loading_ = false;
    shown_ = true;
    // A freshly shown compound has nothing to save until it is edited.
    save_->setEnabled(false);
    HideLists();
}

float FrmMatter::ComputeWeight(const QString& formula, bool tell) {
    // The formula data is loaded on every call.
    const data::FormulaData formulaData = data::LoadFormulaData();
    std::string text = formula.toStdString();
    const chem::FormulaWeightResult r = chem::FormulaWeight(text, formulaData.Context());
    if (!r.message.Empty() && tell) ShowMessage(r.message);
    // Any message means failure and a weight of 0; the message is shown only when tell is set.
    return r.message.Empty() ? r.weight : 0.0f;
}

void FrmMatter::NameTyped() {
    list1_->hide();
    const QString name = txtName_->text();
    // Name suggestions appear only while adding; in showing mode the name only rechecks saving.
    if (adding_ && !name.isEmpty()) {
        list1_->clear();
        list1_->addItems(data::CompoundNamesStartingWith(name));
        list1_->setVisible(list1_->count() > 0);
    }
    Edited();
}

void FrmMatter::FormulaTyped() {
    if (loading_) return;
    const QString formula = rtfMatter_->toPlainText();
    // An empty formula neither rechecks nor suggests; only Edited runs.
    if (!formula.isEmpty()) {
        CheckMatterName();
        list2_->clear();
        list2_->addItems(data::CompoundFormulasStartingWith(formula));
        list2_->setVisible(list2_->count() > 0);
        // The tooltip carries the whole formula, which the one-line box may cut off.
        rtfMatter_->setToolTip(formula);
    }
    Edited();
}

void FrmMatter::StartAdding() {
    adding_ = true;
    shown_ = false;
    new_->setEnabled(false);
    cancel_->setEnabled(true);
    ClearPlainBoxes();
    // The name box was just cleared, so this disables saving.
    CheckMatterName();
}

void FrmMatter::CancelAdding() {
    adding_ = false;
    ClearPlainBoxes();
    new_->setEnabled(true);
    cancel_->setEnabled(false);
    save_->setEnabled(false);
    HideLists();
}

void FrmMatter::Save() {
    list2_->hide();
    loading_ = true;
    // The formula is subscripted before it is read; loading_ keeps that from opening suggestions.
    SubscriptFormulas(rtfMatter_);
    loading_ = false;
    // The name is looked up exactly as it will be stored: normalising it as a formula would
    // change its letter case ("EDTA二钠") and miss the row.
    const QString name = txtName_->text().trimmed();
    if (name.isEmpty()) return;
    // For an existing name anything but 是 leaves the entry and both modes unchanged.
    if (data::FindCompound(name) &&
        Prompt().Message(QStringLiteral("该化合物已存在!要刷新吗？"), QStringLiteral("Tavrix"),
                         MessageIcon::Question, PromptButtons::YesNo) != PromptAnswer::Yes)
        return;
    data::Compound c;
    c.name = name;
    c.alias = txtNameAs_->text();
    c.cls = combo1_->currentText().trimmed();
    if (c.cls.isEmpty()) c.cls = data::kOtherClass;
    c.formula = rtfMatter_->toPlainText().trimmed();
    // tell is true here, so a bad formula reports its message and stores a weight of 0.
    const float weight = ComputeWeight(c.formula, true);
    const QString weightText = QShortestText(weight);
    // The weight goes through its shortest text, so the stored value matches what the box shows.
    c.weight = weightText.toDouble();
    c.properties = rtfOther_->toHtml();
    // On failure the form stays in its current mode with the entry kept.
    if (!data::SaveCompound(c)) {
        ShowMessage(QStringLiteral("保存出现错误，请检查输入!"), QStringLiteral("Tavrix"),
                    MessageIcon::Critical);
        return;
    }
    text1_->setText(weightText);
    ShowSavedNode(name, c.cls);
    shown_ = true;
    adding_ = false;
    new_->setEnabled(true);
    cancel_->setEnabled(false);
    save_->setEnabled(false);
    HideLists();
}

// A compound named like a class (or filed under its own name) is stored but gets no node, as
// when the tree is loaded: deleting the class node would take its compounds' nodes with it while
// nodes_ still points at them.
void FrmMatter::ShowSavedNode(const QString& name, const QString& cls) {
    QTreeWidgetItem* old = nodes_.value(name);
    if ((old && !old->parent()) || cls == name) return;
    // An existing compound node is removed and made again, so a changed class moves it.
    if (old) {
        nodes_.remove(name);
        delete old;
    }
    QTreeWidgetItem* parent = AddClassNode(cls);
    // AddClassNode gives nullptr when the class name belongs to a compound node, and no node is
    // added.
    if (!parent) return;
    auto* node = new QTreeWidgetItem(parent, QStringList{name});
    nodes_.insert(name, node);
    tree_->setCurrentItem(node);
    tree_->scrollToItem(node);
}

void FrmMatter::Search() {
    const QString k = combo2_->currentText();
    if (k.isEmpty()) return;
    const QStringList hits = data::SearchCompounds(k);
    // The combo is refilled with the hits; with none, the typed text is put back.
    combo2_->clear();
    combo2_->addItems(hits);
    if (hits.isEmpty()) {
        combo2_->setEditText(k);
        return;
    }
    // The first hit is chosen and shown at once.
    combo2_->setCurrentIndex(0);
    SearchChosen();
}

void FrmMatter::SearchChosen() {
    if (combo2_->currentIndex() < 0) return;
    // Looked up in the tree as it is now: a refill after a save or delete replaces the items,
    // and a remembered item would then point at a deleted one.
    const QList<QTreeWidgetItem*> found = tree_->findItems(
        combo2_->currentText(), Qt::MatchExactly | Qt::MatchRecursive | Qt::MatchCaseSensitive);
    QTreeWidgetItem* node = nullptr;
    for (QTreeWidgetItem* item : found)
        if (item->parent()) node = node ? node : item;
    if (!node || !node->parent()) {
        tree_->setCurrentItem(nullptr);
        tree_->clearSelection();
        return;
    }
    // While adding, NodeClicked only shows its message and nothing is loaded.
    if (adding_) {
        NodeClicked(node);
        return;
    }
    tree_->setCurrentItem(node);
    ClearPlainBoxes();
    ShowCompound(node->text(0));
    tree_->scrollToItem(node);
}

void FrmMatter::Generate() {
    const std::optional<GeneratedFormula> generated = PickGeneratedCompound(this);
    // A cancelled generator changes nothing.
    if (!generated) return;
    txtName_->setText(generated->name);
    // loading_ is not set here, so FormulaTyped runs and may open the formula suggestions.
    rtfMatter_->setPlainText(generated->formula);
    SubscriptFormulas(rtfMatter_);
    Edited();
}

}  // namespace tavrix
