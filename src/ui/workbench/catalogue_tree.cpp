// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/workbench/catalogue_tree.h"

#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QSet>
#include <QTreeWidget>

#include "data/record_helpers.h"

namespace tavrix {
namespace {

const QString kProductPrefix = QStringLiteral("品名_");
const QString kIndexPrefix = QStringLiteral("指标_");
// The three key prefixes mark a node's kind. Describe and FindNode tell product, index and method
// nodes apart only by these keys.
const QString kMethodPrefix = QStringLiteral("方法_");
// Marks a product node whose index and method nodes are not built yet.
constexpr int kPendingRole = Qt::UserRole + 1;

// The key is kept in the UserRole data of column 0. The shown text may repeat across products, but
// the key does not.
QString NodeKey(const QTreeWidgetItem* node) { return node->data(0, Qt::UserRole).toString(); }

QTreeWidgetItem* NewNode(const QString& text, const QString& key) {
    auto* node = new QTreeWidgetItem(QStringList{text});
    node->setData(0, Qt::UserRole, key);
    node->setToolTip(0, text);  // long names stay readable in the narrow tree
    return node;
}

}  // namespace

CatalogueTree::CatalogueTree(QTreeWidget* tree, QObject* parent) : QObject(parent), tree_(tree) {
    // Long method names scroll sideways instead of being cut.
    tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tree_->header()->setStretchLastSection(false);
    tree_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Expanding a product node builds its children on first use. FillProductNode ignores nodes
    // that are already built.
    connect(tree_, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* node) { FillProductNode(node); });
    connect(tree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { emit nodeChosen(node); });
    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node, QTreeWidgetItem*) {
                // Only keyboard moves emit here: no mouse button is down and the tree has focus.
                // Mouse choices already come from itemClicked, so a click is not reported twice.
                if (node && QGuiApplication::mouseButtons() == Qt::NoButton && tree_->hasFocus())
                    emit nodeChosen(node);
            });
}

void CatalogueTree::Load() {
    // Clearing frees all nodes, so node pointers handed out earlier are no longer valid after a
    // reload.
    tree_->clear();
    const QStringList products = data::ShownProducts();
    if (products.isEmpty()) return;
    // A big catalogue holds tens of thousands of methods: a product's index and method nodes
    // are built when it is first opened or chosen.
    const QSet<QString> withMethods = data::ProductsWithShownMethods();
    QSet<QString> seen;
    QList<QTreeWidgetItem*> roots;
    for (const QString& product : products) {
        if (seen.contains(product)) continue;  // a second row of one product adds nothing
        seen.insert(product);
        QTreeWidgetItem* node = NewNode(product, kProductPrefix + product);
        // Products without shown methods get no pending mark and no expand arrow, so they never
        // query the store for children.
        if (withMethods.contains(product)) {
            node->setData(0, kPendingRole, true);
            node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        }
        roots << node;
    }
    tree_->addTopLevelItems(roots);
}

void CatalogueTree::FillProductNode(QTreeWidgetItem* productNode) const {
    // The pending mark is removed before building, so each product node is filled only once.
    if (!productNode || !productNode->data(0, kPendingRole).toBool()) return;
    productNode->setData(0, kPendingRole, QVariant());
    // After the fill, the arrow disappears if the store returned no methods.
    productNode->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    const QString product = productNode->text(0);
    QHash<QString, QTreeWidgetItem*> indexNodes;
    for (const data::CatalogueMethod& m : data::ShownMethods(product)) {
        // The reference into the hash lets the first method of an index create that index's node.
        // Later methods of the same index join it, in the order the store returns them.
        QTreeWidgetItem*& indexNode = indexNodes[m.index];
        if (!indexNode) {
            // The index key includes the product, so an index name used by two products gives two
            // distinct keys.
            indexNode = NewNode(m.index, kIndexPrefix + product + '_' + m.index);
            productNode->addChild(indexNode);
        }
        indexNode->addChild(NewNode(m.method, kMethodPrefix + QString::number(m.id)));
    }
}

QTreeWidgetItem* CatalogueTree::First() const { return tree_->topLevelItem(0); }

QTreeWidgetItem* CatalogueTree::FindNode(const QString& key) const {
    // Top-level products are matched first without building anything. Only after that is every
    // product filled, which can build the whole catalogue.
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        if (NodeKey(tree_->topLevelItem(i)) == key) return tree_->topLevelItem(i);
    }
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* product = tree_->topLevelItem(i);
        FillProductNode(product);
        for (int j = 0; j < product->childCount(); ++j) {
            QTreeWidgetItem* index = product->child(j);
            if (NodeKey(index) == key) return index;
            if (QTreeWidgetItem* method = Child(index, key)) return method;
        }
    }
    return nullptr;
}

std::optional<CatalogueNode> CatalogueTree::Describe(QTreeWidgetItem* node) const {
    if (!node) return std::nullopt;
    const QString key = NodeKey(node);
    CatalogueNode out;
    // The kind comes from the key prefix, but names are read from the node texts.
    if (key.startsWith(kProductPrefix)) {
        out.kind = CatalogueNode::Kind::Product;
        out.product = node->text(0);
    } else if (key.startsWith(kIndexPrefix)) {
        out.kind = CatalogueNode::Kind::Index;
        out.index = node->text(0);
        if (node->parent()) out.product = node->parent()->text(0);
    } else if (key.startsWith(kMethodPrefix)) {
        QTreeWidgetItem* indexNode = node->parent();
        QTreeWidgetItem* productNode = indexNode ? indexNode->parent() : nullptr;
        // A method node must sit under an index node under a product node. Any other placement is
        // reported as no node.
        if (!productNode) return std::nullopt;
        out.kind = CatalogueNode::Kind::Method;
        out.method = node->text(0);
        // The method id is the key after its prefix. For example, "方法_42" gives 42.
        out.methodId = key.mid(kMethodPrefix.size()).toInt();
        out.index = indexNode->text(0);
        out.product = productNode->text(0);
    } else {
        return std::nullopt;
    }
    return out;
}

QTreeWidgetItem* CatalogueTree::Child(QTreeWidgetItem* parent, const QString& key) const {
    for (int i = 0; i < parent->childCount(); ++i) {
        if (NodeKey(parent->child(i)) == key) return parent->child(i);
    }
    return nullptr;
}

// Returns the method's node, creating the product and index nodes when they are missing. An
// existing node for the same method id is returned rather than duplicated.
QTreeWidgetItem* CatalogueTree::AddMethodNodes(const QString& product, const QString& index,
                                               const QString& method, int methodId) {
    const QString productKey = kProductPrefix + product;
    QTreeWidgetItem* productNode = nullptr;
    for (int i = 0; i < tree_->topLevelItemCount() && !productNode; ++i) {
        if (NodeKey(tree_->topLevelItem(i)) == productKey) productNode = tree_->topLevelItem(i);
    }
    if (!productNode) {
        // A product created here carries no pending mark, so it is never filled from the store
        // later.
        productNode = NewNode(product, productKey);
        tree_->addTopLevelItem(productNode);
    }
    // The product is filled before anything is added. A later lazy fill would otherwise add a
    // second copy of the index and method.
    FillProductNode(productNode);
    const QString indexKey = kIndexPrefix + product + '_' + index;
    QTreeWidgetItem* indexNode = Child(productNode, indexKey);
    if (!indexNode) {
        indexNode = NewNode(index, indexKey);
        productNode->addChild(indexNode);
    }
    const QString methodKey = kMethodPrefix + QString::number(methodId);
    if (QTreeWidgetItem* existing = Child(indexNode, methodKey)) return existing;
    QTreeWidgetItem* methodNode = NewNode(method, methodKey);
    indexNode->addChild(methodNode);
    return methodNode;
}

}  // namespace tavrix
