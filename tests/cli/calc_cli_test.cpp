// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// The planning commands of tavrix-cli (stoich, formulate, solve) run as a user runs them.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "data/database.h"
#include "support/fixtures.h"

namespace tavrix {
namespace {

// Exit code and both output streams of one run. The code stays -1 when the process did not end
// normally.
struct CliRun {
    int code = -1;
    QString out;
    QString err;
};

class CalcCliTest : public ::testing::Test {
  protected:
    // Each test gets its own temporary folder holding a copy of the seed database under the main
    // file name, so no run sees another's changes.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QFile::copy(test::SeedTemplate(), dir_.path() + '/' + data::kMainFileName));
    }
    // The two prepends run in reverse order, so the call starts with "--data-dir <folder>" ahead
    // of the command. Input goes to standard input, which is then closed so a command reading it
    // sees the end. The wait is at most 30 seconds.
    CliRun Cli(QStringList args, const QByteArray& input = {}) {
        args.prepend(dir_.path());
        args.prepend("--data-dir");
        QProcess process;
        process.start(QStringLiteral(TAVRIX_CLI_PATH), args);
        EXPECT_TRUE(process.waitForStarted());
        process.write(input);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(30000));
        // A crashed or killed process gives -1, which matches no expected exit code.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    QTemporaryDir dir_;
};

// Each case gives arguments, standard input, exit code and the exact standard output. In the first
// case, 4 g of H2 is 4 / 2.016 = 1.984 mol. That needs 0.992 mol O2 = 31.74 g and gives 1.984 mol
// H2O = 35.74 g. At O2 content 50 the O2 weight doubles to 63.49. With "--total 100", items "1"
// and "1:50" come out 33.33 and 66.67, so the second takes twice the share. "1 1 3; 1 -1 1" is
// x+y=3, x−y=1, so x = 2 and y = 1. On standard input a blank line separates systems.
TEST_F(CalcCliTest, TextAnswers) {
    struct Case {
        QStringList args;
        QByteArray input;
        int code;
        QString out;
    };
    const Case cases[] = {
        {{"stoich", "2H2+O2=2H2O", "H2", "4"},
         {},
         0,
         "2H2+O2=2H2O\nH2\t2\t2.0160\t100\t4.00\nO2\t1\t31.9980\t100\t31.74\n"
         "H2O\t2\t18.0150\t100\t35.74\n"},
        {{"stoich", "--content", "O2=50", "2H2+O2=2H2O", "H2", "4"},
         {},
         0,
         "2H2+O2=2H2O\nH2\t2\t2.0160\t100\t4.00\nO2\t1\t31.9980\t50\t63.49\n"
         "H2O\t2\t18.0150\t100\t35.74\n"},
        {{"stoich", "--content", "O2=0", "2H2+O2=2H2O", "H2", "4"},
         {},
         1,
         "error: 数据输入错误!请检查\n"},
        {{"stoich"},
         "2H2+O2=2H2O H2 0\nH2=O2 H2 1\n",
         1,
         "error: 请输入重量!\nerror: 方程的两边元素不相同! 方程不能配平!\n"},
        {{"formulate", "--total", "100", "1", "1:50"}, {}, 0, "33.33\t66.67\n"},
        {{"formulate", "--total", "100", "0", "0"}, {}, 1, "error: 数据输入错误!请检查\n"},
        {{"solve", "1 1 3; 1 -1 1", "1 2 3; 2 4 6", "x 1 3; 1 -1 1", "1 1 3; 1 -1"},
         {},
         1,
         "2.00\t1.00\nerror: 方程组无解！\nerror: 第1行第1列数据输入错误!\n"
         "error: 第2行应有3个数!\n"},
        {{"solve", "--digits", "3"},
         "1 1 3\n1 -1 1\n\n2 0 4\n0 4 2\n",
         0,
         "2.000\t1.000\n2.000\t0.500\n"},
    };
    // Any failing input gives exit 1, while the other inputs still print their answers in order.
    // The failure message carries the arguments and standard error.
    for (const Case& c : cases) {
        const CliRun run = Cli(c.args, c.input);
        EXPECT_EQ(run.code, c.code) << c.args.join(' ').toStdString() << run.err.toStdString();
        EXPECT_EQ(run.out, c.out) << c.args.join(' ').toStdString();
    }
}

// CO+H2+O2=CO2+H2O balances in several ways, so --seed picks which particular one is printed.
// Running with the same seed must give byte-identical output.
TEST_F(CalcCliTest, JsonAnswers) {
    CliRun run = Cli({"--json", "stoich", "--seed", "5", "CO+H2+O2=CO2+H2O", "CO", "28"});
    ASSERT_EQ(run.code, 0) << run.out.toStdString();
    QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(o["status"].toString(), "several");
    EXPECT_EQ(o["known"].toString(), "CO");
    const QJsonArray species = o["species"].toArray();
    ASSERT_EQ(species.size(), 5);
    EXPECT_NEAR(species[0].toObject()["weight"].toDouble(), 28, 1e-4);
    for (const char* key : {"formula", "coefficient", "molar_mass", "content", "weight"}) {
        EXPECT_TRUE(species[1].toObject().contains(key)) << key;
    }
    // The same seed draws the same particular balancing.
    EXPECT_EQ(Cli({"--json", "stoich", "--seed", "5", "CO+H2+O2=CO2+H2O", "CO", "28"}).out,
              run.out);

    // The JSON answer of formulate keeps the total and, per item, its content and the computed
    // quantity (100 × 2/3 for the second).
    run = Cli({"--json", "formulate", "--total", "100", "1", "1:50"});
    o = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(o["total"].toDouble(), 100);
    ASSERT_EQ(o["items"].toArray().size(), 2);
    EXPECT_EQ(o["items"].toArray()[1].toObject()["content"].toDouble(), 50);
    EXPECT_NEAR(o["items"].toArray()[1].toObject()["quantity"].toDouble(), 66.6667, 1e-3);

    // Each system gets its own JSON line. A system without a solution becomes an object holding
    // only "error", and the run exits 1.
    run = Cli({"--json", "solve", "1 1 3; 1 -1 1", "1 2 3; 2 4 6"});
    EXPECT_EQ(run.code, 1);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    o = QJsonDocument::fromJson(lines[0].toUtf8()).object();
    EXPECT_EQ(o["input"].toString(), "1 1 3; 1 -1 1");
    EXPECT_EQ(o["n"].toInt(), 2);
    EXPECT_EQ(o["x"].toArray()[0].toDouble(), 2);
    EXPECT_EQ(o["text"].toArray()[1].toString(), "1.00");
    EXPECT_EQ(QJsonDocument::fromJson(lines[1].toUtf8()).object()["error"].toString(),
              "方程组无解！");
}

// Usage faults exit 2 with a message on standard error. These are: a missing weight, a non-numeric
// seed, a content without "=", formulate without --total, a non-numeric total and a digit count of
// 99. Faulty data read from standard input exits 1 and is answered on standard output with "error:
// ". This data covers unbalanced brackets, a missing left side, an unknown symbol, an overflowing
// weight, an empty line and bytes that are not UTF-8.
TEST_F(CalcCliTest, MalformedInputGivesAMessageNeverACrash) {
    for (const QStringList& args :
         {QStringList{"stoich", "2H2+O2=2H2O", "H2"},
          QStringList{"stoich", "--seed", "x", "a", "b", "c"},
          QStringList{"stoich", "--content", "O2", "2H2+O2=2H2O", "H2", "4"},
          QStringList{"formulate", "1", "2"}, QStringList{"formulate", "--total", "abc", "1"},
          QStringList{"solve", "--digits", "99", "1 1 3; 1 -1 1"}}) {
        const CliRun run = Cli(args);
        EXPECT_EQ(run.code, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty());
    }
    for (const QByteArray& input :
         {QByteArray("((((\n"), QByteArray("= H2 1\n"), QByteArray("2H2+O2=2H2O Xe 1\n"),
          QByteArray("2H2+O2=2H2O H2 1e999\n"), QByteArray("\n"), QByteArray("\xff\xfe\n")}) {
        const CliRun run = Cli({"stoich"}, input);
        EXPECT_EQ(run.code, 1) << input.toStdString();
        EXPECT_TRUE(run.out.startsWith("error: ")) << run.out.toStdString();
    }
    for (const QByteArray& input :
         {QByteArray(";;;\n"), QByteArray("1 1\n2\n"), QByteArray("1e999 1 1\n1 1 1\n")}) {
        const CliRun run = Cli({"solve"}, input);
        EXPECT_EQ(run.code, 1) << input.toStdString();
        EXPECT_TRUE(run.out.startsWith("error: ")) << run.out.toStdString();
    }
}

}  // namespace
}  // namespace tavrix
