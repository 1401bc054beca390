// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/window_commands.h"

#include <QHash>

namespace tavrix {
namespace {

// The table is a function-local static, so it is built on first use and registrations work in any
// start-up order, without depending on the order in which globals of different files are
// initialised.
QHash<QString, WindowOpener>& Openers() {
    static QHash<QString, WindowOpener> openers;
    return openers;
}

}  // namespace

void RegisterWindowCommand(const QString& command, WindowOpener open) {
    // QHash::insert overwrites an existing entry, so a second registration of the same command
    // replaces the first.
    Openers().insert(command, std::move(open));
}

bool HasWindowCommand(const QString& command) { return Openers().contains(command); }

bool OpenWindowCommand(const QString& command, QWidget* parent) {
    const auto it = Openers().constFind(command);
    // A registered but empty std::function counts as unregistered here, since calling it would
    // throw std::bad_function_call.
    if (it == Openers().constEnd() || !*it) return false;
    (*it)(parent);
    return true;
}

// Built on first use like the opener table; areas assign its members while registering, and the
// wrappers below read them later.
AreaServices& Services() {
    static AreaServices services;
    return services;
}

double PickFormulaWeight() {
    return Services().pickFormulaWeight ? Services().pickFormulaWeight() : 0;
}

QString PickGeneratedFormula(QWidget* parent) {
    // A cancelled picker and an unserved service both give an empty QString.
    const std::optional<GeneratedFormula> generated = PickGeneratedCompound(parent);
    return generated ? generated->formula : QString();
}

std::optional<GeneratedFormula> PickGeneratedCompound(QWidget* parent) {
    if (!Services().pickGeneratedFormula) return std::nullopt;
    return Services().pickGeneratedFormula(parent);
}

std::optional<QString> ChooseTitrationEndPoint(QWidget* parent) {
    if (!Services().chooseTitrationEndPoint) return std::nullopt;
    return Services().chooseTitrationEndPoint(parent);
}

void ShowConductometric(QWidget* parent, std::function<void(const QString&)> volumeChosen) {
    if (Services().showConductometric)
        Services().showConductometric(parent, std::move(volumeChosen));
}

void AnalyseResultRow(QWidget* parent, const QStringList& replicates) {
    if (Services().analyseResultRow) Services().analyseResultRow(parent, replicates);
}

void ShowStandardCurve(QWidget* parent, std::function<void()> curveStored) {
    if (Services().showStandardCurve) Services().showStandardCurve(parent, std::move(curveStored));
}

float PickConversionFactor(QWidget* parent) {
    return Services().pickConversionFactor ? Services().pickConversionFactor(parent) : 0;
}

bool ManageMethods(QWidget* parent) {
    // The && short-circuits, so an unserved service answers false and nothing is called.
    return Services().manageMethods && Services().manageMethods(parent);
}

bool RestoreBackup(QWidget* parent) {
    return Services().restoreBackup && Services().restoreBackup(parent);
}

bool CheckDatabaseOnOpen() {
    // When management has not served the check, the answer is false, so the database is not
    // treated as read-only.
    return Services().checkDatabaseOnOpen && Services().checkDatabaseOnOpen();
}

QString CurrentAnalystName() {
    return Services().currentAnalystName ? Services().currentAnalystName() : QString();
}

}  // namespace tavrix
