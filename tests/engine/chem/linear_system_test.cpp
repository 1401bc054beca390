// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// Linear systems typed as cells or as one line of text.

#include "engine/chem/linear_system.h"

#include <gtest/gtest.h>

#include "engine/number/number_text.h"

namespace tavrix::chem {
namespace {

LinearSolution FromCells(const std::vector<std::vector<std::string>>& rows) {
    return SolveLinearSystem(static_cast<int>(rows.size()), [&](int r, int c) {
        return std::string_view(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    });
}

TEST(LinearSystemTest, SolvesAndRefuses) {
    const LinearSolution s = FromCells({{"1", "1", "3"}, {"1", "-1", "1"}});
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(FormatNum(s.x[0], 2), "2.00");
    EXPECT_EQ(FormatNum(s.x[1], 2), "1.00");
    EXPECT_DOUBLE_EQ(LinearResidual({2, 1}, {1, -1}, 1), 0);

    EXPECT_EQ(FromCells({{"1", "2", "3"}, {"2", "4", "6"}}).message.text, "方程组无解！");
    // A cell that is not a number stops the reading with its place, never a guessed solution.
    EXPECT_EQ(FromCells({{"", "1", "3"}, {"1", "-1", "1"}}).message.text,
              "第1行第1列数据输入错误!");
    EXPECT_EQ(FromCells({{"1", "1", "3"}, {"1", "-1", "x"}}).message.text,
              "第2行第3列数据输入错误!");
}

TEST(LinearSystemTest, IntegerSystemOfOrderTen) {
    // x(j) = j − 4 for j = 1..10, with a diagonally dominant integer matrix.
    std::vector<std::vector<std::string>> rows(10);
    for (int r = 0; r < 10; ++r) {
        long b = 0;
        for (int c = 0; c < 10; ++c) {
            const int a = r == c ? 20 : (r * 7 + c * 3) % 5 - 2;
            rows[static_cast<std::size_t>(r)].push_back(std::to_string(a));
            b += static_cast<long>(a) * (c + 1 - 4);
        }
        rows[static_cast<std::size_t>(r)].push_back(std::to_string(b));
    }
    const LinearSolution s = FromCells(rows);
    ASSERT_TRUE(s.ok);
    // Float elimination: exact to a few units in the last place.
    for (int j = 0; j < 10; ++j) EXPECT_NEAR(s.x[static_cast<std::size_t>(j)], j + 1 - 4, 1e-5);
}

TEST(LinearSystemTest, ExamplesAreWholeNumbersInRange) {
    const auto rows = LinearExample(10, 42);
    ASSERT_EQ(rows.size(), 10u);
    bool low = false, high = false;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 11u);
        for (const int v : row) {
            EXPECT_GE(v, -6);
            EXPECT_LE(v, 5);
            low = low || v == -6;
            high = high || v == 5;
        }
    }
    EXPECT_TRUE(low && high);
    EXPECT_EQ(LinearExample(3, 7), LinearExample(3, 7));
}

TEST(LinearSystemTest, OneLineTextParsing) {
    int n = 0;
    std::vector<float> a, b;
    Message m;
    ASSERT_TRUE(ParseLinearSystem("1 1 3; 1 -1 1", n, a, b, m));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(a, (std::vector<float>{1, 1, 1, -1}));
    EXPECT_EQ(b, (std::vector<float>{3, 1}));
    ASSERT_TRUE(ParseLinearSystem("2 4;", n, a, b, m));
    EXPECT_EQ(n, 1);
    for (const char* bad : {"", "1 1; 1 -1 1", "1 1 3; 1 -1", "1 1 3; 1 x 1", "1 1 3 4; 1 1 1",
                            "1 1 3;; 1 1 1", ";", "1e 1 3; 1 1 1"}) {
        EXPECT_FALSE(ParseLinearSystem(bad, n, a, b, m)) << bad;
        EXPECT_FALSE(m.Empty()) << bad;
    }
}

}  // namespace
}  // namespace tavrix::chem
