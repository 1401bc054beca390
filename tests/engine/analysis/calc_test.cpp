// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// The workbench's calculations and result rules, without windows.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/analysis/estimates.h"
#include "engine/analysis/photometric.h"
#include "engine/analysis/result_rules.h"
#include "engine/analysis/titration.h"
#include "engine/analysis/weighing.h"
#include "engine/number/number_text.h"

namespace tavrix {
namespace {

TitrationInput Direct() {
    TitrationInput in;
    in.c = 0.1;
    in.v = 20.00;
    in.sample = 0.5;
    in.molarMass = 40.00;
    in.multiple = 1;
    return in;
}

TEST(TitrationTest, WorkedExampleGives16) {
    const CalcResult r = TitrationCalc(Direct());
    ASSERT_TRUE(r.ok);
    EXPECT_FLOAT_EQ(r.value, 16.00f);
}

TEST(TitrationTest, EveryCaseCodeAndUnit) {
    struct Case {
        double c2, v2;
        int blank;
        const char* unit;
        const char* code;
        float expected;
    };
    // c = 0.1, V = 20, m = 0.5, M = 40, K = 1, Vb = 0.5 and, for back titrations, c2 = 0.2, V2
    // = 25.
    const Case cases[] = {
        {0, 0, kNoBlank, "%", "00", 16.0f},           {0, 0, kTitrantBlank, "%", "01", 15.6f},
        {0, 0, kExcessBlank, "%", "02", 0.0f},  // no excess standard to blank against
        {0, 0, kCompleteBlank, "%", "03", 0.0f},      {0.2, 25, kNoBlank, "%", "10", 24.0f},
        {0.2, 25, kTitrantBlank, "%", "11", 24.4f},   {0.2, 25, kExcessBlank, "%", "12", 23.2f},
        {0.2, 25, kCompleteBlank, "%", "13", -15.6f}, {0, 0, kNoBlank, "g/L", "00", 160.0f},
        {0, 0, kNoBlank, "mg/L", "00", 160000.0f},    {0, 0, kNoBlank, "mol/L", "00", 4.0f},
        {0, 0, kNoBlank, "ppm", "00", 4.0f},   // unknown unit: the bare ratio
        {0.2, 0, kNoBlank, "%", "00", 16.0f},  // excess volume without concentration...
        {0, 25, kNoBlank, "%", "00", 16.0f},   // ...or the reverse is no back titration
    };
    for (const Case& c : cases) {
        TitrationInput in = Direct();
        in.c2 = c.c2;
        in.v2 = c.v2;
        in.vBlank = 0.5;
        in.blankType = c.blank;
        in.unit = c.unit;
        EXPECT_EQ(TitrationCaseCode(in), c.code);
        const CalcResult r = TitrationCalc(in);
        ASSERT_TRUE(r.ok) << c.code << ' ' << c.unit;
        EXPECT_FLOAT_EQ(r.value, c.expected) << c.code << ' ' << c.unit;
    }
}

TEST(TitrationTest, SampleInMlUsesTheDensityOnlyForPercent) {
    TitrationInput in = Direct();
    in.sampleInMl = true;
    in.density = 1.25;
    EXPECT_DOUBLE_EQ(TitrationSampleAmount(in), 0.625);
    EXPECT_FLOAT_EQ(TitrationCalc(in).value, 12.80f);
    in.unitListOnPercent = false;
    EXPECT_DOUBLE_EQ(TitrationSampleAmount(in), 0.5);
    in.unitListOnPercent = true;
    in.density = 0;  // an empty density counts as 1
    EXPECT_DOUBLE_EQ(TitrationSampleAmount(in), 0.5);
}

TEST(TitrationTest, SmallResultsPassThroughTheirScientificText) {
    TitrationInput in = Direct();
    in.c = 0.001;
    in.v = 1;
    in.sample = 1;
    EXPECT_FLOAT_EQ(TitrationCalc(in).value, 0.004f);  // "4E-3", not rounded to 0.00
    in.v = 1.15;
    EXPECT_FLOAT_EQ(TitrationCalc(in).value, 0.0046f);  // "4.6E-3"
    EXPECT_FLOAT_EQ(RoundThroughText(98.456, 2), 98.46f);
}

TEST(TitrationTest, ZeroSampleIsAFailureExceptWithoutDivision) {
    TitrationInput in = Direct();
    in.sample = 0;
    const CalcResult r = TitrationCalc(in);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.text, "数据不足,检查后输入!");
    in.blankType = kExcessBlank;
    EXPECT_TRUE(TitrationCalc(in).ok);
}

TEST(TitrationTest, AnalysisMultiple) {
    struct Case {
        double madeUp, aliquot;
        bool ok;
        float multiple;
    };
    const Case cases[] = {
        {250, 25, true, 10.0f},
        {100, 3, true, 33.33f},
        {100, 8, true, 12.5f},
        {1, 0.008, true, 125.0f},
        {0.125, 1, true, 0.12f},  // 0.125: the tie goes to the even digit
        {0, 25, false, 0},
        {250, 0, false, 0},
        {-250, 25, false, 0},  // a negative volume would turn every result's sign
        {250, -25, false, 0},
        {1, 1000, false, 0},  // a multiple of 0.00 would make every result 0
        {1e300, 1e-300, false, 0},
        {std::nan(""), 25, false, 0},
    };
    for (const Case& c : cases) {
        const MultipleResult r = AnalysisMultiple(c.madeUp, c.aliquot);
        EXPECT_EQ(r.ok, c.ok) << c.madeUp << '/' << c.aliquot;
        EXPECT_EQ(r.multiple, c.multiple) << c.madeUp << '/' << c.aliquot;
        if (!c.ok) {
            EXPECT_EQ(r.error.text, "数值不正确，请重新输入!");
        }
    }
}

TEST(WeighingTest, GravimetricWorkedExample) {
    const GravimetricResult r = GravimetricCalc({20.0, 21.0, 15.0, 15.5, 1, 0.4116, 2});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(MassText(r.sampleMass), "1.0000");
    EXPECT_EQ(MassText(r.precipitateMass), "0.5000");
    EXPECT_FLOAT_EQ(r.value, 20.58f);
    // A lighter dish + precipitate gives a negative result; nothing is rejected.
    EXPECT_LT(GravimetricCalc({20.0, 21.0, 15.0, 14.9, 1, 1, 2}).value, 0);
    EXPECT_FLOAT_EQ(GravimetricCalc({20.0, 21.0, 15.0, 15.5, 1, 0, 2}).value, 0);
    const GravimetricResult zero = GravimetricCalc({20.0, 20.0, 15.0, 15.5, 1, 1, 2});
    EXPECT_FALSE(zero.ok);
    EXPECT_FALSE(zero.error.Empty());
}

TEST(WeighingTest, DryingWorkedExampleAndRoundedVolatiles) {
    DryingInput in{30.0, 35.0, 34.75, 1, false, 2};
    DryingResult r = DryingCalc(in);
    EXPECT_EQ(MassText(r.sampleMass), "5.0000");
    EXPECT_EQ(MassText(r.solidsMass), "4.7500");
    EXPECT_EQ(MassText(r.lossMass), "0.2500");
    EXPECT_FLOAT_EQ(r.value, 5.00f);
    in.solids = true;
    EXPECT_FLOAT_EQ(DryingCalc(in).value, 95.00f);
    in.dishDried = 34.7498;  // volatile 5.004 % is rounded to 5.00 before the solids
    EXPECT_FLOAT_EQ(DryingCalc(in).value, 95.00f);
    in.factor = 0;  // counts as 1
    EXPECT_FLOAT_EQ(DryingCalc(in).value, 95.00f);
    in.dishSample = in.dish;
    EXPECT_TRUE(DryingCalc(in).zeroSample);
    EXPECT_EQ(MassText(12.5), "12.5000");
    EXPECT_EQ(MassText(0.1234), "0.1234");
}

TEST(PhotometricTest, ModesAndTheWorkedExample) {
    PhotometricInput in;
    in.slope = 12.5;
    in.intercept = 0.2;
    in.a = 0.400;
    in.totalVolume = 100;
    in.aliquotVolume = 10;
    in.sample = 0.5;
    PhotometricResult r = PhotometricCalc(in);
    EXPECT_DOUBLE_EQ(r.absorbance, 0.4);
    EXPECT_FLOAT_EQ(r.value, 0.0104f);

    in.a1 = 0.650;
    in.a2 = 0.250;
    in.ratio = 1.2;
    in.constant = 0.05;
    const double expected[] = {0.4, 0.4, 0.35, 0.3};
    for (int mode = 0; mode <= 3; ++mode) {
        in.mode = mode;
        EXPECT_NEAR(PhotometricCalc(in).absorbance, expected[mode], 1e-12) << mode;
    }
    in.mode = 4;  // a stored mode without a formula
    EXPECT_EQ(PhotometricCalc(in).absorbance, 0);

    in.mode = 0;
    in.sampleInMl = true;  // and no density typed: the sample is 0, and so is the result
    EXPECT_EQ(PhotometricCalc(in).value, 0);
    in.density = 1.0;
    EXPECT_FLOAT_EQ(PhotometricCalc(in).value, 0.0104f);
    in.aliquotVolume = 0;
    EXPECT_EQ(PhotometricCalc(in).value, 0);
}

TEST(ResultRulesTest, LimitChecks) {
    struct Case {
        const char* limit;
        double x;
        LimitCheck expected;
    };
    const Case cases[] = {
        {"≥98.5", 98.50, LimitCheck::Pass},
        {"≥98.5", 98.49, LimitCheck::Fail},
        {">=98.5", 98.5, LimitCheck::Pass},
        {">98.5", 98.5, LimitCheck::Fail},
        {" >98.5 ", 98.6, LimitCheck::Pass},
        {"<0.5", 0.49, LimitCheck::Pass},
        {"<0.5", 0.5, LimitCheck::Fail},
        {"≤0.02", 0.02, LimitCheck::Pass},
        {"<=0.02", 0.021, LimitCheck::Fail},
        {"24.5-35.8", 24.5, LimitCheck::Fail},  // bounds are excluded
        {"24.5-35.8", 30, LimitCheck::Pass},
        {"24.5-35.8", 35.8, LimitCheck::Fail},
        {"98.5", 10, LimitCheck::NotChecked},
        {"合格", 10, LimitCheck::NotChecked},
        {"", 10, LimitCheck::NotChecked},
        {"≥-5", 10, LimitCheck::Pass},  // a signed bound, not a range beside an operator
        {"≥-5", -6, LimitCheck::Fail},
        {"≥98.5<99", 98.6, LimitCheck::NotChecked},  // combined operators
        {"<>5", 4, LimitCheck::NotChecked},
        {"≥abc", 4, LimitCheck::NotChecked},
        {"5-", 4, LimitCheck::NotChecked},
        {"-5", 4, LimitCheck::NotChecked},
        {"98.5≥", 99, LimitCheck::NotChecked},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckLimit(c.limit, c.x), c.expected) << c.limit << " with " << c.x;
}

TEST(ResultRulesTest, NegativeLogarithm) {
    struct Case {
        double value;
        const char* text;     // nullptr: no logarithm
        const char* message;  // when there is none
    };
    const Case cases[] = {
        {0.001, "3.000", nullptr},     {1, "0.000", nullptr},     // never "-0.000"
        {100, "-2.000", nullptr},      {2e-5, "4.699", nullptr},  // −lg = 4.69897 → 4.699
        {0.5, "0.301", nullptr},                                  // 0.30103
        {1.0 / 3, "0.477", nullptr},                              // 0.47712
        {0.99988, "0.000", nullptr},    // 0.0000521 rounds to 0.0001 first, then to 0.000
        {0.0099894, "2.001", nullptr},  // 2.00046 → 2.0005 first, then shown 2.001
        {0, nullptr, "0没有对数！"},   {-0.25, nullptr, "-0.25没有对数！"},
    };
    for (const Case& c : cases) {
        const NegativeLogResult r = NegativeLogText(c.value);
        if (c.text) {
            EXPECT_TRUE(r.Ok()) << c.value;
            EXPECT_EQ(r.text, c.text) << c.value;
        } else {
            EXPECT_FALSE(r.Ok()) << c.value;
            EXPECT_EQ(r.message.text, c.message);
            EXPECT_TRUE(r.text.empty());
        }
    }
    EXPECT_FALSE(NegativeLogText(std::nan("")).Ok());
}

TEST(ResultRulesTest, MeanAndRelativeDeviation) {
    RowStats s = ComputeRowStats({"98.52", "98.64", "", "", ""}, 2);
    EXPECT_EQ(s.count, 2);
    EXPECT_EQ(s.meanText, "98.58");
    EXPECT_EQ(s.deviationText, "0.06  ");
    // Only the filled cells count, wherever they stand.
    s = ComputeRowStats({"", "", "10.00", "", ""}, 2);
    EXPECT_EQ(s.count, 1);
    EXPECT_EQ(s.meanText, "10.00");
    EXPECT_EQ(s.deviationText, "0.00  ");
    s = ComputeRowStats({"0.00", "0.00", "", "", ""}, 2);
    EXPECT_EQ(s.meanText, "0.00");
    EXPECT_FALSE(s.hasDeviation);
    EXPECT_EQ(ComputeRowStats({"", "", "", "", ""}, 2).count, 0);
}

TEST(ResultRulesTest, CellTextsAndSingleError) {
    EXPECT_EQ(ResultCellText(98.00f, "0.5", 2), "98.50");
    EXPECT_EQ(ResultCellText(98.00f, "", 2), "98.00");
    EXPECT_EQ(ResultCellText(0.0104f, "", 2), "0.01");
    EXPECT_EQ(ResultCellText(0.004f, "", 2), "4E-3");
    EXPECT_EQ(ResultCellText(16.01f, "-0.3", 2), "15.71");
    EXPECT_DOUBLE_EQ(*SingleError(98.64, 98.58), 0.06);
    EXPECT_FALSE(SingleError(1, 0).has_value());
}

}  // namespace
}  // namespace tavrix

namespace tavrix {
namespace {

TEST(EstimateTest, TitrantVolumeForTheLimit) {
    TitrationInput in;
    in.c = 0.1;
    in.sample = 0.5;
    in.molarMass = 40;
    in.multiple = 1;
    const std::vector<double> targets = LimitTargets("≥98.5");
    ASSERT_EQ(targets.size(), 1u);
    const Estimate e = EstimateTitrantVolume(targets[0] - 0.5, in);  // additive 0.5
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(FormatNum(e.value, 2), "122.50");
    in.multiple = 0;
    EXPECT_FALSE(EstimateTitrantVolume(98, in).ok);
    // The sample amount that gives the limit with the typed volume: the inverse again.
    in.multiple = 1;
    in.v = 20;
    EXPECT_NEAR(EstimateSampleAmount(98, in, 0).value, 0.0816, 1e-4);
    EXPECT_FALSE(EstimateSampleAmount(0, in, 0).ok);
}

TEST(EstimateTest, EstimatesFeedBackIntoTheTitration) {
    // Each estimate is the inverse of the titration of the same case and unit: the volume it
    // gives, titrated, gives the target back; so does the sample amount it gives.
    // Samples of the size each unit is determined on, so that a back titration's excess is of
    // the order of the titrant taken up, as at the bench (a float volume keeps ~7 digits).
    struct Unit {
        const char* unit;
        double target;
        double sample;
        int digits;
    };
    const Unit units[] = {
        {"%", 98.5, 0.5, 2},      {"g/L", 12.34, 25, 2},  {"mg/L", 1234.5, 250, 2},
        {"mol/L", 0.1234, 25, 4}, {"ppm", 0.4567, 10, 4},  // an unknown unit: the bare ratio
    };
    struct Back {
        double c2, v2;
        double v;  // the titrant volume typed for the sample estimate
    };
    const Back direct{0, 0, 20}, back{0.5, 50, 5};
    for (const Unit& u : units) {
        for (const int blank : {kNoBlank, kTitrantBlank, kExcessBlank, kCompleteBlank}) {
            for (const Back& b : {direct, back}) {
                TitrationInput in;
                in.molarMass = 40;
                in.sample = u.sample;
                in.multiple = 2.5f;
                in.c = 0.1;
                in.c2 = b.c2;
                in.v2 = b.v2;
                in.vBlank = 0.6;
                in.blankType = blank;
                in.unit = u.unit;
                in.digits = u.digits;
                const std::string label = TitrationCaseCode(in) + " " + u.unit;
                if (!TitrationCaseOf(in).Computable()) {
                    // A direct titration has no excess standard to blank: nothing to aim at.
                    EXPECT_EQ(EstimateTitrantVolume(u.target, in).value, 0) << label;
                    EXPECT_EQ(EstimateSampleAmount(u.target, in, 0).value, 0) << label;
                    continue;
                }
                const Estimate v = EstimateTitrantVolume(u.target, in);
                ASSERT_TRUE(v.ok) << label;
                TitrationInput titrated = in;
                titrated.v = v.value;
                EXPECT_FLOAT_EQ(TitrationCalc(titrated).value, float(u.target)) << label;

                in.v = b.v;
                const Estimate m = EstimateSampleAmount(u.target, in, 0);
                ASSERT_TRUE(m.ok) << label;
                TitrationInput weighed = in;
                weighed.sample = m.value;
                EXPECT_FLOAT_EQ(TitrationCalc(weighed).value, float(u.target)) << label;
            }
        }
    }
}

TEST(EstimateTest, SampleInMlIsDividedByTheDensity) {
    TitrationInput in;
    in.c = 0.1;
    in.v = 20;
    in.molarMass = 40;
    in.multiple = 1;
    in.sampleInMl = true;
    EXPECT_NEAR(EstimateSampleAmount(98, in, 1.25).value, 2.0 / 24.5 / 1.25, 1e-7);
    EXPECT_FALSE(EstimateSampleAmount(98, in, 0).ok);
    in.unit = "g/L";  // only a content in % is weighed
    EXPECT_NEAR(EstimateSampleAmount(98, in, 1.25).value, 2.0 * 40 / 98, 1e-7);
}

TEST(EstimateTest, LimitTargetsAndRanges) {
    EXPECT_EQ(LimitTargets("24.5-35.8"), (std::vector<double>{24.5, 35.8}));
    EXPECT_EQ(LimitTargets(" ≤0.02 "), (std::vector<double>{0.02}));
    EXPECT_EQ(LimitTargets("合格"), (std::vector<double>{0}));
    EXPECT_EQ(RangeText({10.20, 9.50}, 2), "9.50-10.20");  // numeric order, not text order
    EXPECT_EQ(RangeText({122.5}, 2), "122.50");
}

TEST(EstimateTest, WeighingAndAbsorbance) {
    EXPECT_DOUBLE_EQ(EstimatePrecipitate(20.58, 1.0, 1, 0.4116), 20.58 * 1.0 / 100 / 1 / 0.4116);
    EXPECT_EQ(EstimatePrecipitate(20, 1, 0, 1), 0);
    EXPECT_DOUBLE_EQ(EstimateDryingMass(5.0, 5.0, 0), 0.25);
    // The inverse of the photometric worked example: 0.0104 % gives A = 0.400.
    EXPECT_NEAR(EstimateAbsorbance(0.0104, 0.5, 100, 10, 12.5, 0.2), 0.4, 1e-12);
}

TEST(EstimateTest, FormulaTexts) {
    const std::string text = TitrationFormulaText("11", "%", "-0.3");
    EXPECT_EQ(text.substr(0, text.find('\n')), "X=K(C1*V1-C*(V-V0))N/10m-0.3");
    EXPECT_NE(text.find("\n\nK:分析倍数\n"), std::string::npos);
    EXPECT_EQ(TitrationFormulaText("00", "mg/L", "0.1").substr(0, 14), "X=100KCVN/Vx+0");
    EXPECT_EQ(TitrationFormulaText("02", "mol/L", "").substr(0, 7), "X=K/Vx\n");
    EXPECT_EQ(GravimetricFormulaText(0.4116).substr(0, 13), "X%=41.16m1/m\n");
    EXPECT_EQ(DryingFormulaText(false).substr(0, 15), "X%=100(m-m1)/m\n");
}

}  // namespace
}  // namespace tavrix
