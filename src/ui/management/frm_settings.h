// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace tavrix {

// "设置式量计算和文件夹": the formula options (the replacement list, case correction, storing
// new formulas), the working folders and where the database is (the local file or a server).
class FrmSettings : public QDialog {
    Q_OBJECT
  public:
    explicit FrmSettings(QWidget* parent = nullptr);

    // Fills the two replacement lists from the table; an entry is selected when in use.
    void rsUpdateList();

  private:
    // Stores the two options and the new pair; true when the dialog may close.
    bool StoreOptionsAndPair();
    void SaveAll();
    void FolderKeyChosen();
    void PickFolder();
    void LoadDatabaseOptions();
    // Stores the "数据库" section; false (with a message) when a server lacks host or database.
    bool StoreDatabaseOptions();

    QListWidget* listSource_;
    QListWidget* listReplace_;
    QLineEdit* txtSource_;
    QLineEdit* txtReplace_;
    QCheckBox* check1_;
    QCheckBox* autoSave_;
    QListWidget* list1_;
    QLineEdit* txtFolder_;
    QPushButton* command3_;
    QRadioButton* optLocal_;
    QRadioButton* optServer_;
    QLineEdit* txtHost_;
    QLineEdit* txtPort_;
    QLineEdit* txtDatabase_;
    QLineEdit* txtUser_;
};

}  // namespace tavrix
