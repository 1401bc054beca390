// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// "线性方程组": a square system of order 2 to 10 typed into a grid, solved with a chosen number
// of decimals; the row under the mouse shows how far the solution misses it. Systems are saved
// to and opened from spreadsheet files.

#include <QDialog>

class QLineEdit;
class QSlider;
class QTableWidget;

namespace tavrix {

class FrmLinearSystem : public QDialog {
    Q_OBJECT
  public:
    explicit FrmLinearSystem(QWidget* parent = nullptr);

    void SetOrder(int n);
    void Calculate();
    void Example();
    void Save();
    void Open();
    void ClearAll();
    // The residual of a row of the coefficient grid into the solution grid's last cell.
    void ShowResidual(int row);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int Order() const;
    // Widens the grids so that every column holds its widest number whole.
    void FitColumns();
    QSlider* order_;
    QSlider* digits_;
    QLineEdit* orderText_;
    QLineEdit* cellText_;
    QLineEdit* digitsText_;
    QTableWidget* table_;
    QTableWidget* solution_;
};

}  // namespace tavrix
