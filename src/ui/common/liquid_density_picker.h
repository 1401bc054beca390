// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// "物质密度与含量": the density and content of common liquid reagents, picked for the solution
// and determination calculators.

#include <QDialog>
#include <QString>

class QLineEdit;
class QListWidget;

namespace tavrix {

struct LiquidDensityChoice {
    float content = 0;  // per cent
    float density = 0;  // g/ml
    QString name;       // empty when nothing was chosen
};

// Choosing a reagent shows its content and density; "确定" or a double click closes the window
// with that choice.
class FrmLiquidDensity : public QDialog {
    Q_OBJECT
  public:
    explicit FrmLiquidDensity(QWidget* parent = nullptr);
    // The reagent chosen and its content and density as shown.
    LiquidDensityChoice Choice() const;

  private:
    void Choose();
    QListWidget* list_;
    QLineEdit* content_;
    QLineEdit* density_;
};

// Shows the picker modally. Closing it through its frame chooses nothing ("", 0, 0).
LiquidDensityChoice PickLiquidDensity(QWidget* parent = nullptr);

}  // namespace tavrix
