// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/chem/balance.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

namespace tavrix::chem {
namespace {

// Each try costs well under a millisecond even for large equations; an equation whose leading
// species stay dependent never reaches a diagonal block, so the tries must end somewhere.
constexpr int kMaxTries = 500;
// Attempts at a particular solution with all pivot coefficients positive.
constexpr int kMaxParticularAttempts = 1000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

Message Question(std::string text) {
    return Message{std::move(text), "警告", MessageIcon::Question};
}

Message Reminder(std::string text) {
    return Message{std::move(text), "提醒", MessageIcon::Warning};
}

Message CannotBalance() { return Question("方程不能配平!"); }

Message Overflow() { return Question("运算溢出：系数超出整数范围，方程不能配平!"); }

Message UnknownFailure() { return Message{"出现了不明错误!", "配平", MessageIcon::Warning}; }

void ReplaceAll(std::string& s, std::string_view find, std::string_view replace) {
    for (std::size_t i = s.find(find); i != std::string::npos;
         i = s.find(find, i + replace.size())) {
        s.replace(i, find.size(), replace);
    }
}

std::string WithoutChars(std::string_view s, std::string_view chars) {
    std::string out;
    for (const char c : s) {
        if (chars.find(c) == std::string_view::npos) out += c;
    }
    return out;
}

std::vector<std::string> Split(std::string_view s, char at) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = s.find(at, start);
        pieces.emplace_back(s.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

std::string_view WithoutLeadingDigits(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && IsDigit(s[i])) ++i;
    return s.substr(i);
}

bool FitsInt32(std::int64_t v) {
    return v >= std::numeric_limits<std::int32_t>::min() &&
           v <= std::numeric_limits<std::int32_t>::max();
}

// True when the coefficients are not all zero and every element is conserved. Terms are below
// 2^47 (entries of 16-bit counts times 32-bit coefficients), so a running sum that stays below
// 2^62 cannot overflow; one that does not is treated as a failed check.
bool Satisfies(const IntMatrix& elementMatrix, std::span<const std::int32_t> coefficients) {
    if (std::all_of(coefficients.begin(), coefficients.end(), [](auto c) { return c == 0; })) {
        return false;
    }
    constexpr std::int64_t kBound = std::int64_t{1} << 62;
    for (int r = 0; r < elementMatrix.Rows(); ++r) {
        std::int64_t sum = 0;
        for (int c = 0; c < elementMatrix.Cols(); ++c) {
            sum += std::int64_t{elementMatrix(r, c)} * coefficients[static_cast<std::size_t>(c)];
            if (sum > kBound || sum < -kBound) return false;
        }
        if (sum != 0) return false;
    }
    return true;
}

// The term of a free parameter in the general formula: "+2X1", "-X2", "X3".
std::string Term(std::int32_t v, int freeNumber, bool first) {
    std::string s;
    if (v > 0 && !first) s += '+';
    if (v == -1) {
        s += '-';
    } else if (v != 1) {
        s += std::to_string(v);
    }
    return s + "X" + std::to_string(freeNumber);
}

std::string GeneralFormula(const IntMatrix& m, const SpeciesList& list, int lastPivot,
                           std::int32_t d) {
    const int lastCol = m.Cols() - 1;
    std::string s;
    for (int r = 0; r <= lastPivot; ++r) {
        std::string terms;
        for (int c = lastPivot + 1; c <= lastCol; ++c) {
            if (m(r, c) != 0) terms += Term(m(r, c), c - lastPivot, terms.empty());
        }
        s += "(" + terms + ")" +
             std::string(WithoutLeadingDigits(list.species[static_cast<std::size_t>(r)]));
        s += r == list.lastReactant ? "=" : "+";
    }
    for (int c = lastPivot + 1; c <= lastCol; ++c) {
        if (std::abs(std::int64_t{d}) > 1) s += std::to_string(d);
        s += "X" + std::to_string(c - lastPivot) +
             std::string(WithoutLeadingDigits(list.species[static_cast<std::size_t>(c)]));
        if (c == list.lastReactant) {
            s += "=";
        } else if (c != lastCol) {
            s += "+";
        }
    }
    return s;
}

Solution Failed(SolveStatus status, Message message = {}) {
    Solution s;
    s.status = status;
    s.message = std::move(message);
    return s;
}

// The several-solutions case: M is reduced and equalised, pivots 0..lastPivot, d on the diagonal.
Solution SolveSeveral(IntMatrix& m, const IntMatrix& elementMatrix, const SpeciesList& list,
                      int lastPivot, UniformSource& random) {
    const int lastCol = m.Cols() - 1;
    const int freeCount = lastCol - lastPivot;
    const std::int32_t d = m(0, 0);
    for (int r = 0; r <= lastPivot; ++r) {
        for (int c = lastPivot + 1; c <= lastCol; ++c) {
            if (m(r, c) == std::numeric_limits<std::int32_t>::min()) {
                return Failed(SolveStatus::Overflow, Overflow());
            }
            m(r, c) = -m(r, c);
        }
    }

    Solution solution;
    solution.status = SolveStatus::Several;
    SeveralSolutions& several = solution.several;
    several.freeCount = freeCount;
    std::vector<std::int32_t> coefficients(static_cast<std::size_t>(lastCol + 1), 0);

    // The simple reactions: one free species at d, the others at 0.
    for (int c = lastPivot + 1; c <= lastCol; ++c) {
        std::fill(coefficients.begin(), coefficients.end(), 0);
        for (int r = 0; r <= lastPivot; ++r) coefficients[static_cast<std::size_t>(r)] = m(r, c);
        coefficients[static_cast<std::size_t>(c)] = d;
        if (!Satisfies(elementMatrix, coefficients)) return Failed(SolveStatus::TryAgain);
        std::string reaction = FormatBalancedEquation(coefficients, list);
        if (reaction.empty()) return Failed(SolveStatus::CannotBalance, UnknownFailure());
        several.simpleReactions.push_back(std::move(reaction));
    }

    // A particular solution: free species at d × t with t drawn from 1..20, until every pivot
    // species comes out positive. A failed attempt counts twice, as it always has.
    std::vector<std::int64_t> t(static_cast<std::size_t>(lastCol + 1), 0);
    bool found = false;
    for (int attempts = 0; !found;) {
        ++attempts;
        for (int c = lastPivot + 1; c <= lastCol; ++c) {
            t[static_cast<std::size_t>(c)] =
                static_cast<std::int64_t>(std::floor(20 * random.Next())) + 1;
        }
        found = true;
        for (int r = 0; r <= lastPivot && found; ++r) {
            std::int64_t sum = 0;
            for (int c = lastPivot + 1; c <= lastCol; ++c) {
                sum += std::int64_t{m(r, c)} * t[static_cast<std::size_t>(c)];
            }
            if (sum < 1) {
                found = false;
                ++attempts;
            } else if (!FitsInt32(sum)) {
                return Failed(SolveStatus::Overflow, Overflow());
            } else {
                coefficients[static_cast<std::size_t>(r)] = static_cast<std::int32_t>(sum);
            }
        }
        if (!found && attempts > kMaxParticularAttempts) {
            return Failed(SolveStatus::CannotBalance, CannotBalance());
        }
    }
    for (int c = lastPivot + 1; c <= lastCol; ++c) {
        const std::int64_t v = t[static_cast<std::size_t>(c)] * d;
        if (!FitsInt32(v)) return Failed(SolveStatus::Overflow, Overflow());
        coefficients[static_cast<std::size_t>(c)] = static_cast<std::int32_t>(v);
    }
    if (!Satisfies(elementMatrix, coefficients)) return Failed(SolveStatus::TryAgain);
    solution.balancedEquationText = FormatBalancedEquation(coefficients, list);
    if (solution.balancedEquationText.empty()) {
        return Failed(SolveStatus::CannotBalance, UnknownFailure());
    }
    solution.coefficients = coefficients;

    several.generalFormula = GeneralFormula(m, list, lastPivot, d);
    const std::string f = std::to_string(freeCount);
    std::string& report = several.report;
    report = "    配平的一个方程如上，再次点击配平后显示的方程可能不一样。\n";
    report += "    此反应由下面" + f + "个简单反应式复合而成：\n";
    for (const auto& reaction : several.simpleReactions) report += reaction + "\n";
    report += "    此反应有多种配平，通式为：\n";
    report += several.generalFormula + "\n";
    report += "    其中Xi(i=1到" + f + ")可任意取大于零的整数，但应使计算出的分子数为正数。";
    return solution;
}

}  // namespace

Message CheckEquationElements(std::string_view equation, const FormulaContext& context) {
    const std::size_t at = equation.find('=');
    std::string left = WithoutChars(equation.substr(0, at), "+");
    std::string right =
        at == std::string_view::npos ? std::string() : WithoutChars(equation.substr(at + 1), "+");
    const std::string leftList = ElementList(left, context);
    const std::string rightList = ElementList(right, context);
    if (leftList.empty() || rightList.empty()) return Reminder("方程的一边或两边没有元素符号!");
    if (leftList != rightList) return Reminder("方程的两边元素不相同!");
    return {};
}

Message PrepareEquation(std::string_view equation, const FormulaContext& context,
                        SpeciesList& list) {
    list = SpeciesList{};
    if (Message m = CheckEquationElements(equation, context); !m.Empty()) return m;
    const std::size_t at = equation.find('=');
    list.lastReactant = static_cast<int>(Split(equation.substr(0, at), '+').size()) - 1;
    std::string joined(equation);
    std::replace(joined.begin(), joined.end(), '=', '+');
    for (const std::string& piece : Split(joined, '+')) {
        list.species.emplace_back(WithoutLeadingDigits(piece));
        if (Message m = CheckFormula(list.species.back(), context); !m.Empty()) return m;
    }
    return {};
}

IntMatrix BuildElementMatrix(const SpeciesList& list, const FormulaContext& context) {
    static const ElementTable kEmpty;
    const ElementTable& table = context.elements ? *context.elements : kEmpty;
    std::string joined;
    for (const auto& s : list.species) joined += (joined.empty() ? "" : "+") + s;
    const std::vector<std::string> symbols = ElementSymbols(joined, context);

    const int cols = static_cast<int>(list.species.size());
    IntMatrix m(static_cast<int>(symbols.size()), cols);
    for (int c = 0; c < cols; ++c) {
        const std::vector<int> counts =
            AtomCounts(list.species[static_cast<std::size_t>(c)], table);
        const int sign = c <= list.lastReactant ? 1 : -1;
        for (int r = 0; r < m.Rows(); ++r) {
            const int e = table.FindSymbol(symbols[static_cast<std::size_t>(r)]);
            // Counts of checked formulas are at most 32767, far inside the 32-bit range.
            if (e >= 0) m(r, c) = sign * counts[static_cast<std::size_t>(e)];
        }
    }
    for (int r = 0; r < m.Rows(); ++r) NormalizeRow(m, r);
    return m;
}

bool EqualizeDiagonal(IntMatrix& m) {
    const int last = std::min(m.Rows(), m.Cols()) - 1;
    if (last < 0) return true;
    std::vector<std::int32_t> diagonal;
    for (int i = 0; i <= last; ++i) diagonal.push_back(m(i, i));
    const std::optional<std::int64_t> lcm = VectorLcm(diagonal);
    if (!lcm) return false;
    for (int r = 0; r <= last && m(r, r) != 0; ++r) {
        if (!ScaleRow(m, r, *lcm / m(r, r))) return false;
    }
    return true;
}

std::string FormatBalancedEquation(std::span<const std::int32_t> coefficients,
                                   const SpeciesList& list) {
    std::string left;
    std::string right;
    const std::size_t n = std::min(coefficients.size(), list.species.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t c = coefficients[i];
        if (c == 0) continue;
        const bool reactant = static_cast<int>(i) <= list.lastReactant;
        std::string& side = (reactant == (c > 0)) ? left : right;
        if (!side.empty()) side += '+';
        if (std::abs(c) != 1) side += std::to_string(std::abs(c));
        side += WithoutLeadingDigits(list.species[i]);
    }
    if (left.empty() || right.empty()) return {};
    return left + "=" + right;
}

Solution SolveCoefficients(const IntMatrix& elementMatrix, const SpeciesList& list,
                           UniformSource& random) {
    IntMatrix m = elementMatrix;
    if (!ReduceToDiagonal(m, random)) return Failed(SolveStatus::Overflow, Overflow());
    const int lastRow = m.Rows() - 1;
    const int lastCol = m.Cols() - 1;
    if (lastCol < 0) return Failed(SolveStatus::CannotBalance);

    // The last non-zero row: if it holds only the last column, the last species would be 0.
    int lastNonZero = lastRow;
    while (lastNonZero >= 0 && IsZeroLine(m, lastNonZero, Line::Row)) --lastNonZero;
    if (lastNonZero < 0) return Failed(SolveStatus::CannotBalance);
    const auto row = m.Row(lastNonZero);
    if (std::all_of(row.begin(), row.end() - 1, [](auto x) { return x == 0; })) {
        return Failed(SolveStatus::CannotBalance);
    }

    // Zero rows to the bottom; the non-zero rows 0..r are the pivot rows.
    int i = 0;
    int r = lastRow;
    while (i < r) {
        if (IsZeroLine(m, i, Line::Row)) {
            SwapRows(m, i, r);
            --r;
        } else {
            ++i;
        }
    }
    if (IsZeroLine(m, r, Line::Row)) --r;
    const int lastPivot = std::min(r, lastCol);

    for (int a = 0; a <= lastPivot; ++a) {
        for (int b = 0; b <= lastPivot; ++b) {
            if ((a == b) != (m(a, b) != 0)) return Failed(SolveStatus::TryAgain);
        }
    }
    if (!EqualizeDiagonal(m)) return Failed(SolveStatus::Overflow, Overflow());
    const int freeCount = lastCol - lastPivot;
    if (freeCount <= 0) return Failed(SolveStatus::CannotBalance);
    if (freeCount > 1) return SolveSeveral(m, elementMatrix, list, lastPivot, random);

    std::vector<std::int32_t> coefficients(static_cast<std::size_t>(lastCol + 1), 0);
    for (int p = 0; p <= lastPivot; ++p) {
        if (m(p, lastCol) == std::numeric_limits<std::int32_t>::min()) {
            return Failed(SolveStatus::Overflow, Overflow());
        }
        coefficients[static_cast<std::size_t>(p)] = -m(p, lastCol);
    }
    coefficients[static_cast<std::size_t>(lastCol)] = m(0, 0);
    ReduceVector(coefficients);
    if (!Satisfies(elementMatrix, coefficients)) return Failed(SolveStatus::TryAgain);

    Solution solution;
    solution.balancedEquationText = FormatBalancedEquation(coefficients, list);
    if (solution.balancedEquationText.empty()) {
        return Failed(SolveStatus::CannotBalance, UnknownFailure());
    }
    solution.status = SolveStatus::Unique;
    solution.coefficients = std::move(coefficients);
    return solution;
}

BalanceResult BalanceEquation(std::string& equation, const FormulaContext& context,
                              std::uint64_t seed) {
    BalanceResult result;
    const auto fail = [&](Message message) {
        result.message = std::move(message);
        return result;
    };

    NormalizeFormula(equation, context);
    ReplaceAll(equation, "＝", "=");
    ReplaceAll(equation, "＋", "+");
    ReplaceAll(equation, "＆", "&");
    ReplaceAll(equation, "）", ")");
    ReplaceAll(equation, "（", "(");

    for (const std::string_view bad : {"++", "+)", "(+", "()"}) {
        if (equation.find(bad) != std::string::npos) {
            return fail(Question("反应式中括号或加号使用错误!"));
        }
    }
    const std::size_t at = equation.find('=');
    if (at == std::string::npos) return fail(Question(" 反应式必须有一个等号!"));
    if (at == 0 || at + 1 == equation.size()) return fail(Question("等号不能在反应式两端!"));
    if (equation.find('=', at + 1) != std::string::npos) {
        return fail(Question(" 反应式只能有一个等号!"));
    }
    // A species that is empty or only a coefficient ("H2+=H2O", "+H2=H2O", "2+H2=H2") would be
    // an all-zero column, which the reduction can never use: it is a misplaced plus sign.
    std::string joined = equation;
    joined[at] = '+';
    for (const std::string& piece : Split(joined, '+')) {
        if (WithoutLeadingDigits(piece).empty())
            return fail(Question("反应式中括号或加号使用错误!"));
    }

    static const ElementTable kEmpty;
    const ElementTable& table = context.elements ? *context.elements : kEmpty;
    if (Message m = CheckFormulaCharacters(WithoutChars(equation, "+="), table); !m.Empty()) {
        return fail(std::move(m));
    }
    SpeciesList list;
    if (Message m = PrepareEquation(equation, context, list); !m.Empty()) return fail(std::move(m));

    const IntMatrix elementMatrix = BuildElementMatrix(list, context);
    UniformSource random(seed);
    for (int attempt = 0; attempt < kMaxTries; ++attempt) {
        Solution s = SolveCoefficients(elementMatrix, list, random);
        switch (s.status) {
            case SolveStatus::TryAgain:
                continue;
            case SolveStatus::Unique:
            case SolveStatus::Several:
                result.code =
                    s.status == SolveStatus::Unique ? BalanceCode::Unique : BalanceCode::Several;
                result.balancedEquationText = std::move(s.balancedEquationText);
                result.several = std::move(s.several);
                return result;
            case SolveStatus::CannotBalance:
            case SolveStatus::Overflow:
                return fail(s.message.Empty() ? CannotBalance() : std::move(s.message));
        }
    }
    return fail(CannotBalance());
}

}  // namespace tavrix::chem
