// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The four input panels of the workbench and the fields they share (unit list, density): which
// panel shows, the unit, and loading a stored method into its panel.

#include <QObject>
#include <memory>

#include "data/method_parameters.h"
#include "ui/workbench/photometric_panel.h"
#include "ui/workbench/titration_panel.h"
#include "ui/workbench/weighing_panels.h"

class QAction;

namespace Ui {
class FrmMain;
}

namespace tavrix {

struct AppState;
struct WorkbenchState;
class StatusPanels;

class AnalysisPanels : public QObject {
    Q_OBJECT
  public:
    AnalysisPanels(Ui::FrmMain& ui, WorkbenchState& state, AppState& app, StatusPanels& status,
                   QObject* parent);
    ~AnalysisPanels() override;

    TitrationPanel& Titration() { return *titration_; }
    WeighingPanels& Weighing() { return weighing_; }
    PhotometricPanel& Photometric() { return *photometric_; }
    const TitrationPanel& Titration() const { return *titration_; }
    const WeighingPanels& Weighing() const { return weighing_; }
    const PhotometricPanel& Photometric() const { return *photometric_; }

    // The "显示" items that show which panel is in use (checked).
    void SetPanelActions(QAction* const (&actions)[3]);

    // Shows the titration, gravimetric or drying panel and makes it the calculation's type.
    void Show(AnalysisType type);
    // A photometric mode chosen from the menu: the curve list without a method.
    void ShowPhotometricMode(int mode);
    // Fills the method's panel from what was stored.
    void LoadMethod(const data::MethodParameters& method);
    // ResetWorkbench's part: titration captions and boxes emptied.
    void Reset();
    // "清除输入数据" of the panel in use.
    void ClearInputs();

    // The titration inputs with the unit and decimals in use.
    TitrationInput TitrationInputs() const;
    // The additive typed into the shared field (its leading number).
    double TypedAdditive() const;
    void ClearTypedAdditive();
    // The density typed into the shared field, and showing one.
    double Density() const;
    void ShowDensity(double density);

    // The unit list: the four units with "%" chosen.
    void InitUnitList();
    // "%" is entry 0 ("g/L" 1, "mol/L" 2), reselected after an index click.
    void ReselectUnit();
    bool UnitOnPercent() const;
    // The density box; 1 when the product gives none.
    void SetProductDensity(const std::optional<double>& density);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowFrame(int frame);
    void UnitChanged();
    bool AssignUnit(const std::optional<QString>& stored);
    void SetUnitLocked(bool locked);
    void ShowMeasuredCaption();

    Ui::FrmMain& ui_;
    WorkbenchState& state_;
    AppState& app_;
    StatusPanels& status_;
    TitrationPanel* titration_;
    WeighingPanels weighing_;
    PhotometricPanel* photometric_;
    QAction* panelActions_[3] = {};
    bool unitLocked_ = false;
    // The unit list, compared by address only: the window's form (ui_) is freed before its
    // widgets, which still send events (hiding, closing) to this filter while they go.
    const QObject* unitBox_ = nullptr;
};

}  // namespace tavrix
