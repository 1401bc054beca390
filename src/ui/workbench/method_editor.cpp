// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// The workbench as the editor of analysis methods: the parameters typed into a panel are stored
// as the chosen method's parameters, or as a new method, with its procedure text.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QTextEdit>
#include <QTreeWidget>

#include "data/database.h"
#include "data/value_text.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"
#include "ui/management/frm_method_save_as.h"
#include "ui/management/frm_show_text.h"
#include "ui/workbench/frm_main.h"
#include "ui/workbench/status_panels.h"
#include "ui_frm_main.h"

namespace tavrix {

using data::Filter;
using data::RecordSet;

namespace {
const QString kMethodId = QStringLiteral("方法ID");
const QString kProcedure = QStringLiteral("过程");
}  // namespace

void FrmMain::NewMethod() {
    mnuSaveMethodAs_->setEnabled(true);
    mnuSaveMethod_->setEnabled(false);
    ResetWorkbench();
    mnuCancelNew_->setEnabled(true);
    mnuNewMethod_->setEnabled(false);
}

void FrmMain::CancelNewMethod() {
    mnuSaveMethodAs_->setEnabled(true);
    mnuCancelNew_->setEnabled(false);
    mnuNewMethod_->setEnabled(true);
}

void FrmMain::ShowProcedure() {
    FrmShowText& viewer = FrmShowText::Instance();
    QString procedure;
    if (PositionOnMethod())
        procedure = ValueText(data::Database::Current().Records().methods.Value(kProcedure));
    viewer.SetRichText(procedure);
    viewer.SetOwnerMethod(state_.curMethodId);
    SetTextBoxEditable(viewer.TextBox(), true);
    viewer.show();
    viewer.raise();
}

bool FrmMain::WriteTypeRow() {
    data::StandingRecords& rs = data::Database::Current().Records();
    const QString& type = app_.analysisType;
    int table = -1;
    if (type == QStringLiteral("滴定"))
        table = data::kTitrationTable;
    else if (type == QStringLiteral("重量"))
        table = data::kGravimetricTable;
    else if (type == QStringLiteral("干燥"))
        table = data::kDryingTable;
    else if (type == QStringLiteral("光度"))
        table = data::kPhotometricTable;
    if (table < 0) return false;
    if (table == data::kPhotometricTable && ui_->Combo1->currentIndex() < 0) {
        ShowMessage(QStringLiteral("未设置标线"), QStringLiteral("Tavrix"), MessageIcon::Warning);
        return false;
    }
    // The method's own row of its type table, never a curve row; values assigned by the
    // multiple dialog to the row wait there until now.
    RecordSet& row = rs.typeTables[table];
    if (row.Eof() || row.Value(kMethodId).toInt() != state_.curMethodId) {
        row.SetFilter(Filter::Equals(kMethodId, state_.curMethodId));
        if (row.Eof()) {  // a method without its parameter row gets one
            row.AddNew();
            row.SetValue(kMethodId, state_.curMethodId);
        }
    }
    QString additive = status_->Text(4);
    additive = additive.startsWith(QStringLiteral("附加:")) ? additive.mid(3) : QString();
    row.SetValue(QStringLiteral("附加"), additive);
    const auto number = [](const QString& text) { return QVariant(QVal(text)); };
    if (table == data::kTitrationTable) {
        row.SetValue(QStringLiteral("密度"), number(ui_->TxtP->text()));
        row.SetValue(QStringLiteral("标液ID"), state_.stdSolutionId);
        row.SetValue(QStringLiteral("分析倍数"), number(ui_->Text2->text()));
        row.SetValue(QStringLiteral("空白类型"), ui_->ComSpace->currentText());
        const bool back = !ui_->Text5->text().isEmpty() && !ui_->Combo2->currentText().isEmpty();
        row.SetValue(QStringLiteral("过量标液体积"), back ? number(ui_->Combo2->currentText()) : 0);
        row.SetValue(QStringLiteral("过量标液ID"), back ? state_.excessStdSolutionId : 0);
        row.SetValue(QStringLiteral("空白体积"), number(ui_->Text7->text()));
        row.SetValue(QStringLiteral("计算摩尔量"), number(ui_->Text9->text()));
        row.SetValue(QStringLiteral("计算单位"), ui_->ComUnit->currentText());
    } else if (table == data::kGravimetricTable) {
        row.SetValue(QStringLiteral("分析倍数"), number(ui_->Text10->text()));
        row.SetValue(QStringLiteral("换算系数"), number(ui_->Text11->text()));
        row.SetValue(QStringLiteral("计算单位"), ui_->ComUnit->currentText());
    } else if (table == data::kDryingTable) {
        row.SetValue(QStringLiteral("计算单位"), ui_->ComUnit->currentText());
        row.SetValue(QStringLiteral("计算固形物"), ui_->Check3->isChecked() ? 1 : 0);
        row.SetValue(QStringLiteral("换算系数"), number(ui_->Text30->text()));
    } else {
        row.SetValue(QStringLiteral("标线ID"), ui_->Combo1->currentData().toInt());
        row.SetValue(QStringLiteral("计算单位"), ui_->ComUnit->currentText());
        row.SetValue(QStringLiteral("配制体积"), number(ui_->Text8->text()));
        row.SetValue(QStringLiteral("试样体积"), number(ui_->Text16->text()));
        row.SetValue(QStringLiteral("密度"), number(ui_->TxtP->text()));
    }
    if (!row.Update()) {
        row.Requery();  // the row's changes are discarded
        ShowMessage(QStringLiteral("方法已经存在,没有保存!"), QStringLiteral("Tavrix"),
                    MessageIcon::Warning);
        return false;
    }
    return true;
}

QTreeWidgetItem* FrmMain::AddMethodNodes() {
    QTreeWidget* tree = ui_->TvChem;
    const QString productKey = QStringLiteral("品名_") + state_.curProduct;
    QTreeWidgetItem* product = nullptr;
    for (int i = 0; i < tree->topLevelItemCount() && !product; ++i) {
        if (tree->topLevelItem(i)->data(0, Qt::UserRole).toString() == productKey)
            product = tree->topLevelItem(i);
    }
    if (!product) {
        product = new QTreeWidgetItem(tree, QStringList{state_.curProduct});
        product->setData(0, Qt::UserRole, productKey);
    }
    FillProductNode(product);
    const QString indexKey = QStringLiteral("指标_") + state_.curProduct + '_' + state_.curIndex;
    QTreeWidgetItem* index = nullptr;
    for (int i = 0; i < product->childCount() && !index; ++i) {
        if (product->child(i)->data(0, Qt::UserRole).toString() == indexKey)
            index = product->child(i);
    }
    if (!index) {
        index = new QTreeWidgetItem(product, QStringList{state_.curIndex});
        index->setData(0, Qt::UserRole, indexKey);
    }
    const QString methodKey = QStringLiteral("方法_") + QString::number(state_.curMethodId);
    for (int i = 0; i < index->childCount(); ++i) {
        if (index->child(i)->data(0, Qt::UserRole).toString() == methodKey) return index->child(i);
    }
    auto* method = new QTreeWidgetItem(index, QStringList{state_.curMethod});
    method->setData(0, Qt::UserRole, methodKey);
    return method;
}

void FrmMain::SaveMethod() {
    mnuNewMethod_->setEnabled(true);
    data::StandingRecords& rs = data::Database::Current().Records();
    if (PositionOnMethod()) {
        FrmShowText& viewer = FrmShowText::Instance();
        // Only the chosen method's own procedure is stored: the viewer may hold other text.
        if (viewer.OwnerMethod() == state_.curMethodId)
            rs.methods.SetValue(kProcedure, viewer.RichText());
        // The panel the parameters were typed into is the method's analysis type from now on.
        rs.methods.SetValue(QStringLiteral("分析类别"), app_.analysisType);
        rs.methods.Update();
    }
    if (!WriteTypeRow()) return;
    ShowSavedMethod();
}

void FrmMain::ShowSavedMethod() {
    QTreeWidgetItem* node = AddMethodNodes();
    methodSaved_ = true;
    ui_->TvChem->setCurrentItem(node);
    TvChem_NodeClick(node);  // reloads the panel from what was stored
    ui_->TvChem->scrollToItem(node);
    mnuCancelNew_->setEnabled(false);
}

void FrmMain::SaveMethodAs() {
    mnuNewMethod_->setEnabled(true);
    methodSaved_ = false;
    data::StandingRecords& rs = data::Database::Current().Records();
    SaveAsRequest request;
    request.analysisType = app_.analysisType;
    request.product = state_.curProduct;
    request.index = state_.curIndex;
    request.method = state_.curMethod;
    FrmShowText& viewer = FrmShowText::Instance();
    if (PositionOnMethod()) {
        request.limit = ValueText(rs.methods.Value(QStringLiteral("指标值")));
        request.sampleAmount = rs.methods.Value(QStringLiteral("样品量"));
        request.procedureHtml = viewer.OwnerMethod() == state_.curMethodId
                                    ? viewer.RichText()
                                    : ValueText(rs.methods.Value(kProcedure));
    } else if (viewer.OwnerMethod() == state_.curMethodId) {
        request.procedureHtml = viewer.RichText();
    }
    const SaveAsResult result = FrmMethodSaveAs::Run(request, this);
    if (!result.saved) return;

    status_->SetText(1, result.StandardPanel());
    status_->SetText(2, result.SamplePanel());
    status_->SetText(4, result.AdditivePanel());
    state_.curProduct = result.product;
    state_.curIndex = result.index;
    state_.curMethod = result.method;
    state_.curMethodId = result.methodId;
    // The dialog wrote through its own record sets.
    rs.products.Requery();
    rs.methods.Requery();
    PositionOnMethod();
    viewer.SetOwnerMethod(result.methodId);
    if (!WriteTypeRow()) return;
    ShowSavedMethod();
}

}  // namespace tavrix
