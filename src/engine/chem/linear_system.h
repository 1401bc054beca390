// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Square linear systems typed as text: n rows of n coefficients and a right-hand side, read
// strictly (every cell must be a number), solved in float by GaussSolve.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/number/message.h"

namespace tavrix::chem {

// The cell text at row r, column c (columns 0..n-1 the coefficients, n the right-hand side).
using CellText = std::function<std::string_view(int r, int c)>;

struct LinearSolution {
    bool ok = false;
    std::vector<float> x;  // X1..Xn
    Message message;
};

// Reads the n × (n + 1) cells row by row and solves. A cell that is empty or not a number gives
// "第r行第c列数据输入错误!" (1-based) and no solution; a singular system gives "方程组无解！".
LinearSolution SolveLinearSystem(int n, const CellText& cell);

// Solves an already read system: `a` row by row (n × n, overwritten), `b` the right-hand side.
LinearSolution SolveLinearSystem(int n, std::vector<float>& a, std::vector<float>& b);

// Σ x(j)·a(j) − b over a row read with Val (text that is not a number counts 0).
double LinearResidual(const std::vector<double>& x, const std::vector<double>& row, double b);

// A random example: n rows of n + 1 whole numbers from −6 to 5 (⌊12u⌋ − 6), from a Mersenne
// Twister seeded with `seed`.
std::vector<std::vector<int>> LinearExample(int n, std::uint32_t seed);

// A system written on one line: rows separated by ";", numbers by blanks ("1 1 3; 1 -1 1").
// Every row must hold one more number than there are rows. False with a message otherwise.
bool ParseLinearSystem(std::string_view text, int& n, std::vector<float>& a, std::vector<float>& b,
                       Message& message);

}  // namespace tavrix::chem
