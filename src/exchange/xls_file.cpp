// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// Legacy Excel 97-2003 (.xls) workbooks, read with FreeXL. Laboratories keep years of these
// files; they are only read, never written.

#include <freexl.h>

#include <QFile>
#include <QFileInfo>

#include "exchange/sheet.h"
#include "exchange/sheet_internal.h"

namespace tavrix {

namespace {

QString FreeXlReason(int code) {
    switch (code) {
        case FREEXL_FILE_NOT_FOUND:
            return QStringLiteral("文件不存在或无法读取。");
        case FREEXL_INSUFFICIENT_MEMORY:
            return QStringLiteral("内存不足。");
        case FREEXL_UNSUPPORTED_CHARSET:
        case FREEXL_INVALID_CHARACTER:
            return QStringLiteral("文件的文字编码无法识别。");
        default:
            return QStringLiteral("不是有效的Excel 97-2003文件(xls)，或文件已损坏。");
    }
}

// Closes the handle on every path out; FreeXL wants it closed even after a failed open.
struct FreeXlHandle {
    const void* handle = nullptr;
    ~FreeXlHandle() {
        if (handle) freexl_close(handle);
    }
};

}  // namespace

std::optional<Sheet> ReadXls(const QString& path, QString* error) {
    auto fail = [&](const QString& why) {
        *error = sheet_detail::ReadFailure(path, why);
        return std::nullopt;
    };
    if (QFileInfo(path).size() > sheet_detail::kMaxBytes) {
        return fail(QStringLiteral("文件太大，无法读入。"));
    }
    FreeXlHandle xls;
    const QByteArray encoded = QFile::encodeName(path);
    if (const int rc = freexl_open(encoded.constData(), &xls.handle); rc != FREEXL_OK) {
        return fail(FreeXlReason(rc));
    }
    unsigned int password = FREEXL_UNKNOWN;
    if (freexl_get_info(xls.handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
        password == FREEXL_BIFF_OBFUSCATED) {
        return fail(QStringLiteral("文件有密码保护。"));
    }
    unsigned int sheets = 0;
    if (freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0) {
        return fail(QStringLiteral("工作簿中没有工作表。"));
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (int rc = freexl_select_active_worksheet(xls.handle, 0); rc != FREEXL_OK) {
        return fail(FreeXlReason(rc));
    }
    if (int rc = freexl_worksheet_dimensions(xls.handle, &rows, &columns); rc != FREEXL_OK) {
        return fail(FreeXlReason(rc));
    }
    if (qint64(rows) * columns > sheet_detail::kMaxCells) {
        return fail(QStringLiteral("表格太大，无法读入。"));
    }

    sheet_detail::SheetBuilder builder;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue v{};
            if (int rc = freexl_get_cell_value(xls.handle, r, c, &v); rc != FREEXL_OK) {
                return fail(FreeXlReason(rc));
            }
            SheetCell cell;
            switch (v.type) {
                case FREEXL_CELL_INT:
                    cell.value = double(v.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    cell.value = v.value.double_value;
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    // Dates and times come as ISO texts ("2024-03-01"), which is how a grid
                    // shows them best.
                    cell.value = QString::fromUtf8(v.value.text_value);
                    break;
                default:
                    break;  // FREEXL_CELL_NULL
            }
            if (!builder.Set(r, c, cell)) return fail(builder.Error());
        }
    }
    return builder.Take();
}

}  // namespace tavrix
