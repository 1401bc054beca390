// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>
#include <QVector>
#include <memory>

#include "data/catalogue_edit.h"

class QListWidget;

namespace Ui {
class FrmMethodManager;
}

namespace tavrix {

// "方法管理器": curates the catalogue the workbench shows as its tree. The order of the products
// and their check marks are stored by "保存"; "全选"/"全不选" and deletions are stored at once.
//
// The workbench hides itself while the manager is open and shows itself again when the manager
// finishes (QDialog::finished, or after exec()); when CatalogueChanged() is true it rebuilds its
// tree, because what the tree shows has changed on disk.
class FrmMethodManager : public QDialog {
    Q_OBJECT
  public:
    explicit FrmMethodManager(QWidget* parent = nullptr);
    ~FrmMethodManager() override;

    // Deletes every method of the index selected in List2.
    void DelZB();
    // Deletes every index, and so every method, of the product selected in List1.
    void DelMatter();

    // "保存" stored the order and check marks.
    bool Saved() const { return saved_; }
    // Something the workbench's tree shows was stored while the manager was open: the order,
    // the visibility of products, or deleted methods, indices and products.
    bool CatalogueChanged() const { return changed_; }

  private:
    enum Scope { kProductScope = 0, kIndexScope = 1, kMethodScope = 2 };

    void FormLoad();
    void FillProducts(const QVector<data::ProductRow>& rows);
    void SelectProduct(int row);
    void ProductSelected();
    void IndexSelected();
    void UpdateMoveCommands();
    void UpdateDeleteCommand();
    int CurrentScope() const;
    QListWidget* ScopeList(int scope) const;

    void Move(int how);
    void SortByName();
    void SelectAll(bool shown);
    void Delete();
    void DelMethod();
    // Deletes methods of the selected product (with the product's row when none would be left)
    // and then drops the emptied index and product from the lists.
    bool DeleteMethodIds(const QVector<int>& ids);
    void DropEmptied();
    void Save();

    std::unique_ptr<Ui::FrmMethodManager> ui_;
    QVector<data::MethodRow> methods_;  // every method of the selected product
    bool saved_ = false;
    bool changed_ = false;
};

}  // namespace tavrix
