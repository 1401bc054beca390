// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers

// The instrument dialogs recompute on every click and repaint on every pointer move over the
// plot: fits, layouts, end points and statistics must cost nothing a person could notice, and
// painting a full grid of points must stay well inside one frame.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <string>
#include <vector>

#include "engine/instrumental/end_points.h"
#include "engine/instrumental/fit.h"
#include "engine/instrumental/plot_layout.h"
#include "engine/instrumental/statistics.h"
#include "ui/common/plot_widget.h"

namespace {

using namespace tavrix::instrumental;

// A hundred standards on a slightly noisy line, the capacity of a grid column.
void MakeSeries(Series& x, Series& y) {
    x.assign(1, 0.0f);
    y.assign(1, 0.0f);
    for (int i = 1; i <= 100; ++i) {
        x.push_back(static_cast<float>(i) * 0.7f);
        y.push_back(static_cast<float>(i) * 1.9f + static_cast<float>(i % 7) * 0.13f);
    }
}

void BM_LineFit100(benchmark::State& state) {
    Series x, y;
    MakeSeries(x, y);
    for (auto _ : state) benchmark::DoNotOptimize(LineFit(y, x));
}
BENCHMARK(BM_LineFit100);

void BM_PlotLayout100(benchmark::State& state) {
    Series x, y;
    MakeSeries(x, y);
    for (auto _ : state) benchmark::DoNotOptimize(PlotPoints(x, y));
}
BENCHMARK(BM_PlotLayout100);

std::vector<PotentiometricRow> TitrationRows() {
    std::vector<PotentiometricRow> rows;
    for (int i = 0; i < 100; ++i) {
        const double e = 200 + 300 / (1 + std::exp(-(i - 50) / 3.0));
        rows.push_back({std::to_string(i * 0.1), std::to_string(e)});
    }
    return rows;
}

// The evaluation proper: differences, the steepest step and the interpolated end point.
void BM_Potentiometric100(benchmark::State& state) {
    const PotentiometricReadings readings = ReadPotentiometricRows(TitrationRows());
    for (auto _ : state) benchmark::DoNotOptimize(PotentiometricEndPoint(readings, 100));
}
BENCHMARK(BM_Potentiometric100);

// What "计算" does beyond that: reading the typed cells and writing the four columns' texts.
void BM_Potentiometric100WithTexts(benchmark::State& state) {
    const std::vector<PotentiometricRow> rows = TitrationRows();
    for (auto _ : state) {
        const PotentiometricOutcome out = PotentiometricEndPoint(rows);
        for (size_t i = 0; i < out.steps.size(); ++i)
            benchmark::DoNotOptimize(StepTexts(out.steps[i], i == 0));
    }
}
BENCHMARK(BM_Potentiometric100WithTexts);

void BM_Analyse20(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 20; ++i) text += (i ? "/" : "") + std::to_string(98.4 + 0.01 * i);
    for (auto _ : state) benchmark::DoNotOptimize(AnalyseData(text, false));
}
BENCHMARK(BM_Analyse20);

void BM_Paint100At800x600(benchmark::State& state) {
    Series x, y;
    MakeSeries(x, y);
    tavrix::PlotWidget plot;
    plot.resize(800, 600);
    plot.PlotPoints(x, y);
    plot.AddLine(0, 0, 70, 190, Qt::blue);
    QImage image(800, 600, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        plot.Render(painter, QSize(800, 600));
    }
}
BENCHMARK(BM_Paint100At800x600)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
