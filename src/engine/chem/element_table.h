// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The element table (元素表) as the formula service reads it: symbols, names, atomic weights
// and the look-ups a formula needs.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavrix::chem {

// One row of the element table (元素表).
struct Element {
    int number = 0;          // 序号, the atomic number: the order of every scan
    std::string symbol;      // 元素符号 as stored, e.g. "H", "Cl"
    std::string name;        // 元素名称
    float atomicWeight = 0;  // 原子量
};

// The element table in 序号 order, with the look-ups the formula routines need.
class ElementTable {
  public:
    ElementTable() = default;
    // Any order; kept sorted by number (rows with equal numbers keep their order).
    explicit ElementTable(std::vector<Element> elements);

    const std::vector<Element>& Elements() const { return elements_; }
    bool Empty() const { return elements_.empty(); }

    // Index in Elements() of the first element with exactly this symbol, -1 when none.
    int FindSymbol(std::string_view symbol) const;

    // Index of the element a formula token (an uppercase letter and an optional lowercase one,
    // 0 for none) stands for, -1 when no symbol is written so. Symbols not written in that shape
    // can never appear in a formula and are not found here.
    int TokenIndex(char upper, char lower) const;

    // Position of an element in the order of ElementList: two-letter symbols first, then
    // one-letter symbols, each in 序号 order. Symbols of other shapes are never listed (-1).
    int ListRank(int index) const { return listRank_[static_cast<std::size_t>(index)]; }

    // Indices of the elements whose symbol is two characters long, in 序号 order: the symbols
    // case correction restores.
    const std::vector<int>& TwoCharSymbols() const { return twoCharSymbols_; }
    // The same split for case correction: those whose two characters, upper-cased, are the
    // letters a and b ('A'..'Z'), and those whose characters are not two letters.
    const std::vector<int>& TwoLetterSymbols(char a, char b) const {
        return twoLetterByPair_[static_cast<std::size_t>(a - 'A') * 26 +
                                static_cast<std::size_t>(b - 'A')];
    }
    const std::vector<int>& OtherTwoCharSymbols() const { return otherTwoChar_; }

  private:
    std::vector<Element> elements_;
    std::vector<int> tokenIndex_;  // 26 × 27 cells: upper letter × (no lower letter, a..z)
    std::vector<int> listRank_;
    std::vector<int> twoCharSymbols_;
    std::vector<std::vector<int>> twoLetterByPair_ = std::vector<std::vector<int>>(26 * 26);
    std::vector<int> otherTwoChar_;
    std::unordered_map<std::string, int> numberByText_;  // symbols and names → first 序号
    friend int ElementNumber(std::string_view, const ElementTable&);
};

// 原子量 of the first element with exactly this symbol; 0 when there is none.
float AtomicWeight(std::string_view symbol, const ElementTable& elements);

// 序号 of the first element whose symbol or name equals the text exactly; 0 when none.
int ElementNumber(std::string_view symbolOrName, const ElementTable& elements);

}  // namespace tavrix::chem
