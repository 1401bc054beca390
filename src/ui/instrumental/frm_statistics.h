// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The small calculators of the tools menu: replicate statistics with outlier tests, two-point
// interpolation and percentages.

#include <QDialog>
#include <optional>

#include "engine/instrumental/statistics.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace tavrix {

// "数据分析和统计".
class FrmDataAny : public QDialog {
    Q_OBJECT
  public:
    explicit FrmDataAny(QWidget* parent = nullptr);

    // The data box (values separated by "/").
    void SetData(const QString& text);
    // "分析"; true when the data could be analysed.
    bool Analyse();
    // "检查数据".
    void TestData();
    // "清除": every box empties, the last analysis stays.
    void Clear();

  private:
    void MethodChanged();

    QLineEdit* text1_;
    QLineEdit* text2_[8];
    QLineEdit* text3_;
    QCheckBox* check1_;
    QComboBox *combo2_, *combo3_, *combo1_;
    std::optional<instrumental::DataAnalysis> last_;
};

// "两点间线性插入".
class FrmLineInsert : public QDialog {
    Q_OBJECT
  public:
    explicit FrmLineInsert(QWidget* parent = nullptr);
    // "计算".
    void Calculate();

  private:
    void KnownChanged();

    QLineEdit* text1_[6];
    QRadioButton *optionX_, *optionY_;
};

// "百分率计算".
class FrmPerCalc : public QDialog {
    Q_OBJECT
  public:
    explicit FrmPerCalc(QWidget* parent = nullptr);
    // "计算".
    void Calculate();

  private:
    QLineEdit *a_, *b_, *result_;
    QCheckBox* check1_;
};

}  // namespace tavrix
