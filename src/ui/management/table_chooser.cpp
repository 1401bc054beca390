// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/management/table_chooser.h"

#include "data/record_helpers.h"
#include "ui/common/list_helpers.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"
#include "ui/management/frm_table.h"
#include "ui_table_chooser.h"

namespace tavrix {

FrmTableChooser::FrmTableChooser(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::FrmTableChooser>()) {
    ui_->setupUi(this);
    // This is set after setupUi, so the dialog carries this name rather than the one from the form
    // file.
    setObjectName(QStringLiteral("FrmMdbTabel"));
    ApplyFormColors(this);
    // The names are read once; the record set is released as soon as the list is filled.
    data::RecordSet settings;
    // When the settings table cannot be opened, the combo stays empty and ShowChosen does nothing.
    if (data::OpenTable(settings, QStringLiteral("表格列宽表"), QStringLiteral("表名"))) {
        FillList(settings, ui_->Combo1, QStringLiteral("表名"), QString(), 0);
    }
    connect(ui_->Command1, &QPushButton::clicked, this, &FrmTableChooser::ShowChosen);
    connect(ui_->Command2, &QPushButton::clicked, this, &QDialog::reject);
}

FrmTableChooser::~FrmTableChooser() = default;

void FrmTableChooser::ShowChosen() {
    const QString table = ui_->Combo1->currentText();
    // An empty choice is ignored without any message.
    if (table.isEmpty()) return;
    // The dialog stays open after showing or failing, so the user can choose another table.
    if (!ShowTable(table)) ReportTableNotShown(table);
}

// The table name is quoted at the start of the warning.
void ReportTableNotShown(const QString& table) {
    ShowMessage(QStringLiteral("'") + table + QStringLiteral("'表在程序的数据库中无法打开！"),
                QStringLiteral("提醒"), MessageIcon::Warning);
}

}  // namespace tavrix
