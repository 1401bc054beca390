// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// The general laboratory calculators, without windows: the analysts' worked examples first, then
// the inputs that must be refused rather than shown as a result.

#include "engine/determinations/determinations.h"

#include <gtest/gtest.h>

#include "engine/number/number_text.h"

namespace tavrix {
namespace {

// In liquid mode the sample mass is m2 − m1 = 49.95 in a volume of 50, giving 0.9990. In solid
// mode the 8 g sample displaces m1 + 8 − m2 = 2.8 of medium, so the density is 8 / 2.8 × 0.9982 =
// 2.8520.
TEST(PycnometerTest, LiquidAndSolidWorkedExamples) {
    PycnometerInput liquid;
    liquid.volume = 50;
    liquid.m1 = 20.1000;
    liquid.m2 = 70.0500;
    const PycnometerResult l = PycnometerDensity(liquid);
    ASSERT_TRUE(l.ok);
    // ShortestText prints the mass without padding zeros, unlike FormatNum with its fixed count of
    // decimals.
    EXPECT_EQ(ShortestText(l.sampleMass), "49.95");
    EXPECT_EQ(FormatNum(l.density, 4), "0.9990");

    PycnometerInput solid;
    solid.mode = PycnometerMode::Solid;
    solid.m1 = 70.0000;
    solid.m2 = 75.2000;
    solid.sample = 8.0000;
    solid.mediumDensity = 0.9982;
    const PycnometerResult s = PycnometerDensity(solid);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(FormatNum(s.density, 4), "2.8520");
}

// Each mode has a divisor: the volume for a liquid, m1 + sample − m2 for a solid. A zero divisor
// is refused, and the solid case also sets the message title checked below.
TEST(PycnometerTest, NothingToDivideByIsReported) {
    PycnometerInput liquid;  // V = 0
    liquid.m1 = 20;
    liquid.m2 = 70;
    EXPECT_EQ(PycnometerDensity(liquid).message.text, "数据输入错误!请检查");
    PycnometerInput solid;  // m1 + m − m2 = 0
    solid.mode = PycnometerMode::Solid;
    solid.m1 = 70;
    solid.m2 = 78;
    solid.sample = 8;
    solid.mediumDensity = 1;
    const PycnometerResult r = PycnometerDensity(solid);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message.title, "警告");
}

TEST(WeighingTest, DifferenceEitherOrder) {
    // The difference is taken as a magnitude, so the order of the two weighings does not matter.
    // Four decimals are kept, even for zero.
    EXPECT_EQ(WeighingByDifferenceText(15.2345, 14.9876), "0.2469");
    EXPECT_EQ(WeighingByDifferenceText(14.9876, 15.2345), "0.2469");
    EXPECT_EQ(WeighingByDifferenceText(0.5, 0.5), "0.0000");
}

TEST(EquivalenceTest, BothTargetsAndZeroDivisor) {
    // C1·V1 = C2·V2 is solved for the chosen target: 0.1 × 25 / 20 = 0.1250 and 0.1 × 25 / 0.125 =
    // 20.00. A zero in the divisor of either target is refused.
    EXPECT_EQ(EquivalenceCalc(EquivalenceTarget::C2, 0.1, 25, 0, 20).text, "0.1250");
    EXPECT_EQ(EquivalenceCalc(EquivalenceTarget::V2, 0.1, 25, 0.125, 0).text, "20.00");
    const EquivalenceResult zero = EquivalenceCalc(EquivalenceTarget::C2, 0.1, 25, 0, 0);
    EXPECT_FALSE(zero.ok);
    EXPECT_EQ(zero.message.text, "数据输入错误!请检查");
    EXPECT_FALSE(EquivalenceCalc(EquivalenceTarget::V2, 0.1, 25, 0, 20).ok);
}

// Builds a sample volume of 25 titrated at concentration 0.1. Density keeps its default, which the
// refusal cases treat as not entered.
MixedAlkaliInput Alkali(double v1, double v2, const char* unit, const char* sampleUnit) {
    MixedAlkaliInput in;
    in.v0 = 25;
    in.c = 0.1;
    in.v1 = v1;
    in.v2 = v2;
    in.resultUnit = unit;
    in.sampleUnit = sampleUnit;
    return in;
}

// With v1 > v2: NaOH = 0.1 × (20 − 5) / 25 = 0.0600 and Na2CO3 = 0.1 × 5 / 25 = 0.0200. With v2 >
// v1 the excess goes to NaHCO3 instead. g/L multiplies by 40 and 106 (0.06 × 40 = 2.40, 0.02 × 106
// = 2.12), and mg/L multiplies by a further 1000.
TEST(MixedAlkaliTest, ResultsByCaseAndUnit) {
    struct Case {
        MixedAlkaliInput in;
        const char* naoh;
        const char* na2co3;
        const char* nahco3;
    };
    // The sample is 1.5 g: NaOH % = 0.1 × 0.015 × 40 / 1.5 × 100 = 4.00 and Na2CO3 % = 0.1 × 0.005
    // × 106 / 1.5 × 100 = 3.53.
    MixedAlkaliInput percentInG = Alkali(20, 5, "%", "g");
    percentInG.v0 = 1.5;
    // A percentage of a sample measured in ml needs its density: 2.40 g/L over 1000 g/L at density
    // 1 is 0.24 %.
    MixedAlkaliInput percentInMl = Alkali(20, 5, "%", "ml");
    percentInMl.density = 1;
    const Case cases[] = {
        {Alkali(20, 5, "mol/L", "ml"), "0.0600", "0.0200", "0.0000"},
        {Alkali(5, 20, "mol/L", "ml"), "0.0000", "0.0200", "0.0600"},
        {Alkali(10, 10, "mol/L", "ml"), "0.0000", "0.0400", "0.0000"},  // all carbonate
        // One component alone; both were refused as incomplete input once.
        {Alkali(20, 0, "mol/L", "ml"), "0.0800", "0.0000", "0.0000"},  // hydroxide only
        {Alkali(0, 20, "mol/L", "ml"), "0.0000", "0.0000", "0.0800"},  // hydrogen carbonate only
        {percentInG, "4.00", "3.53", "0.00"},
        // units are compared trimmed and without regard to case
        {Alkali(20, 5, "mol/L", " mL "), "0.0600", "0.0200", "0.0000"},
        {Alkali(20, 5, "g/L", "ml"), "2.40", "2.12", "0.00"},
        {Alkali(20, 5, "mg/L", "ml"), "2400.00", "2120.00", "0.00"},
        {percentInMl, "0.24", "0.21", "0.00"},
    };
    for (const Case& c : cases) {
        const ThreeResults r = MixedAlkaliCalc(c.in);
        ASSERT_TRUE(r.ok) << c.in.resultUnit << " " << r.message.text;
        EXPECT_EQ(r.texts[0], c.naoh) << c.in.resultUnit;
        EXPECT_EQ(r.texts[1], c.na2co3) << c.in.resultUnit;
        EXPECT_EQ(r.texts[2], c.nahco3) << c.in.resultUnit;
    }
}

TEST(MixedAlkaliTest, RefusedInputs) {
    struct Case {
        MixedAlkaliInput in;
        const char* message;
    };
    // Three cases are refused here: both volumes zero counts as incomplete input; density 0 is
    // refused where the sample unit and result unit need it; an unrecognized sample unit gets its
    // own message.
    const Case cases[] = {
        {Alkali(0, 0, "mol/L", "ml"), "数据没有输入完全!"},
        {Alkali(20, 5, "%", "ml"), "请输入密度值!"},     // density 0 where it is needed
        {Alkali(20, 5, "mol/L", "g"), "请输入密度值!"},  // a concentration of a weighed sample
        // An unknown sample unit is refused for every result unit, never shown as 0.
        {Alkali(20, 5, "%", "L"), "样品单位只能是ml或g!"},
        {Alkali(20, 5, "mol/L", "L"), "样品单位只能是ml或g!"},
    };
    for (const Case& c : cases) {
        const ThreeResults r = MixedAlkaliCalc(c.in);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message.text, c.message) << c.in.resultUnit << " " << c.in.sampleUnit;
    }
}

TEST(MixedAlkaliTest, DensityBoxState) {
    // Tells whether the density box is needed, with no value at all for a sample unit other than
    // ml or g. Units match regardless of case, as "ML" shows.
    EXPECT_EQ(DensityNeeded("%", "ml"), true);
    EXPECT_EQ(DensityNeeded("%", "g"), false);
    EXPECT_EQ(DensityNeeded("mol/L", "g"), true);
    EXPECT_EQ(DensityNeeded("mg/L", "ML"), false);
    EXPECT_EQ(DensityNeeded("g/L", "kg"), std::nullopt);
}

// A complete input whose results come out in round tenths. The refusal test zeroes one field at a
// time on a fresh copy of it.
AmmoniumInput Ammonium() {
    AmmoniumInput in;
    in.vx0 = 25;
    in.cA = 0.5;
    in.vA0 = 20;
    in.cB = 0.5;
    in.vB = 30;
    in.vs = 50;
    in.vd = 100;
    in.va = 25;
    in.vA1 = 5;
    return in;
}

TEST(AmmoniumTest, WorkedExampleAddsUp) {
    const AmmoniumResult r = AmmoniumCalc(Ammonium());
    // AmmoniumText formats every result to four decimals.
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(AmmoniumText(r.alkalinity), "0.4000");
    EXPECT_EQ(AmmoniumText(r.total), "0.6000");
    EXPECT_EQ(AmmoniumText(r.freeAmmonia), "0.2000");
    EXPECT_EQ(AmmoniumText(r.carbonate), "0.1000");
    EXPECT_EQ(AmmoniumText(r.nitrate), "0.2000");
    // free ammonia + 2 × carbonate + nitrate is the total ammonium
    EXPECT_NEAR(r.freeAmmonia + 2 * r.carbonate + r.nitrate, r.total, 1e-12);
}

TEST(AmmoniumTest, ZeroVolumesRefused) {
    // A pointer to member picks which of the three volumes is set to 0. Each one alone must be
    // refused with the input-error text.
    for (double AmmoniumInput::*field :
         {&AmmoniumInput::vx0, &AmmoniumInput::vs, &AmmoniumInput::va}) {
        AmmoniumInput in = Ammonium();
        in.*field = 0;
        EXPECT_EQ(AmmoniumCalc(in).message.text, "数据输入错误!请检查");
    }
}

// The volume is fixed at 100 in every case built here.
IonMeterInput Ion(const char* unit, const char* sampleUnit, double sample, double pX, double m) {
    IonMeterInput in;
    in.resultUnit = unit;
    in.sampleUnit = sampleUnit;
    in.sample = sample;
    in.volume = 100;
    in.pX = pX;
    in.molarMass = m;
    return in;
}

TEST(IonMeterTest, WorkedExamples) {
    // pX 3 is 10⁻³, scaled by 100 / 10 to 0.0100 mol/L, and 0.01 × 35.45 × 1000 = 354.50 mg/L. For
    // 2 g at pX 2: 0.01 × 0.1 × 19.00 / 2 × 100 = 0.95 %. Mixed-case "mL" is accepted.
    EXPECT_EQ(IonMeterCalc(Ion("mol/L", "ml", 10, 3, 0)).text, "0.0100");
    EXPECT_EQ(IonMeterCalc(Ion("mg/L", "ml", 10, 3, 35.45)).text, "354.50");
    EXPECT_EQ(IonMeterCalc(Ion("%", "g", 2, 2, 19.00)).text, "0.95");
    EXPECT_EQ(IonMeterCalc(Ion("g/L", "mL", 10, 3, 35.45)).text, "0.35");
}

TEST(IonMeterTest, RefusedInputs) {
    struct Case {
        IonMeterInput in;
        const char* message;
    };
    IonMeterInput withDensity = Ion("g/L", "g", 2, 3, 0);
    withDensity.density = 1;
    IonMeterInput percentMl = Ion("%", "ml", 2, 3, 0);
    percentMl.density = 1;
    // A molar mass of 0 is refused for every result unit other than mol/L, once the sample unit's
    // density demand is met.
    const Case cases[] = {
        {Ion("mol/L", "ml", 10, 0, 0), "数据没有输入完全!"},
        {Ion("mol/L", "g", 10, 3, 0), "请输入密度值!"},
        // A molar mass of 0 wherever the unit needs one, either sample unit.
        {Ion("%", "g", 2, 3, 0), "请输入摩尔量值!"},
        {percentMl, "请输入摩尔量值!"},
        {Ion("g/L", "ml", 10, 3, 0), "请输入摩尔量值!"},
        {Ion("mg/L", "ml", 10, 3, 0), "请输入摩尔量值!"},
        {withDensity, "请输入摩尔量值!"},
        {Ion("%", "L", 2, 3, 19), "样品单位只能是ml或g!"},
    };
    for (const Case& c : cases) {
        const OneResult r = IonMeterCalc(c.in);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message.text, c.message) << c.in.resultUnit << " " << c.in.sampleUnit;
    }
}

ConductivityInput Conductivity(ConductivityItem item, double k, double t, double reading,
                               double n) {
    ConductivityInput in;
    in.item = item;
    in.cellConstant = k;
    in.temperature = t;
    in.reading = reading;
    in.dilution = n;
    return in;
}

TEST(ConductivityTest, WorkedExamplesAndRefusals) {
    // The D25 item corrects a reading taken at 20 °C to 1.33. At 25 °C the reading stands as it is
    // and prints as 1.2, without padding.
    EXPECT_EQ(ConductivityCalc(Conductivity(ConductivityItem::D25, 1, 20, 1.2, 1)).text, "1.33");
    EXPECT_EQ(ConductivityCalc(Conductivity(ConductivityItem::D25, 1, 25, 1.2, 1)).text, "1.2");
    EXPECT_EQ(
        ConductivityCalc(Conductivity(ConductivityItem::SolidsGramsPerLitre, 1, 30, 1, 2)).text,
        "1.35");
    // With density 1 the percentage is a tenth of the g/L figure for the same input. A density of
    // 0 is refused with its own prompt.
    ConductivityInput percent = Conductivity(ConductivityItem::SolidsPercent, 1, 30, 1, 2);
    percent.density = 1;
    EXPECT_EQ(ConductivityCalc(percent).text, "0.14");  // 1.35 / 10, ties to even
    percent.density = 0;
    EXPECT_EQ(ConductivityCalc(percent).message.text, "请原液输入密度！");
    // A temperature at which the correction factor is not positive is no reading at all.
    EXPECT_EQ(ConductivityCalc(Conductivity(ConductivityItem::SolidsGramsPerLitre, 1, 75, 1, 1))
                  .message.text,
              "数据输入错误!请检查");
    // A reading at −25 °C is refused as well.
    EXPECT_FALSE(ConductivityCalc(Conductivity(ConductivityItem::D25, 1, -25, 1, 1)).ok);
}

}  // namespace
}  // namespace tavrix
