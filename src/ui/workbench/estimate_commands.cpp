// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/workbench/estimate_commands.h"

#include <optional>

#include "data/value_text.h"
#include "engine/analysis/estimate_targets.h"
#include "engine/analysis/estimates.h"
#include "ui/common/app_state.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"
#include "ui/workbench/analysis_panels.h"
#include "ui/workbench/result_grid.h"
#include "ui/workbench/status_panels.h"
#include "ui/workbench/workbench_state.h"

namespace tavrix {
namespace {

// Asks for the sample's concentration when the limit gives none; nothing for 0 or a cancel.
std::optional<double> AskConcentration() {
    // Both a cancel, which gives no answer, and text that QVal reads as 0 end up as 0, so one test
    // rejects both and a zero concentration never becomes a target.
    const auto answer =
        Prompt().Input(QStringLiteral("  当前样品浓度未知，\n输入样品以当前浓度单位的浓度值"),
                       QStringLiteral("样品浓度"), QStringLiteral("100"));
    const double value = answer ? QVal(*answer) : 0;
    if (value == 0) return std::nullopt;
    return value;
}

// As with the concentration, a cancelled prompt and a density read as 0 both give nothing, so
// callers stop instead of going on with a density of 0.
std::optional<double> AskDensity() {
    const auto answer = Prompt().Input(QStringLiteral("输入样品的密度"), QStringLiteral("样品密度"),
                                       QStringLiteral("1"));
    const double value = answer ? QVal(*answer) : 0;
    if (value == 0) return std::nullopt;
    return value;
}

// The curve question of a photometric estimate without a chosen curve; true to go on.
bool GoOnWithoutCurve() {
    // Only Yes counts as going on; any other answer means stop.
    return Prompt().Message(QStringLiteral("没有选择标准曲线，继续计算吗?"), QStringLiteral("提醒"),
                            MessageIcon::Warning, PromptButtons::YesNo) == PromptAnswer::Yes;
}

// Only failed estimates beep and show their error; successful ones are silent. The caller records
// the value in either case.
void Report(const Estimate& e) {
    if (e.ok) return;
    Prompt().Beep();
    ShowMessage(e.error);
}

}  // namespace

// The limit comes from the user when curRow is 0, meaning no result row is chosen, with ">99.0"
// proposed; otherwise it is the trimmed limit column of that row. EstimateTargets turns the limit
// and the typed additive into the target values. An empty set ends every estimate before any panel
// input is read.
std::optional<EstimateTargetSet> EstimateCommands::Targets() {
    QString limit;
    if (parts_.state.curRow == 0) {
        const auto answer = Prompt().Input(QStringLiteral("请输入指标值"), QStringLiteral("指标"),
                                           QStringLiteral(">99.0"));
        if (!answer) return std::nullopt;
        limit = *answer;
    } else {
        limit = parts_.grid.Text(parts_.state.curRow, ResultSheet::kLimitColumn).trimmed();
    }
    EstimateTargetSet set = EstimateTargets(limit.toStdString(), parts_.panels.TypedAdditive());
    if (set.targets.empty()) return std::nullopt;
    // The last target is narrowed to float and kept as the picked value.
    parts_.state.pickedValue = static_cast<float>(set.targets.back());
    return set;
}

// The estimate follows the loaded method's analysis type, and nothing happens before a method has
// set one. SampleAmount is never chosen here; only a direct Run call reaches it.
void EstimateCommands::ForPanel() {
    if (!parts_.app.analysisType) return;
    switch (*parts_.app.analysisType) {
        case AnalysisType::Titration:
            Run(Kind::TitrantVolume);
            break;
        case AnalysisType::Gravimetric:
            Run(Kind::Precipitate);
            break;
        case AnalysisType::Drying:
            Run(Kind::DryingMass);
            break;
        case AnalysisType::Photometric:
            Run(Kind::Absorbance);
            break;
    }
}

void EstimateCommands::ShowRange(int panel, const QString& caption,
                                 const std::vector<double>& values, int digits,
                                 const QString& unit) {
    parts_.status.SetText(panel,
                          caption + QString::fromStdString(RangeText(values, digits)) + unit);
}

// Targets are fetched first for every kind, so a cancelled limit prompt stops them all. Titrant
// volume and sample amount have their own methods because they may prompt again. The other kinds
// work out one value per target and show the range in status panel 3.
void EstimateCommands::Run(Kind kind) {
    std::optional<EstimateTargetSet> set = Targets();
    if (!set) return;
    const std::vector<double>& targets = set->targets;
    std::vector<double> values;
    switch (kind) {
        case Kind::TitrantVolume:
            TitrantVolume(targets);
            return;
        case Kind::SampleAmount:
            SampleAmount(*set);
            return;
        case Kind::Precipitate: {
            const WeighingPanels& w = parts_.panels.Weighing();
            for (double t : targets)
                values.push_back(EstimatePrecipitate(
                    t, w.GravimetricSampleMass(), w.GravimetricMultiple(), w.GravimetricFactor()));
            ShowRange(3, QStringLiteral("沉淀量:"), values, 4, QStringLiteral("g"));
            return;
        }
        case Kind::DryingMass: {
            WeighingPanels& w = parts_.panels.Weighing();
            const double ms = w.DryingSampleMass();
            // A zero sample mass warns and then shows one 0 per target, so the range keeps as many
            // entries as there are targets.
            if (ms == 0) {
                ShowMessage(QStringLiteral("样品量为不能0!"), QStringLiteral("样品量错误"),
                            MessageIcon::Warning);
                values.assign(targets.size(), 0.0);
            } else {
                w.ShowDryingSample(ms);
                for (double t : targets)
                    values.push_back(EstimateDryingMass(t, ms, w.DryingFactor()));
            }
            // The caption follows the Solids choice; the calculation is the same for both.
            ShowRange(3, w.Solids() ? QStringLiteral("固形物:") : QStringLiteral("挥发份:"), values,
                      4, QStringLiteral("g"));
            return;
        }
        case Kind::Absorbance: {
            const PhotometricPanel& p = parts_.panels.Photometric();
            int mode = parts_.state.photoMode;
            bool goOn = true;
            // With no curve the user decides whether to go on. With a chosen curve its mode
            // replaces the state's photometric mode. If a curve exists but ChosenCurve gives
            // nothing, the state's mode stays.
            if (!p.HasCurve()) {
                goOn = GoOnWithoutCurve();
            } else if (const auto curve = p.ChosenCurve()) {
                mode = curve->mode;
            }
            for (double t : targets) {
                // Only single-wavelength curves are estimated; without a curve the answer "No"
                // gives 0 as well.
                values.push_back(!goOn || mode > 0
                                     ? 0
                                     : EstimateAbsorbance(t, p.SampleAmount(), p.TotalVolume(),
                                                          p.AliquotVolume(), p.Slope(),
                                                          p.Intercept()));
            }
            ShowRange(3, QStringLiteral("吸光度:"), values, 2, QStringLiteral("%"));
            return;
        }
    }
}

// A % unit with the sample in ml needs grams. The density comes from the inputs, or from a prompt
// when it is 0. A cancelled density ends the estimate before anything is shown, and the density
// used is written back to the panel.
void EstimateCommands::TitrantVolume(const std::vector<double>& targets) {
    AnalysisPanels& panels = parts_.panels;
    const double additive = panels.TypedAdditive();
    TitrationInput in = panels.TitrationInputs();
    if (in.unit == "%" && parts_.state.titrationSampleInMl) {
        double rho = in.density;
        if (rho == 0) {
            const auto asked = AskDensity();
            if (!asked) return;
            rho = *asked;
        }
        in.sample = SampleInGrams(in.sample, rho);
        panels.ShowDensity(rho);
    }
    std::vector<double> values;
    for (double t : targets) {
        if (t == 0) {  // the limit less the additive gives no concentration
            // Each zero target asks on its own. A cancel keeps 0, and a zero target gets a default
            // Estimate without calling the engine; its value is still recorded.
            const auto asked = AskConcentration();
            t = asked ? TargetFromConcentration(*asked, additive) : 0;
        }
        const Estimate e = t == 0 ? Estimate{} : EstimateTitrantVolume(t, in);
        Report(e);
        values.push_back(e.value);
    }
    ShowRange(3, QStringLiteral("滴定量:"), values, 2, QStringLiteral("ml"));
}

// The set is taken by value so that its first target can be replaced without touching the caller's
// copy. A limit whose number is zero replaces only targets[0] with the target built from the asked
// concentration. A cancel at either prompt ends the estimate before anything is shown.
void EstimateCommands::SampleAmount(EstimateTargetSet set) {
    const double additive = parts_.panels.TypedAdditive();
    const TitrationInput in = parts_.panels.TitrationInputs();
    std::vector<double>& targets = set.targets;
    if (set.limitNumberIsZero) {
        const auto asked = AskConcentration();
        if (!asked) return;
        targets[0] = TargetFromConcentration(*asked, additive);
    }
    double density = 0;
    // The density stays 0 unless the unit is % and the sample is in ml. Here the method's density
    // is tried first, before asking.
    if (in.unit == "%" && in.sampleInMl) {
        density = parts_.state.methodDensity.value_or(0);
        if (density == 0) {
            const auto asked = AskDensity();
            if (!asked) return;
            density = *asked;
        }
    }
    std::vector<double> values;
    for (double t : targets) {
        const Estimate e = EstimateSampleAmount(t, in, density);
        Report(e);
        values.push_back(e.value);
    }
    ShowRange(2, QStringLiteral("样品:"), values, 3, {});
}

// The formula text stays empty for the photometric type and when no type is loaded, yet the
// message box is still shown.
void EstimateCommands::ShowFormula() {
    std::string text;
    if (parts_.app.analysisType) {
        switch (*parts_.app.analysisType) {
            case AnalysisType::Titration:
                text = TitrationFormulaText(TitrationCaseCode(parts_.panels.TitrationInputs()),
                                            parts_.state.curUnit.toStdString(),
                                            parts_.state.methodAdditive.toStdString());
                break;
            case AnalysisType::Gravimetric:
                text = GravimetricFormulaText(parts_.panels.Weighing().GravimetricFactor());
                break;
            case AnalysisType::Drying:
                text = DryingFormulaText(parts_.panels.Weighing().Solids());
                break;
            case AnalysisType::Photometric:
                break;
        }
    }
    ShowMessage(QString::fromStdString(text), QStringLiteral("计算公式"), MessageIcon::Information);
}

}  // namespace tavrix
