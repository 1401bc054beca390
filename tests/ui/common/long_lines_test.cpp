// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/long_lines.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextEdit>

namespace tavrix {
namespace {

// The result is the length of the longest stretch without a break opportunity. Spaces, tabs and
// newlines end a run, and so does each CJK character or CJK punctuation mark. "NaCl溶液0.1000mol/L"
// gives 11, the length of "0.1000mol/L". "，。" gives 0, and "ab\tcdefg\nhi" gives 5 for "cdefg".
TEST(LongLinesTest, RunsEndAtSpacesAndCjkCharacters) {
    struct Case {
        QString text;
        int run;
    };
    const Case cases[] = {
        {QString(), 0},
        {QStringLiteral("abc def"), 3},
        {QStringLiteral("  x  "), 1},
        {QStringLiteral("NaCl溶液0.1000mol/L"), 11},
        {QStringLiteral("，。"), 0},
        {QString(5000, QChar('9')), 5000},
        {QStringLiteral("ab\tcdefg\nhi"), 5},
    };
    // The range passed covers the whole string, from 0 to its length.
    for (const Case& c : cases)
        EXPECT_EQ(LongestUnbreakableRun(c.text, 0, static_cast<int>(c.text.size())), c.run)
            << c.text.left(20).toStdString();
}

// What a 100,000-character paste leaves a box wrapping by; the box is then emptied again.
template <typename Box>
std::pair<QTextOption::WrapMode, QTextOption::WrapMode> WrapAfterPaste(const QString& text) {
    // Returns the wrap mode right after the paste, then the mode after the text is replaced by a
    // short number.
    Box box;
    box.resize(300, 200);
    box.show();  // watched from its first showing, as every box of a window
    box.selectAll();
    box.insertPlainText(text);
    const QTextOption::WrapMode pasted = box.wordWrapMode();
    // Selecting everything first makes the short number replace the pasted text entirely.
    box.selectAll();
    box.insertPlainText(QStringLiteral("0.1000"));
    return {pasted, box.wordWrapMode()};
}

// Only the 100,000 digits, a single unbroken run, switch both box types to WrapAnywhere, and
// replacing them restores word wrapping. Short words repeated 8000 times keep word wrapping. So
// does Chinese text, where every character is a break point.
TEST(LongLinesTest, BoxesWrapAnywhereOnlyWhileTheyHoldALongUnbreakableRun) {
    using W = QTextOption::WrapMode;
    const auto word = W::WrapAtWordBoundaryOrAnywhere;
    const QString digits(100000, QChar('9'));
    const QString words = QStringLiteral("H2SO4 0.1000 ").repeated(8000);
    const QString chinese = QStringLiteral("称取试样约两克").repeated(15000);
    for (const auto& [pasted, emptied] :
         {WrapAfterPaste<QTextEdit>(digits), WrapAfterPaste<QPlainTextEdit>(digits)}) {
        EXPECT_EQ(pasted, W::WrapAnywhere);
        EXPECT_EQ(emptied, word);
    }
    EXPECT_EQ(WrapAfterPaste<QTextEdit>(words).first, word);
    EXPECT_EQ(WrapAfterPaste<QTextEdit>(chinese).first, word);
}

}  // namespace
}  // namespace tavrix
