// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Formula text in rich-text boxes: count digits written lowered, and formulas put in at the
// caret the way the chemistry windows compose them (CuSO4, then "&", then 5H2O).

#include <QString>

class QTextEdit;

namespace tavrix {

// Drops all earlier formatting of the box and lowers the count digits of every formula in it
// (H2SO4 → H₂SO₄; the coefficient of 2H2O and a multiplier after "&" stay on the baseline).
// The caret and the selection are kept.
void SubscriptFormulas(QTextEdit* box);

// Puts text at the caret (over the selection) on the baseline, whatever the character before
// the caret looks like, and leaves the caret after it.
void InsertAtCaret(QTextEdit* box, const QString& text);

// Makes the next typed character start on the baseline: a box whose last character is a
// lowered digit would otherwise lower everything typed after it.
void TypeOnBaseline(QTextEdit* box);

}  // namespace tavrix
