// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace tavrix {

// "设置文件夹": a mounted volume, a folder on it, and new folders made level by level.
class FrmFolder : public QDialog {
    Q_OBJECT
  public:
    explicit FrmFolder(QWidget* parent = nullptr);

    // Opens the folder list on this folder (and its volume) when it exists.
    void StartAt(const QString& folder);
    // The chosen folder with a trailing "/"; empty after "取消".
    QString SetFolder;

  private:
    void DriveChosen();
    void FolderChosen();
    void PathChanged();
    void MakeFolder();
    void Confirm();
    QString SelectedFolder() const;
    void SelectFolder(const QString& folder);

    QComboBox* drive_;
    QTreeView* dir_;
    QFileSystemModel* model_;
    QLineEdit* text1_;
    QPushButton* makeFolder_;
};

// Lets the user choose a folder for an option key: the chosen folder, or `current` when none
// was chosen; the result is stored under the key in the options and returned.
QString PickFolderSetting(const QString& key, const QString& current);

}  // namespace tavrix
