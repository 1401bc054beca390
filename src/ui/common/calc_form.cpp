// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/calc_form.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "engine/number/number_text.h"

namespace tavrix {

// The label is parented to the widget the grid lays out and gets an object name, so code can find
// it later with findChild.
QLabel* AddLabel(QGridLayout* grid, int row, int column, const QString& name, const QString& text) {
    auto* label = new QLabel(text, grid->parentWidget());
    label->setObjectName(name);
    grid->addWidget(label, row, column);
    return label;
}

// setBuddy ties the caption to the box, so the caption's mnemonic moves the focus into the box.
QLineEdit* AddBox(QGridLayout* grid, int row, int column, const QString& name, const QString& label,
                  const QString& labelName) {
    QLabel* caption = AddLabel(grid, row, column, labelName, label);
    auto* box = new QLineEdit(grid->parentWidget());
    box->setObjectName(name);
    box->setMinimumWidth(110);
    caption->setBuddy(box);
    grid->addWidget(box, row, column + 1);
    return box;
}

QPushButton* AddButton(QBoxLayout* row, const QString& name, const QString& text) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    // Turned off so that Enter typed in a box of the window does not press this button.
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

// The text goes through std::string because Val works on standard strings.
double BoxValue(const QLineEdit* box) { return Val(box->text().toStdString()); }

void ShowResult(QLineEdit* box, const QString& text) {
    // The tooltip keeps a result readable in full when it is wider than the box.
    box->setText(text);
    box->setToolTip(text);
}

}  // namespace tavrix
