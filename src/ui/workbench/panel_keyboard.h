// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Keyboard entry on the workbench panels: Tab follows the boxes an analyst types into (the
// measured quantities of a replicate first, then the method's parameters), Enter moves on to the
// next measured box and, in the last one, calculates. The small helper buttons beside the boxes
// are left out of the Tab chain; each has its own shortcut.

#include <QList>
#include <QObject>
#include <functional>

#include "engine/analysis/analysis_type.h"

class QLineEdit;
class QWidget;

namespace Ui {
class FrmMain;
}

namespace tavrix {

class PanelKeyboard : public QObject {
    Q_OBJECT
  public:
    PanelKeyboard(Ui::FrmMain& ui, std::function<void()> calculate, QObject* parent);

    // The boxes of a panel's replicate, in typing order (read-only ones included).
    QList<QLineEdit*> MeasuredBoxes(AnalysisType panel) const;
    // Focus on the first measured box that takes typing, its text selected so that the next
    // replicate is typed over the last one.
    void FocusFirstMeasured(AnalysisType panel);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SetTabChain();
    void SetHelperButtons();
    // The measured box after `box` that takes typing, or nullptr when `box` is the last.
    QLineEdit* NextMeasured(QLineEdit* box) const;

    Ui::FrmMain& ui_;
    std::function<void()> calculate_;
};

}  // namespace tavrix
