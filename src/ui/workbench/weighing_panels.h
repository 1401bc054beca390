// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The gravimetric and drying panels: dish weights in, sample and precipitate or loss out.

#include "data/method_parameters.h"
#include "engine/analysis/weighing.h"

namespace Ui {
class FrmMain;
}

namespace tavrix {

class WeighingPanels {
  public:
    explicit WeighingPanels(Ui::FrmMain& ui) : ui_(ui) {}

    // Read-only and emptied boxes when the panel is shown.
    void GravimetricShown();
    void DryingShown();

    void LoadGravimetric(const data::MethodParameters& method);
    void LoadDrying(const data::MethodParameters& method);

    GravimetricInput GravimetricInputs(int digits) const;
    DryingInput DryingInputs(int digits) const;
    // The masses a calculation worked out.
    void ShowGravimetricMasses(const GravimetricResult& r);
    void ShowDryingMasses(const DryingResult& r);
    void ShowDryingSample(double sampleMass);

    // Inputs of the estimates: sample mass from the dish weights, multiple and factors.
    double GravimetricSampleMass() const;
    double GravimetricMultiple() const;
    double GravimetricFactor() const;
    double DryingSampleMass() const;
    double DryingFactor() const;
    bool Solids() const;

    void CollectGravimetric(data::MethodParameters& method) const;
    void CollectDrying(data::MethodParameters& method) const;

    void ClearGravimetricInputs();
    void ClearDryingInputs();

  private:
    Ui::FrmMain& ui_;
};

}  // namespace tavrix
