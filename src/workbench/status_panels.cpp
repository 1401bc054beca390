// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "workbench/status_panels.h"

namespace tavrix {

// Emits doubleClicked first, then hands the event to QLabel for its usual handling.
void PanelLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

// Five sunken labels are made and numbered 1 to 5, both in their object names and in the index
// that doubleClicked carries. A width above 0 gives a fixed minimum width and stretch 0. The fifth
// panel's 0 adds it with stretch 1, so it takes the room left. Example: at 7 px per average
// character, panel 1 is at least 7 × 17 = 119 px.
StatusPanels::StatusPanels(QStatusBar* bar) : QObject(bar) {
    // Widths in characters of the texts each panel usually carries.
    const int widths[5] = {17, 12, 13, 10, 0};
    for (int i = 0; i < 5; ++i) {
        auto* label = new PanelLabel(bar);
        label->setObjectName(QStringLiteral("sbBar_%1").arg(i + 1));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setMargin(1);
        if (widths[i] > 0) {
            label->setMinimumWidth(label->fontMetrics().averageCharWidth() * widths[i]);
            bar->addWidget(label, 0);
        } else {
            bar->addWidget(label, 1);
        }
        connect(label, &PanelLabel::doubleClicked, this, [this, i] { emit doubleClicked(i + 1); });
        panels_[i] = label;
    }
}

// Panels count from 1. Outside 1..5, Text gives an empty string, SetText does nothing and Panel
// gives null.
QString StatusPanels::Text(int panel) const {
    return (panel >= 1 && panel <= 5) ? panels_[panel - 1]->text() : QString();
}

void StatusPanels::SetText(int panel, const QString& text) {
    if (panel >= 1 && panel <= 5) panels_[panel - 1]->setText(text);
}

PanelLabel* StatusPanels::Panel(int panel) const {
    return (panel >= 1 && panel <= 5) ? panels_[panel - 1] : nullptr;
}

}  // namespace tavrix
