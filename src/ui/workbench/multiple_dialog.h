// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>
#include <memory>
#include <optional>

#include "engine/analysis/titration.h"

namespace Ui {
class FrmAnalysisMultiple;
}

namespace tavrix {

// "设置分析倍数": the analysis multiple from the made-up and the titrated volumes.
class FrmAnalysisMultiple : public QDialog {
    Q_OBJECT
  public:
    // volumes: the method's volumes, which take the new ones.
    FrmAnalysisMultiple(MultipleVolumes& volumes, QWidget* parent = nullptr);
    ~FrmAnalysisMultiple() override;

    // The multiple set by the dialog; nothing after "取消".
    std::optional<float> NewMultiple() const { return multiple_; }

  private:
    void Confirm();
    void WholeSample();
    std::unique_ptr<Ui::FrmAnalysisMultiple> ui_;
    MultipleVolumes& volumes_;
    std::optional<float> multiple_;
};

// Opens the dialog over the method's volumes (which take the new ones); the new multiple,
// nothing when cancelled.
std::optional<float> SetAnalysisMultiple(MultipleVolumes& volumes);

}  // namespace tavrix
