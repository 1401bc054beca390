// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>
#include <memory>

#include "data/db_catalog.h"
#include "data/record_set.h"

namespace Ui {
class FrmTableManager;
}

namespace tavrix {

// "表管理器" (object name Frm表管理器): decides which fields of a table the table viewer shows.
// It lists the tables of any database file the user picks, through a connection of its own
// that is released when the window closes. Shown modelessly.
class FrmTableManager : public QDialog {
    Q_OBJECT
  public:
    explicit FrmTableManager(QWidget* parent = nullptr);
    ~FrmTableManager() override;

    // Lists the tables of the file named in Text1 and chooses the first one.
    void FreshFill();
    // Puts a file into Text1 and lists its tables.
    void SetDatabaseFile(const QString& file);

    void done(int result) override;

  private:
    void ChooseTable(const QString& table);
    void ChooseFile();
    void CheckAll();
    void SaveFields();
    void DeleteSettings();
    void ShowChosen();
    void Clear();
    QString ChosenTable() const;

    std::unique_ptr<Ui::FrmTableManager> ui_;
    data::DbCatalog catalog_;   // the chosen file
    data::RecordSet settings_;  // 表格列宽表 of the program's database
    QString listedFile_;        // the file whose tables are listed
};

}  // namespace tavrix
