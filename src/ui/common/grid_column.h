// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Grid columns as measured series and back (see engine/instrumental/fit.h for the series).

#include <QString>

#include "engine/instrumental/fit.h"

class QTableWidget;

namespace tavrix {

// Reads a column from row 1 (row 0 when fromHeader) to the first blank cell. The error of the
// result is set when the column runs past 100 rows.
instrumental::SeriesRead ReadGridColumn(const QTableWidget* grid, int column,
                                        bool fromHeader = false);
// Writes the points 1 .. n into rows 1 .. n ("#0.00"), and the header into row 0 when given.
// The grid grows when it has too few rows.
void WriteGridColumn(const instrumental::Series& values, QTableWidget* grid, int column,
                     const QString& header = {});

}  // namespace tavrix
