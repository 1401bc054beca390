// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The workbench's menu bar, its data-processing popup and its toolbar. Commands that belong to
// the menus themselves (open a file, help, the maintenance menu) live here; the others call the
// workbench.

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>

class QAction;
class QMainWindow;
class QMenu;

namespace tavrix {

class FrmMain;

class WorkbenchMenus : public QObject {
    Q_OBJECT
  public:
    WorkbenchMenus(FrmMain& main, QObject* parent);

    // A menu command by its object name.
    QAction* Command(const QString& name) const;
    // Menu items that wait for windows the program does not offer yet.
    const QList<QAction*>& PendingCommands() const { return pending_; }
    // Gives every toolbar button the enabled state of its menu command.
    void SyncToolbarButtons();

    // "打开": any file with the desktop's program for it.
    void OpenAnyFile();
    // "帮助文件".
    void OpenHelp();
    // Shows or hides the maintenance menu "设计".
    void ToggleDesignMenu();
    void HideDesignMenu();
    // "打印菜单": every menu caption, one per line, in the text viewer.
    void PrintMenus();

    QAction* anyType[3] = {};
    QAction* editLimit = nullptr;
    QAction* newMethod = nullptr;
    QAction* cancelNew = nullptr;
    QAction* saveMethod = nullptr;
    QAction* saveMethodAs = nullptr;
    QAction* calc = nullptr;
    QAction* testDataAny = nullptr;
    QAction* log = nullptr;
    QMenu* dataPopup = nullptr;

  private:
    QAction* Add(QMenu* menu, const QString& text, const QString& name);
    QAction* AddMessage(QMenu* menu, const QString& text, const QString& message);
    // Connects the item to the window registered for its objectName; returns it.
    QAction* Opens(QAction* action);
    QAction* AddPending(QMenu* menu, const QString& text, const QString& name);
    void BuildMenus();
    void BuildToolbar();

    FrmMain& main_;
    QMenu* designMenu_ = nullptr;
    QList<QAction*> pending_;
    // Toolbar buttons and the menu commands they stand for.
    QVector<QPair<QAction*, QAction*>> toolbarCommands_;
    QAction* newCurve_ = nullptr;
    QAction* conductometric_ = nullptr;
    QAction* saveExcel_ = nullptr;
    QAction* recordPdf_ = nullptr;
    QAction* cls_ = nullptr;
    QAction* calcValue_ = nullptr;
    QAction* calculator_ = nullptr;
    QAction* formulaWeight_ = nullptr;
    QAction* balance_ = nullptr;
    QAction* ph_ = nullptr;
    QAction* preparation_ = nullptr;
    QAction* tables_ = nullptr;
};

}  // namespace tavrix
