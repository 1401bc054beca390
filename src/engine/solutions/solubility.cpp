// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/solutions/solubility.h"

#include <array>
#include <cmath>

#include "engine/number/number_text.h"

namespace tavrix::solutions {
namespace {

constexpr std::array<IonCounts, 4> kTypes = {{{1, 1}, {1, 2}, {1, 3}, {2, 3}}};

// c^n for a stoichiometric coefficient n ≥ 1, by multiplication (n is small).
double Power(double c, double n) {
    double p = c;
    for (int i = 1; i < static_cast<int>(n); ++i) p *= c;
    return p;
}

// The two ions after the complete reaction, and the tests of one step count k.
struct Search {
    double start[2];
    double initial[2];
    double nu[2];
    double pKsp;
    double ksp;  // 10^−pKsp, for the quick comparison of the ion product

    double Concentration(int i, std::int64_t k) const {
        return start[i] + nu[i] * (static_cast<double>(k) * kPrecipitationStep);
    }
    bool Exhausted(std::int64_t k) const {
        return Concentration(0, k) >= initial[0] || Concentration(1, k) >= initial[1];
    }
    bool Saturated(std::int64_t k) const {
        const double c0 = Concentration(0, k), c1 = Concentration(1, k);
        // The ion product decides at once unless it lies within a hair of Ksp: only there can
        // the rounding of the two logarithms matter, and only there are they taken. The band
        // is far wider than the logarithms' error, so the answer is that of pQ > pKsp.
        const double q = Power(c0, nu[0]) * Power(c1, nu[1]);
        if (std::isnormal(q) && std::isnormal(ksp)) {
            if (q < ksp * (1 - 1e-9)) return false;
            if (q > ksp * (1 + 1e-9)) return true;
        }
        const double pQ =
            -(nu[0] * std::log10(Concentration(0, k)) + nu[1] * std::log10(Concentration(1, k)));
        return !(pQ > pKsp);
    }
    // The step at which the search ends, one way or the other.
    bool Ends(std::int64_t k) const { return Exhausted(k) || Saturated(k); }
};

Message CheckInput(const std::vector<PrecipitationIon>& ions, float pKsp) {
    if (!(pKsp > 0)) return {"溶度积应为正数，请输入：", "提醒", MessageIcon::Question};
    if (ions.size() != 2) return {"只能计算两离子沉淀", "Tavrix", MessageIcon::None};
    for (const PrecipitationIon& ion : ions) {
        if (ion.coefficient <= 0) return {"只能计算两离子沉淀", "Tavrix", MessageIcon::None};
    }
    return {};
}

Search Prepare(const std::vector<PrecipitationIon>& ions, float pKsp) {
    Search s{};
    s.pKsp = pKsp;
    s.ksp = std::pow(10.0, -static_cast<double>(pKsp));
    for (int i = 0; i < 2; ++i) {
        s.nu[i] = ions[static_cast<size_t>(i)].coefficient;
        s.initial[i] = ions[static_cast<size_t>(i)].initial;
    }
    const int limiting = s.initial[1] / s.nu[1] < s.initial[0] / s.nu[0] ? 1 : 0;
    const double reacted = s.initial[limiting] / s.nu[limiting];
    for (int i = 0; i < 2; ++i) s.start[i] = s.initial[i] - s.nu[i] * reacted;
    s.start[limiting] = 0;
    return s;
}

PrecipitationResult Finish(const Search& s, std::int64_t k) {
    PrecipitationResult r;
    r.steps = k;
    if (s.Exhausted(k)) {
        r.message = {"不能达到", "Tavrix", MessageIcon::None};
        return r;
    }
    r.ok = true;
    r.concentrations = {s.Concentration(0, k), s.Concentration(1, k)};
    r.precipitated = RoundHalfEven((s.initial[0] - r.concentrations[0]) / s.nu[0], 5);
    return r;
}

}  // namespace

IonCounts PrecipitateType(int index) {
    if (index < 0 || index >= static_cast<int>(kTypes.size())) return kTypes[0];
    return kTypes[static_cast<size_t>(index)];
}

float MolarSolubility(IonCounts counts, float pKsp) {
    const double ksp = std::pow(10.0, -static_cast<double>(pKsp));
    const double m = counts.m, n = counts.n;
    const double s = std::pow(ksp / (std::pow(m, m) * std::pow(n, n)), 1.0 / (m + n));
    return static_cast<float>(s);
}

std::string SolubilityText(IonCounts counts, float pKsp) {
    return FormatNum(MolarSolubility(counts, pKsp), 4);
}

PrecipitationResult PrecipitationEquilibrium(const std::vector<PrecipitationIon>& ions,
                                             float pKsp) {
    PrecipitationResult r;
    r.message = CheckInput(ions, pKsp);
    if (!r.message.Empty()) return r;
    const Search s = Prepare(ions, pKsp);
    // Widen until the search has ended, then halve: [low, high] keeps Ends(low) false (or low
    // at 0, before the first step) and Ends(high) true.
    std::int64_t low = 0, high = 1;
    constexpr std::int64_t kLimit = std::int64_t{1} << 62;
    while (!s.Ends(high)) {
        if (high >= kLimit) {
            r.message = {"不能达到", "Tavrix", MessageIcon::None};
            return r;
        }
        low = high;
        high *= 2;
    }
    while (high - low > 1) {
        const std::int64_t mid = low + (high - low) / 2;
        if (s.Ends(mid)) {
            high = mid;
        } else {
            low = mid;
        }
    }
    return Finish(s, high);
}

PrecipitationResult PrecipitationByLoop(const std::vector<PrecipitationIon>& ions, float pKsp,
                                        std::int64_t maxSteps) {
    PrecipitationResult r;
    r.message = CheckInput(ions, pKsp);
    if (!r.message.Empty()) return r;
    const Search s = Prepare(ions, pKsp);
    for (std::int64_t k = 1; k <= maxSteps; ++k) {
        if (s.Ends(k)) return Finish(s, k);
    }
    r.steps = maxSteps;
    return r;
}

std::vector<std::string> PrecipitationLines(const PrecipitationResult& result) {
    std::vector<std::string> lines;
    if (!result.ok) return lines;
    for (const double c : result.concentrations) lines.push_back(ShortestText(c));
    lines.push_back("沉淀量：" + ShortestText(result.precipitated));
    return lines;
}

}  // namespace tavrix::solutions
