// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/determinations/determinations.h"

#include <cmath>

#include "engine/number/number_text.h"

namespace tavrix {
namespace {

// NaOH, Na2CO3 and NaHCO3 as the analysts' tables give them, in whole numbers.
constexpr double kNaOH = 40;
constexpr double kNa2CO3 = 106;
constexpr double kNaHCO3 = 84;

// Temperature correction of the conductivity: 2 % per degree away from 25 °C.
constexpr double kAlpha = 0.02;
constexpr double kReferenceTemperature = 25;
// Converts temperature-corrected conductivity into dissolved solids in g/L.
constexpr double kSolidsFactor = 0.75;

// Every notice built here carries the title "提示" and the Critical icon.
Message Notice(const char* text) { return Message{text, "提示", MessageIcon::Critical}; }
Message Incomplete() { return Notice("数据没有输入完全!"); }
Message DensityMissing() { return Notice("请输入密度值!"); }
Message MolarMassMissing() { return Notice("请输入摩尔量值!"); }
Message BadSampleUnit() { return Notice("样品单位只能是ml或g!"); }

bool AllFinite(std::initializer_list<double> values) {
    for (const double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// Lowers ASCII letters only; other bytes, including multi-byte UTF-8, pass unchanged.
std::string Lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

enum class ResultUnit { Percent, GramsPerLitre, MilligramsPerLitre, MolesPerLitre, Other };

ResultUnit ReadResultUnit(std::string_view text) {
    // Compared exactly after trimming, unlike sample units: "g/l" or "MOL/L" read as Other.
    const std::string t(Trim(text, kLineBlanks));
    if (t == "%") return ResultUnit::Percent;
    if (t == "g/L") return ResultUnit::GramsPerLitre;
    if (t == "mg/L") return ResultUnit::MilligramsPerLitre;
    if (t == "mol/L") return ResultUnit::MolesPerLitre;
    return ResultUnit::Other;
}

}  // namespace

Message InputErrorMessage() { return Message{"数据输入错误!请检查", "警告", MessageIcon::Warning}; }

PycnometerResult PycnometerDensity(const PycnometerInput& in) {
    PycnometerResult r;
    double numerator = 0;
    double divisor = 0;
    // Liquid mode gives ρ = (m2 − m1)/V. Solid mode gives ρ = m·ρm/(m1 + m − m2), using the medium
    // the sample displaces. Example: m=5, ρm=1, m1=50, m2=53 gives 5/2 = 2.5.
    if (in.mode == PycnometerMode::Liquid) {
        r.sampleMass = in.m2 - in.m1;
        numerator = r.sampleMass;
        divisor = in.volume;
    } else {
        numerator = in.sample * in.mediumDensity;
        divisor = in.m1 + in.sample - in.m2;
    }
    const double density = numerator / divisor;
    // A zero divisor is checked explicitly, because a zero numerator over it would give NaN and a
    // non-zero one an infinity.
    if (divisor == 0 || !std::isfinite(density)) {
        r.message = InputErrorMessage();
        return r;
    }
    r.ok = true;
    r.density = density;
    return r;
}

std::string WeighingByDifferenceText(double w1, double w2) {
    // The absolute value makes the order of the two weighings irrelevant.
    return FormatPattern(std::fabs(w1 - w2), "###0.0000");
}

EquivalenceResult EquivalenceCalc(EquivalenceTarget target, double c1, double v1, double c2,
                                  double v2) {
    EquivalenceResult r;
    // Finding C2 divides by V2, finding V2 divides by C2. Example: C1=0.1, V1=25, V2=50 gives
    // C2=0.05.
    const double divisor = target == EquivalenceTarget::C2 ? v2 : c2;
    const double value = c1 * v1 / divisor;
    if (divisor == 0 || !std::isfinite(value)) {
        r.message = InputErrorMessage();
        return r;
    }
    r.ok = true;
    r.value = value;
    r.text = FormatNum(value, target == EquivalenceTarget::C2 ? 4 : 2);
    return r;
}

SampleUnit ReadSampleUnit(std::string_view text) {
    const std::string t = Lower(std::string(Trim(text, kLineBlanks)));
    if (t == "ml") return SampleUnit::Ml;
    if (t == "g") return SampleUnit::G;
    return SampleUnit::Other;
}

std::optional<bool> DensityNeeded(std::string_view resultUnit, std::string_view sampleUnit) {
    const SampleUnit sample = ReadSampleUnit(sampleUnit);
    // An unknown sample unit or result unit gives no answer, so the density box is left as it is.
    if (sample == SampleUnit::Other) return std::nullopt;
    const ResultUnit unit = ReadResultUnit(resultUnit);
    if (unit == ResultUnit::Other) return std::nullopt;
    if (unit == ResultUnit::Percent) return sample == SampleUnit::Ml;
    return sample == SampleUnit::G;
}

namespace {

// Sample volume in ml or sample mass in g for the result unit, or the message that stops the
// calculation.
struct SampleSize {
    double amount = 0;
    Message message;
};

SampleSize SampleSizeFor(ResultUnit unit, SampleUnit sampleUnit, double sample, double density) {
    SampleSize s;
    if (sampleUnit == SampleUnit::Other) {
        s.message = BadSampleUnit();
        return s;
    }
    // Percent needs a mass and the concentrations need a volume, so only a conversion needs the
    // density. A negative or NaN density is not refused here.
    const bool needsDensity =
        unit == ResultUnit::Percent ? sampleUnit == SampleUnit::Ml : sampleUnit == SampleUnit::G;
    if (needsDensity && density == 0) {
        s.message = DensityMissing();
        return s;
    }
    if (unit == ResultUnit::Percent) {
        // A sample in ml becomes grams as density·volume. For concentrations, grams become ml as
        // mass/density.
        s.amount = sampleUnit == SampleUnit::G ? sample : density * sample;
    } else {
        s.amount = sampleUnit == SampleUnit::Ml ? sample : sample / density;
    }
    return s;
}

void FillTexts(ThreeResults& r) {
    // Uses r.digits, so the caller must set the digits before filling the texts.
    for (int i = 0; i < 3; ++i) r.texts[i] = FormatNum(r.values[i], r.digits);
}

}  // namespace

ThreeResults MixedAlkaliCalc(const MixedAlkaliInput& in) {
    ThreeResults r;
    // One of the two volumes may be 0: V2 = 0 is hydroxide alone, V1 = 0 hydrogen carbonate
    // alone, the textbook outcomes of the double-indicator titration. Both 0 is no titration.
    if (in.v0 == 0 || in.c == 0 || (in.v1 == 0 && in.v2 == 0)) {
        r.message = Incomplete();
        return r;
    }
    // mmol of HCl taken by each component.
    double n[3] = {0, 0, 0};
    // With V1 ≥ V2, the excess V1 − V2 is hydroxide and V2 is carbonate. Otherwise V1 is carbonate
    // and V2 − V1 is hydrogen carbonate. Example: c=0.1, V1=20, V2=15 gives 0.5 mmol NaOH and 1.5
    // mmol Na2CO3.
    if (in.v1 >= in.v2) {
        n[0] = in.c * (in.v1 - in.v2);
        n[1] = in.c * in.v2;
    } else {
        n[1] = in.c * in.v1;
        n[2] = in.c * (in.v2 - in.v1);
    }
    // mmol times g/mol gives mg: 0.5·40 = 20 mg and 1.5·106 = 159 mg in the example.
    const double mg[3] = {kNaOH * n[0], kNa2CO3 * n[1], kNaHCO3 * n[2]};

    const ResultUnit unit = ReadResultUnit(in.resultUnit);
    if (unit == ResultUnit::Other) {
        r.message = InputErrorMessage();
        return r;
    }
    const SampleSize size = SampleSizeFor(unit, ReadSampleUnit(in.sampleUnit), in.v0, in.density);
    if (!size.message.Empty()) {
        r.message = size.message;
        return r;
    }
    for (int i = 0; i < 3; ++i) {
        switch (unit) {
            case ResultUnit::MolesPerLitre:
                // mmol per ml equals mol per litre.
                r.values[i] = n[i] / size.amount;
                break;
            case ResultUnit::GramsPerLitre:
                r.values[i] = mg[i] / (size.amount / 1000) / 1000;
                break;
            case ResultUnit::MilligramsPerLitre:
                r.values[i] = mg[i] / (size.amount / 1000);
                break;
            default:
                // mg per g divided by 10 is a percentage: 159 mg in 10 g gives 1.59.
                r.values[i] = mg[i] / size.amount / 10;
                break;
        }
    }
    // Catches any non-finite value left by an extreme sample amount.
    if (!AllFinite({r.values[0], r.values[1], r.values[2]})) {
        r.message = InputErrorMessage();
        return r;
    }
    r.digits = unit == ResultUnit::MolesPerLitre ? 4 : 2;
    r.ok = true;
    FillTexts(r);
    return r;
}

AmmoniumResult AmmoniumCalc(const AmmoniumInput& in) {
    AmmoniumResult r;
    // Only the divisors are checked; a zero concentration or titre simply gives 0.
    if (in.vx0 == 0 || in.vs == 0 || in.va == 0) {
        r.message = InputErrorMessage();
        return r;
    }
    // mmol per ml equals mol/L. Free ammonia comes from the aliquot, scaled by the dilution vd/vs.
    r.alkalinity = in.cA * in.vA0 / in.vx0;
    r.total = in.cB * in.vB / in.vx0;
    r.freeAmmonia = in.cA * in.vA1 * (in.vd / in.vs) / in.va;
    // Carbonate is half of the alkalinity not taken by free ammonia; nitrate is the total less the
    // alkalinity.
    r.carbonate = (r.alkalinity - r.freeAmmonia) / 2;
    r.nitrate = r.total - r.alkalinity;
    if (!AllFinite({r.alkalinity, r.total, r.freeAmmonia, r.carbonate, r.nitrate})) {
        r.message = InputErrorMessage();
        return r;
    }
    r.ok = true;
    return r;
}

std::string AmmoniumText(double value) { return FormatPattern(value, "###0.0000"); }

bool MolarMassNeeded(std::string_view resultUnit) {
    // Also true for an unknown unit, so that box stays editable.
    return ReadResultUnit(resultUnit) != ResultUnit::MolesPerLitre;
}

OneResult IonMeterCalc(const IonMeterInput& in) {
    OneResult r;
    // A pX of exactly 0 counts as an empty box and cannot be calculated.
    if (in.sample == 0 || in.volume == 0 || in.pX == 0) {
        r.message = Incomplete();
        return r;
    }
    const ResultUnit unit = ReadResultUnit(in.resultUnit);
    if (unit == ResultUnit::Other) {
        r.message = InputErrorMessage();
        return r;
    }
    // Example: pX 3 gives 0.001 mol/L. In 100 ml that is 0.1 mmol, and with M=35.45 it is 3.545
    // mg.
    const double cx = std::pow(10.0, -in.pX);  // mol/L in the prepared solution
    const double mmol = cx * in.volume;
    const double mg = in.molarMass * mmol;
    const SampleSize size =
        SampleSizeFor(unit, ReadSampleUnit(in.sampleUnit), in.sample, in.density);
    if (!size.message.Empty()) {
        r.message = size.message;
        return r;
    }
    // A mass unit with no molar mass would show 0 as if it were a result.
    if (unit != ResultUnit::MolesPerLitre && in.molarMass == 0) {
        r.message = MolarMassMissing();
        return r;
    }
    int digits = 2;
    switch (unit) {
        case ResultUnit::MolesPerLitre:
            r.value = mmol / size.amount;
            digits = 4;
            break;
        case ResultUnit::GramsPerLitre:
            r.value = mg / size.amount;
            break;
        case ResultUnit::MilligramsPerLitre:
            // mg per ml is g/L, so mg/L needs a further factor of 1000.
            r.value = mg * 1000 / size.amount;
            break;
        default:
            r.value = mg / size.amount / 10;
            break;
    }
    if (!std::isfinite(r.value)) {
        r.message = InputErrorMessage();
        return r;
    }
    r.ok = true;
    r.text = FormatNum(r.value, digits);
    return r;
}

OneResult ConductivityCalc(const ConductivityInput& in) {
    OneResult r;
    // For D25, 30 °C gives factor 1.1. For solids it gives 0.9.
    const double dt = in.temperature - kReferenceTemperature;
    double value = 0;
    if (in.item == ConductivityItem::D25) {
        const double factor = 1 + kAlpha * dt;
        // The factor reaches 0 at −25 °C. Below that, division would flip the sign or fail.
        if (!(factor > 0)) {
            r.message = InputErrorMessage();
            return r;
        }
        value = in.dilution * in.cellConstant * in.reading / factor;
    } else {
        const double factor = 1 - kAlpha * dt;
        // The solids factor reaches 0 at 75 °C.
        if (!(factor > 0)) {
            r.message = InputErrorMessage();
            return r;
        }
        value = in.dilution * in.reading * in.cellConstant * kSolidsFactor * factor;
        if (in.item == ConductivityItem::SolidsPercent) {
            if (in.density == 0) {
                r.message = Message{"请原液输入密度！", "提醒", MessageIcon::Warning};
                return r;
            }
            // g/L to percent: dividing by 1000·ρ g/L and multiplying by 100 leaves /10/ρ.
            value = value / 10 / in.density;
        }
    }
    if (!std::isfinite(value)) {
        r.message = InputErrorMessage();
        return r;
    }
    r.ok = true;
    // The stored value is the rounded one, so the text and the value agree.
    r.value = RoundHalfEven(value, 2);
    r.text = ShortestText(r.value);
    return r;
}

}  // namespace tavrix
