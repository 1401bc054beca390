// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>

class QLineEdit;
class QTableWidget;

namespace tavrix {

class DataGrid;
class PlotWidget;

// "标准加入法": known amounts added to equal portions of the sample; the line A = K·m + b gives
// the sample's content b/K.
class FrmStandardAddition : public QDialog {
    Q_OBJECT
  public:
    explicit FrmStandardAddition(QWidget* parent = nullptr);

    void GridStart();
    // "计算".
    void Calculate();
    PlotWidget* Plot() const { return plot_; }

  private:
    QTableWidget* table_;
    DataGrid* grid_;
    QLineEdit *text1_, *text2_, *text10_, *text3_;
    PlotWidget* plot_;
};

}  // namespace tavrix
