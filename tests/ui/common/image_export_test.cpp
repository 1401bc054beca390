// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/prompter.h"
#include "ui/common/plot_widget.h"
#include "ui/common/scaled_picture.h"

namespace tavrix {
namespace {

// Reads a whole file. A file that cannot be opened reads as empty, so the size check below fails
// for a missing target.
QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// For each case, the save dialog's answer is scripted, and so is the overwrite prompt's answer
// when the target already exists. A name typed without a suffix is written with .bmp, so "曲线" is
// checked against the existing "曲线.bmp".
TEST(ImageExportTest, SavesAskBeforeOverwritingAndNeverLeaveAHalfFile) {
    QTemporaryDir dir;
    PlotWidget plot;
    plot.resize(120, 80);
    const struct {
        const char* typed;    // the name typed into the save box
        const char* written;  // the file expected afterwards
        bool exists;          // a file of that name is there already
        PromptAnswer overwrite;
        bool replaced;
    } cases[] = {
        {"新图", "新图.bmp", false, PromptAnswer::Ok, true},
        {"新图.svg", "新图.svg", false, PromptAnswer::Ok, true},
        {"曲线.png", "曲线.png", true, PromptAnswer::No, false},
        {"曲线", "曲线.bmp", true, PromptAnswer::Yes, true},  // asked for the name written
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The expected file, which can differ from the typed name by the suffix added on saving.
        const QString target = dir.filePath(QString::fromUtf8(c.written));
        if (c.exists) {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        test::ScriptedPrompter prompter;
        // The dialog answers with the name as typed, before any suffix is added.
        prompter.ExpectSaveFile(dir.filePath(QString::fromUtf8(c.typed)));
        // A prompt answer is scripted only when the target exists beforehand.
        if (c.exists) prompter.ExpectMessage(c.overwrite);
        EXPECT_EQ(SavePlotImage(plot), c.replaced);
        if (c.exists) {
            EXPECT_EQ(prompter.Prompts().back().text, "同名文件已存在!覆盖吗?");
        }
        const QByteArray now = Contents(target);
        // The old bytes survive only when the file existed and the overwrite was refused. In every
        // other case the saved image replaced or created the file.
        EXPECT_EQ(now == "old", c.exists && !c.replaced);
        // Whether kept or newly written, the target is never empty.
        EXPECT_GT(now.size(), 0);
    }
    // Nothing but the finished files in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
}

// Two targets that cannot be written are tried: one in a folder that does not exist, and one in a
// folder with no write permission.
TEST(ImageExportTest, UnwritableTargetGivesAMessageAndNoFile) {
    QTemporaryDir dir;
    QStringList targets = {dir.filePath("没有的文件夹/图.png")};
    const QString locked = dir.filePath("只读");
    QDir().mkpath(locked);
    // Only read and search rights are left to the owner, so no file can be created inside.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (geteuid() != 0) targets << locked + "/图.png";  // root writes anywhere
    PlotWidget plot;
    plot.resize(120, 80);
    ScaledPicture picture;
    picture.resize(120, 80);
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        test::ScriptedPrompter prompter;
        prompter.ExpectSaveFile(target);
        // The failure is expected to produce exactly one message prompt.
        prompter.ExpectMessage();
        EXPECT_FALSE(SavePlotImage(plot));
        EXPECT_TRUE(prompter.Last().text.startsWith("图象不能保存到"));
        // The picture's own save must also fail on the same target.
        EXPECT_FALSE(picture.SaveImage(target));
        EXPECT_FALSE(QFileInfo::exists(target));
        // The folder must list no files, hidden ones included, so nothing partial is left behind.
        EXPECT_TRUE(QDir(QFileInfo(target).path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
    // Write permission is restored so QTemporaryDir can remove the folder when it goes out of
    // scope.
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace
}  // namespace tavrix
