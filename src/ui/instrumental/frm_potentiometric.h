// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>

class QLineEdit;
class QMenu;
class QTableWidget;

namespace tavrix {

class DataGrid;

// "电位滴定法": the end point of a potentiometric titration by the second difference of the
// potential; "确定" hands the end-point volume to whoever opened it.
class FrmPotentiometric : public QDialog {
    Q_OBJECT
  public:
    explicit FrmPotentiometric(QWidget* parent = nullptr);

    void FillTitle();
    // The end-point volume as shown ("" when none was found).
    QString Volume() const;
    // "计算".
    void Calculate();

  signals:
    // "确定": the end-point volume as shown ("" when none was found).
    void VolumeChosen(const QString& volume);

  private:
    void ClearAll();

    QTableWidget* table_;
    DataGrid* grid_;
    QLineEdit* text10_;
    QMenu* popup_;
};

}  // namespace tavrix
