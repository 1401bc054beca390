// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The titration panel: molar mass, sample, multiple, titrant and excess standard, blank.

#include <QObject>

#include "data/method_parameters.h"
#include "engine/analysis/titration.h"

namespace Ui {
class FrmMain;
}

namespace tavrix {

struct WorkbenchState;

class TitrationPanel : public QObject {
    Q_OBJECT
  public:
    TitrationPanel(Ui::FrmMain& ui, WorkbenchState& state, QObject* parent);

    // Read-only boxes of the panel when it is shown.
    void Shown();
    // The product's panel state: captions, empty boxes, first list entries.
    void Reset();
    // Before a method is loaded: no excess standard, no blank.
    void ResetForMethod();
    // The captions an index click restores.
    void RestoreCaptions();
    // Fills the panel from the stored method.
    void Load(const data::MethodParameters& method);
    // The panel's inputs, read with leading-number parsing.
    TitrationInput Inputs(const QString& unit, bool unitListOnPercent, int digits) const;
    // The panel's parameters into the method to store.
    void Collect(data::MethodParameters& method) const;
    // "清除输入数据": sample and volume.
    void ClearInputs();
    // The sample is measured in ml (true) or g.
    void SetSampleInMl(bool inMl);
    void SetDensityText(const QString& text);

  private:
    void ExcessVolumeChosen();
    void BlankTypeChosen();
    void LookUpSolution(int id, bool excess);

    Ui::FrmMain& ui_;
    WorkbenchState& state_;
};

}  // namespace tavrix
