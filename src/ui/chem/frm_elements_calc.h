// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>
#include <QSet>
#include <QVector>
#include <memory>
#include <optional>

#include "data/chem_data.h"

namespace Ui {
class FrmElementsCalc;
}

namespace tavrix {

// "式量计算": the formula weight of a typed formula times an amount in moles, and a table of its
// elements with their atom counts and mass percentages. Formulas are composed from the
// compound list, the "&" connector and the formula generator. Opened modelessly from the main
// window (one instance, hidden when closed) and modally by PickFormulaWeight.
class FrmElementsCalc : public QDialog {
    Q_OBJECT
  public:
    explicit FrmElementsCalc(QWidget* parent = nullptr);
    ~FrmElementsCalc() override;

    // "计算". With offerToStore, a formula not yet in the compound table may be offered for
    // storing when the setting 保存新化学式 is on; the recomputation when a picker closes does not
    // ask again.
    void Calculate(bool offerToStore = true);
    // Turns the window into the picker of PickFormulaWeight: "确定" takes the mass of what the box
    // holds, "取消" and Esc leave the caller's value alone.
    void UseAsPicker();
    // Moles × formula weight of the last "计算"; nothing when it computed nothing.
    std::optional<double> Result() const { return result_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void FillList();
    void ShowList(bool show);
    void ListClicked(int row);
    void FormulaChanged();
    void InsertConnector();
    void InsertGenerated();
    void Clear();
    void OfferToStore(const QString& formula);
    void ClearResult();
    void Pick();

    std::unique_ptr<Ui::FrmElementsCalc> ui_;
    QVector<data::CompoundEntry> compounds_;  // the list's rows, by 名称
    std::optional<double> result_;
    QSet<QString> declined_;  // formulas the user chose not to store during this session
};

}  // namespace tavrix
