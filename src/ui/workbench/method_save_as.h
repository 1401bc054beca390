// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// "方法另存为": stores the workbench's current method as a new catalogue entry under a product,
// index and method name the user chooses, adding the product to 品名表 when it is new.
//
// How the workbench uses it ("方法另存为" menu command):
//   1. Fill a SaveAsRequest from its own state: analysisType = AppState::analysisType,
//      product/index/method = WorkbenchState::curProduct/curIndex/curMethod, limit = 指标值 and
//      sampleAmount = 样品量 of the chosen method's 分析方法表 row, procedureHtml = the procedure
//      rich text held by the text viewer (stored as 过程).
//   2. Call FrmMethodSaveAs::Run(request, this) (or construct, exec() and read Result()).
//   3. When Result().saved is false the command ends: nothing was stored.
//   4. Otherwise the dialog has added the 分析方法表 row (and the 品名表 row of a new product) and
//      the workbench:
//      - sets status panel 1 to StandardPanel(), panel 2 to SamplePanel(), panel 4 to
//        AdditivePanel();
//      - takes the new method (methodId) as the chosen one;
//      - appends the detail row of its analysis type with 方法ID = methodId and 附加 = additive,
//        writes the panel's parameters into it, and adds the product, index and method nodes
//        (product, index, method of the result) to the catalogue tree.
// The dialog itself never touches the main window or its record sets.

#include <QDialog>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

#include "engine/analysis/analysis_type.h"

class QComboBox;
class QPushButton;

namespace Ui {
class FrmMethodSaveAs;
}

namespace tavrix {

// What the workbench hands the dialog before showing it.
struct SaveAsRequest {
    std::optional<AnalysisType> analysisType;  // stored as 分析类别
    QString product;        // preset of the product box; empty: the first listed product
    QString index;          // preset of the index box
    QString method;         // preset of the method box
    QString limit;          // preset of the limit text (指标值)
    QVariant sampleAmount;  // preset of the sample amount; null or invalid keeps "1"
    QString procedureHtml;  // the procedure as Qt rich text; stored as 过程
};

// What the dialog reports after it closes. Everything but `saved` is set only after a save.
struct SaveAsResult {
    bool saved = false;  // true only after the method row was stored
    int methodId = 0;    // 方法ID of the new 分析方法表 row
    int indexId = 0;     // its 指标ID
    QString product, index, method, limit;
    QString standard;      // the standard-number box (shown on status panel 1)
    QString sampleAmount;  // the sample-amount box as typed (status panel 2)
    QString additive;      // the additional-formula box (status panel 4; the detail row's 附加)

    QString StandardPanel() const { return QStringLiteral("标准:") + standard; }
    QString SamplePanel() const { return QStringLiteral("样品量:") + sampleAmount; }
    QString AdditivePanel() const { return QStringLiteral("附加:") + additive; }
};

class FrmMethodSaveAs : public QDialog {
    Q_OBJECT
  public:
    // The fixed list of method names offered in the method box.
    static const QStringList& MethodNames();

    explicit FrmMethodSaveAs(const SaveAsRequest& request, QWidget* parent = nullptr);
    ~FrmMethodSaveAs() override;

    // Shows the dialog modally and returns what it did.
    static SaveAsResult Run(const SaveAsRequest& request, QWidget* parent = nullptr);

    const SaveAsResult& Result() const { return result_; }
    // True while the product box names a product 品名表 already holds (indicator red).
    bool ProductExists() const { return productExists_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ConnectControls();
    void ProductChosen();
    // Looks the product up in 品名表: indicator and standard number.
    void CheckProduct();
    void SetIndicator(bool productExists);
    void CategoryChosen();
    void GradeChosen();
    void PrefixChosen();
    void SymbolClicked(int which);
    void LimitChanged();
    void StepLimit(double step);
    void StepSampleAmount(double step);
    void Save();

    std::unique_ptr<Ui::FrmMethodSaveAs> ui_;
    SaveAsRequest request_;
    SaveAsResult result_;
    bool productExists_ = false;
    // The product box's text was only confirmed (focus left, Enter): Qt then reports a matching
    // entry as chosen, which must not refill the index list.
    bool productEditEnded_ = false;
};

}  // namespace tavrix
