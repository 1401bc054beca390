// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Helpers every window uses: the colour options, read-only text boxes, clearing boxes,
// errors and the stored-text viewer, twips, and the list of open windows that the main
// window closes (most recent first) when the program ends.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLineEdit;

namespace tavrix {

// Applies the colour options to a window: its background, and every text box made editable
// or read-only by its own enabled state.
void ApplyFormColors(QWidget* form);
// Editable boxes are white with black text; read-only ones show the option colours.
void SetTextBoxEditable(QWidget* textBox, bool editable);
bool IsTextBoxEditable(const QWidget* textBox);
void ClearTextBoxes(const QList<QWidget*>& controls);
void ClearFormTextBoxes(QWidget* form);

// Error box with the critical icon and the title "提示".
void ShowError(const QString& message);
// Shows text in the text viewer: kind -1 rich text, 0 plain text; "此部份内容不存在" when empty.
void ShowTextWindow(const QString& text, int kind);

// Sizes are given in twips (1440 to the inch) and shown at the screen's logical resolution.
int TwipsToPixels(double twips, const QWidget* reference = nullptr);
double PixelsToTwips(int pixels, const QWidget* reference = nullptr);

// Remembers the program's top-level windows in the order they were shown.
class OpenWindows : public QObject {
    Q_OBJECT
  public:
    static OpenWindows& Instance();
    // Starts watching the application's windows.
    void Install();
    // Closes every open window but `keep`, the most recently opened first.
    void CloseAllExcept(QWidget* keep);
    QList<QWidget*> Windows() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QList<QPointer<QWidget>> windows_;
};

}  // namespace tavrix
