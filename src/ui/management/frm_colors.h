// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QColor>
#include <QDialog>

class QFrame;
class QLineEdit;
class QPushButton;

namespace tavrix {

// "设置颜色": the window background and the two colours of read-only text boxes.
class FrmColors : public QDialog {
    Q_OBJECT
  public:
    explicit FrmColors(QWidget* parent = nullptr);

    QColor Swatch(int i) const { return colors_[i]; }

  private:
    void SetSwatch(int i, const QColor& color);
    void ChooseSwatch(int i);
    void Defaults();
    void Save();

    QColor colors_[3];
    QPushButton* swatches_[3];
    QFrame* preview_;
    QLineEdit* sample_;
};

}  // namespace tavrix
