// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/determinations/determination_windows.h"

#include <QAction>
#include <QPointer>
#include <functional>

#include "ui/chem/frm_chem_text.h"
#include "ui/chem/frm_linear_system.h"
#include "ui/chem/frm_reaction.h"
#include "ui/determinations/calc_form.h"
#include "ui/determinations/frm_density.h"
#include "ui/determinations/frm_meters.h"
#include "ui/determinations/frm_mixtures.h"

namespace tavrix {

#define TAVRIX_SINGLE_WINDOW(Function, Window)     \
    QWidget* Function(QWidget* parent) {           \
        static QPointer<Window> instance;          \
        return ShowSingleWindow(instance, parent); \
    }

TAVRIX_SINGLE_WINDOW(ShowDensityCalculator, FrmDensity)
TAVRIX_SINGLE_WINDOW(ShowWeighingCalculator, FrmWeighing)
TAVRIX_SINGLE_WINDOW(ShowEquivalenceCalculator, FrmEquivalence)
TAVRIX_SINGLE_WINDOW(ShowMixedAlkali, FrmMixedAlkali)
TAVRIX_SINGLE_WINDOW(ShowAmmoniumSalts, FrmNH3)
TAVRIX_SINGLE_WINDOW(ShowIonMeter, FrmIonMeter)
TAVRIX_SINGLE_WINDOW(ShowConductivity, FrmDDSg)
TAVRIX_SINGLE_WINDOW(ShowReactionBalance, FrmReactionBalance)
TAVRIX_SINGLE_WINDOW(ShowLinearSystem, FrmLinearSystem)
TAVRIX_SINGLE_WINDOW(ShowChemText, FrmChemText)

#undef TAVRIX_SINGLE_WINDOW

void RunFormulation(QWidget* parent) {
    FrmFormulation dialog(parent);
    dialog.exec();
}

void ConnectCalculatorMenus(QList<QAction*>& pending, QWidget* parent) {
    const struct {
        const char* text;
        std::function<void()> open;
    } items[] = {
        {"密度测定", [parent] { ShowDensityCalculator(parent); }},
        {"离子计测定", [parent] { ShowIonMeter(parent); }},
        {"溶解固形物和电导率的测定", [parent] { ShowConductivity(parent); }},
        {"混合碱分析", [parent] { ShowMixedAlkali(parent); }},
        {"混合铵盐分析", [parent] { ShowAmmoniumSalts(parent); }},
        {"化学文章规范", [parent] { ShowChemText(parent); }},
        {"当量滴定计算", [parent] { ShowEquivalenceCalculator(parent); }},
        {"线性方程组", [parent] { ShowLinearSystem(parent); }},
        {"反应方程物料衡算", [parent] { ShowReactionBalance(parent); }},
        {"物料配方", [parent] { RunFormulation(parent); }},
        {"称量计算", [parent] { ShowWeighingCalculator(parent); }},
    };
    for (const auto& item : items) {
        const QString text = QString::fromUtf8(item.text);
        for (int i = 0; i < pending.size(); ++i) {
            QAction* a = pending[i];
            if (a->text() != text) continue;
            a->setEnabled(true);
            QObject::connect(a, &QAction::triggered, a, item.open);
            pending.removeAt(i);
            break;
        }
    }
}

}  // namespace tavrix
