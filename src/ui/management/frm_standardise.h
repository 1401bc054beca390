// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QPointer>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tavrix {

class FrmStdSolutions;

// "标准溶液标定": the concentration of a standard solution by one of three kinds of recipe
// (titration against another standard solution, titration of a primary standard, preparation
// from a primary standard), with the recipes of each solution kept for reuse.
class FrmStandardise : public QWidget {
    Q_OBJECT
  public:
    explicit FrmStandardise(QWidget* parent = nullptr);

    // The command states of new-recipe mode (on) and of working with stored recipes (off).
    void SetNewWay(bool on);
    int Kind() const { return kind_; }

  private:
    void FillNames();
    void NameChosen();
    void RecipeChosen();
    void ShowKind(int kind);
    void ClearResults();
    void PickTitrant();
    void PickWeight(QLineEdit* box);
    void Calculate();
    void NewRecipe();
    void SaveRecipe();
    void CancelNew();
    void OpenManager();

    int kind_ = 0;
    bool newMode_ = false;
    QPointer<FrmStdSolutions> manager_;

    QGroupBox* frames_[3];
    QLineEdit *txtVx_, *txtVo_, *txtV_, *txtC_;
    QLabel* label43_;
    QPushButton* cmdDDSetBy_;
    QComboBox* combo1_;
    QLineEdit *text6_, *text9_, *text1_, *text2_;
    QPushButton* command3_;
    QLineEdit *txtW_, *txtMolW_;
    QComboBox* cobV_;
    QPushButton* command4_;
    QComboBox *comBYname_, *cobWay_;
    QLineEdit *txtCx_, *txtAvg_;
    QListWidget* list1_;
    QPushButton *cmdCalc_, *cmdCls_, *cmdNew_, *cmdSaveWay_, *cmdCancel_, *cmdSaveC_;
};

}  // namespace tavrix
