// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The workbench as the editor of analysis methods: the parameters typed into a panel are stored
// as the chosen method's parameters ("保存方法") or as a new method ("方法另存为"), with the
// procedure the text viewer holds for the method.

#include <QObject>
#include <functional>

#include "data/method_parameters.h"
#include "ui/workbench/workbench_parts.h"

class QAction;
class QWidget;
class QTreeWidgetItem;

namespace tavrix {

class CatalogueTree;

class MethodEditor : public QObject {
    Q_OBJECT
  public:
    struct Actions {
        QAction* newMethod = nullptr;
        QAction* cancelNew = nullptr;
        QAction* save = nullptr;
        QAction* saveAs = nullptr;
    };
    // chooseNode: runs the workbench's node click (the method is reloaded from the database).
    MethodEditor(WorkbenchParts parts, CatalogueTree& tree, QWidget* window,
                 std::function<void(QTreeWidgetItem*)> chooseNode, QObject* parent);

    void SetActions(const Actions& actions) { actions_ = actions; }
    void EnableSaving(bool on);

    void NewMethod();
    void CancelNewMethod();
    void SaveMethod();
    void SaveMethodAs();
    // "分析步骤": the chosen method's procedure in the viewer, editable.
    void ShowProcedure();

    // A method was chosen: the viewer takes its procedure, after asking to keep the edits of
    // another method's procedure.
    void MethodChosen(const data::MethodParameters& method);

    // True after a method was stored by "保存方法" or "方法另存为".
    bool MethodSaved() const { return methodSaved_; }
    // The method whose procedure the viewer holds (0: none).
    int ProcedureOwner() const { return procedureOwner_; }

  private:
    // The panel's parameters as the method to store; nothing for a type outside the four.
    std::optional<data::MethodParameters> Collect() const;
    // Stores and reloads the method; false (with the message shown) when nothing was stored.
    bool Store(const data::MethodParameters& method);
    bool HoldsOwnProcedure() const;
    // Asks whether edits of the held procedure are kept; keeps them when answered Yes.
    void KeepEditedProcedure();
    void ShowSavedMethod();

    WorkbenchParts parts_;
    CatalogueTree& tree_;
    QWidget* window_;
    std::function<void(QTreeWidgetItem*)> chooseNode_;
    Actions actions_;
    int procedureOwner_ = 0;
    bool methodSaved_ = false;
};

}  // namespace tavrix
