// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// How the workbench opens the general calculators and the planning tools of the chemistry
// engine: each modeless window one at a time (a second call brings it to the front), the
// formulation dialog modally.

#include <QList>

class QAction;
class QWidget;

namespace tavrix {

QWidget* ShowDensityCalculator(QWidget* parent);
QWidget* ShowWeighingCalculator(QWidget* parent);
QWidget* ShowEquivalenceCalculator(QWidget* parent);
QWidget* ShowMixedAlkali(QWidget* parent);
QWidget* ShowAmmoniumSalts(QWidget* parent);
QWidget* ShowIonMeter(QWidget* parent);
QWidget* ShowConductivity(QWidget* parent);
QWidget* ShowReactionBalance(QWidget* parent);
QWidget* ShowLinearSystem(QWidget* parent);
QWidget* ShowChemText(QWidget* parent);
void RunFormulation(QWidget* parent);

// Enables and connects the menu items of these windows among `pending` (found by their text)
// and takes them out of that list.
void ConnectCalculatorMenus(QList<QAction*>& pending, QWidget* parent);

}  // namespace tavrix
