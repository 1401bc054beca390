// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers

// The planning tools of the chemistry engine: the float solver of the linear-system window, the
// scan that finds the count digits of formulas in a text, and tavrix-cli's solve and stoich
// commands run as a user runs them (a fresh process over a file of inputs; the peak memory of
// the process is reported as max_rss_mib).

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/chem/formula.h"
#include "engine/chem/int_matrix.h"

namespace {

// A well-conditioned system of order 10: random whole numbers with a heavy diagonal.
void BM_GaussSolve10(benchmark::State& state) {
    std::mt19937 engine(1);
    std::uniform_int_distribution<int> pick(-6, 5);
    std::vector<float> a0(100), b0(10);
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j)
            a0[static_cast<std::size_t>(i * 10 + j)] = static_cast<float>(pick(engine));
        a0[static_cast<std::size_t>(i * 11)] += 40;
        b0[static_cast<std::size_t>(i)] = static_cast<float>(pick(engine));
    }
    std::vector<float> a(100), b(10);
    for (auto _ : state) {
        a = a0;
        b = b0;
        benchmark::DoNotOptimize(tavrix::chem::GaussSolve(10, a, b));
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_GaussSolve10);

// A chemical article: prose, equations, hydrates and numbers that are not counts.
std::string ChemicalText(std::size_t bytes) {
    const std::string para =
        "取 2.5000 g 试样溶于水，加入 CuSO4.5H2O 与 2KMnO4+16HCl=2KCl+2MnCl2+5Cl2+8H2O 的反应液，"
        "以 0.1 mol/L Na2S2O3 滴定至终点。Ca(OH)2 + H2SO4 = CaSO4 + 2H2O; C12H22O11, Fe2(SO4)3.\n";
    std::string text;
    text.reserve(bytes + para.size());
    while (text.size() < bytes) text += para;
    return text;
}

void BM_SubscriptScan(benchmark::State& state) {
    const std::string text = ChemicalText(1 << 20);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tavrix::chem::SubscriptRanges(text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SubscriptScan)->Unit(benchmark::kMillisecond);

std::string TempFolder() {
    char pattern[] = "/tmp/tavrix-bench-XXXXXX";
    const char* dir = mkdtemp(pattern);
    return dir ? dir : "/tmp";
}

// Runs tavrix-cli with stdin from a file and stdout to /dev/null; the child's peak memory in
// MiB, or a negative number when it did not end normally.
double RunCli(const std::vector<std::string>& args, const std::string& input) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen(input.c_str(), "r", stdin) || !std::freopen("/dev/null", "w", stdout)) {
            _exit(127);
        }
        std::vector<char*> argv;
        std::string path = TAVRIX_CLI_PATH;
        argv.push_back(path.data());
        std::vector<std::string> copy = args;
        for (std::string& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return -1;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_CliSolve100k(benchmark::State& state) {
    const std::string folder = TempFolder();
    const std::string input = folder + "/systems.txt";
    {
        std::ofstream out(input);
        std::mt19937 engine(7);
        std::uniform_int_distribution<int> pick(-6, 5);
        for (int s = 0; s < 100000; ++s) {
            for (int r = 0; r < 10; ++r) {
                for (int c = 0; c <= 10; ++c) {
                    out << (r == c ? pick(engine) + 40 : pick(engine)) << (c < 10 ? ' ' : '\n');
                }
            }
            out << '\n';
        }
    }
    double rss = 0;
    for (auto _ : state) rss = RunCli({"solve"}, input);
    state.counters["max_rss_mib"] = rss;
}
BENCHMARK(BM_CliSolve100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_CliStoich2000(benchmark::State& state) {
    const std::string folder = TempFolder();
    const std::string input = folder + "/stoich.txt";
    {
        std::ifstream equations(TAVRIX_BENCH_DATA "/equations.txt");
        std::ofstream out(input);
        std::string line;
        while (std::getline(equations, line)) {
            const std::size_t end = line.find_first_of("+=");
            std::string known = line.substr(0, end);
            std::size_t digits = 0;
            while (digits < known.size() && known[digits] >= '0' && known[digits] <= '9') ++digits;
            out << line << ' ' << known.substr(digits) << " 10\n";
        }
    }
    // The first run creates the database from the seed; it is not what a user waits for.
    RunCli({"--data-dir", folder, "stoich", "--seed", "1"}, input);
    double rss = 0;
    for (auto _ : state) rss = RunCli({"--data-dir", folder, "stoich", "--seed", "1"}, input);
    state.counters["max_rss_mib"] = rss;
}
BENCHMARK(BM_CliStoich2000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
