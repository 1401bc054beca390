// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The general-determination calculators as the rest of the program reaches them: their menu
// commands, registered by RegisterDeterminationWindows (see ui/common/window_commands.h).

class QWidget;

namespace tavrix {

// Registers the menu commands of the calculators of this folder.
void RegisterDeterminationWindows();

// Modeless, one at a time: a second call brings the open one to the front.
QWidget* ShowDensityCalculator(QWidget* parent);
QWidget* ShowWeighingCalculator(QWidget* parent);
QWidget* ShowEquivalenceCalculator(QWidget* parent);
QWidget* ShowMixedAlkali(QWidget* parent);
QWidget* ShowAmmoniumSalts(QWidget* parent);
QWidget* ShowIonMeter(QWidget* parent);
QWidget* ShowConductivity(QWidget* parent);

}  // namespace tavrix
