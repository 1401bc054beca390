// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/reference/colors.h"
#include "engine/reference/password.h"
#include "engine/reference/periodic_layout.h"
#include "engine/reference/standardisation.h"

namespace tavrix::reference {
namespace {

// Every invalid standardisation case in the table below is expected to carry this one failure
// message, whichever input was missing or wrong.
const char* const kStdFailure = "未输入待标标液体积ml，或基准物式量，或空白或滴定标液体积等";

// Each case stores a finished result together with its expected text, and an empty text marks an
// expected failure. The first case matches 0.1000 × (25.30 − 0.10) / 25.00 = 0.1008, shown as
// "0.10080". The primary case matches 0.5000 / 204.22 / 0.02450 ≈ 0.09993.
TEST(StandardisationTest, FormulasAndTheirFailures) {
    struct Case {
        StandardisationResult result;
        const char* text;  // "" = failure
    };
    // The NaN mass must be refused like a zero input, not passed on as a NaN concentration.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {StandardiseByTitrant(0.1000, 25.30, 0.10, 25.00), "0.10080"},
        {StandardiseByPrimary(0.5000, 204.22, 24.50, 0), "0.09993"},
        {StandardiseByPreparation(4.9031, 294.18, 1000), "0.01667"},
        // Below 0.01 the display switches to the short scientific form.
        {StandardiseByPrimary(0.1000, 204.22, 98.00, 0), "5E-3"},
        {StandardiseByTitrant(0.1, 25, 0, 0), ""},        // empty V_x
        {StandardiseByTitrant(0, 25, 0, 25), ""},         // empty titrant concentration
        {StandardiseByTitrant(0.1, 0.05, 0.10, 25), ""},  // titrant volume below the blank
        {StandardiseByPrimary(0.5, 0, 24.5, 0), ""},      // no formula weight
        {StandardiseByPrimary(0.5, 204.22, 1, 1), ""},    // V equal to the blank
        {StandardiseByPreparation(1, 100, 0), ""},        // no volume
        {StandardiseByPreparation(nan, 100, 100), ""},
    };
    for (const Case& c : cases) {
        // Testing the first character separates the empty-text failure cases from the successful
        // ones.
        if (*c.text) {
            EXPECT_TRUE(c.result.Ok()) << c.text;
            EXPECT_EQ(c.result.text, c.text);
        } else {
            // The computed concentration is streamed so that a case which wrongly fails shows the
            // value it reached.
            EXPECT_FALSE(c.result.Ok()) << c.result.concentration;
            EXPECT_EQ(c.result.message.text, kStdFailure);
            EXPECT_EQ(c.result.message.title, "输入错误");
            EXPECT_EQ(c.result.message.icon, MessageIcon::Critical);
        }
    }
}

// The result texts are read as numbers, averaged and shown again with five decimals. The third
// call gives (0.10080 + 0.09993 + 0.01667) / 3 ≈ 0.0724667, shown as "0.07247". An empty list
// gives empty text rather than a division by zero.
TEST(StandardisationTest, MeanOfResultTexts) {
    EXPECT_EQ(MeanOfResultTexts({"0.10081", "0.10084"}), "0.10082");  // half to even
    // The average is 0.005, which is below 0.01, so the mean is shown again in the short
    // scientific form.
    EXPECT_EQ(MeanOfResultTexts({"5E-3", "5E-3"}), "5E-3");           // read with Val
    EXPECT_EQ(MeanOfResultTexts({"0.10080", "0.09993", "0.01667"}), "0.07247");
    EXPECT_EQ(MeanOfResultTexts({}), "");
}

// Asking for n elements gives n + 1 + 1 places, the last two being markers, and a button's place
// is at index button − 1. Columns step by 600 from x 200 and rows by 600 from y 300. Buttons 57–71
// and 89–103 sit on the separate rows at y 4600 and 5200.
TEST(PeriodicLayoutTest, PlacesElementsAndMarkers) {
    const auto places = PeriodicTableLayout(118);
    ASSERT_EQ(places.size(), 120u);
    struct Case {
        int button;
        int x, y;
    };
    const Case cases[] = {
        {1, 200, 300},      {2, 10400, 300},   {3, 200, 900},     {5, 7400, 900},
        {10, 10400, 900},   {13, 7400, 1500},  {18, 10400, 1500}, {19, 200, 2100},
        {56, 800, 3300},    {57, 1400, 4600},  {71, 9800, 4600},  {72, 2000, 3300},
        {86, 10400, 3300},  {89, 1400, 5200},  {103, 9800, 5200}, {104, 2000, 3900},
        {118, 10400, 3900}, {119, 1400, 3300}, {120, 1400, 3900},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(places[size_t(c.button - 1)].x, c.x) << c.button;
        EXPECT_EQ(places[size_t(c.button - 1)].y, c.y) << c.button;
    }
    // A short table still gets its two markers.
    const auto small = PeriodicTableLayout(3);
    // Three elements plus two markers make five places, and the markers keep the same coordinates
    // that the full table gives them.
    ASSERT_EQ(small.size(), 5u);
    EXPECT_EQ(small[3].x, 1400);
    EXPECT_EQ(small[4].y, 3900);
}

// Red goes in the low byte, green in the next and blue in the third. For {0, 128, 255} that is
// 255·65536 + 128·256 + 0 = 16744448.
TEST(ColorsTest, StoredLayoutIsBlueGreenRed) {
    EXPECT_EQ(RgbToStored({0, 128, 255}), 16744448);
    EXPECT_EQ(RgbToStored({128, 128, 0}), 32896);
    EXPECT_EQ(RgbToStored({255, 255, 0}), 65535);
    // The channels clamp to 255, 0 and 0, so only the red byte is set, giving 255.
    EXPECT_EQ(RgbToStored({300, -5, 0}), 255);  // channels clamped
    const Rgb back = StoredToRgb(16744448);
    EXPECT_EQ(back.red, 0);
    EXPECT_EQ(back.green, 128);
    EXPECT_EQ(back.blue, 255);
    // Only the low 24 bits are decoded, so the high bits set here leave red at 255.
    EXPECT_EQ(StoredToRgb(0x7F000000 | 255).red, 255);  // bits above 24 ignored
}

// The hash must be recognisable as a hash and must verify only the exact password it was made
// from.
TEST(PasswordTest, HashVerifyAndRecognise) {
    const auto hash = HashPassword("840271");
    ASSERT_TRUE(hash);
    EXPECT_TRUE(IsPasswordHash(*hash));
    EXPECT_NE(*hash, "840271");
    EXPECT_TRUE(VerifyPassword(*hash, "840271"));
    EXPECT_FALSE(VerifyPassword(*hash, "840272"));
    EXPECT_FALSE(VerifyPassword(*hash, "' or '1'='1"));
    EXPECT_FALSE(PasswordNeedsRehash(*hash));
    // Plain text is never a hash, and never verifies, not even against itself.
    EXPECT_FALSE(IsPasswordHash("840271"));
    // A stored value that is not a hash is refused outright instead of being compared as plain
    // text.
    EXPECT_FALSE(VerifyPassword("840271", "840271"));
    EXPECT_NE(*HashPassword("840271"), *hash);  // salted
}

}  // namespace
}  // namespace tavrix::reference
