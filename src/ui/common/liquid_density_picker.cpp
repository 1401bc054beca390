// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/liquid_density_picker.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "data/record_helpers.h"
#include "engine/number/number_text.h"
#include "ui/common/form_kit.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"

namespace tavrix {
// Builds the list of reagents on the left and two read-only boxes with an OK button on the right,
// then fills the list from the table "液体的密度与含量". Each row's 含量 and 密度 are kept on its item under
// Qt::UserRole and Qt::UserRole + 1, so Choose can show them without going back to the table.
FrmLiquidDensity::FrmLiquidDensity(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm物质密度与含量"));
    setWindowTitle(QStringLiteral("物质密度与含量"));
    auto* page = new QHBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    page->addWidget(list_);
    auto* side = new QVBoxLayout;
    page->addLayout(side);
    auto* grid = new QGridLayout;
    side->addLayout(grid);
    content_ = form::AddBox(grid, 0, 0, QStringLiteral("Text1"), QStringLiteral("含量%"),
                            QStringLiteral("Label1"));
    density_ = form::AddBox(grid, 1, 0, QStringLiteral("Text2"), QStringLiteral("密度g/ml"),
                            QStringLiteral("Label2"));
    side->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    side->addWidget(ok);
    ApplyFormColors(this);
    // The boxes only ever take values from the list, so the user cannot type a content or density
    // of their own.
    SetTextBoxEditable(content_, false);
    SetTextBoxEditable(density_, false);

    data::RecordSet rs;
    // When the table cannot be opened the list stays empty, and the dialog still opens with empty
    // boxes.
    if (data::OpenTable(rs, QStringLiteral("液体的密度与含量"), QStringLiteral("名称"))) {
        for (bool more = rs.MoveFirst(); more; more = rs.MoveNext()) {
            auto* item = new QListWidgetItem(rs.Value(QStringLiteral("名称")).toString(), list_);
            // The raw values are stored as they come, null included; Choose shows a null value as
            // an empty box instead of 0.
            item->setData(Qt::UserRole, rs.Value(QStringLiteral("含量")));
            item->setData(Qt::UserRole + 1, rs.Value(QStringLiteral("密度")));
        }
        rs.Close();
    }
    // No row is chosen at first, so the boxes stay empty until the user picks a reagent.
    list_->setCurrentRow(-1);
    // Both signals are needed: moving with the keyboard changes the row without a click, and
    // clicking the row that is already current emits no currentRowChanged.
    connect(list_, &QListWidget::itemClicked, this, [this] { Choose(); });
    connect(list_, &QListWidget::currentRowChanged, this, [this] { Choose(); });
    // A double click fills the boxes before accepting, so Choice reads the row that was
    // double-clicked.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] {
        Choose();
        accept();
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Without a current item it returns at once, which leaves whatever the boxes already show.
void FrmLiquidDensity::Choose() {
    const QListWidgetItem* item = list_->currentItem();
    if (!item) return;
    const auto show = [](QLineEdit* box, const QVariant& v) {
        // Numbers are written with FormatNum to two places; a null or invalid value clears the
        // box.
        box->setText(v.isNull() || !v.isValid() ? QString() : Q(FormatNum(v.toDouble(), 2)));
    };
    show(content_, item->data(Qt::UserRole));
    show(density_, item->data(Qt::UserRole + 1));
}

// Content and density are parsed back from the box text instead of the item data, so the caller
// gets the numbers as the user saw them. The name comes from the current item and stays empty when
// no row is current.
LiquidDensityChoice FrmLiquidDensity::Choice() const {
    LiquidDensityChoice choice;
    choice.content = static_cast<float>(Val(content_->text().toStdString()));
    choice.density = static_cast<float>(Val(density_->text().toStdString()));
    if (const QListWidgetItem* item = list_->currentItem()) choice.name = item->text();
    return choice;
}

LiquidDensityChoice PickLiquidDensity(QWidget* parent) {
    // Without a parent the dialog goes over DialogParent, the window the user is working in.
    FrmLiquidDensity picker(parent ? parent : DialogParent());
    // Anything other than an accepted close returns a default-constructed choice.
    if (picker.exec() != QDialog::Accepted) return {};
    return picker.Choice();
}

}  // namespace tavrix
