// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/management/frm_analysts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/analysts.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"

namespace tavrix {
namespace {

// The login state for this run, shared by every FrmAnalysts and read through CurrentAnalyst; it
// starts with id 0, meaning nobody.
CurrentAnalystInfo g_current;

// Creates a button with its starting enabled state; the constructor uses these to decide which
// actions are open before anyone logs in.
QPushButton* Button(QWidget* parent, const QString& name, const QString& text, bool enabled) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setEnabled(enabled);
    return b;
}

QLineEdit* PasswordBox(QWidget* parent, const QString& name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    return box;
}

void Tell(const QString& text) {
    ShowMessage(text, QStringLiteral("Tavrix"), MessageIcon::Information);
}

}  // namespace

// Returns a reference, so a caller holding it sees every later login and logout.
const CurrentAnalystInfo& CurrentAnalyst() { return g_current; }

FrmAnalysts::FrmAnalysts(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm分析员管理"));
    setWindowTitle(QStringLiteral("分析员管理"));
    cobMan_ = new QComboBox(this);
    cobMan_->setObjectName(QStringLiteral("CobMan"));
    password_ = PasswordBox(this, QStringLiteral("Text1_0"));
    newPassword_ = PasswordBox(this, QStringLiteral("Text1_1"));
    logIn_ = Button(this, QStringLiteral("Command4"), QStringLiteral("登录"), true);
    logOut_ = Button(this, QStringLiteral("CmdExit"), QStringLiteral("注销"), false);
    add_ = Button(this, QStringLiteral("CmdAdd"), QStringLiteral("添加"), true);
    delete_ = Button(this, QStringLiteral("CmdDelete"), QStringLiteral("删除"), true);
    change_ = Button(this, QStringLiteral("Command3"), QStringLiteral("修改密码"), false);
    save_ = Button(this, QStringLiteral("CmdSave"), QStringLiteral("保存密码"), false);
    cancel_ = Button(this, QStringLiteral("CmdCancel"), QStringLiteral("取消"), false);
    close_ = Button(this, QStringLiteral("CmdUnload"), QStringLiteral("关闭"), true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("分析员"), cobMan_);
    form->addRow(QStringLiteral("登录密码"), password_);
    form->addRow(QStringLiteral("新密码"), newPassword_);
    auto* buttons = new QGridLayout;
    buttons->addWidget(logIn_, 0, 0);
    buttons->addWidget(logOut_, 0, 1);
    buttons->addWidget(add_, 0, 2);
    buttons->addWidget(delete_, 0, 3);
    buttons->addWidget(change_, 1, 0);
    buttons->addWidget(save_, 1, 1);
    buttons->addWidget(cancel_, 1, 2);
    buttons->addWidget(close_, 1, 3);
    auto* main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);

    // Connected before FillAnalysts, which blocks this signal while it fills, so AnalystChosen
    // first runs on a user's choice.
    connect(cobMan_, &QComboBox::currentIndexChanged, this, [this] { AnalystChosen(); });
    connect(logIn_, &QPushButton::clicked, this, [this] { LogIn(); });
    connect(logOut_, &QPushButton::clicked, this, [this] { LogOut(); });
    connect(change_, &QPushButton::clicked, this, [this] { ChangePassword(); });
    connect(save_, &QPushButton::clicked, this, [this] { SavePassword(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { CancelPassword(); });
    connect(add_, &QPushButton::clicked, this, [this] { AddAnalyst(); });
    connect(delete_, &QPushButton::clicked, this, [this] { DeleteAnalyst(); });
    connect(close_, &QPushButton::clicked, this, &QDialog::close);

    ApplyFormColors(this);
    // A dialog opened while someone is logged in targets that analyst's password, and logOut_ is
    // enabled only in that case.
    passwordTarget_ = g_current.id;
    logOut_->setEnabled(g_current.id != 0);
    FillAnalysts();
    // The new-password box stays read-only until ChangePassword opens it.
    SetTextBoxEditable(newPassword_, false);
}

void FrmAnalysts::FillAnalysts() {
    // Blocks currentIndexChanged during the refill, so AnalystChosen does not run for each
    // intermediate index.
    const QSignalBlocker block(cobMan_);
    cobMan_->clear();
    // Each item carries the analyst id as its data, which SelectedId reads back.
    for (const data::Analyst& a : data::Analysts()) cobMan_->addItem(a.name, a.id);
    // Selects the first analyst, or nothing (-1) when the list is empty; delete_ is enabled only
    // when there is at least one item.
    cobMan_->setCurrentIndex(cobMan_->count() > 0 ? 0 : -1);
    delete_->setEnabled(cobMan_->count() > 0);
}

// 0 stands for no selection, the same value CurrentAnalystInfo uses for nobody logged in.
int FrmAnalysts::SelectedId() const {
    return cobMan_->currentIndex() >= 0 ? cobMan_->currentData().toInt() : 0;
}

void FrmAnalysts::AnalystChosen() {
    const int id = SelectedId();
    // Does nothing when no analyst is selected, or when the selected one is already the password
    // target, such as the analyst logged in or just added.
    if (id == 0 || id == passwordTarget_) return;
    // Somebody else: their password is not ours to change.
    password_->clear();
    newPassword_->clear();
    SetTextBoxEditable(password_, true);
    SetTextBoxEditable(newPassword_, false);
    change_->setEnabled(false);
    save_->setEnabled(false);
    cancel_->setEnabled(false);
}

void FrmAnalysts::LogIn() {
    if (cobMan_->currentIndex() < 0) return;
    // Checks the displayed name against the typed password. An empty optional means the login is
    // refused, and the typed text stays in the box.
    const auto id = data::VerifyLogin(cobMan_->currentText(), password_->text());
    if (!id) {
        Tell(QStringLiteral("登录密码不正确!不能登录!"));
        return;
    }
    password_->clear();
    SetTextBoxEditable(password_, false);
    // Sets the shared login for the whole run and makes this analyst the password target.
    g_current = {*id, cobMan_->currentText()};
    passwordTarget_ = *id;
    Tell(QStringLiteral("登录成功!"));
    logOut_->setEnabled(true);
    change_->setEnabled(true);
    logIn_->setEnabled(false);
}

// Returns the dialog to its logged-out state: g_current holds nobody, there is no target, only
// logIn_ among the session buttons is enabled, and only the login password box is writable.
void FrmAnalysts::LogOut() {
    g_current = {};
    passwordTarget_ = 0;
    logOut_->setEnabled(false);
    change_->setEnabled(false);
    save_->setEnabled(false);
    cancel_->setEnabled(false);
    logIn_->setEnabled(true);
    password_->clear();
    SetTextBoxEditable(password_, true);
    newPassword_->clear();
    SetTextBoxEditable(newPassword_, false);
}

// Opens the new-password box for passwordTarget_ and swaps change_ for save_ and cancel_.
void FrmAnalysts::ChangePassword() {
    password_->clear();
    newPassword_->clear();
    SetTextBoxEditable(newPassword_, true);
    newPassword_->setFocus();
    save_->setEnabled(true);
    cancel_->setEnabled(true);
    change_->setEnabled(false);
}

void FrmAnalysts::SavePassword() {
    // Refuses a blank or whitespace-only password; any other text is saved exactly as typed,
    // without trimming.
    if (newPassword_->text().trimmed().isEmpty()) {
        Tell(QStringLiteral("密码不能为空，请重新输入!"));
        return;
    }
    // If the save fails, the box keeps its text and save_ and cancel_ stay enabled for another
    // try.
    if (!data::SetAnalystPassword(passwordTarget_, newPassword_->text())) {
        ShowMessage(QStringLiteral("保存出现错误，请检查输入!"), QStringLiteral("Tavrix"),
                    MessageIcon::Critical);
        return;
    }
    newPassword_->clear();
    SetTextBoxEditable(newPassword_, false);
    save_->setEnabled(false);
    cancel_->setEnabled(false);
}

void FrmAnalysts::CancelPassword() {
    newPassword_->clear();
    SetTextBoxEditable(newPassword_, false);
    save_->setEnabled(false);
    cancel_->setEnabled(false);
    // change_ is enabled again only when there is a target.
    change_->setEnabled(passwordTarget_ != 0);
}

void FrmAnalysts::AddAnalyst() {
    const auto answer =
        Prompt().Input(QStringLiteral("请输入姓名!"), QStringLiteral("添加分析员"), {});
    // Prompt().Input returns an empty answer on cancel; value_or turns that into an empty name,
    // which gets the same warning as an empty entry.
    const QString name = answer.value_or(QString()).trimmed();
    if (name.isEmpty()) {
        ShowMessage(QStringLiteral("没有输入姓名，没有添加!"), QStringLiteral("警告"),
                    MessageIcon::Warning);
        return;
    }
    // A duplicate name is refused before anything is inserted.
    if (data::AnalystNameExists(name)) {
        ShowMessage(QStringLiteral("姓名重复，没有添加!"), QStringLiteral("警告"),
                    MessageIcon::Warning);
        return;
    }
    const auto id = data::AddAnalyst(name);
    if (!id) {
        ShowMessage(QStringLiteral("保存出现错误，请检查输入!"), QStringLiteral("Tavrix"),
                    MessageIcon::Critical);
        return;
    }
    ShowMessage(name + QStringLiteral("的初始密码为") + data::kInitialPassword,
                QStringLiteral("提醒"), MessageIcon::Warning);
    password_->clear();
    newPassword_->clear();
    // The target must be set before the new item is selected. setCurrentIndex fires AnalystChosen,
    // which returns early for the target; otherwise it would disable change_ and cancel_ again.
    passwordTarget_ = *id;
    // Appends the new analyst instead of refilling the list, so the other items keep their order
    // and the new one is last.
    cobMan_->addItem(name, *id);
    cobMan_->setCurrentIndex(cobMan_->count() - 1);
    cancel_->setEnabled(true);
    delete_->setEnabled(true);
    change_->setEnabled(true);
}

void FrmAnalysts::DeleteAnalyst() {
    const int id = SelectedId();
    if (id == 0) return;
    data::DeleteAnalyst(id);
    // Deleting the logged-in analyst logs out first, which clears g_current and the target.
    if (id == g_current.id) LogOut();
    if (id == passwordTarget_) passwordTarget_ = 0;
    {
        // Removing the current item moves the index on its own. With signals blocked and the index
        // parked at -1, AnalystChosen skips that step, and the later setCurrentIndex(0) is a real
        // change that does fire it.
        const QSignalBlocker block(cobMan_);
        cobMan_->removeItem(cobMan_->currentIndex());
        cobMan_->setCurrentIndex(-1);
    }
    if (cobMan_->count() > 0) cobMan_->setCurrentIndex(0);
    delete_->setEnabled(cobMan_->count() > 0);
}

}  // namespace tavrix
