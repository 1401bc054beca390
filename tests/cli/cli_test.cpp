// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// tavrix-cli run as a user runs it: the built program on a data folder of its own.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "data/database.h"
#include "support/fixtures.h"

namespace tavrix {
namespace {

struct CliRun {
    int code = -1;
    QString out;
    QString err;
};

CliRun RunCli(const QStringList& args, const QByteArray& input = {}) {
    QProcess process;
    process.start(QStringLiteral(TAVRIX_CLI_PATH), args);
    EXPECT_TRUE(process.waitForStarted()) << TAVRIX_CLI_PATH;
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

class CliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QFile::copy(test::SeedTemplate(), dir_.path() + '/' + data::kMainFileName));
    }
    // The program on this test's data folder.
    CliRun Cli(QStringList args, const QByteArray& input = {}) {
        args.prepend(dir_.path());
        args.prepend("--data-dir");
        return RunCli(args, input);
    }
    QTemporaryDir dir_;
};

TEST_F(CliTest, EachCommandPrintsOneResultPerLine) {
    struct Case {
        QStringList args;
        QString out;
    };
    const Case cases[] = {
        {{"mass", "CuSO4&5H2O", "h2o"}, "CuSO4&5H2O\t249.68\nH2O\t18.02\n"},
        {{"composition", "CuSO4&5H2O"}, "Cu\t1\t25.45\nH\t10\t4.04\nO\t9\t57.67\nS\t1\t12.84\n"},
        {{"balance", "h2so4+k2cr2o7+feso4=h2o+cr2(so4)3+k2so4+fe2(so4)3", "KClO3=KCl+O2"},
         "7H2SO4+K2Cr2O7+6FeSO4=7H2O+Cr2(SO4)3+K2SO4+3Fe2(SO4)3\n2KClO3=2KCl+3O2\n"},
        // Several solutions: a particular one (the same on every run) and the general formula.
        {{"balance", "CO+H2+O2=CO2+H2O"},
         "6CO+20H2+13O2=6CO2+20H2O\t通式: (2X1)CO+(2X2)H2+(X1+X2)O2=2X1CO2+2X2H2O\n"},
        {{"eval", "2(3+4)", "-2^2", "7 Mod 2", "Round(2.5)"}, "14\n-4\n1\n2\n"},
        // The setting of the database is on; the switch turns it off for this run.
        {{"--case-correction", "off", "mass", "Co", "CO"}, "Co\t58.93\nCO\t28.01\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = Cli(c.args);
        EXPECT_EQ(run.code, 0) << c.args.join(' ').toStdString() << run.err.toStdString();
        EXPECT_EQ(run.out, c.out) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(CliTest, ReadsStandardInputWhenNoArgumentIsGiven) {
    const CliRun run = Cli({"mass"}, "CuSO4&5H2O\n\n  H2O \r\n");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "CuSO4&5H2O\t249.68\nH2O\t18.02\n");
    EXPECT_EQ(Cli({"eval"}, "1+1\n2*3").out, "2\n6\n");
}

TEST_F(CliTest, JsonGivesOneObjectPerInput) {
    const auto parse = [](const CliRun& run) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(run.out.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
        EXPECT_TRUE(doc.isArray());
        return doc.array();
    };
    const QJsonArray mass = parse(Cli({"--json", "mass", "cuso4&5h2o", "Xx"}));
    ASSERT_EQ(mass.size(), 2);
    EXPECT_EQ(mass[0]["input"].toString(), "cuso4&5h2o");
    EXPECT_EQ(mass[0]["formula"].toString(), "CuSO4&5H2O");
    EXPECT_DOUBLE_EQ(mass[0]["weight"].toDouble(), 249.677);  // the full weight, not the display
    EXPECT_FALSE(mass[1]["error"].toString().isEmpty());

    const QJsonArray elements = parse(Cli({"--json", "composition", "H2O"}));
    ASSERT_EQ(elements.size(), 2);
    EXPECT_EQ(elements[0]["symbol"].toString(), "H");
    EXPECT_EQ(elements[0]["count"].toInt(), 2);
    EXPECT_DOUBLE_EQ(elements[0]["percent"].toDouble(), 11.19);

    const QJsonArray balanced = parse(Cli({"--json", "balance", "CO+H2+O2=CO2+H2O"}));
    ASSERT_EQ(balanced.size(), 1);
    EXPECT_FALSE(balanced[0]["unique"].toBool());
    EXPECT_EQ(balanced[0]["general"].toString(), "(2X1)CO+(2X2)H2+(X1+X2)O2=2X1CO2+2X2H2O");
    EXPECT_EQ(balanced[0]["simpleReactions"].toArray().size(), 2);

    const QJsonArray values = parse(Cli({"--json", "eval", "1/4"}));
    ASSERT_EQ(values.size(), 1);
    EXPECT_DOUBLE_EQ(values[0]["value"].toDouble(), 0.25);
}

TEST_F(CliTest, FailuresGoToStandardErrorWithTheirExitCodes) {
    struct Case {
        QStringList args;
        int code;
        QString err;  // a line of standard error
        QString out;
    };
    const Case cases[] = {
        // The other inputs are still computed.
        {{"mass", "CuSO4&", "H2O"},
         1,
         "CuSO4&: 分子式的最前和最后一个字符不能是'&'!",
         "H2O\t18.02\n"},
        {{"--case-correction", "off", "mass", "Kcl"}, 1, "Kcl: l是非法字符!Kc不是元素符号!", ""},
        {{"balance", "NaCl=KBr"}, 1, "NaCl=KBr: 方程的两边元素不相同!", ""},
        {{"balance", "H2+O2"}, 1, "H2+O2: 反应式必须有一个等号!", ""},
        {{"eval", "1/0"}, 1, "1/0: 输入的代数式有错误，请检查后重新输入 (除数为零)", ""},
        {{}, 2, "tavrix-cli: 缺少命令", ""},
        {{"weigh", "H2O"}, 2, "tavrix-cli: 未知的命令 weigh", ""},
        {{"composition"}, 2, "tavrix-cli: composition 需要一个化学式", ""},
        {{"composition", "H2O", "CO2"}, 2, "tavrix-cli: composition 需要一个化学式", ""},
        {{"--case-correction", "yes", "mass", "H2O"},
         2,
         "tavrix-cli: --case-correction 只能是 on 或 off",
         ""},
        {{"--verbose", "mass", "H2O"}, 2, "tavrix-cli: 未知的选项 --verbose", ""},
    };
    for (const Case& c : cases) {
        const CliRun run = Cli(c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(run.code, c.code) << what;
        EXPECT_TRUE(run.err.split('\n').contains(c.err)) << what << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, c.out) << what;
    }

    const CliRun help = RunCli({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.startsWith("用法: tavrix-cli")) << help.out.toStdString();
    EXPECT_EQ(RunCli({"--data-dir"}).code, 2);
}

TEST_F(CliTest, FirstUseBuildsTheDatabaseFromTheShippedData) {
    QTemporaryDir empty;
    const QString folder = empty.path() + "/新的数据";
    const CliRun run = RunCli({"--data-dir", folder, "mass", "NaCl"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "NaCl\t58.44\n");
    EXPECT_TRUE(QFileInfo::exists(folder + '/' + data::kMainFileName));
}

}  // namespace
}  // namespace tavrix
