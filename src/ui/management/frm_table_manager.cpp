// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/management/frm_table_manager.h"

#include <QFileInfo>
#include <QListWidget>

#include "data/database.h"
#include "data/record_helpers.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"
#include "ui/management/frm_table.h"
#include "ui/management/table_chooser.h"
#include "ui_frm_table_manager.h"

namespace tavrix {
namespace {

// Holds one row per table, keyed by 表名, with the fields the viewer shows in 显示字段.
const QString kSettingsTable = QStringLiteral("表格列宽表");
const QString kTableName = QStringLiteral("表名");
const QString kShownFields = QStringLiteral("显示字段");
// Caption of every message in this window.
const QString kRemind = QStringLiteral("提醒");

}  // namespace

FrmTableManager::FrmTableManager(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::FrmTableManager>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Frm表管理器"));
    ApplyFormColors(this);
    // settings_ stays open for the window's life; ChooseTable, SaveFields and DeleteSettings each
    // filter it to one table's row.
    data::OpenTable(settings_, kSettingsTable, kTableName);

    connect(ui_->Command3, &QPushButton::clicked, this, &FrmTableManager::ChooseFile);
    // A typed path is taken when the user leaves the box or presses Enter, not at every key.
    connect(ui_->Text1, &QLineEdit::editingFinished, this, [this] {
        // editingFinished fires on Enter and on losing focus; comparing with listedFile_ keeps an
        // unchanged path from being listed again.
        if (ui_->Text1->text() != listedFile_) FreshFill();
    });
    // activated fires only on the user's choice, not on FreshFill's setCurrentIndex, which calls
    // ChooseTable itself.
    connect(ui_->Combo1, &QComboBox::activated, this,
            [this](int index) { ChooseTable(ui_->Combo1->itemText(index)); });
    connect(ui_->Command4, &QPushButton::clicked, this, &FrmTableManager::CheckAll);
    connect(ui_->CmdSave, &QPushButton::clicked, this, &FrmTableManager::SaveFields);
    connect(ui_->Command5, &QPushButton::clicked, this, &FrmTableManager::DeleteSettings);
    connect(ui_->Command1, &QPushButton::clicked, this, &FrmTableManager::ShowChosen);
    connect(ui_->Command2, &QPushButton::clicked, this, &QDialog::reject);

    // Starts on the program's main database file.
    SetDatabaseFile(data::Database::Current().Folder() + data::kMainFileName);
}

FrmTableManager::~FrmTableManager() = default;

void FrmTableManager::SetDatabaseFile(const QString& file) {
    ui_->Text1->setText(file);
    FreshFill();
}

void FrmTableManager::Clear() {
    ui_->Combo1->clear();
    ui_->List1->clear();
    ui_->Command4->setEnabled(false);
}

void FrmTableManager::FreshFill() {
    const QString file = ui_->Text1->text();
    ui_->Text1->setToolTip(file);
    // Recorded before the open, so a file that fails is not tried again until the path changes.
    listedFile_ = file;
    // Cleared first, so a failed open leaves nothing from the previous file listed.
    Clear();
    if (!catalog_.Open(file)) {
        ShowMessage(QStringLiteral("'") + file + QStringLiteral("'不是可以打开的数据库文件！"),
                    kRemind, MessageIcon::Warning);
        return;
    }
    const QStringList tables = catalog_.Tables();
    if (tables.isEmpty()) {
        ShowMessage(QStringLiteral("'") + file + QStringLiteral("'中没有数据表！"), kRemind,
                    MessageIcon::Warning);
        return;
    }
    ui_->Combo1->addItems(tables);
    ui_->Combo1->setCurrentIndex(0);
    // Called directly because setCurrentIndex does not emit activated.
    ChooseTable(tables.first());
}

QString FrmTableManager::ChosenTable() const { return ui_->Combo1->currentText(); }

void FrmTableManager::ChooseTable(const QString& table) {
    ui_->List1->clear();
    // An empty field list shows every field in the viewer, so every field starts checked then,
    // as it does for a table without settings.
    settings_.SetFilter(data::Filter::Equals(kTableName, table));
    QStringList shown;
    if (!settings_.Eof()) {
        for (const QString& f :
             settings_.Value(kShownFields).toString().split(',', Qt::SkipEmptyParts))
            shown << f.trimmed();
    }
    for (const QString& field : catalog_.Fields(table)) {
        auto* item = new QListWidgetItem(field, ui_->List1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Matching ignores case, so a stored "Name" checks the field "name".
        const bool checked = shown.isEmpty() || shown.contains(field, Qt::CaseInsensitive);
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    // Check-all is enabled only when the table has fields.
    ui_->Command4->setEnabled(ui_->List1->count() > 0);
}

void FrmTableManager::ChooseFile() {
    FileDialogRequest request;
    request.title = QStringLiteral("选择数据库");
    request.folder = QFileInfo(ui_->Text1->text()).absolutePath();
    request.filter = QStringLiteral("数据库文件(*.db)|*.db|所有文件|*.*");
    const QString file = Prompt().OpenFileName(request);
    if (file.isEmpty()) return;
    SetDatabaseFile(file);
}

void FrmTableManager::CheckAll() {
    for (int i = 0; i < ui_->List1->count(); ++i) ui_->List1->item(i)->setCheckState(Qt::Checked);
}

void FrmTableManager::SaveFields() {
    const QString table = ChosenTable();
    if (table.isEmpty()) return;
    QStringList checked;
    for (int i = 0; i < ui_->List1->count(); ++i) {
        const QListWidgetItem* item = ui_->List1->item(i);
        if (item->checkState() == Qt::Checked) checked << item->text();
    }
    settings_.SetFilter(data::Filter::Equals(kTableName, table));
    // A table with no row gets a new one; otherwise its row is overwritten.
    if (settings_.Eof()) {
        settings_.AddNew();
        settings_.SetValue(kTableName, table);
    }
    // None checked is stored as an empty list (all fields), not as a missing value.
    settings_.SetValue(kShownFields, checked.isEmpty() ? QStringLiteral("") : checked.join(','));
    // On failure the checks stay as the user set them.
    if (!settings_.Update()) {
        ShowMessage(QStringLiteral("'") + table + QStringLiteral("'表的显示字段没有保存！"),
                    kRemind, MessageIcon::Warning);
    }
}

void FrmTableManager::DeleteSettings() {
    const QString table = ChosenTable();
    if (table.isEmpty()) return;
    settings_.SetFilter(data::Filter::Equals(kTableName, table));
    QString text;
    // Each of the three outcomes is reported with a warning.
    if (settings_.Eof()) {
        text = QStringLiteral("'") + table + QStringLiteral("'表在显示表中不存在！");
    } else if (settings_.Delete()) {
        text = QStringLiteral("'") + table + QStringLiteral("'表已经删除！");
    } else {
        text = QStringLiteral("'") + table + QStringLiteral("'表的显示设置没有删除！");
    }
    ShowMessage(text, kRemind, MessageIcon::Warning);
}

void FrmTableManager::ShowChosen() {
    const QString table = ChosenTable();
    if (table.isEmpty()) return;
    // ShowTable runs the viewer modally and returns false when the table cannot be opened; that
    // case is reported here.
    if (!ShowTable(table)) ReportTableNotShown(table);
}

void FrmTableManager::done(int result) {
    // Both connections are closed whenever the dialog finishes, whether it is accepted or
    // rejected.
    catalog_.Close();
    settings_.Close();
    QDialog::done(result);
}

}  // namespace tavrix
