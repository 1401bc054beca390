// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The solution and equilibrium calculators as the rest of the program reaches them: their menu
// commands and the conversion-factor picker of the gravimetric and drying panels, registered by
// RegisterSolutionWindows (see ui/common/window_commands.h).

#include "ui/common/window_commands.h"

class QWidget;

namespace tavrix {

// Registers the menu commands of the calculators of this folder and serves
// pickConversionFactor.
void RegisterSolutionWindows();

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
float RunConversionFactorPicker(QWidget* parent);

}  // namespace tavrix
