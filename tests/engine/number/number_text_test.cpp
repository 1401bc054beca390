// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/number/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace tavrix {
namespace {

struct ValCase {
    std::string_view text;
    double expected;
};

TEST(NumberTextTest, ValReadsTheLeadingNumber) {
    const ValCase cases[] = {
        {"12abc", 12},
        {" -3.5e2x", -350},
        {"\t 7", 7},
        {"5.", 5},
        {"+.5", 0.5},
        {"2E-3", 0.002},
        {"1.2.3", 1.2},  // a second point ends the number
        {"1e", 1},       // an exponent needs a digit
        {"1e+", 1},
        {"1e5.5", 1e5},
        {"12 34", 12},  // no grouping by blanks
        {"1,5", 1},     // nor by comma
        {"abc", 0},
        {"", 0},
        {"   ", 0},
        {"-", 0},
        {".", 0},
        {"+-5", 0},
        {"- 5", 0},
        {"e5", 0},
        {"0x1A", 0},  // hexadecimal is not a typed number
        {"inf", 0},   // nor are the words the C parser knows
        {"nan", 0},
        {"1e400", std::numeric_limits<double>::infinity()},
        {"-1e400", -std::numeric_limits<double>::infinity()},
        {"1e-400", 0},
        {"0.0000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000001",
         0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Val(c.text), c.expected) << '"' << c.text << '"';
    }
    EXPECT_FALSE(std::signbit(Val("-0"))) << "a typed -0 must not print as -0 later";
}

TEST(NumberTextTest, IsNumericWantsOneWholeNumber) {
    for (std::string_view text : {"12", " 1.5 ", "\t-2\t", "1e3", "5.", ".5", "+0"}) {
        EXPECT_TRUE(IsNumeric(text)) << '"' << text << '"';
    }
    for (std::string_view text : {"abc", "", "  ", "12a", "-", ".", "1e", "1.2.3", "1 2"}) {
        EXPECT_FALSE(IsNumeric(text)) << '"' << text << '"';
    }
}

struct ShortestCase {
    double x;
    std::string_view expected;
};

TEST(NumberTextTest, ShortestTextOfDouble) {
    const ShortestCase cases[] = {
        {0.1, "0.1"},
        {0.5, "0.5"},
        {-12.25, "-12.25"},
        {100, "100"},
        {0.0001, "0.0001"},
        {1e-5, "0.00001"},
        {1e-6, "1E-06"},
        {1.5e-7, "1.5E-07"},
        {999999999999999, "999999999999999"},
        {1e15, "1E+15"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {1e100, "1E+100"},
        {0.1 + 0.2, "0.3"},  // 15 digits hide the binary noise
        {-0.0, "0"},
        {double(0.1f), "0.100000001490116"},
        // Cut, not rounded up: the text must read back as a finite number.
        {std::numeric_limits<double>::max(), "1.79769313486231E+308"},
        {std::numeric_limits<double>::lowest(), "-1.79769313486231E+308"},
        {std::numeric_limits<double>::denorm_min(), "5E-324"},
        {std::nan(""), "NaN"},
        {-std::numeric_limits<double>::infinity(), "-Inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShortestText(c.x), c.expected) << c.x;
}

TEST(NumberTextTest, ShortestTextOfFloat) {
    EXPECT_EQ(ShortestText(0.1f), "0.1");
    EXPECT_EQ(ShortestText(0.4116f), "0.4116");
    EXPECT_EQ(ShortestText(-98.455f), "-98.455");
    EXPECT_EQ(ShortestText(1234567.0f), "1234567");
    EXPECT_EQ(ShortestText(1e7f), "1E+07");
    // 16777216 needs 8 digits to read back; 7 is the float's limit.
    EXPECT_EQ(ShortestText(16777216.0f), "1.677722E+07");
    EXPECT_EQ(ShortestText(1.5e-7f), "1.5E-07");
    EXPECT_EQ(ShortestText(std::numeric_limits<float>::max()), "3.402823E+38");
}

// A float's text is its shortest text that reads back when that has at most 7 digits, else the
// value rounded to 7 digits: checked against the library's own conversions over a spread of
// floats of every magnitude the lists meet, the decade edges and the ties among them.
TEST(NumberTextTest, ShortestTextOfFloatAgreesWithTheLibraryConversion) {
    const auto reference = [](float x) {
        std::array<char, 64> buf;
        auto w =
            std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::scientific);
        const auto digits = std::count_if(buf.data(), std::find(buf.data(), w.ptr, 'e'),
                                          [](char c) { return c >= '0' && c <= '9'; });
        if (digits > 7) {
            w = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::scientific,
                              6);
        }
        return std::strtod(std::string(buf.data(), w.ptr).c_str(), nullptr);
    };
    std::vector<float> values = {0.001f,     0.01f,         0.1f,       1,         10,
                                 100,        1000,          1e4f,       1e5f,      1e6f,
                                 999999.94f, 0.0009999999f, 9.999999f,  18.015f,   58.44f,
                                 0.125f,     1.0000005f,    4194304.5f, 8388607.5f};
    for (std::uint32_t bits = 0x3A800000u; bits < 0x49800000u; bits += 7919u) {
        values.push_back(std::bit_cast<float>(bits));
    }
    for (const float v : values) {
        for (const float x : {v, -v, std::nextafter(v, 0.0f), std::nextafter(v, 2e6f)}) {
            EXPECT_EQ(std::strtod(ShortestText(x).c_str(), nullptr), reference(x)) << x;
        }
    }
}

// Every value with up to six decimals reads back exactly from its own text.
TEST(NumberTextTest, ShortestTextReadsBack) {
    for (int k = -200000; k <= 200000; k += 7) {
        const double x = k / 1e6;
        ASSERT_EQ(Val(ShortestText(x)), x) << ShortestText(x);
        const float f = static_cast<float>(k) / 1000.0f;
        ASSERT_EQ(static_cast<float>(Val(ShortestText(f))), f) << ShortestText(f);
    }
}

struct RoundCase {
    double x;
    int decimals;
    double half_even;
    double half_away;
};

TEST(NumberTextTest, RoundingDecidesOnTheDecimalText) {
    const RoundCase cases[] = {
        {2.675, 2, 2.68, 2.68},  // binary value lies below the half
        {2.665, 2, 2.66, 2.67},  // binary value lies above the half
        {0.125, 2, 0.12, 0.13},     {-0.125, 2, -0.12, -0.13},
        {-2.5, 0, -2, -3},          {3.5, 0, 4, 4},
        {9.995, 2, 10, 10},  // carry through every digit
        {99.96, 1, 100, 100},       {1.2345, 3, 1.234, 1.235},
        {1.23451, 3, 1.235, 1.235},  // beyond the half, not a tie
        {1234.5, -1, 1230, 1230},   {1250, -2, 1200, 1300},
        {0.0004, 3, 0, 0},          {0.0005, 3, 0, 0.001},
        {0.3, 5, 0.3, 0.3},         {0.1 + 0.2, 5, 0.3, 0.3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.x, c.decimals), c.half_even) << c.x << " / " << c.decimals;
        EXPECT_EQ(RoundHalfAway(c.x, c.decimals), c.half_away) << c.x << " / " << c.decimals;
    }
    EXPECT_FALSE(std::signbit(RoundHalfEven(-0.0004, 3)));
    EXPECT_FALSE(std::signbit(RoundHalfAway(-0.0004, 3)));
    EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::max(), 2),
              std::numeric_limits<double>::max());
    EXPECT_TRUE(std::isinf(RoundHalfEven(std::numeric_limits<double>::infinity(), 2)));
}

TEST(NumberTextTest, FloatRoundingUsesSevenDigits) {
    EXPECT_EQ(RoundHalfEven(0.125f, 2), 0.12f);
    EXPECT_EQ(RoundHalfEven(98.455f, 2), 98.46f);
    EXPECT_EQ(RoundHalfEven(98.445f, 2), 98.44f);
    EXPECT_EQ(RoundHalfEven(-2.5f, 0), -2.0f);
}

struct FormatCase {
    double x;
    int digits;
    std::string_view expected;
};

TEST(NumberTextTest, FormatNumOfDouble) {
    const FormatCase cases[] = {
        {98.456, 2, "98.46"},
        {0.5, 2, "0.50"},
        {1234.5, 1, "1234.5"},
        {0.00123, 2, "1.23E-3"},
        {-0.004567, 4, "-4.57E-3"},  // scientific form keeps 2 decimals
        {0.0099, 2, "9.9E-3"},
        {0, 2, "0.00"},  // zero is never scientific
        {-0.0, 2, "0.00"},
        {0.01, 2, "0.01"},  // the threshold is strict
        {-0.01, 2, "-0.01"},
        {0.03 - 0.02, 2, "0.01"},  // 0.009999999999999998 reads as 0.01
        {2.5, 0, "2"},
        {3.5, 0, "4"},
        {12345.678, 2, "12345.68"},
        {2.675, 2, "2.68"},
        {2.665, 2, "2.66"},
        {-1.005, 2, "-1.00"},
        {-1.015, 2, "-1.02"},
        {999.995, 2, "1000.00"},
        {0.999, 2, "1.00"},
        {-0.4, 0, "0"},  // a negative rounding to zero has no sign
        {-0.04, 1, "0.0"},
        {-0.05, 1, "0.0"},
        {0.25, 5, "0.25000"},
        {1e20, 2, "100000000000000000000.00"},
        {2.5, -1, "2"},  // a negative count means none
        {std::nan(""), 2, "NaN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNum(c.x, c.digits), c.expected) << c.x << " / " << c.digits;
    }
}

// Ties at the second decimal over a long run of values, against integer arithmetic.
TEST(NumberTextTest, FormatNumMatchesIntegerHalfEven) {
    for (int k = 10; k < 200000; ++k) {
        int q = k / 10;
        const int r = k % 10;
        if (r > 5 || (r == 5 && q % 2 == 1)) ++q;
        const std::string cents = std::to_string(100 + q % 100).substr(1);
        const std::string expected = std::to_string(q / 100) + "." + cents;
        ASSERT_EQ(FormatNum(k / 1000.0, 2), expected) << k;
        ASSERT_EQ(FormatNum(-k / 1000.0, 2), q == 0 ? expected : "-" + expected) << k;
    }
}

TEST(NumberTextTest, FormatNumOfFloatRoundsOnItsOwnDigits) {
    EXPECT_EQ(FormatNum(98.455f, 2), "98.46");
    EXPECT_EQ(FormatNum(0.125f, 2), "0.12");
    EXPECT_EQ(FormatNum(0.1f, 10), "0.1000000000");
    EXPECT_EQ(FormatNum(double(0.1f), 10), "0.1000000015");
    // As a double 0.01f lies below 0.01 and would turn scientific.
    EXPECT_EQ(FormatNum(0.01f, 2), "0.01");
    EXPECT_EQ(FormatNum(0.001125f, 2), "1.12E-3");
    EXPECT_EQ(FormatNum(-0.4f, 0), "0");
}

TEST(NumberTextTest, FormatNumOfText) {
    EXPECT_EQ(FormatNum(std::string_view("abc"), 2), "abc");
    EXPECT_EQ(FormatNum(std::string_view("12a"), 2), "12a");
    EXPECT_EQ(FormatNum(std::string_view(""), 2), "");
    EXPECT_EQ(FormatNum(std::string_view(" 2.675 "), 2), "2.68");
    EXPECT_EQ(FormatNum(std::string_view("0.001"), 2), "1E-3");
}

TEST(NumberTextTest, ToSciText) {
    const FormatCase cases[] = {
        {0.0015, 2, "1.5E-3"},
        {-2.35e12, 2, "-2.35E+12"},
        {0.00123, 2, "1.23E-3"},
        {0.004, 2, "4E-3"},
        {0.009996, 2, "10E-3"},  // the mantissa is not normalised after rounding
        {0.0001245, 2, "1.24E-4"},
        {0.0001255, 2, "1.26E-4"},
        {123456, 2, "1.23E+5"},
        {10, 2, "1E+1"},
        {1.5e-300, 1, "1.5E-300"},
        {5.5, 2, " 5.5"},  // unscaled values keep their blank sign position
        {-5.5, 2, "-5.5"},
        {1, 2, " 1"},
        {0, 2, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToSciText(c.x, c.digits), c.expected) << c.x << " / " << c.digits;
    }
}

struct PatternCase {
    double x;
    std::string_view pattern;
    std::string_view expected;
};

TEST(NumberTextTest, FormatPattern) {
    const PatternCase cases[] = {
        {12.5, "####0.0000", "12.5000"},
        {0.1234, "####0.0000", "0.1234"},
        {-3.14159, "###0.000", "-3.142"},
        {2.665, "0.00", "2.67"},  // half away from zero
        {-0.125, "0.00", "-0.13"},
        {0.99995, "#0.0000", "1.0000"},
        {1234567.891, "0.00", "1234567.89"},
        {-0.00004, "#0.0000", "0.0000"},  // rounds to zero: no "-0.0000"
        {-0.0, "#0.0000", "0.0000"},
        {-0.00005, "#0.0000", "-0.0001"},
        {0.5, "0", "1"},
        {7, "#0.0000", "7.0000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatPattern(c.x, c.pattern), c.expected) << c.x << " " << c.pattern;
    }
}

TEST(NumberTextTest, DecimalPlaces) {
    const std::pair<float, int> cases[] = {
        {0.1f, 1}, {0.1234f, 4}, {25.0f, 0},   {0.4116f, 4}, {12.5f, 1},
        {0.0f, 0}, {1e-5f, 5},   {1.5e-7f, 8}, {1.5e9f, 0},  {-0.05f, 2},
    };
    for (const auto& [x, expected] : cases) EXPECT_EQ(DecimalPlaces(x), expected) << x;
}

TEST(NumberTextTest, IsNumberKey) {
    constexpr int kBackspace = 8;
    for (int key : {int{'0'}, int{'7'}, int{'9'}, int{'.'}, kBackspace}) {
        EXPECT_TRUE(IsNumberKey(key)) << key;
    }
    for (char key : {'-', 'e', ',', '+', ' ', '/', ':', '\r', '\0'}) {
        EXPECT_FALSE(IsNumberKey(key)) << int{key};
    }
}

}  // namespace
}  // namespace tavrix
