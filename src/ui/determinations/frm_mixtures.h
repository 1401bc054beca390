// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Mixtures resolved from two titrations: the mixed alkali ("混合碱液分析") and the ammoniacal
// liquor ("碳酸铵、硝酸铵、游离氨分析").

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace tavrix {

class FrmMixedAlkali : public QDialog {
    Q_OBJECT
  public:
    explicit FrmMixedAlkali(QWidget* parent = nullptr);
    void Calculate();
    void Clear();

  private:
    void UpdateDensityBox();
    QLineEdit* v0_;
    QComboBox* sampleUnit_;
    QComboBox* resultUnit_;
    QLineEdit* density_;
    QLineEdit* c_;
    QLabel* cLabel_;
    QLineEdit* v1_;
    QLineEdit* v2_;
    QLineEdit* results_[3];
};

class FrmNH3 : public QDialog {
    Q_OBJECT
  public:
    explicit FrmNH3(QWidget* parent = nullptr);
    void Calculate();

  private:
    QLineEdit* box(const char* name) const;
};

}  // namespace tavrix
