// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/form_kit.h"

#include <gtest/gtest.h>

namespace tavrix::form {
namespace {

// Each case passes text and the field label to ReadNumber, then checks the value and the message
// together. An empty expected message means the text was accepted. A rejected text gives no value
// and one of three messages: nothing typed, not a number, or outside the range of a double. 1e308
// still fits in a double, while 1e999 and -1e400 do not.
TEST(ReadNumberTest, TakesWholeNumbersAndNamesTheBoxOtherwise) {
    struct Case {
        const char* text;
        std::optional<double> value;
        const char* message;
    };
    // Full-width digits, point and minus are read as their ASCII forms. A comma, a second point,
    // trailing letters, a bare exponent, a doubled sign, inf, nan and hex are each rejected
    // outright, never read as a leading number.
    const Case cases[] = {
        {"45.5", 45.5, ""},
        {"  -0.25 ", -0.25, ""},
        {"+3", 3, ""},
        {".5", 0.5, ""},
        {"5.", 5, ""},
        {"1.5e-3", 1.5e-3, ""},
        {"２０．１", 20.1, ""},  // typed in full-width mode
        {"－５", -5, ""},        // full-width minus
        {"1e308", 1e308, ""},
        {"", std::nullopt, "请输入浓度"},
        {"   ", std::nullopt, "请输入浓度"},
        {"45,5", std::nullopt, "浓度不是数字"},  // a comma was read as 45 once
        {"1.2.3", std::nullopt, "浓度不是数字"},
        {"12abc", std::nullopt, "浓度不是数字"},
        {"abc", std::nullopt, "浓度不是数字"},
        {"1e", std::nullopt, "浓度不是数字"},
        {"--1", std::nullopt, "浓度不是数字"},
        {"inf", std::nullopt, "浓度不是数字"},
        {"nan", std::nullopt, "浓度不是数字"},
        {"0x10", std::nullopt, "浓度不是数字"},
        {"1e999", std::nullopt, "浓度超出范围"},
        {"-1e400", std::nullopt, "浓度超出范围"},
    };
    for (const Case& c : cases) {
        // Every expected message begins with the label passed here.
        const NumberRead read = ReadNumber(QString::fromUtf8(c.text), QStringLiteral("浓度"));
        EXPECT_EQ(read.value, c.value) << c.text;
        EXPECT_EQ(read.message, QString::fromUtf8(c.message)) << c.text;
    }
}

}  // namespace
}  // namespace tavrix::form
