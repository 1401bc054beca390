// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Grids of the program exchanged with spreadsheet files. A grid is a QTableWidget whose row 0
// is its header row, stored as ordinary cells. Files are written as .xlsx; .xlsx, .xls and .csv
// are read. Every dialog and message goes through the prompt service, and every failure is
// reported: the user must know when a file was not written or not read.

#include <QString>
#include <functional>

#include "exchange/sheet.h"

class QTableWidget;

namespace tavrix {

// Opens a document with the program the desktop associates with it; false when that failed.
using DocumentOpener = std::function<bool(const QString& path)>;
// Replaces the opener (tests do, so that no application starts); an empty one restores the
// desktop's.
void SetDocumentOpener(DocumentOpener opener);
bool OpenDocument(const QString& path);

// Every cell of the grid, header row and first column included: grid cell (r, c) is sheet cell
// (r, c), converted by CellFromText.
Sheet SheetFromGrid(const QTableWidget* grid);
// Writes a sheet into a cleared grid: the start row is the first when its first cell is
// numeric, else the second (a header row is skipped); as many columns as the start row has
// consecutive non-empty cells from the first; rows until the first column is empty. Sheet row
// s lands in grid row 1, so a grid saved with its header comes back into the same cells. The
// grid grows when the data needs more rows or columns than it has.
void PutSheetIntoGrid(const Sheet& sheet, QTableWidget* grid);

// Saves every cell of the grid. With an empty fileName a save dialog ("保存分析结果", in the
// option Excel文件夹) asks for the name. A .csv name is written as CSV, anything else as .xlsx:
// ".xlsx" is added to a name without an extension, and a name with another one (a legacy .xls
// is read-only) is saved under the .xlsx name shown to the user in a message first. An existing
// file is replaced only after "同名文件已存在!覆盖吗?" is answered Yes for the name actually
// written, and only once the new file is complete. fileName receives the name written. With
// openAfter the file is then opened.
// True when the file was written.
bool SaveGridToSpreadsheet(QTableWidget* grid, QString& fileName, bool openAfter);
// The same for a sheet made by its owner (numbers stay numbers).
bool SaveSheetToSpreadsheet(const Sheet& sheet, QString& fileName, bool openAfter);

// Asks for a spreadsheet file (start folder: the option named folderKey, the program folder
// when folderKey is blank) and loads its first worksheet with PutSheetIntoGrid. The grid is
// cleared (headers included; callers write theirs again) only when the file was read, so a
// cancelled dialog or an unreadable file leaves it as it was. On success fileName and the
// caption of the grid's window become the file's full name. True when a file was loaded.
bool LoadGridFromSpreadsheet(QTableWidget* grid, QString& fileName, const QString& folderKey);

// With an empty fileName a save dialog ("新建电子表格文件", proposed name "新表格", in
// startFolder or the program folder) asks for the name. A file that exists is opened as it is,
// never overwritten; otherwise an empty workbook (one sheet "Sheet1") is created and opened.
// True when a file was opened.
bool NewSpreadsheet(const QString& fileName, const QString& startFolder = {});

}  // namespace tavrix
