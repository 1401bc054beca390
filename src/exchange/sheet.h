// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Spreadsheet files as a matrix of cells, with no window involved: .xlsx written with
// libxlsxwriter and read through minizip + QXmlStreamReader, legacy .xls read with FreeXL,
// .csv both ways. Every failure comes back as a Chinese text for the user ("文件没有保存!" or
// "文件没有读入!", a line break and the reason); nothing is shown from here.

#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

namespace tavrix {

// One cell. An invalid value is an empty cell; otherwise a double, a bool or a QString.
struct SheetCell {
    QVariant value;
    // A number shown with this many fixed decimals ("0.50" keeps its zero), -1 for the
    // number's shortest text.
    int decimals = -1;

    bool IsEmpty() const { return !value.isValid() || value.isNull(); }
    bool IsNumber() const;
};

// Rows of cells, row 0 first; rows may differ in length (missing cells are empty).
using SheetRow = QVector<SheetCell>;
using Sheet = QVector<SheetRow>;

// A cell of the sheet, or an empty cell outside it.
const SheetCell& CellAt(const Sheet& sheet, int row, int column);
// Grows the sheet as needed and sets one cell.
void SetCell(Sheet& sheet, int row, int column, const SheetCell& cell);

// The text a spreadsheet program shows for the cell: numbers in their shortest form or with
// their fixed decimals, booleans as TRUE/FALSE, texts as they are, "" for an empty cell.
QString CellText(const SheetCell& cell);

// The cell a grid text goes out as. A plain decimal number ("12", "-0.50", "98.456") becomes a
// number that keeps its decimals on screen; every other text, numeric or not, stays text,
// because a number would lose what the analyst sees: blanks ("0.06  "), exponent forms
// ("1.23E-3", "10E-3" as FormatNum writes them), a leading "+" or leading zeros ("007"), and
// more digits than a double holds. "" is an empty cell.
SheetCell CellFromText(const QString& text);

// Reads the first worksheet (in workbook order) of an .xlsx, .xls or .csv file, chosen by the
// file's extension. nullopt and *error set on any failure.
std::optional<Sheet> ReadSheet(const QString& path, QString* error);
std::optional<Sheet> ReadXlsx(const QString& path, QString* error);
std::optional<Sheet> ReadXls(const QString& path, QString* error);
// RFC 4180: fields separated by commas, quoted fields may hold commas, line breaks and doubled
// quotes. UTF-8 with or without a byte-order mark; text that is not UTF-8 is read as GB18030,
// the encoding Chinese spreadsheet programs save CSV in. Every field is a text cell.
std::optional<Sheet> ReadCsv(const QString& path, QString* error);

// Writes the sheet as a workbook with one worksheet "Sheet1" (an empty sheet gives an empty
// workbook). The file is written beside the target under a temporary name and only then put in
// its place, so an existing file survives a failed write.
bool WriteXlsx(const QString& path, const Sheet& sheet, QString* error);
// UTF-8 with a byte-order mark (so that spreadsheet programs see the Chinese texts) and CRLF
// line ends; fields quoted where RFC 4180 needs it. Replaces the file only when complete.
bool WriteCsv(const QString& path, const Sheet& sheet, QString* error);

}  // namespace tavrix
