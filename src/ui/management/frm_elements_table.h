// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QVector>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace tavrix {

// "元素周期和分析方法表": the periodic table as buttons; a click shows the element and its note
// on analysis methods, a double click on the note stores it.
class FrmElementsTable : public QWidget {
    Q_OBJECT
  public:
    explicit FrmElementsTable(QWidget* parent = nullptr);

    int ElementCount() const { return n_; }
    // Clicks button i (1 … N + 2), as the mouse does.
    void ElementClicked(int i);
    // Stores the note of the element shown; nothing before an element was clicked.
    void StoreNote();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int n_ = 0;
    int current_ = 0;  // the element shown, 0 = none
    QVector<QPushButton*> buttons_;
    QLabel* name_;
    QLabel* number_;
    QLineEdit* weight_;
    QTextEdit* note_;
};

}  // namespace tavrix
