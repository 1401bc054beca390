// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The one way a window of one area is opened from another, so that no area includes another's
// headers. A menu names a command (the objectName of its item: "mnuCalculator", "mnu溶液配制");
// the area that owns the window registers how to open it; the program registers every area once
// at start (RegisterAllWindows). The dialogs that hand a value back to their caller are reached
// through the typed functions below, which an area serves in the same registration.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace tavrix {

using WindowOpener = std::function<void(QWidget* parent)>;

// What "化学式生成器" was closed with: the formula and the salt's name.
struct GeneratedFormula {
    QString formula;
    QString name;
};

// Registers (or replaces) the opener of a command.
void RegisterWindowCommand(const QString& command, WindowOpener open);
bool HasWindowCommand(const QString& command);
// Opens the command's window over parent; false, and nothing opens, when no area registered it.
bool OpenWindowCommand(const QString& command, QWidget* parent);

// What one area asks of a window of another and gets back. Each is served by the area named;
// an unserved one does nothing and answers "nothing chosen".
struct AreaServices {
    // chem: "式量计算" as a picker; the mass it was closed with, 0 when nothing was computed.
    std::function<double()> pickFormulaWeight;
    // chem: "化学式生成器" as a picker; nothing when cancelled.
    std::function<std::optional<GeneratedFormula>(QWidget* parent)> pickGeneratedFormula;
    // instrumental: the titrant button's question and the end-point dialog it opens; the
    // volume after "确定".
    std::function<std::optional<QString>(QWidget* parent)> chooseTitrationEndPoint;
    // instrumental: "电导滴定法" beside the workbench; volumeChosen runs on each "确定".
    std::function<void(QWidget* parent, std::function<void(const QString&)> volumeChosen)>
        showConductometric;
    // instrumental: "当前行结果分析" over the replicate texts of a result row.
    std::function<void(QWidget* parent, const QStringList& replicates)> analyseResultRow;
    // instrumental: "新建标准曲线"; curveStored runs after each stored curve.
    std::function<void(QWidget* parent, std::function<void()> curveStored)> showStandardCurve;
    // solutions: "换算系数" as a picker; 0 when nothing was chosen.
    std::function<float(QWidget* parent)> pickConversionFactor;
    // management: "方法管理器", modal; true when it changed what the catalogue shows.
    std::function<bool(QWidget* parent)> manageMethods;
    // management: "恢复备份…"; true when a backup was restored.
    std::function<bool(QWidget* parent)> restoreBackup;
    // management: the start-up check of the database file, with the restore offer; true when
    // the database must be used read-only.
    std::function<bool()> checkDatabaseOnOpen;
    // management: the name of the analyst logged in, "" when nobody is.
    std::function<QString()> currentAnalystName;
};

// The services of the running program (filled by the areas' registrations).
AreaServices& Services();

// Calls through Services(), with the "nothing chosen" answer where an area did not serve it.
double PickFormulaWeight();
// The formula only; "" when cancelled or nothing was generated.
QString PickGeneratedFormula(QWidget* parent);
std::optional<GeneratedFormula> PickGeneratedCompound(QWidget* parent);
std::optional<QString> ChooseTitrationEndPoint(QWidget* parent);
void ShowConductometric(QWidget* parent, std::function<void(const QString&)> volumeChosen);
void AnalyseResultRow(QWidget* parent, const QStringList& replicates);
void ShowStandardCurve(QWidget* parent, std::function<void()> curveStored);
float PickConversionFactor(QWidget* parent);
bool ManageMethods(QWidget* parent);
bool RestoreBackup(QWidget* parent);
bool CheckDatabaseOnOpen();
QString CurrentAnalystName();

}  // namespace tavrix
