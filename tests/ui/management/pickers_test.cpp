// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "support/fixtures.h"
#include "support/gui.h"
#include "support/prompter.h"
#include "ui/common/field_value_picker.h"
#include "ui/common/std_solution_picker.h"
#include "ui/workbench/limit_editor.h"
#include "ui/workbench/multiple_dialog.h"

namespace tavrix {
namespace {

using test::Click;
using test::Find;

// ---------------------------------------------------------------------------------------------
// 编辑指标值

// The limit editor with `limit` in its box, the cursor at `cursor` (-1: the end).
struct LimitEditor {
    explicit LimitEditor(const QString& limit, int cursor = -1) : dialog(limit) {
        dialog.show();
        box = Find<QLineEdit>(&dialog, "Text3");
        box->setCursorPosition(cursor < 0 ? int(limit.size()) : cursor);
    }
    FrmLimitEditor dialog;
    QLineEdit* box = nullptr;
};

TEST(FrmEditZbTest, RefusesWhatTheResultCheckCannotRead) {
    test::ScriptedPrompter prompter;
    // Combined operators, an operator without a number, and a range without its second bound
    // would colour nothing without a word.
    for (const char* text : {"≥98.0≤", "98-", "≥abc", "≥", "5-6-7"}) {
        LimitEditor editor(QString::fromUtf8(text));
        prompter.ExpectMessage();
        Click(&editor.dialog, "CmdOK");
        EXPECT_EQ(prompter.Last().text, "指标值格式不正确") << text;
        EXPECT_TRUE(editor.dialog.isVisible()) << text;
        EXPECT_EQ(editor.dialog.NewZB(), FrmLimitEditor::kNotChange) << text;
    }
    // A limit without an operator or a range is valid and simply not checked: the seed itself
    // holds "合格" and "27.5".
    for (const char* text :
         {"≥98.0", "24.5-35.8", "<0.5%", "", "98.5", "27.5", "合格", "白色结晶"}) {
        LimitEditor editor(QString::fromUtf8(text));
        Click(&editor.dialog, "CmdOK");
        EXPECT_EQ(editor.dialog.NewZB(), QString::fromUtf8(text));
    }
}

TEST(FrmEditZbTest, SymbolButtonsReplaceTheOperatorOrInsertAtTheCursor) {
    struct Case {
        const char* limit;
        int cursor;
        const char* button;
        const char* expected;
        int cursorAfter;  // one place further than the end of the insertion, at most the end
    } const cases[] = {
        {"≥98.0", -1, "Command1_3", "≤98.0", 5},   // the operator is exchanged, not added
        {">=98.0", -1, "Command1_2", "<98.0", 5},  // a typed pair is one operator
        {"98.0", 0, "Command1_1", "≥98.0", 2},     // no operator yet: at the cursor
        {"2435", 2, "Command1_4", "24-35", 4},
        {"≥2435", 3, "Command1_4", "24-35", 4},  // a range carries no operator
        // The cursor once went to the end (9), away from where the second number is checked.
        {"24.535.8", 4, "Command1_4", "24.5-35.8", 6},
        {"2435", 4, "Command1_4", "2435-", 5},
    };
    for (const Case& c : cases) {
        LimitEditor editor(QString::fromUtf8(c.limit), c.cursor);
        Click(&editor.dialog, c.button);
        EXPECT_EQ(editor.box->text(), QString::fromUtf8(c.expected)) << c.limit << ' ' << c.button;
        EXPECT_EQ(editor.box->cursorPosition(), c.cursorAfter) << c.limit << ' ' << c.button;
    }
}

TEST(FrmEditZbTest, EscLeavesTheLimitAsItWas) {
    LimitEditor editor(QStringLiteral("≥98.0"));
    editor.box->setText(QStringLiteral("≥99.0"));
    QTest::keyClick(&editor.dialog, Qt::Key_Escape);
    EXPECT_FALSE(editor.dialog.isVisible());
    EXPECT_EQ(editor.dialog.NewZB(), FrmLimitEditor::kNotChange);
}

// ---------------------------------------------------------------------------------------------
// Pickers left by Esc after a different choice was made in them write nothing.

class PickerEscTest : public test::DatabaseTest {
  protected:
    static void OnNextModalPress(std::function<void(QWidget*)> change) {
        test::OnNextModal([change](QWidget* picker) {
            change(picker);
            QTest::keyClick(picker, Qt::Key_Escape);
        });
    }
};

TEST_F(PickerEscTest, StandardSolution) {
    OnNextModalPress([](QWidget* picker) {
        auto* names = Find<QComboBox>(picker, "Combo1");
        ASSERT_GT(names->count(), 1);
        names->setCurrentIndex(1);
    });
    EXPECT_FALSE(SelectStdSolution(StdSolutionNameOf(QStringLiteral("标液浓度")), 0.1));
    // What a chosen solution's concentration box is captioned with, and read back from.
    const StdSolutionChoice choice{7, QStringLiteral("EDTA"), QStringLiteral("0.05")};
    EXPECT_EQ(choice.Caption(), "EDTA(mol/L)");
    EXPECT_EQ(StdSolutionNameOf(choice.Caption()), "EDTA");
    EXPECT_EQ(StdSolutionNameOf(QStringLiteral("过量标液浓度")), "");
}

TEST_F(PickerEscTest, AnalysisMultiple) {
    MultipleVolumes volumes;
    const MultipleVolumes before = volumes;
    OnNextModalPress([](QWidget* picker) {
        test::Type(picker, "Text1", "250");
        test::Type(picker, "Text2", "25");
    });
    EXPECT_FALSE(SetAnalysisMultiple(volumes));
    EXPECT_EQ(volumes.madeUp, before.madeUp);
    EXPECT_EQ(volumes.aliquot, before.aliquot);
}

TEST_F(PickerEscTest, FieldValue) {
    OnNextModalPress([](QWidget* picker) {
        auto* entries = Find<QComboBox>(picker, "ComFindField");
        ASSERT_GT(entries->count(), 1);
        entries->setCurrentIndex(1);
    });
    EXPECT_EQ(
        PickFieldValue(QStringLiteral("电离常数"), QStringLiteral("名称"), QStringLiteral("PK")),
        "");
}

}  // namespace
}  // namespace tavrix
