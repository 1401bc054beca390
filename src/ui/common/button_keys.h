// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Enter in a dialog presses only a button that was made the default on purpose
// (QPushButton::setDefault, or "default" in a .ui form). Left to itself a dialog without one
// makes its first button in the tab order the default when it is shown, so Enter in any box
// pressed it: "配平" in the reaction window, which reset every quantity typed, or "添加" in the
// standard-solution manager, which stored a new row where "修改" was meant. Every other button is
// pressed by Enter only while it has the focus itself, as a user expects.

#include <QObject>

namespace tavrix {

class ButtonKeys : public QObject {
    Q_OBJECT
  public:
    static ButtonKeys& Instance();
    // Watches every push button of the application from its first showing.
    void Install();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tavrix
