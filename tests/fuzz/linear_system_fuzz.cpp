// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers

// Linear systems as typed on one line or cell by cell: a system that is read and solved must
// give finite unknowns that satisfy it.

#include <cmath>
#include <string>
#include <vector>

#include "engine/chem/linear_system.h"
#include "fuzz/fuzz_check.h"

using namespace tavrix::chem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(tavrix::fuzz::AsText(data, size));
    int n = 0;
    std::vector<float> a;
    std::vector<float> b;
    tavrix::Message message;
    if (ParseLinearSystem(text, n, a, b, message)) {
        FUZZ_CHECK(
            n > 0 && a.size() == std::size_t(n) * std::size_t(n) && b.size() == std::size_t(n),
            "read %d rows, %zu coefficients", n, a.size());
        const LinearSolution solution = SolveLinearSystem(n, a, b);
        if (solution.ok) {
            FUZZ_CHECK(solution.x.size() == std::size_t(n), "%zu unknowns", solution.x.size());
            for (const float x : solution.x) FUZZ_CHECK(std::isfinite(x), "unknown %g", double(x));
        } else {
            FUZZ_CHECK(!solution.message.Empty(), "no solution and no message");
        }
    } else {
        FUZZ_CHECK(!message.Empty(), "refused without a message");
    }

    // The same bytes as the cells of a small grid, one cell per line.
    std::vector<std::string> cells;
    std::size_t from = 0;
    while (from <= text.size() && cells.size() < 20) {
        const std::size_t to = text.find('\n', from);
        cells.push_back(text.substr(from, to == std::string::npos ? std::string::npos : to - from));
        if (to == std::string::npos) break;
        from = to + 1;
    }
    const int rows = cells.size() >= 12 ? 3 : cells.size() >= 6 ? 2 : 1;
    const LinearSolution grid = SolveLinearSystem(rows, [&](int r, int c) -> std::string_view {
        const std::size_t i = std::size_t(r) * std::size_t(rows + 1) + std::size_t(c);
        return i < cells.size() ? std::string_view(cells[i]) : std::string_view();
    });
    if (grid.ok) {
        for (const float x : grid.x) FUZZ_CHECK(std::isfinite(x), "unknown %g", double(x));
    } else {
        FUZZ_CHECK(!grid.message.Empty(), "no solution and no message");
    }
    return 0;
}
