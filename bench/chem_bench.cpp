// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers

// Balancing is the chemistry engine's hot loop (each try rebuilds and reduces the element
// matrix), and the formula-weight calculator weighs every compound of a large laboratory's
// compound table when it fills its lists: both must stay far below what a person notices.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../tests/engine/chem/shipped_tables.h"
#include "engine/chem/balance.h"
#include "engine/chem/formula.h"

namespace {

using namespace tavrix::chem;

// A thousand formulas in the shapes a compound table holds: salts with groups, hydrates,
// double salts; half of them typed in lower case so that case correction has work to do.
std::vector<std::string> CompoundFormulas() {
    const char* cations[] = {"Na", "K",  "NH4", "Ca", "Mg", "Fe", "Cu", "Zn", "Al", "Ba",
                             "Co", "Ni", "Mn",  "Cr", "Pb", "Ag", "Sr", "Li", "Cd", "Hg"};
    const int charges[] = {1, 1, 1, 2, 2, 3, 2, 2, 3, 2, 2, 2, 2, 3, 2, 1, 2, 1, 2, 2};
    const char* anions[] = {"Cl", "NO3",    "SO4",  "CO3",   "PO4",
                            "OH", "CH3COO", "C2O4", "Cr2O7", "Fe(CN)6"};
    const int anionCharges[] = {1, 1, 2, 2, 3, 1, 1, 2, 2, 4};
    const char* hydrates[] = {"", "&H2O", "&2H2O", "&5H2O", "&6H2O"};
    std::vector<std::string> formulas;
    for (int c = 0; c < 20; ++c) {
        for (int a = 0; a < 10; ++a) {
            for (int h = 0; h < 5; ++h) {
                // Neutral salt: the charges cross over as counts.
                const int p = anionCharges[a];
                const int q = charges[c];
                const std::string cation = std::string(cations[c]).size() > 2
                                               ? "(" + std::string(cations[c]) + ")"
                                               : cations[c];
                std::string f = cation + (p > 1 ? std::to_string(p) : "") + "(" + anions[a] + ")" +
                                (q > 1 ? std::to_string(q) : "") + hydrates[h];
                if ((c + a + h) % 2 == 1) {
                    for (char& ch : f) ch = static_cast<char>(std::tolower(ch));
                }
                formulas.push_back(f);
            }
        }
    }
    return formulas;
}

// The shipped list with its index, as the program's windows and tavrix-cli weigh.
FormulaContext ProgramContext(bool caseCorrection) {
    static const ReplacementIndex index(testing::ShippedReplacements());
    FormulaContext context = testing::Context(caseCorrection, &testing::ShippedReplacements());
    context.replacementIndex = &index;
    return context;
}

// Weighs every formula once per iteration, counting formulas as items.
void WeighAll(benchmark::State& state, const std::vector<std::string>& formulas,
              const FormulaContext& context) {
    for (auto _ : state) {
        float total = 0;
        for (const std::string& typed : formulas) {
            std::string formula = typed;
            total += FormulaWeight(formula, context).weight;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(formulas.size()));
}

void BM_FormulaWeightThousandCompounds(benchmark::State& state) {
    const std::vector<std::string> formulas = CompoundFormulas();
    // Argument 1: with case correction and the shipped replacement list, as windows weigh.
    WeighAll(state, formulas, ProgramContext(state.range(0) == 1));
}
BENCHMARK(BM_FormulaWeightThousandCompounds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BalanceLargeEquation(benchmark::State& state) {
    const FormulaContext context = testing::Context(false);
    std::uint64_t seed = 1;
    for (auto _ : state) {
        std::string equation =
            "(Cr(N2H4CO)6)4(Cr(CN)6)3+KMnO4+H2SO4=K2Cr2O7+MnSO4+CO2+KNO3+K2SO4+H2O";
        benchmark::DoNotOptimize(BalanceEquation(equation, context, seed++));
    }
}
BENCHMARK(BM_BalanceLargeEquation)->Unit(benchmark::kMicrosecond);

void BM_BalanceSeveralSolutions(benchmark::State& state) {
    const FormulaContext context = testing::Context(false);
    std::uint64_t seed = 1;
    for (auto _ : state) {
        std::string equation = "CO+H2+O2=CO2+H2O";
        benchmark::DoNotOptimize(BalanceEquation(equation, context, seed++));
    }
}
BENCHMARK(BM_BalanceSeveralSolutions)->Unit(benchmark::kMicrosecond);

// Dependent leading species: the elimination takes its pivots further right at once.
void BM_BalanceDependentLeadingSpecies(benchmark::State& state) {
    const FormulaContext context = testing::Context(false);
    for (auto _ : state) {
        std::string equation = "H2+H2+O2+N2+NH3=H2O+NO2";
        benchmark::DoNotOptimize(BalanceEquation(equation, context, 1));
    }
}
BENCHMARK(BM_BalanceDependentLeadingSpecies)->Unit(benchmark::kMicrosecond);

// Formulas as a script pipes them through tavrix-cli mass: mostly typed correctly, with case
// correction on. The figure to watch is items per second on one core.
void BM_FormulaWeightTypedList(benchmark::State& state) {
    const std::vector<std::string> formulas = {
        "NaCl",  "H2SO4",      "CuSO4&5H2O", "KMnO4",     "K2Cr2O7",       "CH3COOH",  "Na2CO3",
        "CaCO3", "HNO3",       "NH4Cl",      "Fe2(SO4)3", "C6H12O6",       "KHC8H4O4", "Na2S2O3",
        "AgNO3", "BaCl2",      "H2O",        "(NH4)2SO4", "K4Fe(CN)6",     "Ca(OH)2",  "kclo3",
        "Co2O3", "MgSO4&7H2O", "NaOH",       "H3PO4",     "Na2B4O7&10H2O", "ZnO",      "CO2",
    };
    WeighAll(state, formulas, ProgramContext(true));
}
BENCHMARK(BM_FormulaWeightTypedList);

}  // namespace

BENCHMARK_MAIN();
