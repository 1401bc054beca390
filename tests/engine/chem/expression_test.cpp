// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/chem/expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

namespace tavrix::chem {
namespace {

struct ValueCase {
    std::string_view text;
    double expected;
};

// The cases show the order of operators: "^" first, then unary minus, then "*" and "/", then "\",
// then Mod, then "+" and "-".
TEST(ExpressionTest, EvaluatesBasicArithmetic) {
    const ValueCase cases[] = {
        {"2(3+4)", 14},
        {"(1+1)2", 4},
        {"3Sqr(4)", 6},
        {"(1+1)Sqr(4)", 4},
        {"2^3^2", 64},  // "^" groups from the left
        {"-2^2", -4},   // and binds tighter than unary minus
        {"2^-1", 0.5},
        {"1+2*3", 7},
        {"10-4-3", 3},
        {"8/4/2", 1},
        {"7\\2", 3},
        {"-7\\2", -3},  // integer division truncates toward zero
        {"7.5\\2", 4},  // operands are rounded half to even first: 8 \ 2
        {"6.5\\2", 3},  // 6 \ 2
        {"8\\2*2", 2},  // "*" before "\"
        {"10\\3\\2", 1},
        {"2+8\\3", 4},  // "\" before "+"
        {"7 Mod 2", 1},
        {"-7 mod 2", -1},  // the sign of the dividend
        {"2*3 Mod 4", 2},  // "*" before Mod
        {"7 Mod 4 + 1", 4},
        {"9 MOD 4\\2", 1},  // "\" before Mod
        {"Round(2.5)", 2},
        {"Round(3.5)", 4},
        {"Round(2.675, 2)", 2.68},  // decided on the decimal text, as a person expects
        {"Abs(-3)", 3},
        {"Atn(1)*4", std::numbers::pi},
        {"Cos(0)", 1},
        {"Exp(0)", 1},
        {"Fix(-2.5)", -2},
        {"Int(-2.5)", -3},
        {"Log(Exp(2))", 2},
        {"Sgn(-5)", -1},
        {"Sin(0)", 0},
        {"Tan(0)", 0},
        {"SQR(16)", 4},  // names in any case
        {"sqr (9) + 1", 4},
        {".5+5.", 5.5},
        {"--3", 3},
        {" 2 * ( 3 + 4 ) ", 14},
    };
    for (const auto& c : cases) {
        std::string text(c.text);
        const ExpressionResult r = EvaluateExpression(text);
        ASSERT_TRUE(r.Ok()) << c.text << ": " << r.detail;
        // The tolerance is relative, 1e-12 times the expected value, with a floor of 1e-12 near
        // zero.
        EXPECT_NEAR(r.value, c.expected, 1e-12 * std::max(1.0, std::fabs(c.expected))) << c.text;
    }
}

// A '*' is inserted between a number or ')' and a following '(' or letter. A space stops the
// insertion, and the unchanged "2 (3)" is then refused in the next test.
TEST(ExpressionTest, LeavesTheInsertedSignsInTheText) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"2(3+4)", "2*(3+4)"},   {"(1+1)2", "(1+1)*2"},
        {"3Sqr(2)", "3*Sqr(2)"}, {"(1+1)Sqr(4)", "(1+1)*Sqr(4)"},
        {"2x", "2*x"},           {"1e3", "1*e3"},  // exponent notation does not survive
        {"2 (3)", "2 (3)"},
    };
    for (const auto& [typed, prepared] : cases) {
        EXPECT_EQ(InsertImplicitMultiplication(typed), prepared);
        std::string text(typed);
        // EvaluateExpression rewrites its argument in place to the prepared text.
        EvaluateExpression(text);
        EXPECT_EQ(text, prepared);
    }
}

// Every failure, whether of syntax or of arithmetic, shows the same message and title. Only detail
// says what went wrong, so detail must not be empty.
TEST(ExpressionTest, RefusesMalformedTextWithTheCalculatorMessage) {
    const std::string_view cases[] = {
        "1e3",  // becomes 1*e3, and e3 is no name
        "",
        "   ",
        "(",
        ")",
        "2+",
        "*3",
        "1..2",
        ".",
        "Foo(1)",
        "Sqr 4",
        "Sqr(4",
        "Sqr()",
        "1 2",
        "2 (3)",
        "(1)(2)",
        "7Mod2",
        "#",
        "中文",
        "2,5",
        "Round(2.5,-1)",
        // arithmetic failures
        "1/0",
        "5\\0",
        "5 Mod 0",
        "0^-1",
        "Log(0)",
        "Log(-1)",
        "Sqr(-1)",
        "(-8)^(1/3)",
        "Exp(1000)",
        "10^400",
        "1E10\\3",
        "3000000000 Mod 2",
        "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
        "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
        "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
        "999999999999999999999999999999999999999999999999999999999999999999999",
    };
    for (const auto c : cases) {
        std::string text(c);
        const ExpressionResult r = EvaluateExpression(text);
        EXPECT_FALSE(r.Ok()) << '"' << c << "\" gave " << r.value;
        EXPECT_EQ(r.message.text, "输入的代数式有错误，请检查后重新输入") << c;
        EXPECT_EQ(r.message.title, "Tavrix");
        EXPECT_FALSE(r.detail.empty());
    }
}

TEST(ExpressionTest, SurvivesDeepNestingAndLongChains) {
    // 100000 levels of nesting and long runs of unary signs are refused instead of being
    // evaluated.
    std::string nested = std::string(100000, '(') + "1" + std::string(100000, ')');
    EXPECT_FALSE(EvaluateExpression(nested).Ok());  // refused, not a stack overflow
    std::string signs = std::string(100000, '-') + "1";
    EXPECT_FALSE(EvaluateExpression(signs).Ok());
    std::string powers = "2^" + std::string(100000, '-') + "1";
    EXPECT_FALSE(EvaluateExpression(powers).Ok());

    // A moderate depth of 40 parentheses still evaluates.
    std::string moderate = std::string(40, '(') + "2" + std::string(40, ')') + "^2";
    EXPECT_DOUBLE_EQ(EvaluateExpression(moderate).value, 4);
    std::string sum = "1";
    // A flat chain of 20000 terms is evaluated in full.
    for (int i = 1; i < 20000; ++i) sum += "+1";
    EXPECT_DOUBLE_EQ(EvaluateExpression(sum).value, 20000);  // long flat texts are fine
}

TEST(ExpressionTest, RndDrawsFromTheGivenSource) {
    // Two sources with the same seed give the same first draw.
    UniformSource a(7);
    UniformSource b(7);
    std::string first = "Rnd(1)";
    std::string second = "rnd";
    const double x = EvaluateExpression(first, &a).value;
    // "Rnd(1)" and a bare "rnd" draw in the same way.
    EXPECT_EQ(EvaluateExpression(second, &b).value, x);
    EXPECT_GE(x, 0.0);
    EXPECT_LT(x, 1.0);
    // Rnd stays in [0, 1), so Int(Rnd()*6)+1 is always a whole number from 1 to 6.
    std::string ranged = "Int(Rnd()*6)+1";
    for (int i = 0; i < 200; ++i) {
        const double v = EvaluateExpression(ranged, &a).value;
        EXPECT_TRUE(v >= 1 && v <= 6 && v == std::floor(v)) << v;
    }
}

TEST(ExpressionTest, CalculatorResultText) {
    // CalculatorResultText takes the value, the digits and a scientific flag. In fixed mode it
    // rounds to the digits and drops trailing zeros, so 0.5 stays "0.5".
    EXPECT_EQ(CalculatorResultText(2.0 / 3, 4, false), "0.6667");
    // In scientific mode the digits count significant digits: 2/3 becomes 6.667E-1.
    EXPECT_EQ(CalculatorResultText(2.0 / 3, 4, true), "6.667E-1");  // four significant digits
    EXPECT_EQ(CalculatorResultText(0.5, 4, false), "0.5");
    EXPECT_EQ(CalculatorResultText(2.5, 0, false), "2");
    EXPECT_EQ(CalculatorResultText(-1234.5678, 2, false), "-1234.57");
    // With 0 digits, scientific mode still keeps one significant digit, so 1234.5678 gives "1E+3".
    EXPECT_EQ(CalculatorResultText(1234.5678, 0, true), "1E+3");
    EXPECT_EQ(CalculatorResultText(5.123456, 4, true), " 5.123");  // not all seven digits
}

}  // namespace
}  // namespace tavrix::chem
