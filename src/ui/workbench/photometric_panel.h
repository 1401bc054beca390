// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The photometric panel: the standard curve, the sample and its volumes, the absorbances.

#include <QObject>
#include <optional>

#include "data/method_parameters.h"
#include "engine/analysis/photometric.h"

namespace Ui {
class FrmMain;
}

namespace tavrix {

struct WorkbenchState;

class PhotometricPanel : public QObject {
    Q_OBJECT
  public:
    PhotometricPanel(Ui::FrmMain& ui, WorkbenchState& state, QObject* parent);

    // Lists the standard curves.
    void FillCurveList();
    // The absorbance boxes a mode takes: A for a single wavelength, A1 and A2 otherwise.
    void SetAbsorbanceBoxes(int mode);
    // Fills the panel from the stored method (the curve list must be filled).
    void Load(const data::MethodParameters& method);
    // The chosen curve; nothing when no curve is chosen or it is gone.
    std::optional<data::CurveInfo> ChosenCurve() const;
    bool HasCurve() const;
    // The inputs; the curve's mode, ratio and constant when one is given.
    PhotometricInput Inputs(const std::optional<data::CurveInfo>& curve) const;
    // Inputs of the absorbance estimate.
    double SampleAmount() const;  // in g (ml times the density)
    double TotalVolume() const;
    double AliquotVolume() const;
    double Slope() const;
    double Intercept() const;
    void ShowAbsorbance(double absorbance);

    void Collect(data::MethodParameters& method) const;
    void ClearInputs();
    void ClearAbsorbances();

  private:
    void CurveChosen();
    void DualWavelengthChanged(bool checked);
    void SetSampleInMl(bool inMl);

    Ui::FrmMain& ui_;
    WorkbenchState& state_;
};

}  // namespace tavrix
