// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// A small RTF reader written for the chemical-text window: Qt reads no RTF, and the documents
// that window opens only need their text and character formatting. Code pages are converted
// with the C library's iconv.

#include "engine/chem/rtf_reader.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>

namespace tavrix::chem {
namespace {

// A code point becomes 1 to 4 bytes. Example: U+00A0 gives C2 A0, since 0xA0 >> 6 = 2 and 0xA0 &
// 0x3F = 0x20.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Length of the well-formed UTF-8 sequence at s[i], 0 when the bytes there are not one.
std::size_t Utf8SequenceAt(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        len = 2;
        cp = c & 0x1Fu;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        cp = c & 0x0Fu;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        cp = c & 0x07u;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is not well-formed.
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (d & 0x3Fu);
    }
    // Overlong forms (C0 80 decodes to 0 in two bytes), values above U+10FFFF and surrogate values
    // are all rejected.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
        cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return len;
}

bool ValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t len = Utf8SequenceAt(s, i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

// The text with every byte that is not part of a well-formed sequence replaced by U+FFFD.
std::string RepairUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t len = Utf8SequenceAt(s, i);
        // A bad byte gives exactly one U+FFFD, and the very next byte is tried again as the start
        // of a sequence.
        if (len == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(s.substr(i, len));
            i += len;
        }
    }
    return out;
}

// Converters opened once per thread and encoding: a document switches code pages at every run
// of formatting, and opening a converter costs far more than converting a run.
struct Converters {
    // The key is the encoding name. A failed open is stored as (iconv_t)-1, so an unknown name is
    // not tried again. The destructor closes only the descriptors that really opened.
    std::map<std::string, iconv_t> open;
    Converters() = default;
    Converters(const Converters&) = delete;
    Converters& operator=(const Converters&) = delete;
    ~Converters() {
        for (const auto& [name, cd] : open) {
            if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
        }
    }
};

iconv_t Converter(const char* encoding) {
    // Each thread keeps its own set of descriptors, because a descriptor carries conversion state
    // between calls. A thread's descriptors are closed when that thread ends.
    thread_local Converters converters;
    const auto it = converters.open.find(encoding);
    if (it != converters.open.end()) return it->second;
    const iconv_t cd = iconv_open("UTF-8", encoding);
    converters.open.emplace(encoding, cd);
    return cd;
}

// Converts with iconv; an input byte it cannot read becomes U+FFFD and the reading goes on.
// False when the encoding is unknown to the C library.
bool Convert(std::string_view bytes, const char* encoding, std::string& out) {
    const iconv_t cd = Converter(encoding);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    // The shift state is reset because a cached descriptor may have been left in the middle of a
    // sequence by an earlier call.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // iconv takes a mutable char**, so the input is copied into a string of its own.
    std::string input(bytes);
    char* in = input.data();
    std::size_t inLeft = input.size();
    std::string buffer(input.size() * 4 + 16, '\0');
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        // Whatever was converted before an error or a full buffer is kept. The loop reuses the
        // buffer from its start on each pass.
        out.append(buffer.data(), buffer.size() - outLeft);
        if (rc == static_cast<std::size_t>(-1)) {
            // A full buffer is not an error: the loop goes on from where iconv stopped.
            if (errno == E2BIG) continue;
            // An unreadable or cut-off sequence: one replacement character, then the next byte.
            AppendUtf8(out, 0xFFFD);
            ++in;
            --inLeft;
            // The state is reset after skipping the bad byte, so the next byte is read from the
            // initial state.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return true;
}

// A lone low surrogate becomes U+FFFD. A high surrogate followed by anything but a low surrogate
// also yields U+FFFD before that unit. An odd last byte is ignored.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    std::string out;
    std::uint32_t high = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto b0 = std::uint32_t{static_cast<unsigned char>(bytes[i])};
        const auto b1 = std::uint32_t{static_cast<unsigned char>(bytes[i + 1])};
        const std::uint32_t unit = bigEndian ? (b0 << 8u) | b1 : (b1 << 8u) | b0;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            high = unit;
            continue;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            // Example: D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            AppendUtf8(out, high ? 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00) : 0xFFFD);
            high = 0;
            continue;
        }
        if (high) AppendUtf8(out, 0xFFFD);
        high = 0;
        AppendUtf8(out, unit);
    }
    return out;
}

// Code pages that need a particular iconv name are listed here. Any other code page is tried by
// DecodeCodePage as "CP" followed by its number.
const char* EncodingOf(int codePage) {
    switch (codePage) {
        case 936:
        case 54936:
            return "GB18030";
        case 950:
            return "BIG5";
        case 932:
            return "CP932";
        case 949:
            return "CP949";
        case 65001:
            return "UTF-8";
        default:
            return nullptr;
    }
}

// A result of 0 makes CodePage fall back to the \ansicpg value.
int CodePageOfCharset(int charset) {
    switch (charset) {
        case 0:
            return 1252;
        case 128:
            return 932;
        case 129:
            return 949;
        case 134:
            return 936;
        case 136:
            return 950;
        case 161:
            return 1253;
        case 162:
            return 1254;
        case 177:
            return 1255;
        case 178:
            return 1256;
        case 186:
            return 1257;
        case 204:
            return 1251;
        case 222:
            return 874;
        case 238:
            return 1250;
        default:
            return 0;  // the document's code page
    }
}

// This is the state of one RTF group. It is pushed at '{' and restored at '}', so anything set
// inside a group ends with that group.
struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Baseline baseline = Baseline::Normal;
    int ucSkip = 1;
    // -1 means no \f word has been read yet.
    int font = -1;
    bool skip = false;       // inside a destination whose text is not shown
    bool fontTable = false;  // inside the font table
};

// The font is not compared because runs carry no font. A font change matters only for how bytes
// are decoded.
bool SameFormat(const RtfRun& run, const CharState& s) {
    return run.bold == s.bold && run.italic == s.italic && run.underline == s.underline &&
           run.baseline == s.baseline;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A return of -1 marks a byte that is not a hex digit.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Destinations whose contents are never text of the document.
bool IsSkippedDestination(std::string_view word) {
    static const char* const kSkipped[] = {"colortbl",
                                           "stylesheet",
                                           "info",
                                           "pict",
                                           "header",
                                           "footer",
                                           "headerl",
                                           "headerr",
                                           "headerf",
                                           "footerl",
                                           "footerr",
                                           "footerf",
                                           "object",
                                           "themedata",
                                           "datastore",
                                           "listtable",
                                           "listoverridetable",
                                           "rsidtbl",
                                           "generator",
                                           "fldinst",
                                           "nonshppict",
                                           "xmlnstbl",
                                           "latentstyles",
                                           "colorschememapping",
                                           "pgdsctbl",
                                           "filetbl",
                                           "revtbl",
                                           "bkmkstart",
                                           "bkmkend",
                                           "objdata",
                                           "template",
                                           "mmathPr",
                                           "shpinst",
                                           "sp"};
    // The search is a linear scan. It only runs for the first control word of a group.
    for (const char* s : kSkipped) {
        if (word == s) return true;
    }
    return false;
}

// The parser reads the text once. Raw 8-bit text is gathered in pendingBytes_, and Flush decodes
// it with the current font's code page before every change of format, font, group or paragraph.
// Decoded text goes to the last paragraph. Append merges it into the last run when the format
// matches, and otherwise starts a new run.
class RtfParser {
  public:
    // The document starts with one empty paragraph, so Append can always use back().
    explicit RtfParser(std::string_view text) : text_(text) { doc_.paragraphs.emplace_back(); }

    RtfDocument Run() {
        std::vector<CharState> stack;
        CharState state;
        // groupStart is true right after '{' and false after the next token. \* and the skipped
        // destinations are recognised only as the first item of a group.
        bool groupStart = false;
        std::size_t i = 0;
        int pendingSkip = 0;  // fallback characters still to drop after \uN
        while (i < text_.size()) {
            const char c = text_[i];
            if (c == '{') {
                // Flushing before the push decodes the bytes read so far with the outer group's
                // code page and format.
                Flush(state);
                stack.push_back(state);
                groupStart = true;
                ++i;
                continue;
            }
            if (c == '}') {
                Flush(state);
                // An unmatched '}' keeps the current state rather than popping an empty stack.
                if (!stack.empty()) {
                    state = stack.back();
                    stack.pop_back();
                }
                groupStart = false;
                // Fallback characters are never dropped past the end of a group.
                pendingSkip = 0;
                ++i;
                continue;
            }
            // Bare line breaks in RTF source are not part of the text.
            if (c == '\r' || c == '\n') {
                ++i;
                continue;
            }
            if (c != '\\') {
                if (pendingSkip > 0) {
                    --pendingSkip;
                } else {
                    Byte(state, c);
                }
                groupStart = false;
                ++i;
                continue;
            }
            // A control symbol or word.
            ++i;
            if (i >= text_.size()) break;
            const char s = text_[i];
            if (s == '\'') {
                // \'hh gives one raw byte. If either hex digit is missing or invalid, only the
                // quote is consumed and the following characters are read as plain text.
                const int h1 = i + 1 < text_.size() ? HexValue(text_[i + 1]) : -1;
                const int h2 = i + 2 < text_.size() ? HexValue(text_[i + 2]) : -1;
                i += 1;
                if (h1 >= 0 && h2 >= 0) {
                    i += 2;
                    if (pendingSkip > 0) {
                        --pendingSkip;
                    } else {
                        // The byte is buffered, not decoded at once. A double-byte character
                        // written as two escapes, such as \'b0\'a1, is therefore decoded as one
                        // sequence at Flush.
                        Byte(state, static_cast<char>(h1 * 16 + h2));
                    }
                }
                groupStart = false;
                continue;
            }
            if (!IsLetter(s)) {
                ++i;
                // \* at the start of a group marks an optional destination. The skip flag lasts
                // until the group's '}' restores the outer state.
                if (s == '*' && groupStart) {
                    // An optional destination this reader does not know: skip the group.
                    state.skip = true;
                } else if (s == '\\' || s == '{' || s == '}') {
                    if (pendingSkip > 0) {
                        --pendingSkip;
                    } else {
                        Byte(state, s);
                    }
                } else if (s == '~') {
                    Code(state, 0xA0);
                } else if (s == '_') {
                    Code(state, 0x2011);
                } else if (s == '\n' || s == '\r') {
                    // A backslash followed by a line break counts as \par.
                    Paragraph(state);
                } else if (s == 't' || s == '-') {
                    // optional hyphen: nothing to show
                }
                continue;
            }
            // A control word is its letters, then an optional '-', then digits. One space that
            // follows is its delimiter and is consumed.
            std::size_t end = i;
            while (end < text_.size() && IsLetter(text_[end])) ++end;
            const std::string_view word = text_.substr(i, end - i);
            bool hasParam = false;
            long param = 0;
            bool negative = false;
            if (end < text_.size() && text_[end] == '-') {
                negative = true;
                ++end;
            }
            while (end < text_.size() && text_[end] >= '0' && text_[end] <= '9') {
                hasParam = true;
                if (param < 100000000) param = param * 10 + (text_[end] - '0');
                ++end;
            }
            if (negative) param = -param;
            if (end < text_.size() && text_[end] == ' ') ++end;
            i = end;
            // The flag is captured before it is reset, so Word can tell whether this word opened
            // the group.
            const bool atGroupStart = groupStart;
            groupStart = false;
            Word(state, word, hasParam, param, atGroupStart, pendingSkip);
        }
        Flush(state);
        return std::move(doc_);
    }

  private:
    void Word(CharState& state, std::string_view w, bool hasParam, long param, bool atGroupStart,
              int& pendingSkip) {
        // For toggle words, no parameter or a nonzero one turns the format on, and a zero turns it
        // off: \b on, \b0 off.
        const bool on = !hasParam || param != 0;
        // A known non-text destination is skipped only when it opens its group.
        if (atGroupStart && IsSkippedDestination(w)) {
            Flush(state);
            state.skip = true;
            return;
        }
        // The font table shows no text, and fontTable sends the words inside it to the branch
        // below.
        if (w == "fonttbl") {
            Flush(state);
            state.skip = true;
            state.fontTable = true;
            return;
        }
        if (state.fontTable) {
            // tableFont_ is the font now being described. A \fcharset or \cpg that follows sets
            // its code page, and the later of the two wins.
            if (w == "f" && hasParam) tableFont_ = static_cast<int>(param);
            if (w == "fcharset" && hasParam) {
                fontCodePage_[tableFont_] = CodePageOfCharset(static_cast<int>(param));
            }
            if (w == "cpg" && hasParam) fontCodePage_[tableFont_] = static_cast<int>(param);
            return;
        }
        // \ansicpg is read before the skip test, so it counts even inside a skipped group.
        if (w == "ansicpg" && hasParam) {
            ansiCodePage_ = static_cast<int>(param);
            return;
        }
        if (w == "u" && hasParam) {
            long v = param;
            if (v < 0) v += 65536;
            // Not a UTF-16 unit at all (the word's number is a signed 16-bit value).
            if (v < 0 || v > 0xFFFF) v = 0xFFFD;
            Unicode(state, static_cast<std::uint32_t>(v));
            pendingSkip = state.ucSkip;
            return;
        }
        if (w == "uc" && hasParam) {
            state.ucSkip = static_cast<int>(param);
            return;
        }
        // Everything below makes text or changes format, and is ignored inside skipped
        // destinations.
        if (state.skip) return;
        if (w == "par" || w == "line" || w == "row" || w == "sect" || w == "page") {
            Paragraph(state);
        } else if (w == "tab" || w == "cell") {
            Byte(state, '\t');
        } else if (w == "f" && hasParam) {
            Flush(state);
            state.font = static_cast<int>(param);
        } else if (w == "b") {
            // SetFormat flushes pending bytes under the old format before the change, so text read
            // before \b stays unbold.
            SetFormat(state, [&] { state.bold = on; });
        } else if (w == "i") {
            SetFormat(state, [&] { state.italic = on; });
        } else if (w == "ul") {
            SetFormat(state, [&] { state.underline = on; });
        } else if (w == "ulnone") {
            SetFormat(state, [&] { state.underline = false; });
        } else if (w == "sub") {
            SetFormat(state, [&] { state.baseline = Baseline::Subscript; });
        } else if (w == "super") {
            SetFormat(state, [&] { state.baseline = Baseline::Superscript; });
        } else if (w == "nosupersub") {
            SetFormat(state, [&] { state.baseline = Baseline::Normal; });
        } else if (w == "dn") {
            SetFormat(state, [&] {
                state.baseline = !hasParam || param > 0 ? Baseline::Subscript : Baseline::Normal;
            });
        } else if (w == "up") {
            SetFormat(state, [&] {
                state.baseline = !hasParam || param > 0 ? Baseline::Superscript : Baseline::Normal;
            });
        } else if (w == "plain") {
            // \plain resets only these four formats. The font and ucSkip are left as they are.
            SetFormat(state, [&] {
                state.bold = state.italic = state.underline = false;
                state.baseline = Baseline::Normal;
            });
        } else if (w == "emdash") {
            Code(state, 0x2014);
        } else if (w == "endash") {
            Code(state, 0x2013);
        } else if (w == "bullet") {
            Code(state, 0x2022);
        } else if (w == "lquote") {
            Code(state, 0x2018);
        } else if (w == "rquote") {
            Code(state, 0x2019);
        } else if (w == "ldblquote") {
            Code(state, 0x201C);
        } else if (w == "rdblquote") {
            Code(state, 0x201D);
        }
    }

    template <class F>
    void SetFormat(CharState& state, F change) {
        Flush(state);
        change();
    }

    void Byte(const CharState& state, char c) {
        if (state.skip) return;
        pendingBytes_ += c;
    }

    void Unicode(const CharState& state, std::uint32_t unit) {
        if (state.skip) return;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            Flush(state);
            highSurrogate_ = unit;
            return;
        }
        std::uint32_t cp = unit;
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            // A low surrogate without a high surrogate before it becomes U+FFFD.
            cp = highSurrogate_ ? 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00)
                                : 0xFFFD;
        }
        highSurrogate_ = 0;
        Code(state, cp);
    }

    // Pending bytes are flushed so they stay in order. The character is then appended as UTF-8,
    // with no code page involved.
    void Code(const CharState& state, std::uint32_t cp) {
        if (state.skip) return;
        Flush(state);
        std::string text;
        AppendUtf8(text, cp);
        Append(state, text);
    }

    void Paragraph(const CharState& state) {
        if (state.skip) return;
        Flush(state);
        doc_.paragraphs.emplace_back();
    }

    // A font's own code page wins when it is nonzero. A font that has no table entry, or whose
    // charset maps to 0, uses \ansicpg, which is 1252 until set.
    int CodePage(const CharState& state) const {
        const auto it = fontCodePage_.find(state.font);
        if (it != fontCodePage_.end() && it->second != 0) return it->second;
        return ansiCodePage_;
    }

    void Flush(const CharState& state) {
        if (pendingBytes_.empty()) return;
        // The string is moved out and then cleared, so pendingBytes_ is surely empty for the next
        // bytes.
        const std::string bytes = std::move(pendingBytes_);
        pendingBytes_.clear();
        Append(state, DecodeCodePage(bytes, CodePage(state)));
    }

    void Append(const CharState& state, std::string_view text) {
        if (text.empty()) return;
        std::vector<RtfRun>& runs = doc_.paragraphs.back().runs;
        // A new run starts only when the format differs from the last run. Text with the same
        // format merges even across flushes.
        if (runs.empty() || !SameFormat(runs.back(), state)) {
            RtfRun run;
            run.bold = state.bold;
            run.italic = state.italic;
            run.underline = state.underline;
            run.baseline = state.baseline;
            runs.push_back(std::move(run));
        }
        runs.back().text += text;
    }

    std::string_view text_;
    RtfDocument doc_;
    std::string pendingBytes_;
    std::uint32_t highSurrogate_ = 0;
    int ansiCodePage_ = 1252;
    int tableFont_ = -1;
    std::map<int, int> fontCodePage_;
};

}  // namespace

// Order of attempts: the listed iconv name, or "CP" with the number when the page is not listed,
// then CP1252, and last each byte as the code point of the same number. Example: 1251 tries
// "CP1251".
std::string DecodeCodePage(std::string_view bytes, int codePage) {
    std::string out;
    bool ascii = true;
    for (const char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    // Pure ASCII reads the same in every code page handled here, so it is copied unchanged.
    if (ascii) return std::string(bytes);
    // The system converter passes some malformed UTF-8 through unchanged.
    if (codePage == 65001) return RepairUtf8(bytes);
    const char* named = EncodingOf(codePage);
    const std::string cp = "CP" + std::to_string(codePage);
    if (named && Convert(bytes, named, out)) return out;
    out.clear();
    if (!named && Convert(bytes, cp.c_str(), out)) return out;
    out.clear();
    if (Convert(bytes, "CP1252", out)) return out;
    out.clear();
    // This is the last resort: byte 0xE9 becomes U+00E9.
    for (const char c : bytes) AppendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

// Convert returns true whenever the converter opens, marking bad bytes with U+FFFD. So the 1252
// path is reached only when the C library does not know GB18030.
std::string DecodeTextFile(std::string_view bytes) {
    // A byte-order mark does not make the rest well-formed.
    if (bytes.starts_with("\xEF\xBB\xBF")) return RepairUtf8(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) return Utf16ToUtf8(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return Utf16ToUtf8(bytes.substr(2), true);
    if (ValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    if (Convert(bytes, "GB18030", out)) return out;
    return DecodeCodePage(bytes, 1252);
}

// Paragraphs are joined with '\n', with none after the last. Formatting is dropped.
std::string RtfDocument::PlainText() const {
    std::string out;
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        if (p > 0) out += '\n';
        for (const RtfRun& run : paragraphs[p].runs) out += run.text;
    }
    return out;
}

RtfDocument ReadRtf(std::string_view rtf) {
    // Whitespace is allowed before "{\rtf".
    const std::size_t first = rtf.find_first_not_of(" \t\r\n");
    // Input that is not RTF becomes one paragraph per line, each holding one unformatted run.
    // Empty lines, and a trailing newline, give empty paragraphs, so empty input gives one empty
    // paragraph.
    if (first == std::string_view::npos || !rtf.substr(first).starts_with("{\\rtf")) {
        RtfDocument doc;
        const std::string text = DecodeTextFile(rtf);
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = text.find('\n', start);
            std::string line = text.substr(start, end == std::string::npos ? end : end - start);
            // A "\r\n" line end loses its '\r' here.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            RtfParagraph p;
            if (!line.empty()) p.runs.push_back(RtfRun{line});
            doc.paragraphs.push_back(std::move(p));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return doc;
    }
    // The parser sees the text only from the opening '{' on.
    return RtfParser(rtf.substr(first)).Run();
}

}  // namespace tavrix::chem
