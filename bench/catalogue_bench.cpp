// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// Building the catalogue tree of a big laboratory, and choosing a product and a method in it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "app/all_windows.h"
#include "catalogue_fixture.h"
#include "data/database.h"
#include "data/method_parameters.h"
#include "ui/common/startup.h"
#include "ui/workbench/frm_main.h"

namespace {

// Times the main workbench over a generated catalogue of 50,000 methods: reloading the tree,
// clicking a product node, clicking a method node and computing a titration. Workbench fills a
// temporary folder with MakeLargeCatalogue, then opens FrmMain on it and calls FormLoad. Big keeps
// one such workbench, shared by all four benchmarks.
struct Workbench {
    QTemporaryDir dir;
    std::unique_ptr<tavrix::FrmMain> main;
    explicit Workbench(int methods) {
        tavrix::bench::MakeLargeCatalogue(dir.path(), methods);
        main = std::make_unique<tavrix::FrmMain>(dir.path());
        main->FormLoad();
    }
};

// Built on the first call and reused by every later benchmark, so only the first one pays for
// building the catalogue.
Workbench& Big() {
    static Workbench w(50000);
    return w;
}

void BM_LoadData50k(benchmark::State& state) {
    Workbench& w = Big();
    for (auto _ : state) w.main->LoadData();
}
BENCHMARK(BM_LoadData50k)->Unit(benchmark::kMillisecond);

void BM_ProductClick50k(benchmark::State& state) {
    Workbench& w = Big();
    // Product 250 exists: 50,000 methods at 100 per product make 500 products, and their numbers
    // are zero-padded to five digits.
    QTreeWidgetItem* node = w.main->FindNode(QStringLiteral("品名_产品00250(工业)"));
    for (auto _ : state) w.main->TvChem_NodeClick(node);
}
BENCHMARK(BM_ProductClick50k)->Unit(benchmark::kMillisecond);

void BM_MethodClick50k(benchmark::State& state) {
    Workbench& w = Big();
    QTreeWidgetItem* node = w.main->FindNode(QStringLiteral("方法_25001"));
    for (auto _ : state) w.main->TvChem_NodeClick(node);
}
BENCHMARK(BM_MethodClick50k)->Unit(benchmark::kMillisecond);

// "分析计算" on a titration method of the big catalogue: inputs read, the replicate computed,
// written with the row's mean and deviation, coloured and shown.
void BM_CalculateTitration50k(benchmark::State& state) {
    Workbench& w = Big();
    // Loads ids upward from 25001 until one is a titration; the loop also ends when Load finds no
    // method.
    int id = 25001;
    while (true) {
        const auto method = tavrix::data::MethodStore::Load(id);
        if (!method || method->type == tavrix::AnalysisType::Titration) break;
        ++id;
    }
    w.main->TvChem_NodeClick(w.main->FindNode(QStringLiteral("方法_%1").arg(id)));
    const auto type = [&w](const char* box, const char* text) {
        w.main->findChild<QLineEdit*>(QString::fromLatin1(box))->setText(QString::fromLatin1(text));
    };
    // The inputs are typed once, so every timed Calculate works on the same values.
    type("Text9", "49.04");
    type("Text1", "0.7000");
    type("Text2", "1");
    type("Text3", "0.5");
    type("Text4", "27.90");
    for (auto _ : state) w.main->Calculate();
}
BENCHMARK(BM_CalculateTitration50k)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Set before QApplication exists, so that windows can be built without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tavrix::SetUpApplication(app);
    tavrix::RegisterAllWindows();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
