// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/button_keys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace tavrix {
namespace {

// A dialog with a box and two buttons, "A" first in the tab order; `defaultA` makes A the
// default button on purpose.
struct Dialog {
    explicit Dialog(bool defaultA) {
        auto* row = new QHBoxLayout(&dialog);
        row->addWidget(box = new QLineEdit);
        row->addWidget(a = new QPushButton("A"));
        row->addWidget(b = new QPushButton("B"));
        if (defaultA) a->setDefault(true);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        box->setFocus();
    }
    QDialog dialog;
    QLineEdit* box;
    QPushButton* a;
    QPushButton* b;
};

TEST(ButtonKeysTest, EnterPressesOnlyADefaultChosenOnPurposeOrTheFocusedButton) {
    {
        Dialog d(false);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d.dialog));
        QSignalSpy a(d.a, &QPushButton::clicked), b(d.b, &QPushButton::clicked);
        QTest::keyClick(d.box, Qt::Key_Return);
        QTest::keyClick(d.box, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(a.count(), 0);  // a dialog left to itself made A the default
        EXPECT_TRUE(d.dialog.isVisible());
        d.b->setFocus();
        QTest::keyClick(d.b, Qt::Key_Return);
        EXPECT_EQ(b.count(), 1);
        EXPECT_EQ(a.count(), 0);
    }
    {
        Dialog d(true);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d.dialog));
        QSignalSpy a(d.a, &QPushButton::clicked), b(d.b, &QPushButton::clicked);
        QTest::keyClick(d.box, Qt::Key_Return);
        EXPECT_EQ(a.count(), 1);
        d.b->setFocus();
        QTest::keyClick(d.b, Qt::Key_Return);  // the focused button, not the default
        EXPECT_EQ(b.count(), 1);
        EXPECT_EQ(a.count(), 1);
    }
}

}  // namespace
}  // namespace tavrix
