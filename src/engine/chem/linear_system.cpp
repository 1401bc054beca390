// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/chem/linear_system.h"

#include <cmath>
#include <random>

#include "engine/chem/int_matrix.h"
#include "engine/number/number_text.h"

namespace tavrix::chem {
namespace {

// Row and column arrive 1-based from the callers.
Message CellError(int r, int c) {
    return Message{"第" + std::to_string(r) + "行第" + std::to_string(c) + "列数据输入错误!",
                   "输入错误", MessageIcon::Warning};
}

Message NoSolution() { return Message{"方程组无解！", "Tavrix", MessageIcon::None}; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A number of a system typed as text. Whole numbers are what people type most, and a script may
// send millions of them: those are read here directly (exactly, as the general reading would);
// everything else goes through IsNumeric and Val.
bool ReadNumber(std::string_view token, float& value) {
    // Fast path: an optional "-" followed by at most 15 digits. Such a value is below 10^15 and so
    // exact in int64 and in double, and the only rounding is from double to float. Anything else,
    // such as "+5", "1e3", "-" or an empty token, falls through to IsNumeric and Val.
    const std::size_t start = !token.empty() && token[0] == '-' ? 1 : 0;
    if (token.size() > start && token.size() - start <= 15) {
        std::int64_t v = 0;
        std::size_t i = start;
        for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
            v = v * 10 + (token[i] - '0');
        }
        if (i == token.size()) {
            value = static_cast<float>(static_cast<double>(start ? -v : v));
            return true;
        }
    }
    if (!IsNumeric(token)) return false;
    value = static_cast<float>(Val(token));
    return true;
}

}  // namespace

// Reads n rows of n + 1 cells, the last cell of each row being the right-hand side. The first cell
// that is not numeric ends the reading with its 1-based position, and n < 1 gives "no solution"
// without reading any cell.
LinearSolution SolveLinearSystem(int n, const CellText& cell) {
    LinearSolution s;
    if (n < 1) {
        s.message = NoSolution();
        return s;
    }
    const auto size = static_cast<std::size_t>(n);
    std::vector<float> a(size * size);
    std::vector<float> b(size);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c <= n; ++c) {
            const std::string_view text = cell(r, c);
            if (!IsNumeric(text)) {
                s.message = CellError(r + 1, c + 1);
                return s;
            }
            const auto value = static_cast<float>(Val(text));
            if (c < n) {
                a[static_cast<std::size_t>(r) * size + static_cast<std::size_t>(c)] = value;
            } else {
                b[static_cast<std::size_t>(r)] = value;
            }
        }
    }
    return SolveLinearSystem(n, a, b);
}

// Infinite or NaN coefficients are refused before solving. A solution containing them, for
// instance after a tiny pivot that still passed GaussSolve, is refused afterwards. The elimination
// overwrites a, and on success b is moved into s.x.
LinearSolution SolveLinearSystem(int n, std::vector<float>& a, std::vector<float>& b) {
    LinearSolution s;
    bool finite = true;
    for (const float v : a) finite = finite && std::isfinite(v);
    for (const float v : b) finite = finite && std::isfinite(v);
    if (!finite || !GaussSolve(n, a, b)) {
        s.message = NoSolution();
        return s;
    }
    for (const float v : b) {
        if (!std::isfinite(v)) {
            s.message = NoSolution();
            return s;
        }
    }
    s.ok = true;
    s.x = std::move(b);
    return s;
}

// Left side minus right side of one equation for the solution x, taken over the shorter of x and
// row; it is 0 for an exact solution. Example x = {1, 2}, row = {3, 4}, b = 11: 3 + 8 − 11 = 0.
double LinearResidual(const std::vector<double>& x, const std::vector<double>& row, double b) {
    double sum = 0;
    for (std::size_t j = 0; j < x.size() && j < row.size(); ++j) sum += x[j] * row[j];
    return sum - b;
}

// engine() yields 32-bit values, so u lies in [0, 1), floor(12u) in 0..11, and each coefficient in
// −6..5. mt19937 is fully specified by the standard, so the same seed always gives the same rows.
std::vector<std::vector<int>> LinearExample(int n, std::uint32_t seed) {
    std::mt19937 engine(seed);
    std::vector<std::vector<int>> rows(static_cast<std::size_t>(n));
    for (auto& row : rows) {
        row.resize(static_cast<std::size_t>(n) + 1);
        for (int& v : row) {
            const double u = static_cast<double>(engine()) / 4294967296.0;
            v = static_cast<int>(std::floor(12 * u)) - 6;
        }
    }
    return rows;
}

// Reads "1 2 3; 4 5 6" as 1·x1 + 2·x2 = 3 and 4·x1 + 5·x2 = 6. Rows are split by ";" and numbers
// by blanks; n is the number of rows, and each row needs n + 1 numbers, the last being the
// right-hand side.
bool ParseLinearSystem(std::string_view text, int& n, std::vector<float>& a, std::vector<float>& b,
                       Message& message) {
    // Count the rows first so that every row can be checked for n + 1 numbers.
    int rows = 1;
    for (const char c : text) rows += c == ';';
    // A trailing ";" does not open a row.
    std::size_t last = text.find_last_not_of(" \t\r\n");
    // "1 2; " counts one row, not two. Text of blanks alone leaves last at npos and is reported as
    // empty.
    if (last != std::string_view::npos && text[last] == ';') --rows;
    if (last == std::string_view::npos || rows < 1) {
        message = Message{"方程组为空!", "输入错误", MessageIcon::Warning};
        return false;
    }
    n = rows;
    const auto size = static_cast<std::size_t>(n);
    // Both arrays are zero-filled up front, so a rejected parse keeps no values of an earlier
    // system.
    a.assign(size * size, 0.0f);
    b.assign(size, 0.0f);
    int r = 0;
    int c = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char ch = text[i];
        if (IsBlank(ch)) {
            ++i;
            continue;
        }
        if (ch == ';') {
            // A ";" closes a row only when the row has exactly n + 1 numbers. ";;" makes an empty
            // row and so gives this message.
            if (c != n + 1) {
                message = Message{
                    "第" + std::to_string(r + 1) + "行应有" + std::to_string(n + 1) + "个数!",
                    "输入错误", MessageIcon::Warning};
                return false;
            }
            ++r;
            c = 0;
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !IsBlank(text[end]) && text[end] != ';') ++end;
        const std::string_view token = text.substr(i, end - i);
        float value = 0;
        // A token beyond n + 1 numbers in a row, or beyond the last counted row, gets the count
        // message. Otherwise an unreadable token gets its cell's 1-based position.
        if (r >= n || c > n || !ReadNumber(token, value)) {
            if (r < n && c <= n) {
                message = CellError(r + 1, c + 1);
            } else {
                message = Message{
                    "第" + std::to_string(r + 1) + "行应有" + std::to_string(n + 1) + "个数!",
                    "输入错误", MessageIcon::Warning};
            }
            return false;
        }
        if (c < n) {
            a[static_cast<std::size_t>(r) * size + static_cast<std::size_t>(c)] = value;
        } else {
            b[static_cast<std::size_t>(r)] = value;
        }
        ++c;
        i = end;
    }
    // Complete means the last row was filled without a trailing ";" (r = n − 1, c = n + 1) or was
    // closed by one (r = n, c = 0).
    const bool complete = (r == n - 1 && c == n + 1) || (r == n && c == 0);
    if (!complete) {
        const int row = r < n ? r + 1 : n;
        message = Message{"第" + std::to_string(row) + "行应有" + std::to_string(n + 1) + "个数!",
                          "输入错误", MessageIcon::Warning};
        return false;
    }
    return true;
}

}  // namespace tavrix::chem
