// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/solutions/form_parts.h"

#include <QHBoxLayout>

#include "ui/common/window_helpers.h"

namespace tavrix::form {

QLabel* Label(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLineEdit* Box(QWidget* parent, const QString& name, const QString& text) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    // A 120-pixel minimum width keeps text boxes from collapsing in a narrow grid column.
    box->setMinimumWidth(120);
    return box;
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Without this, a button in a dialog would become the Enter target whenever it has focus. Only
    // buttons given setDefault take Enter.
    button->setAutoDefault(false);
    // Buttons labelled ">>" are narrow side buttons placed next to a box, so their width is capped
    // at 36 px.
    if (text == QStringLiteral(">>")) button->setMaximumWidth(36);
    return button;
}

QComboBox* Combo(QWidget* parent, const QString& name, const QStringList& items, bool editable) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(editable);
    combo->addItems(items);
    combo->setMinimumWidth(120);
    return combo;
}

int Row(QGridLayout* grid, QLabel* label, QWidget* box, QWidget* extra) {
    // The row goes below the rows already in the grid, so rows appear in the order of the calls.
    const int row = grid->rowCount();
    // A null label leaves column 0 empty. A null extra leaves column 2 empty.
    if (label) grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(box, row, 1);
    if (extra) grid->addWidget(extra, row, 2);
    return row;
}

QHBoxLayout* ButtonRow(const QList<QPushButton*>& buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

// The flag is inverted: output means not editable.
void SetOutput(QWidget* box, bool output) { SetTextBoxEditable(box, !output); }

}  // namespace tavrix::form
