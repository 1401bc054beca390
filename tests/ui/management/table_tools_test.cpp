// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>

#include "data/database.h"
#include "data/db_catalog.h"
#include "support/fixtures.h"
#include "support/gui.h"
#include "support/prompter.h"
#include "ui/common/field_value_picker.h"
#include "ui/management/frm_table.h"
#include "ui/management/frm_table_manager.h"
#include "ui/management/table_chooser.h"

namespace tavrix {
namespace {

using test::Choose;
using test::Click;
using test::Exec;
using test::Find;
using test::Scalar;
using test::ScriptedPrompter;
using test::TextOf;

// Makes an SQLite file holding the given statements.
void MakeDatabase(const QString& file, const QStringList& statements) {
    // A named connection, so the Qt default connection is left alone. The inner scope destroys the
    // database handle and query before removeDatabase is called.
    const QString connection = QStringLiteral("test-make-db");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString& s : statements) ASSERT_TRUE(q.exec(s)) << s.toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

// Creates or truncates the file and writes the bytes; an empty array gives a zero-length file.
void WriteFile(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// True while any Qt SQL connection whose name starts with the catalogue prefix is still
// registered. The tests use it to check that DbCatalog releases its connections.
bool CatalogConnectionsOpen() {
    for (const QString& name : QSqlDatabase::connectionNames()) {
        if (name.startsWith("tavrix-catalog-")) return true;
    }
    return false;
}

TEST(DbCatalogTest, ListsUserTablesAndFieldsOfAnyFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath("other.db");
    // The statements create a user table, then an insert that makes SQLite add sqlite_sequence,
    // two tables named like system and temporary ones, and a view.
    MakeDatabase(
        file, {"CREATE TABLE 样品 (编号 INTEGER PRIMARY KEY AUTOINCREMENT, 名称 TEXT, 含量 REAL)",
               "INSERT INTO 样品 (名称) VALUES ('x')",  // creates sqlite_sequence
               "CREATE TABLE MSysObjects (a)", "CREATE TABLE \"~TMP\" (a)",
               "CREATE VIEW 样品视图 AS SELECT 名称 FROM 样品"});
    {
        data::DbCatalog catalog;
        ASSERT_TRUE(catalog.Open(file)) << catalog.LastError().toStdString();
        // Only the user table and the view are listed. sqlite_sequence, MSysObjects and "~TMP" are
        // left out.
        EXPECT_EQ(catalog.Tables(), (QStringList{"样品", "样品视图"}));
        EXPECT_EQ(catalog.Fields("样品"), (QStringList{"编号", "名称", "含量"}));
        // An unknown table gives an empty field list rather than an error.
        EXPECT_TRUE(catalog.Fields("没有的表").isEmpty());
        EXPECT_TRUE(CatalogConnectionsOpen());
    }
    EXPECT_FALSE(CatalogConnectionsOpen());  // released with the catalogue

    // Not databases: a text file, and a missing file, which must not be created by looking.
    const QString text = dir.filePath("notes.db");
    // The text is repeated 40 times, so the file is more than a few bytes of non-database content.
    WriteFile(text, QByteArray("这不是数据库，只是一段文字。\n").repeated(40));
    data::DbCatalog catalog;
    EXPECT_FALSE(catalog.Open(text));
    EXPECT_FALSE(catalog.IsOpen());
    // Opening a missing path must fail without leaving a new empty file, which SQLite would
    // otherwise create on open.
    EXPECT_FALSE(catalog.Open(dir.filePath("missing.db")));
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.db")));
    EXPECT_TRUE(catalog.Tables().isEmpty());
}

class TableManagerTest : public test::DatabaseTest {
  protected:
    void SetUp() override {
        test::DatabaseTest::SetUp();
        prompter_ = std::make_unique<ScriptedPrompter>();  // unexpected boxes fail, not wait
    }
    void TearDown() override {
        manager_.reset();  // its record set must go before the database closes
        prompter_.reset();
        test::DatabaseTest::TearDown();
    }
    void Open() { manager_ = std::make_unique<FrmTableManager>(); }
    QListWidget* Fields() const { return Find<QListWidget>(manager_.get(), "List1"); }
    // The checked fields, or "*" when every field is checked.
    QString Checked() const {
        QStringList on;
        for (int i = 0; i < Fields()->count(); ++i) {
            if (Fields()->item(i)->checkState() == Qt::Checked) on << Fields()->item(i)->text();
        }
        return on.size() == Fields()->count() ? QStringLiteral("*") : on.join(',');
    }
    QStringList Tables() const {
        auto* combo = Find<QComboBox>(manager_.get(), "Combo1");
        QStringList out;
        for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
        return out;
    }
    // Reads the shown-fields column of the display-settings row for a table.
    QVariant StoredFields(const QString& table) const {
        return Scalar("SELECT 显示字段 FROM 表格列宽表 WHERE 表名 = ?", {table});
    }

    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<FrmTableManager> manager_;
};

TEST_F(TableManagerTest, ListsTheProgramsTablesWithTheirShownFieldsChecked) {
    // A settings row with widths only leaves 显示字段 null, which must count as all fields shown.
    Exec("INSERT INTO 表格列宽表 (表名, 列宽) VALUES ('设置', '800,800,800')");  // widths only
    Open();
    EXPECT_EQ(manager_->objectName(), "Frm表管理器");
    EXPECT_EQ(manager_->windowTitle(), "表管理器");
    EXPECT_EQ(TextOf(manager_.get(), "Text1"),
              data::Database::Current().Folder() + data::kMainFileName);
    EXPECT_TRUE(Tables().contains("溶度积"));
    // No SQLite internal tables appear among the program's tables.
    EXPECT_TRUE(Tables().filter("sqlite_").isEmpty());
    EXPECT_GT(Fields()->count(), 0);  // the first table is chosen
    EXPECT_TRUE(Find<QPushButton>(manager_.get(), "Command4")->isEnabled());

    struct Case {
        const char* table;
        const char* checked;
    } const cases[] = {
        {"元素表", "序号,元素符号,元素名称,原子量"},  // 分析方法 is not shown
        {"分析员表", "*"},                            // no settings row
        {"离子表", "*"},                              // empty list: all fields shown
        {"设置", "*"},                                // only widths stored so far
    };
    for (const Case& c : cases) {
        Choose(manager_.get(), "Combo1", QString::fromUtf8(c.table));
        EXPECT_EQ(Checked(), QString::fromUtf8(c.checked)) << c.table;
    }

    // Command4 checks every field again, whatever was unchecked before.
    Fields()->item(0)->setCheckState(Qt::Unchecked);
    Click(manager_.get(), "Command4");
    EXPECT_EQ(Checked(), "*");
}

TEST_F(TableManagerTest, SaveStoresTheCheckedFieldsForTheViewer) {
    Open();
    Choose(manager_.get(), "Combo1", "分析员表");  // no settings row yet
    // Unchecking the first field of 分析员表 and saving creates a settings row listing the remaining
    // two fields.
    Fields()->item(0)->setCheckState(Qt::Unchecked);
    Click(manager_.get(), "CmdSave");
    EXPECT_EQ(StoredFields("分析员表").toString(), "姓名,密码");

    Choose(manager_.get(), "Combo1", "溶度积");
    // Unchecking every field stores an empty string, not null. The viewer then treats the empty
    // list as all fields and shows both columns.
    for (int i = 0; i < Fields()->count(); ++i) Fields()->item(i)->setCheckState(Qt::Unchecked);
    Click(manager_.get(), "CmdSave");
    const QVariant stored = StoredFields("溶度积");
    EXPECT_FALSE(stored.isNull());
    EXPECT_EQ(stored.toString(), "");
    FrmTable viewer;
    ASSERT_TRUE(viewer.Load("溶度积"));
    EXPECT_EQ(viewer.Grid()->columnCount(), 2);  // an empty list shows every field
}

TEST_F(TableManagerTest, DeleteRemovesOnlyTheDisplaySettings) {
    Open();
    ScriptedPrompter& prompter = *prompter_;
    Choose(manager_.get(), "Combo1", "溶度积");
    prompter.ExpectMessage();
    // Command5 removes only the table's display-settings row; the data rows of 溶度积 stay.
    Click(manager_.get(), "Command5");
    EXPECT_EQ(prompter.Last().text, "'溶度积'表已经删除！");
    EXPECT_EQ(prompter.Last().title, "提醒");
    EXPECT_EQ(prompter.Last().icon, MessageIcon::Warning);
    EXPECT_EQ(Scalar("SELECT count(*) FROM 表格列宽表 WHERE 表名 = '溶度积'").toInt(), 0);
    EXPECT_GT(Scalar("SELECT count(*) FROM 溶度积").toInt(), 0);

    // A second delete finds no settings row and says so instead of deleting again.
    prompter.ExpectMessage();
    Click(manager_.get(), "Command5");
    EXPECT_EQ(prompter.Last().text, "'溶度积'表在显示表中不存在！");
}

TEST_F(TableManagerTest, OtherFilesAreListedAndUnusableOnesReported) {
    QTemporaryDir dir;
    const QString other = dir.filePath("实验室.db");
    MakeDatabase(other, {"CREATE TABLE 样品 (编号 INTEGER, 名称 TEXT)"});
    const QString empty = dir.filePath("empty.db");
    WriteFile(empty, {});
    const QString text = dir.filePath("readme.db");
    WriteFile(text, QByteArray("plain words, not a database\n").repeated(40));

    Open();
    ScriptedPrompter& prompter = *prompter_;
    // The scripted prompter answers the open-file dialog with this path.
    prompter.ExpectOpenFile(other);
    Click(manager_.get(), "Command3");
    EXPECT_EQ(prompter.Last().file.filter, "数据库文件(*.db)|*.db|所有文件|*.*");
    EXPECT_EQ(TextOf(manager_.get(), "Text1"), other);
    EXPECT_EQ(Find<QLineEdit>(manager_.get(), "Text1")->toolTip(), other);
    EXPECT_EQ(Tables(), (QStringList{"样品"}));
    EXPECT_EQ(Checked(), "*");
    // The program's own files cannot show a table that lives only in the other file.
    prompter.ExpectMessage();
    Click(manager_.get(), "Command1");
    EXPECT_EQ(prompter.Last().text, "'样品'表在程序的数据库中无法打开！");

    // An empty path stands for a cancelled dialog and leaves the listed tables as they were.
    prompter.ExpectOpenFile("");  // cancelled: nothing changes
    Click(manager_.get(), "Command3");
    EXPECT_EQ(Tables(), (QStringList{"样品"}));

    struct Case {
        QString file;
        QString message;
    } const cases[] = {
        {text, "'" + text + "'不是可以打开的数据库文件！"},
        {empty, "'" + empty + "'中没有数据表！"},
        {dir.filePath("missing.db"),
         "'" + dir.filePath("missing.db") + "'不是可以打开的数据库文件！"},
    };
    // A text file, an empty file and a missing file each clear the table and field lists and
    // disable Command4, each with its own message.
    for (const Case& c : cases) {
        prompter.ExpectOpenFile(c.file);
        prompter.ExpectMessage();
        Click(manager_.get(), "Command3");
        EXPECT_EQ(prompter.Last().text, c.message);
        EXPECT_TRUE(Tables().isEmpty());
        EXPECT_EQ(Fields()->count(), 0);
        EXPECT_FALSE(Find<QPushButton>(manager_.get(), "Command4")->isEnabled());
        // With no table chosen the commands do nothing (an unexpected prompt would fail).
        Click(manager_.get(), "CmdSave");
        Click(manager_.get(), "Command5");
        Click(manager_.get(), "Command1");
    }
    // Destroying the manager must release the catalogue connection opened for the other file.
    manager_.reset();
    EXPECT_FALSE(CatalogConnectionsOpen());
}

TEST_F(TableManagerTest, ChooserShowsTheChosenTableModally) {
    FrmTableChooser chooser;
    EXPECT_EQ(chooser.objectName(), "FrmMdbTabel");
    EXPECT_EQ(chooser.windowTitle(), "数据表");
    auto* names = Find<QComboBox>(&chooser, "Combo1");
    // The chooser lists one entry per row of the display-settings table and starts on the first.
    EXPECT_EQ(names->count(), Scalar("SELECT count(*) FROM 表格列宽表").toInt());
    EXPECT_EQ(names->currentIndex(), 0);
    Choose(&chooser, "Combo1", "溶度积");
    QString shown;
    // The viewer is shown modally. The hook records its name and title and closes it so Command1
    // returns.
    test::OnNextModal([&shown](QWidget* viewer) {
        shown = viewer->objectName() + ":" + viewer->windowTitle();
        viewer->close();
    });
    Click(&chooser, "Command1");
    EXPECT_EQ(shown, "FrmTable:溶度积");
}

class FindFieldTest : public test::DatabaseTest {};

TEST_F(FindFieldTest, PickerShowsTheValueOfTheChosenName) {
    FrmFindField picker;
    // Label1 and Label2 show the last two arguments, and the title is built from the last. The
    // combo starts on the first name in sorted order.
    picker.FillMe("电离常数", "名称", "PK");
    EXPECT_EQ(picker.windowTitle(), "查找PK");
    EXPECT_EQ(TextOf(&picker, "Label1"), "名称");
    EXPECT_EQ(TextOf(&picker, "Label2"), "PK");
    const QString first = Scalar("SELECT 名称 FROM 电离常数 ORDER BY 名称 LIMIT 1").toString();
    EXPECT_EQ(TextOf(&picker, "ComFindField"), first);
    Choose(&picker, "ComFindField", "醋酸");
    // Choosing a name fills the value box from its row, and FindValue returns that box's text.
    EXPECT_EQ(TextOf(&picker, "TxtFindValue"), "4.76");
    EXPECT_EQ(picker.FindValue(), "4.76");
}

TEST_F(FindFieldTest, PickFieldValueReturnsTheTakenValueOrNothing) {
    // Cancel returns an empty string even though a name was chosen.
    test::OnNextModal([](QWidget* picker) {
        Choose(picker, "ComFindField", "醋酸");
        Click(picker, "Command2");  // 取消
    });
    EXPECT_EQ(PickFieldValue("电离常数", "名称", "PK"), "");

    test::OnNextModal([](QWidget* picker) {
        Choose(picker, "ComFindField", "醋酸");
        // The value box can be edited, and the edited text, not the stored 4.76, is what OK
        // returns.
        test::Type(picker, "TxtFindValue", "4.75");  // the user may correct the value
        Click(picker, "Command1");
    });
    EXPECT_EQ(PickFieldValue("电离常数", "名称", "PK"), "4.75");
}

}  // namespace
}  // namespace tavrix
