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

namespace data {
class RecordSet;
}

// "设置分析倍数": the analysis multiple from the made-up and the titrated volumes.
class FrmDDSetK : public QDialog {
    Q_OBJECT
  public:
    // titrationRow: the current row of the titration parameters, which takes the volumes.
    FrmDDSetK(data::RecordSet& titrationRow, QWidget* parent = nullptr);
    ~FrmDDSetK() override;

    // The multiple set by the dialog; nothing after "取消".
    std::optional<float> NewMultiple() const { return multiple_; }

  private:
    void Confirm();
    void WholeSample();
    std::unique_ptr<Ui::FrmDDSetK> ui_;
    data::RecordSet& row_;
    std::optional<float> multiple_;
};

// Opens the dialog; a new multiple goes to the titration box titrationMultipleBox and to
// valueBox, both in shortest form. Returns it; nothing when cancelled.
std::optional<float> SetAnalysisMultiple(QLineEdit* valueBox, QLineEdit* titrationMultipleBox,
                                         data::RecordSet& titrationRow);

}  // namespace tavrix
