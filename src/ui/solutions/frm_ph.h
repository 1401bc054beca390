// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrix {

// "酸碱溶液PH计算": the pH of twelve kinds of acid-base solutions from a concentration and
// dissociation constants typed as pK values (or fetched from 电离常数 with ">>").
class FrmPH : public QDialog {
    Q_OBJECT
  public:
    explicit FrmPH(QWidget* parent = nullptr);

    // The pH text of a solution of the type; the second pK or the salt concentration is the
    // window's Text4. Shows the calculation-error message and returns "" on failure.
    QString PH(int type, float concentration, double pK1);

  private:
    void TypeChosen(int type);
    void Calculate();
    void FetchConstants();

    int type_ = 0;
    QComboBox* combo1_;
    QLabel *label1_, *label2_, *label4_;
    QLineEdit *text1_, *text2_, *text3_, *text4_;
};

// "pX和Cx转换": a p-value to a concentration in mol/L or mg/L and back.
class FrmPXConvert : public QDialog {
    Q_OBJECT
  public:
    explicit FrmPXConvert(QWidget* parent = nullptr);

  private:
    void ModeChosen(int mode);
    void Convert();

    QComboBox* combo1_;
    QLabel *label1_, *label2_;
    QLineEdit *text1_, *text2_, *text3_;
};

}  // namespace tavrix
