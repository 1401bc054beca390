// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/instrumental/frm_statistics.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/common/form_kit.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"

namespace tavrix {

namespace {

// Shows an engine Message (text, title and icon) in the common message box; text and title are
// converted from std::string, which Qt reads as UTF-8.
void Show(const Message& m) {
    ShowMessage(QString::fromStdString(m.text), QString::fromStdString(m.title), m.icon);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

FrmDataAny::FrmDataAny(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmDataAny"));
    setWindowTitle(QStringLiteral("数据分析和统计"));
    auto* root = new QVBoxLayout(this);
    auto* input = new QGridLayout;
    // The data box, whose text goes unchanged to AnalyseData; the placeholder shows the
    // "/"-separated form, and the tooltip repeats it for when the box is filled.
    text1_ = form::Box(this, QStringLiteral("Text1"), {}, 0);
    text1_->setPlaceholderText(
        QStringLiteral("输入数据，数据间用/分隔，如：25.34/25.37/26.42/25.54"));
    text1_->setToolTip(text1_->placeholderText());
    text1_->setMinimumWidth(420);
    form::Field(input, 0, 0, QStringLiteral("数   据"), text1_);
    root->addLayout(input);

    auto* results = new QGridLayout;
    // The captions follow DataAnalysis::fields, because Analyse copies fields[i] into text2_[i],
    // so caption i and field i must name the same value; index 2, "数据个数", is also the box TestData
    // rewrites.
    const char* captions[8] = {"平均值", "平均偏差", "数据个数",      "总　 和",
                               "极差",   "标准偏差", "相对标准偏差%", "相对平均偏差%"};
    for (int i = 0; i < 8; ++i) {
        text2_[i] = form::Box(this, QStringLiteral("Text2_%1").arg(i), {}, 0);
        // Two results to a row: row i/2, caption column 0 or 2; for example, i = 5 ("标准偏差") lands
        // on row 2, column 2, beside "极差" at column 0.
        form::Field(results, i / 2, (i % 2) * 2, QString::fromUtf8(captions[i]), text2_[i]);
    }
    text3_ = form::Box(this, QStringLiteral("Text3"), {}, 0);
    results->addWidget(new QLabel(QStringLiteral("数据排序")), 4, 0);
    // The sorted data fills row 4 below the four result rows and spans columns 1 to 3.
    results->addWidget(text3_, 4, 1, 1, 3);
    check1_ = new QCheckBox(QStringLiteral("降序排序"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    results->addWidget(check1_, 5, 1);
    root->addLayout(results);

    auto* tests = new QHBoxLayout;
    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    // MethodChanged and TestData cast the item index straight to OutlierMethod, so this order
    // decides which method each entry runs.
    combo2_->addItems(
        {QStringLiteral("Q检验法"), QStringLiteral("格鲁布斯法"), QStringLiteral("4d检验法")});
    combo3_ = new QComboBox(this);
    combo3_->setObjectName(QStringLiteral("Combo3"));
    // TestData passes index 1 ("检查最大值") to TestOutlier as true and index 0 as false.
    combo3_->addItems({QStringLiteral("检查最小值"), QStringLiteral("检查最大值")});
    // Holds the confidence levels of the chosen method, refilled by MethodChanged.
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    tests->addWidget(new QLabel(QStringLiteral("检查法")));
    tests->addWidget(combo2_);
    tests->addWidget(combo3_);
    tests->addWidget(new QLabel(QStringLiteral("置信度")));
    tests->addWidget(combo1_);
    tests->addStretch(1);
    root->addLayout(tests);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* analyse = form::Button(this, QStringLiteral("Command1"), QStringLiteral("分析"));
    auto* test = form::Button(this, QStringLiteral("Command4"), QStringLiteral("检查数据"));
    auto* clear = form::Button(this, QStringLiteral("Command3"), QStringLiteral("清除"));
    auto* close = form::Button(this, QStringLiteral("Command2"), QStringLiteral("关闭"));
    for (QPushButton* b : {analyse, test, clear, close}) buttons->addWidget(b);
    root->addLayout(buttons);

    connect(analyse, &QPushButton::clicked, this, [this] { Analyse(); });
    connect(test, &QPushButton::clicked, this, [this] { TestData(); });
    connect(clear, &QPushButton::clicked, this, [this] { Clear(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // QComboBox::activated fires only when the user picks an item, not on setCurrentIndex, so the
    // constructor calls MethodChanged itself.
    connect(combo2_, &QComboBox::activated, this, [this] { MethodChanged(); });

    ApplyFormColors(this);
    // The result boxes and the sorted list are output only, so they are made non-editable after
    // the form colours are applied.
    for (QLineEdit* box : text2_) SetTextBoxEditable(box, false);
    SetTextBoxEditable(text3_, false);
    combo2_->setCurrentIndex(0);
    combo3_->setCurrentIndex(0);
    // Fills combo1_ for method 0 before the window shows; without this call the confidence list
    // would stay empty until the user picks a method.
    MethodChanged();
}

// Rebuilds combo1_ from scratch, so a level chosen under one method does not carry over to the
// next; it always ends on the first level.
void FrmDataAny::MethodChanged() {
    combo1_->clear();
    // std::max turns the -1 index of an empty combo into method 0.
    for (const std::string& level : instrumental::ConfidenceLevels(
             static_cast<instrumental::OutlierMethod>(std::max(0, combo2_->currentIndex()))))
        combo1_->addItem(QString::fromStdString(level));
    combo1_->setCurrentIndex(0);
}

void FrmDataAny::SetData(const QString& text) { text1_->setText(text); }

// A failed analysis shows the engine's message and leaves last_ and every box as they were, so
// TestData can still work on the previous successful analysis.
bool FrmDataAny::Analyse() {
    const instrumental::DataAnalysisOutcome out =
        instrumental::AnalyseData(text1_->text().toStdString(), check1_->isChecked());
    if (!out.analysis) {
        Show(out.error);
        return false;
    }
    // last_ keeps the whole analysis for TestData; the boxes only display it.
    last_ = out.analysis;
    for (int i = 0; i < 8; ++i) text2_[i]->setText(QString::fromStdString(last_->fields[i]));
    text3_->setText(QString::fromStdString(last_->sortedText));
    return true;
}

// Needs a successful Analyse first. It tests last_, not the current text of the data box, so data
// edited without a new analysis is not what gets tested.
void FrmDataAny::TestData() {
    if (!last_) {
        ShowMessage(QStringLiteral("请先分析数据!"), QStringLiteral("数据检验"),
                    MessageIcon::Information);
        return;
    }
    // Restores the count box from last_, since Clear may have emptied it after the analysis.
    text2_[2]->setText(QString::number(last_->count));
    // The confidence level is passed as its displayed text, exactly as ConfidenceLevels supplied
    // it.
    const Message verdict = instrumental::TestOutlier(
        *last_, static_cast<instrumental::OutlierMethod>(std::max(0, combo2_->currentIndex())),
        combo3_->currentIndex() == 1, combo1_->currentText().toStdString());
    Show(verdict);
}

void FrmDataAny::Clear() { ClearFormTextBoxes(this); }

// ---------------------------------------------------------------------------------------------

FrmLineInsert::FrmLineInsert(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmLineInsert"));
    setWindowTitle(QStringLiteral("两点间线性插入"));
    auto* root = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    // The boxes come in pairs: X1,Y1 on row 0, X2,Y2 on row 1 and X,Y on row 2. Only indices 4 and
    // 5 are switched between input and result by KnownChanged and Calculate.
    const char* captions[6] = {"X1", "Y1", "X2", "Y2", "X", "Y"};
    for (int i = 0; i < 6; ++i) {
        text1_[i] = form::Box(this, QStringLiteral("Text1_%1").arg(i), {}, 0);
        form::Field(fields, i / 2, (i % 2) * 2, QString::fromUtf8(captions[i]), text1_[i]);
    }
    root->addLayout(fields);
    auto* known = new QGroupBox(QStringLiteral("已知项"), this);
    known->setObjectName(QStringLiteral("Frame1"));
    auto* knownLayout = new QHBoxLayout(known);
    // Both radio buttons share the group box, so Qt keeps them exclusive and checking Y unchecks
    // X.
    optionX_ = new QRadioButton(QStringLiteral("X"), known);
    optionX_->setObjectName(QStringLiteral("Option1_0"));
    optionY_ = new QRadioButton(QStringLiteral("Y"), known);
    optionY_->setObjectName(QStringLiteral("Option1_1"));
    knownLayout->addWidget(optionX_);
    knownLayout->addWidget(optionY_);
    root->addWidget(known);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* calc = form::Button(this, QStringLiteral("Command2"), QStringLiteral("计算"));
    auto* close = form::Button(this, QStringLiteral("Command1"), QStringLiteral("关闭"));
    calc->setDefault(true);
    buttons->addWidget(calc);
    buttons->addWidget(close);
    root->addLayout(buttons);
    connect(calc, &QPushButton::clicked, this, [this] { Calculate(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // Only X's toggled signal is connected. It fires on checking and on unchecking, so choosing Y
    // also runs KnownChanged.
    connect(optionX_, &QRadioButton::toggled, this, [this] { KnownChanged(); });

    ApplyFormColors(this);
    // Starts with X known. This check already emits toggled, and the call below sets the boxes
    // either way.
    optionX_->setChecked(true);
    KnownChanged();
}

void FrmLineInsert::KnownChanged() {
    const bool xKnown = optionX_->isChecked();
    // Switching the known side empties both X and Y, so a result from the old direction is never
    // left behind as input.
    ClearTextBoxes({text1_[4], text1_[5]});
    SetTextBoxEditable(text1_[4], xKnown);
    SetTextBoxEditable(text1_[5], !xKnown);
}

// Hands all six texts to Interpolate and writes the result into the box that is not the known one:
// with X known it goes to Y (index 5), otherwise to X (index 4).
void FrmLineInsert::Calculate() {
    std::string boxes[6];
    for (int i = 0; i < 6; ++i) boxes[i] = text1_[i]->text().toStdString();
    const bool xKnown = optionX_->isChecked();
    const instrumental::Interpolation out = instrumental::Interpolate(boxes, xKnown);
    // An empty error means success; on failure only the message shows and every box keeps its
    // text.
    if (!out.error.Empty()) {
        Show(out.error);
        return;
    }
    text1_[xKnown ? 5 : 4]->setText(QString::fromStdString(out.value));
}

// ---------------------------------------------------------------------------------------------

FrmPerCalc::FrmPerCalc(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmPerCalc"));
    setWindowTitle(QStringLiteral("百分率计算"));
    auto* root = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    a_ = form::Box(this, QStringLiteral("Text1_0"), {}, 0);
    b_ = form::Box(this, QStringLiteral("Text1_1"), {}, 0);
    // The X% result box, made non-editable at the end of the constructor.
    result_ = form::Box(this, QStringLiteral("Text1_4"), {}, 0);
    form::Field(fields, 0, 0, QStringLiteral("A"), a_);
    form::Field(fields, 1, 0, QStringLiteral("B"), b_);
    form::Field(fields, 2, 0, QStringLiteral("X%"), result_);
    root->addLayout(fields);
    // When checked, Percentage is asked for the remainder form (A-B)/A*100 instead of B/A*100, as
    // the label below spells out.
    check1_ = new QCheckBox(QStringLiteral("余数的百分率"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    root->addWidget(check1_);
    // One formula a line, never wrapped: CJK text may break anywhere, and "(A-" / "B)/A*100"
    // once came apart.
    auto* formula =
        new QLabel(QStringLiteral("百分率X%=B/A*100,\n余数的百分率为X%=(A-B)/A*100。"), this);
    formula->setObjectName(QStringLiteral("Label公式"));
    formula->setWordWrap(false);
    root->addWidget(formula);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* calc = form::Button(this, QStringLiteral("Command2"), QStringLiteral("计算"));
    auto* close = form::Button(this, QStringLiteral("Command1"), QStringLiteral("关闭"));
    calc->setDefault(true);
    buttons->addWidget(calc);
    buttons->addWidget(close);
    root->addLayout(buttons);
    connect(calc, &QPushButton::clicked, this, [this] { Calculate(); });
    // Close rejects, so a caller that execs this dialog always gets Rejected; nothing here accepts
    // it.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    ApplyFormColors(this);
    SetTextBoxEditable(result_, false);
}

void FrmPerCalc::Calculate() {
    const instrumental::Interpolation out = instrumental::Percentage(
        a_->text().toStdString(), b_->text().toStdString(), check1_->isChecked());
    if (!out.error.Empty()) {
        // Clears the old result first, so an error never leaves a value from earlier inputs next
        // to the message.
        result_->clear();
        Show(out.error);
        return;
    }
    result_->setText(QString::fromStdString(out.value));
}

}  // namespace tavrix
