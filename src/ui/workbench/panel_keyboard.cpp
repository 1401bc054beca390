// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/workbench/panel_keyboard.h"

#include <QKeyEvent>
#include <QKeySequence>

#include "ui_frm_main.h"

namespace tavrix {
namespace {

// A box counts only while the user could type into it: visible, enabled and not read-only.
bool TakesTyping(const QLineEdit* box) {
    return box->isVisible() && box->isEnabled() && !box->isReadOnly();
}

}  // namespace

// The filter goes on every measured box of all four panels; only the visible panel's boxes ever
// receive keys.
PanelKeyboard::PanelKeyboard(Ui::FrmMain& ui, std::function<void()> calculate, QObject* parent)
    : QObject(parent), ui_(ui), calculate_(std::move(calculate)) {
    SetTabChain();
    SetHelperButtons();
    for (AnalysisType panel : {AnalysisType::Titration, AnalysisType::Gravimetric,
                               AnalysisType::Drying, AnalysisType::Photometric}) {
        for (QLineEdit* box : MeasuredBoxes(panel)) box->installEventFilter(this);
    }
}

// The list order is the order Enter moves through; an unlisted type gives no boxes.
QList<QLineEdit*> PanelKeyboard::MeasuredBoxes(AnalysisType panel) const {
    switch (panel) {
        case AnalysisType::Titration:
            return {ui_.Text1, ui_.Text4, ui_.Text7};
        case AnalysisType::Gravimetric:
            return {ui_.Text15, ui_.Text26, ui_.Text24, ui_.Text23};
        case AnalysisType::Drying:
            return {ui_.Text17, ui_.Text18, ui_.Text19};
        case AnalysisType::Photometric:
            return {ui_.Text6, ui_.Text29, ui_.Text12, ui_.Text28};
    }
    return {};
}

void PanelKeyboard::SetTabChain() {
    // Each panel: the replicate's measured boxes, then the method's parameters as they read.
    // Hidden panels and read-only boxes are passed over by Tab on their own.
    const QList<QWidget*> chain = {
        ui_.TvChem,
        // 滴定
        ui_.Text1, ui_.Text4, ui_.Text7, ui_.Text9, ui_.Text2, ui_.Text3, ui_.ComSpace, ui_.Combo2,
        ui_.Text5,
        // 重量
        ui_.Text15, ui_.Text26, ui_.Text24, ui_.Text23, ui_.Text10, ui_.Text11,
        // 干燥
        ui_.Text17, ui_.Text18, ui_.Text19, ui_.Text30, ui_.Check3,
        // 光度
        ui_.Text6, ui_.Text29, ui_.Text12, ui_.Text28, ui_.Combo1, ui_.Text27, ui_.Text21,
        ui_.Text8, ui_.Text16, ui_.Check1,
        // the fields every panel shares, the replicate buttons and the results
        ui_.ComUnit, ui_.TxtP, ui_.TxtAddValue, ui_.Command4_0, ui_.Command4_1, ui_.VScroll1,
        ui_.TableZb};
    // Linking each neighbouring pair chains the whole list, from the chemical tree down to the
    // results table.
    for (qsizetype i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void PanelKeyboard::SetHelperButtons() {
    // Only one panel shows at a time, so panels may share a key for the same kind of helper.
    const struct {
        QPushButton* button;
        QKeySequence key;
    } helpers[] = {
        {ui_.CmdSelBy, QKeySequence(Qt::CTRL | Qt::Key_M)},       // 计算式量
        {ui_.CmdUnitChange, QKeySequence(Qt::CTRL | Qt::Key_U)},  // 体积与重量转换
        {ui_.CmdDDSetK, QKeySequence(Qt::CTRL | Qt::Key_K)},      // 设置分析倍数
        {ui_.CmdDW, QKeySequence(Qt::CTRL | Qt::Key_D)},          // 电导滴定
        {ui_.CmdDDSetBy, QKeySequence(Qt::CTRL | Qt::Key_B)},     // 选择标准溶液
        {ui_.CmdDDsetBy2, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B)},
        {ui_.CmdGetK, QKeySequence(Qt::CTRL | Qt::Key_K)},
        {ui_.Command2, QKeySequence(Qt::CTRL | Qt::Key_F)},  // 换算系数
        {ui_.Command3, QKeySequence(Qt::CTRL | Qt::Key_F)},
        {ui_.Command1, QKeySequence(Qt::CTRL | Qt::Key_U)},
    };
    // Without focus, a helper's click or shortcut leaves the cursor in the box being typed.
    // Ctrl+K, Ctrl+F and Ctrl+U each go to two buttons on different panels.
    for (const auto& h : helpers) {
        h.button->setFocusPolicy(Qt::NoFocus);
        h.button->setShortcut(h.key);
    }
}

// Finds the panel holding the box and returns the next box after it there that takes typing. It
// returns null when none follows or the box belongs to no panel.
QLineEdit* PanelKeyboard::NextMeasured(QLineEdit* box) const {
    for (AnalysisType panel : {AnalysisType::Titration, AnalysisType::Gravimetric,
                               AnalysisType::Drying, AnalysisType::Photometric}) {
        const QList<QLineEdit*> boxes = MeasuredBoxes(panel);
        const qsizetype at = boxes.indexOf(box);
        if (at < 0) continue;
        for (qsizetype i = at + 1; i < boxes.size(); ++i) {
            if (TakesTyping(boxes[i])) return boxes[i];
        }
        return nullptr;
    }
    return nullptr;
}

// Focuses and selects the first box of the panel that takes typing; does nothing if none does.
void PanelKeyboard::FocusFirstMeasured(AnalysisType panel) {
    for (QLineEdit* box : MeasuredBoxes(panel)) {
        if (!TakesTyping(box)) continue;
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        return;
    }
}

// Only a plain Enter or Return moves on; the keypad modifier is ignored, so the keypad's Enter
// counts. Enter with Ctrl or Shift passes through. From the last usable box Enter runs the
// calculation instead. The event is consumed either way.
bool PanelKeyboard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers others = key->modifiers() & ~Qt::KeypadModifier;
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!enter || others != Qt::NoModifier || !box) return QObject::eventFilter(watched, event);
    if (QLineEdit* next = NextMeasured(box)) {
        next->setFocus(Qt::TabFocusReason);
        next->selectAll();
    } else {
        calculate_();
    }
    return true;
}

}  // namespace tavrix
