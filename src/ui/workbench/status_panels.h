// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QLabel>
#include <QStatusBar>
#include <array>

namespace tavrix {

// One panel of the status bar; reports double-clicks. A text wider than the panel ends in "…",
// and the tooltip shows it whole.
class PanelLabel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;
  signals:
    void doubleClicked();

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// The workbench's five status panels, numbered 1 to 5: standard, sample amount, measured
// quantity, additive, error.
class StatusPanels : public QObject {
    Q_OBJECT
  public:
    explicit StatusPanels(QStatusBar* bar);
    QString Text(int panel) const;
    void SetText(int panel, const QString& text);
    PanelLabel* Panel(int panel) const;
  signals:
    void doubleClicked(int panel);

  private:
    std::array<PanelLabel*, 5> panels_{};
};

}  // namespace tavrix
