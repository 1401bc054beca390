// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/management/method_manager.h"

#include <QHash>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <cmath>

#include "data/value_text.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"
#include "ui_method_manager.h"

namespace tavrix {
namespace {

// Each list keeps the id of its row under this role, and products also keep their row key.
constexpr int kPositionRole = Qt::UserRole;    // 品名ID of a product, 指标ID, 方法ID
constexpr int kRowKeyRole = Qt::UserRole + 1;  // the product's database row

// Values follow the order of the cmdMove_0 to cmdMove_4 buttons, since the constructor passes each
// button's index to Move.
enum Move { kUp = 0, kDown, kFirst, kLast, kToPosition };

data::RowKey RowKeyOf(const QListWidgetItem* product) {
    return product->data(kRowKeyRole).value<data::RowKey>();
}

void ReportWriteFailure(const QString& what, const QString& error) {
    ShowMessage(what + QStringLiteral("没有保存到数据库！\n") + error, QStringLiteral("提示"),
                MessageIcon::Critical);
}

}  // namespace

FrmMethodManager::FrmMethodManager(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::FrmMethodManager>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("FrmWayMangt"));
    ApplyFormColors(this);
    SetTextBoxEditable(ui_->Text1, false);

    // Button i calls Move(i): 0 up, 1 down, 2 first, 3 last, 4 to a typed position.
    QPushButton* moves[] = {ui_->cmdMove_0, ui_->cmdMove_1, ui_->cmdMove_2, ui_->cmdMove_3,
                            ui_->cmdMove_4};
    for (int i = 0; i < 5; ++i) {
        connect(moves[i], &QPushButton::clicked, this, [this, i] { Move(i); });
    }
    connect(ui_->CmdSelAll_0, &QPushButton::clicked, this, [this] { SelectAll(true); });
    connect(ui_->CmdSelAll_1, &QPushButton::clicked, this, [this] { SelectAll(false); });
    connect(ui_->CmdDel, &QPushButton::clicked, this, &FrmMethodManager::Delete);
    connect(ui_->Command1, &QPushButton::clicked, this, &FrmMethodManager::SortByName);
    connect(ui_->Command2, &QPushButton::clicked, this, &FrmMethodManager::Save);
    connect(ui_->Command3, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->List1, &QListWidget::currentRowChanged, this, &FrmMethodManager::ProductSelected);
    connect(ui_->List2, &QListWidget::currentRowChanged, this, &FrmMethodManager::IndexSelected);
    // The delete command follows the selection of whichever list the chosen scope names.
    connect(ui_->List3, &QListWidget::currentRowChanged, this,
            &FrmMethodManager::UpdateDeleteCommand);
    for (QRadioButton* option : {ui_->Option1_0, ui_->Option1_1, ui_->Option1_2}) {
        connect(option, &QRadioButton::toggled, this, &FrmMethodManager::UpdateDeleteCommand);
    }
    FormLoad();
}

FrmMethodManager::~FrmMethodManager() = default;

void FrmMethodManager::FormLoad() {
    // The method scope is chosen first.
    ui_->Option1_2->setChecked(true);
    FillProducts(data::CatalogueProducts(data::ProductOrder::ByPosition));
    SelectProduct(ui_->List1->count() > 0 ? 0 : -1);
}

void FrmMethodManager::FillProducts(const QVector<data::ProductRow>& rows) {
    // Blocked so that clearing and refilling do not run ProductSelected at each change.
    const QSignalBlocker blocker(ui_->List1);
    ui_->List1->clear();
    for (const data::ProductRow& row : rows) {
        auto* item = new QListWidgetItem(row.name, ui_->List1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(row.shown ? Qt::Checked : Qt::Unchecked);
        item->setData(kPositionRole, row.position);
        item->setData(kRowKeyRole, QVariant::fromValue(row.key));
    }
}

void FrmMethodManager::SelectProduct(int row) {
    {
        const QSignalBlocker blocker(ui_->List1);
        // ProductSelected runs once, explicitly, even when the row is unchanged, so the index and
        // method lists are always rebuilt.
        ui_->List1->setCurrentRow(row);
    }
    ProductSelected();
}

void FrmMethodManager::ProductSelected() {
    const int row = ui_->List1->currentRow();
    // Text1 shows the 1-based position; with no selection row -1 shows 0.
    ui_->Text1->setText(ValueText(row + 1));
    {
        const QSignalBlocker block2(ui_->List2);
        const QSignalBlocker block3(ui_->List3);
        ui_->List2->clear();
        ui_->List3->clear();
        // methods_ holds every method row of the product; List2 and List3 are both built from it.
        methods_.clear();
        if (row >= 0) {
            methods_ = data::ProductMethods(ui_->List1->item(row)->text());
            QSet<QString> listed;
            for (const data::MethodRow& m : methods_) {
                // An index is listed once, however many of its methods the product has.
                if (listed.contains(m.index)) continue;
                listed.insert(m.index);
                auto* item = new QListWidgetItem(m.index, ui_->List2);
                item->setData(kPositionRole, m.indexId);
            }
        }
        // Row 0 is set while List2 is blocked, so IndexSelected is called explicitly below.
        if (ui_->List2->count() > 0) ui_->List2->setCurrentRow(0);
    }
    if (ui_->List2->count() > 0) IndexSelected();
    UpdateMoveCommands();
    UpdateDeleteCommand();
}

void FrmMethodManager::IndexSelected() {
    {
        const QSignalBlocker blocker(ui_->List3);
        ui_->List3->clear();
        if (QListWidgetItem* index = ui_->List2->currentItem()) {
            for (const data::MethodRow& m : methods_) {
                // Methods are matched to the index by its text, not by its id.
                if (m.index != index->text()) continue;
                auto* item = new QListWidgetItem(m.method, ui_->List3);
                item->setData(kPositionRole, m.id);
            }
        }
        // No method starts selected, so in the method scope delete waits for the user's choice.
        ui_->List3->setCurrentRow(-1);
    }
    UpdateDeleteCommand();
}

void FrmMethodManager::UpdateMoveCommands() {
    const int row = ui_->List1->currentRow();
    const int last = ui_->List1->count() - 1;
    const bool selected = row >= 0;
    // Up and first need a row above, down and last a row below, to-position only a selection. With
    // 3 products and row 2 selected, up and first are enabled and down and last are not.
    ui_->cmdMove_0->setEnabled(selected && row > 0);
    ui_->cmdMove_2->setEnabled(selected && row > 0);
    ui_->cmdMove_1->setEnabled(selected && row < last);
    ui_->cmdMove_3->setEnabled(selected && row < last);
    ui_->cmdMove_4->setEnabled(selected);
}

int FrmMethodManager::CurrentScope() const {
    // Option1_0 picks the product scope, Option1_1 the index scope, and anything else the method
    // scope.
    if (ui_->Option1_0->isChecked()) return kProductScope;
    if (ui_->Option1_1->isChecked()) return kIndexScope;
    return kMethodScope;
}

QListWidget* FrmMethodManager::ScopeList(int scope) const {
    switch (scope) {
        case kProductScope:
            return ui_->List1;
        case kIndexScope:
            return ui_->List2;
        default:
            return ui_->List3;
    }
}

void FrmMethodManager::UpdateDeleteCommand() {
    ui_->CmdDel->setEnabled(ScopeList(CurrentScope())->currentRow() >= 0);
}

void FrmMethodManager::Move(int how) {
    QListWidget* list = ui_->List1;
    const int row = list->currentRow();
    const int count = list->count();
    if (row < 0) return;
    int target = row;
    switch (how) {
        case kUp:
            target = row - 1;
            break;
        case kDown:
            target = row + 1;
            break;
        case kFirst:
            target = 0;
            break;
        case kLast:
            target = count - 1;
            break;
        case kToPosition: {
            const std::optional<QString> answer = Prompt().Input(
                QStringLiteral("请输入要变更到的位置号,不能大于当前项数") + ValueText(count),
                QStringLiteral("指定位置"), QStringLiteral("0"));
            if (!answer) return;  // the user cancelled the box: nothing to do, nothing to report
            const double position = QVal(*answer);
            // Only a whole number from 1 to count is taken. With 5 products, "3" gives target 2,
            // while "2.5", "0" and "6" are refused.
            if (position != std::floor(position) || position < 1 || position > count) {
                ShowMessage(QStringLiteral("输入的数字不符合要求!"), QStringLiteral("Tavrix"),
                            MessageIcon::None);
                return;
            }
            target = static_cast<int>(position) - 1;
            break;
        }
        default:
            return;
    }
    // Covers up from the first row and down from the last.
    if (target < 0 || target >= count) return;
    {
        const QSignalBlocker blocker(list);
        // The target indexes the list after the take. Moving row 1 of 4 to the last row leaves 3
        // items, and inserting at 3 puts the item at the end.
        QListWidgetItem* item = list->takeItem(row);
        list->insertItem(target, item);
    }
    // Reselects the moved product and rebuilds its indexes, methods and move commands.
    SelectProduct(target);
    list->setFocus();
}

void FrmMethodManager::SortByName() {
    const PromptAnswer answer =
        Prompt().Message(QStringLiteral("按品名排序后，不能恢复到当前排序，确定要进行吗?"),
                         QStringLiteral("品名排序"), MessageIcon::Warning, PromptButtons::YesNo);
    if (answer != PromptAnswer::Yes) return;
    // Check marks the user changed are kept: like the order, they wait for "保存".
    QHash<data::RowKey, Qt::CheckState> marks;
    for (int i = 0; i < ui_->List1->count(); ++i) {
        const QListWidgetItem* item = ui_->List1->item(i);
        marks.insert(RowKeyOf(item), item->checkState());
    }
    // Reloading from the store replaces any unsaved order with the name order.
    FillProducts(data::CatalogueProducts(data::ProductOrder::ByName));
    for (int i = 0; i < ui_->List1->count(); ++i) {
        QListWidgetItem* item = ui_->List1->item(i);
        const auto mark = marks.constFind(RowKeyOf(item));
        if (mark != marks.constEnd()) item->setCheckState(*mark);
    }
    // The last product in the new order is selected.
    SelectProduct(ui_->List1->count() - 1);
}

void FrmMethodManager::SelectAll(bool shown) {
    if (ui_->List1->count() == 0) return;
    QString error;
    // Unlike the order and the check marks, this is written to the database at once.
    if (!data::SetAllProductsShown(shown, &error)) {
        ReportWriteFailure(QStringLiteral("品名的显示状态"), error);
        return;
    }
    changed_ = true;
    for (int i = 0; i < ui_->List1->count(); ++i) {
        QListWidgetItem* item = ui_->List1->item(i);
        item->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
        // The stored row changed, and a row known by its values is found by the new ones.
        item->setData(kRowKeyRole,
                      QVariant::fromValue(data::ProductKeyAfterShown(RowKeyOf(item), shown)));
    }
}

void FrmMethodManager::Delete() {
    const int scope = CurrentScope();
    const QListWidgetItem* chosen = ScopeList(scope)->currentItem();
    if (!chosen) return;
    static const QString kWhat[] = {QStringLiteral("品名："), QStringLiteral("指标："),
                                    QStringLiteral("方法：")};
    const QString text = QStringLiteral("你将要删除") + kWhat[scope] + chosen->text() +
                         QStringLiteral(
                             "\n    删除后将无法恢复，并且没有方法的指标\n"
                             "和没有指标的品名将自动删除！");
    if (Prompt().Message(text, QStringLiteral("警告"), MessageIcon::Warning,
                         PromptButtons::OkCancel) != PromptAnswer::Ok)
        return;
    switch (scope) {
        case kProductScope:
            DelMatter();
            break;
        case kIndexScope:
            DelZB();
            break;
        default:
            DelMethod();
            break;
    }
}

bool FrmMethodManager::DeleteMethodIds(const QVector<int>& ids) {
    QListWidgetItem* product = ui_->List1->currentItem();
    // Returns false and deletes nothing when no product is selected or no ids are given.
    if (!product || ids.isEmpty()) return false;
    QVector<data::MethodRow> remaining;
    for (const data::MethodRow& m : methods_) {
        // remaining is built before the write; methods_ takes it only after the write succeeds.
        if (!ids.contains(m.id)) remaining << m;
    }
    // The product goes in the same transaction as its last method, so no product is ever left
    // behind without methods, nor a method without its product.
    const data::RowKey productKey = remaining.isEmpty() ? RowKeyOf(product) : data::RowKey();
    QString error;
    if (!data::DeleteMethods(ids, productKey, &error)) {
        ReportWriteFailure(QStringLiteral("删除"), error);
        return false;
    }
    changed_ = true;
    methods_ = remaining;
    return true;
}

void FrmMethodManager::DelMethod() {
    QListWidgetItem* method = ui_->List3->currentItem();
    // The list item goes only after the database delete succeeds.
    if (!method || !DeleteMethodIds({method->data(kPositionRole).toInt()})) return;
    {
        const QSignalBlocker blocker(ui_->List3);
        delete ui_->List3->takeItem(ui_->List3->row(method));
        ui_->List3->setCurrentRow(-1);
    }
    // DropEmptied removes the index when it has no methods left, and the product when it has no
    // indexes left.
    DropEmptied();
}

void FrmMethodManager::DelZB() {
    // Deleting an index deletes every method listed under it.
    if (ui_->List3->count() == 0) return;
    QVector<int> ids;
    for (int i = 0; i < ui_->List3->count(); ++i) {
        ids << ui_->List3->item(i)->data(kPositionRole).toInt();
    }
    if (!DeleteMethodIds(ids)) return;
    {
        const QSignalBlocker blocker(ui_->List3);
        ui_->List3->clear();
    }
    DropEmptied();
}

void FrmMethodManager::DelMatter() {
    if (ui_->List2->count() == 0) return;
    QVector<int> ids;
    // Every method of the product is deleted, so remaining is empty and the product row goes in
    // the same write.
    for (const data::MethodRow& m : methods_) ids << m.id;
    if (!DeleteMethodIds(ids)) return;
    {
        const QSignalBlocker block2(ui_->List2);
        const QSignalBlocker block3(ui_->List3);
        ui_->List3->clear();
        ui_->List2->clear();
    }
    DropEmptied();
}

void FrmMethodManager::DropEmptied() {
    // An index whose method list is now empty is removed.
    if (ui_->List3->count() == 0 && ui_->List2->currentRow() >= 0) {
        const QSignalBlocker blocker(ui_->List2);
        delete ui_->List2->takeItem(ui_->List2->currentRow());
        ui_->List2->setCurrentRow(-1);
    }
    // A product with no indexes left is removed, and SelectProduct(-1) empties the other lists and
    // updates the commands.
    if (ui_->List2->count() == 0 && ui_->List1->currentRow() >= 0) {
        {
            const QSignalBlocker blocker(ui_->List1);
            delete ui_->List1->takeItem(ui_->List1->currentRow());
        }
        SelectProduct(-1);
        return;
    }
    UpdateDeleteCommand();
}

void FrmMethodManager::Save() {
    QVector<data::ProductPlace> places;
    for (int i = 0; i < ui_->List1->count(); ++i) {
        const QListWidgetItem* item = ui_->List1->item(i);
        // Each product's row key and check mark, in the order shown.
        places.append({RowKeyOf(item), item->checkState() == Qt::Checked});
    }
    QString error;
    if (!data::StoreProductOrder(places, &error)) {
        // The window stays open with the order the user made, so nothing is lost.
        ReportWriteFailure(QStringLiteral("品名顺序"), error);
        return;
    }
    // Both flags are set before accept closes the window.
    saved_ = true;
    changed_ = true;
    accept();
}

}  // namespace tavrix
