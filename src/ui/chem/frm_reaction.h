// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Planning dialogs: the weights of every species of a reaction from the known weight of one
// ("反应方程物料衡算") and the split of a total between raw materials ("物料配方").

#include <QDialog>
#include <vector>

#include "engine/chem/stoichiometry.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;
class QTableWidget;
class QTextEdit;

namespace tavrix {

class DataGrid;

class FrmReactionBalance : public QDialog {
    Q_OBJECT
  public:
    explicit FrmReactionBalance(QWidget* parent = nullptr);
    void Balance();
    void Calculate();
    void Clear();

  private:
    void BlankGrid();
    QTextEdit* equation_;
    QComboBox* known_;
    QLineEdit* weight_;
    QTableWidget* table_;
    DataGrid* grid_;
    QPushButton* calc_;
    std::vector<chem::ReactionSpecies> species_;
};

class FrmFormulation : public QDialog {
    Q_OBJECT
  public:
    explicit FrmFormulation(QWidget* parent = nullptr);
    void Calculate();
    void Rebuild();

  private:
    QSlider* slider_;
    QLineEdit* count_;
    QLineEdit* total_;
    QTableWidget* table_;
    DataGrid* grid_;
};

}  // namespace tavrix
