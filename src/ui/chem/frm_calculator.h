// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>
#include <memory>

class QListWidgetItem;

namespace Ui {
class FrmCalculator;
}

namespace tavrix {

// "计算器": evaluates an arithmetic expression as a person types it (2(3+4), 3Sqr(2)), with a
// function list that completes names as they are typed, a choice of decimals or significant
// digits, and clipboard buttons.
class FrmCalculator : public QDialog {
    Q_OBJECT
  public:
    explicit FrmCalculator(QWidget* parent = nullptr);
    ~FrmCalculator() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Calculate();
    void Clear();
    void Paste();
    void Copy();
    void DigitsChanged(int digits);
    void NotationChanged();
    void TypedKey(const QString& text);
    void ChooseFunction(QListWidgetItem* item);

    std::unique_ptr<Ui::FrmCalculator> ui_;
    QString typedWord_;  // the letters typed since the last other key, for the completion
};

}  // namespace tavrix
