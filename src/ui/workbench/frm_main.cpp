// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/workbench/frm_main.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QToolBar>
#include <QToolTip>
#include <QTreeWidget>
#include <cmath>

#include "data/database.h"
#include "data/record_helpers.h"
#include "data/value_text.h"
#include "engine/analysis/photometric.h"
#include "engine/analysis/result_rules.h"
#include "engine/analysis/titration.h"
#include "engine/analysis/weighing.h"
#include "engine/number/number_text.h"
#include "ui/chem/chem_windows.h"
#include "ui/common/list_helpers.h"
#include "ui/common/options.h"
#include "ui/common/prompt.h"
#include "ui/common/spreadsheet.h"
#include "ui/common/window_helpers.h"
#include "ui/management/frm_dd_set_k.h"
#include "ui/management/frm_dd_set_ry.h"
#include "ui/management/frm_edit_zb.h"
#include "ui/management/frm_show_text.h"
#include "ui/workbench/result_grid.h"
#include "ui/workbench/status_panels.h"
#include "ui_frm_main.h"

namespace tavrix {

using data::Filter;
using data::RecordSet;

namespace {

constexpr double kWindowWidthTwips = 10830;
constexpr double kWindowHeightTwips = 6750;

const QString kProductPrefix = QStringLiteral("品名_");
const QString kIndexPrefix = QStringLiteral("指标_");
const QString kMethodPrefix = QStringLiteral("方法_");
const QString kSampleGrams = QStringLiteral("试样(g)");
const QString kSampleMl = QStringLiteral("试样(ml)");
const QString kStdConcentration = QStringLiteral("标液浓度(mol/L)");
const QString kExcessConcentration = QStringLiteral("过量标液浓度(mol/L)");

const QString F_Product = QStringLiteral("品名");
const QString F_Index = QStringLiteral("指标");
const QString F_Method = QStringLiteral("方法");
const QString F_MethodId = QStringLiteral("方法ID");
const QString F_Unit = QStringLiteral("计算单位");
const QString F_Additive = QStringLiteral("附加");
const QString F_Density = QStringLiteral("密度");

QString NodeKey(const QTreeWidgetItem* node) { return node->data(0, Qt::UserRole).toString(); }

}  // namespace

FrmMain::FrmMain(const QString& dataFolder, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::FrmMain>()), dataFolder_(dataFolder) {
    ui_->setupUi(this);
    SetUpNames();
    grid_ = std::make_unique<ResultGrid>(ui_->TableZb);
    status_ = new StatusPanels(ui_->sbBar);
    SetUpMenus();
    ConnectControls();
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    ui_->Check1->setVisible(false);  // records whether the curve is dual-wavelength; never shown
    ui_->TvChem->setMinimumWidth(TwipsToPixels(2400, this));
    ui_->TvChem->setMaximumWidth(TwipsToPixels(2400, this));
    ui_->TableZb->setMinimumHeight(TwipsToPixels(2200, this));
    ui_->TableZb->setMaximumHeight(TwipsToPixels(2200, this));
    CompactControls();
    ApplyFixedSize();
}

FrmMain::~FrmMain() = default;

void FrmMain::SetUpNames() {
    setObjectName(QStringLiteral("frmMain"));
    // Controls whose names hold Chinese carry an ASCII name in the form.
    ui_->TableZb->setObjectName(QStringLiteral("Table指标"));
}

void FrmMain::ConnectControls() {
    connect(ui_->TvChem, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* node) { FillProductNode(node); });
    connect(ui_->TvChem, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { TvChem_NodeClick(node); });
    // Moving through the tree with the keyboard chooses nodes as a click does.
    connect(
        ui_->TvChem, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem* node, QTreeWidgetItem*) {
            if (node && QGuiApplication::mouseButtons() == Qt::NoButton && ui_->TvChem->hasFocus())
                TvChem_NodeClick(node);
        });

    connect(ui_->ComUnit, &QComboBox::activated, this, [this] { UnitChanged(); });
    ui_->ComUnit->installEventFilter(this);
    connect(ui_->Combo2, &QComboBox::activated, this, [this] { ExcessVolumeClicked(); });
    connect(ui_->ComSpace, &QComboBox::activated, this, [this] { BlankTypeClicked(); });
    connect(ui_->CmdUnitChange, &QPushButton::clicked, this,
            [this] { ToggleSampleUnit(ui_->Label4_1); });
    connect(ui_->Command1, &QPushButton::clicked, this,
            [this] { ToggleSampleUnit(ui_->Label4_11); });
    connect(ui_->Combo1, &QComboBox::activated, this, [this] { CurveChosen(); });
    connect(ui_->Check1, &QCheckBox::toggled, this, [this](bool on) { DualWavelengthChanged(on); });
    connect(ui_->VScroll1, &QScrollBar::valueChanged, this, [this](int v) {
        app_.decimalDigits = v;
        ui_->Txsd->setText(QString::number(v));
    });

    connect(ui_->Command4_0, &QPushButton::clicked, this, [this] { StepReplicate(-1); });
    connect(ui_->Command4_1, &QPushButton::clicked, this, [this] { StepReplicate(+1); });
    connect(ui_->Check3, &QCheckBox::clicked, this, [this](bool solids) {
        status_->SetText(3, solids ? QStringLiteral("固形物:") : QStringLiteral("挥发量:"));
    });
    connect(status_, &StatusPanels::doubleClicked, this,
            [this](int panel) { StatusPanelDoubleClicked(panel); });

    // Buttons that fetch a value from a helper dialog.
    connect(ui_->CmdDDSetBy, &QPushButton::clicked, this, [this] {
        if (const auto id = SelectStdSolution(ui_->Text3, ui_->Label4_3))
            state_.stdSolutionId = *id;
    });
    connect(ui_->CmdDDsetBy2, &QPushButton::clicked, this, [this] {
        if (const auto id = SelectStdSolution(ui_->Text5, ui_->Label4_6))
            state_.excessStdSolutionId = *id;
    });
    const auto setMultiple = [this] {
        SetAnalysisMultiple(ui_->Text10, ui_->Text2,
                            data::Database::Current().Records().typeTables[data::kTitrationTable]);
    };
    connect(ui_->CmdDDSetK, &QPushButton::clicked, this, setMultiple);
    connect(ui_->CmdGetK, &QPushButton::clicked, this, setMultiple);
    connect(ui_->CmdSelBy, &QPushButton::clicked, this, [this] {
        const double weight = PickFormulaWeight();
        if (weight != 0) ui_->Text9->setText(QFormatNum(weight, 2));
    });
    for (QPushButton* b :
         {ui_->CmdDDSetBy, ui_->CmdDDsetBy2, ui_->CmdDDSetK, ui_->CmdGetK, ui_->CmdSelBy})
        b->setEnabled(true);

    // Double-clicks on the measured boxes estimate them from the limit.
    for (QWidget* w : {static_cast<QWidget*>(ui_->Text4), static_cast<QWidget*>(ui_->Text1),
                       static_cast<QWidget*>(ui_->Text13), static_cast<QWidget*>(ui_->Text14),
                       static_cast<QWidget*>(ui_->Text22), static_cast<QWidget*>(ui_->Text29),
                       static_cast<QWidget*>(ui_->Label3)})
        w->installEventFilter(this);

    ui_->TableZb->viewport()->installEventFilter(this);
    connect(ui_->TableZb, &QTableWidget::currentCellChanged, this, [this] { GridCellChanged(); });
}

void FrmMain::CompactControls() {
    // The workbench keeps its classic fixed size: boxes and buttons one text line high, so that
    // the largest panel fits above the result grid.
    const int line = fontMetrics().height() + 6;
    for (QWidget* w : ui_->centralwidget->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QPushButton*>(w))
            w->setFixedHeight(line);
    }
    ui_->VScroll1->setFixedSize(fontMetrics().height(), line);
    // The caption-less label only needs to be there to be double-clicked.
    ui_->Label3->setFixedHeight(4);
}

void FrmMain::ApplyFixedSize() {
    setFixedSize(TwipsToPixels(kWindowWidthTwips, this), TwipsToPixels(kWindowHeightTwips, this));
}

QLineEdit* FrmMain::Box(const char* name) const {
    return findChild<QLineEdit*>(QString::fromLatin1(name));
}

QWidget* FrmMain::Control(const QString& name) const { return findChild<QWidget*>(name); }

// ---------------------------------------------------------------------------------------------
// Start-up and shut-down

void FrmMain::FormLoad() {
    ApplyFormColors(this);
    ShowAnalysisPanel(kTitrationPanel);
    SetTextBoxEditable(ui_->txtCount, false);
    SetTextBoxEditable(ui_->Txsd, false);

    // Centred on the screen, without a maximise button.
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    show();
    app_.decimalDigits = 2;
    ui_->VScroll1->setValue(2);
    ui_->Txsd->setText(QStringLiteral("2"));
    state_.replicateNo = 1;
    app_.designMenuShown = false;

    ui_->centralwidget->layout()->activate();
    grid_->SetColumnWidths();

    {
        const QSignalBlocker block(ui_->ComUnit);
        ui_->ComUnit->clear();
        ui_->ComUnit->addItems({QStringLiteral("%"), QStringLiteral("g/L"), QStringLiteral("mol/L"),
                                QStringLiteral("mg/L")});
        ui_->ComUnit->setCurrentIndex(0);
    }
    UnitChanged();
    ui_->ComSpace->setCurrentIndex(0);

    data::Database& db = data::Database::Current();
    const QString folder = dataFolder_.isEmpty() ? data::Database::DefaultFolder() : dataFolder_;
    if (!db.Open(folder)) {
        ShowError(QStringLiteral("无法打开化学资料库: ") + db.LastError());
    }
    app_.appFolder = db.Folder();
    SetProgramFolder(db.Folder());

    app_.methodLoaded = false;
    LoadData();
    SyncToolbarButtons();
    setWindowTitle(QStringLiteral("Tavrix"));
    if (QTreeWidgetItem* first = ui_->TvChem->topLevelItem(0)) {
        ui_->TvChem->setCurrentItem(first);
        TvChem_NodeClick(first);
    }
}

void FrmMain::closeEvent(QCloseEvent* event) {
    OpenWindows::Instance().CloseAllExcept(this);
    event->accept();
}

void FrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (!isMaximized() && !isMinimized()) {
        const QSize fixed(TwipsToPixels(kWindowWidthTwips, this),
                          TwipsToPixels(kWindowHeightTwips, this));
        if (size() != fixed) resize(fixed);
    }
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == ui_->Text4)
            RunEstimate(EstimateKind::TitrantVolume);
        else if (watched == ui_->Text1)
            RunEstimate(EstimateKind::SampleAmount);
        else if (watched == ui_->Text13)
            RunEstimate(EstimateKind::Precipitate);
        else if (watched == ui_->Text14 || watched == ui_->Text22)
            RunEstimate(EstimateKind::DryingMass);
        else if (watched == ui_->Text29)
            RunEstimate(EstimateKind::Absorbance);
        else if (watched == ui_->Label3)
            ToggleDesignMenu();
    }
    if (watched == ui_->TableZb->viewport() && event->type() == QEvent::MouseButtonRelease) {
        GridMouseUp(static_cast<QMouseEvent*>(event)->button());
    } else if (watched == ui_->ComUnit && unitLocked_) {
        // A locked unit list shows its entry but takes no choice from the user.
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::Wheel:
                return true;
            default:
                break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Catalogue

namespace {
// Marks a product node whose index and method nodes are not built yet.
constexpr int kPendingRole = Qt::UserRole + 1;
}  // namespace

void FrmMain::LoadData() {
    QTreeWidget* tree = ui_->TvChem;
    tree->clear();
    data::StandingRecords& rs = data::Database::Current().Records();
    rs.products.Open(QStringLiteral("品名表"), QStringLiteral("品名ID"));

    const QStringList products = data::ShownProducts();
    if (products.isEmpty()) return;
    rs.methods.Open(QStringLiteral("分析方法表"), F_Product);
    // A big catalogue holds tens of thousands of methods: a product's index and method nodes
    // are built when it is first opened or chosen.
    const QSet<QString> withMethods = data::ProductsWithShownMethods();
    QSet<QString> seen;
    QList<QTreeWidgetItem*> roots;
    for (const QString& product : products) {
        if (seen.contains(product)) continue;  // a second row of one product adds nothing
        seen.insert(product);
        auto* node = new QTreeWidgetItem(QStringList{product});
        node->setData(0, Qt::UserRole, kProductPrefix + product);
        if (withMethods.contains(product)) {
            node->setData(0, kPendingRole, true);
            node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        }
        roots << node;
    }
    tree->addTopLevelItems(roots);
}

void FrmMain::FillProductNode(QTreeWidgetItem* productNode) {
    if (!productNode || !productNode->data(0, kPendingRole).toBool()) return;
    productNode->setData(0, kPendingRole, QVariant());
    productNode->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    const QString product = productNode->text(0);
    QHash<QString, QTreeWidgetItem*> indexNodes;
    for (const data::CatalogueMethod& m : data::ShownMethods(product)) {
        QTreeWidgetItem*& indexNode = indexNodes[m.index];
        if (!indexNode) {
            indexNode = new QTreeWidgetItem(productNode, QStringList{m.index});
            indexNode->setData(0, Qt::UserRole, kIndexPrefix + product + '_' + m.index);
        }
        auto* methodNode = new QTreeWidgetItem(indexNode, QStringList{m.method});
        methodNode->setData(0, Qt::UserRole, kMethodPrefix + QString::number(m.id));
    }
}

QTreeWidgetItem* FrmMain::FindNode(const QString& key) const {
    QTreeWidget* tree = ui_->TvChem;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* product = tree->topLevelItem(i);
        if (NodeKey(product) == key) return product;
    }
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* product = tree->topLevelItem(i);
        const_cast<FrmMain*>(this)->FillProductNode(product);
        for (int j = 0; j < product->childCount(); ++j) {
            QTreeWidgetItem* index = product->child(j);
            if (NodeKey(index) == key) return index;
            for (int k = 0; k < index->childCount(); ++k) {
                if (NodeKey(index->child(k)) == key) return index->child(k);
            }
        }
    }
    return nullptr;
}

void FrmMain::TvChem_NodeClick(QTreeWidgetItem* node) {
    if (!node) return;
    mnuEditZb_->setEnabled(false);
    mnuSaveMethod_->setEnabled(false);
    mnuSaveMethodAs_->setEnabled(false);
    state_.pickedValue = 0.0f;
    const QString key = NodeKey(node);
    if (key.startsWith(kProductPrefix)) FillProductNode(node);
    if (key.startsWith(kProductPrefix))
        ProductClick(node);
    else if (key.startsWith(kIndexPrefix))
        IndexClick(node);
    else if (key.startsWith(kMethodPrefix))
        MethodClick(node);
}

void FrmMain::ProductClick(QTreeWidgetItem* node) {
    ui_->txtCount->setText(QStringLiteral("1"));
    GridMouseUp(Qt::LeftButton);
    state_.curProduct = node->text(0);
    ResetWorkbench();
    if (node->childCount() == 0) return;

    data::StandingRecords& rs = data::Database::Current().Records();
    rs.products.SetFilter(Filter::Equals(F_Product, state_.curProduct));
    rs.products.MoveFirst();
    status_->SetText(
        1, QStringLiteral("标准:") + ValueText(rs.products.Value(QStringLiteral("标准号"))));
    status_->SetText(2, QStringLiteral("样品量:"));
    status_->SetText(3, QStringLiteral("滴定量:"));
    status_->SetText(4, QStringLiteral("附加:"));
    status_->SetText(5, QStringLiteral("相对误差:"));
    const QVariant density = rs.products.Value(F_Density);
    ui_->TxtP->setText(QFormatNum(density.isNull() ? 1.0 : density.toDouble(), 4));

    rs.methods.SetFilter(Filter::Equals(F_Product, state_.curProduct));
    const int n = rs.methods.RecordCount();
    for (int i = 0; i < n; ++i) {
        grid_->InsertRow(i + 1, {ValueText(rs.methods.Value(i, F_Index)),
                                 ValueText(rs.methods.Value(i, QStringLiteral("指标值"))),
                                 ValueText(rs.methods.Value(i, F_Method))});
    }
    rs.methods.ClearFilter();
}

void FrmMain::IndexClick(QTreeWidgetItem* node) {
    mnuEditZb_->setEnabled(true);
    if (node->text(0) != state_.curIndex) ui_->Text9->clear();
    state_.curIndex = node->text(0);
    const int entry = state_.curUnit == QStringLiteral("%")       ? 0
                      : state_.curUnit == QStringLiteral("g/L")   ? 1
                      : state_.curUnit == QStringLiteral("mol/L") ? 2
                                                                  : -1;
    if (entry >= 0) {
        ui_->ComUnit->setCurrentIndex(entry);
        UnitChanged();
    }
    ui_->Label4_1->setText(kSampleGrams);
    ui_->Label4_3->setText(kStdConcentration);
    ui_->Label4_6->setText(kExcessConcentration);
}

void FrmMain::MethodClick(QTreeWidgetItem* node) {
    ui_->TxtAddValue->clear();
    mnuEditZb_->setEnabled(true);
    mnuSaveMethod_->setEnabled(true);
    mnuSaveMethodAs_->setEnabled(true);

    ui_->Combo2->setCurrentIndex(0);
    ui_->ComSpace->setCurrentIndex(0);
    ui_->Text5->clear();
    ui_->Text7->clear();
    ui_->Label4_6->setText(kExcessConcentration);

    app_.methodLoaded = true;
    ui_->txtCount->setText(QStringLiteral("1"));
    QTreeWidgetItem* indexNode = node->parent();
    QTreeWidgetItem* productNode = indexNode ? indexNode->parent() : nullptr;
    if (!productNode) return;
    state_.curProduct = productNode->text(0);
    state_.curIndex = indexNode->text(0);
    state_.curMethod = node->text(0);

    data::StandingRecords& rs = data::Database::Current().Records();
    RecordSet& methods = rs.methods;
    methods.SetFilter(Filter::Equals(F_Product, state_.curProduct)
                          .And(Filter::Equals(F_Index, state_.curIndex))
                          .And(Filter::Equals(F_Method, state_.curMethod)));
    if (!methods.Eof()) {
        app_.analysisType = ValueText(methods.Value(QStringLiteral("分析类别")));
        state_.curMethodId = methods.Value(F_MethodId).toInt();
        status_->SetText(
            2, QStringLiteral("样品量:") + QFormatNum(methods.Value(QStringLiteral("样品量")), 2));
    }

    // The chosen method's grid row; the method record set stays on it for later commands.
    methods.SetFilter(Filter::Equals(F_Product, state_.curProduct));
    state_.curRow = 0;
    for (bool ok = methods.MoveFirst(); ok; ok = methods.MoveNext()) {
        ++state_.curRow;
        if (ValueText(methods.Value(F_Index)) == state_.curIndex &&
            ValueText(methods.Value(F_Method)) == state_.curMethod)
            break;
    }

    // The viewer holds the chosen method's procedure, ready for "分析步骤" and for saving.
    FrmShowText& viewer = FrmShowText::Instance();
    if (!viewer.isVisible() || viewer.OwnerMethod() != 0) {
        viewer.SetRichText(ValueText(methods.Value(QStringLiteral("过程"))));
        viewer.SetOwnerMethod(state_.curMethodId);
    }

    const Filter byId = Filter::Equals(F_MethodId, state_.curMethodId);
    if (app_.analysisType == QStringLiteral("滴定")) {
        state_.panel = kTitrationPanel;
        ShowAnalysisPanel(kTitrationPanel);
        rs.CurrentType().SetFilter(byId);
        AssignUnit(rs.CurrentType().Value(F_Unit));
        LoadTitrationParameters();
    } else if (app_.analysisType == QStringLiteral("重量")) {
        state_.panel = kGravimetricPanel;
        ShowAnalysisPanel(kGravimetricPanel);
        RecordSet& t = rs.CurrentType();
        t.SetFilter(byId);
        const QVariant multiple = t.Value(QStringLiteral("分析倍数"));
        if (!multiple.isNull() && multiple.isValid()) ui_->Text10->setText(ValueText(multiple));
        const QVariant factor = t.Value(QStringLiteral("换算系数"));
        if (!factor.isNull() && factor.isValid())
            ui_->Text11->setText(QFormatNum(factor, QDecimalPlaces(factor)));
        AssignUnit(t.Value(F_Unit));
    } else if (app_.analysisType == QStringLiteral("干燥")) {
        state_.panel = kDryingPanel;
        ShowAnalysisPanel(kDryingPanel);
        RecordSet& t = rs.CurrentType();
        t.SetFilter(byId);
        AssignUnit(t.Value(F_Unit));
        const QVariant factor = t.Value(QStringLiteral("换算系数"));
        ui_->Text30->setText(factor.isNull() || !factor.isValid()
                                 ? QStringLiteral("1")
                                 : QFormatNum(factor, QDecimalPlaces(factor)));
        const QVariant solids = t.Value(QStringLiteral("计算固形物"));
        if (!solids.isNull() && solids.isValid()) ui_->Check3->setChecked(solids.toInt() != 0);
    } else if (app_.analysisType == QStringLiteral("光度")) {
        LoadPhotometricMethod();
    }
    status_->SetText(4, QStringLiteral("附加:") + ValueText(rs.CurrentType().Value(F_Additive)));
}

// ---------------------------------------------------------------------------------------------
// Panels

void FrmMain::ShowAnalysisPanel(int panel) {
    QWidget* frames[4] = {ui_->fraAnyType_0, ui_->fraAnyType_1, ui_->fraAnyType_2,
                          ui_->fraAnyType_3};
    for (QAction* a : mnuAnyType_) a->setChecked(false);
    for (QWidget* f : frames) f->setVisible(false);
    if (panel < 0 || panel > 2) return;
    mnuAnyType_[panel]->setChecked(true);
    frames[panel]->setVisible(true);

    app_.analysisType = static_cast<QGroupBox*>(frames[panel])->title();
    state_.panel = panel;
    ui_->ComUnit->setEnabled(true);
    data::Database::Current().Records().currentType = panel;
    switch (panel) {
        case kTitrationPanel:
            SetTextBoxEditable(ui_->Text5, false);
            SetTextBoxEditable(ui_->Text7, false);
            status_->SetText(3, QStringLiteral("滴定量:"));
            break;
        case kGravimetricPanel:
            SetTextBoxEditable(ui_->Text13, false);
            SetTextBoxEditable(ui_->Text25, false);
            ClearTextBoxes(
                {ui_->Text15, ui_->Text25, ui_->Text26, ui_->Text13, ui_->Text23, ui_->Text24});
            status_->SetText(3, QStringLiteral("沉淀量:"));
            break;
        case kDryingPanel:
            ui_->ComUnit->setCurrentIndex(0);
            UnitChanged();
            SetTextBoxEditable(ui_->Text14, false);
            SetTextBoxEditable(ui_->Text22, false);
            SetTextBoxEditable(ui_->Text20, false);
            ClearTextBoxes(
                {ui_->Text17, ui_->Text18, ui_->Text20, ui_->Text19, ui_->Text14, ui_->Text22});
            status_->SetText(3, QStringLiteral("挥发量:"));
            break;
    }
    SetUnitLocked(panel == kDryingPanel);
    SetTextBoxEditable(ui_->Text7, false);
}

void FrmMain::ShowPhotometricPanel() {
    app_.analysisType = QStringLiteral("光度");
    status_->SetText(3, QStringLiteral("吸光度:"));
    for (QAction* a : mnuAnyType_) a->setChecked(false);
    ui_->fraAnyType_0->setVisible(false);
    ui_->fraAnyType_1->setVisible(false);
    ui_->fraAnyType_2->setVisible(false);
    ui_->fraAnyType_3->setVisible(true);
}

void FrmMain::ChoosePhotometricMode(int mode) {
    ShowPhotometricPanel();
    state_.curRow = 0;
    grid_->ClearBelowHeader();
    state_.photoMode = mode;
    data::Database::Current().Records().currentType = data::kCurveTable;
    FillCurveList();
    ui_->ComUnit->setCurrentIndex(0);
    UnitChanged();
    ui_->ComUnit->setEnabled(false);
    SetPhotometricBoxes(mode);
}

void FrmMain::ChoosePanelFromMenu(int panel) {
    ShowAnalysisPanel(panel);
    state_.curRow = 0;
    grid_->ClearBelowHeader();
}

void FrmMain::ResetWorkbench() {
    grid_->Reset();
    SyncToolbarButtons();
    ui_->Label4_1->setText(kSampleGrams);
    ui_->Label4_3->setText(kStdConcentration);
    ui_->Label4_6->setText(kExcessConcentration);
    ClearTextBoxes({ui_->Text9, ui_->Text1, ui_->Text2, ui_->Text3, ui_->Text4, ui_->Text5,
                    ui_->Text7, ui_->TxtP});
    ui_->Combo2->setCurrentIndex(0);
    ui_->ComSpace->setCurrentIndex(0);
    status_->SetText(1, QStringLiteral("标准:"));
    status_->SetText(2, QStringLiteral("样品量:"));
    status_->SetText(4, QStringLiteral("附加:"));
    status_->SetText(5, QStringLiteral("单项误差:"));
}

void FrmMain::SyncToolbarButtons() {
    for (const auto& [button, command] : toolbarCommands_) button->setEnabled(command->isEnabled());
}

void FrmMain::LoadTitrationParameters() {
    data::StandingRecords& rs = data::Database::Current().Records();
    RecordSet& t = rs.CurrentType();
    auto setIfValue = [](QLineEdit* box, const QVariant& v) {
        if (v.isValid() && !v.isNull()) box->setText(ValueText(v));
    };
    setIfValue(ui_->Text9, t.Value(QStringLiteral("计算摩尔量")));
    setIfValue(ui_->Text2, t.Value(QStringLiteral("分析倍数")));
    ClearTextBoxes({ui_->Text4, ui_->Text1, ui_->Text7});
    status_->SetText(4, QStringLiteral("附加:") + ValueText(t.Value(F_Additive)));

    // Concentrations of the titrant and of the excess standard, from the standard solutions.
    RecordSet& solutions = rs.stdSolutions;
    solutions.Open(QStringLiteral("标准溶液表"), QStringLiteral("标液ID"));
    auto lookUpSolution = [&solutions](int id, QLineEdit* box, QLabel* label) {
        if (id <= 0) return;
        solutions.SetFilter(Filter::Equals(QStringLiteral("标液ID"), id));
        if (solutions.Eof()) return;
        const QVariant c = solutions.Value(QStringLiteral("浓度"));
        if (!c.isNull()) box->setText(QFormatNum(c, QDecimalPlaces(c)));
        label->setText(ValueText(solutions.Value(QStringLiteral("溶液名称"))) +
                       QStringLiteral("(mol/L)"));
    };
    state_.stdSolutionId = t.Value(QStringLiteral("标液ID")).toInt();
    lookUpSolution(state_.stdSolutionId, ui_->Text3, ui_->Label4_3);

    SetTextBoxEditable(ui_->Text5, false);
    state_.excessStdSolutionId = t.Value(QStringLiteral("过量标液ID")).toInt();
    if (state_.excessStdSolutionId > 0) {
        lookUpSolution(state_.excessStdSolutionId, ui_->Text5, ui_->Label4_6);
        SetTextBoxEditable(ui_->Text5, true);
    }
    solutions.ClearFilter();
    if (ui_->Label4_6->text() == QStringLiteral("(mol/L)"))
        ui_->Label4_6->setText(kExcessConcentration);

    const QVariant excessVolume = t.Value(QStringLiteral("过量标液体积"));
    if (excessVolume.isValid() && !excessVolume.isNull())
        ui_->Combo2->setEditText(ValueText(excessVolume));
    const int blank = ui_->ComSpace->findText(ValueText(t.Value(QStringLiteral("空白类型"))));
    if (blank >= 0) ui_->ComSpace->setCurrentIndex(blank);
    setIfValue(ui_->Text7, t.Value(QStringLiteral("空白体积")));
    const QVariant unit = t.Value(F_Unit);
    if (unit.isValid() && !unit.isNull()) state_.curUnit = unit.toString();

    SetTextBoxEditable(ui_->Text7, ui_->ComSpace->currentIndex() > 0);
    ui_->Label4_1->setText(state_.curUnit == QStringLiteral("%") ? kSampleGrams : kSampleMl);
}

// ---------------------------------------------------------------------------------------------
// Unit list and titration panel controls

void FrmMain::UnitChanged() {
    if (app_.analysisType == QStringLiteral("干燥")) {
        ui_->ComUnit->setCurrentIndex(0);
        SetUnitLocked(true);
    } else {
        SetUnitLocked(false);
    }
    const int entry = ui_->ComUnit->currentIndex();
    const bool grams = entry <= 0;
    ui_->Label4_1->setText(grams ? kSampleGrams : kSampleMl);
    ui_->CmdUnitChange->setEnabled(grams);
    state_.curUnit = ui_->ComUnit->currentText();
}

bool FrmMain::AssignUnit(const QVariant& stored) {
    if (!stored.isValid() || stored.isNull()) return false;
    const int entry = ui_->ComUnit->findText(stored.toString());
    if (entry < 0) return false;
    ui_->ComUnit->setCurrentIndex(entry);
    UnitChanged();
    return true;
}

void FrmMain::SetUnitLocked(bool locked) {
    unitLocked_ = locked;
    ui_->ComUnit->setProperty("locked", locked);
}

void FrmMain::ExcessVolumeClicked() {
    if (QVal(ui_->Combo2->currentText()) == 0) {
        ui_->Text5->clear();
        SetTextBoxEditable(ui_->Text5, false);
    } else {
        SetTextBoxEditable(ui_->Text5, true);
    }
}

void FrmMain::BlankTypeClicked() {
    ui_->Text7->clear();
    SetTextBoxEditable(ui_->Text7, ui_->ComSpace->currentIndex() > 0);
}

void FrmMain::ToggleSampleUnit(QWidget* label) {
    auto* l = static_cast<QLabel*>(label);
    l->setText(l->text() == kSampleMl ? kSampleGrams : kSampleMl);
}

// ---------------------------------------------------------------------------------------------
// Photometric panel

void FrmMain::FillCurveList() {
    RecordSet& curves = data::Database::Current().Records().typeTables[data::kCurveTable];
    curves.ClearFilter();
    FillList(curves, ui_->Combo1, QStringLiteral("标准曲线名称"), QStringLiteral("标线ID"), -1);
}

void FrmMain::SetPhotometricBoxes(int mode) {
    const bool single = mode < 1;
    SetTextBoxEditable(ui_->Text29, single);
    SetTextBoxEditable(ui_->Text12, !single);
    SetTextBoxEditable(ui_->Text28, !single);
}

void FrmMain::LoadPhotometricMethod() {
    data::StandingRecords& rs = data::Database::Current().Records();
    state_.panel = kPhotometricPanel;
    ShowPhotometricPanel();
    rs.currentType = data::kPhotometricTable;

    FillCurveList();
    ui_->ComUnit->setCurrentIndex(0);
    ui_->ComUnit->setEnabled(true);
    SetUnitLocked(false);
    UnitChanged();

    RecordSet& t = rs.CurrentType();
    t.SetFilter(Filter::Equals(F_MethodId, state_.curMethodId));
    const int curveId = t.Value(QStringLiteral("标线ID")).toInt();
    RecordSet& curves = rs.typeTables[data::kCurveTable];
    curves.SetFilter(Filter::Equals(QStringLiteral("标线ID"), curveId));
    if (!curves.Eof()) state_.photoMode = curves.Value(QStringLiteral("光度类型")).toInt();
    curves.ClearFilter();
    ClearTextBoxes({ui_->Text29, ui_->Text12, ui_->Text28});
    SetPhotometricBoxes(state_.photoMode);

    const int entry = ui_->Combo1->findData(QVariant(qlonglong(curveId)));
    if (entry >= 0) {
        ui_->Combo1->setCurrentIndex(entry);
        CurveChosen();
    }
    AssignUnit(t.Value(F_Unit));
    const auto setIfValue = [](QLineEdit* box, const QVariant& v) {
        if (v.isValid() && !v.isNull()) box->setText(ValueText(v));
    };
    setIfValue(ui_->Text8, t.Value(QStringLiteral("配制体积")));
    setIfValue(ui_->Text16, t.Value(QStringLiteral("试样体积")));
    const QVariant density = t.Value(F_Density);
    if (density.toDouble() > 0) ui_->TxtP->setText(QFormatNum(density, 4));
    status_->SetText(4, QStringLiteral("附加:") + ValueText(t.Value(F_Additive)));
}

void FrmMain::CurveChosen() {
    app_.analysisType = QStringLiteral("光度");
    const int entry = ui_->Combo1->currentIndex();
    if (entry < 0) return;
    RecordSet& curves = data::Database::Current().Records().typeTables[data::kCurveTable];
    curves.SetFilter(Filter::Equals(QStringLiteral("标线ID"), ui_->Combo1->itemData(entry)));
    if (curves.Eof()) {
        curves.ClearFilter();
        return;
    }
    ui_->Text27->setText(QFormatNum(curves.Value(QStringLiteral("斜率")), 4));
    ui_->Text21->setText(QFormatNum(curves.Value(QStringLiteral("截距")), 4));
    state_.photoMode = curves.Value(QStringLiteral("光度类型")).toInt();
    curves.ClearFilter();
    switch (state_.photoMode) {
        case 0:
            ui_->Check1->setChecked(false);
            SetTextBoxEditable(ui_->Text28, false);
            break;
        case 1:
            ui_->Check1->setChecked(true);
            break;
        case 2:
        case 3:
        case 4:
            ui_->Check1->setChecked(true);
            SetTextBoxEditable(ui_->Text28, true);
            break;
        default:
            break;
    }
}

void FrmMain::DualWavelengthChanged(bool checked) {
    ClearTextBoxes({ui_->Text29, ui_->Text12, ui_->Text28});
    SetTextBoxEditable(ui_->Text29, !checked);
    SetTextBoxEditable(ui_->Text12, checked);
    SetTextBoxEditable(ui_->Text28, checked);
}

// ---------------------------------------------------------------------------------------------
// Result grid

void FrmMain::GridMouseUp(Qt::MouseButton button) {
    state_.replicateNo = static_cast<int>(RoundHalfEven(QVal(ui_->txtCount->text()), 0));
    QTableWidget* table = ui_->TableZb;
    const int row = table->currentRow(), column = table->currentColumn();
    const QString text = grid_->Text(row, column);
    mnuLog_->setEnabled(QIsNumeric(text));
    if (button == Qt::RightButton) pMenuData_->popup(QCursor::pos());
    table->setToolTip(column >= 3 && column <= 8 && QIsNumeric(text) ? text : QString());
    GridCellChanged();
}

void FrmMain::GridCellChanged() {
    QTableWidget* table = ui_->TableZb;
    const int row = table->currentRow(), column = table->currentColumn();
    const QString text = grid_->Text(row, column);
    if (QIsNumeric(text) && column >= 3 && column <= 7) {
        state_.pickedValue = static_cast<float>(QVal(text));
        const double mean = QVal(grid_->Text(row, 8));
        if (mean == 0) return;  // no single error without a mean
        const double e = RoundHalfEven(100.0 * (state_.pickedValue - mean) / mean, 2);
        status_->SetText(5, QStringLiteral("单项误差=") + QFormatNum(e, 2) + QStringLiteral("%"));
    } else {
        status_->SetText(4, QString());
    }
}

// ---------------------------------------------------------------------------------------------
// Calculation and results

void FrmMain::Calculate() {
    const QString& type = app_.analysisType;
    if (type == QStringLiteral("滴定"))
        TitrationCommand();
    else if (type == QStringLiteral("重量"))
        GravimetricCommand();
    else if (type == QStringLiteral("干燥"))
        DryingCommand();
    else if (type == QStringLiteral("光度"))
        PhotometricCommand();
    ui_->Command4_1->setEnabled(state_.replicateNo < 5);
    ui_->Command4_0->setEnabled(state_.replicateNo > 1);
    SyncToolbarButtons();
}

void FrmMain::TitrationCommand() {
    const TitrationInput in = TitrationInputs();
    const CalcResult r = TitrationCalc(in);
    if (!r.ok) {
        Prompt().Beep();
        ShowError(QString::fromStdString(r.error.text));
        return;
    }
    FillValue(r.value);
}

void FrmMain::GravimetricCommand() {
    GravimetricInput in;
    in.dish = QVal(ui_->Text15->text());
    in.dishSample = QVal(ui_->Text26->text());
    in.dishP = QVal(ui_->Text24->text());
    in.dishPrecipitate = QVal(ui_->Text23->text());
    in.multiple = QVal(ui_->Text10->text());
    in.factor = QVal(ui_->Text11->text());
    in.digits = app_.decimalDigits;
    const GravimetricResult r = GravimetricCalc(in);
    ui_->Text25->setText(QString::fromStdString(MassText(r.sampleMass)));
    ui_->Text13->setText(QString::fromStdString(MassText(r.precipitateMass)));
    if (!r.ok) {
        Prompt().Beep();
        ShowError(QString::fromStdString(r.error.text));
        return;
    }
    FillValue(r.value);
}

void FrmMain::DryingCommand() {
    DryingInput in;
    in.dish = QVal(ui_->Text17->text());
    in.dishSample = QVal(ui_->Text18->text());
    in.dishDried = QVal(ui_->Text19->text());
    in.factor = QVal(ui_->Text30->text());
    in.solids = ui_->Check3->isChecked();
    in.digits = app_.decimalDigits;
    const DryingResult r = DryingCalc(in);
    if (r.zeroSample) {
        ShowMessage(QStringLiteral("样品量为不能0!"), QStringLiteral("样品量错误"),
                    MessageIcon::Warning);
        return;
    }
    ui_->Text20->setText(QString::fromStdString(MassText(r.sampleMass)));
    ui_->Text22->setText(QString::fromStdString(MassText(r.solidsMass)));
    ui_->Text14->setText(QString::fromStdString(MassText(r.lossMass)));
    FillValue(r.value);
}

void FrmMain::PhotometricCommand() {
    PhotometricInput in;
    in.mode = state_.photoMode;
    const int entry = ui_->Combo1->currentIndex();
    if (entry < 0) {
        const PromptAnswer go =
            Prompt().Message(QStringLiteral("没有选择标准曲线，继续计算吗?"),
                             QStringLiteral("提醒"), MessageIcon::Warning, PromptButtons::YesNo);
        if (go != PromptAnswer::Yes) return;
    } else {
        RecordSet& curves = data::Database::Current().Records().typeTables[data::kCurveTable];
        curves.SetFilter(Filter::Equals(QStringLiteral("标线ID"), ui_->Combo1->itemData(entry)));
        if (!curves.Eof()) {
            state_.photoMode = curves.Value(QStringLiteral("光度类型")).toInt();
            in.mode = state_.photoMode;
            in.ratio = curves.Value(QStringLiteral("倍率")).toDouble();
            in.constant = curves.Value(QStringLiteral("常数")).toDouble();
        }
        curves.ClearFilter();
    }
    in.slope = QVal(ui_->Text27->text());
    in.intercept = QVal(ui_->Text21->text());
    in.sample = QVal(ui_->Text6->text());
    in.sampleInMl = ui_->Label4_11->text().endsWith(QStringLiteral("(ml)"));
    in.density = QVal(ui_->TxtP->text());
    in.totalVolume = QVal(ui_->Text8->text());
    in.aliquotVolume = QVal(ui_->Text16->text());
    in.a = QVal(ui_->Text29->text());
    in.a1 = QVal(ui_->Text12->text());
    in.a2 = QVal(ui_->Text28->text());
    const PhotometricResult r = PhotometricCalc(in);
    ui_->Text29->setText(QFormatNum(r.absorbance, 2));
    FillValue(r.value);
}

void FrmMain::FillValue(float value) {
    const std::string text =
        ResultCellText(value, ui_->TxtAddValue->text().toStdString(), app_.decimalDigits);
    state_.replicateNo = qBound(1, int(RoundHalfEven(QVal(ui_->txtCount->text()), 0)), 5);
    if (!app_.methodLoaded) state_.curRow = 3;
    // Without a chosen row (a panel picked from the menu) results take the same spare row,
    // never the header.
    const int row = state_.curRow > 0 ? state_.curRow : 3;
    const int column = state_.replicateNo + 2;
    grid_->SetText(row, column, QString::fromStdString(text));
    CheckZB(row, column);

    std::vector<std::string> replicates;
    for (int c = 3; c <= 7; ++c) replicates.push_back(grid_->Text(row, c).toStdString());
    const RowStats stats = ComputeRowStats(replicates, app_.decimalDigits);
    if (stats.count > 0) {
        grid_->SetText(row, 8, QString::fromStdString(stats.meanText));
        CheckZB(row, 8);
        if (stats.hasDeviation) grid_->SetText(row, 9, QString::fromStdString(stats.deviationText));
    }
    ui_->TableZb->setCurrentCell(row, column);
    GridCellChanged();
}

void FrmMain::CheckZB(int row, int column) {
    QTableWidgetItem* item = ui_->TableZb->item(row, column);
    if (!item) return;
    const LimitCheck verdict = CheckLimit(grid_->Text(row, 1).toStdString(), QVal(item->text()));
    if (verdict == LimitCheck::NotChecked) return;
    item->setForeground(verdict == LimitCheck::Pass ? QColor(Qt::black) : QColor(Qt::red));
}

void FrmMain::ClearResults() {
    for (int r = 1; r < grid_->RowCount(); ++r) {
        for (int c = 3; c < ResultGrid::kColumns; ++c) delete ui_->TableZb->takeItem(r, c);
    }
}

void FrmMain::StepReplicate(int step) {
    state_.replicateNo = qBound(1, state_.replicateNo + step, 5);
    ui_->txtCount->setText(QString::number(state_.replicateNo));
    ui_->Command4_1->setEnabled(false);  // until the next calculation
    ui_->Command4_0->setEnabled(state_.replicateNo > 1);
}

bool FrmMain::PositionOnMethod() {
    RecordSet& methods = data::Database::Current().Records().methods;
    methods.SetFilter(Filter::Equals(F_Product, state_.curProduct));
    for (bool ok = methods.MoveFirst(); ok; ok = methods.MoveNext()) {
        if (methods.Value(F_MethodId).toInt() == state_.curMethodId) return true;
    }
    return false;
}

void FrmMain::EditLimit() {
    QString current;
    for (int r = 1; r < grid_->RowCount(); ++r) {
        if (grid_->Text(r, 0) == state_.curIndex) {
            current = grid_->Text(r, 1);
            break;
        }
    }
    FrmEditZb editor(current, this);
    editor.exec();
    const QString limit = editor.NewZB();
    if (limit == FrmEditZb::kNotChange) return;

    RecordSet& methods = data::Database::Current().Records().methods;
    methods.SetFilter(
        Filter::Equals(F_Product, state_.curProduct).And(Filter::Equals(F_Index, state_.curIndex)));
    bool stored = true;
    {
        // Every method of the index shares the limit: all rows change, or none.
        data::Database::Transaction transaction;
        for (int i = 0; i < methods.RecordCount() && stored; ++i) {
            methods.MoveTo(i);
            methods.SetValue(QStringLiteral("指标值"), limit);
            stored = methods.Update();
        }
        stored = stored && transaction.Commit();
    }
    PositionOnMethod();
    if (!stored) {
        ShowError(QStringLiteral("指标值没有保存!"));
        return;
    }
    for (int r = 1; r < grid_->RowCount(); ++r) {
        if (grid_->Text(r, 0) == state_.curIndex) grid_->SetText(r, 1, limit);
    }
}

void FrmMain::StatusPanelDoubleClicked(int panel) {
    data::StandingRecords& rs = data::Database::Current().Records();
    const auto needIndex = [this] {
        if (!state_.curIndex.isEmpty()) return true;
        ShowMessage(QStringLiteral("应先选择分析方法"), QStringLiteral("修改附加"),
                    MessageIcon::Warning);
        return false;
    };
    if (panel == 1) {
        if (state_.curProduct.isEmpty()) return;
        rs.products.SetFilter(Filter::Equals(F_Product, state_.curProduct));
        QString standard = ValueText(rs.products.Value(QStringLiteral("标准号")));
        if (standard.isEmpty() || standard == QStringLiteral("无"))
            standard = QStringLiteral("GB/T -20");
        const auto answer = Prompt().Input(QStringLiteral("请输入新的标准号"),
                                           QStringLiteral("更新标准号"), standard);
        if (!answer || answer->isEmpty() || rs.products.Eof()) return;
        rs.products.SetValue(QStringLiteral("标准号"), *answer);
        if (!rs.products.Update()) {
            ShowError(QStringLiteral("标准号没有保存!"));
            return;
        }
        status_->SetText(1, QStringLiteral("标准:") + *answer);
    } else if (panel == 2) {
        if (!needIndex()) return;
        if (!PositionOnMethod()) return;
        const QVariant amount = rs.methods.Value(QStringLiteral("样品量"));
        const auto answer =
            Prompt().Input(QStringLiteral("请输入新的样品量"), QStringLiteral("更新样品量"),
                           ValueText(amount.isNull() ? QVariant(0) : amount));
        const double value = answer ? QVal(*answer) : 0;
        if (value == 0) return;
        rs.methods.SetValue(QStringLiteral("样品量"), value);
        if (!rs.methods.Update()) {
            ShowError(QStringLiteral("样品量没有保存!"));
            return;
        }
        status_->SetText(2, QStringLiteral("样品量:") + QFormatNum(value, 2));
    } else if (panel == 4) {
        if (!needIndex()) return;
        RecordSet& type = rs.CurrentType();
        const auto answer = Prompt().Input(QStringLiteral("请输入附加"), QStringLiteral("更新附加"),
                                           ValueText(type.Value(F_Additive)));
        if (!answer || answer->isEmpty()) return;
        if (!type.HasField(F_Additive) || !type.SetValue(F_Additive, *answer) || !type.Update()) {
            ShowError(QStringLiteral("附加没有保存!"));
            return;
        }
        status_->SetText(4, QStringLiteral("附加:") + *answer);
    }
}

void FrmMain::NegativeLog() {
    const QString text = grid_->Text(ui_->TableZb->currentRow(), ui_->TableZb->currentColumn());
    if (!QIsNumeric(text)) return;
    const double value = QVal(text);
    state_.pickedValue = static_cast<float>(value);
    if (value <= 0) {
        ShowMessage(QShortestText(value) + QStringLiteral("没有对数！"), QStringLiteral("Tavrix"),
                    MessageIcon::Information);
        return;
    }
    const double pValue = -RoundHalfEven(std::log10(value), 4);
    ShowMessage(QFormatPattern(pValue, "###0.000"), QStringLiteral("负对数值"),
                MessageIcon::Information);
}

void FrmMain::SaveResultsAsSpreadsheet() {
    QString fileName;
    SaveGridToSpreadsheet(ui_->TableZb, fileName, true);
}

}  // namespace tavrix
