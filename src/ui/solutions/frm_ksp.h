// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>
#include <QString>
#include <QVector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace tavrix {

// "难溶饱和溶液离子浓度": the molar solubility of a salt MmXn from its pKsp.
class FrmKsp : public QDialog {
    Q_OBJECT
  public:
    explicit FrmKsp(QWidget* parent = nullptr);

  private:
    void Calculate();
    QComboBox* combo1_;
    QLineEdit *text1_, *text2_;
};

// "平衡计算(沉淀)": a precipitation between two ions, typed as a reaction, balanced, and its
// equilibrium concentrations from the initial ones.
class FrmPrecipitation : public QDialog {
    Q_OBJECT
  public:
    explicit FrmPrecipitation(QWidget* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Analyse();
    void Calculate();
    void ChangeInitial();
    void FetchPKsp();
    void Clear();
    void Step(int delta);
    void SelectRow(int row);

    QTextEdit* reaction_;
    QLineEdit* text1_;
    QListWidget* lists_[3];
    QPushButton* cmdCalc_;
    QPushButton* cmdEqval_;
    QVector<short> coefficients_;
};

}  // namespace tavrix
