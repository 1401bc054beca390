// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include <gtest/gtest.h>

#include "engine/instrumental/end_points.h"
#include "engine/instrumental/fit.h"
#include "engine/instrumental/plot_layout.h"
#include "engine/instrumental/standard_curve.h"
#include "engine/instrumental/statistics.h"

namespace tavrix::instrumental {
namespace {

// A Series keeps a 0 at index 0 and its data from index 1. That is why loops here run from 1 to n,
// and why PointCount, as these tests use it, leaves that slot out.
Series S(std::initializer_list<float> points) {
    Series s(1, 0.0f);
    s.insert(s.end(), points);
    return s;
}

TEST(LineFit, FitsAndFailsOnDegenerateSeries) {
    // LineFit takes y first and x second: y = 2, 4, 6 against x = 1, 2, 3 gives k = 2, b = 0, r =
    // 1. It returns no line when y or x is constant, when there is a single point, or when the
    // lengths differ.
    const auto fit = LineFit(S({2, 4, 6}), S({1, 2, 3}));
    ASSERT_TRUE(fit);
    EXPECT_FLOAT_EQ(fit->k, 2);
    EXPECT_NEAR(fit->b, 0, 1e-6);
    EXPECT_FLOAT_EQ(fit->r, 1);
    EXPECT_FALSE(LineFit(S({5, 5, 5}), S({1, 2, 3})));  // r divides by Syy = 0
    EXPECT_FALSE(LineFit(S({5}), S({1})));
    EXPECT_FALSE(LineFit(S({1, 2, 3}), S({4, 4, 4})));
    // Unequal lengths once averaged x over the wrong count and returned r above 1.
    EXPECT_FALSE(LineFit(S({10, 20, 30, 40, 50}), S({25, 45, 65, 85})));
    // A level branch is a line for the end-point fits.
    const auto level = LineFitLevel(S({5, 5, 5}), S({1, 2, 3}));
    ASSERT_TRUE(level);
    EXPECT_FLOAT_EQ(level->b, 5);
}

// The drawn line goes through the slope and intercept as shown: 0.1f is 0.100000001490116 as a
// float, but the user reads 0.1, so at x = 10 the line is at 1 + 0.3, not 1.0000000149 + 0.3.
TEST(LineFit, EvaluatesItselfFromTheShownCoefficients) {
    const LineFitResult line{0.1f, 0.3f, 1};
    EXPECT_DOUBLE_EQ(line.At(10), 0.1 * 10 + 0.3);
    EXPECT_DOUBLE_EQ(line.At(0), 0.3);
}

TEST(GridColumn, ReadsToTheFirstBlankAndCapsAtHundredRows) {
    // Entry 0 is the column heading and is skipped. " 20x" reads as 20 with no error, and the
    // blank "  " ends the column, so 40 is never read.
    const SeriesRead read = ReadColumnTexts({"加量m", "10", " 20x", "  ", "40"});
    EXPECT_EQ(read.values, S({10, 20}));
    EXPECT_TRUE(read.error.Empty());
    // A heading plus 100 values gives 100 points. A heading plus 101 values is refused with the
    // row-limit message.
    std::vector<std::string> many(102, "1");
    EXPECT_EQ(PointCount(ReadColumnTexts(std::vector<std::string>(101, "1")).values), 100);
    EXPECT_EQ(ReadColumnTexts(many).error.text, "数据不能超过100行!");
    // Grid cells show two decimals, even for whole numbers.
    EXPECT_EQ(GridValueText(12.5f), "12.50");
    EXPECT_EQ(GridValueText(7.0f), "7.00");
}

TEST(PlotPoints, LaysOutEdgesStepsAndTicks) {
    // PlotPoints takes x first. x = 25..65 gets the axis −4..84 with step 8, and y = 10..30 gets
    // −2..36 with step 3. The first and last x ticks sit on the edges: −4 + 11 × 8 = 84.
    const auto layout = PlotPoints(S({25, 45, 65}), S({10, 20, 30}));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->left, -4);
    EXPECT_EQ(layout->right, 84);
    EXPECT_EQ(layout->bottom, -2);
    EXPECT_EQ(layout->top, 36);
    EXPECT_EQ(layout->stepX, 8);
    EXPECT_EQ(layout->stepY, 3);
    EXPECT_EQ(layout->xTicks.front().text, "-4");
    EXPECT_EQ(layout->xTicks.back().text, "84");
    EXPECT_EQ(layout->points.size(), 3u);
    EXPECT_DOUBLE_EQ(layout->radius, 0.88);
    // An all-zero series once gave a tick step of 0 and the tick loop never ended.
    const auto zero = PlotPoints(S({0, 0}), S({0, 0}));
    ASSERT_TRUE(zero);
    EXPECT_GT(zero->stepX, 0);
    EXPECT_GT(zero->stepY, 0);
    // An all-zero pair still gets eleven x ticks.
    EXPECT_EQ(zero->xTicks.size(), 11u);
    // An empty pair of series still gets a layout, not none.
    EXPECT_TRUE(PlotPoints(S({}), S({})));
    // Data spanning less than a unit are cut to the decimal unit of their span, so the axis
    // still shows them: absorbances of 0.152 to 0.598 once got the range -1..0 and no point
    // was drawn. Small steps print two decimals.
    const auto small = PlotPoints(S({0.2f, 0.4f}), S({0.152f, 0.598f}));
    ASSERT_TRUE(small);
    EXPECT_DOUBLE_EQ(small->left, -0.1);
    EXPECT_DOUBLE_EQ(small->right, 0.5);
    EXPECT_DOUBLE_EQ(small->bottom, -0.1);
    EXPECT_DOUBLE_EQ(small->top, 0.7);
    EXPECT_EQ(small->xTicks[1].text, "-0.04");
    // Every circle must lie strictly inside the computed edges on both axes.
    for (const PlotCircle& p : small->points) {
        EXPECT_TRUE(p.x > small->left && p.x < small->right) << p.x;
        EXPECT_TRUE(p.y > small->bottom && p.y < small->top) << p.y;
    }
    // Three points are joined by two segments.
    EXPECT_EQ(DrawPolyline(S({1, 2, 3}), S({4, 5, 6})).size(), 2u);
}

TEST(PlotPoints, ReadsOutTheNearestPoint) {
    const Series x = S({25, 45, 65}), y = S({10, 20, 30});
    // (44, 21) is nearest the second point, (45, 20), which is reported by its 1-based index. (10,
    // 30) is near no point, so no index comes back.
    EXPECT_EQ(NearestPoint(x, y, 44, 21), 2);
    EXPECT_FALSE(NearestPoint(x, y, 10, 30));
    EXPECT_FALSE(NearestPoint(S({0}), S({0}), 0, 0));  // a point on an axis is skipped
}

// Amounts m are fitted against responses a: m = 0.5·a − 2.5, since 0.5 × 25 − 2.5 = 10.
TEST(StandardCurve, FitsEachType) {
    StandardCurveInput in;
    in.m = S({10, 20, 30});
    in.a = S({25, 45, 65});
    auto out = CalculateStandardCurve(in);
    ASSERT_TRUE(out.curve);
    EXPECT_EQ(CoefficientText(out.curve->fit.k), "0.5000");
    EXPECT_EQ(CoefficientText(out.curve->fit.b), "-2.5000");
    EXPECT_EQ(CoefficientText(out.curve->fit.r), "1.0000");

    // Isoabsorptive subtracts A2 with K1 forced to 1: 50 − 5 = 45.
    in.type = CurveType::Isoabsorptive;
    in.a = S({50, 60, 70});
    in.a2 = S({5, 5, 5});
    in.k1 = 3;  // ignored: K1 is 1 for this type
    out = CalculateStandardCurve(in);
    ASSERT_TRUE(out.curve);
    EXPECT_EQ(out.curve->a, S({45, 55, 65}));

    // Ratio needs a nonzero K1 and refuses 0 with its own message.
    in.type = CurveType::Ratio;
    in.k1 = 0;
    EXPECT_EQ(CalculateStandardCurve(in).error.text, "需要输入K1");

    // Given impurity columns, K1 and B1 come from fitting A1 on A2, and each response becomes A −
    // (K1·A2 + B1): 50 − (2 × 5 + 1) = 39.
    in.type = CurveType::Linear;
    in.b1 = 99;  // replaced by the impurity fit
    in.impA2 = S({1, 2, 3});
    in.impA1 = S({3, 5, 7});  // A1 = 2·A2 + 1
    out = CalculateStandardCurve(in);
    ASSERT_TRUE(out.curve);
    EXPECT_DOUBLE_EQ(out.curve->k1, 2);
    EXPECT_DOUBLE_EQ(out.curve->b1, 1);
    EXPECT_EQ(out.curve->a, S({39, 49, 59}));

    // Fewer responses than amounts is refused; a longer response column is trimmed to the number
    // of amounts.
    in.type = CurveType::Single;
    in.m = S({10, 20, 30, 40, 50});
    in.a = S({25, 45, 65, 85});
    EXPECT_EQ(CalculateStandardCurve(in).error.text, DataInputError().text);
    in.a = S({25, 45, 65, 85, 105, 125});  // a longer response column is cut to the amounts
    out = CalculateStandardCurve(in);
    ASSERT_TRUE(out.curve);
    EXPECT_EQ(PointCount(out.curve->a), 5);
    // The prefix comes first, then each value after a '/', so an empty prefix leaves a leading
    // '/'.
    EXPECT_EQ(CurveListText("", S({20, 45.67f})), "/20/45.67");
    EXPECT_EQ(CurveListText("510", S({1})), "510/1");
}

TEST(StandardAddition, ResultAndLinearityWarning) {
    // The response is fitted on the added amount: 12 + x gives k = 1 and b = 12. The second set
    // fits 0.95·x + 10.5 with r = 0.9959, and its content is b / k = 10.5 / 0.95 = 11.0526. That
    // fit is flagged as poor linearity; r = 1 is not.
    auto r = EvaluateStandardAddition(S({0, 10, 20, 30}), S({12, 22, 32, 42}));
    ASSERT_TRUE(r);
    EXPECT_EQ(CoefficientText(r->fit.k), "1.0000");
    EXPECT_EQ(CoefficientText(r->fit.b), "12.0000");
    EXPECT_FALSE(r->poorLinearity);
    r = EvaluateStandardAddition(S({0, 10, 20}), S({10, 21, 29}));
    ASSERT_TRUE(r);
    EXPECT_EQ(CoefficientText(r->fit.k), "0.9500");
    EXPECT_EQ(CoefficientText(r->fit.b), "10.5000");
    EXPECT_EQ(CoefficientText(r->fit.r), "0.9959");
    EXPECT_NEAR(r->content, 11.05263f, 1e-4);
    EXPECT_TRUE(r->poorLinearity);
    // A single point, or columns of unequal length, give no result.
    EXPECT_FALSE(EvaluateStandardAddition(S({0}), S({12})));
    EXPECT_FALSE(EvaluateStandardAddition(S({0, 10, 20}), S({12, 22})));
}

// The fields, in order, are volumes, conductivities, the point that ends the first branch, the
// point that starts the second branch (firstLast), and the points left out of the fits (left).
ConductometricInput Titration(Series v, Series kappa, const char* e1, const char* s2) {
    return {std::move(v), std::move(kappa), e1, s2, {}};
}

TEST(Conductometric, CrossesTheBranches) {
    // Points 1..3 (v = 0..2) give κ = 50 − 10v, and points 5..7 (v = 4..6) give κ = 10v − 10; the
    // two lines cross at v = 3.00. Point 2 lies on its line, so leaving it out changes nothing.
    auto in = Titration(S({0, 1, 2, 3, 4, 5, 6}), S({50, 40, 30, 20, 30, 40, 50}), "3", "5");
    auto out = ConductometricEndPoint(in);
    ASSERT_TRUE(out.result);
    EXPECT_EQ(out.result->volumeText, "3.00");
    in.left = {2};  // point 2 leaves the first fit; the line stays the same
    EXPECT_EQ(ConductometricEndPoint(in).result->volumeText, "3.00");
    // A nearly level first branch: fitting V on κ turned this 5.17 into 4.29.
    in = Titration(S({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}),
                   S({250.0f, 251.2f, 249.6f, 250.8f, 250.1f, 255, 268, 290, 311, 333}), "5", "7");
    out = ConductometricEndPoint(in);
    ASSERT_TRUE(out.result);
    EXPECT_EQ(out.result->volumeText, "5.17");
    // With 10 points, a second branch starting at point 9 has only 2 points, under the 3 required.
    // A start that is not a whole number gets the same refusal.
    in.firstLast = "9";  // n − s2 = 1
    EXPECT_EQ(ConductometricEndPoint(in).error.text,
              "数据总数不能少于6个，前后至少应有3个，所以不能计算!");
    in.firstLast = "7.5";
    EXPECT_EQ(ConductometricEndPoint(in).error.text,
              "数据总数不能少于6个，前后至少应有3个，所以不能计算!");
    // Five points fall under the six-point minimum.
    EXPECT_EQ(ConductometricEndPoint(Titration(S({0, 1, 2, 3, 4}), S({5, 4, 3, 2, 1}), "3", "3"))
                  .error.text,
              "数据少于6个，不能计算!");
    // Parallel branches never cross.
    out = ConductometricEndPoint(Titration(S({0, 1, 2, 3, 4, 5}), S({1, 2, 3, 4, 5, 6}), "3", "4"));
    EXPECT_FALSE(out.result);
    EXPECT_EQ(out.error.text, DataInputError().text);
}

TEST(Conductometric, ExampleDataHasItsShape) {
    // Seed 7 makes the example reproducible. It must have 10 to 19 points with one conductivity
    // each, and its volumes must rise from the 0 in slot 0.
    chem::UniformSource random(7);
    const ConductometricExample ex = MakeConductometricExample(random);
    const int n = PointCount(ex.v);
    EXPECT_GE(n, 10);
    EXPECT_LT(n, 20);
    EXPECT_EQ(PointCount(ex.kappa), n);
    for (int i = 1; i <= n; ++i) EXPECT_GT(ex.v[static_cast<size_t>(i)], ex.v[i - 1u]);
}

// Pairs volume and potential texts row by row, with an empty potential where e runs short.
std::vector<PotentiometricRow> Rows(std::vector<std::string> v, std::vector<std::string> e) {
    std::vector<PotentiometricRow> rows;
    for (size_t i = 0; i < v.size(); ++i) rows.push_back({v[i], i < e.size() ? e[i] : ""});
    return rows;
}

TEST(Potentiometric, SecondDerivativeEndPoint) {
    const auto text = [](const PotentiometricOutcome& out, size_t row) {
        return StepTexts(out.steps[row], row == 0);
    };
    const std::vector<std::string> v = {"0", "1", "2", "3", "4", "5", "6"};
    // With dV = 1 the first differences are 10, 20, 70, 30, 10, 5 and the second differences are
    // 10, 50, −40, −20, −5. The sign change lies in the steepest interval 3 (v = 2 to 3), giving 2
    // + 50 / (50 + 40) = 2.556, shown 2.56. The first row also carries dV and dE.
    auto out = PotentiometricEndPoint(Rows(v, {"100", "110", "130", "200", "230", "240", "245"}));
    ASSERT_TRUE(out.volume);
    EXPECT_EQ(VolumeText(*out.volume), "2.56");
    EXPECT_EQ(out.steepest, 3);
    ASSERT_EQ(out.steps.size(), 6u);
    const char* d1[] = {"10", "20", "70", "30", "10", "5"};
    const char* d2[] = {"", "10", "50", "-40", "-20", "-5"};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(text(out, i).d1, d1[i]);
        EXPECT_EQ(text(out, i).d2, d2[i]);
    }
    EXPECT_EQ(text(out, 0).dV, "1.00");
    EXPECT_EQ(text(out, 0).dE, "10");
    // A falling potential: the jump is among the negative differences.
    out = PotentiometricEndPoint(Rows(v, {"300", "290", "270", "200", "170", "160", "155"}));
    EXPECT_EQ(VolumeText(*out.volume), "2.56");
    // The steepest step in the last interval: D2 of the next row reads 0.
    out = PotentiometricEndPoint(Rows(v, {"100", "101", "102", "103", "104", "105", "200"}));
    EXPECT_EQ(out.steepest, 6);
    EXPECT_EQ(VolumeText(*out.volume), "6.00");
    EXPECT_EQ(PotentiometricEndPoint(Rows({"0", "1", "2", "3", "4"}, {"1", "2", "3", "4", "5"}))
                  .error.text,
              "数据少于6个，不能计算!");
    // The bad cell "1x0" stops the work at the interval that needs it, after one step row has been
    // filled.
    out = PotentiometricEndPoint(Rows(v, {"100", "110", "1x0", "200", "230", "240", "245"}));
    EXPECT_EQ(out.error.text, "数据有错误，不能计算!");
    EXPECT_EQ(out.steps.size(), 1u);  // filled so far
    out = PotentiometricEndPoint(
        Rows({"0", "1", "1", "3", "4", "5"}, {"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(out.error.text, "数据有错误，不能计算!");  // zero volume step
    // d1 is dE divided by dV as shown to two decimals: 1 / 0.33 = 3.030303, not 1 / 0.333.
    out = PotentiometricEndPoint(Rows({"0", "0.333", "0.666", "0.999", "1.332", "1.665"},
                                      {"0", "1", "2", "30", "31", "32"}));
    EXPECT_EQ(text(out, 0).dV, "0.33");
    EXPECT_EQ(text(out, 0).d1, "3.030303");
}

TEST(Statistics, AnalysesTheHintExample) {
    // For 25.34, 25.37, 26.42, 25.54 the first six fields are the mean 25.6675, the mean absolute
    // deviation 0.376, the count 4, the sum 102.67, the range 1.08 and the sample standard
    // deviation 0.509. The true flag sorts in descending order.
    const auto out = AnalyseData("25.34/25.37/26.42/25.54", false);
    ASSERT_TRUE(out.analysis);
    const DataAnalysis& d = *out.analysis;
    const char* fields[] = {"25.6675", "0.376", "4",     "102.6700",
                            "1.0800",  "0.509", "1.980", "1.470"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(d.fields[i], fields[i]) << i;
    EXPECT_EQ(d.sortedText, "25.34/25.37/25.54/26.42");
    EXPECT_EQ(AnalyseData("25.34/25.37/26.42/25.54", true).analysis->sortedText,
              "26.42/25.54/25.37/25.34");

    const auto verdict = [&d](OutlierMethod m, bool max, const char* level) {
        return TestOutlier(d, m, max, level).text;
    };
    // For the largest value Q = (26.42 − 25.54) / 1.08 = 0.815. It is rejected at level 0.90 and
    // kept at 0.95.
    EXPECT_EQ(verdict(OutlierMethod::Q, true, "0.90"), "这一数值可以舍去!");
    EXPECT_EQ(verdict(OutlierMethod::Q, true, "0.95"), "这一数值不应舍去!");
    EXPECT_EQ(verdict(OutlierMethod::Grubbs, true, "0.95"), "这一数值可以舍去!");
    EXPECT_EQ(verdict(OutlierMethod::Grubbs, true, "0.99"), "这一数值不应舍去!");
}

TEST(Statistics, FourDRuleOnPositiveAndNegativeData) {
    // For the largest value, the other three average 20.743 with mean deviation 0.122. 21.06 lies
    // 0.317 away, under 4 × 0.122 = 0.489, so it is kept. For the smallest value of the negative
    // set, the others average −10.1 with deviation 0.067, and −12.0 lies 1.9 away, so it is
    // dropped.
    auto d = AnalyseData("20.56/20.81/20.86/21.06", false).analysis;
    EXPECT_EQ(TestOutlier(*d, OutlierMethod::FourD, true, "0.90").text, "这一数值不应舍去!");
    // Dividing by a negative mean once inverted this verdict.
    d = AnalyseData("-10.0/-10.1/-10.2/-12.0", false).analysis;
    EXPECT_EQ(TestOutlier(*d, OutlierMethod::FourD, false, "0.90").text, "这一数值可以舍去!");
}

TEST(Statistics, InputAndSizeMessages) {
    // The data need at least one '/'. A leading minus is part of a number but a trailing one is
    // not. isNumber accepts exponents but not a lone sign or a lone point.
    EXPECT_EQ(AnalyseData("5", false).error.text, "数据之间用“/”隔开");
    EXPECT_EQ(AnalyseData("1/2/a", false).error.text, "“a”不是数字");
    EXPECT_TRUE(AnalyseData("1/-2", false).analysis);
    EXPECT_EQ(AnalyseData("1/2-", false).error.text, "“2-”不是数字");
    EXPECT_TRUE(isNumber("4.00E-3"));
    EXPECT_FALSE(isNumber("-"));
    EXPECT_FALSE(isNumber("."));
    const auto sci = AnalyseData("4.00E-3/4.10E-3/3.90E-3", false).analysis;
    ASSERT_TRUE(sci);
    // 4.00E-3 is shown as a four-decimal mean.
    EXPECT_EQ(sci->fields[0], "0.0040");
    // Q accepts 3 to 10 values and Grubbs 3 to 20; each refuses other counts with its own message.
    const auto eleven = AnalyseData("1/2/3/4/5/6/7/8/9/10/11", false).analysis;
    EXPECT_EQ(TestOutlier(*eleven, OutlierMethod::Q, true, "0.90").text,
              "Q检验法数据不能少于＜3个或者＞10个!");
    std::string text = "1";
    for (int i = 2; i <= 21; ++i) text += "/" + std::to_string(i);
    EXPECT_EQ(
        TestOutlier(*AnalyseData(text, false).analysis, OutlierMethod::Grubbs, true, "0.95").text,
        "Q鲁布斯检验法数据不能少于＜3个或者＞20个!");
    // Identical values: no range, no deviation: keep.
    const auto same = AnalyseData("5/5/5", false).analysis;
    EXPECT_EQ(TestOutlier(*same, OutlierMethod::Q, true, "0.90").text, "这一数值不应舍去!");
    EXPECT_EQ(TestOutlier(*same, OutlierMethod::Grubbs, true, "0.95").text, "这一数值不应舍去!");
}

TEST(Statistics, InterpolationAndPercentage) {
    // The boxes are x1, y1, x2, y2, x and y; xKnown says which of the last two is given.
    struct Case {
        std::string boxes[6];
        bool xKnown;
        const char* value;
        const char* error;
    } cases[] = {
        {{"1", "10", "3", "30", "2", ""}, true, "20.0000", ""},
        {{"1", "10", "3", "30", "3", ""}, true, "30.0000", ""},
        {{"1", "10", "3", "30", "", "20"}, false, "2.0000", ""},
        {{"1", "5", "3", "5", "2", ""}, true, "5.0000", ""},  // level line, X known
        {{"1", "5", "3", "5", "", "7"}, false, "", "可以取任意数!"},
        {{"4", "1", "4", "9", "", "3"}, false, "4.0000", ""},  // vertical line, Y known
        {{"4", "1", "4", "9", "2", ""}, true, "", "可以取任意数!"},
        {{"1", "1", "1", "1", "2", ""}, true, "", "输入的数据有错误!"},
        {{"1", "", "3", "30", "2", ""}, true, "", "请输入插入两点的坐标值！"},
        {{"1", "10", "3", "30", "", ""}, true, "", "请输入插入点的值！"},
    };
    // Through (1, 10) and (3, 30), x = 2 gives 20 and y = 20 gives 2. A level line answers any x
    // with its y, but a known y fits any x. A vertical line is the reverse. Two equal points are
    // refused.
    for (const Case& c : cases) {
        const Interpolation r = Interpolate(c.boxes, c.xKnown);
        EXPECT_EQ(r.value, c.value) << c.boxes[4] << c.boxes[5];
        EXPECT_EQ(r.error.text, c.error);
    }
    // The percentage is part over whole × 100, 50 / 200 = 25.00, or its complement 75.00 when the
    // flag is set. A zero whole is refused.
    EXPECT_EQ(Percentage("200", "50", false).value, "25.00");
    EXPECT_EQ(Percentage("200", "50", true).value, "75.00");
    EXPECT_EQ(Percentage("0", "50", false).error.text, "输入的数据有错误!");
}

}  // namespace
}  // namespace tavrix::instrumental
