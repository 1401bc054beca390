// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// The limit text of a quality index: one grammar for the check, the estimates and the editors.

#include "engine/analysis/limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/analysis/estimates.h"
#include "engine/analysis/result_rules.h"

namespace tavrix {
namespace {

constexpr LimitKind N = LimitKind::None, S = LimitKind::Single, R = LimitKind::Range;
constexpr LimitOperator Gt = LimitOperator::Greater, Ge = LimitOperator::GreaterEqual,
                        Lt = LimitOperator::Less, Le = LimitOperator::LessEqual;

TEST(LimitsTest, EveryForm) {
    struct Case {
        const char* text;
        LimitKind kind;
        LimitOperator op;  // Single only
        double low, high;
        bool lowIsNumber, highIsNumber;
    };
    const Case cases[] = {
        {">98.5", S, Gt, 98.5, 0, true, false},
        {"≥99.2", S, Ge, 99.2, 0, true, false},
        {"<98.0", S, Lt, 98.0, 0, true, false},
        {"≤95.5", S, Le, 95.5, 0, true, false},
        {">=98.5", S, Ge, 98.5, 0, true, false},
        {"<=0.02", S, Le, 0.02, 0, true, false},
        {"  ≥ 98.5  ", S, Ge, 98.5, 0, true, false},
        {"≥-5", S, Ge, -5, 0, true, false},  // a signed bound, not a range
        {"<+1e-3", S, Lt, 0.001, 0, true, false},
        {"≥98.5%", S, Ge, 98.5, 0, true, false},  // a unit after the number
        {"≥99.0(以Na2CO3计)", S, Ge, 99.0, 0, true, false},
        {">", S, Gt, 0, 0, false, false},  // what the ">" button leaves in an empty box
        {"≥abc", S, Ge, 0, 0, false, false},
        {"24.5-35.8", R, Gt, 24.5, 35.8, true, true},
        {" 24.5 - 35.8 ", R, Gt, 24.5, 35.8, true, true},
        {"24.5%-35.8%", R, Gt, 24.5, 35.8, true, true},
        {"-5-5", R, Gt, -5, 5, true, true},  // the leading minus belongs to the number
        {"-10--5", R, Gt, -10, -5, true, true},
        {"1e-3-2e-3", R, Gt, 0.001, 0.002, true, true},  // exponents are not ranges
        {"5-", R, Gt, 5, 0, true, false},
        {"5-abc", R, Gt, 5, 0, true, false},
        {"98.5", N, Gt, 98.5, 0, true, false},  // a bare number: not a limit, but a target
        {"98.5%", N, Gt, 98.5, 0, true, false},
        {"-5", N, Gt, -5, 0, true, false},
        {"1e-3", N, Gt, 0.001, 0, true, false},
        {"合格", N, Gt, 0, 0, false, false},
        {"", N, Gt, 0, 0, false, false},
        {"   ", N, Gt, 0, 0, false, false},
        {"≥98≤99", N, Gt, 0, 0, false, false},  // combined operators
        {"≥98.5<99", N, Gt, 0, 0, false, false},
        {"><5", N, Gt, 0, 0, false, false},
        {"<>5", N, Gt, 0, 0, false, false},
        {"≥5-10", N, Gt, 0, 0, false, false},  // an operator beside a range
        {"98.5≥", N, Gt, 0, 0, false, false},
        {"5-6-7", N, Gt, 0, 0, false, false},
        {"5-6<7", N, Gt, 0, 0, false, false},
        {"≥-", N, Gt, 0, 0, false, false},
        {"-", N, Gt, 0, 0, false, false},
        {"abc-def", N, Gt, 0, 0, false, false},
        {"=98.5", N, Gt, 0, 0, false, false},
        {"\xff\xfe≥\xe2\x89", N, Gt, 0, 0, false, false},  // broken UTF-8
        {"≥\xe2\x89", S, Ge, 0, 0, false, false},
        {"≥1e999", S, Ge, HUGE_VAL, 0, true, false},
    };
    for (const Case& c : cases) {
        const ParsedLimit p = ParseLimit(c.text);
        EXPECT_EQ(p.kind, c.kind) << c.text;
        if (c.kind == S) {
            EXPECT_EQ(p.op, c.op) << c.text;
        }
        EXPECT_DOUBLE_EQ(p.low, c.low) << c.text;
        EXPECT_DOUBLE_EQ(p.high, c.high) << c.text;
        EXPECT_EQ(p.lowIsNumber, c.lowIsNumber) << c.text;
        EXPECT_EQ(p.highIsNumber, c.highIsNumber) << c.text;
    }
    EXPECT_EQ(ParseLimit(">=98").symbol, ">=");
    EXPECT_EQ(ParseLimit(" ≤0.5").symbol, "≤");
}

TEST(LimitsTest, CheckAndEstimatesReadTheSameNumbers) {
    // Whatever the check compares with is what the estimates aim at, and a text the check
    // leaves alone gives the estimates no bound of its own.
    struct Case {
        const char* text;
        std::vector<double> targets;
    };
    const Case cases[] = {
        {"≥98.5", {98.5}},
        {"≥98.5%", {98.5}},
        {"≥-5", {-5}},
        {"24.5-35.8", {24.5, 35.8}},
        {"24.5%-35.8%", {24.5, 35.8}},
        {"98.5", {98.5}},
        {"合格", {0}},
        {"≥98≤99", {0}},
        {"5-", {5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LimitTargets(c.text), c.targets) << c.text;
        const ParsedLimit p = ParseLimit(c.text);
        if (!p.Checkable()) continue;
        EXPECT_EQ(p.low, c.targets.front()) << c.text;
        if (p.kind == LimitKind::Range) {
            EXPECT_EQ(p.high, c.targets.back()) << c.text;
        }
    }
    EXPECT_EQ(CheckLimit("24.5%-35.8%", 30), LimitCheck::Pass);
    EXPECT_EQ(CheckLimit("24.5%-35.8%", 24.5), LimitCheck::Fail);
    EXPECT_EQ(CheckLimit("≥98.5%", 98.4), LimitCheck::Fail);
}

// What the limit editors store: a text that claims a comparison must be one the check reads.
TEST(LimitsTest, AcceptableTexts) {
    for (const char* text : {"", "  ", "≥98.0", ">=98", "24.5-35.8", "-5-5", "≤0.5%", "98.5",
                             "27.5", "-5", "合格", "白色结晶", "≥98.5%"})
        EXPECT_TRUE(LimitTextAcceptable(text)) << text;
    for (const char* text :
         {"≥98.0≤", "98-", "≥abc", "≥", "5-6-7", "98.5≥", "-", "无色-淡黄", "><5"})
        EXPECT_FALSE(LimitTextAcceptable(text)) << text;
}

TEST(LimitsTest, SymbolAids) {
    EXPECT_EQ(WithLimitOperator("≥98", Lt), "<98");
    EXPECT_EQ(WithLimitOperator("", Gt), ">");
    EXPECT_EQ(WithLimitOperator("24.5-35.8", Gt), ">24.5-35.8");
    // The typed pair goes as a whole: "≤=98" would be no limit at all.
    EXPECT_EQ(WithLimitOperator(">=98", Le), "≤98");
    EXPECT_EQ(WithLimitOperator("9<8≥", Ge), "≥98");
    // An "=" left at the front must not pair with the chosen ">" or "<".
    EXPECT_EQ(WithLimitOperator("≤=98", Gt), ">98");
    EXPECT_EQ(WithLimitOperator("==98", Lt), "<98");

    size_t afterDash = 0;
    EXPECT_EQ(WithRangeDash("≥24.535.8", 7, 7, &afterDash), "24.5-35.8");
    EXPECT_EQ(afterDash, 5u);

    const std::string t = "≥2435";  // "≥" is 3 bytes
    EXPECT_EQ(WithRangeDash(t, 5, 5), "24-35");
    EXPECT_EQ(WithRangeDash("2435", 0, 0), "-2435");
    EXPECT_EQ(WithRangeDash("2435", 4, 4), "2435-");
    EXPECT_EQ(WithRangeDash("24xx35", 2, 4), "24-35");  // the selection gives way
    EXPECT_EQ(WithRangeDash("<=24 35", 4, 5), "24-35");
    EXPECT_EQ(WithRangeDash(">=2435", 1, 1), "-2435");  // a cursor inside ">=" loses nothing
    EXPECT_EQ(WithRangeDash("2435", 9, 9), "2435-");    // offsets beyond the text are clamped
    EXPECT_EQ(WithRangeDash("2435", 3, 1), "2-5");      // a selection made backwards
    EXPECT_EQ(WithRangeDash("", 0, 0), "-");
}

TEST(LimitsTest, Steps) {
    struct Case {
        const char* text;
        double step;
        const char* expected;  // nullptr: nothing to step
    };
    const Case cases[] = {
        {"≥98.5", 0.5, "≥99"},
        {" ≥98.5 ", -0.5, "≥98"},
        {">=98", 0.5, ">=98.5"},
        {"98", 0.5, "98.5"},
        {"<0.2", -0.5, "<-0.3"},
        {"≥-5", 0.5, "≥-4.5"},  // the sign of a single limit is no range
        {">", 0.5, ">0.5"},
        {"合格", 0.5, "0.5"},
        {"≥98≤99", 0.5, "≥98.5"},  // outside the grammar: its leading operator and number
        {"≥98.5%", 0.5, "≥99"},
        {"24.5-35.8", 0.5, nullptr},
        {">24.5-35.8", 0.5, nullptr},
        {"-5", 0.5, nullptr},
        {"", 0.5, nullptr},
        {"  ", 0.5, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> stepped = StepLimitText(c.text, c.step);
        if (c.expected) {
            ASSERT_TRUE(stepped.has_value()) << c.text;
            EXPECT_EQ(*stepped, c.expected) << c.text;
        } else {
            EXPECT_FALSE(stepped.has_value()) << c.text;
        }
    }
    EXPECT_TRUE(LimitStepsEnabled(""));
    EXPECT_TRUE(LimitStepsEnabled("98"));
    EXPECT_TRUE(LimitStepsEnabled("≥-5"));
    EXPECT_TRUE(LimitStepsEnabled(">24.5-35.8"));
    EXPECT_FALSE(LimitStepsEnabled("24.5-35.8"));
    EXPECT_FALSE(LimitStepsEnabled("-"));
}

}  // namespace
}  // namespace tavrix
