// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/formula_text.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>

#include "engine/chem/formula.h"

namespace tavrix {

void SubscriptFormulas(QTextEdit* box) {
    if (!box) return;
    const QString text = box->toPlainText();
    const QTextCursor old = box->textCursor();
    const int anchor = old.anchor();
    const int position = old.position();

    box->setPlainText(text);
    QTextCharFormat lowered;
    lowered.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    // The engine counts in UTF-16 code units, and a plain-text document has one position per
    // code unit (a line break is one block separator), so its ranges are document positions.
    for (const chem::TextRange& range : chem::SubscriptRanges(text.toStdString())) {
        QTextCursor c(box->document());
        c.setPosition(range.start);
        c.setPosition(range.start + range.length, QTextCursor::KeepAnchor);
        c.mergeCharFormat(lowered);
    }

    QTextCursor restored(box->document());
    const int end = static_cast<int>(text.size());
    restored.setPosition(std::min(anchor, end));
    restored.setPosition(std::min(position, end), QTextCursor::KeepAnchor);
    box->setTextCursor(restored);
    TypeOnBaseline(box);
}

void InsertAtCaret(QTextEdit* box, const QString& text) {
    if (!box) return;
    QTextCursor c = box->textCursor();
    c.insertText(text, QTextCharFormat());
    box->setTextCursor(c);
    TypeOnBaseline(box);
}

void TypeOnBaseline(QTextEdit* box) {
    if (!box) return;
    QTextCursor c = box->textCursor();
    // With a selection setCurrentCharFormat would reformat the selected text; typing over a
    // selection takes the format of its first character, which is what a user expects there.
    if (c.hasSelection()) return;
    box->setCurrentCharFormat(QTextCharFormat());
}

}  // namespace tavrix
