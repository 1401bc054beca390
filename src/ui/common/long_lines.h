// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Multi-line text boxes lay out a paragraph by looking for word boundaries first; a long run of
// characters without one (a pasted column of digits, a base64 blob) then costs time that grows
// with the square of its length: 100,000 digits froze a box for seconds. While a box holds such a
// run it wraps anywhere instead, which lays out in linear time; it goes back to word wrapping
// once the box is nearly empty again.

#include <QObject>

class QTextDocument;
class QWidget;

namespace tavrix {

// The longest run of characters between break opportunities (white space, or a CJK character,
// after which a line may always break) that is still wrapped at word boundaries.
inline constexpr int kLongestWordWrappedRun = 1000;

// The length of the longest run without a break opportunity in text[from, to).
int LongestUnbreakableRun(const QString& text, int from, int to);

// Watches every multi-line text box of the application (QTextEdit, QPlainTextEdit) from the
// moment it is first shown.
class LongLineGuard : public QObject {
    Q_OBJECT
  public:
    static LongLineGuard& Instance();
    void Install();
    // Starts watching one box (done by Install for every box of the application).
    void Watch(QWidget* box);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tavrix
