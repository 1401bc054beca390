// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// Typing replicates from the keyboard: the Tab chain of each panel, Enter, the replicate step.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/prompter.h"
#include "ui/workbench/result_grid.h"
#include "ui/workbench/workbench_fixture.h"

namespace tavrix {
namespace {

using test::ClickNode;
using test::Find;

class KeyboardTest : public FrmMainTest {
  protected:
    void SetUp() override {
        FrmMainTest::SetUp();
        main_->show();
        QApplication::setActiveWindow(main_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    }
    QString FocusName() const {
        const QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
    // The boxes Tab visits from `first` while it stays inside the panel's frame.
    QStringList TabChain(const char* first, const char* frame) {
        QWidget* panel = Find<QWidget>(main_.get(), frame);
        Find<QWidget>(main_.get(), first)->setFocus();
        QStringList names;
        for (int i = 0; i < 30; ++i) {
            QWidget* w = QApplication::focusWidget();
            if (!w || !panel->isAncestorOf(w) || names.contains(w->objectName())) break;
            names << w->objectName();
            QTest::keyClick(w, Qt::Key_Tab);
        }
        return names;
    }
};

TEST_F(KeyboardTest, TabVisitsTheBoxesToTypeIntoMeasuredFirst) {
    // Read-only boxes (the excess standard without its volume, the computed masses) and the
    // helper buttons are passed over.
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");  // with a titrant blank
    EXPECT_EQ(
        TabChain("Text1", "fraAnyType_0"),
        (QStringList{"Text1", "Text4", "Text7", "Text9", "Text2", "Text3", "ComSpace", "Combo2"}));
    ClickNode(tree_, "硫酸/硫酸含量/滴定法B");
    EXPECT_EQ(TabChain("Text1", "fraAnyType_0").mid(0, 3),
              (QStringList{"Text1", "Text4", "Text9"}));
    ClickNode(tree_, "硫酸/灰分/重量法");
    EXPECT_EQ(TabChain("Text15", "fraAnyType_1"),
              (QStringList{"Text15", "Text26", "Text24", "Text23", "Text10", "Text11"}));
    ClickNode(tree_, "硫酸/水分/烘干法");
    EXPECT_EQ(TabChain("Text17", "fraAnyType_2"),
              (QStringList{"Text17", "Text18", "Text19", "Text30", "Check3"}));
    ClickNode(tree_, "硫酸/铁含量/分光光度法");
    EXPECT_EQ(TabChain("Text6", "fraAnyType_3"),
              (QStringList{"Text6", "Text29", "Combo1", "Text27", "Text21", "Text8", "Text16"}));
    // The helper buttons keep their own keys.
    EXPECT_EQ(Find<QPushButton>(main_.get(), "CmdSelBy")->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(Find<QPushButton>(main_.get(), "CmdSelBy")->shortcut().isEmpty());
}

TEST_F(KeyboardTest, EnterMovesOnAndCalculatesInTheLastMeasuredBox) {
    ClickNode(tree_, "硫酸/硫酸含量/滴定法A");
    EXPECT_EQ(FocusName(), "Text1");  // a method click leads to the first replicate box
    Find<QLineEdit>(main_.get(), "Text9")->setText("246.3");
    QTest::keyClicks(QApplication::focusWidget(), "0.5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(FocusName(), "Text4");
    EXPECT_EQ(main_->Grid().Text(1, 3), "");
    QTest::keyClicks(QApplication::focusWidget(), "20.05");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(FocusName(), "Text7");  // the method's titrant blank, the last measured box
    EXPECT_EQ(main_->Grid().Text(1, 3), "");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(main_->Grid().Text(1, 3), "98.52");

    // ">" leads back to the sample, selected, so that the next replicate is typed over it.
    test::Click(main_.get(), "Command4_1");
    auto* sample = Find<QLineEdit>(main_.get(), "Text1");
    EXPECT_EQ(FocusName(), "Text1");
    EXPECT_EQ(sample->selectedText(), "0.5");
    QTest::keyClicks(sample, "0.4");
    EXPECT_EQ(sample->text(), "0.4");

    // Ctrl+Enter calculates from anywhere and is shown in the menu.
    QAction* calc = main_->Command("mnuCalc");
    EXPECT_EQ(calc->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Return));
    QTest::keyClick(sample, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(main_->Grid().Text(1, 4), "123.15");
}

}  // namespace
}  // namespace tavrix
