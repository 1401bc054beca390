// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Everyday laboratory arithmetic: pycnometer density ("密度测定"), weighing by difference
// ("差量法称量计算"), C1·V1 = C2·V2 ("当量滴定计算").

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace tavrix {

class FrmDensity : public QDialog {
    Q_OBJECT
  public:
    explicit FrmDensity(QWidget* parent = nullptr);
    void SetMode(int mode);  // 0 liquid, 1 solid
    void Calculate();
    void Clear();

  private:
    int mode_ = 0;
    QRadioButton* option_[2];
    QComboBox* volume_;
    QLineEdit* text_[6];  // 1..5
    QLabel* label_[6];
};

class FrmWeighing : public QDialog {
    Q_OBJECT
  public:
    explicit FrmWeighing(QWidget* parent = nullptr);
    void Calculate();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* text_[3];
};

class FrmEquivalence : public QDialog {
    Q_OBJECT
  public:
    explicit FrmEquivalence(QWidget* parent = nullptr);
    void Calculate();

  private:
    void SetTarget(int target);
    int target_ = 0;
    QLineEdit* text_[4];
};

}  // namespace tavrix
