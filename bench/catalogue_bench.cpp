// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// Building the catalogue tree of a big laboratory, and choosing a product and a method in it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "catalogue_fixture.h"
#include "data/database.h"
#include "ui/common/startup.h"
#include "ui/workbench/frm_main.h"

namespace {

struct Workbench {
    QTemporaryDir dir;
    std::unique_ptr<tavrix::FrmMain> main;
    explicit Workbench(int methods) {
        tavrix::bench::MakeLargeCatalogue(dir.path(), methods);
        main = std::make_unique<tavrix::FrmMain>(dir.path());
        main->FormLoad();
    }
};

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

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tavrix::SetUpApplication(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
