// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QHash>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace tavrix {

// "化合物": the compounds as a class → compound tree, with search and editing.
class FrmMatter : public QWidget {
    Q_OBJECT
  public:
    explicit FrmMatter(QWidget* parent = nullptr);

    // Enables "保存" exactly when the name, the formula and the class are all given.
    void CheckMatterName();
    // The tree node of a class or compound; nullptr when there is none.
    QTreeWidgetItem* Node(const QString& key) const { return nodes_.value(key); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    void LoadTree();
    QTreeWidgetItem* AddClassNode(const QString& cls);
    void ShowSavedNode(const QString& name, const QString& cls);
    void NodeClicked(QTreeWidgetItem* item);
    void ShowCompound(const QString& name);
    void ClearPlainBoxes();
    void NameTyped();
    void FormulaTyped();
    void Edited();
    void StartAdding();
    void CancelAdding();
    void Save();
    void Search();
    void SearchChosen();
    void Generate();
    float ComputeWeight(const QString& formula, bool tell);
    void HideLists();

    bool adding_ = false;
    bool shown_ = false;
    bool loading_ = false;  // boxes being filled by the program, not typed into
    QHash<QString, QTreeWidgetItem*> nodes_;

    QTreeWidget* tree_;
    QLineEdit* txtName_;
    QTextEdit* rtfMatter_;
    QComboBox* combo1_;
    QLineEdit* txtNameAs_;
    QLineEdit* text1_;
    QTextEdit* rtfOther_;
    QListWidget* list1_;
    QListWidget* list2_;
    QComboBox* combo2_;
    QPushButton *find_, *new_, *save_, *cancel_, *setChem_, *delete_;
};

}  // namespace tavrix
