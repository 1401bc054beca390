// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers

// Documents opened in the chemical-text window: any bytes read as RTF or as plain text give a
// document of well-formed UTF-8 with at least one paragraph.

#include <string>

#include "engine/chem/rtf_reader.h"
#include "fuzz/fuzz_check.h"

using namespace tavrix::chem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = tavrix::fuzz::AsText(data, size);
    const RtfDocument document = ReadRtf(bytes);
    FUZZ_CHECK(!document.paragraphs.empty(), "a document without paragraphs");
    for (const RtfParagraph& paragraph : document.paragraphs) {
        for (const RtfRun& run : paragraph.runs) {
            FUZZ_CHECK(tavrix::fuzz::IsValidUtf8(run.text), "run is not UTF-8");
        }
    }
    FUZZ_CHECK(tavrix::fuzz::IsValidUtf8(document.PlainText()), "text is not UTF-8");
    FUZZ_CHECK(tavrix::fuzz::IsValidUtf8(DecodeTextFile(bytes)), "decoded text is not UTF-8");
    if (size > 0) {
        const int pages[] = {936, 1252, 950, 65001, 437};
        FUZZ_CHECK(tavrix::fuzz::IsValidUtf8(DecodeCodePage(bytes.substr(1), pages[data[0] % 5])),
                   "code page text is not UTF-8");
    }
    return 0;
}
