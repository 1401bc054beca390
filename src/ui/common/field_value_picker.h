// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>
#include <memory>

#include "data/record_set.h"

namespace Ui {
class FrmFindField;
}

namespace tavrix {

// "通用查询": picks one row of a table by a name field and hands back another field's value,
// which the user may still edit before taking it.
class FrmFindField : public QDialog {
    Q_OBJECT
  public:
    explicit FrmFindField(QWidget* parent = nullptr);
    ~FrmFindField() override;

    // Lists listField of every row of table (ordered by it) and shows valueField of the chosen
    // row. Does nothing when listField is empty.
    void FillMe(const QString& table, const QString& listField, const QString& valueField);
    // The value taken with "确定"; empty after "取消" or when nothing was picked.
    QString FindValue() const { return findValue_; }

    void reject() override;

  private:
    void EntryChosen(int index);
    std::unique_ptr<Ui::FrmFindField> ui_;
    data::RecordSet rows_;
    QString valueField_;
    QString findValue_;
};

// Shows the picker modally over table and returns the value the user took ("" when cancelled).
QString PickFieldValue(const QString& table, const QString& listField, const QString& valueField);

}  // namespace tavrix
