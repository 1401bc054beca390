// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/workbench/status_panels.h"

namespace tavrix {

void PanelLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

StatusPanels::StatusPanels(QStatusBar* bar) : QObject(bar) {
    // Widths of the texts each panel usually carries ("标准:GB/T 534-2014", "样品量:0.70",
    // "滴定量:122.50ml", "附加:-0.3"); the error panel takes the rest.
    const char* samples[5] = {"标准:GB/T 534-2014", "样品量:10.00", "滴定量:122.50ml", "附加:-0.30",
                              ""};
    for (int i = 0; i < 5; ++i) {
        auto* label = new PanelLabel(bar);
        label->setObjectName(QStringLiteral("sbBar_%1").arg(i + 1));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setMargin(1);
        if (*samples[i]) {
            const int width =
                label->fontMetrics().horizontalAdvance(QString::fromUtf8(samples[i])) + 8;
            label->setFixedWidth(width);
            bar->addWidget(label, 0);
        } else {
            bar->addWidget(label, 1);
        }
        connect(label, &PanelLabel::doubleClicked, this, [this, i] { emit doubleClicked(i + 1); });
        panels_[i] = label;
    }
}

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
