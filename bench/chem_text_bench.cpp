// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers

// "规范书写" of the chemical-text window on an article of a megabyte: the digits of every formula
// lowered in the rich-text box, formatting kept.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextEdit>
#include <string>

#include "ui/chem/frm_chem_text.h"

namespace {

QString Article(int bytes) {
    const QString para = QString::fromUtf8(
        "取 2.5000 g 试样溶于水，加入 CuSO4.5H2O 与 2KMnO4+16HCl=2KCl+2MnCl2+5Cl2+8H2O 的反应液，"
        "以 0.1 mol/L Na2S2O3 滴定至终点。Ca(OH)2 + H2SO4 = CaSO4 + 2H2O; C12H22O11, Fe2(SO4)3.\n");
    QString text;
    while (text.toUtf8().size() < bytes) text += para.repeated(64);
    return text;
}

void BM_LowerFormulaDigits1MB(benchmark::State& state) {
    const QString text = Article(1 << 20);
    QTextEdit box;
    for (auto _ : state) {
        state.PauseTiming();
        box.setPlainText(text);
        state.ResumeTiming();
        tavrix::LowerFormulaDigits(&box);
    }
}
BENCHMARK(BM_LowerFormulaDigits1MB)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
