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
// potential; "确定" hands the volume to the workbench's titrant box.
class FrmPotentiometric : public QDialog {
    Q_OBJECT
  public:
    // target: the box that receives the end-point volume on "确定" (may be null).
    explicit FrmPotentiometric(QLineEdit* target = nullptr, QWidget* parent = nullptr);

    void FillTitle();
    // "计算".
    void Calculate();

  private:
    void ClearAll();

    QLineEdit* target_;
    QTableWidget* table_;
    DataGrid* grid_;
    QLineEdit* text10_;
    QMenu* popup_;
};

}  // namespace tavrix
