// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// What the file readers and writers of sheet.cpp, xlsx_file.cpp and xls_file.cpp share: the
// error texts and a sheet builder that refuses files claiming absurd sizes before memory runs
// out (a few bytes of XML can name cell XFD1048576).

#include <QString>

#include "exchange/sheet.h"

namespace tavrix::sheet_detail {

// Excel's own bounds; nothing beyond them is a spreadsheet cell.
inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;
// Cells (empty ones included) a sheet may occupy in memory. The program's grids hold a few
// hundred rows; this leaves room for any real worksheet and still stays far below a gigabyte.
inline constexpr qint64 kMaxCells = 4'000'000;
// Largest file, or uncompressed part of a workbook, that is read at all.
inline constexpr qint64 kMaxBytes = 256LL * 1024 * 1024;

QString ReadFailure(const QString& path, const QString& reason);
QString SaveFailure(const QString& path, const QString& reason);

class SheetBuilder {
  public:
    // False (and Error() set) when the cell lies outside Excel's bounds or the sheet would grow
    // beyond kMaxCells.
    bool Set(qint64 row, qint64 column, const SheetCell& cell);
    const QString& Error() const { return error_; }
    Sheet Take() { return std::move(sheet_); }

  private:
    Sheet sheet_;
    qint64 used_ = 0;
    QString error_;
};

}  // namespace tavrix::sheet_detail
