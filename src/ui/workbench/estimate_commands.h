// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Estimates that work backwards from the limit of the chosen row (titrant volume, sample
// amount, precipitate, drying mass, absorbance) and the calculation formula of the panel.

#include <QString>
#include <optional>
#include <vector>

#include "engine/analysis/estimate_targets.h"
#include "ui/workbench/workbench_parts.h"

namespace tavrix {

class EstimateCommands {
  public:
    enum class Kind { TitrantVolume, SampleAmount, Precipitate, DryingMass, Absorbance };

    explicit EstimateCommands(WorkbenchParts parts) : parts_(parts) {}

    // F12: the measured quantity of the panel in use.
    void ForPanel();
    void Run(Kind kind);
    // "计算公式".
    void ShowFormula();

  private:
    // The targets of the chosen row's limit (asked for when no row is chosen), the additive
    // subtracted; nothing when the user gave no limit.
    std::optional<EstimateTargetSet> Targets();
    void TitrantVolume(const std::vector<double>& targets);
    void SampleAmount(EstimateTargetSet set);
    void ShowRange(int panel, const QString& caption, const std::vector<double>& values, int digits,
                   const QString& unit);

    WorkbenchParts parts_;
};

}  // namespace tavrix
