// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The replacement list (元素自动替换表) the formula normaliser applies: its rows, an index that
// rules out rows without reading them, and the case-blind text replacement both use.

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrix::chem {

// One row of the replacement list (元素自动替换表).
struct Replacement {
    std::string find;     // 原字符串, matched without regard to ASCII letter case
    std::string replace;  // 替换字符串
    bool enabled = true;  // 是替换
};

// A summary of a replacement list that rules out most rows without reading them: which lengths
// of 原字符串 begin with each letter (for rows naming a whole piece), and which pairs of letters
// begin a 原字符串. Build it once per list; it answers only for the very list it was built from
// (same rows, same place in memory) and is ignored for any other.
class ReplacementIndex {
  public:
    ReplacementIndex() = default;
    explicit ReplacementIndex(const std::vector<Replacement>& list);

    bool Covers(const std::vector<Replacement>& list) const {
        return rows_ == list.data() && size_ == list.size();
    }
    // False when no enabled row could name this whole piece (digits already taken off).
    bool MayNameWholePiece(std::string_view rest) const;
    // False when no enabled row could occur in the text, whose adjacent letter pairs (case
    // folded, as the bit (a - 'a') * 26 + (b - 'a')) are given.
    bool MayOccur(std::string_view text, const std::bitset<26 * 26>& textPairs) const;

  private:
    const Replacement* rows_ = nullptr;
    std::size_t size_ = 0;
    std::array<std::uint64_t, 128> wholeLengths_{};  // by lower-cased first byte; bit = length
    std::bitset<26 * 26> firstPairs_;
    std::bitset<256> otherFirstBytes_;  // first bytes of rows not starting with two letters
};

// The text after every enabled row of the list, in list order: each replaces every occurrence of
// its `find` text (ASCII letters compared without regard to case) by its `replace` text.
// With an index of the list, rows that cannot occur are not searched for.
std::string ApplyReplacementList(std::string_view text, const std::vector<Replacement>& list,
                                 const ReplacementIndex* index = nullptr);

// Every occurrence of `find`, ASCII letters compared without regard to case, replaced left to
// right without overlaps; the replaced text is not searched again. True when something was
// replaced.
bool ReplaceNoCase(std::string& text, std::string_view find, std::string_view replace);

// Bit of a pair of adjacent ASCII letters, letter case folded: (a - 'a') * 26 + (b - 'a').
std::size_t PairBit(char a, char b);

// The row of an enabled list whose 原字符串 is the whole piece after its leading digits (its
// coefficient or multiplier), letter case aside, unless the row only changes letter case.
// Such a row names the formula the user means, whether or not the piece would also read as
// some other formula as typed: HAc is acetic acid, not H and actinium. Null when none.
const Replacement* WholePieceRow(std::string_view piece, const std::vector<Replacement>& list,
                                 const ReplacementIndex* index);

}  // namespace tavrix::chem
