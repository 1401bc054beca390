// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The spreadsheet harnesses: the bytes are a file of the given kind; what is read must save
// and read back as the same cells (same kind, same text), or fail to save with a message.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>

#include "exchange/sheet.h"
#include "fuzz/fuzz_check.h"

namespace tavrix::fuzz {

inline const QTemporaryDir& FuzzFolder() {
    static const QTemporaryDir folder(QDir::tempPath() + "/tavrix-fuzz-XXXXXX");
    return folder;
}

inline void ExpectSameCells(const Sheet& written, const Sheet& read) {
    int rows = int(std::max(written.size(), read.size()));
    int columns = 0;
    for (const SheetRow& row : written) columns = std::max(columns, int(row.size()));
    for (const SheetRow& row : read) columns = std::max(columns, int(row.size()));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const SheetCell& a = CellAt(written, r, c);
            const SheetCell& b = CellAt(read, r, c);
            FUZZ_CHECK(a.IsEmpty() == b.IsEmpty() && a.IsNumber() == b.IsNumber() &&
                           CellText(a) == CellText(b),
                       "cell (%d, %d) written \"%s\" read \"%s\"", r, c, qPrintable(CellText(a)),
                       qPrintable(CellText(b)));
        }
    }
}

// Reads the bytes as a file with this extension, then writes what was read with `write` into a
// file with extension `saveAs` and reads that back.
template <typename Read, typename Write>
int RoundTrip(const std::uint8_t* data, std::size_t size, const char* extension, Read read,
              const char* saveAs, Write write) {
    const QTemporaryDir& folder = FuzzFolder();
    FUZZ_CHECK(folder.isValid(), "no temporary folder");
    const QString input = folder.filePath(QStringLiteral("input.") + extension);
    {
        QFile file(input);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write input");
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    QString error;
    const std::optional<Sheet> sheet = read(input, &error);
    if (!sheet) {
        FUZZ_CHECK(!error.isEmpty(), "read failed without a message");
        return 0;
    }
    const QString output = folder.filePath(QStringLiteral("saved.") + saveAs);
    QFile::remove(output);
    if (!write(output, *sheet, &error)) {
        FUZZ_CHECK(!error.isEmpty(), "save failed without a message");
        return 0;
    }
    const std::optional<Sheet> again = ReadSheet(output, &error);
    FUZZ_CHECK(again.has_value(), "saved file does not read back: %s", qPrintable(error));
    ExpectSameCells(*sheet, *again);
    return 0;
}

}  // namespace tavrix::fuzz
