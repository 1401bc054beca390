// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/solutions/preparation.h"

#include <cmath>

#include "engine/number/number_text.h"

namespace tavrix::solutions {
namespace {

Message Incomplete() { return {"数据输入不全!", "Tavrix", MessageIcon::Warning}; }
Message NeedDensity() { return {"请输入密度值！", "Tavrix", MessageIcon::Warning}; }
Message NeedMolarMass() { return {"请输入计算式量值！", "Tavrix", MessageIcon::Warning}; }

// Only message and beep are set; value stays 0 and every text empty, which callers can rely on for
// a failure.
template <class Result>
Result Failure(Message m, bool beep) {
    Result r;
    r.message = std::move(m);
    r.beep = beep;
    return r;
}

// Mixing a reagent of P % with water only reaches concentrations up to P, and only positive
// ones: anything else would report a negative or impossible amount.
bool PercentReachable(double content, double target) { return target > 0 && target <= content; }

}  // namespace

PreparationResult ReagentAmount(const PreparationInput& in) {
    const double p = in.content, v = in.volume, c = in.concentration, d = in.density;
    double mass = 0;
    switch (in.unit) {
        case ConcentrationUnit::Percent:
            if (d == 0) return Failure<PreparationResult>(NeedDensity(), false);
            if (!PercentReachable(p, c)) return Failure<PreparationResult>(Incomplete(), true);
            // P % reagent diluted with water to C %. Example: P = 98, C = 10, d = 1.84, V = 100
            // gives 1.84·88/10 = 16.192, then 100·1.84/17.192 ≈ 10.70 g.
            mass = v * d / (1 + d * (p - c) / c);
            break;
        case ConcentrationUnit::MolPerL:
            if (in.molarMass == 0) return Failure<PreparationResult>(NeedMolarMass(), false);
            // c·V/1000 mol times M gives grams of pure substance, divided by P/100 for the
            // reagent. Example: 0.1 mol/L, 1000 ml, M = 40, P = 100 gives 4 g.
            mass = c * v * in.molarMass / (10 * p);
            break;
        case ConcentrationUnit::GramPerL:
            // Neither g/L nor mg/L guards P; a P of 0 gives an infinite mass, caught below as
            // incomplete input.
            mass = c * v / (10 * p);
            break;
        case ConcentrationUnit::MgPerL:
            mass = c * v / (10000 * p);
            break;
    }
    PreparationResult r;
    if (in.reagentInMl) {
        // A reagent measured in ml needs the density for every unit, not only for %.
        if (d == 0) return Failure<PreparationResult>(NeedDensity(), false);
        r.value = mass / d;
    } else {
        r.value = mass;
    }
    if (!std::isfinite(r.value)) return Failure<PreparationResult>(Incomplete(), true);
    r.text = FormatNum(r.value, in.reagentInMl ? 1 : 4);
    return r;
}

PreparationResult PreparationVolume(const PreparationInput& in) {
    const double p = in.content, c = in.concentration, d = in.density;
    // A measured volume is turned into a mass by the density, which it therefore needs.
    if (in.reagentInMl && d == 0) return Failure<PreparationResult>(NeedDensity(), false);
    const double mass = in.reagentInMl ? d * in.amount : in.amount;
    double volume = 0;
    switch (in.unit) {
        case ConcentrationUnit::Percent: {
            if (d == 0) return Failure<PreparationResult>(NeedDensity(), false);
            if (!PercentReachable(p, c)) return Failure<PreparationResult>(Incomplete(), true);
            const double reagentVolume = in.reagentInMl ? in.amount : in.amount / d;
            // The inverse of the percent formula in ReagentAmount. Example: 10.70 g at d = 1.84 is
            // 5.815 ml, times 17.192 gives about 100 ml.
            volume = reagentVolume * (1 + d * (p - c) / c);
            break;
        }
        case ConcentrationUnit::MolPerL:
            if (in.molarMass == 0) return Failure<PreparationResult>(NeedMolarMass(), false);
            // The inverse of the mol/L formula of ReagentAmount; a C of 0 makes the volume
            // infinite, caught below.
            volume = 10 * mass * p / (c * in.molarMass);
            break;
        case ConcentrationUnit::GramPerL:
            volume = 10 * mass * p / c;
            break;
        case ConcentrationUnit::MgPerL:
            volume = 10000 * mass * p / c;
            break;
    }
    if (!std::isfinite(volume)) return Failure<PreparationResult>(Incomplete(), true);
    PreparationResult r;
    r.value = volume;
    r.text = FormatNum(volume, 1);
    return r;
}

namespace {

std::string DensityTip(double density, double shownTimes) {
    // The diluted density, taken as water and reagent mixing by volume. Example: d = 1.84 diluted
    // 4 times gives 1 + 0.84/4 = 1.2100.
    return "稀释后溶液密度为：" + FormatNum(1 + (density - 1) / shownTimes, 4);
}

}  // namespace

DilutionResult DilutedConcentration(double content, double density, double times) {
    // Computed before the checks; a bad input is caught by the finiteness test. Example: 98 % at d
    // = 1.84 diluted 4 times gives 98·1.84/4.84 ≈ 37.26 %.
    const double c = content * density / (times + density - 1);
    // Without a density or a positive factor there is nothing to dilute.
    if (!(density > 0) || !(times > 0) || !std::isfinite(c)) {
        return Failure<DilutionResult>(Incomplete(), true);
    }
    DilutionResult r;
    r.value = c;
    r.text = FormatNum(c, 2);
    r.densityTip = DensityTip(density, times);
    return r;
}

DilutionResult DilutionTimes(double content, double density, double target) {
    // The inverse of DilutedConcentration. Example: 98 % at d = 1.84 to 37.26 % gives 1 + 4.84 −
    // 1.84 ≈ 4.0.
    const double n = 1 + content * density / target - density;
    if (!(density > 0) || !std::isfinite(n) || target == 0) {
        return Failure<DilutionResult>(Incomplete(), true);
    }
    DilutionResult r;
    r.value = n;
    r.text = FormatNum(n, 1);
    // The tip uses the factor as displayed, not the exact one; a factor that displays as 0 would
    // divide by zero in the tip.
    const double shown = Val(r.text);
    if (shown == 0) return Failure<DilutionResult>(Incomplete(), true);
    r.densityTip = DensityTip(density, shown);
    return r;
}

MixtureResult MixConcentration(const std::vector<MixtureRow>& rows) {
    MixtureResult r;
    double q = 0, amount = 0;
    for (const MixtureRow& row : rows) {
        q += row.quantity;
        // Each product is taken in double. Example: 2 units of 10 and 3 of 20 give 80/5 = 16.
        amount += static_cast<double>(row.quantity) * static_cast<double>(row.concentration);
    }
    if (q == 0) {
        r.message = {"请输入数量!", "提示", MessageIcon::Warning};
        return r;
    }
    r.concentration = FormatNum(amount / q, 2);
    r.quantity = FormatNum(q, 1);
    return r;
}

bool PairUsable(const FormulaPair& pair) {
    return pair.weight0 > 0 && pair.weight1 > 0 && pair.count0 > 0 && pair.count1 > 0;
}

Message FormulaMissing(const char* title) {
    return {"化学式或关联主元素没有输入", title, MessageIcon::Warning};
}

PreparationResult ImpurityMass(const FormulaPair& pair, double gramsPerL, double volume) {
    if (!PairUsable(pair)) return Failure<PreparationResult>(FormulaMissing("Tavrix"), false);
    PreparationResult r;
    const double m0 = pair.weight0, m1 = pair.weight1;
    // Example: 1 g/L of Fe (M1 = 55.845, N1 = 1) in 1000 ml, weighed as Fe2O3 (M0 = 159.69, N0 =
    // 2), gives 159.69/111.69 ≈ 1.4298 g.
    r.value = gramsPerL * volume / 1000 * m0 * pair.count1 / (pair.count0 * m1);
    r.text = FormatNum(r.value, 4);
    return r;
}

}  // namespace tavrix::solutions
