// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// tavrix-cli run as a user runs it: the built program on a data folder of its own.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "data/database.h"
#include "support/fixtures.h"

namespace tavrix {
namespace {

// Exit code and both output streams of one run. The code is -1 when the process did not end
// normally.
struct CliRun {
    int code = -1;
    QString out;
    QString err;
};

// Runs the built program with exactly the given arguments and adds no data folder. The help,
// missing-value and first-use tests call it directly.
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
    // Every test works on a private copy of the seed database under the main file name.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QFile::copy(test::SeedTemplate(), dir_.path() + '/' + data::kMainFileName));
    }
    // The program on this test's data folder.
    CliRun Cli(QStringList args, const QByteArray& input = {}) {
        // Prepending in reverse order leaves "--data-dir <folder>" ahead of the command and its
        // own options.
        args.prepend(dir_.path());
        args.prepend("--data-dir");
        return RunCli(args, input);
    }
    QTemporaryDir dir_;
};

// Each command must succeed with exit 0, print nothing on standard error and match the output
// exactly. Formula names are normalised, for example h2o to H2O, and mass shows 4 decimals.
// Composition gives symbol, count and percent at 2 decimals; for H2O, H is 2 × 1.008 / 18.015 =
// 11.19 %. With case correction off, "Co" and "CO" stay distinct formulas with different weights.
TEST_F(CliTest, EachCommandPrintsItsResults) {
    struct Case {
        QStringList args;
        QString out;
    };
    const Case cases[] = {
        {{"mass", "CuSO4&5H2O", "h2o"}, "CuSO4&5H2O\t249.6770\nH2O\t18.0150\n"},
        {{"composition", "CuSO4&5H2O"}, "Cu\t1\t25.45\nH\t10\t4.04\nO\t9\t57.67\nS\t1\t12.84\n"},
        {{"balance", "h2so4+k2cr2o7+feso4=h2o+cr2(so4)3+k2so4+fe2(so4)3", "KClO3=KCl+O2"},
         "7H2SO4+K2Cr2O7+6FeSO4=7H2O+Cr2(SO4)3+K2SO4+3Fe2(SO4)3\n2KClO3=2KCl+3O2\n"},
        // Several solutions: a particular one (the same on every run), the simple reactions
        // and the general formula.
        {{"balance", "CO+H2+O2=CO2+H2O"},
         "6CO+6H2+6O2=6CO2+6H2O\t2CO+O2=2CO2\t2H2+O2=2H2O\t"
         "(2X1)CO+(2X2)H2+(X1+X2)O2=2X1CO2+2X2H2O\n"},
        // As the calculator shows it: 4 decimals at most.
        {{"eval", "2(3+4)", "-2^2", "7 Mod 2", "Round(2.5)", "1/3"}, "14\n-4\n1\n2\n0.3333\n"},
        // The setting of the database is on; the switch turns it off for this run.
        {{"--case-correction", "off", "mass", "Co", "CO"}, "Co\t58.9330\nCO\t28.0100\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = Cli(c.args);
        EXPECT_EQ(run.code, 0) << c.args.join(' ').toStdString() << run.err.toStdString();
        EXPECT_EQ(run.out, c.out) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.err, "");
    }
}

// A mixed list through every command in both modes: one answer per input, in input order, a
// rejected input answered in its place, and the exit status telling that something failed.
TEST_F(CliTest, EveryInputLineGetsExactlyOneAnswerInItsPlace) {
    // The lines are joined with "\r\n" and end with "\n", so CR-LF input is covered too. The
    // padded "  h2o  " checks trimming, and the empty string checks that a blank line still gets
    // an answer.
    const QStringList inputs = {"CuSO4&5H2O", "Xx",           "",        "氯化钠",
                                "-2+1",       "KClO3=KCl+O2", "  h2o  ", "1/4"};
    const QByteArray stdinText = (inputs.join("\r\n") + "\n").toUtf8();
    struct Case {
        QString command;
        QList<bool> ok;     // which inputs succeed
        QStringList field;  // the result fields of a successful JSON answer
    };
    // Per command, the flags give which of the eight inputs succeed. Only eval takes "-2+1" and
    // "1/4", and only balance takes "KClO3=KCl+O2". The Chinese name is not a formula for any
    // command.
    const Case cases[] = {
        {"mass", {true, false, false, false, false, false, true, false}, {"formula", "weight"}},
        {"composition",
         {true, false, false, false, false, false, true, false},
         {"formula", "weight", "elements"}},
        {"balance",
         {false, false, false, false, false, true, false, false},
         {"status", "equation", "general", "simple"}},
        {"eval", {false, false, false, false, true, false, false, true}, {"value"}},
    };
    // In text mode, the failed inputs make the exit code 1, while their messages go to standard
    // output and standard error stays empty.
    for (const Case& c : cases) {
        const CliRun text = Cli({c.command}, stdinText);
        EXPECT_EQ(text.code, 1) << c.command.toStdString();
        EXPECT_EQ(text.err, "");
        QStringList lines = text.out.split('\n');
        // The output ends with a newline, so splitting leaves one empty last item, and taking it
        // off checks that.
        ASSERT_EQ(lines.takeLast(), "") << c.command.toStdString();
        // Composition prints one line per element, so its count differs from the number of inputs.
        if (c.command == "composition") {
            // One line per element: the four of CuSO4&5H2O, five errors, the two of H2O, and
            // the error of 1/4.
            ASSERT_EQ(lines.size(), 4 + 5 + 2 + 1) << text.out.toStdString();
            EXPECT_EQ(lines.filter(QRegularExpression("^error: ")).size(), 6);
            // Indices 9 and 10 are the two element lines of h2o and index 11 is the answer to 1/4.
            // Comparing lines[11] with itself leaves its text to the next check.
            EXPECT_EQ(lines.mid(9), (QStringList{"H\t2\t11.19", "O\t1\t88.81", lines[11]}));
            EXPECT_TRUE(lines[11].startsWith("error: "));
        } else {
            ASSERT_EQ(lines.size(), inputs.size()) << text.out.toStdString();
            for (int i = 0; i < inputs.size(); ++i) {
                EXPECT_EQ(lines[i].startsWith("error: "), !c.ok[i])
                    << c.command.toStdString() << " " << lines[i].toStdString();
            }
        }

        // In JSON mode even composition gives exactly one line per input, with its elements in an
        // array.
        const CliRun json = Cli({"--json", c.command}, stdinText);
        EXPECT_EQ(json.code, 1);
        lines = json.out.split('\n');
        ASSERT_EQ(lines.takeLast(), "");
        ASSERT_EQ(lines.size(), inputs.size()) << json.out.toStdString();
        for (int i = 0; i < inputs.size(); ++i) {
            const std::string what = c.command.toStdString() + " " + lines[i].toStdString();
            QJsonParseError error;
            const QJsonObject o = QJsonDocument::fromJson(lines[i].toUtf8(), &error).object();
            ASSERT_EQ(error.error, QJsonParseError::NoError) << what;
            // Each answer echoes its input trimmed, which ties answers to inputs by position.
            EXPECT_EQ(o["input"].toString(), inputs[i].trimmed()) << what;
            EXPECT_EQ(o.contains("error"), !c.ok[i]) << what;
            for (const QString& field : c.field) {
                // balance always says its status, "error" included.
                const bool expected = c.ok[i] || field == "status";
                EXPECT_EQ(o.contains(field), expected) << what << " " << field.toStdString();
            }
        }
    }
}

TEST_F(CliTest, JsonAnswersCarryTheirFields) {
    // Every non-empty output line must parse as one JSON object. A parse failure is reported, and
    // an empty object is kept in its place.
    const auto parse = [](const CliRun& run) {
        QList<QJsonObject> objects;
        for (const QString& line : run.out.split('\n', Qt::SkipEmptyParts)) {
            QJsonParseError error;
            objects.append(QJsonDocument::fromJson(line.toUtf8(), &error).object());
            EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        }
        return objects;
    };
    const QList<QJsonObject> mass = parse(Cli({"--json", "mass", "cuso4&5h2o", "Xx"}));
    ASSERT_EQ(mass.size(), 2);
    EXPECT_EQ(mass[0]["formula"].toString(), "CuSO4&5H2O");
    EXPECT_DOUBLE_EQ(mass[0]["weight"].toDouble(), 249.677);  // the full weight, not the display
    // A rejected formula in JSON mode carries only the message text in "error".
    EXPECT_TRUE(mass[1]["error"].toString().endsWith("不是元素符号!"));

    const QList<QJsonObject> composition = parse(Cli({"--json", "composition", "H2O"}));
    ASSERT_EQ(composition.size(), 1);
    EXPECT_DOUBLE_EQ(composition[0]["weight"].toDouble(), 18.015);
    const QJsonArray elements = composition[0]["elements"].toArray();
    ASSERT_EQ(elements.size(), 2);
    EXPECT_EQ(elements[0]["symbol"].toString(), "H");
    EXPECT_EQ(elements[0]["count"].toInt(), 2);
    EXPECT_DOUBLE_EQ(elements[0]["percent"].toDouble(), 11.19);

    // Balance reports one of three statuses. "several" comes with general and simple forms,
    // "unique" comes with an empty simple list, and "error" comes with the message.
    const QList<QJsonObject> balanced =
        parse(Cli({"--json", "balance", "CO+H2+O2=CO2+H2O", "KClO3=KCl+O2", "H2+O2"}));
    ASSERT_EQ(balanced.size(), 3);
    EXPECT_EQ(balanced[0]["status"].toString(), "several");
    EXPECT_EQ(balanced[0]["general"].toString(), "(2X1)CO+(2X2)H2+(X1+X2)O2=2X1CO2+2X2H2O");
    EXPECT_EQ(balanced[0]["simple"].toArray(), (QJsonArray{"2CO+O2=2CO2", "2H2+O2=2H2O"}));
    EXPECT_EQ(balanced[1]["status"].toString(), "unique");
    EXPECT_EQ(balanced[1]["equation"].toString(), "2KClO3=2KCl+3O2");
    EXPECT_EQ(balanced[1]["simple"].toArray(), QJsonArray{});
    EXPECT_EQ(balanced[2]["status"].toString(), "error");
    EXPECT_EQ(balanced[2]["error"].toString(), "反应式必须有一个等号!");

    // Division by zero becomes an "error" object in JSON mode.
    const QList<QJsonObject> values = parse(Cli({"--json", "eval", "1/3", "1/0"}));
    ASSERT_EQ(values.size(), 2);
    EXPECT_DOUBLE_EQ(values[0]["value"].toDouble(), 1.0 / 3);  // unrounded
    EXPECT_TRUE(values[1].contains("error"));
}

// A rejected input exits 1 and puts its message on standard output, and the inputs after it are
// still computed. A usage fault exits 2 and prints nothing on standard output. Its message goes to
// standard error, prefixed with the program name and pointing to --help.
TEST_F(CliTest, RejectedInputsAndUsageErrors) {
    struct Case {
        QStringList args;
        int code;
        QString out;
        QString err;
    };
    const Case cases[] = {
        // The other inputs are still computed.
        {{"mass", "CuSO4&", "H2O"},
         1,
         "error: 分子式的最前和最后一个字符不能是'&'!\nH2O\t18.0150\n",
         ""},
        {{"--case-correction", "off", "mass", "Kcl"},
         1,
         "error: l是非法字符!Kc不是元素符号!\n",
         ""},
        {{"balance", "NaCl=KBr"}, 1, "error: 方程的两边元素不相同!\n", ""},
        {{"eval", "1/0"}, 1, "error: 输入的代数式有错误，请检查后重新输入 (除数为零)\n", ""},
        {{}, 2, "", "tavrix-cli: 缺少命令 (tavrix-cli --help)\n"},
        {{"weigh", "H2O"}, 2, "", "tavrix-cli: 未知的命令 weigh (tavrix-cli --help)\n"},
        {{"--case-correction", "yes", "mass", "H2O"},
         2,
         "",
         "tavrix-cli: --case-correction 只能是 on 或 off (tavrix-cli --help)\n"},
        {{"--verbose", "mass", "H2O"},
         2,
         "",
         "tavrix-cli: 未知的选项 --verbose (tavrix-cli --help)\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = Cli(c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(run.code, c.code) << what;
        EXPECT_EQ(run.out, c.out) << what;
        EXPECT_EQ(run.err, c.err) << what;
    }

    // Help needs no data folder and prints both the Chinese and the English usage. "--data-dir"
    // without a value is a usage fault.
    const CliRun help = RunCli({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.startsWith("用法: tavrix-cli")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("Usage: tavrix-cli"));
    EXPECT_EQ(RunCli({"--data-dir"}).code, 2);
}

// Every case leaves standard output empty, and only the start of standard error is compared. A
// missing address is a usage fault (2). A wrong scheme or a missing database name exits 1, and so
// does a server that cannot be reached.
TEST_F(CliTest, DbCopyRefusesBadAddressesAndUnreachableServers) {
    struct Case {
        QStringList args;
        int code;
        QString err;  // the start of standard error
    };
    const Case cases[] = {
        {{"db"}, 2, "tavrix-cli: 用法: db copy --to postgresql://"},
        {{"db", "copy", "--to"}, 2, "tavrix-cli: 用法: db copy --to postgresql://"},
        {{"db", "copy", "--to", "mysql://lab@db/tavrix"}, 1, "tavrix-cli: 服务器地址不对"},
        {{"db", "copy", "--to=postgresql://lab@db"}, 1, "tavrix-cli: 服务器地址不对"},
        // Nothing listens on port 1.
        {{"db", "copy", "--to", "postgresql://lab@127.0.0.1:1/tavrix"},
         1,
         "tavrix-cli: 无法连接数据库服务器 127.0.0.1:1/tavrix"},
    };
    for (const Case& c : cases) {
        const CliRun run = Cli(c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(run.code, c.code) << what;
        EXPECT_EQ(run.out, "") << what;
        EXPECT_TRUE(run.err.startsWith(c.err)) << what << ": " << run.err.toStdString();
    }
}

TEST_F(CliTest, DbCopyFillsAnEmptyServerDatabaseOnce) {
    // The test runs only when a test server's host:port is set. The database name carries this
    // process's id, and it is dropped before it is made, so a leftover from an earlier run does no
    // harm.
    const QString server = qEnvironmentVariable("TAVRIX_TEST_PG");
    if (server.isEmpty()) GTEST_SKIP() << "TAVRIX_TEST_PG (host:port of a test server) is not set";
    const QString database =
        QStringLiteral("tavrix_cli_%1").arg(QCoreApplication::applicationPid());
    {
        // The admin connection lives inside the block, so its handle is gone before removeDatabase
        // drops the connection name. Qt warns when a connection is removed while a handle to it
        // still exists.
        QSqlDatabase admin = QSqlDatabase::addDatabase("QPSQL", "cli-admin");
        admin.setHostName(server.section(':', 0, 0));
        admin.setPort(server.section(':', 1).toInt());
        admin.setDatabaseName("postgres");
        admin.setUserName("tavrix");
        ASSERT_TRUE(admin.open()) << admin.lastError().text().toStdString();
        QSqlQuery q(admin);
        ASSERT_TRUE(q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database)));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE DATABASE %1").arg(database)));
    }
    QSqlDatabase::removeDatabase("cli-admin");
    const QString address = QStringLiteral("postgresql://tavrix@%1/%2").arg(server, database);
    // The first copy prints one line that names the target and ends with a row count in " 行". The
    // second copy, into the now filled database, must refuse with exit 1 and print nothing on
    // standard output.
    const CliRun first = Cli({"db", "copy", "--to", address});
    EXPECT_EQ(first.code, 0) << first.err.toStdString();
    EXPECT_TRUE(
        first.out.startsWith(QStringLiteral("已把本地资料库复制到 %1/%2: ").arg(server, database)))
        << first.out.toStdString();
    EXPECT_TRUE(first.out.endsWith(" 行\n")) << first.out.toStdString();
    EXPECT_EQ(first.out.count('\n'), 1);
    const CliRun second = Cli({"db", "copy", "--to", address});
    EXPECT_EQ(second.code, 1);
    EXPECT_EQ(second.out, "");
    EXPECT_TRUE(second.err.contains("没有复制任何内容")) << second.err.toStdString();
}

// A partner that writes one input and waits for its answer before writing the next gets it.
TEST_F(CliTest, AnswersEachInputWithoutWaitingForTheEnd) {
    QProcess process;
    process.start(QStringLiteral(TAVRIX_CLI_PATH), {"--data-dir", dir_.path(), "mass"});
    ASSERT_TRUE(process.waitForStarted());
    // Standard input stays open while the test reads. Each answer must arrive before the next
    // formula is written. If the program held its output until the end of input, the read loop
    // would stop after 10 seconds without data and the check would fail.
    for (const char* formula : {"H2O", "NaCl"}) {
        process.write(QByteArray(formula) + "\n");
        QByteArray line;
        while (!line.endsWith('\n') && process.waitForReadyRead(10000)) {
            line += process.readAllStandardOutput();
        }
        EXPECT_TRUE(line.startsWith(formula)) << formula << ": " << line.toStdString();
    }
    // Closing standard input ends the command. Both formulas succeeded, so the exit code is 0.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 0);
}

// The data folder does not exist yet and has a non-ASCII name. The first run must create it with
// the main database file and still answer.
TEST_F(CliTest, FirstUseBuildsTheDatabaseFromTheShippedData) {
    QTemporaryDir empty;
    const QString folder = empty.path() + "/新的数据";
    const CliRun run = RunCli({"--data-dir", folder, "mass", "NaCl"});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "NaCl\t58.4400\n");
    EXPECT_TRUE(QFileInfo::exists(folder + '/' + data::kMainFileName));
}

// A damaged database is named as such, never read as an empty element table.
TEST_F(CliTest, DamagedDatabaseIsReportedNotReadAsEmpty) {
    const QString file = dir_.path() + '/' + data::kMainFileName;
    // Each pass starts from a fresh copy and then damages it. One pass cuts the file to 8192
    // bytes; the other overwrites 3000 bytes at offset 20000. Either way the run exits 1 with
    // nothing on standard output, and standard error names the damaged file.
    for (const bool truncate : {true, false}) {
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QFile::copy(test::SeedTemplate(), file));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        if (truncate) {
            ASSERT_TRUE(f.resize(8192));
        } else {
            f.seek(20000);
            f.write(QByteArray(3000, '\xFF'));  // pages overwritten in place
        }
        f.close();
        const CliRun run = Cli({"mass", "H2O"});
        EXPECT_EQ(run.code, 1) << truncate;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.trimmed(), "数据库损坏: " + file) << run.err.toStdString();
    }
    // The calculator needs no database.
    EXPECT_EQ(Cli({"eval", "1+1"}).code, 0);
}

}  // namespace
}  // namespace tavrix
