// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Reading the documents the chemical-text window opens: plain text in UTF-8 or in the Chinese
// national encoding, and rich text (RTF) as far as chemical articles use it: text, paragraphs,
// bold, italic, underline, subscript and superscript, Unicode escapes and bytes in the
// document's code page. Everything else RTF can carry (pictures, tables, styles, fields) is
// skipped; its text, where it has any, is kept as plain paragraphs.

#include <string>
#include <string_view>
#include <vector>

namespace tavrix::chem {

// Text bytes as UTF-8: with a UTF-8 byte-order mark (dropped) or valid UTF-8 as they are, with a
// UTF-16 byte-order mark from UTF-16, otherwise read as GB18030 (which includes GBK and GB2312).
std::string DecodeTextFile(std::string_view bytes);

// Bytes of a Windows code page ("936", "1252", ...) as UTF-8; bytes the code page cannot read
// become U+FFFD. Unknown code pages are read as Windows-1252.
std::string DecodeCodePage(std::string_view bytes, int codePage);

enum class Baseline { Normal, Subscript, Superscript };

struct RtfRun {
    std::string text;  // UTF-8
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Baseline baseline = Baseline::Normal;
};

struct RtfParagraph {
    std::vector<RtfRun> runs;
};

struct RtfDocument {
    std::vector<RtfParagraph> paragraphs;  // at least one
    // The text of all paragraphs joined by "\n".
    std::string PlainText() const;
};

// Never fails: a text that is not RTF at all comes back as its decoded text; unbalanced groups
// are closed at the end.
RtfDocument ReadRtf(std::string_view rtf);

}  // namespace tavrix::chem
