// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace tavrix {

// "查找标准": products found by name or by standard number; it only shows.
class FrmStandardFinder : public QWidget {
    Q_OBJECT
  public:
    explicit FrmStandardFinder(QWidget* parent = nullptr);

  private:
    void Find();

    QLineEdit* text1_;
    QRadioButton* byName_;
    QRadioButton* byStandard_;
    QCheckBox* exact_;
    QListWidget* list1_;
};

}  // namespace tavrix
