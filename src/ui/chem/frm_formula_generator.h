// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>
#include <QVector>
#include <memory>

#include "data/chem_data.h"

namespace Ui {
class FrmFormulaGenerator;
}

namespace tavrix {

// "化学式生成器": the formula and the Chinese name of a salt from a cation and an anion of the
// ion table, optionally as a hydrate (Al + SO4 → Al2(SO4)3, 硫酸铝). Other windows open it
// modally and take its formula with SetChemMol: "关闭" keeps the formula, "取消" (and closing
// the window) discards it.
class FrmFormulaGenerator : public QDialog {
    Q_OBJECT
  public:
    explicit FrmFormulaGenerator(QWidget* parent = nullptr);
    ~FrmFormulaGenerator() override;

    // The last generated formula (the text of the formula box); empty when none was made.
    QString SetChemMol() const;
    // The Chinese name of the last generated formula.
    QString ChemName() const;

  private:
    void Generate();

    std::unique_ptr<Ui::FrmFormulaGenerator> ui_;
    QVector<data::Ion> cations_;
    QVector<data::Ion> anions_;
};

}  // namespace tavrix
