// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// The reference-data windows at a big laboratory's scale: the compound manager over 10,000
// compounds, the periodic table, and an analyst's login.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "app/all_windows.h"
#include "data/analysts.h"
#include "data/compound_store.h"
#include "data/database.h"
#include "ui/common/startup.h"
#include "ui/management/frm_elements_table.h"
#include "ui/management/frm_matter.h"

namespace {

// Times the reference-data windows over 10,000 generated compounds: opening the compound manager,
// searching it, running the compound query alone, opening the periodic table and verifying an
// analyst's login. Compounds opens the current database in a temporary folder, inserts the
// compounds in one transaction and adds one analyst. Data builds it once, on first use, and every
// benchmark calls Data before its timed loop.
struct Compounds {
    QTemporaryDir dir;
    explicit Compounds(int count) {
        tavrix::data::Database& db = tavrix::data::Database::Current();
        db.Open(dir.path());
        QSqlQuery q(db.Main());
        db.Main().transaction();
        q.prepare(
            QStringLiteral("INSERT INTO \"化合物表\" (\"名称\", \"别名\", \"类别\", \"分子式\", "
                           "\"分子量\") VALUES (?, ?, ?, ?, ?)"));
        const char* formulas[] = {"H2SO4", "NaCl", "CuSO4&5H2O", "KMnO4", "C6H12O6", "Na2CO3"};
        for (int i = 0; i < count; ++i) {
            // Names are padded to five digits, so i = 5000 gives 化合物05000, the node that
            // BM_MatterOpen10k looks up.
            q.addBindValue(QStringLiteral("化合物%1").arg(i, 5, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("别名%1").arg(i));
            q.addBindValue(QStringLiteral("类别%1").arg(i % 40));
            // The formula cycles with i % 6, and the weight runs from 100 to 199 with i % 100.
            q.addBindValue(QString::fromLatin1(formulas[i % 6]));
            q.addBindValue(100.0 + i % 100);
            q.exec();
        }
        db.Main().commit();
        // This is the analyst that BM_LoginVerify signs in as.
        tavrix::data::AddAnalyst(QStringLiteral("测试员"));
    }
};

Compounds& Data() {
    static Compounds c(10000);
    return c;
}

void BM_MatterOpen10k(benchmark::State& state) {
    Data();
    for (auto _ : state) {
        // Each iteration builds, shows and destroys a window, so loading the compound list is part
        // of the timed cost.
        tavrix::FrmMatter window;
        window.show();
        benchmark::DoNotOptimize(window.Node(QStringLiteral("化合物05000")));
    }
}
BENCHMARK(BM_MatterOpen10k)->Unit(benchmark::kMillisecond);

// "查找" for a formula part that a sixth of the compounds hold, the first hit shown.
void BM_MatterSearch10k(benchmark::State& state) {
    Data();
    tavrix::FrmMatter window;
    // Widgets are found by object name, and the search text is set again before each click.
    auto* search = window.findChild<QComboBox*>(QStringLiteral("Combo2"));
    auto* find = window.findChild<QPushButton*>(QStringLiteral("Command1"));
    for (auto _ : state) {
        search->setEditText(QStringLiteral("SO4"));
        find->click();
    }
}
BENCHMARK(BM_MatterSearch10k)->Unit(benchmark::kMillisecond);

// The query alone, without filling the list and showing the first hit.
void BM_CompoundQuery10k(benchmark::State& state) {
    Data();
    for (auto _ : state)
        benchmark::DoNotOptimize(tavrix::data::SearchCompounds(QStringLiteral("SO4")));
}
BENCHMARK(BM_CompoundQuery10k)->Unit(benchmark::kMillisecond);

void BM_PeriodicTableOpen(benchmark::State& state) {
    Data();
    for (auto _ : state) {
        tavrix::FrmElementsTable window;
        window.show();
        // Passing ElementCount to DoNotOptimize keeps the opened window's work from being
        // optimised away.
        benchmark::DoNotOptimize(window.ElementCount());
    }
}
BENCHMARK(BM_PeriodicTableOpen)->Unit(benchmark::kMillisecond);

void BM_LoginVerify(benchmark::State& state) {
    Data();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            tavrix::data::VerifyLogin(QStringLiteral("测试员"), QStringLiteral("840271")));
}
BENCHMARK(BM_LoginVerify)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Set before QApplication exists, so windows need no display. QApplication may remove Qt
    // options from argv before the benchmark library parses it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tavrix::SetUpApplication(app);
    tavrix::RegisterAllWindows();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
