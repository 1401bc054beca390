// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/determinations/determination_windows.h"

#include <QPointer>

#include "ui/common/form_kit.h"
#include "ui/common/window_commands.h"
#include "ui/determinations/frm_density.h"
#include "ui/determinations/frm_meters.h"
#include "ui/determinations/frm_mixtures.h"

namespace tavrix {

// Each generated function has its own static QPointer, which turns null once its window is
// destroyed. The pointer is handed to form::ShowSingle by reference, with the parent.
#define TAVRIX_SINGLE_WINDOW(Function, Window)     \
    QWidget* Function(QWidget* parent) {           \
        static QPointer<Window> instance;          \
        return form::ShowSingle(instance, parent); \
    }

TAVRIX_SINGLE_WINDOW(ShowDensityCalculator, FrmDensity)
TAVRIX_SINGLE_WINDOW(ShowWeighingCalculator, FrmWeighing)
TAVRIX_SINGLE_WINDOW(ShowEquivalenceCalculator, FrmEquivalence)
TAVRIX_SINGLE_WINDOW(ShowMixedAlkali, FrmMixedAlkali)
TAVRIX_SINGLE_WINDOW(ShowAmmoniumSalts, FrmNH3)
TAVRIX_SINGLE_WINDOW(ShowIonMeter, FrmIonMeter)
TAVRIX_SINGLE_WINDOW(ShowConductivity, FrmConductivity)

#undef TAVRIX_SINGLE_WINDOW

void RegisterDeterminationWindows() {
    // Each menu command name is paired with the Show function that opens its window.
    const struct {
        const char* command;
        QWidget* (*open)(QWidget*);
    } commands[] = {
        {"mnu密度测定", ShowDensityCalculator},
        {"mnu离子计测定", ShowIonMeter},
        {"mnu溶解固形物和电导率的测定", ShowConductivity},
        {"mnu混合碱分析", ShowMixedAlkali},
        {"mnu混合铵盐分析", ShowAmmoniumSalts},
        {"mnu当量滴定计算", ShowEquivalenceCalculator},
        {"mnu称量计算", ShowWeighingCalculator},
    };
    for (const auto& c : commands) {
        const auto open = c.open;
        // The names are UTF-8 char literals with Chinese text, hence fromUtf8. The lambda drops
        // the returned QWidget* so the call fits WindowOpener, which returns void.
        RegisterWindowCommand(QString::fromUtf8(c.command), [open](QWidget* p) { open(p); });
    }
}

}  // namespace tavrix
