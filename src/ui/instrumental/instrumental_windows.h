// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The instrument dialogs and the statistics tools as the rest of the program reaches them:
// their menu commands and the services of the workbench, registered by
// RegisterInstrumentalWindows (see ui/common/window_commands.h).

#include <QStringList>
#include <functional>
#include <optional>

#include "ui/common/window_commands.h"

class QWidget;

namespace tavrix {

// Registers the menu commands of this folder and serves chooseTitrationEndPoint,
// showConductometric, analyseResultRow and showStandardCurve.
void RegisterInstrumentalWindows();

class FrmDataAny;
class FrmLineInsert;
class FrmPerCalc;
class FrmStandardAddition;
class FrmStandardCurve;

// "新建标准曲线", modeless, one at a time; curveStored runs after each stored curve.
FrmStandardCurve* OpenStandardCurve(QWidget* parent, std::function<void()> curveStored);
// "标准加入法", modeless, one at a time.
FrmStandardAddition* ShowStandardAddition(QWidget* parent);

// The titrant button: "电导滴定法选择是，电位滴定法选择否，否则取消!" (Yes conductometric, No
// potentiometric); the chosen dialog runs modally. The end-point volume after its "确定";
// nothing after "取消" or when the question is cancelled.
std::optional<QString> RunEndPointChoice(QWidget* parent);

// "当前行结果分析": the replicate texts of a result row (columns of replicates 1 to 5, empty
// ones included). With more than two, they go "/"-joined into the statistics window and are
// analysed; otherwise its data box stays empty. The window runs modally.
void RunRowAnalysis(QWidget* parent, const QStringList& replicates);

// The tools "数据分析和统计", "两点间线性插入" and "两数的百分率", modeless, one at a time.
FrmDataAny* ShowDataAnalysis(QWidget* parent);
FrmLineInsert* ShowLineInsert(QWidget* parent);
FrmPerCalc* ShowPercentage(QWidget* parent);

}  // namespace tavrix
