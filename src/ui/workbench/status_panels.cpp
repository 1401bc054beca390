// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/workbench/status_panels.h"

#include <QPainter>
#include <QStyle>

namespace tavrix {

void PanelLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // The signal goes out before the base handling runs.
    emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

void PanelLabel::paintEvent(QPaintEvent* event) {
    // Calling QFrame's paintEvent draws only the frame and skips QLabel's own text drawing, so the
    // text is painted once, elided, below.
    QFrame::paintEvent(event);  // the sunken frame
    QPainter painter(this);
    // The text area is the contents rectangle less the margin on every side; text too wide for it
    // ends in an ellipsis.
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}

StatusPanels::StatusPanels(QStatusBar* bar) : QObject(bar) {
    // Each panel is as wide as the longest text it realistically carries (a standard number
    // with its year, a range of estimates with its unit); the error panel takes the rest.
    const std::array<QStringList, 4> longest = {
        QStringList{QStringLiteral("标准:GB/T 50050-2017"), QStringLiteral("标准:HG/T 2959-2010")},
        QStringList{QStringLiteral("样品量:1000.00"), QStringLiteral("样品:10.250-12.750")},
        QStringList{QStringLiteral("滴定量:139.65-140.45ml"),
                    QStringLiteral("固形物:1.2345-1.3456g"), QStringLiteral("吸光度:0.45-0.52%")},
        QStringList{QStringLiteral("附加:-0.30"), QStringLiteral("附加:+100.5")}};
    // Five panels are made. The first four are fixed to the widest of their sample texts, and the
    // fifth has stretch 1, so it takes the remaining width.
    for (int i = 0; i < 5; ++i) {
        auto* label = new PanelLabel(bar);
        label->setObjectName(QStringLiteral("sbBar_%1").arg(i + 1));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setMargin(1);
        if (i < 4) {
            int width = 0;
            for (const QString& text : longest[size_t(i)])
                width = qMax(width, label->fontMetrics().horizontalAdvance(text));
            // The width is the widest text's advance plus both margins, both frame edges and 6 px
            // of slack.
            label->setFixedWidth(width + 2 * label->margin() + 2 * label->frameWidth() + 6);
            bar->addWidget(label, 0);
        } else {
            bar->addWidget(label, 1);
        }
        // i is captured by value, so each panel reports its own 1-based number.
        connect(label, &PanelLabel::doubleClicked, this, [this, i] { emit doubleClicked(i + 1); });
        panels_[i] = label;
    }
}

QString StatusPanels::Text(int panel) const {
    // Numbers outside 1 to 5 give an empty string here; Panel gives nullptr for them and SetText
    // does nothing.
    return (panel >= 1 && panel <= 5) ? panels_[panel - 1]->text() : QString();
}

void StatusPanels::SetText(int panel, const QString& text) {
    if (panel < 1 || panel > 5) return;
    panels_[panel - 1]->setText(text);
    // The tooltip carries the full text for when paintEvent elides it.
    panels_[panel - 1]->setToolTip(text);
}

PanelLabel* StatusPanels::Panel(int panel) const {
    return (panel >= 1 && panel <= 5) ? panels_[panel - 1] : nullptr;
}

}  // namespace tavrix
