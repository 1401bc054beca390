// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>
#include <memory>
#include <optional>

class QLineEdit;

namespace Ui {
class FrmDDSetK;
}

namespace tavrix {

// The made-up and titrated volumes of a method's analysis multiple; the dialog fills them in
// and the method keeps them with its parameters.
struct MultipleVolumes {
    std::optional<double> madeUp;   // 配制体积
    std::optional<double> aliquot;  // 试样体积
};

// "设置分析倍数": the analysis multiple from the made-up and the titrated volumes.
class FrmDDSetK : public QDialog {
    Q_OBJECT
  public:
    // volumes: the method's volumes, which take the new ones.
    FrmDDSetK(MultipleVolumes& volumes, QWidget* parent = nullptr);
    ~FrmDDSetK() override;

    // The multiple set by the dialog; nothing after "取消".
    std::optional<float> NewMultiple() const { return multiple_; }

  private:
    void Confirm();
    void WholeSample();
    std::unique_ptr<Ui::FrmDDSetK> ui_;
    MultipleVolumes& volumes_;
    std::optional<float> multiple_;
};

// Opens the dialog; a new multiple goes to the titration box titrationMultipleBox and to
// valueBox, both in shortest form. Returns it; nothing when cancelled.
std::optional<float> SetAnalysisMultiple(QLineEdit* valueBox, QLineEdit* titrationMultipleBox,
                                         MultipleVolumes& volumes);

}  // namespace tavrix
