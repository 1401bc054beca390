// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/chem/int_matrix.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tavrix::chem {
namespace {

// A repair that keeps drawing rows without ever finding a usable pivot (a column that is zero
// in every remaining row) must still come to an end; the caller then sees a non-diagonal block.
constexpr int kMaxRepairPasses = 1000;

// Negates in unsigned arithmetic, so the most negative int64 gets its magnitude 2^63 instead of
// overflowing as -x would.
std::uint64_t Magnitude(std::int64_t x) {
    return x < 0 ? 0 - static_cast<std::uint64_t>(x) : static_cast<std::uint64_t>(x);
}

// Euclid's algorithm on magnitudes. GcdU(a, 0) returns a at once and GcdU(0, b) returns b after
// one step, which lets VectorGcd start from 0.
std::uint64_t GcdU(std::uint64_t a, std::uint64_t b) {
    while (b != 0) {
        const std::uint64_t t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// x × k as a 32-bit entry, or nothing. |x| ≤ 2^31, so the product is checked against 2^31 by
// division rather than computed first.
std::optional<std::int64_t> CheckedProduct(std::int32_t x, std::int64_t k) {
    // The early return for a zero factor also keeps the division below from dividing by zero.
    if (x == 0 || k == 0) return 0;
    const std::uint64_t limit = std::uint64_t{1} << 31;
    // |k| ≤ 2^31 / |x| (rounded down) is the same as |x·k| ≤ 2^31, so the product, computed only
    // after this test, stays well inside int64; for x = 3 the largest k allowed is 715827882.
    // FitsInt32 then narrows to the 32-bit range, where 2^31 itself is valid only as a negative
    // value.
    if (Magnitude(k) > limit / Magnitude(x)) return std::nullopt;
    return std::int64_t{x} * k;
}

bool FitsInt32(std::int64_t v) {
    return v >= std::numeric_limits<std::int32_t>::min() &&
           v <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

// Negative sizes become 0. cells_ is sized from the clamped rows_ and cols_, which works because
// those members are declared, and so initialised, before it.
IntMatrix::IntMatrix(int rows, int cols)
    : rows_(std::max(rows, 0)),
      cols_(std::max(cols, 0)),
      cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_), 0) {}

// Cells are stored row by row, so a row is the cols_ consecutive cells starting at Index(r, 0).
std::span<std::int32_t> IntMatrix::Row(int r) {
    return std::span<std::int32_t>(cells_).subspan(Index(r, 0), static_cast<std::size_t>(cols_));
}

std::span<const std::int32_t> IntMatrix::Row(int r) const {
    return std::span<const std::int32_t>(cells_).subspan(Index(r, 0),
                                                         static_cast<std::size_t>(cols_));
}

std::int64_t Gcd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int64_t>(GcdU(Magnitude(a), Magnitude(b)));
}

// Divides before multiplying: both magnitudes are at most 2^31, so y · (x / gcd) ≤ 2^62 fits. With
// a zero argument x + y is the other magnitude (Lcm(0, 7) = 7, Lcm(0, 0) = 0).
std::int64_t Lcm(std::int32_t a, std::int32_t b) {
    const std::uint64_t x = Magnitude(a);
    const std::uint64_t y = Magnitude(b);
    if (x == 0 || y == 0) return static_cast<std::int64_t>(x + y);
    return static_cast<std::int64_t>(y * (x / GcdU(x, y)));
}

// Starts from 0, which GcdU treats as neutral, and stops at 1 because no later entry can lower it.
std::int64_t VectorGcd(std::span<const std::int32_t> v) {
    std::uint64_t g = 0;
    for (const std::int32_t x : v) {
        g = GcdU(g, Magnitude(x));
        if (g == 1) break;
    }
    return static_cast<std::int64_t>(g);
}

// Example {4, 6, 0}: l = 4, factor = 6 / gcd 2 = 3, l = 12, and the zero is skipped. A leading
// zero is replaced by the first nonzero magnitude. With two or more entries the result is never
// negative.
std::optional<std::int64_t> VectorLcm(std::span<const std::int32_t> v) {
    if (v.empty()) return 0;
    if (v.size() == 1) return v[0];
    std::uint64_t l = Magnitude(v[0]);
    for (std::size_t i = 1; i < v.size(); ++i) {
        const std::uint64_t y = Magnitude(v[i]);
        if (y == 0) continue;
        if (l == 0) {
            l = y;
            continue;
        }
        const std::uint64_t factor = y / GcdU(l, y);
        // The overflow test comes before the multiplication, so l never wraps.
        if (l > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) / factor) {
            return std::nullopt;
        }
        l *= factor;
    }
    return static_cast<std::int64_t>(l);
}

// The division is exact because g divides every entry; g == 1 leaves the entries as they are but
// still reports success.
bool ReduceVector(std::span<std::int32_t> v) {
    const std::int64_t g = VectorGcd(v);
    if (g == 0) return false;
    if (g > 1) {
        for (auto& x : v) x = static_cast<std::int32_t>(x / g);
    }
    return true;
}

void SwapRows(IntMatrix& m, int i, int j) {
    if (i == j) return;
    std::swap_ranges(m.Row(i).begin(), m.Row(i).end(), m.Row(j).begin());
}

// Every product is checked before anything is written, so a failure leaves the row untouched.
bool ScaleRow(IntMatrix& m, int i, std::int64_t k) {
    for (const std::int32_t x : m.Row(i)) {
        const auto p = CheckedProduct(x, k);
        if (!p || !FitsInt32(*p)) return false;
    }
    for (auto& x : m.Row(i)) x = static_cast<std::int32_t>(std::int64_t{x} * k);
    return true;
}

bool AddRowMultiple(IntMatrix& m, int i, int j, std::int64_t k) {
    const auto target = m.Row(i);
    const auto source = m.Row(j);
    for (std::size_t c = 0; c < target.size(); ++c) {
        const auto p = CheckedProduct(source[c], k);
        // target[c] + *p is computed in int64 (the int32 is promoted), so the sum test cannot
        // overflow itself.
        if (!p || !FitsInt32(*p) || !FitsInt32(target[c] + *p)) return false;
    }
    for (std::size_t c = 0; c < target.size(); ++c) {
        target[c] = static_cast<std::int32_t>(target[c] + std::int64_t{source[c]} * k);
    }
    return true;
}

void NormalizeRow(IntMatrix& m, int i) {
    const std::int64_t g = VectorGcd(m.Row(i));
    if (g <= 1) return;
    for (auto& x : m.Row(i)) x = static_cast<std::int32_t>(x / g);
}

bool IsZeroLine(const IntMatrix& m, int index, Line kind) {
    if (kind == Line::Row) {
        if (index < 0 || index >= m.Rows()) return false;
        const auto row = m.Row(index);
        return std::all_of(row.begin(), row.end(), [](std::int32_t x) { return x == 0; });
    }
    if (index < 0 || index >= m.Cols()) return false;
    for (int r = 0; r < m.Rows(); ++r) {
        if (m(r, index) != 0) return false;
    }
    return true;
}

// Only the first zero row among 0..last-1 is used; when there is none the matrix stays as it is.
void PullUpLastRow(IntMatrix& m) {
    const int last = m.Rows() - 1;
    for (int i = 0; i < last; ++i) {
        if (IsZeroLine(m, i, Line::Row)) {
            SwapRows(m, i, last);  // the zero row takes the last place
            return;
        }
    }
}

bool ReduceToDiagonal(IntMatrix& m, UniformSource& random) {
    const int cols = m.Cols();
    // Zero rows go to the bottom, the others keep their order; r is the last non-zero row.
    int r = -1;
    // Stable compaction: each nonzero row i is swapped into slot ++r, which holds either that row
    // itself or a zero row already passed.
    for (int i = 0; i < m.Rows(); ++i) {
        if (IsZeroLine(m, i, Line::Row)) continue;
        SwapRows(m, ++r, i);
    }
    // With no nonzero row or no column there is nothing to reduce, and the matrix counts as
    // reduced.
    if (r < 0 || cols == 0) return true;
    // last is the final diagonal index of the leading square block, limited both by the nonzero
    // rows and by the columns.
    const int last = std::min(r, cols - 1);

    // A zero on the diagonal is repaired by swapping in a row drawn at random from 1..r; the
    // caller's retries give other draws and so other row orders.
    for (int pass = 0; r > 0 && pass < kMaxRepairPasses; ++pass) {
        // Each pass makes at most one swap, at the first zero diagonal whose draw names another
        // row, and then starts over from column 0. A pass without a swap ends the repair, whether
        // the diagonal is now nonzero or every draw named its own row.
        bool swapped = false;
        for (int j = 0; j <= last && !swapped; ++j) {
            if (m(j, j) != 0) continue;
            // For Next() in [0, 1), t lies in 1..r, so only nonzero rows are drawn and row 0 never
            // is. The loop needs r > 0 because with r = 0 every draw would be row 1, which is a
            // zero row or no row at all.
            const int t = static_cast<int>(std::floor(r * random.Next())) + 1;
            if (t != j) {
                SwapRows(m, t, j);
                swapped = true;
            }
        }
        if (!swapped) break;
    }

    // Clear each column below the diagonal.
    for (int j = 0; j < cols; ++j) {
        for (int k = r; k > j; --k) {
            if (m(k, j) == 0) continue;
            // Fraction-free step: row k := b·row k − a·row j gives m(k, j) = b·m(k, j) − a·m(j, j)
            // = 0. Example m(j, j) = 4, m(k, j) = 6: g = 2, a = 3, b = 2, and 2·6 − 3·4 = 0.
            // Dividing by g first keeps the multipliers small.
            const std::int64_t g = Gcd(m(k, j), m(j, j));
            const std::int64_t a = m(k, j) / g;
            const std::int64_t b = m(j, j) / g;
            // When ScaleRow succeeds and AddRowMultiple then fails, row k keeps its scaling as
            // false is returned.
            if (!ScaleRow(m, k, b) || !AddRowMultiple(m, k, j, -a)) return false;
            PullUpLastRow(m);
            // Dividing by the gcd after every step keeps the entries small, so later products are
            // less likely to overflow.
            NormalizeRow(m, k);
        }
    }

    // Clear the leading block above the diagonal.
    for (int j = 0; j <= last; ++j) {
        for (int k = j + 1; k <= last; ++k) {
            // The same step upwards within the leading block: row j := b·row j − a·row k clears
            // m(j, k). A zero pivot m(k, k) leaves that entry as it is.
            if (m(j, k) == 0 || m(k, k) == 0) continue;
            const std::int64_t g = Gcd(m(j, k), m(k, k));
            const std::int64_t a = m(j, k) / g;
            const std::int64_t b = m(k, k) / g;
            if (!ScaleRow(m, j, b) || !AddRowMultiple(m, j, k, -a)) return false;
            NormalizeRow(m, j);
        }
    }
    return true;
}

bool GaussSolve(int n, std::span<float> a, std::span<float> b) {
    if (n < 1 || a.size() != static_cast<std::size_t>(n) * static_cast<std::size_t>(n) ||
        b.size() != static_cast<std::size_t>(n)) {
        return false;
    }
    // A is stored row by row, so entry (i, j) sits at i·n + j.
    const auto at = [&](int i, int j) -> float& {
        return a[static_cast<std::size_t>(i) * static_cast<std::size_t>(n) +
                 static_cast<std::size_t>(j)];
    };
    // A value vanishes when adding it to 1.0f gives back 1.0f, that is when its magnitude is at
    // most 2^-24 (about 6e-8). This is an absolute threshold, not one relative to the other
    // entries.
    const auto vanishes = [](float x) { return std::fabs(x) + 1.0f == 1.0f; };
    // columnOf[k] records which column was swapped into position k, so the unknowns can be put
    // back in order at the end.
    std::vector<int> columnOf(static_cast<std::size_t>(n));
    for (int k = 0; k < n - 1; ++k) {
        float largest = 0;
        int p = k;
        int q = k;
        // Full pivoting: the largest magnitude in the whole remaining block (rows and columns
        // k..n-1) becomes the pivot. On a tie the first one found in row-major order is kept.
        for (int i = k; i < n; ++i) {
            for (int j = k; j < n; ++j) {
                if (std::fabs(at(i, j)) > largest) {
                    largest = std::fabs(at(i, j));
                    p = i;
                    q = j;
                }
            }
        }
        columnOf[static_cast<std::size_t>(k)] = q;
        if (vanishes(largest)) return false;
        // Columns are swapped in every row, including those above k, because back substitution
        // reads the reduced rows in the new column order. A column swap renumbers the unknowns and
        // leaves b unchanged.
        if (q != k) {
            for (int i = 0; i < n; ++i) std::swap(at(i, k), at(i, q));
        }
        if (p != k) {
            // Only columns k.. are swapped, because entries left of k in rows k..n-1 are never
            // read again.
            for (int j = k; j < n; ++j) std::swap(at(k, j), at(p, j));
            std::swap(b[static_cast<std::size_t>(k)], b[static_cast<std::size_t>(p)]);
        }
        const float pivot = at(k, k);
        // The pivot row is divided by its pivot, but the diagonal entry keeps its old value and is
        // treated as 1 from here on. That is why back substitution divides only in the last row,
        // which is never normalised.
        for (int j = k + 1; j < n; ++j) at(k, j) = at(k, j) / pivot;
        b[static_cast<std::size_t>(k)] = b[static_cast<std::size_t>(k)] / pivot;
        for (int i = k + 1; i < n; ++i) {
            // Entries below the pivot are not set to 0; they are never read again.
            const float factor = at(i, k);
            for (int j = k + 1; j < n; ++j) at(i, j) = at(i, j) - factor * at(k, j);
            b[static_cast<std::size_t>(i)] =
                b[static_cast<std::size_t>(i)] - factor * b[static_cast<std::size_t>(k)];
        }
    }
    // The last pivot has no search of its own, so it is tested here.
    if (vanishes(at(n - 1, n - 1))) return false;
    b[static_cast<std::size_t>(n - 1)] = b[static_cast<std::size_t>(n - 1)] / at(n - 1, n - 1);
    for (int i = n - 2; i >= 0; --i) {
        float x = b[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < n; ++j) x = x - at(i, j) * b[static_cast<std::size_t>(j)];
        b[static_cast<std::size_t>(i)] = x;
    }
    // The last step made no column swap.
    columnOf[static_cast<std::size_t>(n - 1)] = n - 1;
    // The swaps are undone in reverse order, so that b[k] ends up as the unknown of original
    // column k.
    for (int k = n - 1; k >= 0; --k) {
        const int q = columnOf[static_cast<std::size_t>(k)];
        if (q != k) std::swap(b[static_cast<std::size_t>(k)], b[static_cast<std::size_t>(q)]);
    }
    return true;
}

}  // namespace tavrix::chem
