// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/row_key.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include "data/catalogue_edit.h"
#include "data/database.h"
#include "data/record_helpers.h"
#include "support/fixtures.h"

namespace tavrix::data {
namespace {

using test::Exec;
using test::Scalar;

class RowKeyTest : public test::DatabaseTest {
  protected:
    // Every row of a table as "v1|v2|…" (null as "-"), sorted, to compare a whole table.
    static QStringList Rows(const QString& table) {
        QStringList out;
        QSqlQuery q(Database::Current().Main());
        q.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << (q.isNull(i) ? QStringLiteral("-") : q.value(i).toString());
            out << values.join('|');
        }
        out.sort();
        return out;
    }
    static void FillLiquids(const QStringList& rows) {
        Exec("DELETE FROM 液体的密度与含量");
        for (const QString& row : rows) {
            const QStringList v = row.split('|');
            Exec("INSERT INTO 液体的密度与含量 (名称, 含量, 密度) VALUES (?, ?, ?)",
                 {v[0], v[1] == "-" ? QVariant() : QVariant(v[1].toDouble()), v[2].toDouble()});
        }
    }
    // Opens 液体的密度与含量 by 名称 and moves to the row with this 含量 (null when absent).
    static void OpenOn(RecordSet& rs, const QVariant& content) {
        ASSERT_TRUE(OpenTable(rs, "液体的密度与含量", "名称"));
        for (bool ok = rs.MoveFirst(); ok; ok = rs.MoveNext()) {
            if (SameValue(rs.Value("含量"), content)) return;
        }
        FAIL() << "no row with 含量 " << content.toString().toStdString();
    }
};

TEST_F(RowKeyTest, RowsAreIdentifiedByKeyElseUniqueColumnElseAllFields) {
    Exec("CREATE TABLE 可空唯一 (编号 TEXT UNIQUE, 值 REAL)");
    Exec("CREATE TABLE 组合唯一 (甲 TEXT NOT NULL, 乙 TEXT NOT NULL, UNIQUE (甲, 乙))");
    const struct {
        const char* table;
        QStringList key;
    } cases[] = {
        {"分析方法表", {"方法ID"}}, {"元素表", {"序号"}}, {"化合物表", {"名称"}},
        {"表格列宽表", {"表名"}},   {"品名表", {}},       {"电离常数", {}},
        {"可空唯一", {}},  // several rows may hold null there
        {"组合唯一", {}},  // no single column tells the rows apart
    };
    const QSqlDatabase db = Database::Current().Main();
    for (const auto& c : cases) EXPECT_EQ(KeyFields(db, c.table), c.key) << c.table;
}

TEST_F(RowKeyTest, KeylessTableUpdatesAndDeletesExactlyTheChosenRow) {
    // Rows alike in all but one field, one of them with a null: only the field that differs,
    // or its being null, tells them apart.
    FillLiquids({"硫酸|98|1.84", "硫酸|96|1.84", "硫酸|-|1.84", "盐酸|37|1.18"});
    RecordSet rs;
    OpenOn(rs, 96);
    ASSERT_TRUE(rs.SetValue("密度", 1.835));
    ASSERT_TRUE(rs.Update()) << rs.LastError().toStdString();
    EXPECT_EQ(rs.Value("含量").toDouble(), 96);  // still on the written row
    EXPECT_EQ(Rows("液体的密度与含量"),
              (QStringList{"盐酸|37|1.18", "硫酸|-|1.84", "硫酸|96|1.835", "硫酸|98|1.84"}));

    OpenOn(rs, QVariant());
    ASSERT_TRUE(rs.SetValue("名称", "稀硫酸"));
    ASSERT_TRUE(rs.Update()) << rs.LastError().toStdString();
    EXPECT_EQ(rs.Value("名称").toString(), "稀硫酸");
    ASSERT_TRUE(rs.Delete()) << rs.LastError().toStdString();
    OpenOn(rs, 98);
    ASSERT_TRUE(rs.Delete()) << rs.LastError().toStdString();
    EXPECT_EQ(Rows("液体的密度与含量"), (QStringList{"盐酸|37|1.18", "硫酸|96|1.835"}));

    // A row added is the current row afterwards.
    ASSERT_TRUE(rs.AddNew());
    rs.SetValue("名称", "氨水");
    rs.SetValue("含量", 28.0);
    ASSERT_TRUE(rs.Update());
    EXPECT_EQ(rs.Value("名称").toString(), "氨水");
    rs.SetValue("密度", 0.9);
    ASSERT_TRUE(rs.Update());
    EXPECT_EQ(Scalar("SELECT 密度 FROM 液体的密度与含量 WHERE 名称 = '氨水'").toDouble(), 0.9);
}

TEST_F(RowKeyTest, WriteThatWouldMatchIdenticalRowsIsRefusedAndUndone) {
    FillLiquids({"硫酸|98|1.84", "硫酸|98|1.84", "盐酸|37|1.18"});
    const QStringList before = Rows("液体的密度与含量");
    RecordSet rs;
    OpenOn(rs, 98);
    rs.SetValue("密度", 1.8);
    EXPECT_FALSE(rs.Update());
    EXPECT_EQ(rs.LastError(), NotOneRowError(2));
    EXPECT_EQ(Rows("液体的密度与含量"), before);
    OpenOn(rs, 98);
    EXPECT_FALSE(rs.Delete());
    EXPECT_EQ(Rows("液体的密度与含量"), before);
    EXPECT_EQ(rs.RecordCount(), 3);

    // Inside a transaction of the caller only the refused write is undone.
    {
        Database::Transaction transaction;
        OpenOn(rs, 37);
        rs.SetValue("密度", 1.19);
        ASSERT_TRUE(rs.Update()) << rs.LastError().toStdString();
        OpenOn(rs, 98);
        EXPECT_FALSE(rs.Delete());
        ASSERT_TRUE(transaction.Commit());
    }
    EXPECT_EQ(Rows("液体的密度与含量"),
              (QStringList{"盐酸|37|1.19", "硫酸|98|1.84", "硫酸|98|1.84"}));
}

TEST_F(RowKeyTest, RowGoneOrChangedSinceReadingIsNotWrittenAndTheWriteFails) {
    // Before, a write by a key that matched nothing reported success.
    FillLiquids({"硫酸|98|1.84"});
    RecordSet liquids;
    OpenOn(liquids, 98);
    Exec("UPDATE 液体的密度与含量 SET 密度 = 1.83");
    liquids.SetValue("含量", 97.0);
    EXPECT_FALSE(liquids.Update());
    EXPECT_EQ(liquids.LastError(), NotOneRowError(0));
    EXPECT_EQ(Rows("液体的密度与含量"), (QStringList{"硫酸|98|1.83"}));

    RecordSet solutions;
    ASSERT_TRUE(OpenTable(solutions, "标准溶液表", "标液ID"));
    ASSERT_FALSE(solutions.Eof());
    const QVariant id = solutions.Value("标液ID");
    Exec("DELETE FROM 标准溶液表 WHERE \"标液ID\" = ?", {id});
    solutions.SetValue("浓度", 0.5);
    EXPECT_FALSE(solutions.Update());
    EXPECT_FALSE(solutions.Delete());
}

TEST_F(RowKeyTest, TiesOnTheOrderFieldFollowTheKey) {
    Exec("DELETE FROM 分析方法表");
    for (int id : {5, 2, 9, 3})
        Exec("INSERT INTO 分析方法表 (\"方法ID\", 品名) VALUES (?, ?)",
             {id, id == 9 ? "乙" : "甲"});
    RecordSet rs;
    ASSERT_TRUE(OpenTable(rs, "分析方法表", "品名"));
    QList<int> ids;
    for (bool ok = rs.MoveFirst(); ok; ok = rs.MoveNext()) ids << rs.Value("方法ID").toInt();
    EXPECT_EQ(ids, (QList<int>{9, 2, 3, 5}));  // 乙 sorts before 甲 in the text order
    ASSERT_TRUE(OpenTable(rs, "分析方法表"));
    ids.clear();
    for (bool ok = rs.MoveFirst(); ok; ok = rs.MoveNext()) ids << rs.Value("方法ID").toInt();
    EXPECT_EQ(ids, (QList<int>{2, 3, 5, 9}));

    QList<int> listed;
    for (const MethodRow& m : ProductMethods("甲")) listed << m.id;
    EXPECT_EQ(listed, (QList<int>{2, 3, 5}));
}

}  // namespace
}  // namespace tavrix::data
