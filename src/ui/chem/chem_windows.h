// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The chemistry windows as the rest of the program reaches them: their menu commands and the two
// pickers, registered by RegisterChemWindows (see ui/common/window_commands.h).

#include <QString>

#include "ui/common/window_commands.h"

class QWidget;

namespace tavrix {

class FrmCalculator;
class FrmElementsCalc;
class FrmEqual;

// Registers the menu commands of the chemistry windows and serves pickFormulaWeight and
// pickGeneratedFormula.
void RegisterChemWindows();

// "计算器", modeless. One at a time: a second call brings the open one to the front. It is
// destroyed when closed.
FrmCalculator* ShowCalculator(QWidget* parent);

// "式量计算", modeless. One instance for the run: closing hides it, and it comes back as it was
// left (formula, moles, result).
FrmElementsCalc* ShowFormulaWeightCalculator(QWidget* parent);

// "式量计算" as a picker: opened modally (apart from the modeless one); when the user closes it,
// its formula is computed once more and the mass (moles × formula weight) comes back rounded to
// 4 decimals; 0 when nothing could be computed. Callers ignore 0.
double RunFormulaWeightPicker();

// "化学反应式配平", modeless. One at a time; destroyed when closed.
FrmEqual* ShowEquationBalancer(QWidget* parent);

// "化学式生成器" as a picker: shown modally; the formula it was closed with ("关闭"), or empty
// when it was cancelled or generated nothing.
QString RunFormulaGenerator(QWidget* parent);
// The same with the salt's name; nothing when cancelled.
std::optional<GeneratedFormula> RunCompoundGenerator(QWidget* parent);

// "线性方程组", "反应方程物料衡算", "化学文章规范": modeless, one at a time.
QWidget* ShowLinearSystem(QWidget* parent);
QWidget* ShowReactionBalance(QWidget* parent);
QWidget* ShowChemText(QWidget* parent);
// "物料配方", modal.
void RunFormulation(QWidget* parent);

}  // namespace tavrix
