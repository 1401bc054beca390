// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeView>
#include <memory>

#include "data/chem_data.h"
#include "support/fixtures.h"
#include "support/gui.h"
#include "support/prompter.h"
#include "ui/common/database_option.h"
#include "ui/common/options.h"
#include "ui/management/frm_colors.h"
#include "ui/management/frm_folder.h"
#include "ui/management/frm_settings.h"

namespace tavrix {
namespace {

using test::Click;
using test::Exec;
using test::Find;
using test::Scalar;
using test::TextOf;
using test::Type;

// Each test starts with two replacement pairs, both marked in use. Settings row 2 is removed and
// row 1 is set to 0, then the dialog opens already in SetUp.
class SettingsTest : public test::DatabaseTest {
  protected:
    void SetUp() override {
        test::DatabaseTest::SetUp();
        Exec("DELETE FROM 元素自动替换表");
        Exec(
            "INSERT INTO 元素自动替换表 (原字符串, 替换字符串, 是替换) VALUES "
            "('Ac', 'CH3COO', 1), ('Et', 'C2H5', 1)");
        Exec("DELETE FROM 设置 WHERE 项目ID = 2");  // a database without the row
        Exec("UPDATE 设置 SET 项目值 = 0 WHERE 项目ID = 1");
        Open();
    }
    void TearDown() override {
        dialog_.reset();
        test::DatabaseTest::TearDown();
    }
    // Reopening reads the stored state again, and source_ has to be looked up anew inside the new
    // dialog.
    void Open() {
        dialog_ = std::make_unique<FrmSettings>();
        dialog_->show();
        source_ = Find<QListWidget>(dialog_.get(), "ListSource");
    }
    QVariant InUse(const char* source) {
        return Scalar("SELECT 是替换 FROM 元素自动替换表 WHERE 原字符串 = ?",
                      {QString::fromUtf8(source)});
    }
    // Declared before dialog_, so it is constructed before the dialog and destroyed after it.
    test::ScriptedPrompter prompter_;
    std::unique_ptr<FrmSettings> dialog_;
    QListWidget* source_ = nullptr;
};

TEST_F(SettingsTest, DatabaseSectionStoresTheServerButNeverAPassword) {
    EXPECT_TRUE(Find<QRadioButton>(dialog_.get(), "OptLocal")->isChecked());
    EXPECT_FALSE(Find<QLineEdit>(dialog_.get(), "TxtDbHost")->isEnabled());
    // The port box starts at 5432 while the local file is chosen.
    EXPECT_EQ(Find<QLineEdit>(dialog_.get(), "TxtDbPort")->text(), "5432");
    Click(dialog_.get(), "OptServer");
    ASSERT_TRUE(Find<QLineEdit>(dialog_.get(), "TxtDbHost")->isEnabled());
    // A server without its host and database is not stored.
    prompter_.ExpectMessage();
    Click(dialog_.get(), "CmdSave");
    EXPECT_EQ(prompter_.Last().text, "请填写数据库服务器的主机和数据库名称!");
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_FALSE(ServerOption());

    // The spaces around the host are trimmed before it is stored, as the later "lab-server" check
    // shows.
    Find<QLineEdit>(dialog_.get(), "TxtDbHost")->setText(" lab-server ");
    Find<QLineEdit>(dialog_.get(), "TxtDbPort")->setText("6543");
    Find<QLineEdit>(dialog_.get(), "TxtDbName")->setText("tavrix");
    Find<QLineEdit>(dialog_.get(), "TxtDbUser")->setText("lab");
    Click(dialog_.get(), "CmdSave");
    EXPECT_FALSE(dialog_->isVisible());
    const std::optional<data::ServerSettings> server = ServerOption();
    ASSERT_TRUE(server);
    EXPECT_EQ(server->host, "lab-server");
    EXPECT_EQ(server->port, 6543);
    EXPECT_EQ(server->database, "tavrix");
    EXPECT_EQ(server->user, "lab");
    EXPECT_EQ(Option("数据库"), "服务器");
    QSettings settings(QStringLiteral("Tavrix"), QStringLiteral("Tavrix"));
    // No stored key may name a password, in either language.
    for (const QString& key : settings.allKeys())
        EXPECT_FALSE(key.contains("密码") || key.contains("password", Qt::CaseInsensitive));

    // Back to the local file: no server is named any more.
    Open();
    EXPECT_TRUE(Find<QRadioButton>(dialog_.get(), "OptServer")->isChecked());
    Click(dialog_.get(), "OptLocal");
    Click(dialog_.get(), "CmdSave");
    EXPECT_FALSE(ServerOption());
}

TEST_F(SettingsTest, TheTwoSavesTreatInUseMarksDifferently) {
    ASSERT_EQ(source_->count(), 2);
    // A selected source entry marks a pair that is in use.
    EXPECT_TRUE(source_->item(0)->isSelected());
    EXPECT_EQ(Find<QListWidget>(dialog_.get(), "ListReplace")->item(1)->text(), "C2H5");
    source_->item(0)->setSelected(false);
    Click(dialog_.get(), "Check1");
    Click(dialog_.get(), "ChkAutoSave");
    // Command5 stores only the options, so Ac stays in use and its selection is restored.
    Click(dialog_.get(), "Command5");  // options only: the dialog stays, the mark is dropped
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(InUse("Ac").toInt(), 1);
    EXPECT_TRUE(source_->item(0)->isSelected());
    EXPECT_TRUE(data::CaseCorrectionOn());
    EXPECT_TRUE(data::SaveNewFormulasOn());  // the missing row was made
    // Storing the option recreated the missing row 2 together with its name.
    EXPECT_EQ(Scalar("SELECT 项目 FROM 设置 WHERE 项目ID = 2"), "保存新化学式");

    source_->item(0)->setSelected(false);
    // CmdSave, unlike Command5, stores the deselection and closes the dialog.
    Click(dialog_.get(), "CmdSave");
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(InUse("Ac").toInt(), 0);
    EXPECT_EQ(InUse("Et").toInt(), 1);
    // The formula service sees it on the next formula.
    for (const auto& r : data::LoadReplacements()) {
        if (r.find == "Ac") {
            EXPECT_FALSE(r.enabled);
        }
    }
}

TEST_F(SettingsTest, NewPairIsAddedOrOverwrittenOnYes) {
    Type(dialog_.get(), "TxtSource", "Bu");
    Type(dialog_.get(), "TxtReplace", "C4H9");
    Click(dialog_.get(), "Command5");
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(Scalar("SELECT 替换字符串 FROM 元素自动替换表 WHERE 原字符串 = 'Bu'"), "C4H9");

    Open();
    EXPECT_EQ(source_->count(), 3);
    // "et" is "Et" to the normaliser: asked, and No keeps the dialog and the row.
    Type(dialog_.get(), "TxtSource", "et");
    Type(dialog_.get(), "TxtReplace", "CH3CH2");
    prompter_.ExpectMessage(PromptAnswer::No);
    Click(dialog_.get(), "Command5");
    EXPECT_EQ(prompter_.Last().text, "原字符串已存在，要保存吗?");
    EXPECT_EQ(prompter_.Last().title, "添加");
    EXPECT_TRUE(dialog_->isVisible());
    // The No answer kept the stored Et pair as it was.
    EXPECT_EQ(Scalar("SELECT 替换字符串 FROM 元素自动替换表 WHERE 原字符串 = 'Et'"), "C2H5");
    prompter_.ExpectMessage(PromptAnswer::Yes);
    Click(dialog_.get(), "Command5");
    EXPECT_FALSE(dialog_->isVisible());
    // Still three rows, so the Yes answer replaced the Et pair rather than adding one. Its source
    // is stored as typed, 'et'.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 元素自动替换表").toInt(), 3);
    EXPECT_EQ(Scalar("SELECT 替换字符串 FROM 元素自动替换表 WHERE 原字符串 = 'et'"), "CH3CH2");
}

TEST_F(SettingsTest, FolderKeysShowTheirFolders) {
    auto* keys = Find<QListWidget>(dialog_.get(), "List1");
    // Four folder keys are listed; Command3 stays disabled until one is chosen.
    EXPECT_EQ(keys->count(), 4);
    EXPECT_FALSE(Find<QPushButton>(dialog_.get(), "Command3")->isEnabled());
    // The option is set after the dialog opened, and choosing row 2 still shows it, so the folder
    // is read when the key is chosen.
    SetOption(option::kStandardFolder, "/tmp/标准/");
    keys->setCurrentRow(2);
    EXPECT_EQ(TextOf(dialog_.get(), "txtFolder"), "/tmp/标准/");
    EXPECT_TRUE(Find<QPushButton>(dialog_.get(), "Command3")->isEnabled());
    EXPECT_TRUE(Find<QLineEdit>(dialog_.get(), "txtFolder")->isReadOnly() ||
                !Find<QLineEdit>(dialog_.get(), "txtFolder")->isEnabled());
}

// ---------------------------------------------------------------------------------------------

TEST(FrmFolderTest, MakesNestedFoldersAndReturnsTheChosenOne) {
    test::ClearOptions();
    test::ScriptedPrompter prompter;
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("A");
    FrmFolder picker;
    // The starting folder is shown with a trailing slash. CmdNewFolder is disabled while it names
    // this existing folder.
    picker.StartAt(dir.path() + "/A");
    EXPECT_EQ(TextOf(&picker, "Text1"), dir.path() + "/A/");
    EXPECT_FALSE(Find<QPushButton>(&picker, "CmdNewFolder")->isEnabled());
    // Two missing levels, B and C, are made by a single click.
    Type(&picker, "Text1", dir.path() + "/A/B/C");
    prompter.ExpectMessage();
    Click(&picker, "CmdNewFolder");
    EXPECT_EQ(prompter.Last().text, "文件夹已建立成功！");
    EXPECT_TRUE(QFileInfo(dir.path() + "/A/B/C").isDir());
    Click(&picker, "CmdOK");
    // The chosen folder is returned with a trailing slash.
    EXPECT_EQ(picker.SetFolder, dir.path() + "/A/B/C/");

    // A level that cannot be made: a file stands in the way.
    QFile blocker(dir.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    FrmFolder second;
    Type(&second, "Text1", dir.path() + "/file/D");
    prompter.ExpectMessage();
    Click(&second, "CmdNewFolder");
    EXPECT_EQ(prompter.Last().text, "文件夹建立失败！");
    Click(&second, "CmdCancel");
    // Cancelling leaves SetFolder empty.
    EXPECT_EQ(second.SetFolder, "");
}

// ---------------------------------------------------------------------------------------------

TEST(FrmColorsTest, DefaultsAreStoredAtOnceAndSaveStoresTheSwatches) {
    test::ClearOptions();
    test::ScriptedPrompter prompter;
    // Colours are stored as one number with red in the low byte: 255 shows as pure red.
    SetOption(option::kFrmBackColor, "255");
    {
        FrmColors dialog;
        dialog.show();
        EXPECT_EQ(dialog.Swatch(0), QColor(255, 0, 0));
        // A cancelled colour choice leaves the swatch as it was.
        prompter.ExpectColor(std::nullopt);
        Click(&dialog, "Picture1_0");  // cancelled: nothing changes
        EXPECT_EQ(dialog.Swatch(0), QColor(255, 0, 0));
        // The defaults are written at once, and the Cancel that follows does not undo them.
        Click(&dialog, "CmdDefault");
        EXPECT_EQ(Option(option::kFrmBackColor), "32896");
        Click(&dialog, "CmdCancel");
    }
    EXPECT_EQ(Option(option::kFrmBackColor), "32896");
    EXPECT_EQ(Option(option::kTxtBackColor), "65535");
    EXPECT_EQ(Option(option::kTxtForeColor), "255");
    {
        FrmColors dialog;
        dialog.show();
        prompter.ExpectColor(QColor(0, 128, 255));
        Click(&dialog, "Picture1_1");
        EXPECT_EQ(Find<QLineEdit>(&dialog, "Text1")->palette().color(QPalette::Base),
                  QColor(0, 128, 255));
        EXPECT_EQ(TextOf(&dialog, "Text1"), "3.146");
        // CmdSave stores the swatch: QColor(0, 128, 255) becomes 0 + 128·256 + 255·65536, which is
        // 16744448.
        Click(&dialog, "CmdSave");
    }
    EXPECT_EQ(Option(option::kTxtBackColor), "16744448");
}

}  // namespace
}  // namespace tavrix
