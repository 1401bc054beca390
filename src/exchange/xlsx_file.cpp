// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// .xlsx files: written with libxlsxwriter, read by unpacking the parts with minizip and walking
// their XML with QXmlStreamReader. Only what a grid needs is read: the first worksheet's
// values (shared and inline strings, numbers, booleans, cached formula results) and, from the
// styles, how many fixed decimals a number is shown with.

#include <minizip/unzip.h>
#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>
#include <filesystem>
#include <memory>

#include "data/value_text.h"
#include "exchange/sheet.h"
#include "exchange/sheet_internal.h"

namespace tavrix {

using sheet_detail::ReadFailure;
using sheet_detail::SaveFailure;

namespace {

// ---------------------------------------------------------------------------------------------
// Reading the zip container

struct UnzCloser {
    void operator()(void* zip) const { unzClose(zip); }
};
using ZipHandle = std::unique_ptr<void, UnzCloser>;

// The uncompressed bytes of one part; nullopt when it is missing or broken.
std::optional<QByteArray> ReadPart(unzFile zip, const QString& name, QString* reason) {
    const QByteArray entry = name.toUtf8();
    if (unzLocateFile(zip, entry.constData(), 2 /* case-insensitive */) != UNZ_OK) {
        *reason = QStringLiteral("缺少工作簿部件 %1。").arg(name);
        return std::nullopt;
    }
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(zip) != UNZ_OK) {
        *reason = QStringLiteral("压缩数据损坏(%1)。").arg(name);
        return std::nullopt;
    }
    if (info.uncompressed_size > quint64(sheet_detail::kMaxBytes)) {
        unzCloseCurrentFile(zip);
        *reason = QStringLiteral("表格太大，无法读入。");
        return std::nullopt;
    }
    QByteArray data;
    data.reserve(qsizetype(info.uncompressed_size));
    char buffer[65536];
    int n = 0;
    // The sizes in the zip directory are not trusted: the cap holds however much inflates.
    while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) {
        data.append(buffer, n);
        if (data.size() > sheet_detail::kMaxBytes) {
            n = UNZ_BADZIPFILE;
            break;
        }
    }
    const int closed = unzCloseCurrentFile(zip);  // reports a CRC mismatch
    if (n < 0 || closed != UNZ_OK) {
        *reason = QStringLiteral("压缩数据损坏，文件可能不完整(%1)。").arg(name);
        return std::nullopt;
    }
    return data;
}

// ---------------------------------------------------------------------------------------------
// Workbook structure

struct Relationship {
    QString type;
    QString target;  // a part name inside the package
};

// A relationship target resolved against the folder of the part that names it.
QString ResolveTarget(const QString& baseFolder, const QString& target) {
    if (target.startsWith('/')) return QDir::cleanPath(target.mid(1));
    if (baseFolder.isEmpty()) return QDir::cleanPath(target);
    return QDir::cleanPath(baseFolder + '/' + target);
}

QHash<QString, Relationship> ParseRelationships(const QByteArray& xml, const QString& baseFolder,
                                                QString* reason) {
    QHash<QString, Relationship> rels;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("Relationship")) {
            const auto a = x.attributes();
            if (a.value(QLatin1String("TargetMode")) == QLatin1String("External")) continue;
            rels.insert(a.value(QLatin1String("Id")).toString(),
                        {a.value(QLatin1String("Type")).toString(),
                         ResolveTarget(baseFolder, a.value(QLatin1String("Target")).toString())});
        }
    }
    if (x.hasError()) *reason = QStringLiteral("工作簿结构损坏(关系表)。");
    return rels;
}

// Relationship ids of the workbook's sheets, in the workbook's order.
QStringList ParseSheetIds(const QByteArray& xml, QString* reason) {
    QStringList ids;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement() || x.name() != QLatin1String("sheet")) continue;
        // The id attribute lives in the relationships namespace, whose URI differs between the
        // transitional and strict dialects: match it by its local name and a prefix.
        for (const QXmlStreamAttribute& a : x.attributes()) {
            if (a.name() == QLatin1String("id") && !a.prefix().isEmpty()) {
                ids << a.value().toString();
                break;
            }
        }
    }
    if (x.hasError()) *reason = QStringLiteral("工作簿结构损坏(工作表目录)。");
    return ids;
}

// Text of the current element and its <t> descendants, leaving out phonetic runs (<rPh>),
// which repeat the reading of East Asian text and are not part of the value.
QString CollectText(QXmlStreamReader& x) {
    QString text;
    int depth = 1;
    int phoneticDepth = 0;
    while (depth > 0 && !x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == QLatin1String("t") && phoneticDepth == 0) {
                text += x.readElementText();  // consumes the end of <t> too
                continue;
            }
            ++depth;
            if (x.name() == QLatin1String("rPh") || phoneticDepth > 0) ++phoneticDepth;
        } else if (x.isEndElement()) {
            --depth;
            if (phoneticDepth > 0) --phoneticDepth;
        }
    }
    return text;
}

// OOXML writes characters that XML cannot hold (control characters, U+FFFE, U+FFFF, a lone
// surrogate) as "_xHHHH_", and the "_" of a literal text that would read as such an escape as
// "_x005F_". Only these are decoded, left to right: other "_xHHHH_" texts are read as they
// stand, as LibreOffice reads them.
// (A carriage return is escaped too: XML readers turn line ends into plain line feeds.)
bool NeedsEscape(char16_t code) {
    return code < 0x20 ? code != u'\t' && code != u'\n'
                       : code == 0xFFFE || code == 0xFFFF || (code >= 0xD800 && code <= 0xDFFF);
}

bool DecodedOnRead(char16_t code) {
    return code < 0x20 || code == 0x5F || code == 0xFFFE || code == 0xFFFF ||
           (code >= 0xD800 && code <= 0xDFFF);
}

// The 4 hex digits of an "_xHHHH_" starting at `at`, or -1.
int EscapeAt(QStringView text, qsizetype at) {
    if (at + 7 > text.size() || text[at] != u'_' || text[at + 1] != u'x' || text[at + 6] != u'_') {
        return -1;
    }
    int code = 0;
    for (qsizetype k = at + 2; k < at + 6; ++k) {
        const int digit = QStringLiteral("0123456789abcdef").indexOf(text[k].toLower());
        if (digit < 0) return -1;
        code = code * 16 + digit;
    }
    return code;
}

QString DecodeEscapes(const QString& text) {
    if (!text.contains(QLatin1String("_x"))) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const int code = EscapeAt(text, i);
        if (code >= 0 && DecodedOnRead(char16_t(code))) {
            out += QChar(char16_t(code));
            i += 7;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// The text as it goes into the file, so that DecodeEscapes gives back exactly what was typed.
// Control characters other than tab and line breaks, U+FFFE, U+FFFF and unpaired surrogates
// become "_xHHHH_"; a "_" that begins something that reads as an escape becomes "_x005F_".
QString EncodeEscapes(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool pairedHigh = QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                                QChar::isLowSurrogate(text[i + 1].unicode());
        if (pairedHigh) {
            out += text[i];
            out += text[++i];
        } else if (NeedsEscape(c)) {
            out += QLatin1String("_x") +
                   QString::number(int(c), 16).toUpper().rightJustified(4, u'0') + u'_';
        } else if (c == u'_' && EscapeAt(text, i) >= 0) {
            out += QLatin1String("_x005F_");
        } else {
            out += text[i];
        }
    }
    return out;
}

QStringList ParseSharedStrings(const QByteArray& xml, QString* reason) {
    QStringList strings;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("si")) {
            strings << DecodeEscapes(CollectText(x));
        }
    }
    if (x.hasError()) *reason = QStringLiteral("共享字符串表损坏。");
    return strings;
}

// Fixed decimals of a number format code, -1 when it is not a plain "0", "0.00", "#,##0.00"
// style format (percentages, dates and exponent forms show the value's shortest text instead).
int FormatDecimals(const QString& code) {
    QString first = code.section(';', 0, 0);
    static const QRegularExpression padding(QStringLiteral("_."));
    first.remove(padding);
    first = first.trimmed();
    static const QRegularExpression fixed(QStringLiteral("^[#,]*0(\\.(0+))?$"));
    const auto m = fixed.match(first);
    return m.hasMatch() ? int(m.capturedLength(2)) : -1;
}

// Fixed decimals of every cell style (index = the cell's "s" attribute).
QVector<int> ParseStyleDecimals(const QByteArray& xml, QString* reason) {
    QHash<int, int> formatDecimals = {{1, 0}, {2, 2}, {3, 0}, {4, 2}};  // built-in formats
    QVector<int> styles;
    QXmlStreamReader x(xml);
    bool inCellXfs = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            const auto a = x.attributes();
            if (x.name() == QLatin1String("numFmt")) {
                formatDecimals.insert(
                    a.value(QLatin1String("numFmtId")).toInt(),
                    FormatDecimals(a.value(QLatin1String("formatCode")).toString()));
            } else if (x.name() == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (inCellXfs && x.name() == QLatin1String("xf")) {
                styles << formatDecimals.value(a.value(QLatin1String("numFmtId")).toInt(), -1);
            }
        } else if (x.isEndElement() && x.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    if (x.hasError()) *reason = QStringLiteral("样式表损坏。");
    return styles;
}

// "BC12" → column 54, row 11 (both from 0). False for anything else.
bool ParseCellReference(QStringView ref, qint64* row, qint64* column) {
    qsizetype i = 0;
    qint64 col = 0;
    while (i < ref.size() && ref[i].isUpper() && ref[i].unicode() < 128 && i < 4) {
        col = col * 26 + (ref[i].unicode() - 'A' + 1);
        ++i;
    }
    if (i == 0 || i == ref.size()) return false;
    bool ok = false;
    const qint64 r = ref.mid(i).toLongLong(&ok);
    if (!ok || r < 1 || ref[i] == '+' || ref[i] == '-') return false;
    *row = r - 1;
    *column = col - 1;
    return true;
}

struct WorkbookParts {
    QStringList sharedStrings;
    QVector<int> styleDecimals;
};

std::optional<Sheet> ParseWorksheet(const QByteArray& xml, const WorkbookParts& parts,
                                    QString* reason) {
    sheet_detail::SheetBuilder builder;
    QXmlStreamReader x(xml);
    qint64 row = -1, column = -1;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        if (x.name() == QLatin1String("row")) {
            const QStringView r = x.attributes().value(QLatin1String("r"));
            bool ok = false;
            const qint64 n = r.toLongLong(&ok);
            if (!r.isEmpty() && (!ok || n < 1)) {
                *reason = QStringLiteral("工作表损坏(行号无效)。");
                return std::nullopt;
            }
            row = r.isEmpty() ? row + 1 : n - 1;
            column = -1;
            continue;
        }
        if (x.name() != QLatin1String("c")) continue;

        const auto a = x.attributes();
        const QStringView ref = a.value(QLatin1String("r"));
        if (ref.isEmpty()) {
            ++column;
        } else if (!ParseCellReference(ref, &row, &column)) {
            *reason = QStringLiteral("工作表损坏(单元格位置 %1 无效)。").arg(ref.toString());
            return std::nullopt;
        }
        if (row < 0) row = 0;
        const QString type = a.value(QLatin1String("t")).toString();
        const int style = a.value(QLatin1String("s")).toInt();

        QString v;
        bool hasValue = false;
        while (x.readNextStartElement()) {
            if (x.name() == QLatin1String("v")) {
                v = x.readElementText();
                hasValue = true;
            } else if (x.name() == QLatin1String("is")) {
                v = CollectText(x);
                hasValue = true;
            } else {
                x.skipCurrentElement();
            }
        }
        if (!hasValue) continue;

        SheetCell cell;
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = v.trimmed().toInt(&ok);
            if (!ok || index < 0 || index >= parts.sharedStrings.size()) {
                *reason = QStringLiteral("工作表损坏(共享字符串编号无效)。");
                return std::nullopt;
            }
            cell.value = parts.sharedStrings[index];
        } else if (type == QLatin1String("b")) {
            cell.value = v.trimmed() == QLatin1String("1");
        } else if (type.isEmpty() || type == QLatin1String("n")) {
            bool ok = false;
            const double number = v.trimmed().toDouble(&ok);
            if (ok) {
                cell.value = number;
                cell.decimals = style >= 0 && style < parts.styleDecimals.size()
                                    ? parts.styleDecimals[style]
                                    : -1;
            } else {
                cell.value = v;  // not a number after all: keep what the file says
            }
        } else {
            // inlineStr, str (a formula's text result), e (an error such as "#DIV/0!"), d (an
            // ISO date): shown as the text they hold.
            cell.value = DecodeEscapes(v);
        }
        if (!builder.Set(row, column, cell)) {
            *reason = builder.Error();
            return std::nullopt;
        }
    }
    if (x.hasError()) {
        *reason = QStringLiteral("工作表损坏(%1)。").arg(x.errorString());
        return std::nullopt;
    }
    return builder.Take();
}

}  // namespace

std::optional<Sheet> ReadXlsx(const QString& path, QString* error) {
    QString reason;
    auto fail = [&](const QString& why) {
        *error = ReadFailure(path, why);
        return std::nullopt;
    };
    const QByteArray encoded = QFile::encodeName(path);
    ZipHandle zip(unzOpen64(encoded.constData()));
    if (!zip) return fail(QStringLiteral("不是有效的Excel 2007文件(xlsx)，或文件不完整。"));

    // The package's own relationships name the workbook part; "xl/workbook.xml" everywhere in
    // practice, and assumed when a writer left them out.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    if (const auto packageRels = ReadPart(zip.get(), QStringLiteral("_rels/.rels"), &reason)) {
        for (const Relationship& rel : ParseRelationships(*packageRels, QString(), &reason)) {
            if (rel.type.endsWith(QLatin1String("/officeDocument"))) workbookPart = rel.target;
        }
    }
    reason.clear();
    const QFileInfo workbookName(workbookPart);
    const QString workbookFolder =
        workbookName.path() == QLatin1String(".") ? QString() : workbookName.path();
    const QString relsPart = (workbookFolder.isEmpty() ? QString() : workbookFolder + '/') +
                             QStringLiteral("_rels/") + workbookName.fileName() +
                             QStringLiteral(".rels");

    const auto workbookRelsXml = ReadPart(zip.get(), relsPart, &reason);
    if (!workbookRelsXml) return fail(reason);
    const auto rels = ParseRelationships(*workbookRelsXml, workbookFolder, &reason);
    if (!reason.isEmpty()) return fail(reason);
    const auto workbookXml = ReadPart(zip.get(), workbookPart, &reason);
    if (!workbookXml) return fail(reason);
    const QStringList sheetIds = ParseSheetIds(*workbookXml, &reason);
    if (!reason.isEmpty()) return fail(reason);

    QString sheetPart;
    for (const QString& id : sheetIds) {
        const Relationship rel = rels.value(id);
        // Chart sheets hold no cells; the first worksheet is the one a grid wants.
        if (rel.type.endsWith(QLatin1String("/worksheet"))) {
            sheetPart = rel.target;
            break;
        }
    }
    if (sheetPart.isEmpty()) return fail(QStringLiteral("工作簿中没有工作表。"));

    WorkbookParts parts;
    for (const Relationship& rel : rels) {
        const bool strings = rel.type.endsWith(QLatin1String("/sharedStrings"));
        const bool styles = rel.type.endsWith(QLatin1String("/styles"));
        if (!strings && !styles) continue;
        const auto xml = ReadPart(zip.get(), rel.target, &reason);
        if (!xml) return fail(reason);
        if (strings)
            parts.sharedStrings = ParseSharedStrings(*xml, &reason);
        else
            parts.styleDecimals = ParseStyleDecimals(*xml, &reason);
        if (!reason.isEmpty()) return fail(reason);
    }

    const auto sheetXml = ReadPart(zip.get(), sheetPart, &reason);
    if (!sheetXml) return fail(reason);
    std::optional<Sheet> sheet = ParseWorksheet(*sheetXml, parts, &reason);
    if (!sheet) return fail(reason);
    return sheet;
}

namespace {

int FilledCells(const Sheet& sheet) {
    int n = 0;
    for (const SheetRow& row : sheet)
        for (const SheetCell& cell : row) n += cell.IsEmpty() || CellText(cell).isEmpty() ? 0 : 1;
    return n;
}

// Whether a written file reads back whole: readable, and as many filled cells as were written.
bool HoldsEveryCell(const QString& file, const Sheet& written) {
    QString error;
    const std::optional<Sheet> back = ReadXlsx(file, &error);
    return back && FilledCells(*back) == FilledCells(written);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Writing

namespace {

QString WriteReason(lxw_error code) {
    switch (code) {
        case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
            return QStringLiteral("单元格文字超过32767个字符。");
        case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
            return QStringLiteral("表格超出电子表格的行列范围。");
        case LXW_ERROR_CREATING_XLSX_FILE:
        case LXW_ERROR_CREATING_TMPFILE:
            return QStringLiteral("无法创建文件(文件夹不可写或磁盘已满)。");
        default:
            return QStringLiteral("写入失败(%1)。").arg(QString::fromUtf8(lxw_strerror(code)));
    }
}

// Cell formats by fixed decimals; libxlsxwriter owns them with the workbook.
class NumberFormats {
  public:
    explicit NumberFormats(lxw_workbook* workbook) : workbook_(workbook) {}
    lxw_format* For(const SheetCell& cell) {
        const double x = cell.value.toDouble();
        int decimals = cell.decimals;
        // General shows whole numbers of 12 digits and more in exponent form; "0" keeps them.
        const bool longWhole = std::fabs(x) >= 1e11 && std::fabs(x) < 1e15 && x == std::trunc(x);
        if (decimals <= 0 && longWhole)
            decimals = 0;
        else if (decimals <= 0)
            return nullptr;
        lxw_format*& format = formats_[decimals];
        if (!format) {
            format = workbook_add_format(workbook_);
            const QByteArray code =
                decimals == 0 ? QByteArray("0") : "0." + QByteArray(decimals, '0');
            format_set_num_format(format, code.constData());
        }
        return format;
    }

  private:
    lxw_workbook* workbook_;
    QMap<int, lxw_format*> formats_;
};

lxw_error WriteCell(lxw_worksheet* sheet, NumberFormats& formats, int row, int column,
                    const SheetCell& cell) {
    if (cell.IsEmpty()) return LXW_NO_ERROR;
    const auto r = lxw_row_t(row);
    const auto c = lxw_col_t(column);
    if (row >= sheet_detail::kMaxRows || column >= sheet_detail::kMaxColumns) {
        return LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
    }
    if (cell.value.typeId() == QMetaType::Bool) {
        return worksheet_write_boolean(sheet, r, c, cell.value.toBool(), nullptr);
    }
    if (cell.IsNumber() && std::isfinite(cell.value.toDouble())) {
        return worksheet_write_number(sheet, r, c, cell.value.toDouble(), formats.For(cell));
    }
    const QByteArray text = EncodeEscapes(CellText(cell)).toUtf8();
    return worksheet_write_string(sheet, r, c, text.constData(), nullptr);
}

}  // namespace

bool WriteXlsx(const QString& path, const Sheet& sheet, QString* error) {
    const QFileInfo target(path);
    if (target.isDir()) {
        *error = SaveFailure(path, QStringLiteral("同名的文件夹已存在。"));
        return false;
    }
    if (!target.absoluteDir().exists()) {
        *error = SaveFailure(path, QStringLiteral("文件夹不存在。"));
        return false;
    }
    // A name of our own rather than QTemporaryFile: the library creates the file, so it gets
    // the permissions every new document gets.
    QString tempName;
    do {
        tempName = target.absolutePath() +
                   QStringLiteral("/.~%1.%2.tmp")
                       .arg(target.completeBaseName())
                       .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
    } while (QFileInfo::exists(tempName));

    const QByteArray encoded = QFile::encodeName(tempName);
    lxw_workbook* workbook = workbook_new(encoded.constData());
    if (!workbook) {
        *error = SaveFailure(path, QStringLiteral("内存不足。"));
        return false;
    }
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, "Sheet1");
    NumberFormats formats(workbook);
    lxw_error failed = worksheet ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    for (int r = 0; r < sheet.size() && failed == LXW_NO_ERROR; ++r) {
        for (int c = 0; c < sheet[r].size() && failed == LXW_NO_ERROR; ++c) {
            failed = WriteCell(worksheet, formats, r, c, sheet[r][c]);
        }
    }
    const lxw_error closed = workbook_close(workbook);  // frees the workbook in every case
    if (failed == LXW_NO_ERROR) failed = closed;
    if (failed != LXW_NO_ERROR) {
        QFile::remove(tempName);
        *error = SaveFailure(path, WriteReason(failed));
        return false;
    }
    // The library does not notice a write that came up short (a full disk, in the package or
    // in its own scratch files), and can close a smaller but well-formed file that lost cells.
    // The file is read back and must hold every cell before it replaces anything.
    if (!HoldsEveryCell(tempName, sheet)) {
        QFile::remove(tempName);
        *error = SaveFailure(path, QStringLiteral("写入失败(磁盘可能已满)。"));
        return false;
    }

    // Put the complete file in place in one step; the old file stays until then and passes its
    // permissions on.
    if (target.exists()) QFile::setPermissions(tempName, QFile::permissions(path));
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(tempName.toStdU16String()),
                            std::filesystem::path(target.absoluteFilePath().toStdU16String()), ec);
    if (ec) {
        QFile::remove(tempName);
        *error = SaveFailure(path, QStringLiteral("无法替换文件(可能正被其他程序使用)。"));
        return false;
    }
    return true;
}

}  // namespace tavrix
