// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/chem/replacement_list.h"

#include <algorithm>
#include <utility>

#include "engine/chem/chem_chars.h"

namespace tavrix::chem {
namespace {

bool EqualNoCaseAt(std::string_view text, std::size_t at, std::string_view find) {
    for (std::size_t k = 0; k < find.size(); ++k) {
        if (Lower(text[at + k]) != Lower(find[k])) return false;
    }
    return true;
}

}  // namespace

// Most searches find nothing, so the text is only rebuilt from the first match on.
bool ReplaceNoCase(std::string& text, std::string_view find, std::string_view replace) {
    // An empty find would match everywhere without moving forward, and a find longer than the text
    // cannot match. Both return false and leave the text as it is.
    if (find.empty() || find.size() > text.size()) return false;
    // The first loop tests only the folded first byte before calling the full comparison. If
    // nothing matches, no copy of the text is ever made.
    const char first = Lower(find[0]);
    std::size_t i = 0;
    while (i + find.size() <= text.size() &&
           (Lower(text[i]) != first || !EqualNoCaseAt(text, i, find))) {
        ++i;
    }
    if (i + find.size() > text.size()) return false;
    // The prefix before the first match is copied, and the second loop then starts at that match.
    // Example: "xHacHAC" with find "hac" and replace "Y" gives "x" first, then "Y" twice, for
    // "xYY".
    std::string out = text.substr(0, i);
    while (i < text.size()) {
        // After a match, i jumps past it, so overlapping matches are not found. For example, "aaa"
        // with find "aa" replaces once and then copies the last "a".
        if (i + find.size() <= text.size() && EqualNoCaseAt(text, i, find)) {
            out += replace;
            i += find.size();
        } else {
            out += text[i++];
        }
    }
    text = std::move(out);
    return true;
}

namespace {

bool IsLetter(char c) { return IsUpper(c) || IsLower(c); }

}  // namespace

// The result lies in 0..675 only when both bytes are letters, so callers test IsLetter first.
// Example: ('C', 'h') gives 2 * 26 + 7 = 59.
std::size_t PairBit(char a, char b) {
    return static_cast<std::size_t>(Lower(a) - 'a') * 26 + static_cast<std::size_t>(Lower(b) - 'a');
}

namespace {

// Any non-letter breaks the chain of pairs. So "H2O" yields no pair, and "NaCl" yields na, ac and
// cl.
std::bitset<26 * 26> LetterPairs(std::string_view s) {
    std::bitset<26 * 26> pairs;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (IsLetter(s[i]) && IsLetter(s[i + 1])) pairs.set(PairBit(s[i], s[i + 1]));
    }
    return pairs;
}

// A row that only changes letter case repairs what the case correction did to a fragment; a
// row that changes the letters names a whole formula by another text (HAc for CH3COOH).
bool ChangesOnlyCase(const Replacement& r) {
    return r.find.size() == r.replace.size() && EqualNoCaseAt(r.replace, 0, r.find);
}

}  // namespace

const Replacement* WholePieceRow(std::string_view piece, const std::vector<Replacement>& list,
                                 const ReplacementIndex* index) {
    // The leading digits are the coefficient: "2HAc" leaves rest "HAc".
    std::size_t digits = 0;
    while (digits < piece.size() && IsDigit(piece[digits])) ++digits;
    const std::string_view rest = piece.substr(digits);
    if (rest.empty() || (index && !index->MayNameWholePiece(rest))) return nullptr;
    const char first = Lower(rest[0]);
    // The first enabled row, in list order, that equals rest after case folding and does more than
    // change case is chosen.
    for (const Replacement& r : list) {
        if (r.find.size() == rest.size() && Lower(r.find[0]) == first && r.enabled &&
            EqualNoCaseAt(rest, 0, r.find) && !ChangesOnlyCase(r)) {
            return &r;
        }
    }
    return nullptr;
}

// The list's data pointer and size are kept so that Covers can recognise the same vector later.
// Resizing or reallocating the list makes Covers false.
ReplacementIndex::ReplacementIndex(const std::vector<Replacement>& list)
    : rows_(list.data()), size_(list.size()) {
    for (const Replacement& r : list) {
        if (!r.enabled || r.find.empty()) continue;
        // Case-only rows are never taken by WholePieceRow, so their lengths are not recorded.
        // Finds of 64 bytes or more do not fit the mask, which is why MayNameWholePiece answers
        // true for lengths that long.
        if (!ChangesOnlyCase(r) && r.find.size() < 64) {
            // Bit n of the slot for the folded first byte means some row of length n starts with
            // that byte. Example: "HAc" sets bit 3 of slot 'h'.
            wholeLengths_[static_cast<unsigned char>(Lower(r.find[0])) & 127u] |= std::uint64_t{1}
                                                                                  << r.find.size();
        }
        // Rows that begin with two letters are caught through their first pair. Any other row is
        // caught through its first byte, stored in both cases, because MayOccur tests raw text
        // bytes.
        if (r.find.size() >= 2 && IsLetter(r.find[0]) && IsLetter(r.find[1])) {
            firstPairs_.set(PairBit(r.find[0], r.find[1]));
        } else {
            otherFirstBytes_.set(static_cast<unsigned char>(Lower(r.find[0])));
            otherFirstBytes_.set(static_cast<unsigned char>(Upper(r.find[0])));
        }
    }
}

bool ReplacementIndex::MayNameWholePiece(std::string_view rest) const {
    if (rest.empty() || rest.size() >= 64) return !rest.empty();
    const std::uint64_t lengths = wholeLengths_[static_cast<unsigned char>(Lower(rest[0])) & 127u];
    return (lengths >> rest.size()) & 1u;
}

bool ReplacementIndex::MayOccur(std::string_view text,
                                const std::bitset<26 * 26>& textPairs) const {
    if ((firstPairs_ & textPairs).any()) return true;
    if (otherFirstBytes_.none()) return false;
    return std::any_of(text.begin(), text.end(), [&](char c) {
        return otherFirstBytes_.test(static_cast<unsigned char>(c));
    });
}

std::string ApplyReplacementList(std::string_view text, const std::vector<Replacement>& list,
                                 const ReplacementIndex* index) {
    std::string s(text);
    // Most rows cannot match: the pairs of adjacent letters of the text (letter case aside) rule
    // them out without a scan. The pairs are taken again after a row changed the text.
    std::bitset<26 * 26> pairs = LetterPairs(s);
    // Covers rejects an index built from another list. When the index shows that no row can occur,
    // the text comes back unchanged without any scan.
    if (index && index->Covers(list) && !index->MayOccur(s, pairs)) return s;
    for (const Replacement& r : list) {
        if (!r.enabled) continue;
        if (r.find.size() >= 2 && IsLetter(r.find[0]) && IsLetter(r.find[1]) &&
            !pairs.test(PairBit(r.find[0], r.find[1]))) {
            continue;
        }
        // Rows run in list order, and each one sees what the earlier rows produced. The pairs are
        // therefore recomputed after every change, so the skip test stays correct.
        if (ReplaceNoCase(s, r.find, r.replace)) pairs = LetterPairs(s);
    }
    return s;
}

}  // namespace tavrix::chem
