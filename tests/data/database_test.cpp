// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/database.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <limits>

#include "data/dialect.h"
#include "data/filter.h"
#include "data/record_helpers.h"
#include "data/record_set.h"
#include "data/sql_exec.h"
#include "data/std_solution_store.h"
#include "data/table_settings.h"
#include "support/fixtures.h"

namespace tavrix::data {
namespace {

using test::Exec;
using test::Scalar;

// Adds nothing to test::DatabaseTest, so every TEST_F below shares its setup; the cases written
// with plain TEST open their own folder through Database::Current() and must close it themselves.
class DatabaseFixture : public test::DatabaseTest {};

// Runs on an empty temporary folder, so the open has no file to reuse and has to create both the
// main and the fallback file.
TEST(SeedTest, ShippedDatabaseHoldsTheReferenceTables) {
    QTemporaryDir dir;
    ASSERT_TRUE(Database::Current().Open(dir.path()));  // builds the main file from the seed
    EXPECT_TRUE(QFile::exists(dir.path() + '/' + kMainFileName));
    EXPECT_TRUE(QFile::exists(dir.path() + '/' + kFallbackFileName));
    // The row count and the highest 序号 both being 118 checks the element table stops at 118 rows
    // with 118 as its top number.
    EXPECT_EQ(Scalar("SELECT count(*) FROM 元素表").toInt(), 118);
    EXPECT_EQ(Scalar("SELECT max(序号) FROM 元素表").toInt(), 118);
    EXPECT_DOUBLE_EQ(Scalar("SELECT 原子量 FROM 元素表 WHERE 元素符号 = 'Cl'").toDouble(), 35.45);
    // The chemistry settings are looked up by these fixed numbers, so items 1 and 2 must carry
    // these names in the seed.
    EXPECT_EQ(Scalar("SELECT 项目 FROM 设置 WHERE \"项目ID\" = 1").toString(), "更正大小写");
    EXPECT_EQ(Scalar("SELECT 项目 FROM 设置 WHERE \"项目ID\" = 2").toString(), "保存新化学式");
    // Every method of the demonstration catalogue has its parameter row.
    EXPECT_EQ(Scalar("SELECT count(*) FROM 分析方法表 m WHERE NOT EXISTS ("
                     " SELECT 1 FROM 分析方法表_滴定 t WHERE t.\"方法ID\" = m.\"方法ID\" UNION ALL"
                     " SELECT 1 FROM 分析方法表_重量 t WHERE t.\"方法ID\" = m.\"方法ID\" UNION ALL"
                     " SELECT 1 FROM 分析方法表_干燥 t WHERE t.\"方法ID\" = m.\"方法ID\" UNION ALL"
                     " SELECT 1 FROM 分析方法表_光度 t WHERE t.\"方法ID\" = m.\"方法ID\")")
                  .toInt(),
              0);
    // Closing releases the shared Database::Current() so that the next test can open its own
    // folder.
    Database::Current().Close();
}

TEST(SqlScriptTest, SplitsAtSemicolonsOutsideQuotesAndDropsComments) {
    // Traced: the leading comment is dropped although it holds a semicolon, the semicolons inside
    // 'a;b' and "c;d" do not split, the doubled quote in 'it''s' does not end the literal, and the
    // trailing comment after the last semicolon yields no third statement. Each statement comes
    // back without its closing semicolon.
    const QStringList s = SplitSqlStatements(
        "-- a comment; not a statement\nINSERT INTO t VALUES ('a;b', \"c;d\");\n"
        "INSERT INTO t VALUES ('it''s');\n  -- trailing comment\n");
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0], "INSERT INTO t VALUES ('a;b', \"c;d\")");
    EXPECT_EQ(s[1], "INSERT INTO t VALUES ('it''s')");
}

TEST_F(DatabaseFixture, TableMissingFromMainFileOpensFromFallback) {
    // The third argument of Exec puts 客户表 in the fallback file only, so OpenTable has to look
    // there to find it.
    Exec("CREATE TABLE 客户表 (名称 TEXT)", {}, true);
    Exec("INSERT INTO 客户表 VALUES ('甲厂')", {}, true);
    RecordSet rs;
    ASSERT_TRUE(OpenTable(rs, "客户表", "名称"));
    EXPECT_TRUE(rs.FromFallback());
    EXPECT_EQ(rs.Value("名称").toString(), "甲厂") << rs.LastError().toStdString();

    RecordSet main;
    ASSERT_TRUE(OpenTable(main, "元素表", "序号"));
    EXPECT_FALSE(main.FromFallback());

    RecordSet none;
    // An unknown table makes OpenTable fail and leaves the record set closed and at Eof, so a loop
    // that tests only Eof reads nothing.
    EXPECT_FALSE(OpenTable(none, "没有的表", ""));
    EXPECT_FALSE(none.IsOpen());
    EXPECT_TRUE(none.Eof());
}

// No write of the data layer stores an infinite or undefined number: the database would keep it
// and every window reading the row would show "Inf" or "NaN".
TEST_F(DatabaseFixture, NonFiniteNumbersAreNeverStored) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const int before = test::Scalar("SELECT COUNT(*) FROM 标准溶液表").toInt();
    EXPECT_FALSE(AddStdSolution("无穷", inf));
    EXPECT_FALSE(AddStdSolution("非数", nan));
    EXPECT_EQ(test::Scalar("SELECT COUNT(*) FROM 标准溶液表").toInt(), before);
    const std::optional<int> id = AddStdSolution("有限", 0.1);
    ASSERT_TRUE(id);
    // A refused update leaves the stored row alone, so the value read back is still the 0.1 that
    // was added.
    EXPECT_FALSE(UpdateStdSolution(*id, -inf));
    const QVariant stored =
        test::Scalar("SELECT \"浓度\" FROM \"标准溶液表\" WHERE \"标液ID\" = ?", {*id});
    EXPECT_DOUBLE_EQ(stored.toDouble(), 0.1);
    // A null QVariant counts as storable; the float case shows that an infinite float is refused
    // just as a double is.
    EXPECT_TRUE(StorableValues({1, QString("x"), 0.5, QVariant()}));
    EXPECT_FALSE(StorableValues({1, static_cast<float>(inf)}));
}

TEST_F(DatabaseFixture, NextFreeNumberFindsTheFirstGap) {
    Exec("DELETE FROM 品名表");
    RecordSet rs;
    ASSERT_TRUE(OpenTable(rs, "品名表", "品名ID"));
    EXPECT_EQ(NextFreeNumber(rs, "品名ID"), 1);  // empty table
    for (int id : {1, 2, 4}) Exec("INSERT INTO 品名表 (\"品名ID\", 品名) VALUES (?, ?)", {id, "p"});
    // With only row 4 visible the first gap would be 1, so the answer 3 shows that the whole table
    // is searched: 1, 2 and 4 are taken, so 3 is the first free number.
    rs.SetFilter(Filter::Equals("品名ID", 4));  // the filter is cleared first
    EXPECT_EQ(NextFreeNumber(rs, "品名ID"), 3);
}

TEST_F(DatabaseFixture, LookupValueGivesEmptyTextForNullFieldsAndMissingRows) {
    Exec("DELETE FROM 表格列宽表");
    Exec("INSERT INTO 表格列宽表 (表名, 显示字段, 列宽) VALUES ('元素表', NULL, '600,900')");
    RecordSet rs;
    ASSERT_TRUE(OpenTable(rs, "表格列宽表", "表名"));
    // A NULL field comes back as a non-null empty string, so callers can call toString without
    // testing isNull; a row that is missing gives empty text as well.
    const QVariant fields = LookupValue(rs, "表名", "元素表", "显示字段");
    EXPECT_FALSE(fields.isNull());
    EXPECT_EQ(fields.toString(), "");
    EXPECT_EQ(LookupValue(rs, "表名", "元素表", "列宽").toString(), "600,900");
    EXPECT_EQ(rs.Value("表名").toString(), "元素表");  // left on the found row
    EXPECT_EQ(LookupValue(rs, "表名", "没有", "列宽").toString(), "");
    EXPECT_TRUE(RecordExists(rs, "表名", "元素表"));
    EXPECT_FALSE(RecordExists(rs, "表名", "没有"));
}

TEST_F(DatabaseFixture, FiltersBindNamesWithQuotesAndWildcardCharacters) {
    Exec("DELETE FROM 化合物表");
    for (const char* name : {"O'Brien试剂", "50%乙醇", "a_b", "axb", "普通"})
        Exec("INSERT INTO 化合物表 (名称) VALUES (?)", {QString::fromUtf8(name)});
    RecordSet rs;
    ASSERT_TRUE(OpenTable(rs, "化合物表", "名称"));
    rs.SetFilter(Filter::Equals("名称", "O'Brien试剂"));
    EXPECT_EQ(rs.RecordCount(), 1);
    // The filter's wildcards are * and ?, and SQL's % and _ in the pattern match only themselves.
    // "a?b" matches a_b and axb, and the Or adds 普通, which gives 3.
    rs.SetFilter(Filter::Like("名称", "50%*"));
    EXPECT_EQ(rs.RecordCount(), 1);  // "%" stands for itself
    rs.SetFilter(Filter::Like("名称", "a_*"));
    ASSERT_EQ(rs.RecordCount(), 1);  // "_" stands for itself, not for any character
    EXPECT_EQ(rs.Value("名称").toString(), "a_b");
    rs.SetFilter(Filter::Like("名称", "a?b").Or(Filter::Equals("名称", "普通")));
    EXPECT_EQ(rs.RecordCount(), 3);
    // "*'*" matches only the name that holds an apostrophe, O'Brien试剂.
    rs.SetFilter(Filter::Like("名称", "*'*"));
    EXPECT_EQ(rs.RecordCount(), 1);
}

TEST_F(DatabaseFixture, TableAndFieldNamesWithQuotesAreQuotedWhole) {
    // The table tools take any name the file holds. A name beginning or ending with '"' once
    // reached the statement unquoted.
    const QStringList names{"\"x",
                            "a\"",
                            "\"",
                            "\"\"",
                            "'; drop table 品名表; --",
                            "%_*",
                            "a\"; DELETE FROM 品名表; --\""};
    const QSqlDatabase db = data::Database::Current().Main();
    const int products = Scalar("SELECT count(*) FROM 品名表").toInt();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // Whatever quotes or SQL text a name holds, the quoted result must begin and end with a
        // double quote, so the whole name stays one identifier.
        EXPECT_EQ(QuoteName(db.driver(), name).front(), '"');
        EXPECT_EQ(QuoteName(db.driver(), name).back(), '"');
        const QString table = QuoteName(db.driver(), name);
        const QString field = QuoteName(db.driver(), name + "列");
        Exec(QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, %2 TEXT)").arg(table, field));
        // The numbering statements for this dialect are run so that AddNew and Update can get an
        // id for the new table just as they do for the shipped ones.
        for (const QString& numbering : AutoKeyStatements(DialectOf(db), name, "id"))
            Exec(numbering);

        RecordSet rs;
        // Each name is opened, added to, filtered and deleted through RecordSet, so every
        // statement it builds must quote the name correctly.
        ASSERT_TRUE(OpenTable(rs, name, "id"));
        ASSERT_TRUE(rs.AddNew());
        ASSERT_TRUE(rs.SetValue(name + "列", name)) << rs.FieldNames().join(",").toStdString();
        ASSERT_TRUE(rs.Update());
        ASSERT_EQ(
            Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, field), {name})
                .toInt(),
            1);
        rs.SetFilter(Filter::Equals(name + "列", name));
        ASSERT_EQ(rs.RecordCount(), 1) << rs.LastError().toStdString();
        EXPECT_EQ(rs.Value(name + "列").toString(), name);
        ASSERT_TRUE(rs.Delete());
        EXPECT_EQ(Scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(), 0);
    }
    // 品名表 still holding its rows shows that none of the SQL text inside the names was ever run as
    // a statement.
    EXPECT_EQ(Scalar("SELECT count(*) FROM 品名表").toInt(), products);
}

TEST_F(DatabaseFixture, RecordSetWritesTheCurrentRowByKeyAndAddsRows) {
    RecordSet rs;
    ASSERT_TRUE(OpenTable(rs, "标准溶液表", "标液ID"));
    ASSERT_TRUE(rs.AddNew());
    rs.SetValue("溶液名称", "O'Neil液");
    rs.SetValue("浓度", 0.1234);
    ASSERT_TRUE(rs.Update());
    // After Update the new row is the current one, and its key is the number the database gave it.
    const int id = rs.Value("标液ID").toInt();
    EXPECT_GT(id, 0);  // numbered by the database

    rs.SetFilter(Filter::Equals("标液ID", id));
    ASSERT_FALSE(rs.Eof());
    rs.SetValue("浓度", 0.2);
    ASSERT_TRUE(rs.Update());
    EXPECT_DOUBLE_EQ(Scalar("SELECT 浓度 FROM 标准溶液表 WHERE \"标液ID\" = ?", {id}).toDouble(),
                     0.2);
    // Only one row holds 0.2, so Update wrote the current row by its key and no other row.
    EXPECT_EQ(Scalar("SELECT count(*) FROM 标准溶液表 WHERE 浓度 = 0.2").toInt(), 1);

    ASSERT_TRUE(rs.Delete());
    EXPECT_EQ(Scalar("SELECT count(*) FROM 标准溶液表 WHERE \"标液ID\" = ?", {id}).toInt(), 0);
}

TEST_F(DatabaseFixture, ColumnWidthsAreStoredPerTable) {
    Exec("DELETE FROM 表格列宽表");
    EXPECT_EQ(LookupTableDisplay("溶度积").widths, "");
    ASSERT_TRUE(StoreColumnWidths("溶度积", "1200,800"));
    // A second store for the same table overwrites the existing row, leaving a count of one.
    ASSERT_TRUE(StoreColumnWidths("溶度积", "1500,900"));  // the row is found, not added again
    EXPECT_EQ(Scalar("SELECT count(*) FROM 表格列宽表").toInt(), 1);
    EXPECT_EQ(LookupTableDisplay("溶度积").widths, "1500,900");
}

TEST_F(DatabaseFixture, ConnectionsUseWalFullSyncsAndForeignKeys) {
    TAVRIX_SKIP_ON_SERVER();
    for (const QSqlDatabase& db : {Database::Current().Main(), Database::Current().Fallback()}) {
        QSqlQuery q(db);
        const auto pragma = [&q](const char* name) {
            return q.exec(QStringLiteral("PRAGMA ") + name) && q.next() ? q.value(0).toString()
                                                                        : QString();
        };
        EXPECT_EQ(pragma("journal_mode"), "wal") << db.connectionName().toStdString();
        EXPECT_EQ(pragma("synchronous"), "2");  // FULL
        EXPECT_EQ(pragma("foreign_keys"), "1");
    }
}

// The value a backup file holds for 项目ID 1 of 设置.
QString SettingIn(const QString& file) {
    // Empty when the file cannot be opened or holds no such row.
    QString value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "backup-probe");
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec("SELECT 项目 FROM 设置 WHERE \"项目ID\" = 1") && q.next())
                value = q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase("backup-probe");
    return value;
}

TEST_F(DatabaseFixture, FirstWriteOfTheDayBacksUpTheOldStateAndKeepsFourteen) {
    TAVRIX_SKIP_ON_SERVER();
    Database& db = Database::Current();
    const QString folder = db.BackupFolder();
    QDir().mkpath(folder);
    // Twenty older daily copies and a copy made before a restore.
    for (int day = 1; day <= 20; ++day) {
        // The arg with width 2 and fill '0' pads the day, so day 1 gives 化学资料库-20250101.db.
        QFile f(folder + QStringLiteral("化学资料库-202501%1.db").arg(day, 2, 10, QChar('0')));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QFile(folder + "化学资料库-20250101-120000.db").open(QIODevice::WriteOnly);
    const QString today =
        folder + "化学资料库-" + QDate::currentDate().toString("yyyyMMdd") + ".db";

    EXPECT_FALSE(QFile::exists(today));  // opening and reading write nothing
    ASSERT_TRUE(ExecMain("UPDATE 设置 SET 项目 = '第一次' WHERE \"项目ID\" = 1"));
    ASSERT_TRUE(ExecMain("UPDATE 设置 SET 项目 = '第二次' WHERE \"项目ID\" = 1"));
    // One copy for the day, holding the state before the day's first write.
    EXPECT_EQ(SettingIn(today), "更正大小写");
    EXPECT_EQ(Scalar("SELECT 项目 FROM 设置 WHERE \"项目ID\" = 1").toString(), "第二次");

    const QStringList daily =
        QDir(folder).entryList({"化学资料库-????????.db"}, QDir::Files, QDir::Name);
    // Twenty old copies plus today's makes 21; dropping the oldest seven leaves 0108 to 0120 and
    // today, which is fourteen.
    ASSERT_EQ(daily.size(), kBackupsKept);
    EXPECT_EQ(daily.front(), "化学资料库-20250108.db");  // the oldest seven are gone
    EXPECT_EQ(daily.back(), QFileInfo(today).fileName());
    EXPECT_TRUE(QFile::exists(folder + "化学资料库-20250101-120000.db"));
    // 0x0077 covers the group and other permission bits of QFile::Permissions, so none of them may
    // be set.
    EXPECT_EQ(QFile::permissions(today) & 0x0077, 0) << "readable by others";
    EXPECT_EQ(QFile::permissions(db.Folder() + kMainFileName) & 0x0077, 0);
    // A copy is written under a .partial name first, and no such file may be left behind once it
    // is done.
    EXPECT_FALSE(QFile::exists(today + ".partial"));
}

TEST_F(DatabaseFixture, RestoreBringsBackTheCopyAndKeepsTheCurrentState) {
    TAVRIX_SKIP_ON_SERVER();
    Database& db = Database::Current();
    ASSERT_TRUE(ExecMain("UPDATE 设置 SET 项目 = '误改' WHERE \"项目ID\" = 1"));
    // This one write is the day's first, so exactly one backup exists: the seed state from before
    // it.
    const QList<BackupFile> before = db.Backups();
    ASSERT_EQ(before.size(), 1);
    QString error;
    ASSERT_TRUE(db.RestoreBackup(before.front().path, &error)) << error.toStdString();
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(Scalar("SELECT 项目 FROM 设置 WHERE \"项目ID\" = 1").toString(), "更正大小写");
    // The state replaced is a backup of its own now.
    const QList<BackupFile> after = db.Backups();
    ASSERT_EQ(after.size(), 2);
    QStringList held;
    for (const BackupFile& b : after) held << SettingIn(b.path);
    EXPECT_TRUE(held.contains("误改")) << held.join(',').toStdString();
    EXPECT_TRUE(db.DamagedFile().isEmpty());
}

TEST_F(DatabaseFixture, DamagedOrEmptiedFileIsReportedAndNeverBackedUp) {
    TAVRIX_SKIP_ON_SERVER();
    Database& db = Database::Current();
    const QString folder = db.Folder();
    const QString main = folder + kMainFileName;
    EXPECT_EQ(db.DamagedFile(), "");
    // Both a file emptied to 0 bytes and one cut to 20000 bytes must still open, be reported as
    // damaged and produce no backup.
    for (const qint64 keep : {qint64(0), qint64(20000)}) {
        // Closing first lets the main file be removed and replaced while no connection holds it.
        db.Close();
        QFile::remove(main);
        ASSERT_TRUE(QFile::copy(test::SeedTemplate(), main));
        ASSERT_TRUE(QFile::resize(main, keep));
        ASSERT_TRUE(db.Open(folder));
        EXPECT_EQ(db.DamagedFile(), main) << keep;
        // A write is announced directly, so a backup would be made here if the damaged file were
        // not excluded.
        db.BeforeWrite();
        EXPECT_TRUE(db.Backups().isEmpty()) << keep;
    }
}

TEST(DatabaseFolderTest, NewFolderAndFilesAreTheUsersOnly) {
    QTemporaryDir dir;
    // The 数据 subfolder does not exist yet, so Open creates it, and the folder and the files made
    // in it must lack group and other permission bits.
    const QString folder = dir.path() + "/数据";
    ASSERT_TRUE(Database::Current().Open(folder));
    for (const QString& file :
         {folder, folder + '/' + kMainFileName, folder + '/' + kFallbackFileName})
        EXPECT_EQ(QFile::permissions(file) & 0x0077, 0) << file.toStdString();
    Database::Current().Close();
}

TEST_F(DatabaseFixture, ReadOnlyOpeningRefusesWrites) {
    TAVRIX_SKIP_ON_SERVER();
    Database& db = Database::Current();
    const QString folder = db.Folder();
    // The second argument reopens the same folder read-only. Reads still work, but ExecMain fails,
    // and since nothing is written no daily backup appears.
    ASSERT_TRUE(db.Open(folder, true));
    EXPECT_TRUE(db.IsReadOnly());
    EXPECT_EQ(Scalar("SELECT count(*) FROM 元素表").toInt(), 118);
    EXPECT_FALSE(ExecMain("UPDATE 设置 SET 项目 = 'x' WHERE \"项目ID\" = 1"));
    EXPECT_TRUE(db.Backups().isEmpty());
}

}  // namespace
}  // namespace tavrix::data
