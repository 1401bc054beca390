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
#include "ui/common/calc_form.h"

namespace tavrix {
namespace {

// Brings a window to the front, creating it first when there is none. A window without a
// parent is released with the application, like every window of the program.
template <class Window>
Window* ShowSingle(QPointer<Window>& instance, QWidget* parent, bool destroyOnClose) {
    if (!instance) {
        instance = new Window(parent);
        if (destroyOnClose) instance->setAttribute(Qt::WA_DeleteOnClose);
        if (!parent) {
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, instance.data(),
                             &QObject::deleteLater);
        }
    }
    instance->show();
    instance->raise();
    instance->activateWindow();
    return instance;
}

}  // namespace

FrmCalculator* ShowCalculator(QWidget* parent) {
    static QPointer<FrmCalculator> instance;
    return ShowSingle(instance, parent, true);
}

FrmElementsCalc* ShowFormulaWeightCalculator(QWidget* parent) {
    static QPointer<FrmElementsCalc> instance;
    return ShowSingle(instance, parent, false);
}

FrmEqual* ShowEquationBalancer(QWidget* parent) {
    static QPointer<FrmEqual> instance;
    return ShowSingle(instance, parent, true);
}

QWidget* ShowLinearSystem(QWidget* parent) {
    static QPointer<FrmLinearSystem> instance;
    return ShowSingleWindow(instance, parent);
}

QWidget* ShowReactionBalance(QWidget* parent) {
    static QPointer<FrmReactionBalance> instance;
    return ShowSingleWindow(instance, parent);
}

QWidget* ShowChemText(QWidget* parent) {
    static QPointer<FrmChemText> instance;
    return ShowSingleWindow(instance, parent);
}

void RunFormulation(QWidget* parent) {
    FrmFormulation dialog(parent);
    dialog.exec();
}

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
    Services().pickFormulaWeight = RunFormulaWeightPicker;
    Services().pickGeneratedFormula = RunCompoundGenerator;
}

}  // namespace tavrix
