// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/analysts.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <memory>

#include "data/database.h"
#include "support/fixtures.h"
#include "support/gui.h"
#include "support/prompter.h"
#include "ui/common/window_helpers.h"
#include "ui/management/frm_analysts.h"
#include "ui/management/standard_finder.h"

namespace tavrix {
namespace {

using test::Choose;
using test::Click;
using test::Exec;
using test::Find;
using test::Scalar;
using test::TextOf;
using test::Type;

// Finds the child by object name, read as UTF-8, and reports whether it is enabled.
bool Enabled(const QWidget* root, const char* name) {
    return Find<QWidget>(root, QString::fromUtf8(name))->isEnabled();
}

class AnalystsTest : public test::DatabaseTest {
  protected:
    void SetUp() override {
        test::DatabaseTest::SetUp();
        // Each test starts from an empty analyst table, so every name and count below comes only
        // from what that test adds.
        Exec("DELETE FROM 分析员表");
        Open();
    }
    void TearDown() override {
        // CurrentAnalyst outlives the window. A test that ends logged in gets a fresh window and a
        // CmdExit click, if enabled, so the next test starts logged out.
        if (CurrentAnalyst().id != 0 && window_) {
            window_.reset();
            Open();
            if (Enabled(window_.get(), "CmdExit")) Click(window_.get(), "CmdExit");
        }
        window_.reset();
        test::DatabaseTest::TearDown();
    }
    void Open() {
        window_ = std::make_unique<FrmAnalysts>();
        window_->show();
        // cobMan_ points into window_ and must be read again after each Open, since the old combo
        // dies with the old window.
        cobMan_ = Find<QComboBox>(window_.get(), "CobMan");
    }
    void AddAnalyst(const QString& name) {
        // Scripts the name input and then the message, in the order CmdAdd raises them.
        prompter_.ExpectInput(name);
        prompter_.ExpectMessage();
        Click(window_.get(), "CmdAdd");
        EXPECT_EQ(prompter_.Last().text, name + "的初始密码为840271");
        EXPECT_EQ(prompter_.Last().title, "提醒");
    }
    // Logs in with a password; the message shown.
    QString LogIn(const QString& name, const QString& password) {
        Choose(window_.get(), "CobMan", name);
        Type(window_.get(), "Text1_0", password);
        prompter_.ExpectMessage();
        // Command4 logs in. The text of the message it shows, success or refusal, is returned.
        Click(window_.get(), "Command4");
        return prompter_.Last().text;
    }
    test::ScriptedPrompter prompter_;
    std::unique_ptr<FrmAnalysts> window_;
    QComboBox* cobMan_ = nullptr;
};

TEST_F(AnalystsTest, NewAnalystLogsInChangesThePasswordAndOnlyHashesAreStored) {
    AddAnalyst("王芳");
    EXPECT_TRUE(Enabled(window_.get(), "Command3"));
    EXPECT_EQ(Find<QLineEdit>(window_.get(), "Text1_1")->echoMode(), QLineEdit::Password);
    // The table holds an argon2id hash string, not the initial password.
    const QString stored = Scalar("SELECT 密码 FROM 分析员表 WHERE 姓名 = '王芳'").toString();
    EXPECT_TRUE(stored.startsWith("$argon2id$")) << stored.toStdString();

    window_.reset();
    Open();
    // A quoted string that would be always-true if pasted into SQL text is refused like any wrong
    // password.
    EXPECT_EQ(LogIn("王芳", "' or '1'='1"), "登录密码不正确!不能登录!");
    EXPECT_EQ(LogIn("王芳", "840271"), "登录成功!");
    EXPECT_EQ(CurrentAnalyst().name, "王芳");
    // Once logged in, Command4 is disabled and CmdExit is enabled.
    EXPECT_FALSE(Enabled(window_.get(), "Command4"));
    EXPECT_TRUE(Enabled(window_.get(), "CmdExit"));
    Click(window_.get(), "Command3");
    prompter_.ExpectMessage();
    Click(window_.get(), "CmdSave");  // empty
    EXPECT_EQ(prompter_.Last().text, "密码不能为空，请重新输入!");
    Type(window_.get(), "Text1_1", "新密码1");
    Click(window_.get(), "CmdSave");
    // The new password must not appear in clear anywhere in the stored column.
    EXPECT_FALSE(Scalar("SELECT 密码 FROM 分析员表").toString().contains("新密码1"));
    Click(window_.get(), "CmdExit");
    // CmdExit logs out, leaving id 0. After that the old password fails and the new one succeeds.
    EXPECT_EQ(CurrentAnalyst().id, 0);
    EXPECT_EQ(LogIn("王芳", "840271"), "登录密码不正确!不能登录!");
    EXPECT_EQ(LogIn("王芳", "新密码1"), "登录成功!");
}

TEST_F(AnalystsTest, ChangePasswordOnlyForTheLoggedInOrJustAdded) {
    AddAnalyst("甲");
    AddAnalyst("乙");
    EXPECT_TRUE(Enabled(window_.get(), "Command3"));  // 乙, just added
    Choose(window_.get(), "CobMan", "甲");
    // Command3 is enabled only for the analyst just added or the one logged in. Choosing another
    // disables it, and choosing back does not enable it again.
    EXPECT_FALSE(Enabled(window_.get(), "Command3"));
    Choose(window_.get(), "CobMan", "乙");
    EXPECT_FALSE(Enabled(window_.get(), "Command3"));  // choosing back changes nothing

    window_.reset();
    Open();
    EXPECT_EQ(LogIn("甲", "840271"), "登录成功!");
    Choose(window_.get(), "CobMan", "乙");
    EXPECT_FALSE(Enabled(window_.get(), "Command3"));
    // Choosing another analyst also empties the password box.
    EXPECT_EQ(TextOf(window_.get(), "Text1_0"), "");
    // "删除" takes the chosen analyst, not the one logged in.
    Click(window_.get(), "CmdDelete");
    EXPECT_EQ(Scalar("SELECT 姓名 FROM 分析员表").toString(), "甲");
    EXPECT_EQ(CurrentAnalyst().name, "甲");
    // Deleting the logged-in analyst, the only one, logs out and empties the list.
    Choose(window_.get(), "CobMan", "甲");
    // With the last analyst deleted, log-in is enabled again, while delete and exit are disabled.
    Click(window_.get(), "CmdDelete");
    EXPECT_EQ(CurrentAnalyst().id, 0);
    EXPECT_EQ(cobMan_->count(), 0);
    EXPECT_FALSE(Enabled(window_.get(), "CmdDelete"));
    EXPECT_TRUE(Enabled(window_.get(), "Command4"));
    EXPECT_FALSE(Enabled(window_.get(), "CmdExit"));
}

TEST_F(AnalystsTest, AddRefusesBlankAndDuplicateNames) {
    AddAnalyst("O'Brien");
    // Two spaces count as no name, and an existing name as a duplicate. Each gives a warning
    // titled "警告" with the warning icon.
    for (const char* answer : {"  ", "O'Brien"}) {
        prompter_.ExpectInput(QString::fromUtf8(answer));
        prompter_.ExpectMessage();
        Click(window_.get(), "CmdAdd");
        EXPECT_EQ(prompter_.Last().title, "警告");
        EXPECT_EQ(prompter_.Last().icon, MessageIcon::Warning);
    }
    // Each pass records an input and a message. After two passes, the third entry from the end is
    // therefore the first pass's message.
    EXPECT_EQ(prompter_.Prompts()[prompter_.Prompts().size() - 3].text, "没有输入姓名，没有添加!");
    EXPECT_EQ(prompter_.Last().text, "姓名重复，没有添加!");
    // An input answered with nullopt gives the same message as a blank name, so one row remains.
    prompter_.ExpectInput(std::nullopt);
    prompter_.ExpectMessage();
    Click(window_.get(), "CmdAdd");
    EXPECT_EQ(prompter_.Last().text, "没有输入姓名，没有添加!");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 分析员表").toInt(), 1);
}

TEST_F(AnalystsTest, PlainPasswordsAreHashedWhenTheDatabaseOpens) {
    window_.reset();
    // Rows written straight into the table bypass hashing: one holds a plain password and one
    // holds NULL.
    Exec("INSERT INTO 分析员表 (工号, 姓名, 密码) VALUES (1, '张三', '1234'), (2, '李四', NULL)");
    const QString folder = data::Database::Current().Folder();
    // Opening the folder again turns the plain password into a hash and leaves the NULL as it is.
    ASSERT_TRUE(data::Database::Current().Open(folder));
    const QString stored = Scalar("SELECT 密码 FROM 分析员表 WHERE 工号 = 1").toString();
    EXPECT_TRUE(stored.startsWith("$argon2id$")) << stored.toStdString();
    EXPECT_TRUE(Scalar("SELECT 密码 FROM 分析员表 WHERE 工号 = 2").isNull());
    // Opening again leaves the hash as it is.
    ASSERT_TRUE(data::Database::Current().Open(folder));
    EXPECT_EQ(Scalar("SELECT 密码 FROM 分析员表 WHERE 工号 = 1").toString(), stored);
    // VerifyLogin returns 工号 1 for the right password. It fails when the stored hash itself is
    // given as the password, and for an empty password against NULL.
    EXPECT_EQ(data::VerifyLogin("张三", "1234"), 1);
    EXPECT_FALSE(data::VerifyLogin("张三", stored));
    EXPECT_FALSE(data::VerifyLogin("李四", ""));
    Open();
    EXPECT_EQ(LogIn("张三", "1234"), "登录成功!");
}

// The day's backup was taken by the very write that hashed the passwords, so it kept them in
// clear for two weeks; backups made by older versions kept them too.
TEST_F(AnalystsTest, NoBackupKeepsAPlainPassword) {
    window_.reset();
    Exec("INSERT INTO 分析员表 (工号, 姓名, 密码) VALUES (1, '张三', '1234')");
    data::Database& db = data::Database::Current();
    const QString folder = db.Folder();
    ASSERT_TRUE(QDir().mkpath(db.BackupFolder()));
    // VACUUM INTO copies the live database, plain password included, as an older backup.
    const QString old = db.BackupFolder() + "化学资料库-20200101.db";
    Exec("VACUUM INTO ?", {old});
    // The file is opened only so that setFileTime can set its time. The block closes it before the
    // database reopens.
    const QDateTime made(QDate(2020, 1, 1), QTime(8, 0));
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(made, QFileDevice::FileModificationTime));
    }
    // Reopening hashes the live password. The first write after that makes the day's backup next
    // to the old one, hence two backups.
    ASSERT_TRUE(db.Open(folder));
    ASSERT_TRUE(data::AddAnalyst("王五"));  // the first write of the day makes its backup
    const QList<data::BackupFile> backups = db.Backups();
    ASSERT_EQ(backups.size(), 2);
    int rows = 0;
    for (const data::BackupFile& backup : backups) {
        {
            QSqlDatabase copy = QSqlDatabase::addDatabase("QSQLITE", "backup_check");
            copy.setDatabaseName(backup.path);
            ASSERT_TRUE(copy.open());
            QSqlQuery q(copy);
            ASSERT_TRUE(q.exec("SELECT 密码 FROM 分析员表 WHERE 工号 = 1"));
            // A backup without the row 工号 1 is skipped. At least one must have the row, and each
            // that has it must hold a hash.
            if (q.next()) {
                ++rows;
                EXPECT_TRUE(q.value(0).toString().startsWith("$argon2id$"))
                    << backup.path.toStdString() << ": " << q.value(0).toString().toStdString();
            }
        }
        QSqlDatabase::removeDatabase("backup_check");
    }
    EXPECT_GE(rows, 1);
    // The old file must hold a hash yet keep its set time, so its rewrite cannot change its
    // modification time.
    EXPECT_EQ(QFileInfo(old).lastModified(), made);  // still the oldest backup
}

// ---------------------------------------------------------------------------------------------

class FindBzTest : public test::DatabaseTest {
  protected:
    void SetUp() override {
        test::DatabaseTest::SetUp();
        // One product has a NULL standard number, and one name contains the LIKE wildcards % and
        // _.
        Exec("DELETE FROM 品名表");
        Exec(
            "INSERT INTO 品名表 (品名ID, 品名, 标准号) VALUES (1, '工业硫酸', 'GB/T 534-2014'), "
            "(2, '氢氧化钠', 'GB/T 209-2018'), (3, '无标准品', NULL), (4, '50%_液碱', 'HG 12345')");
        window_ = std::make_unique<FrmStandardFinder>();
        window_->show();
        list_ = test::Find<QListWidget>(window_.get(), "List1");
    }
    void TearDown() override {
        window_.reset();
        test::DatabaseTest::TearDown();
    }
    QStringList Search(const QString& text, bool byStandard, bool exact) {
        Type(window_.get(), "Text1", text);
        // Option1_1 searches by standard number and Option1_0 by name. Check1 is clicked only when
        // its state differs from exact, because each click toggles it.
        if (byStandard)
            Click(window_.get(), "Option1_1");
        else
            Click(window_.get(), "Option1_0");
        auto* check = test::Find<QAbstractButton>(window_.get(), "Check1");
        if (check->isChecked() != exact) Click(window_.get(), "Check1");
        Click(window_.get(), "CmdOK");
        QStringList out;
        // The list alternates name and standard number, two entries per match.
        for (int i = 0; i < list_->count(); ++i) out << list_->item(i)->text();
        return out;
    }
    test::ScriptedPrompter prompter_;
    std::unique_ptr<FrmStandardFinder> window_;
    QListWidget* list_ = nullptr;
};

TEST_F(FindBzTest, ByNameOrStandardNumber) {
    EXPECT_EQ(Search("硫酸", false, false), QStringList({"工业硫酸", "GB/T 534-2014"}));
    EXPECT_EQ(Search("GB/T", true, false),
              QStringList({"工业硫酸", "GB/T 534-2014", "氢氧化钠", "GB/T 209-2018"}));
    EXPECT_EQ(Search("12345", true, false), QStringList({"50%_液碱", "HG 12345"}));
    // Case is ignored, and the hint under the box says so (it once said the opposite).
    EXPECT_EQ(Search("gb/t 209", true, false), QStringList({"氢氧化钠", "GB/T 209-2018"}));
    QStringList hints;
    for (const QLabel* label : window_->findChildren<QLabel*>()) hints << label->text();
    EXPECT_TRUE(hints.contains("查找时不区分英文字母的大小写")) << hints.join('|').toStdString();
    // The product with a NULL standard lists an empty string in its place.
    EXPECT_EQ(Search("无标准品", false, true), QStringList({"无标准品", ""}));
    EXPECT_EQ(Search("%_", false, false), QStringList({"50%_液碱", "HG 12345"}));  // literally
    prompter_.ExpectMessage();
    // An exact search for 硫 matches no name, so a message titled "查找标准" comes and the list is
    // empty.
    EXPECT_TRUE(Search("硫", false, true).isEmpty());
    EXPECT_EQ(prompter_.Last().text, "没有符合条件的标准!");
    EXPECT_EQ(prompter_.Last().title, "查找标准");
    prompter_.ExpectMessage();
    // Blank text asks for input instead of searching.
    EXPECT_TRUE(Search("  ", false, false).isEmpty());
    EXPECT_EQ(prompter_.Last().text, "请输入查找文本!");
}

}  // namespace
}  // namespace tavrix
