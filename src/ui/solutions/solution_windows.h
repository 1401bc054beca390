// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// How the workbench opens the solution and equilibrium calculators, and the conversion-factor
// picker of its gravimetric and drying panels.

class QWidget;

namespace tavrix {

// Modeless windows, one at a time each: a second call brings the open one to the front. They
// are destroyed when closed, except the impurity-standard window, which keeps its entries for
// the next opening.
void ShowPH(QWidget* parent);
void ShowPXConvert(QWidget* parent);
void ShowKsp(QWidget* parent);
void ShowPrecipitation(QWidget* parent);
void ShowEDTA(QWidget* parent);
void ShowPreparation(QWidget* parent);
void ShowDilution(QWidget* parent);
void ShowMixing(QWidget* parent);
void ShowConcentration(QWidget* parent);
void ShowImpurity(QWidget* parent);
void ShowContentConversion(QWidget* parent);

// "换算系数　" shown modally; the factor it was left with as a 32-bit float, 0 after "取消" or
// when none was computed. Callers keep their value when 0 comes back.
float PickConversionFactor(QWidget* parent);

}  // namespace tavrix
