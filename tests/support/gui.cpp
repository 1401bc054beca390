// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "support/gui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

namespace tavrix::test {

// A missing control makes Find return null, which no cast matches, so the text is empty; the same
// holds for any other widget type.
QString TextOf(const QObject* root, const QString& name) {
    QWidget* w = Find(root, name);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    return {};
}

void Type(const QObject* root, const QString& name, const QString& text) {
    QWidget* w = Find(root, name);
    // A combo box that is not editable has no line edit, so it fails the assertion below.
    if (auto* c = qobject_cast<QComboBox*>(w)) w = c->lineEdit();
    auto* edit = qobject_cast<QLineEdit*>(w);
    // An ASSERT in a void helper returns from the helper only; gtest still marks the test as
    // failed.
    ASSERT_NE(edit, nullptr) << name.toStdString() << " takes no typing";
    // As typing or pasting does, edit signals included; key clicks cannot carry Chinese.
    edit->setFocus();
    edit->selectAll();
    edit->insert(text);
}

void Click(const QObject* root, const QString& name) {
    auto* button = Find<QAbstractButton>(root, name);
    ASSERT_NE(button, nullptr);
    // A disabled widget gets no mouse events, so without this check the click would do nothing and
    // the test would fail later for no clear reason.
    ASSERT_TRUE(button->isEnabled()) << name.toStdString() << " is disabled";
    // Check boxes take clicks on their box and caption only, which start at the left.
    const QPoint at = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)
                          ? QPoint(8, button->height() / 2)
                          : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

void Choose(const QObject* root, const QString& name, const QString& entry) {
    auto* combo = Find<QComboBox>(root, name);
    ASSERT_NE(combo, nullptr);
    const int index = combo->findText(entry);
    ASSERT_GE(index, 0) << "no entry " << entry.toStdString() << " in " << name.toStdString();
    combo->setCurrentIndex(index);
    // setCurrentIndex emits currentIndexChanged but not activated, which Qt emits only for a
    // user's choice, so activated is emitted here by hand.
    emit combo->activated(index);
}

void OnNextModal(std::function<void(QWidget*)> act) {
    // The poll function holds shared pointers to itself and to its counter, so each pending timer
    // keeps it alive until it is cleared.
    auto poll = std::make_shared<std::function<void()>>();
    auto tries = std::make_shared<int>(0);
    *poll = [act, poll, tries] {
        // The first poll runs once the event loop turns, which for a dialog run with exec() is
        // inside the dialog's own loop. Each later poll comes 5 ms after the one before.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            act(modal);
            *poll = nullptr;  // break the cycle
            return;
        }
        // 2000 tries of 5 ms each make the ten seconds.
        if (++*tries > 2000) {  // about ten seconds, for loaded machines
            ADD_FAILURE() << "no modal dialog appeared";
            *poll = nullptr;
            return;
        }
        QTimer::singleShot(5, [poll] {
            // A cleared poll means the dialog was handled or the wait gave up, so a timer that
            // fires late does nothing.
            if (*poll) (*poll)();
        });
    };
    QTimer::singleShot(0, [poll] { (*poll)(); });
}

void ClickCell(QAbstractItemView* table, int row, int column, Qt::MouseButton button) {
    const QModelIndex cell = table->model()->index(row, column);
    // Scrolling first keeps the cell inside the viewport. visualRect gives viewport coordinates,
    // which is what mouseClick on the viewport takes.
    table->scrollTo(cell);
    const QRect rect = table->visualRect(cell);
    QTest::mouseClick(table->viewport(), button, {}, rect.center());
}

QTreeWidgetItem* ClickNode(QTreeWidget* tree, const QString& path) {
    // "A/B/C" matches top-level item A, then its child B, then B's child C. Column 0 text is
    // compared exactly, and the first equal sibling wins.
    const QStringList parts = path.split('/');
    QTreeWidgetItem* node = nullptr;
    for (int i = 0; i < tree->topLevelItemCount() && !node; ++i) {
        if (tree->topLevelItem(i)->text(0) == parts[0]) node = tree->topLevelItem(i);
    }
    for (int level = 1; node && level < parts.size(); ++level) {
        QTreeWidgetItem* child = nullptr;
        for (int i = 0; i < node->childCount() && !child; ++i) {
            if (node->child(i)->text(0) == parts[level]) child = node->child(i);
        }
        // Each parent is expanded before the walk descends, so the final node is visible to click.
        // A part with no match ends the walk with node null.
        node->setExpanded(true);
        node = child;
    }
    // EXPECT is used rather than ASSERT, since this helper returns a value; a missing node gives
    // nullptr and no click.
    EXPECT_NE(node, nullptr) << "no node " << path.toStdString();
    if (!node) return nullptr;
    tree->scrollToItem(node);
    const QRect rect = tree->visualItemRect(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
    return node;
}

}  // namespace tavrix::test
