// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/window_helpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>

#include "support/fixtures.h"
#include "support/prompter.h"
#include "ui/common/options.h"
#include "ui/common/prompt.h"
#include "ui/common/text_viewer.h"

namespace tavrix {
namespace {

// The default colours decode through the BGR layout. Background 65535 is 0x00FFFF, red and green
// full, which is yellow, and text 255 is red. Making the box editable again restores white and
// black.
TEST(WindowHelpersTest, ReadOnlyBoxesShowTheOptionColours) {
    test::ClearOptions();
    QLineEdit box;
    SetTextBoxEditable(&box, false);
    EXPECT_TRUE(box.isReadOnly());
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(box.palette().color(QPalette::Text), QColor(Qt::red));
    SetTextBoxEditable(&box, true);
    EXPECT_FALSE(box.isReadOnly());
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(box.palette().color(QPalette::Text), QColor(Qt::black));
}

// The form and its label take the window colour 32896, which is olive. Each box's read-only state
// follows whether it is enabled. The enabled box loses the read-only flag set above, and the
// disabled box becomes read-only with the yellow base.
TEST(WindowHelpersTest, FormColoursFollowEachBoxsEnabledState) {
    test::ClearOptions();
    QWidget form;
    auto* enabled = new QLineEdit(&form);
    auto* disabled = new QLineEdit(&form);
    auto* label = new QLabel("标签", &form);
    disabled->setEnabled(false);
    enabled->setReadOnly(true);
    ApplyFormColors(&form);
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(0x80, 0x80, 0x00));
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0x80, 0x80, 0x00));
    EXPECT_FALSE(enabled->isReadOnly());
    EXPECT_TRUE(disabled->isReadOnly());
    EXPECT_EQ(disabled->palette().color(QPalette::Base), QColor(Qt::yellow));
}

// Line edits and rich text boxes are both emptied.
TEST(WindowHelpersTest, ClearFormTextBoxesEmptiesEveryBox) {
    QWidget form;
    auto* a = new QLineEdit("1", &form);
    auto* b = new QTextEdit("2", &form);
    ClearFormTextBoxes(&form);
    EXPECT_EQ(a->text(), "");
    EXPECT_EQ(b->toPlainText(), "");
}

// Text that is only spaces raises a critical message and leaves the viewer hidden. Other text
// shows the single viewer. With -1 the text is rendered as HTML, so the tags drop out of the plain
// text. With 0 the markup is shown exactly as typed.
TEST(WindowHelpersTest, ShowTextWindowShowsTextOrSaysThereIsNone) {
    {
        test::ScriptedPrompter prompter;
        prompter.ExpectMessage();
        ShowTextWindow("  ", 0);
        EXPECT_EQ(prompter.Last().text, "此部份内容不存在");
        EXPECT_EQ(prompter.Last().title, "显示文本");
        EXPECT_EQ(prompter.Last().icon, MessageIcon::Critical);
        EXPECT_FALSE(FrmShowText::Instance().isVisible());
    }
    ShowTextWindow("<p>称取<b>2g</b>试样</p>", -1);
    FrmShowText& viewer = FrmShowText::Instance();
    EXPECT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.windowTitle(), "显示文本");
    EXPECT_EQ(viewer.PlainText(), "称取2g试样");
    ShowTextWindow("<b>plain</b>", 0);
    EXPECT_EQ(viewer.PlainText(), "<b>plain</b>");
    // Closed so the shared viewer does not stay visible into later tests.
    viewer.close();
}

TEST(WindowHelpersTest, ShowErrorUsesTheTitleHint) {
    test::ScriptedPrompter prompter;
    prompter.ExpectMessage();
    // Only the title and icon are checked here, not the text.
    ShowError("数据不足,检查后输入!");
    EXPECT_EQ(prompter.Last().title, "提示");
    EXPECT_EQ(prompter.Last().icon, MessageIcon::Critical);
}

// Three child dialogs are shown in order. CloseAllExcept closes them newest first, ranked by their
// first showing, so raising and reshowing the first does not move it to the end. The window passed
// as the exception stays visible.
TEST(WindowHelpersTest, OpenWindowsCloseMostRecentFirst) {
    QWidget main;
    main.show();
    QStringList closedOrder;
    QList<QDialog*> dialogs;
    for (const char* name : {"first", "second", "third"}) {
        auto* d = new QDialog(&main);
        d->setObjectName(name);
        // Each dialog records its name as it finishes, which gives the closing order.
        QObject::connect(d, &QDialog::finished,
                         [&closedOrder, d] { closedOrder << d->objectName(); });
        d->show();
        dialogs << d;
    }
    dialogs[0]->raise();
    dialogs[0]->show();  // shown again: still the oldest
    OpenWindows::Instance().CloseAllExcept(&main);
    EXPECT_EQ(closedOrder, (QStringList{"third", "second", "first"}));
    EXPECT_TRUE(main.isVisible());
}

TEST(WindowHelpersTest, PromptsFindAParentWhenNoWindowIsActive) {
    // The workbench hidden behind another window, nothing active: the prompt's parent is the
    // visible window, never none (a parentless box would end the program when closed).
    QWidget hidden;
    hidden.hide();
    QWidget shown;
    shown.setWindowTitle("管理器");
    shown.show();
    // Checked only when nothing is active, because a window manager may make the shown window
    // active.
    if (QApplication::activeWindow() == nullptr) EXPECT_EQ(DialogParent(), &shown);
    QDialog modal(&shown);
    modal.setModal(true);
    modal.show();
    // A visible modal dialog is preferred over the window it belongs to.
    EXPECT_EQ(DialogParent(), &modal);
    modal.hide();
    shown.hide();
    // Once everything is hidden, the parent is whatever window is currently active.
    EXPECT_EQ(DialogParent(), QApplication::activeWindow());
}

// Each text is an untranslated source string from Qt. It must come back changed, which shows that
// a Qt translation is loaded.
TEST(WindowHelpersTest, QtsOwnDialogsAndMenusSpeakChinese) {
    // The test program starts like the application, translations included.
    for (const auto& [context, text] :
         {std::pair{"QFileDialog", "Look in:"}, std::pair{"QFileDialog", "File &name:"},
          std::pair{"QWidgetTextControl", "&Copy"}}) {
        const QString translated = QCoreApplication::translate(context, text);
        EXPECT_NE(translated, QString::fromUtf8(text)) << context << ' ' << text;
    }
}

}  // namespace
}  // namespace tavrix
