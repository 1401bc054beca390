// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/button_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace tavrix {

ButtonKeys& ButtonKeys::Instance() {
    static auto* keys = new ButtonKeys;  // lives as long as the application's event filters
    return *keys;
}

void ButtonKeys::Install() { qApp->installEventFilter(this); }

bool ButtonKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Polish && type != QEvent::KeyPress) return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button) return false;
    if (type == QEvent::Polish) {
        // Before the first showing, so that the dialog finds no button to make the default.
        if (!button->isDefault()) button->setAutoDefault(false);
        return false;
    }
    // Without autoDefault a focused button would hand Enter on to its dialog, which would
    // press the default button instead of this one.
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (!enter || modifiers != Qt::NoModifier || button->autoDefault() || button->isDefault())
        return false;
    if (button->isEnabled() && button->hasFocus()) button->click();
    return true;
}

}  // namespace tavrix
