// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/solutions/solution_windows.h"

#include <QApplication>
#include <QPointer>

#include "ui/common/form_kit.h"
#include "ui/solutions/frm_conversion.h"
#include "ui/solutions/frm_edta.h"
#include "ui/solutions/frm_ksp.h"
#include "ui/solutions/frm_ph.h"
#include "ui/solutions/frm_preparation.h"

namespace tavrix {

// Each generated function keeps a function-local QPointer, so there is at most one window per
// function. QPointer becomes null once its window is deleted, so a destroy-on-close window is
// built anew on the next call. A hidden window is shown again with its entries.
#define TAVRIX_SHOW(Function, Window, destroy)                           \
    void Function(QWidget* parent) {                                     \
        static QPointer<Window> instance;                                \
        form::ShowSingle(instance, parent, {.destroyOnClose = destroy}); \
    }

// Among these, only ShowImpurity passes false, so its window is hidden on close rather than
// deleted.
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
    // Default options, and Kind::Content is passed on to the FrmFactor constructor.
    form::ShowSingle(instance, parent, {}, FrmFactor::Kind::Content);
}

float RunConversionFactorPicker(QWidget* parent) {
    // A stack-local modal dialog: Factor() is read after exec returns, and the dialog is destroyed
    // when the function ends.
    FrmFactor picker(FrmFactor::Kind::Factor, parent);
    picker.exec();
    return picker.Factor();
}

void RegisterSolutionWindows() {
    const struct {
        const char* command;
        void (*open)(QWidget*);
    } commands[] = {
        {"mnu溶液配制", ShowPreparation},
        {"mnu溶液稀释", ShowDilution},
        {"mnu溶液混合浓度", ShowMixing},
        {"mnu浓度单位转换", ShowConcentration},
        {"mnuPH", ShowPH},
        {"mnupX和Cx转换", ShowPXConvert},
        {"mnu难溶饱和溶液离子浓度", ShowKsp},
        {"mnu沉淀平衡计算", ShowPrecipitation},
        {"mnu杂质溶液配制", ShowImpurity},
        {"mnu不同式量的百分含量换算", ShowContentConversion},
        {"mnu络合曲线", ShowEDTA},
    };
    for (const auto& c : commands) RegisterWindowCommand(QString::fromUtf8(c.command), c.open);
    // The menu's "换算系数": the factor is not used there.
    RegisterWindowCommand(QStringLiteral("mnu换算系数"),
                          [](QWidget* p) { RunConversionFactorPicker(p); });
    // The same function serves the pickConversionFactor service used by other panels.
    Services().pickConversionFactor = RunConversionFactorPicker;
}

}  // namespace tavrix
