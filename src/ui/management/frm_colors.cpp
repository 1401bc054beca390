// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/management/frm_colors.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/options.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"

namespace tavrix {
namespace {

// Option keys in swatch order: 0 is the window background, 1 the background of non-editable boxes
// and 2 their text. colors_, swatches_ and the captions all use this same index.
const char* const kKeys[3] = {option::kFrmBackColor, option::kTxtBackColor, option::kTxtForeColor};

// Sets the background on the Window, Base and Button roles so frames, boxes and buttons all take
// it; the text colour changes only when a valid one is given. autoFillBackground makes the widget
// paint its own Window colour.
void Paint(QWidget* w, const QColor& background, const QColor& text = {}) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::Base, background);
    p.setColor(QPalette::Button, background);
    if (text.isValid()) p.setColor(QPalette::Text, text);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

FrmColors::FrmColors(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm设置颜色"));
    setWindowTitle(QStringLiteral("设置颜色"));
    const QString captions[3] = {QStringLiteral("窗口背景"), QStringLiteral("不可编辑文字栏背景"),
                                 QStringLiteral("不可编辑文字栏文字")};
    auto* grid = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        swatches_[i] = new QPushButton(this);
        swatches_[i]->setObjectName(QStringLiteral("Picture1_%1").arg(i));
        swatches_[i]->setFixedSize(60, 28);
        swatches_[i]->setFlat(true);
        swatches_[i]->setAutoDefault(false);
        swatches_[i]->setToolTip(QStringLiteral("单击选择颜色"));
        grid->addWidget(new QLabel(captions[i], this), i, 0);
        grid->addWidget(swatches_[i], i, 1);
        // Captures i by value, so each swatch opens the picker for its own index.
        connect(swatches_[i], &QPushButton::clicked, this, [this, i] { ChooseSwatch(i); });
    }
    auto* previewBox = new QVBoxLayout;
    previewBox->addWidget(new QLabel(QStringLiteral("效果"), this));
    preview_ = new QFrame(this);
    preview_->setObjectName(QStringLiteral("Picture2"));
    preview_->setFrameShape(QFrame::Box);
    preview_->setMinimumSize(150, 80);
    // The sample is a read-only box, the kind of box that colours 1 and 2 apply to.
    sample_ = new QLineEdit(QStringLiteral("3.146"), preview_);
    sample_->setObjectName(QStringLiteral("Text1"));
    sample_->setReadOnly(true);
    auto* previewLayout = new QVBoxLayout(preview_);
    previewLayout->addWidget(sample_);
    previewBox->addWidget(preview_);

    auto* defaults = new QPushButton(QStringLiteral("默认颜色"), this);
    defaults->setObjectName(QStringLiteral("CmdDefault"));
    auto* save = new QPushButton(QStringLiteral("保存"), this);
    save->setObjectName(QStringLiteral("CmdSave"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("CmdCancel"));
    for (QPushButton* b : {defaults, save, cancel}) b->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addLayout(grid);
    top->addSpacing(16);
    top->addLayout(previewBox);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(defaults);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(buttons);

    connect(defaults, &QPushButton::clicked, this, [this] { Defaults(); });
    connect(save, &QPushButton::clicked, this, [this] { Save(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    ApplyFormColors(this);
    // Loads the stored colours. Each SetSwatch call also repaints the sample, so after the last
    // call it shows the stored colours together.
    for (int i = 0; i < 3; ++i) SetSwatch(i, OptionColor(QString::fromUtf8(kKeys[i])));
}

// Records the colour and repaints what depends on it: the swatch through both its palette and a
// style sheet (colour name plus a black border), the preview frame when i is 0, and the sample box
// from colors_[1] and colors_[2] on every call.
void FrmColors::SetSwatch(int i, const QColor& color) {
    colors_[i] = color;
    Paint(swatches_[i], color);
    swatches_[i]->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid black;").arg(color.name()));
    if (i == 0) Paint(preview_, color);
    Paint(sample_, colors_[1], colors_[2]);
}

void FrmColors::ChooseSwatch(int i) {
    const auto chosen = Prompt().ChooseColor(colors_[i], QStringLiteral("颜色"));
    // Cancelling the picker, or getting back an invalid colour, leaves everything unchanged.
    if (!chosen || !chosen->isValid()) return;
    SetSwatch(i, *chosen);
}

void FrmColors::Defaults() {
    for (int i = 0; i < 3; ++i) {
        const QString key = QString::fromUtf8(kKeys[i]);
        // Each default is a stored number, turned into a colour by ColorFromStored, the same form
        // Save writes through ColorToStored.
        SetSwatch(i, ColorFromStored(OptionDefault(key).toLongLong()));
        // The defaults are stored at once, whatever is pressed next.
        SetOption(key, OptionDefault(key));
    }
}

void FrmColors::Save() {
    for (int i = 0; i < 3; ++i)
        SetOption(QString::fromUtf8(kKeys[i]), QString::number(ColorToStored(colors_[i])));
    // Closes with Accepted after all three options are written; until Save, chosen colours exist
    // only in colors_ and the preview.
    accept();
}

}  // namespace tavrix
