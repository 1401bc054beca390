// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/chem/chem_windows.h"

#include <QApplication>
#include <QPointer>

#include "ui/chem/frm_calculator.h"
#include "ui/chem/frm_elements_calc.h"
#include "ui/chem/frm_equal.h"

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

}  // namespace tavrix
