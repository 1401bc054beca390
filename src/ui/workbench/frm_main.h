// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QMainWindow>
#include <QPair>
#include <QVector>
#include <memory>
#include <vector>

#include "engine/analysis/titration.h"
#include "ui/common/app_state.h"
#include "ui/workbench/workbench_state.h"

class QAction;
class QMenu;
class QLineEdit;
class QTreeWidgetItem;

namespace Ui {
class FrmMain;
}

namespace tavrix {

class ResultGrid;
class StatusPanels;

// The analysis workbench: the method catalogue on the left, the panel of the chosen method's
// analysis type with the shared fields on the right, the result grid below.
class FrmMain : public QMainWindow {
    Q_OBJECT
  public:
    // dataFolder: where the database files live (empty: the program's usual folder).
    explicit FrmMain(const QString& dataFolder = {}, QWidget* parent = nullptr);
    ~FrmMain() override;

    // The start-up steps after the window exists: colours, panels, lists, database, catalogue,
    // caption, and the click on the first catalogue node. Shows the window.
    void FormLoad();

    // Rebuilds the catalogue tree from the database.
    void LoadData();
    // The selection logic of a catalogue node (product, index or method).
    void TvChem_NodeClick(QTreeWidgetItem* node);
    // Shows panel 0, 1 or 2.
    void ShowAnalysisPanel(int panel);
    // Clears the grid and the titration inputs.
    void ResetWorkbench();
    // Fills the titration panel from the current titration row.
    void LoadTitrationParameters();
    // The photometric branch of a method click.
    void LoadPhotometricMethod();
    // Gives every toolbar button the enabled state of its menu command.
    void SyncToolbarButtons();

    // The "显示" menu's panel items (0 滴定法, 1 重量法, 2 干燥法).
    void ChoosePanelFromMenu(int panel);
    // The "光度法" mode items (0 单波长 ... 3 双波长线性).
    void ChoosePhotometricMode(int mode);

    // "分析计算": computes the current replicate by the panel in use.
    void Calculate();
    // Writes one replicate into the method's row, with the row's mean and deviation.
    void FillValue(float value);
    // Colours a result cell red or black by its row's limit.
    void CheckZB(int row, int column);
    // "清除计算结果".
    void ClearResults();
    // "编辑指标值".
    void EditLimit();
    // Double-click on a status panel (1 to 5).
    void StatusPanelDoubleClicked(int panel);
    // The replicate buttons "<" (-1) and ">" (+1).
    void StepReplicate(int step);
    // "负对数值" for the grid's current cell.
    void NegativeLog();
    // "保存结果为EXCEL文件".
    void SaveResultsAsSpreadsheet();

    // Estimates from the limit: F12 by the panel in use, F11 the sample amount, and the
    // double-clicks on the measured boxes.
    enum class EstimateKind { TitrantVolume, SampleAmount, Precipitate, DryingMass, Absorbance };
    void EstimateForPanel();
    void EstimateSample() { RunEstimate(EstimateKind::SampleAmount); }
    void RunEstimate(EstimateKind kind);
    // "计算公式".
    void ShowFormula();
    // "清除输入数据".
    void ClearInputs();
    // "打开": any file with the desktop's program for it.
    void OpenAnyFile();
    // "帮助文件".
    void OpenHelp();
    // Shows or hides the maintenance menu "设计".
    void ToggleDesignMenu();
    // "打印菜单": every menu caption, one per line, in the text viewer.
    void PrintMenus();

    // The method editor: "新建方法", "取消新建", "保存方法", "方法另存为", "分析步骤".
    void NewMethod();
    void CancelNewMethod();
    void SaveMethod();
    void SaveMethodAs();
    void ShowProcedure();
    // True after a method was stored by "保存方法" or "方法另存为".
    bool MethodSaved() const { return methodSaved_; }

    // "方法管理器".
    void OpenMethodManager();

    // A menu command by its object name.
    QAction* Command(const QString& name) const;
    // Menu items that wait for windows the program does not offer yet.
    const QList<QAction*>& PendingCommands() const { return pendingCommands_; }

    const WorkbenchState& State() const { return state_; }
    const AppState& App() const { return app_; }
    ResultGrid& Grid() { return *grid_; }
    StatusPanels& Status() { return *status_; }
    // The tree node with the given key ("品名_…", "指标_…_…", "方法_…"), or nullptr.
    QTreeWidgetItem* FindNode(const QString& key) const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SetUpNames();
    void SetUpMenus();
    void ConnectControls();
    void CompactControls();
    void ApplyFixedSize();

    // Builds the index and method nodes of a product the first time they are needed.
    void FillProductNode(QTreeWidgetItem* productNode);
    void ProductClick(QTreeWidgetItem* node);
    void IndexClick(QTreeWidgetItem* node);
    void MethodClick(QTreeWidgetItem* node);

    // Unit list: after a user's choice or a loader's assignment.
    void UnitChanged();
    // Selects the unit entry holding the stored text; returns false when there is none.
    bool AssignUnit(const QVariant& stored);
    void SetUnitLocked(bool locked);

    void ExcessVolumeClicked();
    void BlankTypeClicked();
    void ToggleSampleUnit(QWidget* label);

    // Photometric panel.
    void ShowPhotometricPanel();
    void FillCurveList();
    void CurveChosen();
    void SetPhotometricBoxes(int mode);
    void DualWavelengthChanged(bool checked);

    // Result grid events.
    void GridMouseUp(Qt::MouseButton button);
    void GridCellChanged();

    // One replicate by panel.
    void TitrationCommand();
    void GravimetricCommand();
    void DryingCommand();
    void PhotometricCommand();
    // Positions the standing method record set on the chosen method's row; false when gone.
    bool PositionOnMethod();
    QAction* AddCommand(QMenu* menu, const QString& text, const QString& name);
    QAction* AddMessageCommand(QMenu* menu, const QString& text, const QString& message);
    QAction* AddPendingCommand(QMenu* menu, const QString& text, const QString& name);
    // The target contents of the current row's limit, the additive subtracted; empty when the
    // user gave none.
    std::vector<double> EstimateTargets();
    TitrationInput TitrationInputs() const;
    // Writes the panel's parameters into the current type row; false when nothing was stored.
    bool WriteTypeRow();
    // Adds the chosen method's product, index and method nodes when they are missing.
    QTreeWidgetItem* AddMethodNodes();
    // After a method was stored: its node is chosen, which reloads the panel from the database.
    void ShowSavedMethod();

    QLineEdit* Box(const char* name) const;
    QWidget* Control(const QString& name) const;

    std::unique_ptr<Ui::FrmMain> ui_;
    std::unique_ptr<ResultGrid> grid_;
    StatusPanels* status_ = nullptr;
    QString dataFolder_;
    AppState app_;
    WorkbenchState state_;
    bool unitLocked_ = false;

    QAction* mnuExit_ = nullptr;
    QAction* mnuAnyType_[3] = {};
    QAction* mnuEditZb_ = nullptr;
    QAction* mnuSaveMethod_ = nullptr;
    QAction* mnuSaveMethodAs_ = nullptr;
    QAction* mnuTestDataAny_ = nullptr;
    QAction* mnuLog_ = nullptr;
    QAction* mnuWave2_[4] = {};
    QAction* mnuCalc_ = nullptr;
    QAction* mnuCalcValue_ = nullptr;
    QAction* mnuSave_ = nullptr;
    QAction* mnuSaveExcel_ = nullptr;
    QMenu* pMenuData_ = nullptr;
    QMenu* designMenu_ = nullptr;
    QAction* mnuCls_ = nullptr;
    QAction* mnuNewMethod_ = nullptr;
    QAction* mnuCancelNew_ = nullptr;
    QAction* mnuWayManager_ = nullptr;
    QAction* mnuConductometric_ = nullptr;
    QAction* mnuNewCurve_ = nullptr;
    QAction* mnuTables_ = nullptr;
    QAction* mnuPh_ = nullptr;
    QAction* mnuPreparation_ = nullptr;
    QAction* mnuCalculator_ = nullptr;
    QAction* mnuFormulaWeight_ = nullptr;
    QAction* mnuBalance_ = nullptr;
    QAction* mnuTableManager_ = nullptr;
    QList<QAction*> pendingCommands_;
    bool methodSaved_ = false;
    // Toolbar buttons and the menu commands they stand for.
    QVector<QPair<QAction*, QAction*>> toolbarCommands_;
};

}  // namespace tavrix
