// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// Text files and rich text as the chemical-text window opens them.

#include "engine/chem/rtf_reader.h"

#include <gtest/gtest.h>

namespace tavrix::chem {
namespace {

TEST(TextFileTest, Encodings) {
    EXPECT_EQ(DecodeTextFile("\xEF\xBB\xBFH2O 水"), "H2O 水");
    EXPECT_EQ(DecodeTextFile("H2O 水"), "H2O 水");
    // Bytes after a byte-order mark, or in the UTF-8 code page, that are no UTF-8 come out as
    // U+FFFD, never as they are.
    EXPECT_EQ(DecodeCodePage("\xC4\x93\x93\xFB", 65001), "\xC4\x93\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(DecodeTextFile("\xEF\xBB\xBFH2O\xE0\x11\xB0\xB4"),
              "H2O\xEF\xBF\xBD\x11\xEF\xBF\xBD\xEF\xBF\xBD");
    // GBK bytes of 硫酸铜 are not UTF-8.
    EXPECT_EQ(DecodeTextFile("CuSO4 \xC1\xF2\xCB\xE1\xCD\xAD"), "CuSO4 硫酸铜");
    EXPECT_EQ(DecodeTextFile(std::string("\xFF\xFEH\0"
                                         "2\0",
                                         6)),
              "H2");
}

TEST(RtfReaderTest, TextParagraphsAndFormatting) {
    const RtfDocument doc = ReadRtf(
        "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator Riched20;}"
        "\\pard\\f0 H{\\sub 2}O \\b bold\\b0  \\i it\\i0  \\ul u\\ulnone  x{\\super 2}\\par"
        "\\'c1\\'f2\\'cb\\'e1 \\u27700?\\par}");
    ASSERT_GE(doc.paragraphs.size(), 2u);
    EXPECT_EQ(doc.PlainText().substr(0, doc.PlainText().find('\n')), "H2O bold it u x2");
    const auto& runs = doc.paragraphs[0].runs;
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "H");
    EXPECT_EQ(runs[1].text, "2");
    EXPECT_EQ(runs[1].baseline, Baseline::Subscript);
    bool bold = false, italic = false, underline = false, super = false;
    for (const RtfRun& r : runs) {
        bold = bold || (r.bold && r.text == "bold");
        italic = italic || (r.italic && r.text == "it");
        underline = underline || (r.underline && r.text == "u");
        super = super || (r.baseline == Baseline::Superscript && r.text == "2");
    }
    EXPECT_TRUE(bold && italic && underline && super);
    // Bytes in the document's code page and \u escapes, whose fallback character is dropped.
    EXPECT_EQ(doc.paragraphs[1].runs.at(0).text, "硫酸 水");
}

TEST(RtfReaderTest, MalformedInputNeverFails) {
    for (const char* text :
         {"", "{\\rtf1", "{\\rtf1 abc}}}}", "{\\rtf1 \\'", "{\\rtf1 \\'4", "{\\rtf1 \\u",
          "{\\rtf1 \\u-1", "{\\rtf1 {\\*\\x {{}", "\\", "plain"}) {
        const RtfDocument doc = ReadRtf(text);
        EXPECT_FALSE(doc.paragraphs.empty()) << text;
    }
    EXPECT_EQ(ReadRtf("plain\ntext").PlainText(), "plain\ntext");
    EXPECT_EQ(ReadRtf("{\\rtf1 a\\{b\\}c\\\\}").PlainText(), "a{b}c\\");
    // \u takes a 16-bit unit; a number beyond that is no character and reads as U+FFFD.
    EXPECT_EQ(ReadRtf("{\\rtf1 \\u3333333333?x}").PlainText(), "\xEF\xBF\xBDx");
    EXPECT_EQ(ReadRtf("{\\rtf1 \\u-70000?x}").PlainText(), "\xEF\xBF\xBDx");
}

}  // namespace
}  // namespace tavrix::chem
