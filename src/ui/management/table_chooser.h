// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class FrmTableChooser;
}

namespace tavrix {

// "数据表": chooses one of the tables that have display settings and shows it in the table
// viewer. Run it modally: FrmTableChooser(parent).exec().
class FrmTableChooser : public QDialog {
    Q_OBJECT
  public:
    explicit FrmTableChooser(QWidget* parent = nullptr);
    ~FrmTableChooser() override;

  private:
    void ShowChosen();
    std::unique_ptr<Ui::FrmTableChooser> ui_;
};

// The note given when the program's database files cannot open a table the user asked to see.
void ReportTableNotShown(const QString& table);

}  // namespace tavrix
