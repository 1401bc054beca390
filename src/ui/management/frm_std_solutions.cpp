// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/management/frm_std_solutions.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "data/std_solution_store.h"
#include "data/std_solutions.h"
#include "data/value_text.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"

namespace tavrix {
namespace {

// Makes a push button owned by parent, with the given object name and caption.
QPushButton* Button(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// Warning shown when Add or Edit turns down the name or the concentration that was typed.
void Refuse() {
    ShowMessage(QStringLiteral("数据输入不正确，请重新输入!"), QStringLiteral("Tavrix"),
                MessageIcon::Warning);
}

}  // namespace

FrmStdSolutions::FrmStdSolutions(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm标准溶液管理"));
    setWindowTitle(QStringLiteral("标准溶液管理"));
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    list2_ = new QListWidget(this);
    list2_->setObjectName(QStringLiteral("List2"));
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text2_ = new QLineEdit(this);
    text2_->setObjectName(QStringLiteral("Text2"));
    add_ = Button(this, QStringLiteral("Command1"), QStringLiteral("添加"));
    edit_ = Button(this, QStringLiteral("CmdEdit"), QStringLiteral("修改"));
    delete_ = Button(this, QStringLiteral("CmdDel"), QStringLiteral("删除"));
    close_ = Button(this, QStringLiteral("cmdClose"), QStringLiteral("关闭"));
    // Add and edit wait until the concentration box is entered or typed in; delete waits until a
    // concentration is selected.
    for (QPushButton* b : {add_, edit_, delete_}) b->setEnabled(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("标液名称"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("浓度(mol/L)"), this), 0, 1);
    grid->addWidget(list1_, 1, 0);
    grid->addWidget(list2_, 1, 1);
    grid->addWidget(text1_, 2, 0);
    grid->addWidget(text2_, 2, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add_, edit_, delete_, close_}) buttons->addWidget(b);
    grid->addLayout(buttons, 3, 0, 1, 2);
    resize(460, 360);

    connect(list1_, &QListWidget::currentRowChanged, this, [this] { NameChosen(); });
    connect(list2_, &QListWidget::currentRowChanged, this, [this] { ConcentrationChosen(); });
    // textEdited fires only when the user types, not on setText, so ConcentrationChosen filling
    // the box does not enable add and edit.
    connect(text2_, &QLineEdit::textEdited, this, [this] { ConcentrationBoxEntered(); });
    connect(add_, &QPushButton::clicked, this, [this] { Add(); });
    connect(edit_, &QPushButton::clicked, this, [this] { Edit(); });
    connect(delete_, &QPushButton::clicked, this, [this] { Delete(); });
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    // The filter selects a box's whole text when it gets focus and, for the concentration box,
    // enables add and edit.
    text1_->installEventFilter(this);
    text2_->installEventFilter(this);
    ApplyFormColors(this);
    loadX();
}

void FrmStdSolutions::loadX() {
    // With list1_ blocked, clearing and setting the row do not call NameChosen at each change; it
    // runs once below. With no names the row is -1 and NameChosen only empties list2_.
    const QSignalBlocker block(list1_);
    list1_->clear();
    list1_->addItems(data::StdSolutionNames());
    list1_->setCurrentRow(list1_->count() > 0 ? 0 : -1);
    NameChosen();
}

bool FrmStdSolutions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        // After the mouse press has placed the cursor, so the selection is not undone.
        if (box) QTimer::singleShot(0, box, [box] { box->selectAll(); });
        // Entering the concentration box enables add and edit before anything is typed.
        if (watched == text2_) ConcentrationBoxEntered();
    }
    return QDialog::eventFilter(watched, event);
}

void FrmStdSolutions::NameChosen() {
    // list2_ is blocked while it is refilled, so ConcentrationChosen runs once, explicitly, for
    // row 0 rather than at each change.
    const QSignalBlocker block(list2_);
    list2_->clear();
    // With no name selected, list2_ stays empty and both text boxes keep what they hold.
    if (!list1_->currentItem()) return;
    const QString name = list1_->currentItem()->text();
    text1_->setText(name);
    for (const data::StdSolution& s : data::StdSolutionsNamed(name)) {
        auto* item = new QListWidgetItem(ValueText(s.concentration), list2_);
        // Each concentration keeps its record id under Qt::UserRole; SelectedId, Add and Delete
        // read it back from there.
        item->setData(Qt::UserRole, s.id);
    }
    if (list2_->count() > 0) {
        list2_->setCurrentRow(0);
        ConcentrationChosen();
    }
}

void FrmStdSolutions::ConcentrationChosen() {
    if (!list2_->currentItem()) return;
    // Puts the selected name back in the name box, which the user may have typed over.
    if (list1_->currentItem()) text1_->setText(list1_->currentItem()->text());
    text2_->setText(list2_->currentItem()->text());
    delete_->setEnabled(true);
}

void FrmStdSolutions::ConcentrationBoxEntered() {
    add_->setEnabled(true);
    edit_->setEnabled(true);
}

// 0 when no concentration is selected; Edit takes an id of 0 or below as no solution.
int FrmStdSolutions::SelectedId() const {
    return list2_->currentItem() ? list2_->currentItem()->data(Qt::UserRole).toInt() : 0;
}

void FrmStdSolutions::Add() {
    const QString name = text1_->text().trimmed();
    const double c = QVal(text2_->text());
    // A concentration is a positive finite number; 0 is also what an empty box reads, and
    // "1e999" reads as infinity, which would be stored and shown as "Inf".
    if (!(c > 0) || !std::isfinite(c) || name.isEmpty()) {
        Refuse();
        return;
    }
    // id is empty when the store could not add the record; nothing in the lists changes then.
    const auto id = data::AddStdSolution(name, c);
    if (!id) {
        ShowMessage(QStringLiteral("保存出现错误，请检查输入!"), QStringLiteral("Tavrix"),
                    MessageIcon::Critical);
        return;
    }
    const QString selected = list1_->currentItem() ? list1_->currentItem()->text() : QString();
    // When the name is already the selected one, list2_ already shows its concentrations and the
    // new one is appended below.
    if (name != selected) {
        const QSignalBlocker block1(list1_);
        const QSignalBlocker block2(list2_);
        // A name already listed is selected, never listed twice.
        const auto found = list1_->findItems(name, Qt::MatchExactly);
        if (!found.isEmpty()) {
            list1_->setCurrentItem(found.first());
            NameChosen();  // its concentrations, the new one included
        } else {
            list1_->addItem(name);
            list1_->setCurrentRow(list1_->count() - 1);
            // A name not listed before has no other concentrations, so list2_ is emptied and holds
            // only the new item.
            list2_->clear();
        }
    }
    text1_->setText(name);
    QListWidgetItem* item = nullptr;
    // The new id is found here only when NameChosen has just reloaded the name's concentrations
    // from the store; otherwise the item is made below.
    for (int i = 0; i < list2_->count(); ++i)
        if (list2_->item(i)->data(Qt::UserRole).toInt() == *id) item = list2_->item(i);
    if (!item) {
        item = new QListWidgetItem(QShortestText(c), list2_);
        item->setData(Qt::UserRole, *id);
    }
    {
        // Blocked so ConcentrationChosen runs once, explicitly, after the selection is set.
        const QSignalBlocker block(list2_);
        list2_->setCurrentItem(item);
    }
    ConcentrationChosen();
    // Disabled again until the box is entered, so a second click does not add the same value
    // twice.
    add_->setEnabled(false);
    edit_->setEnabled(false);
}

void FrmStdSolutions::Edit() {
    const double c = QVal(text2_->text());
    // Same check as Add; the name is not needed, as only the selected record's concentration
    // changes.
    if (!(c > 0) || !std::isfinite(c)) {
        Refuse();
        return;
    }
    const int id = SelectedId();
    // A failed update is reported in the same way as a missing selection.
    if (id <= 0 || !data::UpdateStdSolution(id, c)) {
        ShowMessage(QStringLiteral("溶液不存在"), QStringLiteral("Tavrix"), MessageIcon::Warning);
        return;
    }
    list2_->currentItem()->setText(QShortestText(c));
    add_->setEnabled(false);
    edit_->setEnabled(false);
}

void FrmStdSolutions::Delete() {
    QListWidgetItem* item = list2_->currentItem();
    if (!item) return;
    // The stored record goes before the item; the result of the delete is not checked.
    data::DeleteStdSolution(item->data(Qt::UserRole).toInt());
    {
        const QSignalBlocker block(list2_);
        delete list2_->takeItem(list2_->row(item));
    }
    // When a name's last concentration is deleted, the name leaves list1_ too, nothing stays
    // selected and delete is disabled; the name box keeps its text.
    if (list2_->count() == 0) {
        const QSignalBlocker block(list1_);
        delete list1_->takeItem(list1_->currentRow());
        list1_->setCurrentRow(-1);
        text2_->clear();
        delete_->setEnabled(false);
        return;
    }
    {
        const QSignalBlocker block(list2_);
        // Otherwise the first remaining concentration is selected, with signals blocked, and shown
        // through ConcentrationChosen.
        list2_->setCurrentRow(0);
    }
    ConcentrationChosen();
}

}  // namespace tavrix
