// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/instrumental/instrumental_windows.h"

#include <QApplication>
#include <QPointer>

#include "ui/common/form_kit.h"
#include "ui/common/prompt.h"
#include "ui/instrumental/frm_conductometric.h"
#include "ui/instrumental/frm_potentiometric.h"
#include "ui/instrumental/frm_standard_addition.h"
#include "ui/instrumental/frm_standard_curve.h"
#include "ui/instrumental/frm_statistics.h"

namespace tavrix {
namespace {

// The instrument windows stand beside the workbench, not as sheets over it.
constexpr form::SingleWindow kOwnWindow{.destroyOnClose = true, .ownWindow = true};

}  // namespace

// The static QPointer becomes null once the window is destroyed, so the next call finds no
// instance.
FrmStandardCurve* OpenStandardCurve(QWidget* parent, std::function<void()> curveStored) {
    static QPointer<FrmStandardCurve> instance;
    const bool fresh = !instance;
    FrmStandardCurve* window = form::ShowSingle(instance, parent, kOwnWindow);
    // curveStored is connected only when this call started with no window, so later calls made
    // while one is open keep the first callback. Using the window as the connection context drops
    // the callback along with the window.
    if (fresh && curveStored)
        QObject::connect(window, &FrmStandardCurve::CurveStored, window, curveStored);
    return window;
}

FrmStandardAddition* ShowStandardAddition(QWidget* parent) {
    static QPointer<FrmStandardAddition> instance;
    return form::ShowSingle(instance, parent, kOwnWindow);
}

// Yes runs FrmConductometric and No runs FrmPotentiometric, each modally on the stack, and the
// volume is read before the dialog goes out of scope. Cancel, or a dialog closed without being
// accepted, gives nullopt.
std::optional<QString> RunEndPointChoice(QWidget* parent) {
    const PromptAnswer answer = Prompt().Message(
        QStringLiteral("电导滴定法选择是，电位滴定法选择否，否则取消!"),
        QStringLiteral("选择滴定法"), MessageIcon::Question, PromptButtons::YesNoCancel);
    if (answer == PromptAnswer::Yes) {
        FrmConductometric dialog(parent);
        if (dialog.exec() == QDialog::Accepted) return dialog.Volume();
    } else if (answer == PromptAnswer::No) {
        FrmPotentiometric dialog(parent);
        if (dialog.exec() == QDialog::Accepted) return dialog.Volume();
    }
    return std::nullopt;
}

// Skips blank texts and trims the rest. n counts positions up to the last non-blank one, so blanks
// before it count too: {"1", "", "3"} gives n = 3 and the data "1/3".
void RunRowAnalysis(QWidget* parent, const QStringList& replicates) {
    // A local modal dialog, separate from the single window that ShowDataAnalysis keeps.
    FrmDataAny dialog(parent);
    int last = -1;
    QStringList values;
    for (int i = 0; i < replicates.size(); ++i) {
        if (replicates[i].trimmed().isEmpty()) continue;
        values << replicates[i].trimmed();
        last = i;
    }
    // Replicate columns up to the last one written; fewer than three give nothing to test.
    const int n = last + 1;
    if (n > 2) {
        dialog.SetData(values.join('/'));
        // A failed Analyse shows its own message, and the dialog still opens.
        dialog.Analyse();
    } else {
        dialog.SetData({});
    }
    dialog.exec();
}

// Each tool keeps its own static pointer, which becomes null when its window is destroyed.
FrmDataAny* ShowDataAnalysis(QWidget* parent) {
    static QPointer<FrmDataAny> instance;
    return form::ShowSingle(instance, parent, kOwnWindow);
}

FrmLineInsert* ShowLineInsert(QWidget* parent) {
    static QPointer<FrmLineInsert> instance;
    return form::ShowSingle(instance, parent, kOwnWindow);
}

FrmPerCalc* ShowPercentage(QWidget* parent) {
    static QPointer<FrmPerCalc> instance;
    return form::ShowSingle(instance, parent, kOwnWindow);
}

void RegisterInstrumentalWindows() {
    // Maps each menu command name to its Show function and passes the parent through.
    RegisterWindowCommand(QStringLiteral("mnuStdAddition"),
                          [](QWidget* p) { ShowStandardAddition(p); });
    RegisterWindowCommand(QStringLiteral("mnuPerCalc"), [](QWidget* p) { ShowPercentage(p); });
    RegisterWindowCommand(QStringLiteral("mnuDataAny"), [](QWidget* p) { ShowDataAnalysis(p); });
    RegisterWindowCommand(QStringLiteral("mnuLineInsert"), [](QWidget* p) { ShowLineInsert(p); });
    AreaServices& services = Services();
    // The end-point choice and row analysis are hooked in directly. The standard-curve service
    // wraps OpenStandardCurve to drop its return value.
    services.chooseTitrationEndPoint = RunEndPointChoice;
    services.analyseResultRow = RunRowAnalysis;
    services.showStandardCurve = [](QWidget* parent, std::function<void()> curveStored) {
        OpenStandardCurve(parent, std::move(curveStored));
    };
    services.showConductometric = [](QWidget* parent,
                                     std::function<void(const QString&)> volumeChosen) {
        // Beside the workbench, apart from the modal one of the titrant button.
        auto* dialog = new FrmConductometric(parent);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        if (volumeChosen) {
            QObject::connect(dialog, &FrmConductometric::VolumeChosen, dialog,
                             std::move(volumeChosen));
        }
        dialog->show();
    };
}

}  // namespace tavrix
