// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/chem/balance.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>

namespace tavrix::chem {
namespace {

// Attempts at a particular solution with all pivot coefficients positive.
constexpr int kMaxParticularAttempts = 1000;
// Then over wider ranges: each attempt costs a few multiplications.
constexpr int kMaxWideAttempts = 400000;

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

// The reduced system: pivot species in row order, free species X1..Xf in column order, and
// each pivot species' coefficient per free species, all pivots scaled to the common d.
struct Reduced {
    std::int32_t d = 1;
    std::vector<int> pivotCols;
    std::vector<int> freeCols;
    std::vector<std::vector<std::int32_t>> weight;  // [pivot row][free number - 1]
};

using Rows64 = std::vector<std::vector<std::int64_t>>;

std::int64_t& At(Rows64& a, int r, int c) {
    return a[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
}

// Row k := row k × (pivot / g) − row p × (a(k, c) / g), then divided by its gcd, which clears
// a(k, c). Entries stay below 2^62 or the elimination reports an overflow.
bool Eliminate(Rows64& a, int k, int p, int c) {
    const std::int64_t pivot = At(a, p, c);
    const std::int64_t entry = At(a, k, c);
    const std::int64_t g = std::gcd(pivot, entry);
    const __int128 x = pivot / g;
    const __int128 y = entry / g;
    constexpr __int128 kBound = __int128{1} << 62;
    std::int64_t rowGcd = 0;
    auto& row = a[static_cast<std::size_t>(k)];
    const auto& pivotRow = a[static_cast<std::size_t>(p)];
    for (std::size_t j = 0; j < row.size(); ++j) {
        const __int128 v = row[j] * x - pivotRow[j] * y;
        if (v > kBound || v < -kBound) return false;
        row[j] = static_cast<std::int64_t>(v);
        rowGcd = std::gcd(rowGcd, row[j]);
    }
    if (rowGcd > 1) {
        for (auto& v : row) v /= rowGcd;
    }
    return true;
}

// The general formula, species in the order typed: "(2X1)CO+(2X2)H2+(X1+X2)O2=2X1CO2+2X2H2O".
std::string GeneralFormula(const Reduced& m, const SpeciesList& list) {
    const std::size_t n = list.species.size();
    std::vector<int> pivotRow(n, -1);
    std::vector<int> freeNumber(n, 0);
    for (std::size_t r = 0; r < m.pivotCols.size(); ++r) {
        pivotRow[static_cast<std::size_t>(m.pivotCols[r])] = static_cast<int>(r);
    }
    for (std::size_t k = 0; k < m.freeCols.size(); ++k) {
        freeNumber[static_cast<std::size_t>(m.freeCols[k])] = static_cast<int>(k) + 1;
    }
    std::string s;
    for (std::size_t c = 0; c < n; ++c) {
        const std::string_view species = WithoutLeadingDigits(list.species[c]);
        if (pivotRow[c] >= 0) {
            std::string terms;
            const auto& w = m.weight[static_cast<std::size_t>(pivotRow[c])];
            for (std::size_t k = 0; k < w.size(); ++k) {
                if (w[k] != 0) terms += Term(w[k], static_cast<int>(k) + 1, terms.empty());
            }
            s += "(" + terms + ")" + std::string(species);
        } else {
            if (std::abs(std::int64_t{m.d}) > 1) s += std::to_string(m.d);
            s += "X" + std::to_string(freeNumber[c]) + std::string(species);
        }
        if (static_cast<int>(c) == list.lastReactant) {
            s += "=";
        } else if (c + 1 != n) {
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

// The several-solutions case: the simple reactions, one particular balancing and the report.
Solution SolveSeveral(const Reduced& m, const IntMatrix& elementMatrix, const SpeciesList& list,
                      UniformSource& random) {
    const std::size_t cols = list.species.size();
    const std::size_t freeCount = m.freeCols.size();
    const std::size_t rank = m.pivotCols.size();
    const std::int32_t d = m.d;

    Solution solution;
    solution.status = SolveStatus::Several;
    SeveralSolutions& several = solution.several;
    several.freeCount = static_cast<int>(freeCount);
    std::vector<std::int32_t> coefficients(cols, 0);

    // The simple reactions: one free species at d, the others at 0.
    for (std::size_t k = 0; k < freeCount; ++k) {
        std::fill(coefficients.begin(), coefficients.end(), 0);
        for (std::size_t r = 0; r < rank; ++r) {
            coefficients[static_cast<std::size_t>(m.pivotCols[r])] = m.weight[r][k];
        }
        coefficients[static_cast<std::size_t>(m.freeCols[k])] = d;
        if (!Satisfies(elementMatrix, coefficients)) {
            return Failed(SolveStatus::CannotBalance, UnknownFailure());
        }
        std::string reaction = FormatBalancedEquation(coefficients, list);
        if (reaction.empty()) return Failed(SolveStatus::CannotBalance, UnknownFailure());
        several.simpleReactions.push_back(std::move(reaction));
    }

    // A particular solution: free species at d × t with t drawn from 1..20, until every pivot
    // species comes out positive. A failed attempt counts twice, as it always has. Positive
    // solutions can lie in a narrow cone (CH4+C2H6+C3H8+O2=CO2+H2O needs C3H8 well below CO2),
    // so when the first thousand fail the draws go on over wider ranges before giving up.
    std::vector<std::int64_t> t(freeCount, 0);
    bool found = false;
    for (int attempts = 0; !found;) {
        ++attempts;
        const double range = attempts <= kMaxParticularAttempts ? 20.0
                             : attempts <= kMaxWideAttempts / 2 ? 200.0
                                                                : 2000.0;
        for (std::size_t k = 0; k < freeCount; ++k) {
            t[k] = static_cast<std::int64_t>(std::floor(range * random.Next())) + 1;
        }
        found = true;
        for (std::size_t r = 0; r < rank && found; ++r) {
            std::int64_t sum = 0;
            for (std::size_t k = 0; k < freeCount; ++k) sum += std::int64_t{m.weight[r][k]} * t[k];
            if (sum < 1) {
                found = false;
                ++attempts;
            } else if (!FitsInt32(sum)) {
                return Failed(SolveStatus::Overflow, Overflow());
            } else {
                coefficients[static_cast<std::size_t>(m.pivotCols[r])] =
                    static_cast<std::int32_t>(sum);
            }
        }
        if (!found && attempts > kMaxWideAttempts) {
            return Failed(SolveStatus::CannotBalance, CannotBalance());
        }
    }
    for (std::size_t k = 0; k < freeCount; ++k) {
        const std::int64_t v = t[k] * d;
        if (!FitsInt32(v)) return Failed(SolveStatus::Overflow, Overflow());
        coefficients[static_cast<std::size_t>(m.freeCols[k])] = static_cast<std::int32_t>(v);
    }
    if (!Satisfies(elementMatrix, coefficients)) {
        return Failed(SolveStatus::CannotBalance, UnknownFailure());
    }
    solution.balancedEquationText = FormatBalancedEquation(coefficients, list);
    if (solution.balancedEquationText.empty()) {
        return Failed(SolveStatus::CannotBalance, UnknownFailure());
    }
    solution.coefficients = coefficients;

    several.generalFormula = GeneralFormula(m, list);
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
    // Exact reduced row echelon form, pivots taken column by column from the left with the
    // first row below that has a non-zero entry. Which species end up free depends only on
    // the element counts, never on a lucky row order: a zero pivot is always repaired by a
    // lower row when one exists, and a column without one is simply a free species.
    const int rows = elementMatrix.Rows();
    const int cols = elementMatrix.Cols();
    if (cols == 0) return Failed(SolveStatus::CannotBalance);
    Rows64 a(static_cast<std::size_t>(rows),
             std::vector<std::int64_t>(static_cast<std::size_t>(cols)));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) At(a, r, c) = elementMatrix(r, c);
    }
    std::vector<int> pivotCols;
    int rank = 0;
    for (int c = 0; c < cols && rank < rows; ++c) {
        int p = rank;
        while (p < rows && At(a, p, c) == 0) ++p;
        if (p == rows) continue;
        std::swap(a[static_cast<std::size_t>(p)], a[static_cast<std::size_t>(rank)]);
        // A positive pivot keeps the signs of the earlier pivots when rows are combined.
        if (At(a, rank, c) < 0) {
            for (auto& x : a[static_cast<std::size_t>(rank)]) x = -x;
        }
        for (int k = 0; k < rows; ++k) {
            if (k == rank || At(a, k, c) == 0) continue;
            if (!Eliminate(a, k, rank, c)) return Failed(SolveStatus::Overflow, Overflow());
        }
        pivotCols.push_back(c);
        ++rank;
    }
    const int freeCount = cols - rank;
    if (freeCount <= 0) return Failed(SolveStatus::CannotBalance);

    // All pivots to their lcm d, so that every species has a whole coefficient when each free
    // species stands at d times a whole number.
    std::int64_t d = 1;
    for (int r = 0; r < rank; ++r) {
        const std::int64_t pivot = At(a, r, pivotCols[static_cast<std::size_t>(r)]);
        const std::int64_t g = std::gcd(d, pivot);
        if (d / g > std::numeric_limits<std::int32_t>::max() / pivot) {
            return Failed(SolveStatus::Overflow, Overflow());
        }
        d = d / g * pivot;
    }
    Reduced reduced;
    reduced.d = static_cast<std::int32_t>(d);
    reduced.pivotCols = pivotCols;
    std::vector<bool> isPivot(static_cast<std::size_t>(cols), false);
    for (const int c : pivotCols) isPivot[static_cast<std::size_t>(c)] = true;
    for (int c = 0; c < cols; ++c) {
        if (!isPivot[static_cast<std::size_t>(c)]) reduced.freeCols.push_back(c);
    }
    // weight[r][k]: the coefficient of pivot species r per unit of free species k (in units of
    // d), i.e. minus the reduced entry scaled to the common pivot.
    for (int r = 0; r < rank; ++r) {
        const std::int64_t scale = d / At(a, r, pivotCols[static_cast<std::size_t>(r)]);
        std::vector<std::int32_t> w;
        for (const int c : reduced.freeCols) {
            const __int128 v = -static_cast<__int128>(At(a, r, c)) * scale;
            if (v > std::numeric_limits<std::int32_t>::max() ||
                v < -static_cast<__int128>(std::numeric_limits<std::int32_t>::max())) {
                return Failed(SolveStatus::Overflow, Overflow());
            }
            w.push_back(static_cast<std::int32_t>(v));
        }
        reduced.weight.push_back(std::move(w));
    }
    if (freeCount > 1) return SolveSeveral(reduced, elementMatrix, list, random);

    std::vector<std::int32_t> coefficients(static_cast<std::size_t>(cols), 0);
    for (int r = 0; r < rank; ++r) {
        coefficients[static_cast<std::size_t>(pivotCols[static_cast<std::size_t>(r)])] =
            reduced.weight[static_cast<std::size_t>(r)][0];
    }
    coefficients[static_cast<std::size_t>(reduced.freeCols[0])] = reduced.d;
    // A species that must be 0 is not part of the reaction as typed: that equation has no
    // balancing (whichever place the species was typed in).
    if (std::any_of(coefficients.begin(), coefficients.end(), [](auto x) { return x == 0; })) {
        return Failed(SolveStatus::CannotBalance);
    }
    ReduceVector(coefficients);
    if (coefficients.back() < 0) {
        for (auto& x : coefficients) x = -x;
    }
    if (!Satisfies(elementMatrix, coefficients)) return Failed(SolveStatus::CannotBalance);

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
    Solution s = SolveCoefficients(elementMatrix, list, random);
    switch (s.status) {
        case SolveStatus::Unique:
        case SolveStatus::Several:
            result.code =
                s.status == SolveStatus::Unique ? BalanceCode::Unique : BalanceCode::Several;
            result.balancedEquationText = std::move(s.balancedEquationText);
            result.several = std::move(s.several);
            return result;
        case SolveStatus::TryAgain:
        case SolveStatus::CannotBalance:
        case SolveStatus::Overflow:
            break;
    }
    return fail(s.message.Empty() ? CannotBalance() : std::move(s.message));
}

}  // namespace tavrix::chem
