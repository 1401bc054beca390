// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Instrument readings turned into contents: the ion meter ("离子计测定") and the conductivity
// meter ("溶解固形物和电导率的测定").

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tavrix {

class FrmIonMeter : public QDialog {
    Q_OBJECT
  public:
    explicit FrmIonMeter(QWidget* parent = nullptr);
    void Calculate();

  private:
    void UpdateFieldStates();
    QComboBox* unit_;
    QComboBox* sampleUnit_;
    QLineEdit* molarMass_;
    QLineEdit* sample_;
    QLineEdit* density_;
    QLineEdit* volume_;
    QLineEdit* pX_;
    QLineEdit* result_;
};

class FrmConductivity : public QDialog {
    Q_OBJECT
  public:
    explicit FrmConductivity(QWidget* parent = nullptr);
    void Calculate();

  private:
    void SetItem(int item);
    int item_ = 0;
    QRadioButton* option_[3];
    QLineEdit* text_[7];  // 1..6
    QLabel* resultLabel_;
};

}  // namespace tavrix
