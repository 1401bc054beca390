// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "support/fixtures.h"
#include "support/gui.h"
#include "support/prompter.h"
#include "ui/common/data_grid.h"
#include "ui/common/plot_widget.h"
#include "ui/instrumental/frm_conductometric.h"
#include "ui/instrumental/frm_potentiometric.h"
#include "ui/instrumental/frm_standard_addition.h"
#include "ui/instrumental/frm_standard_curve.h"
#include "ui/instrumental/frm_statistics.h"

namespace tavrix {
namespace {

// Writes a small data file for a window to open; its path.
QString WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

using test::Click;
using test::TextOf;
using test::Type;

// The windows looked up with Grid in this file keep their data grid under this object name, so the
// default serves every call except the standard-curve window's second grid, which is passed in as
// "MSHF1".
QTableWidget* Grid(QWidget* w, const char* name = "Table指标") {
    return test::Find<QTableWidget>(w, QString::fromUtf8(name));
}

// Fills columns from row 1 down, one list per column.
void Fill(QTableWidget* grid, const std::vector<std::vector<const char*>>& columns) {
    // Row 0 holds the column headers, which the header checks read back, so columns[c][r] lands at
    // row r + 1, column c, and the headers are never overwritten.
    for (size_t c = 0; c < columns.size(); ++c)
        for (size_t r = 0; r < columns[c].size(); ++r)
            SetGridText(grid, static_cast<int>(r) + 1, static_cast<int>(c),
                        QString::fromUtf8(columns[c][r]));
}

class StandardCurveTest : public test::DatabaseTest {};

TEST_F(StandardCurveTest, CalculatesDrawsAndStoresByName) {
    test::ScriptedPrompter prompter;
    FrmStandardCurve dialog;
    EXPECT_EQ(dialog.windowTitle(), "新建标准曲线");
    // Storing before any calculation.
    prompter.ExpectMessage();
    dialog.StoreCurve();
    EXPECT_EQ(prompter.Last().text, "请先计算标准曲线!");

    Fill(Grid(&dialog), {{"10", "20", "30"}, {"25", "45", "65"}});
    Click(&dialog, "Command3");
    // The fit is reported as x on the response: x = 0.5·y − 2.5, so 25·0.5 − 2.5 = 10. The points
    // lie on it exactly, hence correlation 1.0000 in Text10.
    EXPECT_EQ(TextOf(&dialog, "Text1"), "0.5000");
    EXPECT_EQ(TextOf(&dialog, "Text2"), "-2.5000");
    EXPECT_EQ(TextOf(&dialog, "Text10"), "1.0000");
    ASSERT_TRUE(dialog.Plot()->Layout());
    EXPECT_EQ(dialog.Plot()->SegmentCount(), 1);  // the fitted line

    int stored = 0;
    // Counts CurveStored emissions so that exactly one successful store can be checked for.
    QObject::connect(&dialog, &FrmStandardCurve::CurveStored, [&stored] { ++stored; });
    prompter.ExpectInput(QStringLiteral("铁's curve"));
    EXPECT_TRUE(dialog.StoreCurve());
    EXPECT_EQ(stored, 1);
    // Each grid column is stored as one string with '/' before each value, so 10,20,30 becomes
    // "/10/20/30". The name with a quote goes in as a bound parameter.
    EXPECT_EQ(test::Scalar("SELECT 微克 FROM 光度曲线表 WHERE 标准曲线名称 = ?",
                           {QStringLiteral("铁's curve")})
                  .toString(),
              "/10/20/30");
    EXPECT_EQ(test::Scalar("SELECT 光度 FROM 光度曲线表 WHERE 标准曲线名称 = ?",
                           {QStringLiteral("铁's curve")})
                  .toString(),
              "/25/45/65");

    // A name in use is overwritten only after "是".
    prompter.ExpectInput(QStringLiteral("铁's curve"));
    prompter.ExpectMessage(PromptAnswer::No);  // exists: do not overwrite
    // Answering No makes StoreCurve return false and leaves a single row under the name, as the
    // COUNT below confirms.
    EXPECT_FALSE(dialog.StoreCurve());
    EXPECT_EQ(prompter.Last().text, "标准曲线名称已经存在，刷新吗？");
    EXPECT_EQ(test::Scalar("SELECT COUNT(*) FROM 光度曲线表 WHERE 标准曲线名称 = ?",
                           {QStringLiteral("铁's curve")})
                  .toInt(),
              1);

    // A failed calculation empties the results and the plot, and forgets the curve: what is
    // no longer on screen is not stored (it once was, without a word).
    SetGridText(Grid(&dialog), 2, 1, QString());
    // Clearing row 2 of the response column leaves the data short, so calculation shows this
    // message instead of results.
    prompter.ExpectMessage();
    Click(&dialog, "Command3");
    EXPECT_EQ(prompter.Last().text, "输入的数据不足或有错误，检查后重新输入!");
    EXPECT_EQ(TextOf(&dialog, "Text1"), "");
    EXPECT_FALSE(dialog.Plot()->Layout());
    EXPECT_EQ(dialog.Plot()->SegmentCount(), 0);
    prompter.ExpectMessage();
    EXPECT_FALSE(dialog.StoreCurve());
    EXPECT_EQ(prompter.Last().text, "请先计算标准曲线!");

    // So does "清除" after a good calculation.
    SetGridText(Grid(&dialog), 2, 1, QStringLiteral("45"));
    // With 45 back in place the data are valid again, so no message is scripted before this
    // calculation.
    Click(&dialog, "Command3");
    ASSERT_EQ(TextOf(&dialog, "Text1"), "0.5000");
    // cmdClear drops the computed curve just as a failed calculation does, so storing again asks
    // for a calculation first.
    Click(&dialog, "cmdClear");
    prompter.ExpectMessage();
    EXPECT_FALSE(dialog.StoreCurve());
    EXPECT_EQ(prompter.Last().text, "请先计算标准曲线!");
}

TEST_F(StandardCurveTest, DualWavelengthTypes) {
    test::ScriptedPrompter prompter;
    FrmStandardCurve dialog;
    auto* combo = test::Find<QComboBox>(&dialog, "Combo2");
    // The equal-absorption type adds a fourth column headed "响应A" for the corrected response and
    // sets Text8 to "1".
    test::Choose(&dialog, "Combo2", "双波长等吸收");
    EXPECT_EQ(Grid(&dialog)->columnCount(), 4);
    EXPECT_EQ(GridText(Grid(&dialog), 0, 3), "响应A");
    EXPECT_EQ(TextOf(&dialog, "Text8"), "1");
    Fill(Grid(&dialog), {{"10", "20", "30"}, {"50", "60", "70"}, {"5", "5", "5"}});
    Click(&dialog, "Command3");
    // Row 1 gives 50 − 5 = 45. The corrected responses 45, 55, 65 against 10, 20, 30 give slope 1
    // on the x-on-response fit.
    EXPECT_EQ(GridText(Grid(&dialog), 1, 3), "45");
    EXPECT_EQ(TextOf(&dialog, "Text1"), "1.0000");

    // The ratio type empties Text8, and calculation refuses to run until K1 is entered there.
    test::Choose(&dialog, "Combo2", "双波长倍率");
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(TextOf(&dialog, "Text8"), "");
    prompter.ExpectMessage();
    Click(&dialog, "Command3");
    EXPECT_EQ(prompter.Last().text, "需要输入K1");

    test::Choose(&dialog, "Combo2", "双波长线性");
    // The last two columns of MSHF1 fit exactly as 3 = 2·1 + 1. The expected Text8 2 and Text3 1,
    // which overwrites the typed 99, agree with that fit. Row 1 of the main grid then gives 50 −
    // (2·5 + 1) = 39.
    Fill(Grid(&dialog, "MSHF1"), {{"0", "0", "0"}, {"3", "5", "7"}, {"1", "2", "3"}});
    Type(&dialog, "Text3", "99");
    Click(&dialog, "Command3");
    EXPECT_EQ(TextOf(&dialog, "Text8"), "2.0000");
    EXPECT_EQ(TextOf(&dialog, "Text3"), "1.0000");
    EXPECT_EQ(GridText(Grid(&dialog), 1, 3), "39");

    prompter.ExpectInput(QStringLiteral("线性"));
    ASSERT_TRUE(dialog.StoreCurve());
    // The linear dual-wavelength type is stored as 光度类型 3, and the factor 2 from Text8 as 倍率.
    EXPECT_EQ(test::Scalar("SELECT 光度类型 FROM 光度曲线表 WHERE 标准曲线名称 = '线性'").toInt(),
              3);
    EXPECT_DOUBLE_EQ(
        test::Scalar("SELECT 倍率 FROM 光度曲线表 WHERE 标准曲线名称 = '线性'").toDouble(), 2);
}

TEST_F(StandardCurveTest, SavesThePlotInEachFormat) {
    test::ScriptedPrompter prompter;
    FrmStandardCurve dialog;
    dialog.resize(900, 600);
    Fill(Grid(&dialog), {{"10", "20", "30"}, {"25", "45", "65"}});
    dialog.Calculate();
    QTemporaryDir dir;
    // One save per file name, each through the scripted save dialog. Each save must leave a
    // nonempty file at that path.
    for (const char* name : {"curve.png", "curve.svg", "curve.bmp"}) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        prompter.ExpectSaveFile(path);
        dialog.SavePicture();
        EXPECT_GT(QFileInfo(path).size(), 0) << name;
    }
    // The path points into folders that do not exist, so the file cannot be written and
    // SavePicture reports it with a message.
    prompter.ExpectSaveFile(dir.filePath("no/such/folder/curve.png"));
    prompter.ExpectMessage();
    dialog.SavePicture();
    EXPECT_TRUE(prompter.Last().text.startsWith("图象不能保存"));
}

TEST_F(StandardCurveTest, LoadsSwapsAndForgetsAFile) {
    test::ScriptedPrompter prompter;
    FrmStandardCurve dialog;
    test::Choose(&dialog, "Combo2", "双波长等吸收");
    QTemporaryDir dir;
    // The file's header order is m, A2, A1. Its values therefore land with A2 (5) in column 1,
    // under the dialog's own "响应A1" header.
    const QString path =
        WriteFile(dir.filePath("standards.csv"), "m,A2,A1\n10,5,50\n20,5,60\n30,5,70\n");
    prompter.ExpectOpenFile(path);
    Click(&dialog, "CmdLoad_0");
    EXPECT_EQ(TextOf(&dialog, "Text6_0"), "standards.csv");
    EXPECT_EQ(GridText(Grid(&dialog), 0, 1), "响应A1");  // the headers are the dialog's own
    EXPECT_EQ(GridText(Grid(&dialog), 1, 1), "5");
    // The columns came in the wrong order: "交换列" on the focused grid puts A1 first.
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    Grid(&dialog)->setFocus();
    ASSERT_TRUE(Grid(&dialog)->hasFocus());
    test::Find<QAction>(&dialog, "mnuSwapCol")->trigger();
    // After the swap row 3 reads 70 then 5, so the calculation puts 70 − 5 = 65 in column 3.
    EXPECT_EQ(GridText(Grid(&dialog), 3, 1), "70");
    EXPECT_EQ(GridText(Grid(&dialog), 3, 2), "5");
    Click(&dialog, "Command3");
    EXPECT_EQ(GridText(Grid(&dialog), 3, 3), "65");
    // Double-clicking the file name forgets the file and its data.
    QTest::mouseDClick(test::Find<QLineEdit>(&dialog, "Text6_0"), Qt::LeftButton);
    EXPECT_EQ(TextOf(&dialog, "Text6_0"), "");
    EXPECT_EQ(GridText(Grid(&dialog), 1, 0), "");
    // The result in Text10 goes with the data, so nothing computed from the forgotten file stays
    // on screen.
    EXPECT_EQ(TextOf(&dialog, "Text10"), "");
}

TEST(StandardAddition, ResultWarningAndFailure) {
    test::ScriptedPrompter prompter;
    FrmStandardAddition dialog;
    // Means are 10 and 20, Sxy = 190 and Sxx = 200, giving slope 0.95 and intercept 20 − 9.5 =
    // 10.5. Text3 is 10.5/0.95 ≈ 11.05263. Correlation 0.9959 is below 0.999, so the warning comes
    // although results are shown.
    Fill(Grid(&dialog), {{"0", "10", "20"}, {"10", "21", "29"}});
    prompter.ExpectMessage();
    Click(&dialog, "cmdCalc");
    EXPECT_EQ(prompter.Last().text, "相关系数小于0.999，线性关系不好，建议重做！");
    EXPECT_EQ(TextOf(&dialog, "Text1"), "0.9500");
    EXPECT_EQ(TextOf(&dialog, "Text2"), "10.5000");
    EXPECT_EQ(TextOf(&dialog, "Text10"), "0.9959");
    EXPECT_EQ(TextOf(&dialog, "Text3"), "11.05263");
    ClearGrid(Grid(&dialog));
    dialog.GridStart();
    // A single point cannot give a line, so the calculation fails and Text3 is emptied.
    Fill(Grid(&dialog), {{"0"}, {"12"}});
    prompter.ExpectMessage();
    Click(&dialog, "cmdCalc");
    EXPECT_EQ(prompter.Last().text, "输入的数据不足或有错误，检查后重新输入!");
    EXPECT_EQ(TextOf(&dialog, "Text3"), "");
}

TEST(Conductometric, CalculatesAndHandsTheVolumeOver) {
    test::ScriptedPrompter prompter;
    FrmConductometric dialog;
    QString handedOver;
    QObject::connect(&dialog, &FrmConductometric::VolumeChosen,
                     [&handedOver](const QString& volume) { handedOver = volume; });
    // The conductance follows 50 − 10V up to 3 ml and 10V − 10 after it. The two lines meet where
    // 20V = 60, at V = 3, shown with two decimals.
    Fill(Grid(&dialog),
         {{"0", "1", "2", "3", "4", "5", "6"}, {"50", "40", "30", "20", "30", "40", "50"}});
    Type(&dialog, "Text1", "3");
    Type(&dialog, "Text2", "5");
    // Calculate returns true on success and false after showing a message.
    EXPECT_TRUE(dialog.Calculate());
    EXPECT_EQ(TextOf(&dialog, "Text10"), "3.00");
    // List1 ends with seven entries, as many as the data rows, and the plot holds two segments.
    EXPECT_EQ(test::Find<QListWidget>(&dialog, "List1")->count(), 7);
    EXPECT_EQ(dialog.Plot()->SegmentCount(), 2);

    // A failure empties the volume so that "确定" cannot hand over a stale one.
    Type(&dialog, "Text2", "6");
    // Only Text2 changed, from 5 to 6, yet the same seven points now fail the check this message
    // reports.
    prompter.ExpectMessage();
    EXPECT_FALSE(dialog.Calculate());
    EXPECT_EQ(prompter.Last().text, "数据总数不能少于6个，前后至少应有3个，所以不能计算!");
    EXPECT_EQ(TextOf(&dialog, "Text10"), "");

    // A file opened keeps the window's name in the caption (it once showed only the path).
    QTemporaryDir dir;
    // The file holds the same seven points as the grid, so after opening Text10 again reads 3.00.
    const QString path =
        WriteFile(dir.filePath("titration.csv"), "V,K\n0,50\n1,40\n2,30\n3,20\n4,30\n5,40\n6,50\n");
    prompter.ExpectOpenFile(path);
    // The caption becomes the window's name, " - ", then the file's absolute path.
    test::Find<QAction>(&dialog, "Toolbar1_打开")->trigger();
    EXPECT_EQ(dialog.windowTitle(), "电导滴定法 - " + QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(TextOf(&dialog, "Text10"), "3.00");

    // A fixed UniformSource makes Example's data the same on every run, which is why Text2 can be
    // expected to be exactly "8".
    dialog.SetRandomSource(chem::UniformSource(3));
    dialog.Example();
    EXPECT_TRUE(dialog.windowTitle().startsWith("电导滴定法--示例"));
    EXPECT_EQ(TextOf(&dialog, "Text2"), "8");
    // CmdOK emits VolumeChosen with Text10's text as it stands, whatever data produced it.
    EXPECT_EQ(GridText(Grid(&dialog), 0, 0), "标液(ml)");
    EXPECT_FALSE(TextOf(&dialog, "Text10").isEmpty());
    Click(&dialog, "CmdOK");
    EXPECT_EQ(handedOver, TextOf(&dialog, "Text10"));
}

TEST(Potentiometric, FillsTheDifferencesAndTheEndPoint) {
    test::ScriptedPrompter prompter;
    FrmPotentiometric dialog;
    QString handedOver;
    QObject::connect(&dialog, &FrmPotentiometric::VolumeChosen,
                     [&handedOver](const QString& volume) { handedOver = volume; });
    // First differences 10, 20, 70, 30, 10, 5 go on the row of the earlier point, so row 3, column
    // 4 is 200 − 130 = 70. Second differences follow in column 5: row 4 is 30 − 70 = −40.
    Fill(Grid(&dialog),
         {{"0", "1", "2", "3", "4", "5", "6"}, {"100", "110", "130", "200", "230", "240", "245"}});
    Click(&dialog, "cmdCalc");
    // Row 3's second difference is 70 − 20 = 50 and row 4's is −40. Interpolating that sign change
    // between 2 and 3 ml gives 2 + 50/90 ≈ 2.56.
    EXPECT_EQ(TextOf(&dialog, "Text10"), "2.56");
    EXPECT_EQ(GridText(Grid(&dialog), 3, 4), "70");
    EXPECT_EQ(GridText(Grid(&dialog), 4, 5), "-40");
    EXPECT_EQ(GridText(Grid(&dialog), 7, 2), "");
    Click(&dialog, "CmdOK");
    EXPECT_EQ(handedOver, "2.56");

    // A non-number in row 3 makes Calculate show this message and empty Text10.
    SetGridText(Grid(&dialog), 3, 1, "abc");
    prompter.ExpectMessage();
    dialog.Calculate();
    EXPECT_EQ(prompter.Last().text, "数据有错误，不能计算!");
    EXPECT_EQ(TextOf(&dialog, "Text10"), "");
    // With row 3 still not a number, blanking row 6's volume brings the count message instead of
    // the data error.
    SetGridText(Grid(&dialog), 6, 0, "");
    prompter.ExpectMessage();
    dialog.Calculate();
    EXPECT_EQ(prompter.Last().text, "数据少于6个，不能计算!");
}

TEST(Statistics, AnalysesAndTests) {
    test::ScriptedPrompter prompter;
    FrmDataAny dialog;
    prompter.ExpectMessage();
    // Command4 tests for an outlier and refuses until Command1 has analysed the data.
    Click(&dialog, "Command4");
    EXPECT_EQ(prompter.Last().text, "请先分析数据!");
    // The values are typed slash-separated. The mean is 102.67/4 = 25.6675. The squared deviations
    // sum to about 0.7783; divided by 3 and rooted, that gives 0.509. Text3 shows the values
    // sorted.
    Type(&dialog, "Text1", "25.34/25.37/26.42/25.54");
    Click(&dialog, "Command1");
    EXPECT_EQ(TextOf(&dialog, "Text2_0"), "25.6675");
    EXPECT_EQ(TextOf(&dialog, "Text2_5"), "0.509");
    EXPECT_EQ(TextOf(&dialog, "Text3"), "25.34/25.37/25.54/26.42");
    // Choosing the Grubbs method sets the confidence in Combo1 to 0.95.
    test::Choose(&dialog, "Combo2", "格鲁布斯法");
    EXPECT_EQ(TextOf(&dialog, "Combo1"), "0.95");
    // For the maximum, G = (26.42 − 25.6675)/0.509 ≈ 1.48. The verdict flips from "may drop" at
    // 0.95 to "keep" at 0.99, because the critical value rises with the confidence.
    test::Choose(&dialog, "Combo3", "检查最大值");
    prompter.ExpectMessage();
    Click(&dialog, "Command4");
    EXPECT_EQ(prompter.Last().text, "这一数值可以舍去!");
    test::Choose(&dialog, "Combo1", "0.99");
    prompter.ExpectMessage();
    Click(&dialog, "Command4");
    EXPECT_EQ(prompter.Last().text, "这一数值不应舍去!");

    FrmLineInsert line;
    // The points are (1,10) and (3,30), so the line gives 20 at x = 2.
    Type(&line, "Text1_0", "1");
    Type(&line, "Text1_1", "10");
    Type(&line, "Text1_2", "3");
    Type(&line, "Text1_3", "30");
    Type(&line, "Text1_4", "2");
    Click(&line, "Command2");
    EXPECT_EQ(TextOf(&line, "Text1_5"), "20.0000");

    FrmPerCalc percent;
    // With A = 200 and B = 50, B/A·100 = 25. With Check1 on, (A − B)/A·100 = 75.
    Type(&percent, "Text1_0", "200");
    Type(&percent, "Text1_1", "50");
    Click(&percent, "Command2");
    EXPECT_EQ(TextOf(&percent, "Text1_4"), "25.00");
    Click(&percent, "Check1");
    Click(&percent, "Command2");
    EXPECT_EQ(TextOf(&percent, "Text1_4"), "75.00");
    // One formula a line: wrapped, "(A-" and "B)/A*100" once stood on two lines.
    const auto* formula = test::Find<QLabel>(&percent, "Label公式");
    EXPECT_FALSE(formula->wordWrap());
    EXPECT_EQ(formula->text().split('\n'),
              QStringList({"百分率X%=B/A*100,", "余数的百分率为X%=(A-B)/A*100。"}));
}

}  // namespace
}  // namespace tavrix
