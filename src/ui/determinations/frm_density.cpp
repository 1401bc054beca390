// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/determinations/frm_density.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "data/record_helpers.h"
#include "engine/determinations/determinations.h"
#include "engine/number/number_text.h"
#include "ui/common/form_kit.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"

namespace tavrix {
namespace {

// The stretch goes in before any button, so the buttons added later sit at the right edge.
QHBoxLayout* ButtonRow(QVBoxLayout* page) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    page->addLayout(row);
    return row;
}

}  // namespace

// ---- Pycnometer ----------------------------------------------------------------------------

FrmDensity::FrmDensity(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm密度"));
    setWindowTitle(QStringLiteral("密度测定"));
    auto* page = new QVBoxLayout(this);
    auto* modes = new QGroupBox(QStringLiteral("测定对象"), this);
    modes->setObjectName(QStringLiteral("Frame1"));
    auto* modeRow = new QHBoxLayout(modes);
    // Index 0 is liquid and 1 is solid, the same numbering as mode_ and SetMode.
    const QString captions[2] = {QStringLiteral("液体"), QStringLiteral("固体")};
    for (int i = 0; i < 2; ++i) {
        option_[i] = new QRadioButton(captions[i], modes);
        option_[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        modeRow->addWidget(option_[i]);
        // clicked fires only on a user click. SetMode sets the check itself, so it can also be
        // called from code.
        connect(option_[i], &QRadioButton::clicked, this, [this, i] { SetMode(i); });
    }
    page->addWidget(modes);

    auto* grid = new QGridLayout;
    page->addLayout(grid);
    label_[0] =
        form::AddLabel(grid, 0, 0, QStringLiteral("Label6"), QStringLiteral("密度瓶体积(ml)"));
    volume_ = new QComboBox(this);
    volume_->setObjectName(QStringLiteral("Combo1"));
    volume_->setEditable(true);
    grid->addWidget(volume_, 0, 1);
    // text_[i] goes into grid row rows[i]. Box 4, the result, is placed in row 5 below box 5,
    // which is in row 4. Index 0 is not used because the volume combo holds row 0.
    const int rows[6] = {0, 1, 2, 3, 5, 4};  // Text4, the result, comes last
    for (int i = 1; i <= 5; ++i) {
        // Each box is added with an empty caption. Its label text is set below (3 to 5) or by
        // SetMode (1 and 2).
        text_[i] = form::AddBox(grid, rows[i], 0, QStringLiteral("Text%1").arg(i), QString(),
                                QStringLiteral("Label%1").arg(i));
        // This fetches the label AddBox placed at column 0 of the same row, so it can be renamed
        // later.
        label_[i] = qobject_cast<QLabel*>(grid->itemAtPosition(rows[i], 0)->widget());
    }
    label_[3]->setText(QStringLiteral("样品重量(g)"));
    label_[4]->setText(QStringLiteral("样品密度(g/ml)"));
    label_[5]->setText(QStringLiteral("介质密度(g/ml)"));

    QHBoxLayout* buttons = ButtonRow(page);
    QPushButton* calc =
        form::AddButton(buttons, QStringLiteral("Command1"), QStringLiteral("计算"));
    // As the default button, 计算 is pressed by Enter.
    calc->setDefault(true);
    connect(calc, &QPushButton::clicked, this, [this] { Calculate(); });
    connect(form::AddButton(buttons, QStringLiteral("Command2"), QStringLiteral("清除")),
            &QPushButton::clicked, this, [this] { Clear(); });
    connect(form::AddButton(buttons, QStringLiteral("Command3"), QStringLiteral("关闭")),
            &QPushButton::clicked, this, &QDialog::close);
    // ApplyFormColors runs first because it sets each box by its enabled state. The read-only
    // result box and SetMode's choices come after it so they are not overwritten.
    ApplyFormColors(this);
    SetTextBoxEditable(text_[4], false);
    option_[0]->setChecked(true);
    SetMode(0);
}

void FrmDensity::SetMode(int mode) {
    mode_ = mode;
    option_[mode]->setChecked(true);
    // The boxes are cleared first, because values typed for one mode do not apply to the other.
    Clear();
    const bool liquid = mode == 0;
    if (liquid) {
        volume_->clear();
        // These are preset pycnometer volumes. The combo stays editable, so another volume can be
        // typed.
        volume_->addItems({"50", "100", "200", "250"});
        volume_->setCurrentIndex(0);
        volume_->setEnabled(true);
    } else {
        volume_->clear();
        // Solid mode uses no volume, so the combo is emptied and disabled.
        volume_->setEditText(QString());
        volume_->setEnabled(false);
    }
    // In liquid mode the sample mass (box 3) is read-only, because Calculate fills it. The medium
    // density (box 5) is only typed for solids.
    SetTextBoxEditable(text_[3], !liquid);
    SetTextBoxEditable(text_[5], !liquid);
    label_[1]->setText(liquid ? QStringLiteral("密度瓶重量(g)")
                              : QStringLiteral("密度瓶+介质重量(g)"));
    label_[2]->setText(liquid ? QStringLiteral("密度瓶+样重量(g)")
                              : QStringLiteral("密度瓶+样+介质重量(g)"));
}

void FrmDensity::Calculate() {
    PycnometerInput in;
    in.mode = mode_ == 0 ? PycnometerMode::Liquid : PycnometerMode::Solid;
    in.volume = Val(volume_->currentText().toStdString());
    in.m1 = form::BoxValue(text_[1]);
    in.m2 = form::BoxValue(text_[2]);
    in.sample = form::BoxValue(text_[3]);
    in.mediumDensity = form::BoxValue(text_[5]);
    const PycnometerResult r = PycnometerDensity(in);
    // In liquid mode the derived sample mass is written even when r.ok is false, before the
    // message is shown.
    if (in.mode == PycnometerMode::Liquid) text_[3]->setText(Q(ShortestText(r.sampleMass)));
    if (!r.ok) {
        ShowMessage(r.message);
        return;
    }
    text_[4]->setText(Q(FormatNum(r.density, 4)));
}

void FrmDensity::Clear() {
    // Boxes 1 to 5 are cleared. The volume combo keeps its value.
    for (int i = 1; i <= 5; ++i) text_[i]->clear();
}

// ---- Weighing by difference ----------------------------------------------------------------

FrmWeighing::FrmWeighing(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("称量"));
    setWindowTitle(QStringLiteral("差量法称量计算"));
    auto* page = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    const QString labels[3] = {QStringLiteral("称量1"), QStringLiteral("称量2"),
                               QStringLiteral("样重(g)")};
    // Digits and the point only, typed or pasted.
    auto* digits =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), this);
    for (int i = 0; i < 3; ++i) {
        text_[i] = form::AddBox(grid, i, 0, QStringLiteral("Text1_%1").arg(i), labels[i],
                                QStringLiteral("Label1_%1").arg(i));
        text_[i]->setValidator(digits);
        // Each box is filtered through this dialog, so eventFilter sees every key before the line
        // edit does.
        text_[i]->installEventFilter(this);
    }
    QHBoxLayout* buttons = ButtonRow(page);
    QPushButton* calc =
        form::AddButton(buttons, QStringLiteral("Command1"), QStringLiteral("计算"));
    calc->setDefault(true);
    connect(calc, &QPushButton::clicked, this, [this] { Calculate(); });
    connect(form::AddButton(buttons, QStringLiteral("Command2"), QStringLiteral("清除")),
            &QPushButton::clicked, this, [this] {
                // All three boxes are cleared, the result included.
                for (QLineEdit* box : text_) box->clear();
            });
    connect(form::AddButton(buttons, QStringLiteral("Command3"), QStringLiteral("关闭")),
            &QPushButton::clicked, this, &QDialog::close);
    ApplyFormColors(this);
    // The result box is set read-only after ApplyFormColors, which would otherwise make it
    // editable again by its enabled state.
    SetTextBoxEditable(text_[2], false);
}

bool FrmWeighing::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Keys that type a character must pass IsNumberKey; editing and moving keys stay.
        if (!text.isEmpty() && text.at(0).isPrint() && key->modifiers() == Qt::NoModifier &&
            !IsNumberKey(text.at(0).unicode())) {
            // Returning true consumes the key, so it never reaches the box.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmWeighing::Calculate() {
    // The text of both weighings goes to the engine, and its answer fills box 2.
    text_[2]->setText(
        Q(WeighingByDifferenceText(form::BoxValue(text_[0]), form::BoxValue(text_[1]))));
}

// ---- Equivalence ---------------------------------------------------------------------------

FrmEquivalence::FrmEquivalence(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm当量滴定"));
    setWindowTitle(QStringLiteral("当量滴定计算"));
    auto* page = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("说明：C1*V1＝C2*V2"), this);
    note->setObjectName(QStringLiteral("Label2"));
    page->addWidget(note);
    auto* grid = new QGridLayout;
    page->addLayout(grid);
    const QString labels[4] = {QStringLiteral("标液浓度C1"), QStringLiteral("标液体积V1"),
                               QStringLiteral("测液浓度C2"), QStringLiteral("测液体积V2")};
    for (int i = 0; i < 4; ++i) {
        text_[i] = form::AddBox(grid, i, 0, QStringLiteral("Text1_%1").arg(i), labels[i],
                                QStringLiteral("Label1_%1").arg(i));
    }
    auto* frame = new QGroupBox(QStringLiteral("计算项"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* options = new QHBoxLayout(frame);
    const QString captions[2] = {QStringLiteral("C2"), QStringLiteral("V2")};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(captions[i], frame);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // C2 starts checked, which matches the SetTarget(0) at the end of the constructor.
        option->setChecked(i == 0);
        options->addWidget(option);
        connect(option, &QRadioButton::clicked, this, [this, i] { SetTarget(i); });
    }
    page->addWidget(frame);
    QHBoxLayout* buttons = ButtonRow(page);
    QPushButton* calc =
        form::AddButton(buttons, QStringLiteral("Command1"), QStringLiteral("计算"));
    calc->setDefault(true);
    connect(calc, &QPushButton::clicked, this, [this] { Calculate(); });
    connect(form::AddButton(buttons, QStringLiteral("Command2"), QStringLiteral("清除")),
            &QPushButton::clicked, this, [this] {
                for (QLineEdit* box : text_) box->clear();
            });
    connect(form::AddButton(buttons, QStringLiteral("Command3"), QStringLiteral("关闭")),
            &QPushButton::clicked, this, &QDialog::close);
    ApplyFormColors(this);
    SetTarget(0);
}

void FrmEquivalence::SetTarget(int target) {
    target_ = target;
    // Target 0 computes C2, so box 2 is read-only and V2 (box 3) is typed. Target 1 is the
    // reverse.
    SetTextBoxEditable(text_[2], target != 0);
    SetTextBoxEditable(text_[3], target == 0);
}

void FrmEquivalence::Calculate() {
    const EquivalenceTarget target = target_ == 0 ? EquivalenceTarget::C2 : EquivalenceTarget::V2;
    const EquivalenceResult r =
        EquivalenceCalc(target, form::BoxValue(text_[0]), form::BoxValue(text_[1]),
                        form::BoxValue(text_[2]), form::BoxValue(text_[3]));
    if (!r.ok) {
        ShowMessage(r.message);
        return;
    }
    // The result goes into the box of the computed quantity: box 2 for C2, box 3 for V2.
    text_[target_ == 0 ? 2 : 3]->setText(Q(r.text));
}

}  // namespace tavrix
