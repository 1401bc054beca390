// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/solutions/ph.h"

#include <cmath>

#include "engine/number/number_text.h"

namespace tavrix::solutions {
namespace {

constexpr double kKw = 1e-14;

// [H+] or [OH−] of a fully dissociated acid or base; below 1e-5 mol/L the water's own ions count.
double StrongIon(double c) {
    if (c < 1e-5) return c / 2 + std::sqrt(c * c + 4 * kKw) / 2;
    return c;
}

// Hydrogen ion concentration, or NaN when the inputs make no solution.
double Hydrogen(SolutionType type, float cFloat, double pK1, double second) {
    const double c = cFloat;
    const double k1 = std::pow(10.0, -pK1);
    // [OH−] is turned into [H+] as a 32-bit float, the precision the constants are given in.
    const auto fromHydroxide = [](double oh) {
        return static_cast<double>(static_cast<float>(kKw / oh));
    };
    switch (type) {
        case SolutionType::StrongAcid:
            // A negative concentration would otherwise pass through the water correction and
            // give a plausible pH of a basic solution.
            if (c < 0) return NAN;
            return StrongIon(c);
        case SolutionType::StrongBase:
            if (c < 0) return NAN;
            return fromHydroxide(StrongIon(c));
        case SolutionType::WeakAcid:
            return std::sqrt(k1 * c);
        case SolutionType::WeakBase:
            return fromHydroxide(std::sqrt(k1 * c));
        case SolutionType::PolyproticAcid:
            return -k1 / 2 + std::sqrt(k1 * k1 / 4 + k1 * c);
        case SolutionType::PolyproticBase:
            return fromHydroxide(-k1 / 2 + std::sqrt(k1 * k1 / 4 + k1 * c));
        case SolutionType::NeutralSalt:
            return 1e-7;
        case SolutionType::AcidSalt:
            return 1e-7 * std::sqrt(c / k1);
        case SolutionType::BasicSalt:
            return fromHydroxide(1e-7 * std::sqrt(c / k1));
        case SolutionType::WeakWeakSalt:
            return 1e-7 * std::sqrt(k1 / std::pow(10.0, -second));
        case SolutionType::AmmoniaBuffer:
            return fromHydroxide(k1 * c / second);
        case SolutionType::AcetateBuffer:
            return k1 * c / second;
    }
    return NAN;
}

std::string Whole(double x) { return ShortestText(x); }

}  // namespace

Message PhCalculationError() {
    return {"数据有误，发生了计算错误!重试一次!", "Tavrix", MessageIcon::Critical};
}

PhResult PH(SolutionType type, float c, double pK1, double second) {
    PhResult r;
    const double h = Hydrogen(type, c, pK1, second);
    if (!std::isfinite(h) || h <= 0) {
        r.message = PhCalculationError();
        return r;
    }
    r.pH = -std::log10(h);
    if (!std::isfinite(r.pH)) {
        r.message = PhCalculationError();
        return r;
    }
    r.text = FormatNum(r.pH, 2);
    return r;
}

double ConcentrationTextValue(const std::string& text) {
    std::string ascii;
    ascii.reserve(text.size());
    const std::string fullWidthMinus = "－";
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, fullWidthMinus.size(), fullWidthMinus) == 0) {
            ascii += '-';
            i += fullWidthMinus.size();
        } else {
            ascii += text[i++];
        }
    }
    return Val(ascii);
}

PxResult ConvertPx(PxMode mode, double x, double molarMass) {
    PxResult r;
    if (!(x > 0) || !std::isfinite(x)) {
        r.message = {"应输入正数，如10.30", "转换", MessageIcon::Warning};
        return r;
    }
    const bool needsMass = mode == PxMode::PxToMgPerL || mode == PxMode::MgPerLToPx;
    // A negative formula weight would only reach a logarithm of a negative number.
    if (needsMass && !(molarMass > 0)) {
        r.message = {"需要输入式量!", "警告", MessageIcon::Critical};
        return r;
    }
    switch (mode) {
        case PxMode::PxToMolar:
        case PxMode::PxToMgPerL: {
            std::string molar;
            if (x == std::floor(x)) {
                molar = "1E－" + Whole(x);
            } else {
                const double e = std::floor(x) + 1;
                const double m = RoundHalfEven(std::pow(10.0, e - x), 2);
                molar = ShortestText(m) + "E－" + Whole(e);
            }
            if (mode == PxMode::PxToMolar) {
                r.text = molar;
            } else {
                r.text = ShortestText(
                    RoundHalfEven(ConcentrationTextValue(molar) * molarMass * 1000, 2));
            }
            break;
        }
        case PxMode::MolarToPx:
            r.text = ShortestText(RoundHalfEven(-std::log10(x), 2));
            break;
        case PxMode::MgPerLToPx:
            r.text = ShortestText(3 + RoundHalfEven(-std::log10(x / molarMass), 2));
            break;
    }
    return r;
}

}  // namespace tavrix::solutions
