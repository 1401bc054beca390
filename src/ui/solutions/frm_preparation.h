// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QTableWidget;

namespace tavrix {

class DataGrid;

// "溶液配制": the reagent (g or ml) for a volume of given concentration, or the volume a given
// amount of reagent makes.
class FrmPreparation : public QDialog {
    Q_OBJECT
  public:
    explicit FrmPreparation(QWidget* parent = nullptr);

  private:
    void UnitsChosen();
    void DirectionChosen();
    void Calculate();

    QLineEdit *text7_, *text1_, *txtP_, *text5_, *text4_, *text6_, *text3_;
    QComboBox *comUnit_, *combo2_;
    QCheckBox *check1_, *check2_;
    QLabel* amountLabel_;
};

// "溶液稀释": the percentage after diluting by volume, or the factor for a target percentage.
class FrmDilution : public QDialog {
    Q_OBJECT
  public:
    explicit FrmDilution(QWidget* parent = nullptr);

  private:
    void Calculate();
    QLineEdit *text7_, *text1_, *txtP_, *text4_, *text3_;
    QCheckBox* check1_;
};

// "溶液混合浓度": the concentration of a mixture of 2 to 20 solutions.
class FrmMixing : public QDialog {
    Q_OBJECT
  public:
    explicit FrmMixing(QWidget* parent = nullptr);

  private:
    void Rebuild();
    void Calculate();
    void CellEdited(int row, int column);

    QSlider* slider_;
    QLineEdit* text2_;
    QTableWidget* table_;
    DataGrid* grid_;
};

// "杂质标准溶液配制": the mass of a compound to weigh for a standard solution of an impurity,
// through an element the two have in common. Closing keeps the entries for the next opening.
class FrmImpurity : public QDialog {
    Q_OBJECT
  public:
    explicit FrmImpurity(QWidget* parent = nullptr);

  private:
    void ImpurityChanged();
    void ElementChosen();
    void Calculate();
    void Generate(int which);

    QComboBox* formulas_[2];
    QComboBox* combo2_;
    QLineEdit *text1_, *text2_, *text3_;
};

}  // namespace tavrix
