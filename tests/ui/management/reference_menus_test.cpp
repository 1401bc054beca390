// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <memory>

#include "support/fixtures.h"
#include "support/gui.h"
#include "support/prompter.h"
#include "ui/common/options.h"
#include "ui/common/window_helpers.h"
#include "ui/workbench/frm_main.h"

namespace tavrix {
namespace {

// Each test gets a workbench built over the test database folder and loaded with FormLoad, so its
// menus exist before Item() searches them.
class ReferenceMenusTest : public test::DatabaseTest {
  protected:
    void SetUp() override {
        test::DatabaseTest::SetUp();
        main_ = std::make_unique<FrmMain>(Folder());
        main_->FormLoad();
    }
    void TearDown() override {
        // The workbench is released before the base fixture's teardown runs, so it never outlives
        // the test database setup it was loaded from.
        main_.reset();
        test::DatabaseTest::TearDown();
    }
    // Returns the first QAction under the workbench whose visible text matches exactly. If none
    // matches, it records a non-fatal failure and returns null, so callers must still assert on
    // the result.
    QAction* Item(const QString& text) {
        for (QAction* a : main_->findChildren<QAction*>())
            if (a->text() == text) return a;
        ADD_FAILURE() << "no menu item " << text.toStdString();
        return nullptr;
    }
    // Declared before main_, so it is destroyed after the workbench. Any prompt the workbench
    // raises, even while closing, goes to this scripted prompter.
    test::ScriptedPrompter prompter_;
    std::unique_ptr<FrmMain> main_;
};

TEST_F(ReferenceMenusTest, ItemsOpenTheirWindows) {
    struct Case {
        const char* item;
        const char* window;
        bool modal;
    };
    // Each case pairs a menu text with the objectName of the window it should open. Modal ones are
    // caught by the OnNextModal hook; the others must turn up as direct children of the workbench.
    const Case cases[] = {
        {"标准溶液标定", "Frm标定", false},   {"标准溶液管理", "Frm标准溶液管理", true},
        {"化合物管理器", "FrmMatter", false}, {"分析员管理", "Frm分析员管理", true},
        {"查找标准", "FrmFindBz", false},     {"设置式量计算和文件夹", "Frm设置", true},
        {"设置颜色", "Frm设置颜色", true},    {"元素周期和分析方法表", "FrmElementsTable", false},
    };
    for (const Case& c : cases) {
        QAction* item = Item(QString::fromUtf8(c.item));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled()) << c.item;
        QString opened;
        if (c.modal) {
            // The hook runs when the dialog is shown modally. It records the dialog's name and
            // closes it, so trigger() returns and the loop can go on.
            test::OnNextModal([&opened](QWidget* dialog) {
                opened = dialog->objectName();
                dialog->close();
            });
            item->trigger();
        } else {
            item->trigger();
            item->trigger();  // the open one comes to the front, no second one
            // Only direct children are counted, so a window of the same name nested deeper would
            // not satisfy or spoil the count of exactly one.
            const auto windows = main_->findChildren<QWidget*>(QString::fromUtf8(c.window),
                                                               Qt::FindDirectChildrenOnly);
            EXPECT_EQ(windows.size(), 1) << c.item;
            if (!windows.isEmpty()) {
                opened = windows.first()->objectName();
                EXPECT_TRUE(windows.first()->isVisible());
            }
        }
        EXPECT_EQ(opened, QString::fromUtf8(c.window)) << c.item;
    }
    // After the colour dialog the workbench takes the colours again; read-only boxes stay
    // read-only, in the workbench and in the windows it opened.
    EXPECT_FALSE(IsTextBoxEditable(test::Find<QLineEdit>(main_.get(), "Text7")));
    // The non-modal windows opened in the loop are never closed, so the standardisation window is
    // still a child of the workbench here.
    auto* standardise = main_->findChild<QWidget*>("Frm标定", Qt::FindDirectChildrenOnly);
    ASSERT_NE(standardise, nullptr);
    EXPECT_FALSE(IsTextBoxEditable(test::Find<QLineEdit>(standardise, "TxtCx")));
}

}  // namespace
}  // namespace tavrix
