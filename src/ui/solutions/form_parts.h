// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The few kinds of controls the solution calculators are built of, named as the rest of the
// program finds them, and laid out on a grid of label / box rows.

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>

namespace tavrix::form {

QLabel* Label(QWidget* parent, const QString& name, const QString& text);
QLineEdit* Box(QWidget* parent, const QString& name, const QString& text = {});
QPushButton* Button(QWidget* parent, const QString& name, const QString& text);
QComboBox* Combo(QWidget* parent, const QString& name, const QStringList& items,
                 bool editable = false);

// Adds a row "label | box [| button]" to a grid and returns the row used.
int Row(QGridLayout* grid, QLabel* label, QWidget* box, QWidget* extra = nullptr);

// A row of buttons at the foot of a window.
QHBoxLayout* ButtonRow(const QList<QPushButton*>& buttons);

// Output fields: read-only in the option colours; input fields white.
void SetOutput(QWidget* box, bool output);

}  // namespace tavrix::form
