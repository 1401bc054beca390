// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// "恢复备份": the copies of the main database file in the backup folder, newest first, and
// restoring one of them after a question. The start-up check of both files lives here too.

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace tavrix {

class FrmRestoreBackup : public QDialog {
    Q_OBJECT
  public:
    explicit FrmRestoreBackup(QWidget* parent = nullptr);
    // True once a backup has replaced the main file.
    bool Restored() const { return restored_; }

  private:
    void Fill();
    void RestoreChosen();

    QTreeWidget* list_;
    QPushButton* restore_;
    bool restored_ = false;
};

// Shows the restore window modally; true when a backup was restored.
bool ShowRestoreBackup(QWidget* parent);

// Runs SQLite's quick check on both open files. On damage the user is told which file and
// chooses between restoring the newest backup and going on read-only. True when the program
// must go on read-only.
bool RunDatabaseCheckOnOpen();

}  // namespace tavrix
