// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/field_value_picker.h"

#include "data/record_helpers.h"
#include "data/value_text.h"
#include "ui/common/list_helpers.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"
#include "ui_field_value_picker.h"

namespace tavrix {

// Choosing an entry refreshes the value box, "确定" takes the box's text and accepts, and "取消" goes
// through reject, which empties the result.
FrmFindField::FrmFindField(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::FrmFindField>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("FrmFindField"));
    ApplyFormColors(this);
    connect(ui_->ComFindField, &QComboBox::currentIndexChanged, this, &FrmFindField::EntryChosen);
    connect(ui_->Command1, &QPushButton::clicked, this, [this] {
        // The box is read rather than the value of the chosen row, so an edit the user made is
        // what gets returned.
        findValue_ = ui_->TxtFindValue->text();
        accept();
    });
    connect(ui_->Command2, &QPushButton::clicked, this, &FrmFindField::reject);
}

FrmFindField::~FrmFindField() = default;

void FrmFindField::FillMe(const QString& table, const QString& listField,
                          const QString& valueField) {
    // Returns before anything is set, so the dialog keeps its empty list and its form's title.
    if (listField.isEmpty()) return;
    setWindowTitle(QStringLiteral("查找") + valueField);
    valueField_ = valueField;
    ui_->Label1->setText(listField);
    ui_->Label2->setText(valueField);
    data::OpenTable(rows_, table, listField);
    FillList(rows_, ui_->ComFindField, listField, QString(), 0);
    // Called directly so that the value box matches whatever entry is current once the list is
    // filled.
    EntryChosen(ui_->ComFindField->currentIndex());
}

void FrmFindField::EntryChosen(int index) {
    // The entries are the rows in order, so the chosen row is read by its place: two rows of
    // the same name each give their own value.
    findValue_.clear();
    ui_->TxtFindValue->clear();
    // An empty list (index -1) or an index past the rows leaves both the result and the box empty.
    if (index < 0 || !rows_.IsOpen() || index >= rows_.RecordCount()) return;
    findValue_ = ValueText(rows_.Value(index, valueField_));
    ui_->TxtFindValue->setText(findValue_);
}

// Esc and the window's close button also arrive here, so FindValue is empty in each of those
// cases.
void FrmFindField::reject() {
    findValue_.clear();
    QDialog::reject();
}

QString PickFieldValue(const QString& table, const QString& listField, const QString& valueField) {
    FrmFindField picker(DialogParent());
    picker.FillMe(table, listField, valueField);
    // The result of exec is not needed: reject has already cleared the value, so an empty string
    // means cancelled.
    picker.exec();
    return picker.FindValue();
}

}  // namespace tavrix
