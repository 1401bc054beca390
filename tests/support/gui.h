// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Finding, typing into and clicking controls by their object names, as a user would.

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <functional>

class QAbstractItemView;
class QTreeWidget;
class QTreeWidgetItem;

namespace tavrix::test {

// The control of the given object name under root; fails the test when there is none.
template <class T = QWidget>
T* Find(const QObject* root, const QString& name) {
    T* found = root->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << "no control named " << name.toStdString();
    return found;
}

// The text of a line edit, label, combo box or button.
QString TextOf(const QObject* root, const QString& name);
// Replaces the text of a line edit or editable combo box by typing.
void Type(const QObject* root, const QString& name, const QString& text);
// Clicks a button or check box with the mouse.
void Click(const QObject* root, const QString& name);
// Chooses an entry of a combo box as the user does (fires its "activated" handling).
void Choose(const QObject* root, const QString& name, const QString& entry);
// Clicks a grid cell with the mouse.
void ClickCell(QAbstractItemView* table, int row, int column,
               Qt::MouseButton button = Qt::LeftButton);

// Acts on the next modal dialog as soon as it is shown (a dialog run with exec()). The action
// must close the dialog.
void OnNextModal(std::function<void(QWidget*)> act);

// Clicks the tree node whose text path matches ("品名/指标/方法"), expanding its parents.
QTreeWidgetItem* ClickNode(QTreeWidget* tree, const QString& path);

}  // namespace tavrix::test
