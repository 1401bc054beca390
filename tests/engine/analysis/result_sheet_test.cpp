// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// The results of a product: replicates, mean, relative mean deviation and verdicts.

#include "engine/analysis/result_sheet.h"

#include <gtest/gtest.h>

namespace tavrix {
namespace {

// Builds a sheet with two indexes where only the first row's limit varies, so each test aims its
// verdicts at row 1 while row 2 keeps "≤0.02". The last field of each row is the number that
// RowOfMethod looks up.
ResultSheet TwoRows(const std::string& limit) {
    ResultSheet sheet;
    sheet.SetRows({{"硫酸含量", limit, "滴定法", 7}, {"灰分", "≤0.02", "灼烧重量法", 8}});
    return sheet;
}

TEST(ResultSheetTest, RowsAfterTheHeaderWithSpareRowsBelow) {
    const ResultSheet sheet = TwoRows("≥98.0");
    // Row 0 is the header and rows 1 and 2 hold the two indexes. The kSpareRows empty rows follow
    // them.
    EXPECT_EQ(sheet.RowCount(), 1 + 2 + ResultSheet::kSpareRows);
    EXPECT_EQ(sheet.Text(0, 0), "   指标");
    EXPECT_EQ(sheet.Text(0, 9), "平均误差");
    EXPECT_EQ(sheet.Text(2, ResultSheet::kMethodColumn), "灼烧重量法");
    EXPECT_EQ(sheet.RowOfMethod(8), 2);
    // An unknown method number answers 0, which is the header row, so a caller must read 0 as "not
    // found".
    EXPECT_EQ(sheet.RowOfMethod(99), 0);
    // Row 3 is the first spare row, and it holds empty text.
    EXPECT_EQ(sheet.Text(3, 0), "");
}

TEST(ResultSheetTest, MeanAndDeviationOfTheWorkedExample) {
    ResultSheet sheet = TwoRows("≥98.0");
    // Fill takes row, replicate, value, additive and decimals. Replicate 1 lands in column 3 and
    // replicate 2 in column 4, and replicate 3 goes to column 5 further down, so the column is the
    // replicate plus 2.
    ASSERT_TRUE(sheet.Fill(1, 1, 98.52f, 0, 2));
    ASSERT_TRUE(sheet.Fill(1, 2, 98.64f, 0, 2));
    EXPECT_EQ(sheet.Text(1, 3), "98.52");
    EXPECT_EQ(sheet.Text(1, 4), "98.64");
    // (98.52 + 98.64) / 2 = 98.58, written with the two decimals passed to Fill.
    EXPECT_EQ(sheet.Text(1, ResultSheet::kMeanColumn), "98.58");
    // Both replicates lie 0.06 from the mean of 98.58. The deviation text carries two trailing
    // spaces, and the comparison includes them.
    EXPECT_EQ(sheet.Text(1, ResultSheet::kDeviationColumn), "0.06  ");
    // The cells carry their numbers for the spreadsheet.
    EXPECT_DOUBLE_EQ(*sheet.Cell(1, ResultSheet::kMeanColumn)->value, 98.58);
    EXPECT_EQ(sheet.Cell(1, ResultSheet::kMeanColumn)->decimals, 2);
    EXPECT_DOUBLE_EQ(*sheet.Cell(1, ResultSheet::kDeviationColumn)->value, 0.06);
    // The float inputs 98.52f and 98.64f are not equal to the double literals, so Replicates must
    // return the values rounded to the given decimals.
    EXPECT_EQ(sheet.Replicates(1), (std::vector<double>{98.52, 98.64}));
    // 98.52 against 98.58: −0.06 %.
    EXPECT_DOUBLE_EQ(*sheet.SingleError(1, 3), -0.06);
}

TEST(ResultSheetTest, VerdictsAgainstTheRowsLimit) {
    struct Case {
        const char* limit;
        float value;
        LimitCheck verdict;
    };
    // "≥" keeps its bound and "<" excludes it. A range excludes both ends. A bare number or a text
    // limit gives no verdict.
    const Case cases[] = {
        {"≥98.5", 98.50f, LimitCheck::Pass},    {"≥98.5", 98.49f, LimitCheck::Fail},
        {"24.5-35.8", 24.5f, LimitCheck::Fail},  // the bounds of a range are excluded
        {"24.5-35.8", 30.0f, LimitCheck::Pass}, {"98.5", 10.0f, LimitCheck::NotChecked},
        {"<0.02", 0.02f, LimitCheck::Fail},     {"合格", 1.0f, LimitCheck::NotChecked},
    };
    for (const Case& c : cases) {
        ResultSheet sheet = TwoRows(c.limit);
        // With only replicate 1 filled, the mean equals that value, so the replicate column and
        // the mean column must reach the same verdict.
        sheet.Fill(1, 1, c.value, 0, 2);
        EXPECT_EQ(sheet.Verdict(1, 3), c.verdict) << c.limit << " " << c.value;
        EXPECT_EQ(sheet.Verdict(1, ResultSheet::kMeanColumn), c.verdict) << c.limit;
        // The index column holds the index name, not a result, so it never gets a verdict.
        EXPECT_EQ(sheet.Verdict(1, ResultSheet::kIndexColumn), LimitCheck::NotChecked);
    }
}

TEST(ResultSheetTest, AdditiveAndLimitChanges) {
    ResultSheet sheet = TwoRows("≥98.5");
    // The additive 0.5 is added before display, so 98.00 shows as 98.50. That meets "≥98.5"
    // exactly at its bound.
    sheet.Fill(1, 1, 98.00f, 0.5, 2);
    EXPECT_EQ(sheet.Text(1, 3), "98.50");
    EXPECT_EQ(sheet.Verdict(1, 3), LimitCheck::Pass);
    // A new limit for the index applies to the results already shown.
    EXPECT_EQ(sheet.SetIndexLimit("硫酸含量", "≥99.0"), 1);
    EXPECT_EQ(sheet.Text(1, ResultSheet::kLimitColumn), "≥99.0");
    EXPECT_EQ(sheet.Text(2, ResultSheet::kLimitColumn), "≤0.02");
    // The verdict is worked out again against the new limit, and 98.50 falls below 99.0.
    EXPECT_EQ(sheet.Verdict(1, 3), LimitCheck::Fail);
}

TEST(ResultSheetTest, AMeanOfZeroLeavesNoDeviationOrSingleError) {
    ResultSheet sheet = TwoRows("≥98.0");
    sheet.Fill(1, 1, 1.0f, 0, 2);
    // A single replicate of 1.0 gives a mean of 1.00 and a deviation of 0.00.
    EXPECT_EQ(sheet.Text(1, ResultSheet::kDeviationColumn), "0.00  ");
    // Guards the deviation of the previous result staying on show.
    sheet.Fill(1, 2, -1.0f, 0, 2);
    EXPECT_EQ(sheet.Text(1, ResultSheet::kMeanColumn), "0.00");
    EXPECT_EQ(sheet.Text(1, ResultSheet::kDeviationColumn), "");
    // The single error is also relative to the mean, so with a zero mean there is none.
    EXPECT_FALSE(sheet.SingleError(1, 3).has_value());
}

TEST(ResultSheetTest, ClearingAndOutOfRangeWrites) {
    ResultSheet sheet = TwoRows("≥98.0");
    sheet.Fill(1, 3, 98.1f, 0, 2);
    EXPECT_EQ(sheet.Text(1, 5), "98.10");
    // Row 0 is the header, replicate 6 is past what Fill accepts, and RowCount is one past the
    // last row, so each of these writes returns false.
    EXPECT_FALSE(sheet.Fill(0, 1, 1.0f, 0, 2));  // never the header
    EXPECT_FALSE(sheet.Fill(1, 6, 1.0f, 0, 2));
    EXPECT_FALSE(sheet.Fill(sheet.RowCount(), 1, 1.0f, 0, 2));
    // ClearResults empties the result and mean cells but keeps the index text.
    sheet.ClearResults();
    EXPECT_EQ(sheet.Text(1, 5), "");
    EXPECT_EQ(sheet.Text(1, ResultSheet::kMeanColumn), "");
    EXPECT_EQ(sheet.Text(1, ResultSheet::kIndexColumn), "硫酸含量");
}

TEST(ResultSheetTest, ResultsAreUnsavedUntilExportedOrEmptied) {
    ResultSheet sheet = TwoRows("≥98.0");
    // A freshly set-up sheet has nothing to lose.
    EXPECT_FALSE(sheet.HasUnsavedResults());
    sheet.Fill(1, 1, 98.1f, 0, 2);
    EXPECT_TRUE(sheet.HasUnsavedResults());
    sheet.MarkExported();
    EXPECT_FALSE(sheet.HasUnsavedResults());
    sheet.Fill(1, 2, 98.2f, 0, 2);  // a result after the export is not in the file
    EXPECT_TRUE(sheet.HasUnsavedResults());
    sheet.ClearResults();  // nothing left to lose
    EXPECT_FALSE(sheet.HasUnsavedResults());
    sheet.Fill(1, 1, 98.1f, 0, 2);
    // Clear also resets the unsaved flag.
    sheet.Clear();
    EXPECT_FALSE(sheet.HasUnsavedResults());
}

}  // namespace
}  // namespace tavrix
