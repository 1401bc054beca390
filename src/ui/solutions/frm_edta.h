// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>
#include <QVector>
#include <vector>

#include "data/solution_tables.h"
#include "engine/solutions/edta.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tavrix {

class ScaledPicture;

// "EDTA络合曲线": the acid-effect curve of EDTA (or the curve of lg αY(H)) with the cations of
// 稳定常数 at their minimum titration pH, and the minimum pH for a typed lgK. Pointing at a
// marked cation shows its values as the plot's tool tip.
class FrmEDTA : public QDialog {
    Q_OBJECT
  public:
    explicit FrmEDTA(QWidget* parent = nullptr);

    // Clears the plot, draws the axes and the curve.
    void tu();
    // Draws the curve of the current type.
    void LoadEDTAline();
    // Marks every cation of 稳定常数 (acid-effect curve only), computing and storing the PH of
    // rows that have none.
    void ShowAll();

    ScaledPicture* Plot() const { return plot_; }
    bool ReadoutOn() const { return readout_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CurveChosen(int index);
    void CationChosen(int index);
    void Calculate();
    void PointerAt(QPointF user);

    QComboBox *combo1_, *combo2_;
    QPushButton *cmdShowAll_, *cmdCalc_;
    QLineEdit *text1_, *text2_;
    ScaledPicture* plot_;
    double offset_ = solutions::kAcidEffectOffset;
    bool readout_ = false;
    std::vector<solutions::CationMark> marks_;
};

}  // namespace tavrix
