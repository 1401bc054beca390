// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// The solution and equilibrium calculations: pH and pX, solubility and precipitation, the EDTA
// acid effect, preparation, dilution, mixing and the conversions.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/number/number_text.h"
#include "engine/solutions/conversion.h"
#include "engine/solutions/edta.h"
#include "engine/solutions/ph.h"
#include "engine/solutions/preparation.h"
#include "engine/solutions/solubility.h"

namespace tavrix::solutions {
namespace {

// This is the message a pH result carries whenever its text is empty, and it is empty for every
// successful case.
const std::string kCalcError = "数据有误，发生了计算错误!重试一次!";

// The meaning of second depends on the type. It is a second pK for the polyprotic acid and the
// weak–weak salt, and the salt concentration for the buffers, where 0 means no salt.
struct PhCase {
    SolutionType type;
    float c;
    double pK1;
    double second;
    const char* expected;  // "" for the calculation error
};

// Worked values: a weak acid at 0.1 gives (4.74 + 1) / 2 = 2.87, and at 1e-4 gives (4.74 + 4) / 2
// = 4.37. The acid salt gives (14 − 4.74 + 1) / 2 = 5.13 and the basic salt gives 14 − 5.13 =
// 8.87. The acetate buffer gives 4.74 + lg(0.1 / 0.1) = 4.74.
TEST(PhTest, TypesAndFailures) {
    using T = SolutionType;
    const PhCase cases[] = {
        {T::StrongAcid, 0.01f, 0, 0, "2.00"},
        {T::StrongAcid, 1e-8f, 0, 0, "6.98"},  // water's own ions count below 1e-5
        {T::StrongBase, 0.001f, 0, 0, "11.00"},
        {T::WeakAcid, 0.1f, 4.74, 0, "2.87"},
        {T::WeakAcid, 1e-4f, 4.74, 0, "4.37"},  // the approximation, not the exact 4.46
        {T::WeakBase, 0.1f, 4.74, 0, "11.13"},
        {T::PolyproticAcid, 0.1f, 2.12, 7.2, "1.62"},
        {T::NeutralSalt, 0, 0, 0, "7.00"},
        {T::AcidSalt, 0.1f, 4.74, 0, "5.13"},
        {T::BasicSalt, 0.1f, 4.74, 0, "8.87"},
        {T::WeakWeakSalt, 0.1f, 4.74, 4.74, "7.00"},
        {T::AmmoniaBuffer, 0.1f, 4.74, 0.1, "9.26"},
        {T::AcetateBuffer, 0.1f, 4.74, 0.1, "4.74"},
        {T::AcetateBuffer, 0.1f, 4.74, 0, ""},  // no salt: division by zero
        {T::AmmoniaBuffer, 0.1f, 4.74, 0, ""},
        {T::WeakAcid, 0, 4.74, 0, ""},  // lg 0
        {T::WeakAcid, -0.1f, 4.74, 0, ""},
        {T::StrongAcid, -0.01f, 0, 0, ""},  // would read as a base of pH 12
        {T::StrongBase, -0.01f, 0, 0, ""},
    };
    // The text and the message are checked together, so a success must leave the message empty and
    // a failure must leave the text empty.
    for (const PhCase& c : cases) {
        const PhResult r = PH(c.type, c.c, c.pK1, c.second);
        EXPECT_EQ(r.text, c.expected) << static_cast<int>(c.type) << " c=" << c.c;
        EXPECT_EQ(r.message.text, *c.expected ? "" : kCalcError);
    }
}

// Molar results are written with a full-width minus sign in the exponent. pX 4.5 gives 10^−4.5 ≈
// 3.16E−5, and times 40 × 1000 that is about 1.26 mg/L. In the other direction, 4 mg/L / 40 / 1000
// = 1e−4, which gives pX 4.
TEST(PxTest, Conversions) {
    struct Case {
        PxMode mode;
        double x, m;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {PxMode::PxToMolar, 5, 0, "1E－5", ""},
        {PxMode::PxToMolar, 4.5, 0, "3.16E－5", ""},
        {PxMode::PxToMgPerL, 4.5, 40, "1.26", ""},  // 3.16E－5 read whole, not as 3.16
        {PxMode::MolarToPx, 1e-3, 0, "3", ""},
        {PxMode::MgPerLToPx, 4, 40, "4", ""},
        {PxMode::PxToMolar, 0, 0, "", "应输入正数，如10.30"},
        {PxMode::MolarToPx, -1, 0, "", "应输入正数，如10.30"},
        {PxMode::PxToMgPerL, 4.5, 0, "", "需要输入式量!"},
        {PxMode::MgPerLToPx, 4, 0, "", "需要输入式量!"},
    };
    for (const Case& c : cases) {
        const PxResult r = ConvertPx(c.mode, c.x, c.m);
        EXPECT_EQ(r.text, c.text) << c.x;
        EXPECT_EQ(r.message.text, c.message) << c.x;
    }
    // The full-width minus form must parse back as a negative exponent, or the mg/L conversion
    // would scale 3.16 instead.
    EXPECT_DOUBLE_EQ(ConcentrationTextValue("3.16E－5"), 3.16e-5);
}

// For type 0 the solubility is √Ksp, so 10^−4.875 ≈ 1.33E−5. Type 1 matches (Ksp / 4)^(1/3), so
// 10^−4.79 gives about 0.0159.
TEST(SolubilityTest, MolarSolubility) {
    EXPECT_EQ(SolubilityText(PrecipitateType(0), 9.75f), "1.33E-5");
    EXPECT_EQ(SolubilityText(PrecipitateType(1), 4.79f), "0.0159");
    // Far below the old 6-decimal rounding, which gave 0.
    EXPECT_EQ(SolubilityText(PrecipitateType(0), 16.08f), "9.12E-9");
    EXPECT_EQ(PrecipitateType(3).m, 2);
    EXPECT_EQ(PrecipitateType(3).n, 3);
}

// The stoichiometric coefficients are narrowed to int16 to fit the ion record, and the
// concentrations are passed unchanged.
std::vector<PrecipitationIon> Ions(int nu0, double c0, int nu1, double c1) {
    return {{static_cast<std::int16_t>(nu0), c0}, {static_cast<std::int16_t>(nu1), c1}};
}

// The concentration must equal steps × 1e−8 exactly. Forming it from the count in one
// multiplication is what lets the first line read back as exactly 1.334e−5. The three lines are
// the two ion concentrations followed by the precipitate amount.
TEST(PrecipitationTest, SilverChloride) {
    const PrecipitationResult r = PrecipitationEquilibrium(Ions(1, 1, 1, 1), 9.75f);
    ASSERT_TRUE(r.ok) << r.message.text;
    EXPECT_EQ(r.steps, 1334);
    EXPECT_EQ(r.concentrations[0], 1334 * 1e-8);
    const auto lines = PrecipitationLines(r);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Val(lines[0]), 1.334e-5);  // no drift from adding 1e-8 a thousand times
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_EQ(lines[2], "沉淀量：0.99999");
}

// The stop point is where the ion product reaches Ksp: 0.00120962 × 0.00241924² ≈ 7.08e−9 ≈
// 10^−8.15.
TEST(PrecipitationTest, LeadIodideKeepsRealConcentrations) {
    const PrecipitationResult r = PrecipitationEquilibrium(Ions(1, 0.01, 2, 0.02), 8.15f);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.steps, 120962);
    EXPECT_NEAR(r.concentrations[0], 0.00120962, 1e-15);
    EXPECT_NEAR(r.concentrations[1], 0.00241924, 1e-15);  // twice [Pb], as the formula says
}

// Each case is refused with its own message: ions too dilute to reach equilibrium, a pKsp that is
// zero or negative, and any ion count other than two.
TEST(PrecipitationTest, Refusals) {
    EXPECT_EQ(PrecipitationEquilibrium(Ions(1, 1e-6, 1, 1e-6), 9.75f).message.text, "不能达到");
    EXPECT_EQ(PrecipitationEquilibrium(Ions(1, 1, 1, 1), 0).message.text,
              "溶度积应为正数，请输入：");
    EXPECT_EQ(PrecipitationEquilibrium(Ions(1, 1, 1, 1), -2).message.title, "提醒");
    std::vector<PrecipitationIon> three = Ions(1, 1, 1, 1);
    three.push_back({1, 1});
    EXPECT_EQ(PrecipitationEquilibrium(three, 9.75f).message.text, "只能计算两离子沉淀");
    EXPECT_EQ(PrecipitationEquilibrium({{1, 1}}, 9.75f).message.text, "只能计算两离子沉淀");
}

// The fast search must land on exactly the same step as the plain step-by-step loop, which is
// capped at 50,000,000 steps. The status, the message and the printed lines must agree too,
// including for the unreachable case.
TEST(PrecipitationTest, BisectionFindsTheStepOfThePlainLoop) {
    struct Case {
        int nu0;
        double c0;
        int nu1;
        double c1;
        float pKsp;
    };
    const Case cases[] = {
        {1, 1, 1, 1, 9.75f},       {1, 0.01, 2, 0.02, 8.15f}, {1, 0.5, 1, 0.1, 9.75f},
        {2, 0.1, 1, 0.3, 11.95f},  {1, 0.001, 1, 0.002, 5.f}, {1, 1e-4, 1, 1e-4, 9.f},
        {1, 1e-6, 1, 1e-6, 9.75f}, {3, 0.03, 2, 0.05, 25.f},  {1, 0.2, 3, 0.1, 16.f},
        {1, 1e-3, 1, 1, 12.f},     {2, 1e-3, 3, 1e-3, 20.f},  {1, 0.05, 1, 0.05, 7.3f},
    };
    for (const Case& c : cases) {
        const auto ions = Ions(c.nu0, c.c0, c.nu1, c.c1);
        const PrecipitationResult fast = PrecipitationEquilibrium(ions, c.pKsp);
        const PrecipitationResult loop = PrecipitationByLoop(ions, c.pKsp, 50'000'000);
        EXPECT_EQ(fast.steps, loop.steps) << c.c0 << " " << c.c1 << " " << c.pKsp;
        EXPECT_EQ(fast.ok, loop.ok);
        EXPECT_EQ(fast.message.text, loop.message.text);
        EXPECT_EQ(PrecipitationLines(fast), PrecipitationLines(loop));
    }
}

// The curve's first point lies 8 above lgαY(H) at pH 0, which is 23.64. The grid must hold more
// than 1390 points and must end at or before pH 14.
TEST(EdtaTest, AcidEffect) {
    EXPECT_DOUBLE_EQ(LgAlphaYH(0), 23.64);
    EXPECT_DOUBLE_EQ(LgAlphaYH(14), 0);
    const auto curve = EdtaCurve(kAcidEffectOffset);
    EXPECT_DOUBLE_EQ(curve.front().y, 31.64);
    EXPECT_LE(curve.back().x, 14);
    EXPECT_GT(LgAlphaGrid().size(), 1390u);
    // The quick rounding of the grid is the decimal rule at every point.
    for (const EdtaPoint& p : LgAlphaGrid()) {
        // Working down from the last pKa, term accumulates the product of 10^(pKa − pH) over the
        // pKa values taken so far. sum therefore becomes the full α = 1 + Σ of these products.
        double term = 1, sum = 1;
        for (int i = 5; i >= 0; --i) {
            term *= std::pow(10.0, static_cast<double>(kEdtaPka[i] - p.pH));
            sum += term;
        }
        // Every grid value must equal the half-even two-decimal rounding of the exactly recomputed
        // lg α.
        EXPECT_EQ(p.lgAlpha, RoundHalfEven(std::log10(sum), 2)) << p.pH;
    }
}

// A minimum pH at or above 14 is shown as 14.00, so lgK 7.5 and lgK 0 give the same text. A
// minimum that falls below zero is shown as "<0", as at lgK 32.
TEST(EdtaTest, MinimumPH) {
    struct Case {
        float lgK;
        const char* text;
    };
    const Case cases[] = {
        {7.5f, "14.00"}, {10.69f, "7.45"}, {25.1f, "1.15"},
        {16.5f, "3.91"}, {32.f, "<0"},     {0.f, "14.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(PHminText(GetPHmin(c.lgK)), c.text) << c.lgK;
}

// A point near a mark reads out that mark's own stored pH and lgK. So (7.4, 10.5) reports Ca with
// pH 7.45 and lgK 10.69. A point far from every mark, or an empty mark list, gives empty text.
TEST(EdtaTest, Readout) {
    const std::vector<CationMark> marks = {
        {"Zero", 0, 14},  // lgK 0 cannot be pointed at (and divides by zero)
        {"Ca", 10.69f, 7.45f},
        {"Open", 12, 0},
        {"Fe", 25.1f, 1.15f},
    };
    EXPECT_EQ(CationReadout(marks, 7.4, 10.5), "Ca离子：PH=7.45，lgK=10.69");
    EXPECT_EQ(CationReadout(marks, 1.16, 25), "Fe离子：PH=1.15，lgK=25.1");
    EXPECT_EQ(CationReadout(marks, 14, 0.01), "");
    EXPECT_EQ(CationReadout(marks, 3, 20), "");
    EXPECT_EQ(CationReadout({}, 7.45, 10.69), "");
}

// The molar case gives 0.1 mol/L × 1000 ml × 58.44 / 1000 = 5.844 g, shown with four decimals. A
// content of 99.5 raises this to 5.844 / 0.995 ≈ 5.8734.
TEST(PreparationTest, ReagentAmountAndVolume) {
    PreparationInput in;
    in.unit = ConcentrationUnit::MolPerL;
    in.concentration = 0.1f;
    in.volume = 1000;
    in.molarMass = 58.44;
    EXPECT_EQ(ReagentAmount(in).text, "5.8440");
    in.content = 99.5;
    EXPECT_EQ(ReagentAmount(in).text, "5.8734");
    in.molarMass = 0;
    EXPECT_EQ(ReagentAmount(in).message.text, "请输入计算式量值！");

    PreparationInput pct;
    pct.unit = ConcentrationUnit::Percent;
    pct.concentration = 10;
    pct.volume = 100;
    pct.density = 1;
    EXPECT_EQ(ReagentAmount(pct).text, "10.0000");
    // Asking for the reagent in millilitres switches the text to one decimal.
    pct.reagentInMl = true;
    EXPECT_EQ(ReagentAmount(pct).text, "10.0");
    for (const float target : {120.f, 0.f, -5.f}) {  // above the reagent, or no target
        pct.concentration = target;
        // Each of these targets must produce the incomplete-data message with a beep, for both the
        // reagent amount and the volume.
        const PreparationResult r = ReagentAmount(pct);
        EXPECT_EQ(r.message.text, "数据输入不全!") << target;
        EXPECT_TRUE(r.beep);
        EXPECT_EQ(PreparationVolume(pct).message.text, "数据输入不全!");
    }
    pct.concentration = 10;
    pct.density = 0;
    EXPECT_EQ(ReagentAmount(pct).message.text, "请输入密度值！");

    // 5 g at 10 g/L needs 0.5 L, shown as 500.0 ml. 10 g of a 10% solution with density 1 needs
    // 100.0 ml.
    PreparationInput vol;
    vol.unit = ConcentrationUnit::GramPerL;
    vol.amount = 5;
    vol.concentration = 10;
    EXPECT_EQ(PreparationVolume(vol).text, "500.0");
    vol.concentration = 0;
    EXPECT_EQ(PreparationVolume(vol).message.text, "数据输入不全!");
    pct.density = 1;
    pct.amount = 10;
    EXPECT_EQ(PreparationVolume(pct).text, "100.0");
}

// DilutionTimes inverts DilutedConcentration: giving it 16.63 returns the factor 10.0 and the same
// density tip. A zero target concentration or a zero density is refused.
TEST(PreparationTest, DilutionAndMixing) {
    const DilutionResult c = DilutedConcentration(98, 1.84, 10);
    EXPECT_EQ(c.text, "16.63");
    EXPECT_EQ(c.densityTip, "稀释后溶液密度为：1.0840");
    const DilutionResult n = DilutionTimes(98, 1.84, 16.63);
    EXPECT_EQ(n.text, "10.0");
    EXPECT_EQ(n.densityTip, "稀释后溶液密度为：1.0840");
    EXPECT_EQ(DilutionTimes(98, 1.84, 0).message.text, "数据输入不全!");
    EXPECT_EQ(DilutedConcentration(98, 0, 10).message.text, "数据输入不全!");

    // Each pair is a concentration and a quantity. (100·50 + 50·150) / (50 + 150) = 62.50, and the
    // total quantity is 200.0.
    const MixtureResult mix = MixConcentration({{100, 50}, {50, 150}});
    EXPECT_EQ(mix.concentration, "62.50");
    EXPECT_EQ(mix.quantity, "200.0");
    EXPECT_EQ(MixConcentration({{100, 0}, {50, 0}}).message.text, "请输入数量!");
}

// For these inputs the mass is 294.181 / (2 × 51.996) ≈ 2.8289. An element count of zero is
// refused with a message, and a zero formula weight gives empty text.
TEST(PreparationTest, ImpurityMass) {
    const FormulaPair k2cr2o7ForCr{294.181f, 51.996f, 2, 1};
    EXPECT_EQ(ImpurityMass(k2cr2o7ForCr, 1, 1000).text, "2.8289");
    const FormulaPair noElement{294.181f, 51.996f, 0, 1};
    EXPECT_EQ(ImpurityMass(noElement, 1, 1000).message.text, "化学式或关联主元素没有输入");
    const FormulaPair refused{0, 51.996f, 2, 1};
    EXPECT_EQ(ImpurityMass(refused, 1, 1000).text, "");
}

// Worked values: 37% at density 1.19 is 37 × 1.19 × 10 = 440.3 g/L, and dividing by 36.46 gives
// 12.076 mol/L. 0.1 g/L / 58.44 ≈ 0.00171 falls below 0.01, so it is written in the short
// scientific form. Zero stays "0.0000".
TEST(ConversionTest, Concentrations) {
    using U = ConversionUnit;
    struct Case {
        float a;
        U from, to;
        float d, m;
        const char* text;
    };
    const Case cases[] = {
        {37, U::Percent, U::GramPerL, 1.19f, 0, "440.3000"},
        {37, U::Percent, U::MolPerL, 1.19f, 36.46f, "12.0760"},
        {1, U::MolPerL, U::GramPerL, 0, 58.44f, "58.4400"},
        {1, U::MolPerL, U::Percent, 1.04f, 58.44f, "5.6190"},
        {12.3456f, U::GramPerL, U::GramPerL, 0, 0, "12.3456"},  // copied, not rounded to 3
        {0.1f, U::GramPerL, U::MolPerL, 0, 58.44f, "1.71E-3"},
        {1e-5f, U::MolPerL, U::Percent, 1, 58.44f, "5.84E-5"},
        {0, U::GramPerL, U::MolPerL, 0, 58.44f, "0.0000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConvertConcentration(c.a, c.from, c.to, c.d, c.m).text, c.text) << c.a;
    }
    // Any conversion that needs a density or formula weight it was not given is refused with this
    // message, even when the amount itself is zero.
    const std::string zero = "密度或者式量不能为零!";
    EXPECT_EQ(ConvertConcentration(37, U::Percent, U::MolPerL, 1.19f, 0).message.text, zero);
    EXPECT_EQ(ConvertConcentration(37, U::Percent, U::GramPerL, 0, 0).message.text, zero);
    EXPECT_EQ(ConvertConcentration(0, U::Percent, U::GramPerL, 1, 0).message.text, zero);
    EXPECT_EQ(ConvertConcentration(2, U::GramPerL, U::Percent, 0, 0).message.title, "浓度单位变换");
}

// The factor is 2 × 55.845 / 159.687 ≈ 0.6994, and a content of 80 converts to 80 × 0.6994 ≈
// 55.95. A zero content or a zero element mass is refused with a message.
TEST(ConversionTest, FactorAndContent) {
    const FormulaPair fe2o3ToFe{159.687f, 55.845f, 2, 1};
    EXPECT_EQ(ConversionFactor(fe2o3ToFe, true).text, "0.6994");
    const FactorResult content = ConvertContent(fe2o3ToFe, true, 80);
    EXPECT_EQ(content.content, "55.95");
    EXPECT_EQ(ConversionFactor(fe2o3ToFe, false).message.text, "化学式或关联主元素没有输入");
    EXPECT_EQ(ConversionFactor({159.687f, 55.845f, 0, 1}, true).message.title, "换算系数");
    EXPECT_EQ(ConvertContent(fe2o3ToFe, true, 0).message.text,
              "化学式或关联主元素或浓度没有输入！");
    EXPECT_EQ(ConvertContent({159.687f, 0, 2, 1}, true, 80).message.text,
              "化学式或关联主元素没有输入");
}

}  // namespace
}  // namespace tavrix::solutions
