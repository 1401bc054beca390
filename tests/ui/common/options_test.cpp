// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/options.h"

#include <gtest/gtest.h>

#include "support/fixtures.h"

namespace tavrix {
namespace {

// With no stored options, each colour reads as its default number. Each folder option reads as the
// program folder set just before, trailing slash included.
TEST(OptionsTest, MissingKeysGiveTheirDefaults) {
    test::ClearOptions();
    SetProgramFolder("/opt/tavrix/");
    EXPECT_EQ(Option(option::kFrmBackColor), "32896");
    EXPECT_EQ(Option(option::kTxtBackColor), "65535");
    EXPECT_EQ(Option(option::kTxtForeColor), "255");
    for (const char* key : {option::kOpenFolder, option::kConductometricFolder,
                            option::kPotentiometricFolder, option::kLinearSystemFolder,
                            option::kStandardFolder, option::kResultFolder, option::kExcelFolder})
        EXPECT_EQ(Option(QString::fromUtf8(key)), "/opt/tavrix/") << key;
}

// A colour is stored as a decimal number with red in the low byte and blue in the high byte. So
// QColor(1, 2, 3) is stored as 0x030201, and the default 255 is pure red.
TEST(OptionsTest, StoredValuesAreReadAfreshAndColoursUseTheBgrLayout) {
    test::ClearOptions();
    // 0x008080 is olive: red and green 0x80, blue 0.
    EXPECT_EQ(OptionColor(option::kFrmBackColor), QColor(0x80, 0x80, 0x00));
    // 255 puts 0xFF in the low byte, which is red.
    EXPECT_EQ(OptionColor(option::kTxtForeColor), QColor(Qt::red));
    SetOption(option::kFrmBackColor, QString::number(ColorToStored(QColor(1, 2, 3))));
    EXPECT_EQ(Option(option::kFrmBackColor), QString::number(0x030201));
    EXPECT_EQ(OptionColor(option::kFrmBackColor), QColor(1, 2, 3));
    // The comparison below expects the default again.
    SetOption(option::kFrmBackColor, "not a colour");  // unreadable: the default applies
    EXPECT_EQ(OptionColor(option::kFrmBackColor), QColor(0x80, 0x80, 0x00));
    // Cleared again so later tests see only the defaults.
    test::ClearOptions();
}

}  // namespace
}  // namespace tavrix
