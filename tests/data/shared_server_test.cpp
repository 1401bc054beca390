// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// What keeps the catalogue whole when several workstations share one database, and the copy of
// a local database onto a server. These run on the local file and, in the server run, on the
// test server.

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

#include "data/database.h"
#include "data/db_copy.h"
#include "data/dialect.h"
#include "data/method_parameters.h"
#include "data/std_solution_store.h"
#include "support/fixtures.h"

namespace tavrix::data {
namespace {

using test::Scalar;

class SharedDatabaseTest : public test::DatabaseTest {};

QVariant ScalarOn(QSqlDatabase db, const QString& sql, const QVariantList& binds = {}) {
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : binds) q.addBindValue(v);
    if (!q.exec() || !q.next()) return {};
    return q.value(0);
}

TEST_F(SharedDatabaseTest, MethodSaveNeverOverwritesAnotherWorkstationsChange) {
    const std::optional<MethodParameters> mine = MethodStore::Load(1);
    ASSERT_TRUE(mine && mine->type);
    {
        // Another workstation saves the same method after this one read it.
        QSqlDatabase other = test::SecondConnection("other-workstation");
        ASSERT_TRUE(other.isOpen()) << other.lastError().text().toStdString();
        QSqlQuery q(other);
        ASSERT_TRUE(
            q.exec("UPDATE \"分析方法表\" SET \"过程\" = '另一台的步骤', "
                   "\"行版本\" = \"行版本\" + 1 WHERE \"方法ID\" = 1"))
            << q.lastError().text().toStdString();
    }
    QSqlDatabase::removeDatabase("other-workstation");

    MethodParameters stale = *mine;
    stale.procedure = "这一台的步骤";
    stale.titration.multiple = 99;
    int version = -1;
    EXPECT_EQ(MethodStore::Save(stale, true, &version), SaveMethodStatus::kConflict);
    EXPECT_EQ(version, -1);
    EXPECT_EQ(Scalar("SELECT \"过程\" FROM \"分析方法表\" WHERE \"方法ID\" = 1").toString(),
              "另一台的步骤");
    EXPECT_NE(
        Scalar("SELECT \"分析倍数\" FROM \"分析方法表_滴定\" WHERE \"方法ID\" = 1").toDouble(), 99);
    EXPECT_EQ(kConflictMessage, "该记录已被其他工作站修改…");

    // Read afresh, the save goes through and raises the version; the copy read before it is now
    // the stale one.
    const std::optional<MethodParameters> fresh = MethodStore::Load(1);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->version, mine->version + 1);
    MethodParameters edited = *fresh;
    edited.titration.multiple = 99;
    ASSERT_EQ(MethodStore::Save(edited, false, &version), SaveMethodStatus::kSaved);
    EXPECT_EQ(version, fresh->version + 1);
    EXPECT_EQ(MethodStore::Version(1), version);
    EXPECT_DOUBLE_EQ(
        Scalar("SELECT \"分析倍数\" FROM \"分析方法表_滴定\" WHERE \"方法ID\" = 1").toDouble(), 99);
    EXPECT_EQ(MethodStore::Save(*fresh, false), SaveMethodStatus::kConflict);
    EXPECT_EQ(MethodStore::Save(edited, false), SaveMethodStatus::kConflict);  // version not taken
    MethodParameters gone = edited;
    gone.methodId = 9999;
    EXPECT_EQ(MethodStore::Save(gone, false), SaveMethodStatus::kConflict);
}

TEST_F(SharedDatabaseTest, NewRowsWithoutKeysAreNumberedAfterTheLargestKey) {
    // The seed inserts its rows with their keys; the database numbers the next one.
    const int largest = Scalar("SELECT max(\"标液ID\") FROM \"标准溶液表\"").toInt();
    const std::optional<int> id = AddStdSolution("新标液", 0.1);
    ASSERT_TRUE(id);
    EXPECT_EQ(*id, largest + 1);
    EXPECT_EQ(Scalar("SELECT \"溶液名称\" FROM \"标准溶液表\" WHERE \"标液ID\" = ?", {*id}),
              "新标液");
}

TEST_F(SharedDatabaseTest, CopyTakesEveryTableRowAndKeyAndNeverMixesWithExistingData) {
    // The local file as tavrix-cli db copy reads it.
    QSqlDatabase local = QSqlDatabase::addDatabase("QSQLITE", "copy-source");
    local.setDatabaseName(test::SeedTemplate());
    ASSERT_TRUE(local.open());
    {
        QSqlQuery q(local);
        // A table of the laboratory's own beside the shipped ones.
        ASSERT_TRUE(
            q.exec("CREATE TABLE \"客户表\" (\"编号\" INTEGER PRIMARY KEY, \"名称\" TEXT "
                   "NOT NULL, \"折扣\" REAL)"));
        ASSERT_TRUE(q.exec("INSERT INTO \"客户表\" VALUES (7, '甲''厂', 0.5)"));
    }
    QSqlDatabase target = test::EmptyDatabase("copy-target", Folder());
    ASSERT_TRUE(target.isOpen()) << target.lastError().text().toStdString();

    CopySummary summary;
    QString error;
    ASSERT_TRUE(CopyDatabase(local, target, &summary, &error)) << error.toStdString();
    const QStringList tables = UserTables(local);
    EXPECT_EQ(summary.tables, tables.size());
    qint64 rows = 0;
    for (const QString& table : tables) {
        const QString count = QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table);
        const qint64 n = ScalarOn(local, count).toLongLong();
        EXPECT_EQ(ScalarOn(target, count).toLongLong(), n) << table.toStdString();
        rows += n;
    }
    EXPECT_EQ(summary.rows, rows);
    EXPECT_EQ(ScalarOn(target, "SELECT \"名称\" FROM \"客户表\" WHERE \"编号\" = 7"), "甲'厂");
    EXPECT_EQ(
        ScalarOn(target, "SELECT \"行版本\" FROM \"分析方法表\" WHERE \"方法ID\" = 1").toInt(), 0);
    // Keys came along, and the tables number new rows after them.
    const std::optional<QVariant> id = InsertReturningKey(
        target, "INSERT INTO \"客户表\" (\"名称\") VALUES (?)", {"乙厂"}, "编号");
    ASSERT_TRUE(id);
    EXPECT_EQ(id->toInt(), 8);

    // A second copy onto the same database is refused and changes nothing.
    EXPECT_FALSE(CopyDatabase(local, target, &summary, &error));
    EXPECT_TRUE(error.contains("没有复制任何内容")) << error.toStdString();
    EXPECT_EQ(ScalarOn(target, "SELECT count(*) FROM \"客户表\"").toInt(), 2);

    local.close();
    target.close();
    local = target = QSqlDatabase();
    QSqlDatabase::removeDatabase("copy-source");
    QSqlDatabase::removeDatabase("copy-target");
}

TEST(ServerAddressTest, ReadsUserPasswordHostPortAndDatabase) {
    const auto full = ParseServerAddress("postgresql://lab:s%40cret@db.example:6543/tavrix");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->user, "lab");
    EXPECT_EQ(full->password, "s@cret");
    EXPECT_EQ(full->host, "db.example");
    EXPECT_EQ(full->port, 6543);
    EXPECT_EQ(full->database, "tavrix");
    const auto plain = ParseServerAddress("postgresql://lab@db.example/tavrix");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->port, 5432);
    EXPECT_TRUE(plain->password.isEmpty());
    for (const char* bad : {"", "db.example/tavrix", "mysql://lab@db/tavrix",
                            "postgresql://lab@/tavrix", "postgresql://lab@db.example",
                            "postgresql://lab@db.example/", "postgresql://lab@db:x/tavrix"})
        EXPECT_FALSE(ParseServerAddress(bad)) << bad;
}

}  // namespace
}  // namespace tavrix::data
