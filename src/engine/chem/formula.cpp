// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/chem/formula.h"

#include <algorithm>
#include <bitset>
#include <climits>
#include <unordered_set>
#include <utility>

#include "engine/chem/chem_chars.h"
#include "engine/number/number_text.h"

namespace tavrix::chem {
namespace {

constexpr const char* kAppTitle = "Tavrix";
constexpr int kMaxAtomCount = 32767;  // atom counts are 16-bit numbers throughout the program

// Counts are worked out in 64 bits and held at this ceiling, so that a typed H99999999999999999
// or a deep nest of large counts can be refused by size instead of wrapping around.
constexpr std::int64_t kCountCeiling = std::int64_t{1} << 40;

std::int64_t SaturatingMul(std::int64_t a, std::int64_t b) {
    if (a == 0 || b == 0) return 0;
    if (a > kCountCeiling / b) return kCountCeiling;
    return std::min(a * b, kCountCeiling);
}

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    return std::min(a + b, kCountCeiling);
}

// Reads the digit run at `i` and moves `i` past it.
std::int64_t ReadDigits(std::string_view s, std::size_t& i) {
    std::int64_t v = 0;
    while (i < s.size() && IsDigit(s[i])) {
        v = SaturatingAdd(SaturatingMul(v, 10), s[i] - '0');
        ++i;
    }
    return v;
}

// The characters looked for and taken out here are all below 64 ("\r", "\n", " ", "&", "+"),
// so a set of them fits in one word: formulas are scanned for them several times each.
constexpr std::uint64_t CharMask(std::string_view chars) {
    std::uint64_t mask = 0;
    for (const char c : chars) mask |= std::uint64_t{1} << static_cast<unsigned char>(c);
    return mask;
}

bool InMask(char c, std::uint64_t mask) {
    const auto u = static_cast<unsigned char>(c);
    return u < 64 && ((mask >> u) & 1u) != 0;
}

constexpr std::uint64_t kLineBreaks = CharMask("\r\n");
constexpr std::uint64_t kBlanks = CharMask("\r\n ");

bool ContainsAny(std::string_view s, std::uint64_t mask) {
    for (const char c : s) {
        if (InMask(c, mask)) return true;
    }
    return false;
}

void RemoveChars(std::string& s, std::uint64_t mask) {
    if (ContainsAny(s, mask)) std::erase_if(s, [&](char c) { return InMask(c, mask); });
}

const ElementTable& TableOf(const FormulaContext& context) {
    static const ElementTable kEmpty;
    return context.elements ? *context.elements : kEmpty;
}

const std::vector<Replacement>& ListOf(const FormulaContext& context) {
    static const std::vector<Replacement> kEmpty;
    return context.replacements ? *context.replacements : kEmpty;
}

const ReplacementIndex* IndexOf(const FormulaContext& context) {
    const ReplacementIndex* index = context.replacementIndex;
    return index && context.replacements && index->Covers(*context.replacements) ? index : nullptr;
}

Message Warning(std::string text) { return Message{std::move(text), "提醒", MessageIcon::Warning}; }

// True exactly when CheckFormulaCharacters has nothing to say; composes no message.
bool CharactersValid(std::string_view text, const ElementTable& elements) {
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (IsUpper(c)) {
            const bool two = i + 1 < text.size() && IsLower(text[i + 1]);
            if (elements.TokenIndex(c, two ? text[i + 1] : '\0') < 0 &&
                ElementNumber(text.substr(i, two ? 2 : 1), elements) == 0) {
                return false;
            }
            i += two ? 2 : 1;
        } else if (IsDigit(c) || c == '(' || c == ')' ||
                   (c == '&' && i != 0 && i + 1 != text.size())) {
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

// ---- Reading a part -----------------------------------------------------------------------

enum class TokenKind { Symbol, Number, Open, Close, Other };

struct Token {
    TokenKind kind = TokenKind::Other;
    int element = -1;         // Symbol: index in the table, -1 when not a symbol of it
    std::int64_t number = 0;  // Number: its value, held at kCountCeiling
};

void Tokenize(std::string_view part, const ElementTable& table, std::vector<Token>& tokens) {
    tokens.clear();
    std::size_t i = 0;
    while (i < part.size()) {
        const char c = part[i];
        Token t;
        if (IsUpper(c)) {
            const char next = i + 1 < part.size() && IsLower(part[i + 1]) ? part[i + 1] : '\0';
            t.kind = TokenKind::Symbol;
            t.element = table.TokenIndex(c, next);
            i += next ? 2 : 1;
        } else if (IsDigit(c)) {
            t.kind = TokenKind::Number;
            t.number = ReadDigits(part, i);
        } else {
            t.kind = c == '(' ? TokenKind::Open : (c == ')' ? TokenKind::Close : TokenKind::Other);
            ++i;
        }
        tokens.push_back(t);
    }
}

// Adds factor × the atoms of each element of the part into counts (indexed like the table).
// Read from the right: a count multiplies the symbol or group just before it, and each group
// multiplies everything inside it. A number that follows neither (a multiplier) counts nothing;
// parentheses that do not pair are passed over, so any text gives some answer.
void AddAtoms(const std::vector<Token>& tokens, std::int64_t factor,
              std::vector<std::int64_t>& counts) {
    // Scratch reused from call to call: weighing long lists must not allocate per formula.
    thread_local std::vector<std::int64_t> groups;
    groups.assign(1, factor);
    std::int64_t pending = 1;
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
        const std::int64_t count = pending;
        pending = 1;
        switch (it->kind) {
            case TokenKind::Number:
                pending = it->number;
                break;
            case TokenKind::Symbol:
                if (it->element >= 0) {
                    auto& c = counts[static_cast<std::size_t>(it->element)];
                    c = SaturatingAdd(c, SaturatingMul(groups.back(), count));
                }
                break;
            case TokenKind::Close:
                groups.push_back(SaturatingMul(groups.back(), count));
                break;
            case TokenKind::Open:
                if (groups.size() > 1) groups.pop_back();
                break;
            case TokenKind::Other:
                break;
        }
    }
}

// Leading digits of a part, as its multiplier.
std::pair<std::int32_t, std::string_view> TakeMultiplier(std::string_view part) {
    std::size_t i = 0;
    while (i < part.size() && IsDigit(part[i])) ++i;
    if (i == 0) return {1, part};
    std::size_t k = 0;
    const std::int64_t m = ReadDigits(part, k);
    return {static_cast<std::int32_t>(std::min<std::int64_t>(m, INT32_MAX)), part.substr(i)};
}

template <typename Fn>
void ForEachPart(std::string_view formula, Fn fn) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t amp = formula.find('&', start);
        fn(formula.substr(start, amp == std::string_view::npos ? amp : amp - start));
        if (amp == std::string_view::npos) return;
        start = amp + 1;
    }
}

// Elements present in the tokens, in ElementList order.
const std::vector<int>& PresentElements(const std::vector<Token>& tokens,
                                        const ElementTable& table) {
    thread_local std::vector<int> present;  // scratch, valid until the next call
    present.clear();
    for (const Token& t : tokens) {
        if (t.kind == TokenKind::Symbol && t.element >= 0 && table.ListRank(t.element) >= 0 &&
            std::find(present.begin(), present.end(), t.element) == present.end()) {
            present.push_back(t.element);
        }
    }
    std::sort(present.begin(), present.end(),
              [&](int a, int b) { return table.ListRank(a) < table.ListRank(b); });
    return present;
}

// The checks of a formula whose line breaks and spaces are already gone.
// With `weight`, an accepted formula's weight is worked out in the same pass: the parts times
// their multipliers, each part's elements added in ElementList order in float.
// `charactersValid` tells that CharactersValid holds already.
Message CheckStripped(std::string_view formula, const ElementTable& table, float* weight = nullptr,
                      bool charactersValid = false) {
    if (Message m = CheckParentheses(formula); !m.Empty()) return m;
    if (!charactersValid && !CharactersValid(formula, table)) {
        return CheckFormulaCharacters(formula, table);
    }

    // The parts are weighed one by one, so each must be a formula of its own: "(CuSO4&5H2O)"
    // balances as a whole but leaves two halves without meaning.
    Message shape;
    // Scratch space reused from call to call: weighing a long list of formulas should not
    // allocate per-element tables for every one.
    // Both tables are all zeros between calls; only the entries of the elements met are reset.
    thread_local std::vector<Token> tokens;
    thread_local std::vector<std::int64_t> totals;
    thread_local std::vector<std::int64_t> counts;
    thread_local std::vector<std::size_t> touched;
    if (counts.size() != table.Elements().size()) {
        totals.assign(table.Elements().size(), 0);
        counts.assign(table.Elements().size(), 0);
    }
    touched.clear();
    float total = 0;
    ForEachPart(formula, [&](std::string_view part) {
        if (!shape.Empty()) return;
        // The whole formula's parentheses are checked already.
        if (part.size() != formula.size()) {
            if (Message m = CheckParentheses(part); !m.Empty()) {
                shape = std::move(m);
                return;
            }
        }
        const auto [multiplier, rest] = TakeMultiplier(part);
        Tokenize(rest, table, tokens);
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            const TokenKind before = k == 0 ? TokenKind::Other : tokens[k - 1].kind;
            const bool misplacedCount = tokens[k].kind == TokenKind::Number &&
                                        before != TokenKind::Symbol && before != TokenKind::Close;
            const bool emptyGroup = tokens[k].kind == TokenKind::Close && before == TokenKind::Open;
            if (misplacedCount || emptyGroup) {
                shape = Warning("分子式中数字或括号的位置不对!");
                return;
            }
        }
        AddAtoms(tokens, 1, counts);
        if (weight) {
            float partWeight = 0;
            for (const int e : PresentElements(tokens, table)) {
                const auto count = static_cast<float>(counts[static_cast<std::size_t>(e)]);
                partWeight += table.Elements()[static_cast<std::size_t>(e)].atomicWeight * count;
            }
            total += partWeight * static_cast<float>(multiplier);
        }
        bool tooMany = false;
        for (const Token& t : tokens) {
            if (t.kind != TokenKind::Symbol || t.element < 0) continue;
            const auto e = static_cast<std::size_t>(t.element);
            const std::int64_t count = counts[e];
            if (count == 0) continue;  // taken already for this part
            counts[e] = 0;
            touched.push_back(e);
            totals[e] = SaturatingAdd(totals[e], SaturatingMul(count, multiplier));
            if (count > kMaxAtomCount || totals[e] > kMaxAtomCount) tooMany = true;
        }
        if (tooMany) shape = Warning("分子式中的原子个数超出范围!");
    });
    for (const std::size_t e : touched) totals[e] = 0;
    if (weight && shape.Empty()) *weight = total;
    return shape;
}

// A piece of typed text that the checks accept exactly as it stands needs no case correction.
bool ValidAsTyped(std::string_view piece, const ElementTable& table, float* weight = nullptr) {
    if (!ContainsAny(piece, kLineBreaks)) {
        // Most pieces that need correcting fail on their characters (b2o3, kcl): say so
        // without composing the message nobody reads.
        return CharactersValid(piece, table) && CheckStripped(piece, table, weight, true).Empty();
    }
    std::string s(piece);
    RemoveChars(s, kLineBreaks);
    return CheckStripped(s, table).Empty();
}

// The case correction proper, for a piece that is not a valid formula as typed.
std::string CorrectCase(std::string_view piece, const FormulaContext& context) {
    std::string s(piece);
    std::transform(s.begin(), s.end(), s.begin(), Upper);
    // Restoring symbols changes letter case only, so the pairs of adjacent letters found once
    // tell which two-letter symbols can match at all; they are restored in 序号 order.
    const ElementTable& table = TableOf(context);
    thread_local std::vector<int> candidates;  // scratch
    candidates = table.OtherTwoCharSymbols();
    std::bitset<26 * 26> seen;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (!IsUpper(s[i]) || !IsUpper(s[i + 1])) continue;
        const std::size_t pair = PairBit(s[i], s[i + 1]);
        if (seen.test(pair)) continue;
        seen.set(pair);
        const std::vector<int>& symbols = table.TwoLetterSymbols(s[i], s[i + 1]);
        candidates.insert(candidates.end(), symbols.begin(), symbols.end());
    }
    std::sort(candidates.begin(), candidates.end());
    for (const int index : candidates) {
        const std::string& symbol = table.Elements()[static_cast<std::size_t>(index)].symbol;
        ReplaceNoCase(s, symbol, symbol);
    }
    return ApplyReplacementList(s, ListOf(context), IndexOf(context));
}

int ClampCount(std::int64_t n) { return static_cast<int>(std::min<std::int64_t>(n, INT_MAX)); }

// Corrects the pieces of the text, which lie between "+", "=" and "&", one by one. Returns true
// when every piece came through unchanged and valid as typed (then the text as a whole needs no
// check beyond what each piece had).
// `weight` receives the weight of a text that is one piece valid as typed (case correction on).
bool NormalizePieces(std::string& text, const FormulaContext& context, float* weight = nullptr) {
    const std::vector<Replacement>& list = ListOf(context);
    const ReplacementIndex* index = IndexOf(context);
    if (context.caseCorrection) RemoveChars(text, CharMask(" "));
    // Upper-casing and restoring two-letter symbols by plain substitution would wreck formulas
    // that were typed correctly (NaCl would come out as N + Ac + l, CO2 as cobalt), so only the
    // pieces that are not already valid are corrected. Pieces end at "+", "=" and "&", so one
    // wrongly typed species of an equation does not drag the others through the correction.
    const ElementTable& table = TableOf(context);
    // The corrected text is only built once a piece changes: most formulas come through as
    // typed and cost no copy.
    bool untouched = true;
    std::string out;
    std::size_t start = 0;
    const auto change = [&](std::size_t at) {
        if (untouched) out.assign(text, 0, at);
        untouched = false;
    };
    while (start <= text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '+' && text[end] != '=' && text[end] != '&') {
            ++end;
        }
        const std::string_view piece = std::string_view(text).substr(start, end - start);
        if (const Replacement* row = WholePieceRow(piece, list, index)) {
            change(start);
            std::size_t digits = 0;
            while (digits < piece.size() && IsDigit(piece[digits])) ++digits;
            out += piece.substr(0, digits);
            out += row->replace;
        } else if (!context.caseCorrection ||
                   ValidAsTyped(piece, table,
                                start == 0 && end == text.size() ? weight : nullptr)) {
            if (!untouched) out += piece;
        } else {
            change(start);
            out += CorrectCase(piece, context);
        }
        if (end < text.size() && !untouched) out += text[end];
        start = end + 1;
    }
    if (!untouched) text = std::move(out);
    return untouched;
}

}  // namespace

// ---- Normalising and checking -------------------------------------------------------------

void NormalizeFormula(std::string& text, const FormulaContext& context) {
    NormalizePieces(text, context);
}

Message CheckFormula(std::string& formula, const FormulaContext& context) {
    RemoveChars(formula, kBlanks);
    return CheckStripped(formula, TableOf(context));
}

Message CheckParentheses(std::string_view text) {
    int depth = 0;
    for (const char c : text) {
        if (c == '(') ++depth;
        if (c == ')' && --depth < 0) break;
    }
    if (depth == 0) return {};
    return Warning("括号不配对!");
}

namespace {

// An invisible character is named in words: a message that shows the line break or the blank
// itself shows nothing a user can read ("\n是非法字符!" looked like an empty first line).
std::string IllegalCharacterName(std::string_view ch) {
    if (ch == "\n") return "换行符";
    if (ch == "\r") return "回车符";
    if (ch == "\t") return "制表符";
    if (ch == " ") return "空格";
    if (ch == "\u3000") return "全角空格";
    if (ch.size() == 1 && (static_cast<unsigned char>(ch[0]) < 0x20 || ch[0] == 0x7F))
        return "控制字符";
    return std::string(ch);
}

}  // namespace

Message CheckFormulaCharacters(std::string_view text, const ElementTable& elements) {
    std::vector<std::string> illegal;
    std::vector<std::string> unknown;
    // Each character or symbol is named once, in the order first met; a pasted page of text
    // must not make the look-up quadratic.
    std::unordered_set<std::string> named;
    // (An unknown symbol begins with a capital letter, an illegal character never does.)
    const auto note = [&named](std::vector<std::string>& list, std::string item) {
        if (named.insert(item).second) list.push_back(std::move(item));
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (IsUpper(c)) {
            const std::size_t n = i + 1 < text.size() && IsLower(text[i + 1]) ? 2 : 1;
            const std::string_view symbol = text.substr(i, n);
            if (elements.TokenIndex(c, n == 2 ? text[i + 1] : '\0') < 0 &&
                ElementNumber(symbol, elements) == 0) {
                note(unknown, std::string(symbol));
            }
            i += n;
        } else if (IsDigit(c) || c == '(' || c == ')') {
            ++i;
        } else if (c == '&') {
            if (i == 0 || i + 1 == text.size()) {
                return Message{"分子式的最前和最后一个字符不能是'&'!", "提示",
                               MessageIcon::Information};
            }
            ++i;
        } else {
            const std::size_t n = CharLength(text, i);
            // A stray byte that is no UTF-8 character is named by the replacement character,
            // so that the message itself stays valid text.
            const bool wellFormed = n > 1 || static_cast<unsigned char>(c) < 0x80;
            note(illegal,
                 wellFormed ? std::string(text.substr(i, n)) : std::string("\xEF\xBF\xBD"));
            i += n;
        }
    }
    if (illegal.empty() && unknown.empty()) return {};
    const auto join = [](const std::vector<std::string>& list) {
        std::string s;
        for (const auto& item : list) s += item;
        return s;
    };
    std::string message;
    if (!illegal.empty()) {
        // Characters shown as they are run together ("a.b"); once one is named in words, the
        // names are listed apart ("a、空格、b").
        std::vector<std::string> names;
        bool words = false;
        for (const std::string& ch : illegal) {
            names.push_back(IllegalCharacterName(ch));
            words = words || names.back() != ch;
        }
        std::string list;
        for (const std::string& name : names) list += (words && !list.empty() ? "、" : "") + name;
        message += list + "是非法字符!";
    }
    if (!unknown.empty()) message += join(unknown) + "不是元素符号!";
    return Message{message, kAppTitle, MessageIcon::None};
}

// ---- Reading formulas -----------------------------------------------------------------------

CompoundSplit SplitCompound(std::string_view formula) {
    CompoundSplit split;
    ForEachPart(formula, [&](std::string_view part) {
        const auto [multiplier, rest] = TakeMultiplier(part);
        split.push_back(CompoundPart{std::string(rest), multiplier});
    });
    return split;
}

float SimpleFormulaWeight(std::string_view part, const FormulaContext& context) {
    std::string text(part);
    NormalizeFormula(text, context);
    const ElementTable& table = TableOf(context);
    std::vector<Token> tokens;
    Tokenize(text, table, tokens);
    std::vector<std::int64_t> counts(table.Elements().size(), 0);
    AddAtoms(tokens, 1, counts);
    float weight = 0;
    for (const int e : PresentElements(tokens, table)) {
        const auto count = static_cast<float>(ClampCount(counts[static_cast<std::size_t>(e)]));
        weight += table.Elements()[static_cast<std::size_t>(e)].atomicWeight * count;
    }
    return weight;
}

FormulaWeightResult FormulaWeight(std::string& formula, const FormulaContext& context) {
    if (formula.find('=') != std::string::npos) return {0, Warning("分子式中不能有等号！")};
    float weight = 0;
    const bool untouched = NormalizePieces(formula, context, &weight);
    // With case correction on, a formula of one piece that came through untouched has just
    // been checked and weighed as a whole.
    if (context.caseCorrection && untouched && !ContainsAny(formula, kBlanks | CharMask("&+"))) {
        return {weight, {}};
    }
    RemoveChars(formula, kBlanks);
    if (Message m = CheckStripped(formula, TableOf(context), &weight); !m.Empty()) return {0, m};
    return {weight, {}};
}

std::vector<std::string> ElementSymbols(std::string& formula, const FormulaContext& context) {
    NormalizeFormula(formula, context);
    const ElementTable& table = TableOf(context);
    std::vector<Token> tokens;
    Tokenize(formula, table, tokens);
    std::vector<std::string> symbols;
    for (const int e : PresentElements(tokens, table)) {
        symbols.push_back(table.Elements()[static_cast<std::size_t>(e)].symbol);
    }
    return symbols;
}

std::string ElementList(std::string& formula, const FormulaContext& context) {
    std::string list;
    for (const auto& s : ElementSymbols(formula, context)) list += (list.empty() ? "" : "\\") + s;
    return list;
}

bool ContainsSymbol(std::string_view formula, std::string_view symbol) {
    if (symbol.empty()) return false;
    if (symbol.size() != 1) return formula.find(symbol) != std::string_view::npos;
    for (std::size_t i = formula.find(symbol[0]); i != std::string_view::npos;
         i = formula.find(symbol[0], i + 1)) {
        if (i + 1 == formula.size() || !IsLower(formula[i + 1])) return true;
    }
    return false;
}

int AtomCount(std::string_view part, std::string_view symbol, const ElementTable& elements) {
    if (!ContainsSymbol(part, symbol)) return 0;
    const int index = elements.FindSymbol(symbol);
    if (index < 0) return 0;
    std::vector<Token> tokens;
    Tokenize(part, elements, tokens);
    std::vector<std::int64_t> counts(elements.Elements().size(), 0);
    AddAtoms(tokens, 1, counts);
    return ClampCount(counts[static_cast<std::size_t>(index)]);
}

std::vector<int> AtomCounts(std::string_view formula, const ElementTable& elements) {
    std::vector<std::int64_t> counts(elements.Elements().size(), 0);
    std::vector<Token> tokens;
    ForEachPart(formula, [&](std::string_view part) {
        const auto [multiplier, rest] = TakeMultiplier(part);
        Tokenize(rest, elements, tokens);
        AddAtoms(tokens, multiplier, counts);
    });
    std::vector<int> result(counts.size());
    std::transform(counts.begin(), counts.end(), result.begin(), ClampCount);
    return result;
}

int ElementCount(std::string_view formula, std::string_view symbol, const FormulaContext& context) {
    std::string text(formula);
    if (text.find('=') != std::string::npos) return 0;
    NormalizeFormula(text, context);
    if (!CheckFormula(text, context).Empty()) return 0;
    std::int64_t total = 0;
    for (const CompoundPart& part : SplitCompound(text)) {
        total += std::int64_t{part.multiplier} * AtomCount(part.text, symbol, TableOf(context));
    }
    return ClampCount(total);
}

float ElementPercent(std::string_view formula, std::string_view symbol,
                     const FormulaContext& context) {
    std::string text(formula);
    const float weight = FormulaWeight(text, context).weight;
    if (weight == 0) return 0;
    const int count = ElementCount(text, symbol, context);
    const float percent =
        static_cast<float>(count * 100) * AtomicWeight(symbol, TableOf(context)) / weight;
    return RoundHalfEven(percent, 2);
}

ExpressionResult MassFromMoles(std::string_view moles, float formulaWeight) {
    std::string text(moles);
    ExpressionResult result = EvaluateExpression(text);
    // The weight enters as the number its shortest text shows, as it would typed into the box.
    if (result.Ok()) result.value *= Val(ShortestText(formulaWeight));
    return result;
}

bool CompoundNameExists(std::string_view name, const FormulaContext& context,
                        const std::function<bool(const std::string&)>& nameInTable) {
    std::string text(name);
    NormalizeFormula(text, context);
    return nameInTable && nameInTable(text);
}

std::vector<TextRange> SubscriptRanges(std::string_view text) {
    std::vector<TextRange> ranges;
    bool afterItem = false;
    int position = 0;  // in UTF-16 code units
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const std::size_t n = CharLength(text, i);
        if (IsUpper(c) || IsLower(c) || c == ')') {
            afterItem = true;
        } else if (IsDigit(c) || c == '.') {
            if (afterItem) {
                if (!ranges.empty() && ranges.back().start + ranges.back().length == position) {
                    ++ranges.back().length;
                } else {
                    ranges.push_back({position, 1});
                }
            }
        } else {
            afterItem = false;
        }
        position += n == 4 ? 2 : 1;
        i += n;
    }
    return ranges;
}

}  // namespace tavrix::chem
