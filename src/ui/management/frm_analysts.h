// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tavrix {

// The analyst logged in for this run; id 0 and an empty name when nobody is.
struct CurrentAnalystInfo {
    int id = 0;
    QString name;
};
const CurrentAnalystInfo& CurrentAnalyst();

// "分析员管理": the analysts, logging in and out, and changing one's password.
class FrmAnalysts : public QDialog {
    Q_OBJECT
  public:
    explicit FrmAnalysts(QWidget* parent = nullptr);

  private:
    void FillAnalysts();
    void AnalystChosen();
    void LogIn();
    void LogOut();
    void ChangePassword();
    void SavePassword();
    void CancelPassword();
    void AddAnalyst();
    void DeleteAnalyst();
    int SelectedId() const;

    // Whose password "修改密码" may change: the analyst logged in, or the one just added.
    int passwordTarget_ = 0;

    QComboBox* cobMan_;
    QLineEdit* password_;     // Text1_0, the login password
    QLineEdit* newPassword_;  // Text1_1
    QPushButton *logIn_, *logOut_, *add_, *delete_, *change_, *save_, *cancel_, *close_;
};

}  // namespace tavrix
