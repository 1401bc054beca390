// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QMainWindow>
#include <memory>

#include "data/method_parameters.h"
#include "ui/common/app_state.h"
#include "ui/workbench/workbench_state.h"

class QAction;
class QTreeWidgetItem;

namespace Ui {
class FrmMain;
}

namespace tavrix {

class AnalysisPanels;
class CatalogueEdits;
class CatalogueTree;
class EstimateCommands;
class MethodEditor;
class PanelKeyboard;
class ResultGrid;
class StatusPanels;
class WorkbenchMenus;

// The analysis workbench: the method catalogue on the left, the panel of the chosen method's
// analysis type with the shared fields on the right, the result grid below. The frame holds
// the state and wires its parts together; each part shows or edits its own controls.
class FrmMain : public QMainWindow {
    Q_OBJECT
  public:
    // dataFolder: where the database files live (empty: the program's usual folder).
    explicit FrmMain(const QString& dataFolder = {}, QWidget* parent = nullptr);
    ~FrmMain() override;

    // The start-up steps after the window exists: colours, panels, lists, database, catalogue,
    // caption, and the click on the first catalogue node. Shows the window.
    void FormLoad();
    // After a backup replaced the main file: read-write again, everything reloaded.
    void DatabaseRestored();

    // Rebuilds the catalogue tree from the database.
    void LoadData();
    // The selection logic of a catalogue node (product, index or method).
    void TvChem_NodeClick(QTreeWidgetItem* node);
    // Shows the titration, gravimetric or drying panel (0, 1, 2).
    void ShowAnalysisPanel(int panel);
    // Clears the grid and the titration inputs.
    void ResetWorkbench();

    // Takes the colour options anew and shows the current panel again, whose read-only boxes
    // keep their look.
    void ReapplyColors();
    // The "显示" menu's panel items (0 滴定法, 1 重量法, 2 干燥法).
    void ChoosePanelFromMenu(int panel);
    // The "光度法" mode items (0 单波长 ... 3 双波长线性).
    void ChoosePhotometricMode(int mode);

    // The titration panel's titrant volume (Text4), from an end-point dialog.
    void SetTitrantVolume(const QString& volume);
    // "分析计算": computes the current replicate by the panel in use.
    void Calculate();
    // Writes one replicate into the method's row, with the row's mean and deviation.
    void FillValue(float value);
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
    // "生成原始记录(PDF)…": the result grid as a printable analysis record.
    void MakeAnalysisRecord();
    // "清除输入数据".
    void ClearInputs();

    // F12, F11 and the formula.
    void EstimateForPanel();
    void EstimateSample();
    void ShowFormula();

    // The method editor: "新建方法", "取消新建", "保存方法", "方法另存为", "分析步骤".
    void NewMethod();
    void CancelNewMethod();
    void SaveMethod();
    void SaveMethodAs();
    void ShowProcedure();
    // True after a method was stored by "保存方法" or "方法另存为".
    bool MethodSaved() const;

    // "方法管理器".
    void OpenMethodManager();
    // Lists the standard curves again (a curve was stored), keeping the chosen one.
    void RefillCurveList();

    // A menu command by its object name.
    QAction* Command(const QString& name) const;
    // Menu items that wait for windows the program does not offer yet.
    const QList<QAction*>& PendingCommands() const;
    void SyncToolbarButtons();

    const WorkbenchState& State() const { return state_; }
    const AppState& App() const { return app_; }
    ResultGrid& Grid() { return *grid_; }
    PanelKeyboard& Keyboard() { return *keyboard_; }
    StatusPanels& Status() { return *status_; }
    // The tree node with the given key ("品名_…", "指标_…_…", "方法_…"), or nullptr.
    QTreeWidgetItem* FindNode(const QString& key) const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ConnectControls();
    void CompactControls();
    // The size the window opens at.
    QSize DesignedSize() const;
    void SetMenuStates(bool indexChosen, bool methodChosen);
    // Asks before results that were never exported are thrown away; true when they may go.
    bool MayDiscardResults();

    void ProductClick(const QString& product, bool hasChildren);
    void IndexClick(const QString& index);
    void MethodClick(const QString& product, const QString& index, const QString& method,
                     int methodId);
    // The product's rows in the grid, its standard and density.
    void ShowProduct(const QString& product);

    // The replicate number of the counter box.
    int TypedReplicate() const;
    void GridMouseUp(Qt::MouseButton button);
    void GridCellChanged();
    // The single error of the current replicate cell on status panel 5.
    void ShowSingleError();

    void TitrationCommand();
    void GravimetricCommand();
    void DryingCommand();
    void PhotometricCommand();

    std::unique_ptr<Ui::FrmMain> ui_;
    QString dataFolder_;
    // The user chose to go on with a damaged database: it stays open for reading only.
    bool readOnlyData_ = false;
    AppState app_;
    WorkbenchState state_;
    std::unique_ptr<ResultGrid> grid_;
    StatusPanels* status_ = nullptr;
    CatalogueTree* tree_ = nullptr;
    AnalysisPanels* panels_ = nullptr;
    WorkbenchMenus* menus_ = nullptr;
    MethodEditor* editor_ = nullptr;
    PanelKeyboard* keyboard_ = nullptr;
    bool sized_ = false;  // the window was given its opening size
    std::unique_ptr<EstimateCommands> estimates_;
    std::unique_ptr<CatalogueEdits> edits_;
};

}  // namespace tavrix
