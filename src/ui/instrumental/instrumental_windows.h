// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// How the workbench opens the instrument dialogs and the statistics tools.

#include <QStringList>
#include <functional>

class QLineEdit;
class QWidget;

namespace tavrix {

class FrmDataAny;
class FrmLineInsert;
class FrmPerCalc;
class FrmStandardAddition;
class FrmStandardCurve;

// "新建标准曲线", modeless, one at a time; curveStored runs after each stored curve.
FrmStandardCurve* ShowStandardCurve(QWidget* parent, std::function<void()> curveStored);
// "标准加入法", modeless, one at a time.
FrmStandardAddition* ShowStandardAddition(QWidget* parent);

// The titrant button: "电导滴定法选择是，电位滴定法选择否，否则取消!" (Yes conductometric, No
// potentiometric); the chosen dialog runs modally and its "确定" writes into `volume`.
void ChooseTitrationEndPoint(QWidget* parent, QLineEdit* volume);

// "当前行结果分析": the replicate texts of a result row (columns of replicates 1 to 5, empty
// ones included). With more than two, they go "/"-joined into the statistics window and are
// analysed; otherwise its data box stays empty. The window runs modally.
void AnalyseResultRow(QWidget* parent, const QStringList& replicates);

// The tools "数据分析和统计", "两点间线性插入" and "两数的百分率", modeless, one at a time.
FrmDataAny* ShowDataAnalysis(QWidget* parent);
FrmLineInsert* ShowLineInsert(QWidget* parent);
FrmPerCalc* ShowPercentage(QWidget* parent);

}  // namespace tavrix
