// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>
#include <optional>

#include "engine/instrumental/standard_curve.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace tavrix {

class DataGrid;
class PlotWidget;

// "新建标准曲线": standards and, for the dual-wavelength linear type, an impurity series; the
// curve m = K·A + b of one of four types is fitted, drawn and stored by name for the
// photometric panel.
class FrmStandardCurve : public QDialog {
    Q_OBJECT
  public:
    explicit FrmStandardCurve(QWidget* parent = nullptr);

    // Headers and column counts of both grids for the chosen type.
    void GridStart();
    // "计算".
    void Calculate();
    // "清除".
    void Clear();
    // "保存标准曲线"; true when a curve was stored.
    bool StoreCurve();
    // "保存图象".
    void SavePicture();
    // Type change (a click in the type list).
    void TypeChanged();
    // ">>": loads a spreadsheet into the standards (0) or impurity grid (1).
    void LoadFile(int index);

    PlotWidget* Plot() const { return plot_; }

  signals:
    // A curve was written to the database: the workbench lists the curves again.
    void CurveStored();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildWindow();
    void BuildMenus();
    int Type() const;
    // The grid that has the focus, directly or through its editor; nullptr otherwise.
    QTableWidget* FocusedGrid() const;
    void SwapColumns();
    void ShowReadout(double x, double y);
    void ClearGridFile(int index);

    QComboBox* combo2_;
    QLabel* formula_;
    QTableWidget* table_;  // Table指标
    QTableWidget* mshf1_;
    DataGrid* tableGrid_;
    DataGrid* mshfGrid_;
    QLineEdit *text5_, *text4_;
    QLineEdit *txtA1_, *txtA2_, *text8_, *text3_, *text7_, *text1_, *text2_, *text10_;
    QLineEdit* text6_[2];
    QPushButton* cmdLoad_[2];
    QGroupBox *impurityFrame_, *analyteFrame_;
    PlotWidget* plot_;
    QMenu* picMenu_;
    QMenu* hfMenu_;
    std::optional<instrumental::StandardCurve> last_;  // the last successful calculation
};

}  // namespace tavrix
