// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// The hot loops of the solution calculators: the precipitation search, the EDTA acid-effect
// grid and minimum pH, and marking a thousand cations on the complexation curve.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "app/all_windows.h"
#include "data/database.h"
#include "engine/solutions/edta.h"
#include "engine/solutions/solubility.h"
#include "ui/common/scaled_picture.h"
#include "ui/common/startup.h"
#include "ui/solutions/frm_edta.h"

namespace {

using tavrix::solutions::PrecipitationIon;

std::vector<PrecipitationIon> Ions(int nu0, double c0, int nu1, double c1) {
    return {{static_cast<std::int16_t>(nu0), c0}, {static_cast<std::int16_t>(nu1), c1}};
}

// The largest input a user can type: the plain loop would take about 1e9 steps.
void BM_PrecipitationWorst(benchmark::State& state) {
    const auto ions = Ions(1, 10, 1, 10);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tavrix::solutions::PrecipitationEquilibrium(ions, 0.5f));
    }
}
BENCHMARK(BM_PrecipitationWorst)->Unit(benchmark::kMicrosecond);

void BM_PrecipitationLeadIodide(benchmark::State& state) {
    const auto ions = Ions(1, 0.01, 2, 0.02);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tavrix::solutions::PrecipitationEquilibrium(ions, 8.15f));
    }
}
BENCHMARK(BM_PrecipitationLeadIodide)->Unit(benchmark::kMicrosecond);

// The step-by-step reference: steps per second.
void BM_PrecipitationPlainLoop(benchmark::State& state) {
    const auto ions = Ions(1, 0.01, 2, 0.02);  // 120962 steps
    std::int64_t steps = 0;
    for (auto _ : state) {
        const auto r = tavrix::solutions::PrecipitationByLoop(ions, 8.15f, 1'000'000);
        steps += r.steps;
        benchmark::DoNotOptimize(r);
    }
    state.SetItemsProcessed(steps);
}
BENCHMARK(BM_PrecipitationPlainLoop)->Unit(benchmark::kMillisecond);

void BM_LgAlphaGrid(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(tavrix::solutions::BuildLgAlphaGrid());
}
BENCHMARK(BM_LgAlphaGrid)->Unit(benchmark::kMicrosecond);

void BM_GetPHmin(benchmark::State& state) {
    tavrix::solutions::LgAlphaGrid();
    const float lgK = static_cast<float>(state.range(0)) / 100;
    for (auto _ : state) benchmark::DoNotOptimize(tavrix::solutions::GetPHmin(lgK));
}
// Ca, and a constant no pH qualifies for (the whole grid is searched).
BENCHMARK(BM_GetPHmin)->Arg(1069)->Arg(3200)->Unit(benchmark::kMicrosecond);

// "全显" over 1,000 cations whose PH is empty: every minimum pH computed, stored in one
// transaction and drawn; the table is emptied of PH again outside the timing.
void BM_ShowAllThousandCations(benchmark::State& state) {
    QTemporaryDir dir;
    tavrix::data::Database::Current().Open(dir.path());
    QSqlDatabase db = tavrix::data::Database::Current().Main();
    QSqlQuery q(db);
    q.exec(QStringLiteral("DELETE FROM 稳定常数"));
    db.transaction();
    q.prepare(QStringLiteral("INSERT INTO 稳定常数 (阳离子, lgK, PH) VALUES (?, ?, NULL)"));
    for (int i = 0; i < 1000; ++i) {
        q.addBindValue(QStringLiteral("M%1").arg(i));
        q.addBindValue(2.0 + i * 0.03);
        q.exec();
    }
    db.commit();
    auto window = std::make_unique<tavrix::FrmEDTA>();
    window->resize(900, 640);
    QPixmap target(900, 640);
    for (auto _ : state) {
        state.PauseTiming();
        QSqlQuery(db).exec(QStringLiteral("UPDATE 稳定常数 SET PH = NULL"));
        state.ResumeTiming();
        window->ShowAll();
        window->Plot()->render(&target);
    }
    window.reset();
    tavrix::data::Database::Current().Close();
}
BENCHMARK(BM_ShowAllThousandCations)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tavrix::SetUpApplication(app);
    tavrix::RegisterAllWindows();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
