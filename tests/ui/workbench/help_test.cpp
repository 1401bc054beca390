// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// The manual: F1 opens the page of the window in use, every link and picture of the pages
// resolves, and the search box finds text and survives any input.

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "support/prompter.h"
#include "ui/chem/chem_windows.h"
#include "ui/chem/frm_calculator.h"
#include "ui/common/help_window.h"
#include "ui/workbench/workbench_fixture.h"

namespace tavrix {
namespace {

// Help tests reuse the workbench fixture so that the main window and its tree already exist.
class HelpTest : public FrmMainTest {
  protected:
    // Shows the help window for the main window with an empty topic and returns it.
    HelpWindow* Help() { return HelpWindow::Show(main_.get(), {}); }
    // Returns the text of the block under the cursor only when that block is a heading, so a
    // cursor left in body text yields an empty string and fails the comparison.
    static QString CursorHeading(HelpWindow* help) {
        const QTextBlock block = help->Browser()->textCursor().block();
        return block.blockFormat().headingLevel() > 0 ? block.text() : QString();
    }
    static QString Status(HelpWindow* help) {
        return help->findChild<QLabel*>(QStringLiteral("lblStatus"))->text();
    }
    test::ScriptedPrompter prompter_;  // any message box fails the test
};

// F1 in the workbench's Text1 opens the single help window, named frmHelp, at the workbench page.
TEST_F(HelpTest, F1OpensThePageOfTheWindowInUse) {
    main_->show();
    QTest::keyClick(test::Find<QLineEdit>(main_.get(), "Text1"), Qt::Key_F1);
    HelpWindow* help = HelpWindow::Instance();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->objectName(), "frmHelp");
    EXPECT_EQ(help->CurrentPage(), "workbench.md");

    // A calculator is a window of its own; F1 in one of its boxes opens its section.
    QWidget* calculator = ShowCalculator(main_.get());
    QLineEdit* box = calculator->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_F1);
    // The second F1 reuses the window from the first rather than opening another.
    EXPECT_EQ(HelpWindow::Instance(), help) << "one help window, reused";
    EXPECT_EQ(help->CurrentPage(), "chemistry.md");
    EXPECT_EQ(CursorHeading(help), "计算器");

    // F1 inside the help window keeps its page; the menu item opens the contents.
    QTest::keyClick(help->findChild<QLineEdit*>(QStringLiteral("txtSearch")), Qt::Key_F1);
    EXPECT_EQ(help->CurrentPage(), "chemistry.md");
    main_->Command("mnuHelp")->trigger();
    EXPECT_EQ(help->CurrentPage(), "index.md");
    // After three openings the main window still has exactly one HelpWindow child.
    EXPECT_EQ(main_->findChildren<HelpWindow*>().size(), 1);
}

TEST_F(HelpTest, F1InAModalDialogOpensAHelpWindowThatTakesInput) {
    main_->show();
    QString page;
    bool usable = false;
    // The callback runs while the dialog is open modally, so every check is made inside it and the
    // dialog is rejected to let the trigger return.
    test::OnNextModal([&](QWidget* dialog) {
        QTest::keyClick(dialog->findChild<QLineEdit*>(), Qt::Key_F1);
        HelpWindow* help = HelpWindow::Instance();
        page = help ? help->CurrentPage() : QString();
        // Beside an application-modal dialog a window would be blocked; under it, it is not.
        usable = help && help->parentWidget() == dialog;
        static_cast<QDialog*>(dialog)->reject();
    });
    main_->Command(QStringLiteral("mnu设置式量计算和文件夹"))->trigger();
    EXPECT_EQ(page, "options.md");
    EXPECT_TRUE(usable);
}

// For each entry in the topic table the page must be a manual page, opening it must land there and
// a given heading must be under the cursor; an unknown window name falls back to index.md.
TEST_F(HelpTest, EveryWindowTopicIsAHeadingOfItsPage) {
    HelpWindow* help = Help();
    for (const auto& [window, topic] : HelpTopicTable()) {
        SCOPED_TRACE(window.toStdString());
        ASSERT_TRUE(ManualPages().contains(topic.page));
        help->Open(topic);
        EXPECT_EQ(help->CurrentPage(), topic.page);
        if (!topic.heading.isEmpty()) {
            EXPECT_EQ(CursorHeading(help), topic.heading);
        }
    }
    EXPECT_EQ(HelpTopicFor(QStringLiteral("没有这个窗口")).page, "index.md");
}

TEST_F(HelpTest, EveryPageLinkAndPictureResolves) {
    // The set of .md files under the resource ":/manual" must equal ManualPages(), so no page is
    // stored without being listed or listed without being stored.
    const QStringList stored = QDir(QStringLiteral(":/manual")).entryList({"*.md"}, QDir::Files);
    EXPECT_EQ(QSet<QString>(stored.begin(), stored.end()),
              QSet<QString>(ManualPages().begin(), ManualPages().end()));
    HelpWindow* help = Help();
    // Captures the target of a Markdown link or picture between "](" and ")", excluding spaces:
    // "[x](chemistry.md#计算器)" captures "chemistry.md#计算器".
    const QRegularExpression link(QStringLiteral(R"(\]\(([^)\s]+)\))"));
    int links = 0;
    for (const QString& page : ManualPages()) {
        SCOPED_TRACE(page.toStdString());
        QFile file(QStringLiteral(":/manual/") + page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        help->Open({page, {}});
        // Every page must render to some visible text.
        EXPECT_FALSE(help->Browser()->toPlainText().trimmed().isEmpty());
        for (auto m = link.globalMatch(text); m.hasNext();) {
            const QString target = m.next().captured(1);
            SCOPED_TRACE(target.toStdString());
            ++links;
            // External links are counted but not followed.
            if (target.startsWith(QStringLiteral("http"))) continue;
            const QString path = target.section('#', 0, 0);
            // The part after "#" is percent-decoded, so an anchor written as escaped bytes
            // compares as the plain heading text.
            const QString heading = QUrl::fromPercentEncoding(target.section('#', 1).toUtf8());
            if (path.endsWith(QStringLiteral(".png"))) {
                EXPECT_FALSE(QImage(QStringLiteral(":/manual/") + path).isNull());
                continue;
            }
            // A target with an empty path, such as "#abc", points into the current page.
            const QString linked = path.isEmpty() ? page : path;
            ASSERT_TRUE(ManualPages().contains(linked));
            if (heading.isEmpty()) continue;
            // Followed as a click would: the heading comes into view.
            help->Browser()->setSource(ManualUrl(linked + '#' + heading));
            // Spaces are removed from the heading and both sides lowercased, so a heading "Tavrix
            // CLI" matches the anchor "tavrixcli".
            EXPECT_EQ(CursorHeading(help).remove(' ').toLower(), heading.toLower());
            // The page is reopened so the next link is checked from its own page.
            help->Open({page, {}});
        }
    }
    // More than 20 links guards against the pattern silently matching nothing.
    EXPECT_GT(links, 20);
}

TEST_F(HelpTest, SearchFindsTextAndSurvivesAnyInput) {
    HelpWindow* help = Help();
    // A successful search selects the match in the browser and reports where it was found in the
    // status label.
    ASSERT_TRUE(help->Search(QStringLiteral("tavrix-cli")));
    const QString firstPage = help->CurrentPage();
    const int firstPosition = help->Browser()->textCursor().position();
    EXPECT_EQ(help->Browser()->textCursor().selectedText().toLower(), "tavrix-cli");
    EXPECT_TRUE(Status(help).contains(QStringLiteral("见于")));
    // Searching again moves on to the next place.
    ASSERT_TRUE(help->Search(QStringLiteral("tavrix-cli")));
    // Repeating the same search moves to a later position on the same page or on to another page.
    EXPECT_TRUE(help->CurrentPage() != firstPage ||
                help->Browser()->textCursor().position() > firstPosition);

    // A miss returns false and the status starts with "手册中没有找到".
    EXPECT_FALSE(help->Search(QStringLiteral("并不存在的词语XYZ")));
    EXPECT_TRUE(Status(help).startsWith(QStringLiteral("手册中没有找到")));

    const QStringList hostile{QString(),
                              QStringLiteral("   "),
                              QString(100000, QChar('9')),
                              QStringLiteral("'; drop table 品名表; --"),
                              QStringLiteral("%_*\\[(?"),
                              QStringLiteral("\n"),
                              QStringLiteral("，。、；：？！“”（）")};
    // For empty, blank, huge, quoted, wildcard and punctuation input the only demands are no crash
    // and a status of at most 80 characters; an ordinary search must still succeed afterwards.
    for (const QString& text : hostile) {
        help->Search(text);
        EXPECT_LE(Status(help).size(), 80);
    }
    EXPECT_TRUE(help->Search(QStringLiteral("备份")));
}

}  // namespace
}  // namespace tavrix
