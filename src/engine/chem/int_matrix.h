// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Exact integer linear algebra for equation balancing: matrices of 32-bit integers reduced by
// fraction-free row operations, with greatest common divisors and least common multiples. Every
// operation that could leave the 32-bit range checks for it and reports the overflow instead of
// wrapping around, because a wrapped entry would balance an equation wrongly without any sign.
//
// Also the small float solver of square linear systems (Gaussian elimination with full
// pivoting) used by the linear-equation calculator.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/chem/uniform_source.h"

namespace tavrix::chem {

// Rows 0..Rows()-1, columns 0..Cols()-1, all entries 0 at the start. In balancing a row is an
// element and a column a species.
class IntMatrix {
  public:
    IntMatrix() = default;
    IntMatrix(int rows, int cols);

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    std::int32_t& operator()(int r, int c) { return cells_[Index(r, c)]; }
    std::int32_t operator()(int r, int c) const { return cells_[Index(r, c)]; }
    std::span<std::int32_t> Row(int r);
    std::span<const std::int32_t> Row(int r) const;

    bool operator==(const IntMatrix&) const = default;

  private:
    std::size_t Index(int r, int c) const {
        return static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) +
               static_cast<std::size_t>(c);
    }

    int rows_ = 0;
    int cols_ = 0;
    std::vector<std::int32_t> cells_;
};

// Greatest common divisor of |a| and |b|; Gcd(x, 0) = |x|, Gcd(0, 0) = 0.
std::int64_t Gcd(std::int32_t a, std::int32_t b);
// Least common multiple of |a| and |b|; a zero argument is ignored (Lcm(0, 7) = 7).
std::int64_t Lcm(std::int32_t a, std::int32_t b);
// Gcd of all entries (0 for none or all zero).
std::int64_t VectorGcd(std::span<const std::int32_t> v);
// Lcm of all entries, zeros ignored; a single entry comes back with its sign. Nothing when the
// result leaves the 64-bit range.
std::optional<std::int64_t> VectorLcm(std::span<const std::int32_t> v);
// Divides the entries by their gcd; false (and nothing changed) when all are 0.
bool ReduceVector(std::span<std::int32_t> v);

// Row operations. Those that can overflow return false and leave the row as it was.
void SwapRows(IntMatrix& m, int i, int j);
bool ScaleRow(IntMatrix& m, int i, std::int64_t k);               // row i := k × row i
bool AddRowMultiple(IntMatrix& m, int i, int j, std::int64_t k);  // row i += k × row j
void NormalizeRow(IntMatrix& m, int i);  // divides row i by its gcd when that exceeds 1

enum class Line { Row, Column };
// True when that row or column exists and is all zero.
bool IsZeroLine(const IntMatrix& m, int index, Line kind);

// Moves the last row into the first zero row above it, leaving zeros behind.
void PullUpLastRow(IntMatrix& m);

// Brings the matrix, without fractions, to a form whose leading square block is meant to be
// diagonal: zero rows go down, a zero diagonal entry is repaired by swapping in a randomly drawn
// row, then each column is cleared below its diagonal and the leading block above it, every row
// divided by its gcd after each step. The random repair does not always succeed; the caller
// checks the result and tries again with further draws. False when an entry would overflow.
bool ReduceToDiagonal(IntMatrix& m, UniformSource& random);

// Solves the n × n system A x = b in float by Gaussian elimination with full pivoting. `a` holds
// A row by row and is overwritten; `b` receives the solution. False when the system is singular
// (a pivot vanishes against 1 in float) or the sizes do not match n.
bool GaussSolve(int n, std::span<float> a, std::span<float> b);

}  // namespace tavrix::chem
