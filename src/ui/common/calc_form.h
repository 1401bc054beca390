// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Building blocks of the small calculator windows: labelled boxes in a grid, command buttons,
// reading a box as a number and showing a result with its tooltip.

#include <QLineEdit>
#include <QPointer>
#include <QString>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QPushButton;

namespace tavrix {

QLabel* AddLabel(QGridLayout* grid, int row, int column, const QString& name, const QString& text);
// A label at `column` and its box at column + 1.
QLineEdit* AddBox(QGridLayout* grid, int row, int column, const QString& name, const QString& label,
                  const QString& labelName = {});
QPushButton* AddButton(QBoxLayout* row, const QString& name, const QString& text);

// The leading number of the box's text (0 when there is none).
double BoxValue(const QLineEdit* box);
// Writes a result into a box and its tooltip.
void ShowResult(QLineEdit* box, const QString& text);

// Shows a window of which there is one at a time: a second call brings it to the front. It is
// destroyed when closed.
template <class Window>
Window* ShowSingleWindow(QPointer<Window>& instance, QWidget* parent) {
    if (!instance) {
        instance = new Window(parent);
        instance->setAttribute(Qt::WA_DeleteOnClose);
    }
    instance->show();
    instance->raise();
    instance->activateWindow();
    return instance;
}

}  // namespace tavrix
