// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// How the rest of the program opens the chemistry windows: the menus and the toolbar of the
// workbench, and the dialogs that need a molar mass or a generated formula.

#include <QString>

class QWidget;

namespace tavrix {

class FrmCalculator;
class FrmElementsCalc;
class FrmEqual;

// "计算器", modeless. One at a time: a second call brings the open one to the front. It is
// destroyed when closed.
FrmCalculator* ShowCalculator(QWidget* parent);

// "式量计算", modeless. One instance for the run: closing hides it, and it comes back as it was
// left (formula, moles, result).
FrmElementsCalc* ShowFormulaWeightCalculator(QWidget* parent);

// "式量计算" as a picker: opened modally (apart from the modeless one); when the user closes it,
// its formula is computed once more and the mass (moles × formula weight) comes back rounded to
// 4 decimals; 0 when nothing could be computed. Callers ignore 0.
double PickFormulaWeight();

// "化学反应式配平", modeless. One at a time; destroyed when closed.
FrmEqual* ShowEquationBalancer(QWidget* parent);

// "化学式生成器" as a picker: shown modally; the formula it was closed with ("关闭"), or empty
// when it was cancelled or generated nothing.
QString PickGeneratedFormula(QWidget* parent);

}  // namespace tavrix
