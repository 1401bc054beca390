// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <memory>

#include "data/database.h"
#include "data/sql_exec.h"
#include "support/fixtures.h"
#include "support/gui.h"
#include "support/prompter.h"
#include "ui/management/frm_restore_backup.h"
#include "ui/workbench/frm_main.h"

namespace tavrix {
namespace {

using test::Find;
using test::Scalar;

// After the base setup, the main file has exactly one backup, and a later change overwrites
// setting 1 with "误改". A restore that works brings back "更正大小写".
class RestoreBackupTest : public test::DatabaseTest {
  protected:
    // A day's backup of the untouched file, then a change after it.
    void SetUp() override {
        test::DatabaseTest::SetUp();
        ASSERT_TRUE(data::ExecMain("UPDATE 设置 SET 项目 = '误改' WHERE 项目ID = 1"));
        ASSERT_EQ(data::Database::Current().Backups().size(), 1);
    }
    QString Setting() const { return Scalar("SELECT 项目 FROM 设置 WHERE 项目ID = 1").toString(); }
    // The main database file inside the test folder. The tests close the database before damaging
    // or replacing it.
    QString MainFile() const { return Folder() + '/' + data::kMainFileName; }
};

TEST_F(RestoreBackupTest, DamagedFileAtStartIsReportedWithRestoreOrReadOnly) {
    // Three kinds of damage: a run of overwritten bytes inside the file, truncation to half its
    // size, and truncation to zero bytes.
    enum Damage { kBytesOverwritten, kCutInHalf, kCutToNothing };
    const struct {
        Damage damage;
        bool restore;
    } cases[] = {{kBytesOverwritten, true},
                 {kBytesOverwritten, false},
                 {kCutInHalf, true},
                 {kCutToNothing, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("damage %1, %2")
                         .arg(int(c.damage))
                         .arg(c.restore ? "restore" : "read-only")
                         .toStdString());
        // The database is closed first, so the file is changed on disk while nothing holds it
        // open.
        data::Database::Current().Close();
        {
            QFile file(MainFile());
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            // The file must span more than two 4096-byte pages, so the write at offset 4096 lands
            // inside it and half the size still leaves a non-empty file.
            ASSERT_GT(file.size(), 8192);
            if (c.damage == kBytesOverwritten) {
                // A few bytes of the second page, as a failing disk or a stray write would.
                file.seek(4096);
                file.write(QByteArray(16, '\xff'));
            } else {
                // kCutInHalf keeps size/2 bytes (a 16384-byte file becomes 8192); kCutToNothing
                // leaves an empty file.
                file.resize(c.damage == kCutInHalf ? file.size() / 2 : 0);
            }
        }
        test::ScriptedPrompter prompter;
        // The scripted answer to the damage question. Yes asks for a restore from the backup; No
        // opens the database read-only.
        prompter.ExpectMessage(c.restore ? PromptAnswer::Yes : PromptAnswer::No);
        auto main = std::make_unique<FrmMain>(Folder());
        main->FormLoad();
        // Only the first recorded prompt is checked. It must name the file, mention the read-only
        // choice and offer Yes/No buttons.
        ASSERT_FALSE(prompter.Prompts().isEmpty());
        const test::RecordedPrompt& asked = prompter.Prompts().front();
        EXPECT_TRUE(asked.text.startsWith("数据库损坏: ")) << asked.text.toStdString();
        EXPECT_TRUE(asked.text.contains(data::kMainFileName));
        EXPECT_TRUE(asked.text.contains("只读"));
        EXPECT_EQ(asked.buttons, PromptButtons::YesNo);

        data::Database& db = data::Database::Current();
        // Declining leaves the database read-only; restoring leaves it writable.
        EXPECT_EQ(db.IsReadOnly(), !c.restore);
        if (c.restore) {
            EXPECT_TRUE(db.DamagedFile().isEmpty());
            EXPECT_EQ(Setting(), "更正大小写");
            EXPECT_EQ(db.Backups().size(), 1);  // the damaged file is not offered as a backup
        } else {
            EXPECT_FALSE(db.DamagedFile().isEmpty());
            // In read-only mode a write through ExecMain must fail.
            EXPECT_FALSE(data::ExecMain("UPDATE 设置 SET 项目 = 'x' WHERE 项目ID = 1"));
        }
        main.reset();
        // Whole again for the next case.
        data::Database::Current().Close();
        // A fresh copy of the seed template, reopened and changed again, puts each case back in
        // the state SetUp made.
        QFile::remove(MainFile());
        ASSERT_TRUE(QFile::copy(test::SeedTemplate(), MainFile()));
        ASSERT_TRUE(data::Database::Current().Open(Folder()));
        ASSERT_TRUE(data::ExecMain("UPDATE 设置 SET 项目 = '误改' WHERE 项目ID = 1"));
    }
    // The damaged files are kept in the backup folder with the 损坏 suffix. At least two are
    // expected after the four cases.
    EXPECT_GE(QDir(data::Database::Current().BackupFolder()).entryList({"*.损坏"}).size(), 2);
}

TEST_F(RestoreBackupTest, MenuListsBackupsAndRestoresAfterTheQuestion) {
    test::ScriptedPrompter prompter;
    FrmMain main(Folder());
    main.FormLoad();
    // The menu item is looked up by objectName, not by text; its text is then checked separately.
    QAction* item = main.findChild<QAction*>("mnuRestoreBackup");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "恢复备份…");

    // Declined: nothing changes.
    QStringList row;
    // First pass: the dialog lists the single backup, and its first three column texts are
    // recorded. The restore question is answered No and the dialog is closed by hand.
    test::OnNextModal([&](QWidget* dialog) {
        auto* list = Find<QTreeWidget>(dialog, "lstBackups");
        ASSERT_EQ(list->topLevelItemCount(), 1);
        for (int c = 0; c < 3; ++c) row << list->topLevelItem(0)->text(c);
        prompter.ExpectMessage(PromptAnswer::No);
        test::Click(dialog, "cmdRestore");
        test::Click(dialog, "cmdClose");
    });
    item->trigger();
    // Column 0 starts with today's date (the backup was made during SetUp), and column 1 gives the
    // size in KB.
    EXPECT_TRUE(row.value(0).startsWith(QDate::currentDate().toString("yyyy-MM-dd")));
    EXPECT_TRUE(row.value(1).endsWith(" KB"));
    EXPECT_EQ(Setting(), "误改");

    // Second pass: Yes to the question, then one plain message box acknowledging that the restore
    // is done.
    test::OnNextModal([&](QWidget* dialog) {
        prompter.ExpectMessage(PromptAnswer::Yes);
        prompter.ExpectMessage();  // done
        test::Click(dialog, "cmdRestore");
    });
    item->trigger();
    EXPECT_EQ(prompter.Last().text, "备份已恢复。");
    EXPECT_EQ(Setting(), "更正大小写");
    // After the restore there are two backups, because the state that was replaced ("误改") is kept
    // as a backup too.
    EXPECT_EQ(data::Database::Current().Backups().size(), 2);  // the replaced state kept
}

// Uses the base fixture alone, without the change RestoreBackupTest makes, and expects no backup
// to be offered.
class NoBackupTest : public test::DatabaseTest {};

TEST_F(NoBackupTest, RestoreWithoutBackupsGivesAMessage) {
    test::ScriptedPrompter prompter;
    prompter.ExpectMessage();
    // Called with a null parent; with nothing to restore it returns false after the message.
    EXPECT_FALSE(ShowRestoreBackup(nullptr));
    EXPECT_EQ(prompter.Last().text, "没有可恢复的备份!");
}

}  // namespace
}  // namespace tavrix
