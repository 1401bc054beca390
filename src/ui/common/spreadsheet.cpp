// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/spreadsheet.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QTableWidget>
#include <QUrl>

#include "data/value_text.h"
#include "ui/common/data_grid.h"
#include "ui/common/options.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"

namespace tavrix {
namespace {

const QString kSaveFilter = QStringLiteral("电子表格文件(*.xlsx)|*.xlsx|CSV文件(*.csv)|*.csv");
const QString kOpenFilter = QStringLiteral(
    "电子表格文件(*.xlsx;*.xls;*.csv)|*.xlsx;*.xls;*.csv|Excel 2007文件(*.xlsx)|*.xlsx|"
    "Excel 97-2003文件(*.xls)|*.xls|CSV文件(*.csv)|*.csv");

DocumentOpener& Opener() {
    static DocumentOpener opener;
    return opener;
}

// The name a sheet is written under: .xlsx and .csv as typed, ".xlsx" added to a name without
// an extension, and a legacy .xls (which is only ever read) written as the .xlsx beside it.
// `renamed` tells when the name differs from what was typed in more than the added extension.
QString SaveName(const QString& name, bool* renamed) {
    const QString suffix = QFileInfo(name).suffix().toLower();
    *renamed = false;
    if (suffix == QLatin1String("xlsx") || suffix == QLatin1String("csv")) return name;
    if (suffix.isEmpty()) return name + QStringLiteral(".xlsx");
    *renamed = true;
    if (suffix == QLatin1String("xls")) return name + 'x';
    return name + QStringLiteral(".xlsx");
}

// Files are written as .xlsx whatever the user typed: a workbook under another extension is
// refused or misread by spreadsheet programs.
QString WithXlsxSuffix(const QString& name) {
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == QLatin1String("xlsx")) return name;
    if (suffix == QLatin1String("xls")) return name + 'x';
    return name + QStringLiteral(".xlsx");
}

bool OpenAndReport(const QString& path) {
    if (OpenDocument(path)) return true;
    ShowError(QStringLiteral("无法用关联的程序打开文件:\n%1").arg(path));
    return false;
}

bool IsNumericCell(const SheetCell& cell) {
    if (cell.IsNumber()) return true;
    return cell.value.typeId() == QMetaType::QString && QIsNumeric(cell.value.toString());
}

}  // namespace

void SetDocumentOpener(DocumentOpener opener) { Opener() = std::move(opener); }

bool OpenDocument(const QString& path) {
    if (Opener()) return Opener()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

Sheet SheetFromGrid(const QTableWidget* grid) {
    Sheet sheet(grid->rowCount());
    for (int r = 0; r < grid->rowCount(); ++r) {
        sheet[r].resize(grid->columnCount());
        for (int c = 0; c < grid->columnCount(); ++c) {
            sheet[r][c] = CellFromText(GridText(grid, r, c));
        }
    }
    return sheet;
}

void PutSheetIntoGrid(const Sheet& sheet, QTableWidget* grid) {
    // A numeric first cell means the data starts at once; anything else, an empty corner
    // included, is a header row to skip (the round trip of a grid depends on it).
    const int start = IsNumericCell(CellAt(sheet, 0, 0)) ? 0 : 1;
    int columns = 0;
    while (!CellText(CellAt(sheet, start, columns)).isEmpty()) ++columns;
    int rows = 0;
    while (!CellText(CellAt(sheet, start + rows, 0)).isEmpty()) ++rows;

    // Data beyond the grid's size is not dropped: the grid grows to hold it.
    if (grid->rowCount() < rows + 1) grid->setRowCount(rows + 1);
    if (grid->columnCount() < columns) grid->setColumnCount(columns);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            SetGridText(grid, r + 1, c, CellText(CellAt(sheet, start + r, c)));
        }
    }
}

bool SaveGridToSpreadsheet(QTableWidget* grid, QString& fileName, bool openAfter) {
    if (!grid) {
        ShowError(QStringLiteral("文件没有保存!"));
        return false;
    }
    return SaveSheetToSpreadsheet(SheetFromGrid(grid), fileName, openAfter);
}

bool SaveSheetToSpreadsheet(const Sheet& sheet, QString& fileName, bool openAfter) {
    QString name = fileName;
    if (name.isEmpty()) {
        FileDialogRequest request;
        request.title = QStringLiteral("保存分析结果");
        request.folder = Option(option::kExcelFolder);
        request.filter = kSaveFilter;
        // The overwrite question is asked below, for the name actually written.
        request.confirmOverwrite = false;
        name = Prompt().SaveFileName(request);
        if (name.isEmpty()) return false;
    }
    bool renamed = false;
    name = QFileInfo(SaveName(name, &renamed)).absoluteFilePath();
    if (renamed) {
        const bool legacy = name.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive) &&
                            QFileInfo(name.chopped(1)).suffix().toLower() == QLatin1String("xls");
        const QString why = legacy ? QStringLiteral("旧版Excel文件(*.xls)只能读取，不能保存。")
                                   : QStringLiteral("只能保存为.xlsx或.csv文件。");
        Prompt().Message(why + QStringLiteral("\n结果将保存为:\n") + name, QStringLiteral("Tavrix"),
                         MessageIcon::Information, PromptButtons::Ok);
    }
    if (QFileInfo::exists(name) &&
        Prompt().Message(QStringLiteral("同名文件已存在!覆盖吗?"), QStringLiteral("Tavrix"),
                         MessageIcon::Question, PromptButtons::YesNo) != PromptAnswer::Yes) {
        return false;
    }
    QString error;
    const bool csv = QFileInfo(name).suffix().toLower() == QLatin1String("csv");
    if (!(csv ? WriteCsv(name, sheet, &error) : WriteXlsx(name, sheet, &error))) {
        ShowError(error);
        return false;
    }
    fileName = name;
    if (openAfter) OpenAndReport(name);
    return true;
}

bool LoadGridFromSpreadsheet(QTableWidget* grid, QString& fileName, const QString& folderKey) {
    if (!grid) return false;
    FileDialogRequest request;
    request.title = QStringLiteral("打开电子表格文件");
    request.folder = folderKey.trimmed().isEmpty() ? ProgramFolder() : Option(folderKey);
    request.filter = kOpenFilter;
    request.confirmOverwrite = false;
    const QString chosen = Prompt().OpenFileName(request);
    if (chosen.isEmpty()) return false;

    const QString name = QFileInfo(chosen).absoluteFilePath();
    QString error;
    const std::optional<Sheet> sheet = ReadSheet(name, &error);
    if (!sheet) {
        ShowError(error);
        return false;
    }
    ClearGrid(grid);
    PutSheetIntoGrid(*sheet, grid);
    grid->window()->setWindowTitle(name);
    fileName = name;
    return true;
}

bool NewSpreadsheet(const QString& fileName, const QString& startFolder) {
    QString name = fileName;
    if (name.isEmpty()) {
        FileDialogRequest request;
        request.title = QStringLiteral("新建电子表格文件");
        request.folder = startFolder.isEmpty() ? ProgramFolder() : startFolder;
        request.filter = kSaveFilter;
        request.proposed = QStringLiteral("新表格");
        // An existing file is opened, not replaced, so there is nothing to confirm.
        request.confirmOverwrite = false;
        name = Prompt().SaveFileName(request);
        if (name.isEmpty()) return false;
    }
    if (!QFileInfo(name).isFile()) name = WithXlsxSuffix(name);
    name = QFileInfo(name).absoluteFilePath();
    if (!QFileInfo(name).isFile()) {
        QString error;
        if (!WriteXlsx(name, Sheet{}, &error)) {
            ShowError(error);
            return false;
        }
    }
    return OpenAndReport(name);
}

}  // namespace tavrix
