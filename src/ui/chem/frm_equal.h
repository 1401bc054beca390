// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class FrmEqual;
}

namespace tavrix {

// "化学反应式配平": balances the reaction typed into the one-line box and writes it back with
// lowered count digits. A reaction made of several independent ones opens the dialog to its
// full height with a report: the simple reactions, the general solution and one particular
// balancing drawn at random (so "配平" again may show another).
class FrmEqual : public QDialog {
    Q_OBJECT
  public:
    explicit FrmEqual(QWidget* parent = nullptr);
    ~FrmEqual() override;

    // True while the report is shown (full height).
    bool IsExpanded() const { return expanded_; }
    // Shows a balancing of several solutions found elsewhere: the particular equation in the
    // input box and the report below it, at full height.
    void ShowReport(const QString& equation, const QString& report);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void Balance();
    void Clear();
    void InsertFormula();
    void InputChanged();
    void SetExpanded(bool expanded);

    std::unique_ptr<Ui::FrmEqual> ui_;
    bool expanded_ = true;
};

}  // namespace tavrix
