// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// Workbench commands around the calculations: estimates from the limit, the calculation
// formula, clearing inputs, opening files and help, and the maintenance menu.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "data/database.h"
#include "data/value_text.h"
#include "engine/analysis/estimates.h"
#include "engine/analysis/weighing.h"
#include "engine/number/number_text.h"
#include "ui/common/options.h"
#include "ui/common/prompt.h"
#include "ui/common/spreadsheet.h"
#include "ui/common/window_helpers.h"
#include "ui/workbench/frm_main.h"
#include "ui/workbench/result_grid.h"
#include "ui/workbench/status_panels.h"
#include "ui_frm_main.h"

namespace tavrix {

using data::RecordSet;

namespace {

// Asks for the sample's concentration when the limit gives none; nothing for 0 or a cancel.
std::optional<double> AskConcentration() {
    // Input gives no value on a cancel; 100 is offered as the default answer.
    const auto answer =
        Prompt().Input(QStringLiteral("  当前样品浓度未知，\n输入样品以当前浓度单位的浓度值"),
                       QStringLiteral("样品浓度"), QStringLiteral("100"));
    // A cancel and an answer that parses to 0 both end as 0, and both give no value.
    const double value = answer ? QVal(*answer) : 0;
    if (value == 0) return std::nullopt;
    return value;
}

// Same pattern as AskConcentration with 1 offered: a cancel or a zero density gives no value.
std::optional<double> AskDensity() {
    const auto answer = Prompt().Input(QStringLiteral("输入样品的密度"), QStringLiteral("样品密度"),
                                       QStringLiteral("1"));
    const double value = answer ? QVal(*answer) : 0;
    if (value == 0) return std::nullopt;
    return value;
}

}  // namespace

// Reads the titration boxes straight from the form: the sample counts as a volume only while
// Label4_1's caption ends with "(ml)", and the percent unit list is taken as chosen when ComUnit
// sits on its first entry.
TitrationInput FrmMain::TitrationInputs() const {
    TitrationInput in;
    in.molarMass = QVal(ui_->Text9->text());
    in.sample = QVal(ui_->Text1->text());
    in.sampleInMl = ui_->Label4_1->text().endsWith(QStringLiteral("(ml)"));
    in.unitListOnPercent = ui_->ComUnit->currentIndex() == 0;
    // The multiple is narrowed to float in the input.
    in.multiple = static_cast<float>(QVal(ui_->Text2->text()));
    in.c = QVal(ui_->Text3->text());
    in.v = QVal(ui_->Text4->text());
    in.c2 = QVal(ui_->Text5->text());
    // The excess volume is parsed from Combo2's current text, which may be typed rather than
    // picked from the list.
    in.v2 = QVal(ui_->Combo2->currentText());
    in.vBlank = QVal(ui_->Text7->text());
    in.blankType = ui_->ComSpace->currentIndex();
    in.density = QVal(ui_->TxtP->text());
    in.unit = state_.curUnit.toStdString();
    in.digits = app_.decimalDigits;
    return in;
}

// Gives the limit's targets less the additive; an empty result means the prompt was cancelled or
// LimitTargets found no target.
std::vector<double> FrmMain::EstimateTargets() {
    QString limit;
    // Row 0 has no limit in the grid, so one is asked for; on any other row column 1 of the
    // current row holds it.
    if (state_.curRow == 0) {
        const auto answer = Prompt().Input(QStringLiteral("请输入指标值"), QStringLiteral("指标"),
                                           QStringLiteral(">99.0"));
        if (!answer) return {};
        limit = *answer;
    } else {
        limit = grid_->Text(state_.curRow, 1).trimmed();
    }
    const double additive = QVal(ui_->TxtAddValue->text());
    std::vector<double> targets = LimitTargets(limit.toStdString());
    // Example: if LimitTargets gives {99.0} and TxtAddValue reads 0.5, the target becomes 98.5.
    for (double& t : targets) t -= additive;
    // The last target, narrowed to float, is kept in pickedValue.
    if (!targets.empty()) state_.pickedValue = static_cast<float>(targets.back());
    return targets;
}

// Estimate by analysis type; any type other than the three named here falls to the titrant volume.
void FrmMain::EstimateForPanel() {
    const QString& type = app_.analysisType;
    if (type == QStringLiteral("重量"))
        RunEstimate(EstimateKind::Precipitate);
    else if (type == QStringLiteral("干燥"))
        RunEstimate(EstimateKind::DryingMass);
    else if (type == QStringLiteral("光度"))
        RunEstimate(EstimateKind::Absorbance);
    else
        RunEstimate(EstimateKind::TitrantVolume);
}

// Each case pushes one value per target; the titrant-volume and sample-amount cases write their
// own status panel and return, the other three set digits and caption and reach the shared status
// line at the end.
void FrmMain::RunEstimate(EstimateKind kind) {
    std::vector<double> targets = EstimateTargets();
    if (targets.empty()) return;
    const double additive = QVal(ui_->TxtAddValue->text());
    std::vector<double> values;
    int digits = 2;
    QString panelText;

    switch (kind) {
        case EstimateKind::TitrantVolume: {
            TitrationInput in = TitrationInputs();
            // For percent results with a sample in ml, the volume becomes a mass through the
            // density: TxtP's value, or the asked one when that is 0, and the density used is
            // written back to TxtP with four decimals. Example: 10 ml at density 1.2 gives a
            // sample of 12.
            if (in.unit == "%" && ui_->Label4_1->text().contains(QStringLiteral("ml"))) {
                double rho = in.density;
                if (rho == 0) {
                    const auto asked = AskDensity();
                    if (!asked) return;
                    rho = *asked;
                }
                in.sample *= rho;
                ui_->TxtP->setText(QFormatNum(rho, 4));
            }
            for (double t : targets) {
                // A target that was 0 before the additive came off means the limit gave no
                // concentration, so it is asked for; a cancel leaves 0, which yields a default
                // Estimate with no engine call.
                if (t + additive == 0) {
                    const auto asked = AskConcentration();
                    t = asked ? *asked - additive : 0;
                }
                Estimate e = t == 0 ? Estimate{} : EstimateTitrantVolume(t, in);
                // A failed estimate beeps and shows its error, yet its value is still pushed so
                // the range keeps one entry per target.
                if (!e.ok) {
                    Prompt().Beep();
                    ShowMessage(e.error);
                }
                values.push_back(e.value);
            }
            panelText = QStringLiteral("滴定量:%1ml");
            // The volumes, as a range with two decimals, go to status panel 3.
            status_->SetText(3, panelText.arg(QString::fromStdString(RangeText(values, 2))));
            return;
        }
        case EstimateKind::SampleAmount: {
            const TitrationInput in = TitrationInputs();
            // The concentration is asked for only when the single target is zero; with several
            // targets nothing is asked and a cancel ends the estimate.
            if (targets.size() == 1 && targets[0] + additive == 0) {
                const auto asked = AskConcentration();
                if (!asked) return;
                targets[0] = *asked - additive;
            }
            double density = 0;
            // Here the density comes from the 密度 field of the titration table's current record
            // rather than from TxtP; a 0 there asks the user.
            if (in.unit == "%" && in.sampleInMl) {
                RecordSet& row =
                    data::Database::Current().Records().typeTables[data::kTitrationTable];
                density = row.Value(QStringLiteral("密度")).toDouble();
                if (density == 0) {
                    const auto asked = AskDensity();
                    if (!asked) return;
                    density = *asked;
                }
            }
            for (double t : targets) {
                const Estimate e = EstimateSampleAmount(t, in, density);
                if (!e.ok) {
                    Prompt().Beep();
                    ShowMessage(e.error);
                }
                values.push_back(e.value);
            }
            // Sample amounts go to status panel 2 as a range with three decimals.
            status_->SetText(
                2, QStringLiteral("样品:") + QString::fromStdString(RangeText(values, 3)));
            return;
        }
        case EstimateKind::Precipitate: {
            // Sample mass is dish with sample (Text26) minus empty dish (Text15), with the
            // multiple and factor taken from Text10 and Text11.
            const double ms = QVal(ui_->Text26->text()) - QVal(ui_->Text15->text());
            for (double t : targets)
                values.push_back(EstimatePrecipitate(t, ms, QVal(ui_->Text10->text()),
                                                     QVal(ui_->Text11->text())));
            digits = 4;
            panelText = QStringLiteral("沉淀量:%1g");
            break;
        }
        case EstimateKind::DryingMass: {
            const double ms = QVal(ui_->Text18->text()) - QVal(ui_->Text17->text());
            // A zero sample mass warns once and gives 0 for every target, so the range still has
            // one value per target.
            if (ms == 0) {
                ShowMessage(QStringLiteral("样品量为不能0!"), QStringLiteral("样品量错误"),
                            MessageIcon::Warning);
                values.assign(targets.size(), 0.0);
            } else {
                // The sample mass is shown in Text20 before the masses are estimated.
                ui_->Text20->setText(QString::fromStdString(MassText(ms)));
                for (double t : targets)
                    values.push_back(EstimateDryingMass(t, ms, QVal(ui_->Text30->text())));
            }
            digits = 4;
            // The caption follows Check3: solids when checked, volatile matter otherwise.
            panelText = ui_->Check3->isChecked() ? QStringLiteral("固形物:%1g")
                                                 : QStringLiteral("挥发份:%1g");
            break;
        }
        case EstimateKind::Absorbance: {
            // With no curve chosen the user may go on with state_.photoMode; with one chosen, the
            // curve table is filtered on its 标线ID, the record's 光度类型 replaces the mode, and the
            // filter is cleared again.
            const int entry = ui_->Combo1->currentIndex();
            int mode = state_.photoMode;
            if (entry < 0) {
                const PromptAnswer go = Prompt().Message(
                    QStringLiteral("没有选择标准曲线，继续计算吗?"), QStringLiteral("提醒"),
                    MessageIcon::Warning, PromptButtons::YesNo);
                if (go != PromptAnswer::Yes) return;
            } else {
                RecordSet& curves =
                    data::Database::Current().Records().typeTables[data::kCurveTable];
                curves.SetFilter(
                    data::Filter::Equals(QStringLiteral("标线ID"), ui_->Combo1->itemData(entry)));
                // When the filter finds no record, the mode stays state_.photoMode.
                if (!curves.Eof()) mode = curves.Value(QStringLiteral("光度类型")).toInt();
                curves.ClearFilter();
            }
            // A sample in ml, shown by Label4_11 ending in "(ml)", is multiplied by TxtP's density
            // to give a mass.
            double m = QVal(ui_->Text6->text());
            if (ui_->Label4_11->text().endsWith(QStringLiteral("(ml)")))
                m *= QVal(ui_->TxtP->text());
            for (double t : targets) {
                // Only single-wavelength curves are estimated.
                values.push_back(mode > 0 ? 0
                                          : EstimateAbsorbance(t, m, QVal(ui_->Text8->text()),
                                                               QVal(ui_->Text16->text()),
                                                               QVal(ui_->Text27->text()),
                                                               QVal(ui_->Text21->text())));
            }
            panelText = QStringLiteral("吸光度:%1%");
            break;
        }
    }
    // Reached only by the gravimetric, drying and absorbance cases; digits is 4 for the first two
    // and stays 2 for absorbance.
    status_->SetText(3, panelText.arg(QString::fromStdString(RangeText(values, digits))));
}

// Formula text by analysis type; for any other type the text stays empty and the message box shows
// nothing in its body.
void FrmMain::ShowFormula() {
    std::string text;
    const QString& type = app_.analysisType;
    if (type == QStringLiteral("滴定")) {
        QString additive = status_->Text(4);
        // Status panel 4 holds the additive, prefixed with "附加:" when set; mid(3) drops those
        // three characters.
        if (additive.startsWith(QStringLiteral("附加:"))) additive = additive.mid(3);
        text = TitrationFormulaText(TitrationCaseCode(TitrationInputs()),
                                    state_.curUnit.toStdString(), additive.toStdString());
    } else if (type == QStringLiteral("重量")) {
        text = GravimetricFormulaText(QVal(ui_->Text11->text()));
    } else if (type == QStringLiteral("干燥")) {
        text = DryingFormulaText(ui_->Check3->isChecked());
    }
    ShowMessage(QString::fromStdString(text), QStringLiteral("计算公式"), MessageIcon::Information);
}

// Each panel empties only its own input and output boxes; the default branch covers any other
// panel, with Text6, the sample box the absorbance estimate reads.
void FrmMain::ClearInputs() {
    switch (state_.panel) {
        case kTitrationPanel:
            ClearTextBoxes({ui_->Text1, ui_->Text4});
            break;
        case kGravimetricPanel:
            ClearTextBoxes(
                {ui_->Text13, ui_->Text15, ui_->Text26, ui_->Text23, ui_->Text24, ui_->Text25});
            break;
        case kDryingPanel:
            ClearTextBoxes(
                {ui_->Text17, ui_->Text18, ui_->Text19, ui_->Text20, ui_->Text14, ui_->Text22});
            break;
        default:
            ClearTextBoxes({ui_->Text6, ui_->Text12, ui_->Text28, ui_->Text29});
            break;
    }
    // Command4_1 is disabled after every clear, whichever panel was emptied.
    ui_->Command4_1->setEnabled(false);
}

// The filter lists caption and pattern pairs split by '|'; a cancelled dialog gives an empty name,
// which ends the command.
void FrmMain::OpenAnyFile() {
    FileDialogRequest request;
    request.title = QStringLiteral("打开");
    request.folder = Option(option::kOpenFolder);
    request.filter = QStringLiteral(
        "所有文件|*.*|文本文件|*.txt|PDF文件|*.pdf|WORD文件|*.doc|丰富格式文件|*.rtf|"
        "电子书文件|*.chm;*.hlp|网页文件|*.htlm;*.htm");
    const QString file = Prompt().OpenFileName(request);
    if (file.isEmpty()) return;
    // The current folder is set to the program folder before the file is handed to OpenDocument.
    QDir::setCurrent(app_.appFolder);
    OpenDocument(file);  // a file the desktop cannot open shows nothing
}

void FrmMain::OpenHelp() {
    // Candidates are tried in this order and only the first that exists is opened; each name is
    // joined to appFolder by plain concatenation.
    for (const char* name : {"Tavrix帮助.hlp", "Tavrix帮助.doc", "资料/Tavrix帮助.doc"}) {
        const QString path = app_.appFolder + QString::fromUtf8(name);
        if (QFileInfo::exists(path)) {
            OpenDocument(path);
            return;
        }
    }
    // No candidate found shows a notice instead.
    ShowMessage(QStringLiteral("帮助文件即将推出！"), windowTitle(), MessageIcon::Information);
}

// The flag in app_ is flipped and the menu's visibility is set from it.
void FrmMain::ToggleDesignMenu() {
    app_.designMenuShown = !app_.designMenuShown;
    designMenu_->menuAction()->setVisible(app_.designMenuShown);
}

// Walks the menu bar depth first, adding each non-separator caption in brackets, with a submenu's
// items after its own caption; captions ending in 'h' are left out of the text, but their submenus
// are still walked.
void FrmMain::PrintMenus() {
    QString text;
    const std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            if (a->isSeparator()) continue;
            const QString caption = a->text();
            if (!caption.endsWith('h'))
                text += QStringLiteral("\n[ ") + caption + QStringLiteral(" ]");
            if (a->menu()) walk(a->menu()->actions());
        }
    };
    walk(menuBar()->actions());
    ShowTextWindow(text, 0);
}

}  // namespace tavrix
