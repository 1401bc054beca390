// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/solutions/solution_windows.h"

#include <QApplication>
#include <QPointer>

#include "ui/solutions/frm_conversion.h"
#include "ui/solutions/frm_edta.h"
#include "ui/solutions/frm_ksp.h"
#include "ui/solutions/frm_ph.h"
#include "ui/solutions/frm_preparation.h"

namespace tavrix {
namespace {

template <class Window, class... Args>
Window* ShowSingle(QPointer<Window>& instance, QWidget* parent, bool destroyOnClose, Args... args) {
    if (!instance) {
        instance = new Window(args..., parent);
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

#define TAVRIX_SHOW(Function, Window, destroy) \
    void Function(QWidget* parent) {           \
        static QPointer<Window> instance;      \
        ShowSingle(instance, parent, destroy); \
    }

TAVRIX_SHOW(ShowPH, FrmPH, true)
TAVRIX_SHOW(ShowPXConvert, FrmPXConvert, true)
TAVRIX_SHOW(ShowKsp, FrmKsp, true)
TAVRIX_SHOW(ShowPrecipitation, FrmPrecipitation, true)
TAVRIX_SHOW(ShowEDTA, FrmEDTA, true)
TAVRIX_SHOW(ShowPreparation, FrmPreparation, true)
TAVRIX_SHOW(ShowDilution, FrmDilution, true)
TAVRIX_SHOW(ShowMixing, FrmMixing, true)
TAVRIX_SHOW(ShowConcentration, FrmConcentration, true)
TAVRIX_SHOW(ShowImpurity, FrmImpurity, false)

#undef TAVRIX_SHOW

void ShowContentConversion(QWidget* parent) {
    static QPointer<FrmFactor> instance;
    ShowSingle(instance, parent, true, FrmFactor::Kind::Content);
}

float PickConversionFactor(QWidget* parent) {
    FrmFactor picker(FrmFactor::Kind::Factor, parent);
    picker.exec();
    return picker.Factor();
}

}  // namespace tavrix
