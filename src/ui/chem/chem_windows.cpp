// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/chem/chem_windows.h"

#include <QApplication>
#include <QPointer>

#include "ui/chem/frm_calculator.h"
#include "ui/chem/frm_chem_text.h"
#include "ui/chem/frm_elements_calc.h"
#include "ui/chem/frm_equal.h"
#include "ui/chem/frm_linear_system.h"
#include "ui/chem/frm_reaction.h"
#include "ui/common/form_kit.h"

namespace tavrix {

// Each Show function keeps its window in a function-local static QPointer that lasts for the whole
// program and goes null once the tracked window is deleted. That pointer is handed to
// form::ShowSingle by reference.
FrmCalculator* ShowCalculator(QWidget* parent) {
    static QPointer<FrmCalculator> instance;
    return form::ShowSingle(instance, parent);
}

FrmElementsCalc* ShowFormulaWeightCalculator(QWidget* parent) {
    static QPointer<FrmElementsCalc> instance;
    // This is the only window here passed destroyOnClose = false; the others use ShowSingle's
    // default options.
    return form::ShowSingle(instance, parent, {.destroyOnClose = false});
}

FrmEqual* ShowEquationBalancer(QWidget* parent) {
    static QPointer<FrmEqual> instance;
    return form::ShowSingle(instance, parent);
}

QWidget* ShowLinearSystem(QWidget* parent) {
    static QPointer<FrmLinearSystem> instance;
    return form::ShowSingle(instance, parent);
}

QWidget* ShowReactionBalance(QWidget* parent) {
    static QPointer<FrmReactionBalance> instance;
    return form::ShowSingle(instance, parent);
}

QWidget* ShowChemText(QWidget* parent) {
    static QPointer<FrmChemText> instance;
    return form::ShowSingle(instance, parent);
}

// No instance is kept: each call builds a new modal dialog, which is destroyed when exec returns.
void RunFormulation(QWidget* parent) {
    FrmFormulation dialog(parent);
    dialog.exec();
}

// The Show functions are wrapped in lambdas that drop their returned pointer, while
// RunFormulation, which returns nothing, is registered as it is.
void RegisterChemWindows() {
    RegisterWindowCommand(QStringLiteral("mnuCalculator"), [](QWidget* p) { ShowCalculator(p); });
    RegisterWindowCommand(QStringLiteral("mnuFormulaWeight"),
                          [](QWidget* p) { ShowFormulaWeightCalculator(p); });
    RegisterWindowCommand(QStringLiteral("mnuBalance"),
                          [](QWidget* p) { ShowEquationBalancer(p); });
    RegisterWindowCommand(QStringLiteral("mnu线性方程组"), [](QWidget* p) { ShowLinearSystem(p); });
    RegisterWindowCommand(QStringLiteral("mnu反应方程物料衡算"),
                          [](QWidget* p) { ShowReactionBalance(p); });
    RegisterWindowCommand(QStringLiteral("mnu化学文章规范"), [](QWidget* p) { ShowChemText(p); });
    RegisterWindowCommand(QStringLiteral("mnu物料配方"), RunFormulation);
    // Besides menu commands, two Services() hooks are filled here with the picker functions.
    Services().pickFormulaWeight = RunFormulaWeightPicker;
    Services().pickGeneratedFormula = RunCompoundGenerator;
}

}  // namespace tavrix
