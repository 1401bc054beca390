// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "exchange/sheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <cmath>
#include <string>

#include "data/value_text.h"
#include "exchange/sheet_internal.h"

namespace tavrix {

namespace sheet_detail {

QString ReadFailure(const QString& path, const QString& reason) {
    return QStringLiteral("文件没有读入!\n%1\n%2").arg(QDir::toNativeSeparators(path), reason);
}

QString SaveFailure(const QString& path, const QString& reason) {
    return QStringLiteral("文件没有保存!\n%1\n%2").arg(QDir::toNativeSeparators(path), reason);
}

bool SheetBuilder::Set(qint64 row, qint64 column, const SheetCell& cell) {
    if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns) {
        error_ = QStringLiteral("单元格超出电子表格的行列范围。");
        return false;
    }
    if (cell.IsEmpty()) return true;  // empty cells need no room
    const qint64 newRows = std::max<qint64>(0, row + 1 - sheet_.size());
    const qint64 rowLength = row < sheet_.size() ? sheet_[row].size() : 0;
    const qint64 newCells = std::max<qint64>(0, column + 1 - rowLength);
    if (used_ + newRows + newCells > kMaxCells) {
        error_ = QStringLiteral("表格太大，无法读入。");
        return false;
    }
    used_ += newRows + newCells;
    SetCell(sheet_, int(row), int(column), cell);
    return true;
}

}  // namespace sheet_detail

using sheet_detail::ReadFailure;
using sheet_detail::SaveFailure;

bool SheetCell::IsNumber() const {
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int ||
           value.typeId() == QMetaType::LongLong;
}

const SheetCell& CellAt(const Sheet& sheet, int row, int column) {
    static const SheetCell empty;
    if (row < 0 || row >= sheet.size()) return empty;
    const SheetRow& r = sheet[row];
    if (column < 0 || column >= r.size()) return empty;
    return r[column];
}

void SetCell(Sheet& sheet, int row, int column, const SheetCell& cell) {
    if (row < 0 || column < 0) return;
    if (row >= sheet.size()) sheet.resize(row + 1);
    SheetRow& r = sheet[row];
    if (column >= r.size()) r.resize(column + 1);
    r[column] = cell;
}

QString CellText(const SheetCell& cell) {
    if (cell.IsEmpty()) return {};
    if (cell.value.typeId() == QMetaType::Bool) {
        return cell.value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }
    if (!cell.IsNumber()) return cell.value.toString();
    const double x = cell.value.toDouble();
    if (cell.decimals < 0 || !std::isfinite(x)) return QShortestText(x);
    const std::string pattern = cell.decimals == 0 ? "0" : "0." + std::string(cell.decimals, '0');
    return QFormatPattern(x, pattern.c_str());
}

SheetCell CellFromText(const QString& text) {
    if (text.isEmpty()) return {};
    static const QRegularExpression plain(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.([0-9]+))?$"));
    const QRegularExpressionMatch m = plain.match(text);
    if (!m.hasMatch()) return {text, -1};
    const int decimals = int(m.capturedLength(3));
    bool ok = false;
    const double x = text.toDouble(&ok);
    // "-0.00" would come back as "0.00"; a text with more digits than a double keeps would come
    // back changed; spreadsheet formats stop at 30 decimals and a double's digits long before.
    // All of these stay text.
    // A spreadsheet shows no more than 15 significant digits of a number: a longer digit string
    // (a sample number such as 2024030100000001) comes back as 2.0240301E+15.
    qsizetype significant = 0;
    bool leading = true;
    for (const QChar ch : text) {
        if (!ch.isDigit() || (leading && ch == u'0')) continue;
        leading = false;
        ++significant;
    }
    if (!ok || decimals > 15 || significant > 15 || (x == 0 && text.startsWith('-')) ||
        QString::number(x, 'f', decimals) != text) {
        return {text, -1};
    }
    return {x, decimals};
}

// ---------------------------------------------------------------------------------------------
// Dispatch by content: files exported by other systems often carry the wrong extension (an
// .xlsx workbook named ".xls"), so the first bytes decide and the extension only picks between
// text formats.

std::optional<Sheet> ReadSheet(const QString& path, QString* error) {
    const QFileInfo info(path);
    if (!info.exists() || info.isDir()) {
        *error = ReadFailure(path, QStringLiteral("文件不存在。"));
        return std::nullopt;
    }
    if (info.size() == 0) {
        *error = ReadFailure(path, QStringLiteral("文件是空的。"));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = ReadFailure(path, QStringLiteral("无法打开文件: %1").arg(file.errorString()));
        return std::nullopt;
    }
    const QByteArray head = file.read(8);
    file.close();
    if (head.startsWith("PK\x03\x04")) return ReadXlsx(path, error);
    if (head.startsWith("\xD0\xCF\x11\xE0")) return ReadXls(path, error);
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt")) {
        return ReadCsv(path, error);
    }
    if (suffix == QLatin1String("xlsx") || suffix == QLatin1String("xls")) {
        *error = ReadFailure(path, QStringLiteral("不是有效的Excel文件。"));
    } else {
        *error = ReadFailure(path, QStringLiteral("不是电子表格文件(xlsx、xls或csv)。"));
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// CSV

namespace {

std::optional<QString> DecodeText(const QByteArray& bytes, QString* reason) {
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
    if (data.contains('\0')) {
        *reason = QStringLiteral("不是文本文件。");
        return std::nullopt;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(data);
    if (!utf8.hasError()) return text;
    QStringDecoder gb("GB18030");
    if (gb.isValid()) {
        text = gb.decode(data);
        if (!gb.hasError()) return text;
    }
    *reason = QStringLiteral("文字编码无法识别(应为UTF-8)。");
    return std::nullopt;
}

bool NeedsQuotes(const QString& field) {
    if (field.isEmpty()) return false;
    // A leading U+FEFF would read back as the file's byte order mark and vanish.
    return field.contains(',') || field.contains('"') || field.contains('\n') ||
           field.contains('\r') || field.front().isSpace() || field.back().isSpace() ||
           field.front() == QChar(0xFEFF);
}

}  // namespace

std::optional<Sheet> ReadCsv(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = ReadFailure(path, QStringLiteral("无法打开文件: %1").arg(file.errorString()));
        return std::nullopt;
    }
    if (file.size() > sheet_detail::kMaxBytes) {
        *error = ReadFailure(path, QStringLiteral("文件太大，无法读入。"));
        return std::nullopt;
    }
    QString reason;
    const std::optional<QString> text = DecodeText(file.readAll(), &reason);
    if (!text) {
        *error = ReadFailure(path, reason);
        return std::nullopt;
    }

    sheet_detail::SheetBuilder builder;
    qint64 row = 0, column = 0;
    QString field;
    bool inQuotes = false, wasQuoted = false, rowHasContent = false;
    auto endField = [&]() {
        const bool ok = builder.Set(row, column, field.isEmpty() ? SheetCell{} : SheetCell{field});
        field.clear();
        wasQuoted = false;
        ++column;
        rowHasContent = true;
        return ok;
    };
    auto endRow = [&]() {
        const bool ok = endField();
        ++row;
        column = 0;
        rowHasContent = false;
        return ok;
    };

    const QString& s = *text;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (inQuotes) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < s.size() && s[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                inQuotes = false;
            }
            continue;
        }
        bool ok = true;
        if (c == '"' && field.isEmpty() && !wasQuoted) {
            inQuotes = wasQuoted = true;
            rowHasContent = true;
        } else if (c == ',') {
            ok = endField();
        } else if (c == '\r' || c == '\n') {
            ok = endRow();
            if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else {
            // Text after a closing quote, or a quote inside an unquoted field, is kept as it is:
            // hand-made files do this and the user would rather see the text than an error.
            field += c;
            rowHasContent = true;
        }
        if (!ok) {
            *error = ReadFailure(path, builder.Error());
            return std::nullopt;
        }
    }
    if (inQuotes) {
        *error = ReadFailure(path, QStringLiteral("引号不成对，文件可能不完整。"));
        return std::nullopt;
    }
    if ((rowHasContent || !field.isEmpty()) && !endRow()) {
        *error = ReadFailure(path, builder.Error());
        return std::nullopt;
    }
    return builder.Take();
}

bool WriteCsv(const QString& path, const Sheet& sheet, QString* error) {
    int columns = 0;
    for (const SheetRow& r : sheet) columns = std::max(columns, int(r.size()));
    QString out;
    for (const SheetRow& r : sheet) {
        QStringList fields;
        for (int c = 0; c < columns; ++c) {
            QString field = c < r.size() ? CellText(r[c]) : QString();
            if (NeedsQuotes(field)) field = '"' + field.replace('"', QLatin1String("\"\"")) + '"';
            fields << field;
        }
        out += fields.join(',') + QLatin1String("\r\n");
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = SaveFailure(path, QStringLiteral("无法创建文件: %1").arg(file.errorString()));
        return false;
    }
    // Every write is checked: on a full disk a write can take only part of what it was given
    // without any error, and the commit would then put a cut file in place of the old one.
    const QByteArray bytes = QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        *error = SaveFailure(path, QStringLiteral("写入失败: %1").arg(file.errorString()));
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = SaveFailure(path, QStringLiteral("写入失败: %1").arg(file.errorString()));
        return false;
    }
    return true;
}

}  // namespace tavrix
