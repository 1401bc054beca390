// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/management/standard_finder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "data/reference_store.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"

namespace tavrix {

// Qt::Window makes the finder a separate top-level window even when it has a parent. Each control
// gets an object name so it can be found by name.
FrmStandardFinder::FrmStandardFinder(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmFindBz"));
    setWindowTitle(QStringLiteral("查找标准"));
    text1_ = new QLineEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    auto* mode = new QGroupBox(QStringLiteral("查找方式"), this);
    byName_ = new QRadioButton(QStringLiteral("按品名查找"), mode);
    byName_->setObjectName(QStringLiteral("Option1_0"));
    // The two radio buttons share the group box as parent, so Qt keeps them mutually exclusive.
    // Searching by product name is the starting mode.
    byName_->setChecked(true);
    byStandard_ = new QRadioButton(QStringLiteral("按标准号查找"), mode);
    byStandard_->setObjectName(QStringLiteral("Option1_1"));
    auto* modeLayout = new QHBoxLayout(mode);
    modeLayout->addWidget(byName_);
    modeLayout->addWidget(byStandard_);
    exact_ = new QCheckBox(QStringLiteral("完全匹配"), this);
    exact_->setObjectName(QStringLiteral("Check1"));
    list1_ = new QListWidget(this);
    list1_->setObjectName(QStringLiteral("List1"));
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("CmdOK"));
    ok->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("CmdCancel"));

    auto* main = new QVBoxLayout(this);
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(new QLabel(QStringLiteral("查找内容"), this));
    textRow->addWidget(text1_, 1);
    main->addLayout(textRow);
    // The search ignores the case of Latin letters ("gb/t" finds "GB/T"), on a local file and on
    // a server alike; the hint says so.
    main->addWidget(new QLabel(QStringLiteral("查找时不区分英文字母的大小写"), this));
    main->addWidget(mode);
    main->addWidget(exact_);
    main->addWidget(new QLabel(QStringLiteral("查找结果"), this));
    main->addWidget(list1_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    main->addLayout(buttons);
    resize(420, 420);

    connect(ok, &QPushButton::clicked, this, [this] { Find(); });
    // Enter in the search box runs the same search as the OK button.
    connect(text1_, &QLineEdit::returnPressed, this, [this] { Find(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // A plain QWidget has no built-in Escape handling like QDialog's, so this shortcut is what
    // closes the window on Escape.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    ApplyFormColors(this);
}

void FrmStandardFinder::Find() {
    // The old results are cleared first, so they are gone even when the search is refused for
    // empty text.
    list1_->clear();
    // Because the text is trimmed, text made only of spaces counts as empty.
    const QString text = text1_->text().trimmed();
    const QString title = QStringLiteral("查找标准");
    if (text.isEmpty()) {
        ShowMessage(QStringLiteral("请输入查找文本!"), title, MessageIcon::Information);
        return;
    }
    // The radio button decides whether the text is matched against standard numbers or product
    // names. The check box asks for whole-value matches only.
    const auto found = data::FindProducts(text, byStandard_->isChecked(), exact_->isChecked());
    // Each match fills two rows: the product, then its standard. Rows 0 and 1 belong to the first
    // match, rows 2 and 3 to the second, and so on.
    for (const data::ProductStandard& p : found) {
        list1_->addItem(p.product);
        list1_->addItem(p.standard);
    }
    // The "nothing found" note appears only after a real search returned no matches.
    if (found.isEmpty())
        ShowMessage(QStringLiteral("没有符合条件的标准!"), title, MessageIcon::Information);
}

}  // namespace tavrix
