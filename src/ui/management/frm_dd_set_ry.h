// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;

namespace Ui {
class FrmDDsetRy;
}

namespace tavrix {

// "选择标准溶液": a solution name and one of its prepared concentrations.
class FrmDDsetRy : public QDialog {
    Q_OBJECT
  public:
    explicit FrmDDsetRy(QWidget* parent = nullptr);
    ~FrmDDsetRy() override;

    // Lists the names and selects the current name and concentration when they are there.
    void Prepare(const QString& currentName, double currentConcentration);
    bool HasSelection() const;
    int SelectedId() const;
    QString SelectedName() const;
    QString SelectedConcentrationText() const;

  private:
    void NameChosen();
    std::unique_ptr<Ui::FrmDDsetRy> ui_;
};

// Lets the user pick a standard solution for a concentration box and its caption label
// ("name(mol/L)"). Returns the chosen 标液ID; nothing (and no change) when cancelled.
std::optional<int> SelectStdSolution(QLineEdit* valueBox, QLabel* captionLabel);

}  // namespace tavrix
