// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/management/frm_restore_backup.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "data/database.h"
#include "ui/common/prompt.h"

namespace tavrix {
namespace {

const QString kTitle = QStringLiteral("恢复备份");

// Divides by 1024 and keeps one decimal in the C locale, so the decimal point is always a dot; for
// example, 1536 bytes gives "1.5 KB".
QString SizeText(qint64 bytes) {
    return QLocale(QLocale::C).toString(double(bytes) / 1024.0, 'f', 1) + QStringLiteral(" KB");
}

// Minute precision only. The same text appears in the list and in the start-up question.
QString DateText(const QDateTime& when) {
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

}  // namespace

// Both the "恢复" button and a double-click on a row lead to RestoreChosen. Fill runs last because
// it also sets whether restore_ is enabled.
FrmRestoreBackup::FrmRestoreBackup(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRestoreBackup"));
    setWindowTitle(kTitle);
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(QStringLiteral("选择要恢复的备份（当前的资料库会先备份）:"), this);
    layout->addWidget(hint);
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("lstBackups"));
    list_->setHeaderLabels(
        {QStringLiteral("日期"), QStringLiteral("大小"), QStringLiteral("文件")});
    list_->setRootIsDecorated(false);
    list_->setAlternatingRowColors(true);
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(list_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    restore_ = new QPushButton(QStringLiteral("恢复"), this);
    restore_->setObjectName(QStringLiteral("cmdRestore"));
    auto* cancel = new QPushButton(QStringLiteral("关闭"), this);
    cancel->setObjectName(QStringLiteral("cmdClose"));
    buttons->addWidget(restore_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(restore_, &QPushButton::clicked, this, [this] { RestoreChosen(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { RestoreChosen(); });
    resize(520, 360);
    Fill();
}

// Rebuilds the rows in the order Backups() returns them. Only the file name is shown, while the
// full path is kept in column 0's UserRole for RestoreChosen. The first row is preselected, and
// the restore button is disabled when there are no rows.
void FrmRestoreBackup::Fill() {
    list_->clear();
    for (const data::BackupFile& b : data::Database::Current().Backups()) {
        auto* item = new QTreeWidgetItem(
            list_, {DateText(b.made), SizeText(b.size), QFileInfo(b.path).fileName()});
        item->setData(0, Qt::UserRole, b.path);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
    restore_->setEnabled(list_->topLevelItemCount() > 0);
}

// Needs a current row and a "Yes" to the question before it calls RestoreBackup with the stored
// path. The dialog closes only on success.
void FrmRestoreBackup::RestoreChosen() {
    const QTreeWidgetItem* item = list_->currentItem();
    if (!item) {
        Prompt().Message(QStringLiteral("请先选择一个备份!"), kTitle, MessageIcon::Information,
                         PromptButtons::Ok);
        return;
    }
    if (Prompt().Message(QStringLiteral("用 %1 的备份替换当前的化学资料库吗?\n"
                                        "当前的资料库会先备份。")
                             .arg(item->text(0)),
                         kTitle, MessageIcon::Question,
                         PromptButtons::YesNo) != PromptAnswer::Yes) {
        return;
    }
    QString error;
    // On failure the message carries the error text, and the list is rebuilt so it shows the
    // backups as they now are.
    if (!data::Database::Current().RestoreBackup(item->data(0, Qt::UserRole).toString(), &error)) {
        Prompt().Message(QStringLiteral("备份没有恢复!\n") + error, kTitle, MessageIcon::Critical,
                         PromptButtons::Ok);
        Fill();
        return;
    }
    // Set before accept() so that ShowRestoreBackup reads true from Restored() after exec()
    // returns.
    restored_ = true;
    Prompt().Message(QStringLiteral("备份已恢复。"), kTitle, MessageIcon::Information,
                     PromptButtons::Ok);
    accept();
}

// The check comes first, so an empty dialog is never opened. The result comes from Restored(), not
// from exec().
bool ShowRestoreBackup(QWidget* parent) {
    if (data::Database::Current().Backups().isEmpty()) {
        Prompt().Message(QStringLiteral("没有可恢复的备份!"), kTitle, MessageIcon::Information,
                         PromptButtons::Ok);
        return false;
    }
    FrmRestoreBackup dialog(parent);
    dialog.exec();
    return dialog.Restored();
}

// False means the program may write normally. An empty DamagedFile() counts as undamaged.
// Restoring is offered only when the damaged file is the main file and at least one backup exists;
// in every other case the user is told and read-only follows.
bool RunDatabaseCheckOnOpen() {
    data::Database& db = data::Database::Current();
    const QString damaged = db.DamagedFile();
    if (damaged.isEmpty()) return false;
    const QString readOnlyText = QStringLiteral("将以只读方式继续，所做的修改不能保存。");
    const QString head = QStringLiteral("数据库损坏: ") + QDir::toNativeSeparators(damaged);
    const QList<data::BackupFile> backups = db.Backups();
    // This is an exact string comparison of the damaged path against the folder plus the main file
    // name, so a damaged file other than the main one is never restored from here.
    const bool restorable = damaged == db.Folder() + data::kMainFileName && !backups.isEmpty();
    if (!restorable) {
        Prompt().Message(head + QStringLiteral("\n\n没有可恢复的备份，") + readOnlyText,
                         QStringLiteral("Tavrix"), MessageIcon::Critical, PromptButtons::Ok);
        return true;
    }
    const QString question =
        head +
        QStringLiteral("\n\n恢复最新的备份（%1）吗?\n选“否”").arg(DateText(backups.front().made)) +
        readOnlyText;
    // "No" falls straight through to the final true, which means read-only.
    if (Prompt().Message(question, QStringLiteral("Tavrix"), MessageIcon::Critical,
                         PromptButtons::YesNo) == PromptAnswer::Yes) {
        QString error;
        // Success needs both the restore to report true and the check to find no damaged file
        // afterwards. Otherwise the error is shown and read-only follows.
        if (db.RestoreBackup(backups.front().path, &error) && db.DamagedFile().isEmpty())
            return false;
        Prompt().Message(
            QStringLiteral("备份没有恢复!\n") + error + QStringLiteral("\n") + readOnlyText,
            QStringLiteral("Tavrix"), MessageIcon::Critical, PromptButtons::Ok);
    }
    return true;
}

}  // namespace tavrix
