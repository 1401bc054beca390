// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace tavrix {

// "标准溶液管理": the standard solutions and their prepared concentrations.
class FrmStdSolutions : public QDialog {
    Q_OBJECT
  public:
    explicit FrmStdSolutions(QWidget* parent = nullptr);

    // Lists the solution names and selects the first.
    void loadX();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void NameChosen();
    void ConcentrationChosen();
    void ConcentrationBoxEntered();
    void Add();
    void Edit();
    void Delete();
    int SelectedId() const;

    QListWidget* list1_;
    QListWidget* list2_;
    QLineEdit* text1_;
    QLineEdit* text2_;
    QPushButton* add_;
    QPushButton* edit_;
    QPushButton* delete_;
    QPushButton* close_;
};

}  // namespace tavrix
