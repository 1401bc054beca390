// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;

namespace Ui {
class FrmStdSolutionPicker;
}

namespace tavrix {

// "选择标准溶液": a solution name and one of its prepared concentrations.
class FrmStdSolutionPicker : public QDialog {
    Q_OBJECT
  public:
    explicit FrmStdSolutionPicker(QWidget* parent = nullptr);
    ~FrmStdSolutionPicker() override;

    // Lists the names and selects the current name and concentration when they are there.
    void Prepare(const QString& currentName, double currentConcentration);
    bool HasSelection() const;
    int SelectedId() const;
    QString SelectedName() const;
    QString SelectedConcentrationText() const;

  private:
    void NameChosen();
    std::unique_ptr<Ui::FrmStdSolutionPicker> ui_;
};

// A standard solution the user picked: its row's key, its name and its concentration as listed.
struct StdSolutionChoice {
    int id = 0;
    QString name;
    QString concentrationText;
    // The caption of a concentration box holding this solution: "name(mol/L)".
    QString Caption() const { return name + QStringLiteral("(mol/L)"); }
};

// The solution a concentration box's caption names ("NaOH(mol/L)" → "NaOH"); "" for the
// captions that name none ("标液浓度", "过量标液浓度").
QString StdSolutionNameOf(const QString& caption);

// Lets the user pick a standard solution, starting from the name and concentration shown now.
// The choice; nothing when cancelled.
std::optional<StdSolutionChoice> SelectStdSolution(const QString& currentName,
                                                   double currentConcentration);

}  // namespace tavrix
