// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// The analysis record: the result grid written to PDF, read back as text and rendered as an
// image of its first page.

#include "ui/workbench/analysis_record.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>

#include "support/file_limit.h"
#include "support/programs.h"
#include "support/prompter.h"
#include "ui/workbench/result_grid.h"
#include "ui/workbench/workbench_fixture.h"

namespace tavrix {
namespace {

using test::ClickNode;
using test::Find;

// Runs a poppler tool found by TAVRIX_REQUIRE_PROGRAM.
QString Poppler(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class AnalysisRecordTest : public FrmMainTest {
  protected:
    void Replicate(const QString& molarMass) {
        Find<QLineEdit>(main_.get(), "Text9")->setText(molarMass);
        Find<QLineEdit>(main_.get(), "Text1")->setText("0.5");
        Find<QLineEdit>(main_.get(), "Text4")->setText("20.05");
        Find<QAction>(main_.get(), "mnuCalc")->trigger();
        test::Click(main_.get(), "Command4_1");
    }
    QTemporaryDir dir_;
};

TEST_F(AnalysisRecordTest, ToolbarKeyWritesTheGridWithParametersAndSignatures) {
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    Replicate("246.3");                            // 98.52
    Replicate("240");                              // 96.00: the mean 97.26 fails ≥98.0
    const QString chosen = dir_.filePath("记录");  // no suffix: ".pdf" is added
    const QString file = chosen + ".pdf";
    test::ScriptedPrompter prompter;
    prompter.ExpectSaveFile(chosen);
    Find<QAction>(main_.get(), "Toolbar1_原始记录")->trigger();
    ASSERT_EQ(prompter.Prompts().size(), 1);
    EXPECT_EQ(prompter.Prompts().first().title, "生成原始记录");
    EXPECT_EQ(prompter.Prompts().first().file.proposed, "硫酸_原始记录.pdf");
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(Find<QStatusBar>(main_.get(), "sbBar")->currentMessage(), "已保存到 " + file);

    // The record as collected from the grid: only the product's rows, each replicate, the
    // statistics and verdict, and each method's key parameters with its titrant.
    const AnalysisRecord record =
        CollectAnalysisRecord(main_->Grid().Sheet(), "硫酸", "GB/T 534-2014", "张三", {});
    ASSERT_FALSE(record.rows.isEmpty());
    const AnalysisRecordRow& row = record.rows.first();
    EXPECT_EQ(row.method, "滴定法A");
    EXPECT_EQ(row.replicates, (QStringList{"98.52", "96.00", "", "", ""}));
    EXPECT_EQ(row.mean, "97.26");
    EXPECT_EQ(row.verdict, "不合格");
    for (const AnalysisRecordRow& r : record.rows) EXPECT_FALSE(r.method.isEmpty());
    ASSERT_FALSE(record.methods.isEmpty());
    const auto& parameters = record.methods.first().parameters;
    const auto has = [&parameters](const QString& caption, const QString& value) {
        return parameters.contains(qMakePair(caption, value));
    };
    EXPECT_TRUE(has("标准溶液", "氢氧化钠"));
    EXPECT_TRUE(has("标准溶液浓度(mol/L)", "0.1"));
    EXPECT_TRUE(has("计算摩尔量", "49.04"));
    EXPECT_TRUE(has("空白体积(ml)", "0.05"));
    for (const auto& [caption, value] : parameters)  // no back titration in this method
        EXPECT_FALSE(caption.startsWith("过量标液")) << caption.toStdString();

    // Every font the record uses travels inside the file, so that it prints the same anywhere.
    TAVRIX_REQUIRE_PROGRAM(pdffonts, "pdffonts");
    TAVRIX_REQUIRE_PROGRAM(pdftotext, "pdftotext");
    TAVRIX_REQUIRE_PROGRAM(pdftoppm, "pdftoppm");
    const QString fonts = Poppler(pdffonts, {file});
    const QStringList fontRows = fonts.split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fontRows.isEmpty()) << fonts.toStdString();
    for (const QString& row : fontRows)
        EXPECT_TRUE(row.contains(" yes ")) << "not embedded: " << row.toStdString();

    // The Chinese text is there as text. Text extraction maps some ideographs of the CJK font
    // to their radical forms, which compatibility normalisation folds back.
    const QString text =
        Poppler(pdftotext, {"-layout", file, "-"}).normalized(QString::NormalizationForm_KC);
    for (const char* expected : {"化验原始记录", "品名", "硫酸含量", "滴定法A", "不合格",
                                 "方法参数", "氢氧化钠", "分析人", "复核人", "审核人"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " missing from\n"
                                                                << text.toStdString();
    }

    // Page 1 as an image, kept beside the test program for a person to look at.
    const QString png = QCoreApplication::applicationDirPath() + "/analysis_record_page1";
    Poppler(pdftoppm, {"-png", "-r", "60", "-singlefile", "-f", "1", "-l", "1", file, png});
    const QImage page(png + ".png");
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(page.width(), page.height());  // landscape
}

TEST_F(AnalysisRecordTest, NothingToRecordAndUnwritableFileGiveMessages) {
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    {
        test::ScriptedPrompter prompter;
        prompter.ExpectMessage();
        Find<QAction>(main_.get(), "mnuRecordPdf")->trigger();
        ASSERT_EQ(prompter.Prompts().size(), 1);  // no file dialog without results
        EXPECT_EQ(prompter.Last().text, "没有分析结果，不能生成原始记录!");
    }
    Replicate("246.3");
    test::ScriptedPrompter prompter;
    prompter.ExpectSaveFile(dir_.filePath("没有的文件夹/记录.pdf"));
    prompter.ExpectMessage();
    Find<QAction>(main_.get(), "mnuRecordPdf")->trigger();
    EXPECT_TRUE(prompter.Last().text.startsWith("无法写入文件："))
        << prompter.Last().text.toStdString();
    EXPECT_FALSE(QFile::exists(dir_.filePath("没有的文件夹/记录.pdf")));
}

// A record of one product with `rows` methods, one replicate each.
AnalysisRecord LongRecord(int rows) {
    AnalysisRecord record;
    record.product = "工业循环冷却水";
    for (int i = 1; i <= rows; ++i) {
        AnalysisRecordRow row;
        row.index = QString("指标%1").arg(i);
        row.method = QString("方法%1").arg(i);
        row.replicates = {"1.00", "", "", "", ""};
        row.mean = "1.00";
        record.rows.append(row);
    }
    return record;
}

// On a full disk the record is not written and the old file stays as it was: the PDF was once
// written in place, leaving a third of a record behind and reporting success.
TEST(AnalysisRecordPdfTest, FullDiskKeepsTheOldFileAndSaysSo) {
    const AnalysisRecord record = LongRecord(200);
    QTemporaryDir dir;
    const QString file = dir.filePath("记录.pdf");
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the record of yesterday");
    }
    QString error;
    bool written = true;
    {
        test::FileSizeLimit nearlyFull(8192);
        written = WriteAnalysisRecordPdf(record, file, &error);
    }
    EXPECT_FALSE(written);
    EXPECT_TRUE(error.startsWith("无法写入文件：" + file)) << error.toStdString();
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "the record of yesterday");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"记录.pdf"}));  // no scraps
}

TEST(AnalysisRecordPdfTest, LongGridRunsOntoMorePagesWithItsHeader) {
    const AnalysisRecord record = LongRecord(60);
    QTemporaryDir dir;
    const QString file = dir.filePath("长记录.pdf");
    QString error;
    ASSERT_TRUE(WriteAnalysisRecordPdf(record, file, &error)) << error.toStdString();
    TAVRIX_REQUIRE_PROGRAM(pdfinfo, "pdfinfo");
    TAVRIX_REQUIRE_PROGRAM(pdftotext, "pdftotext");
    const QString info = Poppler(pdfinfo, {file});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+[2-9]"))) << info.toStdString();
    // The last row is not lost at a page break, and the continued table has its header again.
    const QString last = Poppler(pdftotext, {"-f", "2", "-l", "9", file, "-"})
                             .normalized(QString::NormalizationForm_KC);
    EXPECT_TRUE(last.contains("指标60")) << last.toStdString();
    EXPECT_TRUE(last.contains("判定")) << last.toStdString();
}

}  // namespace
}  // namespace tavrix
