// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/window_helpers.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>

#include "ui/common/options.h"
#include "ui/common/prompt.h"
#include "ui/common/text_viewer.h"

namespace tavrix {
namespace {

// Only the three Qt text-editing widgets count. The QLineEdit inside an editable combo or spin box
// also matches, though the combo or spin box itself does not.
bool IsTextBox(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w);
}

// Base is the field background and Text its foreground. Editing a copy of the widget's own palette
// keeps its other roles.
void SetBoxColors(QWidget* box, const QColor& back, const QColor& fore) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Text, fore);
    box->setPalette(p);
}

}  // namespace

// A null form does nothing.
void ApplyFormColors(QWidget* form) {
    if (!form) return;
    const QColor back = OptionColor(option::kFrmBackColor);
    QPalette p = form->palette();
    p.setColor(QPalette::Window, back);
    form->setPalette(p);
    // This makes the form paint its Window colour behind its children.
    form->setAutoFillBackground(true);
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // Windows opened with this one as their parent colour themselves.
        if (w->window() != form->window()) continue;
        if (qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w) ||
            qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)) {
            QPalette wp = w->palette();
            wp.setColor(QPalette::Window, back);
            w->setPalette(wp);
        } else if (IsTextBox(w)) {
            // Read-only follows isEnabled at the moment of the call. The inner line edits of combo
            // and spin boxes are reached here too, because IsTextBox matches them.
            SetTextBoxEditable(w, w->isEnabled());
        }
    }
}

void SetTextBoxEditable(QWidget* textBox, bool editable) {
    if (!textBox) return;
    if (auto* line = qobject_cast<QLineEdit*>(textBox)) {
        line->setReadOnly(!editable);
        // Tab goes from one box to type into to the next; a click still reaches a read-only
        // box, to select its text for copying.
        line->setFocusPolicy(editable ? Qt::StrongFocus : Qt::ClickFocus);
    } else if (auto* text = qobject_cast<QTextEdit*>(textBox)) {
        text->setReadOnly(!editable);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(textBox)) {
        plain->setReadOnly(!editable);
    }
    // The colours are set even on a widget that matched none of the three casts; such a widget
    // only gets the palette change.
    if (editable) {
        SetBoxColors(textBox, Qt::white, Qt::black);
    } else {
        SetBoxColors(textBox, OptionColor(option::kTxtBackColor),
                     OptionColor(option::kTxtForeColor));
    }
}

bool IsTextBoxEditable(const QWidget* textBox) {
    if (auto* line = qobject_cast<const QLineEdit*>(textBox)) return !line->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(textBox)) return !text->isReadOnly();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(textBox)) return !plain->isReadOnly();
    // Any other widget, null included, reads as not editable, since qobject_cast of null gives
    // null.
    return false;
}

// Widgets of other types in the list are skipped.
void ClearTextBoxes(const QList<QWidget*>& controls) {
    for (QWidget* w : controls) {
        if (auto* line = qobject_cast<QLineEdit*>(w))
            line->clear();
        else if (auto* text = qobject_cast<QTextEdit*>(w))
            text->clear();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
            plain->clear();
    }
}

void ClearFormTextBoxes(QWidget* form) {
    if (!form) return;
    QList<QWidget*> boxes;
    // findChildren searches recursively, so boxes inside nested group boxes are included.
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // The line edits inside combo and spin boxes belong to those controls.
        if (qobject_cast<QLineEdit*>(w) && (qobject_cast<QComboBox*>(w->parentWidget()) ||
                                            qobject_cast<QAbstractSpinBox*>(w->parentWidget())))
            continue;
        if (IsTextBox(w)) boxes << w;
    }
    ClearTextBoxes(boxes);
}

void ShowError(const QString& message) {
    ShowMessage(message, QStringLiteral("提示"), MessageIcon::Critical);
}

void ShowTextWindow(const QString& text, int kind) {
    // There is one shared viewer, so each call replaces the text it showed before.
    FrmShowText& viewer = FrmShowText::Instance();
    // This is reset before the new text is loaded, so a later save of the method last shown will
    // not take this text as its procedure.
    viewer.SetOwnerMethod(0);
    SetTextBoxEditable(viewer.TextBox(), false);
    // Any kind other than -1 is loaded as plain text, not only 0.
    if (kind == -1)
        viewer.SetRichText(text);
    else
        viewer.SetPlainText(text);
    // The check runs after loading, so rich text that renders to whitespace only also counts as
    // empty. The viewer then already holds the new text but is not shown or raised.
    if (viewer.PlainText().trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("此部份内容不存在"), QStringLiteral("显示文本"),
                    MessageIcon::Critical);
        return;
    }
    viewer.show();
    // raise brings a viewer that is already open above the other windows.
    viewer.raise();
}

namespace {
// The resolution comes from the reference widget, else from the primary screen, else it falls back
// to 96 dpi.
double LogicalDpi(const QWidget* reference) {
    if (reference) return reference->logicalDpiX();
    if (const QScreen* s = QGuiApplication::primaryScreen()) return s->logicalDotsPerInchX();
    return 96.0;
}
}  // namespace

int TwipsToPixels(double twips, const QWidget* reference) {
    // At 96 dpi, 1440 twips give 96 px. At 120 dpi, 720 twips give 60 px. qRound rounds to the
    // nearest pixel.
    return qRound(twips * LogicalDpi(reference) / 1440.0);
}

double PixelsToTwips(int pixels, const QWidget* reference) {
    // This is the inverse, without rounding: 96 px at 96 dpi give 1440.0 twips.
    return pixels * 1440.0 / LogicalDpi(reference);
}

OpenWindows& OpenWindows::Instance() {
    static OpenWindows instance;
    return instance;
}

// A filter on the application object sees the events of every object, so each window shown after
// this call is recorded. Windows shown before it are not.
void OpenWindows::Install() { qApp->installEventFilter(this); }

bool OpenWindows::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        const Qt::WindowType type = w->windowType();
        // Only plain windows and dialogs are kept; popups, tool tips and tool windows are ignored.
        if (w->isWindow() && (type == Qt::Window || type == Qt::Dialog)) {
            // A QPointer turns null when its window is destroyed; such entries are dropped here.
            windows_.removeAll(nullptr);
            // An earlier entry for the same window is removed, so a window shown again moves to
            // the end. The list then stays in the order of each window's latest show.
            windows_.removeAll(QPointer<QWidget>(w));
            windows_.append(w);
        }
    }
    // The event is never consumed, so watching does not change how any window behaves.
    return QObject::eventFilter(watched, event);
}

void OpenWindows::CloseAllExcept(QWidget* keep) {
    // The loop works on a copy because close() may destroy a window or show another, and either
    // would change windows_ while it is being walked.
    const auto snapshot = windows_;
    // Walking from the back closes the most recently shown window first.
    for (auto it = snapshot.crbegin(); it != snapshot.crend(); ++it) {
        QWidget* w = *it;
        if (!w || w == keep || !w->isVisible()) continue;
        w->close();
    }
    // This drops the entries of windows that closing destroyed.
    windows_.removeAll(nullptr);
}

QList<QWidget*> OpenWindows::Windows() const {
    QList<QWidget*> out;
    for (const auto& w : windows_) {
        // Hidden windows stay in windows_ but are left out of the answer.
        if (w && w->isVisible()) out << w;
    }
    return out;
}

}  // namespace tavrix
