// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/chem/element_table.h"

#include <algorithm>
#include <utility>

#include "engine/chem/chem_chars.h"

namespace tavrix::chem {

// The constructor sorts the rows once, then builds every look-up from that order: the 26 × 27
// token grid, the list ranks, the two-character symbol lists and the map from text to number.
// Indices stored in any of them point into the sorted `elements_`.
ElementTable::ElementTable(std::vector<Element> elements) : elements_(std::move(elements)) {
    // A stable sort keeps rows with equal numbers in their input order, so every "first element"
    // look-up below picks the earlier row.
    std::stable_sort(elements_.begin(), elements_.end(),
                     [](const Element& a, const Element& b) { return a.number < b.number; });
    tokenIndex_.assign(26 * 27, -1);
    listRank_.assign(elements_.size(), -1);
    int rank = 0;
    // The two-letter pass runs before the one-letter pass, so ranks 0..k-1 go to two-letter
    // symbols and the one-letter ones follow. A grid cell keeps only the first element written
    // that way. For "Cl", the cell is 2 × 27 + 11 + 1 = 66.
    for (const std::size_t letters : {std::size_t{2}, std::size_t{1}}) {
        for (std::size_t i = 0; i < elements_.size(); ++i) {
            const std::string& s = elements_[i].symbol;
            const bool wellFormed =
                s.size() == letters && IsUpper(s[0]) && (letters == 1 || IsLower(s[1]));
            if (!wellFormed) continue;
            listRank_[i] = rank++;
            const std::size_t cell = static_cast<std::size_t>(s[0] - 'A') * 27 +
                                     (letters == 2 ? static_cast<std::size_t>(s[1] - 'a') + 1 : 0);
            if (tokenIndex_[cell] < 0) tokenIndex_[cell] = static_cast<int>(i);
        }
    }
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const std::string& symbol = elements_[i].symbol;
        // CharCount counts UTF-8 characters, so a symbol of two multibyte characters is listed
        // here too. Because its byte size is not 2, `b` stays '\0' and it goes to `otherTwoChar_`.
        if (CharCount(symbol) != 2) continue;
        const int index = static_cast<int>(i);
        twoCharSymbols_.push_back(index);
        const char a = Upper(symbol[0]);
        const char b = symbol.size() == 2 ? Upper(symbol[1]) : '\0';
        if (IsUpper(a) && IsUpper(b)) {
            twoLetterByPair_[static_cast<std::size_t>(a - 'A') * 26 +
                             static_cast<std::size_t>(b - 'A')]
                .push_back(index);
        } else {
            otherTwoChar_.push_back(index);
        }
    }
    for (const Element& e : elements_) {
        // emplace never overwrites an existing key, so a symbol or name that is already present
        // keeps the number of the earlier row.
        if (!e.symbol.empty()) numberByText_.emplace(e.symbol, e.number);
        if (!e.name.empty()) numberByText_.emplace(e.name, e.number);
    }
}

int ElementTable::FindSymbol(std::string_view symbol) const {
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        if (elements_[i].symbol == symbol) return static_cast<int>(i);
    }
    return -1;
}

int ElementTable::TokenIndex(char upper, char lower) const {
    // A default-constructed table has an empty grid; this check returns -1 instead of indexing it.
    if (tokenIndex_.empty() || !IsUpper(upper) || (lower != '\0' && !IsLower(lower))) return -1;
    const std::size_t cell = static_cast<std::size_t>(upper - 'A') * 27 +
                             (lower ? static_cast<std::size_t>(lower - 'a') + 1 : 0);
    return tokenIndex_[cell];
}

float AtomicWeight(std::string_view symbol, const ElementTable& elements) {
    const int index = elements.FindSymbol(symbol);
    return index < 0 ? 0.0f : elements.Elements()[static_cast<std::size_t>(index)].atomicWeight;
}

int ElementNumber(std::string_view symbolOrName, const ElementTable& elements) {
    const auto it = elements.numberByText_.find(std::string(symbolOrName));
    return it == elements.numberByText_.end() ? 0 : it->second;
}

}  // namespace tavrix::chem
