// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// Writing and reading a big result grid as a spreadsheet file.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "exchange/sheet.h"

namespace {

// Times writing a 10,000-row grid to an xlsx file and reading it back. BigSheet gives each row
// three text cells and seven numbers. The read benchmark writes the file once, before its loop.
tavrix::Sheet BigSheet(int rows) {
    tavrix::Sheet sheet;
    for (int r = 0; r < rows; ++r) {
        tavrix::SheetRow row;
        row.append(tavrix::CellFromText(QStringLiteral("指标%1").arg(r)));
        row.append(tavrix::CellFromText(QStringLiteral("≥98.5")));
        row.append(tavrix::CellFromText(QStringLiteral("氢氧化钠滴定法")));
        for (int c = 0; c < 7; ++c)
            row.append(
                tavrix::CellFromText(QString::number(98.0 + (r * 7 + c) % 100 / 100.0, 'f', 2)));
        sheet.append(row);
    }
    return sheet;
}

void BM_WriteXlsx10k(benchmark::State& state) {
    const tavrix::Sheet sheet = BigSheet(10000);
    QTemporaryDir dir;
    QString error;
    // Each iteration overwrites the same file.
    for (auto _ : state) tavrix::WriteXlsx(dir.filePath("big.xlsx"), sheet, &error);
}
BENCHMARK(BM_WriteXlsx10k)->Unit(benchmark::kMillisecond);

void BM_ReadXlsx10k(benchmark::State& state) {
    QTemporaryDir dir;
    QString error;
    tavrix::WriteXlsx(dir.filePath("big.xlsx"), BigSheet(10000), &error);
    for (auto _ : state)
        benchmark::DoNotOptimize(tavrix::ReadSheet(dir.filePath("big.xlsx"), &error));
}
BENCHMARK(BM_ReadXlsx10k)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // QCoreApplication is enough, because no widget is built here.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
