// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>
#include <optional>

#include "engine/chem/uniform_source.h"
#include "engine/instrumental/fit.h"

class QLineEdit;
class QListWidget;
class QTableWidget;
class QToolBar;

namespace tavrix {

class DataGrid;
class PlotWidget;

// "电导滴定法": the end point of a conductometric titration where the straight branches before
// and after it cross; "确定" hands the end-point volume to whoever opened it.
class FrmConductometric : public QDialog {
    Q_OBJECT
  public:
    explicit FrmConductometric(QWidget* parent = nullptr);

    void FillTitle();
    // The end-point volume as shown ("" when none was found).
    QString Volume() const;
    // "计算"; true when an end point was found.
    bool Calculate();
    // "示例": fresh example data from the random source, calculated.
    void Example();
    // "折线": calculate, then join the points.
    void Polyline();
    // Draws for the examples (tests give a fixed seed).
    void SetRandomSource(chem::UniformSource source) { random_ = source; }
    PlotWidget* Plot() const { return plot_; }

  signals:
    // "确定": the end-point volume as shown ("" when none was found).
    void VolumeChosen(const QString& volume);

  private:
    void ClearAll();
    // Reads the grid, completes the branch boxes, rebuilds the point list and plots the points.
    void ReadData();
    void Open();
    void Save();
    void ShowReadout(double x, double y);

    QTableWidget* table_;
    DataGrid* grid_;
    QLineEdit *text1_, *text2_, *text10_;
    QListWidget* list1_;
    PlotWidget* plot_;
    QToolBar* toolbar_;
    instrumental::Series v_, kappa_;
    chem::UniformSource random_;
};

}  // namespace tavrix
