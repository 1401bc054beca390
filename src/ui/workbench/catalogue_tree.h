// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The method catalogue on the left of the workbench: products, their quality indices and under
// each index its analysis methods. A product's nodes are built when it is first opened.

#include <QObject>
#include <QString>
#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

namespace tavrix {

// What a node stands for.
struct CatalogueNode {
    enum class Kind { Product, Index, Method };
    Kind kind = Kind::Product;
    QString product, index, method;
    int methodId = 0;
};

class CatalogueTree : public QObject {
    Q_OBJECT
  public:
    explicit CatalogueTree(QTreeWidget* tree, QObject* parent = nullptr);

    // Rebuilds the tree from the database: shown products, their shown methods.
    void Load();
    // The node with the key ("品名_…", "指标_…_…", "方法_…"), or nullptr.
    QTreeWidgetItem* FindNode(const QString& key) const;
    // What the node stands for; nothing for a node of no known kind.
    std::optional<CatalogueNode> Describe(QTreeWidgetItem* node) const;
    // Builds a product's index and method nodes if not done yet.
    void FillProductNode(QTreeWidgetItem* productNode) const;
    // The method's node, with its product and index nodes added where missing.
    QTreeWidgetItem* AddMethodNodes(const QString& product, const QString& index,
                                    const QString& method, int methodId);
    QTreeWidgetItem* First() const;

  signals:
    // A node was chosen by a click or by moving through the tree with the keyboard.
    void nodeChosen(QTreeWidgetItem* node);

  private:
    QTreeWidgetItem* Child(QTreeWidgetItem* parent, const QString& key) const;
    QTreeWidget* tree_;
};

}  // namespace tavrix
