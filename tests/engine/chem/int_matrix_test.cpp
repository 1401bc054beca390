// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/chem/int_matrix.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace tavrix::chem {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

IntMatrix Make(const std::vector<std::vector<std::int32_t>>& rows) {
    IntMatrix m(static_cast<int>(rows.size()), rows.empty() ? 0 : static_cast<int>(rows[0].size()));
    for (int r = 0; r < m.Rows(); ++r) {
        for (int c = 0; c < m.Cols(); ++c) m(r, c) = rows[r][c];
    }
    return m;
}

TEST(IntMatrixTest, GcdAndLcm) {
    EXPECT_EQ(Gcd(0, 0), 0);
    EXPECT_EQ(Gcd(-12, 18), 6);
    EXPECT_EQ(Gcd(7, 0), 7);
    EXPECT_EQ(Gcd(kMin, 0), 2147483648);  // |min| does not fit 32 bits but is still right
    EXPECT_EQ(Gcd(kMin, kMin), 2147483648);
    EXPECT_EQ(Lcm(0, 7), 7);
    EXPECT_EQ(Lcm(-4, 6), 12);
    EXPECT_EQ(Lcm(kMax, kMax - 1), std::int64_t{kMax} * (kMax - 1));

    const std::vector<std::int32_t> v{12, -18, 30};
    EXPECT_EQ(VectorGcd(v), 6);
    EXPECT_EQ(VectorGcd(std::vector<std::int32_t>{0, 0}), 0);
    EXPECT_EQ(VectorLcm(std::vector<std::int32_t>{4, 6, 0}), 12);  // zeros are ignored
    EXPECT_EQ(VectorLcm(std::vector<std::int32_t>{0, 5}), 5);
    EXPECT_EQ(VectorLcm(std::vector<std::int32_t>{-4}), -4);  // a single entry keeps its sign
    const std::vector<std::int32_t> primes{2147483647, 2147483629, 2147483587};
    EXPECT_FALSE(VectorLcm(primes).has_value());  // beyond 64 bits: reported, not wrapped
}

TEST(IntMatrixTest, ReduceVectorAndNormalizeRow) {
    std::vector<std::int32_t> v{4, -6, 8};
    EXPECT_TRUE(ReduceVector(v));
    EXPECT_EQ(v, (std::vector<std::int32_t>{2, -3, 4}));
    std::vector<std::int32_t> zeros{0, 0};
    EXPECT_FALSE(ReduceVector(zeros));
    EXPECT_EQ(zeros, (std::vector<std::int32_t>{0, 0}));

    IntMatrix m = Make({{0, 0, 0}, {4, -6, 0}, {kMin, kMin, 0}});
    NormalizeRow(m, 0);
    NormalizeRow(m, 1);
    NormalizeRow(m, 2);
    EXPECT_EQ(m, Make({{0, 0, 0}, {2, -3, 0}, {-1, -1, 0}}));
}

TEST(IntMatrixTest, RowOperationsRefuseOverflowAndLeaveTheRow) {
    IntMatrix m = Make({{1, 2}, {3, 4}});
    EXPECT_TRUE(ScaleRow(m, 0, 3));
    EXPECT_TRUE(AddRowMultiple(m, 1, 0, -1));
    EXPECT_EQ(m, Make({{3, 6}, {0, -2}}));
    SwapRows(m, 0, 1);
    EXPECT_EQ(m, Make({{0, -2}, {3, 6}}));

    const IntMatrix before = Make({{5, 1000000}, {kMax, 1}});
    m = before;
    EXPECT_FALSE(ScaleRow(m, 0, 3000));        // 3e9: the first entry alone would still fit
    EXPECT_FALSE(AddRowMultiple(m, 1, 0, 1));  // kMax + 5
    EXPECT_FALSE(ScaleRow(m, 1, -1'000'000'000'000));
    EXPECT_EQ(m, before);
    IntMatrix low = Make({{kMin + 1}});
    EXPECT_TRUE(ScaleRow(low, 0, -1));
    EXPECT_EQ(low(0, 0), kMax);
    IntMatrix minimum = Make({{kMin}});
    EXPECT_FALSE(ScaleRow(minimum, 0, -1));
}

TEST(IntMatrixTest, ZeroLinesAndPullUp) {
    IntMatrix m = Make({{0, 0}, {1, 0}, {3, 0}});
    EXPECT_TRUE(IsZeroLine(m, 0, Line::Row));
    EXPECT_FALSE(IsZeroLine(m, 1, Line::Row));
    EXPECT_TRUE(IsZeroLine(m, 1, Line::Column));
    EXPECT_FALSE(IsZeroLine(m, 0, Line::Column));
    EXPECT_FALSE(IsZeroLine(m, 3, Line::Row));  // no such row
    EXPECT_FALSE(IsZeroLine(m, -1, Line::Column));

    PullUpLastRow(m);
    EXPECT_EQ(m, Make({{3, 0}, {1, 0}, {0, 0}}));
    PullUpLastRow(m);  // the last row is zero: nothing moves
    EXPECT_EQ(m, Make({{3, 0}, {1, 0}, {0, 0}}));
}

// Every row operation keeps the rows combinations of the original ones, so whatever row order
// the random repair chooses, the reduced rows stay orthogonal to the balancing of KClO3=KCl+O2.
TEST(IntMatrixTest, ReduceToDiagonalKeepsTheSolution) {
    const IntMatrix kclo3 = Make({{1, -1, 0}, {3, 0, -2}, {1, -1, 0}});
    int diagonal = 0;
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        IntMatrix m = kclo3;
        UniformSource random(seed);
        ASSERT_TRUE(ReduceToDiagonal(m, random));
        for (int r = 0; r < m.Rows(); ++r) {
            EXPECT_EQ(2 * m(r, 0) + 2 * m(r, 1) + 3 * m(r, 2), 0) << "seed " << seed;
        }
        EXPECT_TRUE(IsZeroLine(m, 2, Line::Row));
        if (m(0, 1) == 0 && m(1, 0) == 0 && m(0, 0) != 0 && m(1, 1) != 0) ++diagonal;
    }
    EXPECT_GT(diagonal, 25);  // most draws give a usable block at once
}

TEST(IntMatrixTest, ReduceToDiagonalEndsOnUnusableMatrices) {
    UniformSource random(3);
    IntMatrix zeroColumn = Make({{0, 1, 2}, {0, 2, 5}, {0, 1, 1}});
    EXPECT_TRUE(ReduceToDiagonal(zeroColumn, random));  // the repair gives up, it does not spin
    IntMatrix single = Make({{0, 3}});
    EXPECT_TRUE(ReduceToDiagonal(single, random));
    IntMatrix empty;
    EXPECT_TRUE(ReduceToDiagonal(empty, random));
    IntMatrix zero = Make({{0, 0}, {0, 0}});
    EXPECT_TRUE(ReduceToDiagonal(zero, random));

    IntMatrix huge = Make({{46341, 1}, {46349, 1}});  // clearing needs 46349 × 46341 > 2^31
    EXPECT_FALSE(ReduceToDiagonal(huge, random));
}

TEST(IntMatrixTest, GaussSolve) {
    std::vector<float> a{0, 1, 1, 0};
    std::vector<float> b{2, 3};
    ASSERT_TRUE(GaussSolve(2, a, b));  // needs the pivot search across columns
    EXPECT_FLOAT_EQ(b[0], 3);
    EXPECT_FLOAT_EQ(b[1], 2);

    a = {1, 2, 2, 4};
    b = {1, 2};
    EXPECT_FALSE(GaussSolve(2, a, b));

    a = {4};
    b = {2};
    ASSERT_TRUE(GaussSolve(1, a, b));
    EXPECT_FLOAT_EQ(b[0], 0.5f);
    a = {1e-9f};
    EXPECT_FALSE(GaussSolve(1, a, b));

    // 2x + y - z = 8, -3x - y + 2z = -11, -2x + y + 2z = -3  →  (2, 3, -1)
    a = {2, 1, -1, -3, -1, 2, -2, 1, 2};
    b = {8, -11, -3};
    ASSERT_TRUE(GaussSolve(3, a, b));
    EXPECT_NEAR(b[0], 2, 1e-5);
    EXPECT_NEAR(b[1], 3, 1e-5);
    EXPECT_NEAR(b[2], -1, 1e-5);

    a = {1, 2, 3};
    EXPECT_FALSE(GaussSolve(2, a, b));  // sizes that do not match
    EXPECT_FALSE(GaussSolve(0, a, b));
}

}  // namespace
}  // namespace tavrix::chem
