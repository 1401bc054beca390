// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace tavrix {

// "浓度单位转换": a concentration between "%", "g/L" and "mol/L".
class FrmConcentration : public QDialog {
    Q_OBJECT
  public:
    explicit FrmConcentration(QWidget* parent = nullptr);

  private:
    void UnitsChosen();
    void Calculate();

    QLineEdit *value_, *result_, *text2_, *text5_;
    QComboBox *from_, *to_;
};

// "换算系数　" (the gravimetric factor between two formulas linked by an element; also the
// workbench's factor picker) and "不同式量的百分含量换算" (a content converted by that factor):
// one layout, the second with the content boxes.
class FrmFactor : public QDialog {
    Q_OBJECT
  public:
    enum class Kind { Factor, Content };
    explicit FrmFactor(Kind kind, QWidget* parent = nullptr);

    // The factor the dialog holds (Text1 as a 32-bit float): 0 after "取消" or before any.
    float Factor() const;

  private:
    void ConvertedChanged();
    void ElementChosen();
    void Calculate();

    Kind kind_;
    QComboBox* formulas_[2];
    QComboBox* combo2_;
    QLineEdit *text1_, *text2_ = nullptr, *text3_ = nullptr;
};

}  // namespace tavrix
