// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/workbench/frm_main.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableView>
#include <QTreeWidget>

#include "data/database.h"
#include "data/value_text.h"
#include "engine/analysis/photometric.h"
#include "engine/number/number_text.h"
#include "ui/common/database_option.h"
#include "ui/common/form_kit.h"
#include "ui/common/options.h"
#include "ui/common/prompt.h"
#include "ui/common/spreadsheet.h"
#include "ui/common/window_commands.h"
#include "ui/common/window_helpers.h"
#include "ui/workbench/analysis_panels.h"
#include "ui/workbench/analysis_record.h"
#include "ui/workbench/catalogue_edits.h"
#include "ui/workbench/catalogue_tree.h"
#include "ui/workbench/estimate_commands.h"
#include "ui/workbench/method_editor.h"
#include "ui/workbench/panel_keyboard.h"
#include "ui/workbench/result_grid.h"
#include "ui/workbench/status_panels.h"
#include "ui/workbench/workbench_menus.h"
#include "ui_frm_main.h"

namespace tavrix {
namespace {

// The window's designed size is kept in twips and turned into pixels by DesignedSize.
constexpr double kWindowWidthTwips = 10830;
constexpr double kWindowHeightTwips = 6750;
// How long the status bar names the file just written before the panels come back.
constexpr int kSavedNoticeMs = 15000;

}  // namespace

// The order of construction matters. The form is set up first because every helper takes its
// widgets. status_ exists before panels_, which takes it. menus_ exists before SetPanelActions.
// parts can only be built once panels_ exists. ConnectControls runs last because it uses tree_,
// status_ and the table's selection model.
FrmMain::FrmMain(const QString& dataFolder, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::FrmMain>()), dataFolder_(dataFolder) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("frmMain"));
    // Controls whose names hold Chinese carry an ASCII name in the form.
    ui_->TableZb->setObjectName(QStringLiteral("Table指标"));

    grid_ = std::make_unique<ResultGrid>(ui_->TableZb);
    status_ = new StatusPanels(ui_->sbBar);
    tree_ = new CatalogueTree(ui_->TvChem, this);
    panels_ = new AnalysisPanels(*ui_, state_, app_, *status_, this);
    menus_ = new WorkbenchMenus(*this, this);
    panels_->SetPanelActions(menus_->anyType);
    keyboard_ = new PanelKeyboard(
        *ui_, [this] { Calculate(); }, this);
    // The estimates, the editor and the catalogue edits all receive this same bundle of state,
    // settings, grid, status bar and panels.
    const WorkbenchParts parts{state_, app_, *grid_, *status_, *panels_};
    editor_ = new MethodEditor(
        parts, *tree_, this, [this](QTreeWidgetItem* node) { TvChem_NodeClick(node); }, this);
    editor_->SetActions(
        {menus_->newMethod, menus_->cancelNew, menus_->saveMethod, menus_->saveMethodAs});
    estimates_ = std::make_unique<EstimateCommands>(parts);
    edits_ = std::make_unique<CatalogueEdits>(parts, this);

    ConnectControls();
    // The designed sizes are the least the tree and the grid get; a larger window gives the
    // tree more width for long method names and the grid more rows.
    ui_->TvChem->setMinimumWidth(TwipsToPixels(2400, this));
    ui_->TableZb->setMinimumHeight(TwipsToPixels(2200, this));
    ui_->topRow->setStretchFactor(ui_->TvChem, 1);
    ui_->centralLayout->setStretchFactor(ui_->topRow, 1);
    ui_->centralLayout->setStretchFactor(ui_->TableZb, 2);
    CompactControls();
    resize(DesignedSize());
}

QSize FrmMain::DesignedSize() const {
    return {TwipsToPixels(kWindowWidthTwips, this), TwipsToPixels(kWindowHeightTwips, this)};
}

FrmMain::~FrmMain() = default;

void FrmMain::ConnectControls() {
    connect(tree_, &CatalogueTree::nodeChosen, this,
            [this](QTreeWidgetItem* node) { TvChem_NodeClick(node); });
    // Every change of the spinner becomes the number of decimals used by the calculations.
    connect(ui_->VScroll1, &QSpinBox::valueChanged, this,
            [this](int v) { app_.decimalDigits = v; });
    // The spinner is VScroll1; the box inside it that shows the decimals is Txsd.
    if (auto* box = ui_->VScroll1->findChild<QLineEdit*>())
        box->setObjectName(QStringLiteral("Txsd"));
    // StepReplicate keeps the step within 1 to kReplicates, so these buttons can never leave that
    // range.
    connect(ui_->Command4_0, &QPushButton::clicked, this, [this] { StepReplicate(-1); });
    connect(ui_->Command4_1, &QPushButton::clicked, this, [this] { StepReplicate(+1); });
    // The conversion factor of the gravimetric and drying panels from the factor calculator;
    // a cancelled calculator (0) leaves the factor as it was.
    for (const auto& [button, box] :
         {std::pair{ui_->Command2, ui_->Text11}, std::pair{ui_->Command3, ui_->Text30}}) {
        button->setEnabled(true);
        // The box is captured by value in each pass, so Command2 writes Text11 and Command3 writes
        // Text30.
        connect(button, &QPushButton::clicked, this, [this, box = box] {
            const float factor = PickConversionFactor(this);
            if (factor != 0) box->setText(QShortestText(factor));
        });
    }
    connect(status_, &StatusPanels::doubleClicked, this,
            [this](int panel) { StatusPanelDoubleClicked(panel); });

    // Double-clicks on the measured boxes estimate them from the limit.
    for (QWidget* w : {static_cast<QWidget*>(ui_->Text4), static_cast<QWidget*>(ui_->Text1),
                       static_cast<QWidget*>(ui_->Text13), static_cast<QWidget*>(ui_->Text14),
                       static_cast<QWidget*>(ui_->Text22), static_cast<QWidget*>(ui_->Text29),
                       static_cast<QWidget*>(ui_->Label3)})
        w->installEventFilter(this);

    // Mouse events of a table view arrive at its viewport, so the filter goes there rather than on
    // the view itself.
    ui_->TableZb->viewport()->installEventFilter(this);
    // Moves made with the keyboard also update the picked value and the single error, not just
    // clicks.
    connect(ui_->TableZb->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { GridCellChanged(); });
}

void FrmMain::CompactControls() {
    // Boxes and buttons one text line high, so that the largest panel fits above the result
    // grid at the designed size.
    const int line = fontMetrics().height() + 6;
    for (QWidget* w : ui_->centralwidget->findChildren<QWidget*>()) {
        // The spin box's inner line edit is skipped here.
        if (w->parentWidget() == ui_->VScroll1) continue;  // the spin box keeps its normal size
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QPushButton*>(w))
            w->setFixedHeight(line);
    }
    // The spin box keeps at least its hinted width, so its decimals stay readable.
    ui_->VScroll1->setMinimumWidth(ui_->VScroll1->sizeHint().width());
    // The caption-less label only needs to be there to be double-clicked.
    ui_->Label3->setFixedHeight(4);
}

// ---------------------------------------------------------------------------------------------
// Start-up and shut-down

void FrmMain::FormLoad() {
    // A reload (after the method manager) starts from a fresh state, like the first start.
    state_ = WorkbenchState{};
    // Until a method is chosen, FillValue sends results to the spare row.
    app_.methodLoaded = false;
    ApplyFormColors(this);
    ShowAnalysisPanel(PanelNumber(AnalysisType::Titration));
    SetTextBoxEditable(ui_->txtCount, false);

    if (!sized_) {
        // The designed size, a little taller for the toolbar's second row; a reload (after the
        // method manager) keeps the size the user gave the window.
        layout()->activate();
        // expandedTo keeps the window no smaller than the activated layout needs, whatever the
        // twips give.
        resize(DesignedSize().expandedTo(minimumSizeHint()));
        sized_ = true;
    }
    // Centred on the screen.
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    show();
    app_.decimalDigits = 2;
    ui_->VScroll1->setValue(2);
    menus_->HideDesignMenu();
    menus_->newMethod->setEnabled(true);
    menus_->cancelNew->setEnabled(false);
    panels_->ClearTypedAdditive();

    // The layout is activated first so the grid already has its real width when the column widths
    // are shared out.
    ui_->centralwidget->layout()->activate();
    grid_->SetColumnWidths();
    panels_->InitUnitList();

    data::Database& db = data::Database::Current();
    const QString folder = dataFolder_.isEmpty() ? data::Database::DefaultFolder() : dataFolder_;
    // A failed open only reports the error; loading goes on with whatever the database offers.
    if (!OpenConfiguredDatabase(folder, readOnlyData_)) {
        ShowError(QStringLiteral("无法打开化学资料库: ") + db.LastError());
    } else if (!readOnlyData_ && !db.IsServer() && CheckDatabaseOnOpen()) {
        // A damaged local file stays open for reading only; a server looks after its own.
        readOnlyData_ = true;
        // The same folder is opened again, this time for reading only.
        db.Open(folder, true);
    }
    app_.appFolder = db.Folder();
    SetProgramFolder(UserDocumentsFolder());

    LoadData();
    SyncToolbarButtons();
    setWindowTitle(QStringLiteral("Tavrix"));
    // The first node is handled as if clicked, so the grid and status panels start from a real
    // choice.
    if (QTreeWidgetItem* first = tree_->First()) {
        ui_->TvChem->setCurrentItem(first);
        TvChem_NodeClick(first);
    }
}

// The read-only flag is cleared first so that FormLoad tries a writable open again.
void FrmMain::DatabaseRestored() {
    readOnlyData_ = false;
    FormLoad();
}

// Without unsaved results there is no question; otherwise only Yes lets the results go.
bool FrmMain::MayDiscardResults() {
    if (!grid_->HasUnsavedResults()) return true;
    return Prompt().Message(QStringLiteral("分析结果尚未保存，确定退出吗?"),
                            QStringLiteral("Tavrix"), MessageIcon::Question,
                            PromptButtons::YesNo) == PromptAnswer::Yes;
}

void FrmMain::closeEvent(QCloseEvent* event) {
    // Typed replicates exist nowhere else: they are only given up on the analyst's word.
    if (!MayDiscardResults()) {
        event->ignore();
        return;
    }
    // Other windows are closed only once the analyst has agreed.
    OpenWindows::Instance().CloseAllExcept(this);
    event->accept();
}

void FrmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The result columns share the grid's new width.
    if (ui_->centralwidget->layout()) ui_->centralwidget->layout()->activate();
    grid_->SetColumnWidths();
}

// Text14 and Text22 both estimate the drying mass, and Label3 toggles the design menu. No event is
// swallowed here; the return value is left to QMainWindow::eventFilter.
bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    using Kind = EstimateCommands::Kind;
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == ui_->Text4)
            estimates_->Run(Kind::TitrantVolume);
        else if (watched == ui_->Text1)
            estimates_->Run(Kind::SampleAmount);
        else if (watched == ui_->Text13)
            estimates_->Run(Kind::Precipitate);
        else if (watched == ui_->Text14 || watched == ui_->Text22)
            estimates_->Run(Kind::DryingMass);
        else if (watched == ui_->Text29)
            estimates_->Run(Kind::Absorbance);
        else if (watched == ui_->Label3)
            menus_->ToggleDesignMenu();
    }
    // The right button is passed on, so GridMouseUp can open the data menu.
    if (watched == ui_->TableZb->viewport() && event->type() == QEvent::MouseButtonRelease)
        GridMouseUp(static_cast<QMouseEvent*>(event)->button());
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Catalogue

void FrmMain::LoadData() { tree_->Load(); }

QTreeWidgetItem* FrmMain::FindNode(const QString& key) const { return tree_->FindNode(key); }

// Editing a limit needs at least an index; saving needs a method.
void FrmMain::SetMenuStates(bool indexChosen, bool methodChosen) {
    menus_->editLimit->setEnabled(indexChosen);
    editor_->EnableSaving(methodChosen);
}

// Nodes of no known kind are ignored. Otherwise both menu states are switched off and the picked
// value cleared, and each kind switches back on what it allows. A product's children are built on
// first use, and whether it has any tells ProductClick whether to show its grid.
void FrmMain::TvChem_NodeClick(QTreeWidgetItem* node) {
    const std::optional<CatalogueNode> chosen = tree_->Describe(node);
    if (!chosen) return;
    SetMenuStates(false, false);
    state_.pickedValue = 0.0f;
    switch (chosen->kind) {
        case CatalogueNode::Kind::Product:
            tree_->FillProductNode(node);
            ProductClick(chosen->product, node->childCount() > 0);
            break;
        case CatalogueNode::Kind::Index:
            SetMenuStates(true, false);
            // The grid is reloaded only when the index belongs to another product than the one on
            // show.
            if (chosen->product != state_.gridProduct) ShowProduct(chosen->product);
            state_.curProduct = chosen->product;
            IndexClick(chosen->index);
            break;
        case CatalogueNode::Kind::Method:
            SetMenuStates(true, true);
            MethodClick(chosen->product, chosen->index, chosen->method, chosen->methodId);
            break;
    }
}

// Status panel 1 shows the standard, or nothing when the product cannot be loaded. After the rows
// change, curRow is looked up again from curMethodId, so the chosen row follows the method into
// the new grid.
void FrmMain::ShowProduct(const QString& product) {
    menus_->testDataAny->setEnabled(false);  // until a row with replicates is chosen
    const std::optional<data::ProductDetails> details = data::LoadProduct(product);
    status_->SetText(1, QStringLiteral("标准:") + (details ? details->standard : QString()));
    panels_->SetProductDensity(details ? details->density : std::nullopt);
    std::vector<ResultRowSpec> rows;
    for (const data::ProductMethodRow& r : data::ProductMethodRows(product)) {
        rows.push_back(
            {r.index.toStdString(), r.limit.toStdString(), r.method.toStdString(), r.methodId});
    }
    grid_->ShowRows(std::move(rows));
    state_.gridProduct = product;
    state_.curRow = grid_->Sheet().RowOfMethod(state_.curMethodId);
}

void FrmMain::ProductClick(const QString& product, bool hasChildren) {
    ui_->txtCount->setText(QStringLiteral("1"));
    // txtCount was just set to "1", so this call sets replicateNo to 1 and refreshes the menus
    // before the reset.
    GridMouseUp(Qt::LeftButton);
    state_.curProduct = product;
    ResetWorkbench();
    // A product without index nodes stays with an empty grid and the reset status panels.
    if (!hasChildren) return;
    ShowProduct(product);
    status_->SetText(2, QStringLiteral("样品量:"));
    status_->SetText(3, QStringLiteral("滴定量:"));
    status_->SetText(4, QStringLiteral("附加:"));
    status_->SetText(5, QStringLiteral("相对误差:"));
}

void FrmMain::IndexClick(const QString& index) {
    // The typed value in Text9 survives a repeated click on the same index.
    if (index != state_.curIndex) ui_->Text9->clear();
    state_.curIndex = index;
    panels_->ReselectUnit();
    panels_->Titration().RestoreCaptions();
}

void FrmMain::MethodClick(const QString& product, const QString& index, const QString& method,
                          int methodId) {
    panels_->ClearTypedAdditive();
    panels_->Titration().ResetForMethod();
    app_.methodLoaded = true;
    ui_->txtCount->setText(QStringLiteral("1"));
    state_.curProduct = product;
    state_.curIndex = index;
    state_.curMethod = method;
    state_.curMethodId = methodId;
    // The results of a method go into its own product's rows.
    if (state_.gridProduct != product) ShowProduct(product);
    state_.curRow = grid_->Sheet().RowOfMethod(methodId);

    const std::optional<data::MethodParameters> params = data::MethodStore::Load(methodId);
    if (!params) return;  // gone since the tree was built: the fields stay as they were
    app_.analysisType = params->type;
    state_.curMethodVersion = params->version;
    status_->SetText(
        2, QStringLiteral("样品量:") +
               QFormatNum(params->sampleAmount ? QVariant(*params->sampleAmount) : QVariant(), 2));
    editor_->MethodChosen(*params);
    state_.methodDensity = params->titration.density;
    panels_->LoadMethod(*params);
    state_.methodAdditive = params->additive;
    status_->SetText(4, QStringLiteral("附加:") + params->additive);
    // The analyst chose the method to measure with it: the first replicate box is next.
    keyboard_->FocusFirstMeasured(state_.panel);
}

// ---------------------------------------------------------------------------------------------
// Panels

void FrmMain::ShowAnalysisPanel(int panel) {
    // The number is cast straight to AnalysisType, so it must match the enum's order; numbers
    // outside 0 to 2 are ignored.
    if (panel < 0 || panel > 2) return;
    panels_->Show(static_cast<AnalysisType>(panel));
}

void FrmMain::ReapplyColors() {
    ApplyFormColors(this);
    // The photometric panel has modes, so it is shown again in the current mode rather than
    // through Show.
    if (state_.panel == AnalysisType::Photometric)
        panels_->ShowPhotometricMode(state_.photoMode);
    else
        panels_->Show(state_.panel);
}

void FrmMain::ChoosePanelFromMenu(int panel) {
    ShowAnalysisPanel(panel);
    // No row is chosen after a menu pick, so FillValue uses the spare row. The cleared gridProduct
    // makes the next index click load its product again.
    state_.curRow = 0;
    grid_->Reset();
    state_.gridProduct.clear();
}

void FrmMain::ChoosePhotometricMode(int mode) {
    panels_->ShowPhotometricMode(mode);
    state_.curRow = 0;
    grid_->Reset();
    state_.gridProduct.clear();
}

void FrmMain::ResetWorkbench() {
    grid_->Reset();
    state_.gridProduct.clear();
    SyncToolbarButtons();
    panels_->Reset();
    status_->SetText(1, QStringLiteral("标准:"));
    status_->SetText(2, QStringLiteral("样品量:"));
    status_->SetText(4, QStringLiteral("附加:"));
    status_->SetText(5, QStringLiteral("单项误差:"));
}

// The forward button stays off until the next calculation enables it.
void FrmMain::ClearInputs() {
    panels_->ClearInputs();
    ui_->Command4_1->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// Result grid

void FrmMain::GridMouseUp(Qt::MouseButton button) {
    state_.replicateNo = TypedReplicate();
    const int row = grid_->CurrentRow(), column = grid_->CurrentColumn();
    const QString text = grid_->Text(row, column);
    menus_->log->setEnabled(QIsNumeric(text));
    // The row analysis needs more than two replicates to test; with fewer it would open an empty
    // statistics window.
    int replicates = 0;
    // Only non-blank replicate cells are counted. For example, three filled replicates enable the
    // row test; two leave it disabled.
    for (int r = 1; r <= ResultSheet::kReplicates; ++r)
        replicates += grid_->Text(row, ResultSheet::ReplicateColumn(r)).trimmed().isEmpty() ? 0 : 1;
    menus_->testDataAny->setEnabled(replicates > 2);
    if (button == Qt::RightButton) menus_->dataPopup->popup(QCursor::pos());
    // The tooltip shows only numeric cells from the first replicate up to the mean.
    const bool result = column >= ResultSheet::kFirstReplicateColumn &&
                        column <= ResultSheet::kMeanColumn && QIsNumeric(text);
    ui_->TableZb->setToolTip(result ? text : QString());
    GridCellChanged();
}

void FrmMain::GridCellChanged() {
    const int row = grid_->CurrentRow(), column = grid_->CurrentColumn();
    const ResultCell* cell = grid_->Sheet().Cell(row, column);
    // Only a replicate cell holding a value becomes the picked value and gets a single error.
    if (ResultSheet::IsReplicateColumn(column) && cell && cell->value) {
        state_.pickedValue = static_cast<float>(*cell->value);
        ShowSingleError();
    } else {
        // No replicate chosen: no single error on show.
        status_->SetText(5, QString());
    }
}

void FrmMain::ShowSingleError() {
    const std::optional<double> e =
        grid_->Sheet().SingleError(grid_->CurrentRow(), grid_->CurrentColumn());
    // Without a mean (0) there is no single error; the last one must not stay on show.
    status_->SetText(
        5, e ? QStringLiteral("单项误差=") + QFormatNum(*e, 2) + QStringLiteral("%") : QString());
}

// ---------------------------------------------------------------------------------------------
// Calculation and results

void FrmMain::SetTitrantVolume(const QString& volume) { ui_->Text4->setText(volume); }

void FrmMain::Calculate() {
    if (app_.analysisType) {
        switch (*app_.analysisType) {
            case AnalysisType::Titration:
                TitrationCommand();
                break;
            case AnalysisType::Gravimetric:
                GravimetricCommand();
                break;
            case AnalysisType::Drying:
                DryingCommand();
                break;
            case AnalysisType::Photometric:
                PhotometricCommand();
                break;
        }
    }
    // The buttons are updated even when no type is loaded. At replicate 1 the back button is off;
    // at kReplicates the forward button is off.
    ui_->Command4_1->setEnabled(state_.replicateNo < ResultSheet::kReplicates);
    ui_->Command4_0->setEnabled(state_.replicateNo > 1);
    SyncToolbarButtons();
}

void FrmMain::TitrationCommand() {
    const CalcResult r = TitrationCalc(panels_->TitrationInputs());
    // A failed titration beeps, shows the engine's error and fills no cell.
    if (!r.ok) {
        Prompt().Beep();
        ShowError(Q(r.error.text));
        return;
    }
    FillValue(r.value);
}

void FrmMain::GravimetricCommand() {
    WeighingPanels& w = panels_->Weighing();
    const GravimetricResult r = GravimetricCalc(w.GravimetricInputs(app_.decimalDigits));
    // The masses are shown even when the calculation fails.
    w.ShowGravimetricMasses(r);
    if (!r.ok) {
        Prompt().Beep();
        ShowError(Q(r.error.text));
        return;
    }
    FillValue(r.value);
}

void FrmMain::DryingCommand() {
    WeighingPanels& w = panels_->Weighing();
    const DryingResult r = DryingCalc(w.DryingInputs(app_.decimalDigits));
    // A zero sample warns, leaves the masses as they were and fills nothing.
    if (r.zeroSample) {
        ShowMessage(QStringLiteral("样品量为不能0!"), QStringLiteral("样品量错误"),
                    MessageIcon::Warning);
        return;
    }
    w.ShowDryingMasses(r);
    FillValue(r.value);
}

void FrmMain::PhotometricCommand() {
    PhotometricPanel& p = panels_->Photometric();
    if (!p.HasCurve()) {
        const PromptAnswer go =
            Prompt().Message(QStringLiteral("没有选择标准曲线，继续计算吗?"),
                             QStringLiteral("提醒"), MessageIcon::Warning, PromptButtons::YesNo);
        if (go != PromptAnswer::Yes) return;
    }
    const std::optional<data::CurveInfo> curve = p.ChosenCurve();
    // The curve's mode is kept in the state, so later estimates and ReapplyColors use it.
    if (curve) state_.photoMode = curve->mode;
    const PhotometricResult r = PhotometricCalc(p.Inputs(curve));
    p.ShowAbsorbance(r.absorbance);
    FillValue(r.value);
}

void FrmMain::FillValue(float value) {
    // The typed count is clamped. A typed 0 gives 1, and anything above kReplicates gives
    // kReplicates.
    state_.replicateNo = qBound(1, TypedReplicate(), ResultSheet::kReplicates);
    if (!app_.methodLoaded) state_.curRow = ResultSheet::kSpareResultRow;
    // Without a chosen row (a panel picked from the menu) results take the same spare row,
    // never the header.
    const int row = state_.curRow > 0 ? state_.curRow : ResultSheet::kSpareResultRow;
    // When Fill refuses, the current cell stays where it was.
    if (!grid_->Fill(row, state_.replicateNo, value, panels_->TypedAdditive(), app_.decimalDigits))
        return;
    grid_->SetCurrentCell(row, ResultSheet::ReplicateColumn(state_.replicateNo));
    GridCellChanged();
}

int FrmMain::TypedReplicate() const {
    // Rounding is half to even: "2.5" gives 2 and "3.5" gives 4.
    return static_cast<int>(RoundHalfEven(QVal(ui_->txtCount->text()), 0));
}

void FrmMain::ClearResults() {
    grid_->ClearResults();
    menus_->testDataAny->setEnabled(false);
}

void FrmMain::StepReplicate(int step) {
    // Stepping back from 1 stays at 1, and stepping forward from kReplicates stays there.
    state_.replicateNo = qBound(1, state_.replicateNo + step, ResultSheet::kReplicates);
    ui_->txtCount->setText(QString::number(state_.replicateNo));
    ui_->Command4_1->setEnabled(false);  // until the next calculation
    ui_->Command4_0->setEnabled(state_.replicateNo > 1);
    // The next replicate is typed over the last one's figures.
    keyboard_->FocusFirstMeasured(state_.panel);
}

void FrmMain::EditLimit() { edits_->EditLimit(); }

void FrmMain::StatusPanelDoubleClicked(int panel) { edits_->StatusPanelDoubleClicked(panel); }

void FrmMain::NegativeLog() {
    const QString text = grid_->Text(grid_->CurrentRow(), grid_->CurrentColumn());
    if (!QIsNumeric(text)) return;
    const double value = QVal(text);
    // The value is picked even when the negative logarithm cannot be formed.
    state_.pickedValue = static_cast<float>(value);
    const NegativeLogResult r = NegativeLogText(value);
    if (!r.Ok()) {
        ShowMessage(r.message);
        return;
    }
    ShowMessage(Q(r.text), QStringLiteral("负对数值"), MessageIcon::Information);
}

void FrmMain::SaveResultsAsSpreadsheet() {
    QString fileName;
    // SaveSheetToSpreadsheet fills in fileName. The grid is marked exported only after a
    // successful save.
    if (!SaveSheetToSpreadsheet(grid_->ToSpreadsheet(), fileName, true)) return;
    grid_->MarkExported();
    ui_->sbBar->showMessage(QStringLiteral("已保存到 ") + QDir::toNativeSeparators(fileName),
                            kSavedNoticeMs);
}

void FrmMain::MakeAnalysisRecord() {
    // Status panel 1 reads "标准:" followed by the product's standard.
    QString standard = status_->Text(1);
    // The prefix is three characters; removing it leaves the standard itself.
    if (standard.startsWith(QStringLiteral("标准:"))) standard.remove(0, 3);
    const AnalysisRecord record = CollectAnalysisRecord(
        grid_->Sheet(), state_.gridProduct, standard, CurrentAnalystName(), QDate::currentDate());
    if (!record.HasResults()) {
        Prompt().Message(QStringLiteral("没有分析结果，不能生成原始记录!"),
                         QStringLiteral("Tavrix"), MessageIcon::Information, PromptButtons::Ok);
        return;
    }
    FileDialogRequest request;
    request.title = QStringLiteral("生成原始记录");
    request.folder = Option(option::kExcelFolder);
    request.filter = QStringLiteral("PDF文件(*.pdf)|*.pdf");
    // The product name and an underscore go in front of the proposed name only when a product is
    // on show.
    request.proposed =
        (record.product.isEmpty() ? QString() : record.product + QStringLiteral("_")) +
        QStringLiteral("原始记录.pdf");
    QString fileName = Prompt().SaveFileName(request);
    if (fileName.isEmpty()) return;
    // A name typed without a suffix gets ".pdf".
    if (QFileInfo(fileName).suffix().isEmpty()) fileName += QStringLiteral(".pdf");
    QString error;
    if (!WriteAnalysisRecordPdf(record, fileName, &error)) {
        ShowError(error);
        return;
    }
    ui_->sbBar->showMessage(QStringLiteral("已保存到 ") + QDir::toNativeSeparators(fileName),
                            kSavedNoticeMs);
}

// ---------------------------------------------------------------------------------------------
// Commands of the parts

void FrmMain::EstimateForPanel() { estimates_->ForPanel(); }
void FrmMain::EstimateSample() { estimates_->Run(EstimateCommands::Kind::SampleAmount); }
void FrmMain::ShowFormula() { estimates_->ShowFormula(); }

void FrmMain::NewMethod() {
    // The question comes first because ResetWorkbench clears the grid.
    if (!MayDiscardResults()) return;
    editor_->NewMethod();
    ResetWorkbench();
}
void FrmMain::CancelNewMethod() { editor_->CancelNewMethod(); }
void FrmMain::SaveMethod() { editor_->SaveMethod(); }
void FrmMain::SaveMethodAs() { editor_->SaveMethodAs(); }
void FrmMain::ShowProcedure() { editor_->ShowProcedure(); }
bool FrmMain::MethodSaved() const { return editor_->MethodSaved(); }

QAction* FrmMain::Command(const QString& name) const { return menus_->Command(name); }
const QList<QAction*>& FrmMain::PendingCommands() const { return menus_->PendingCommands(); }
void FrmMain::SyncToolbarButtons() { menus_->SyncToolbarButtons(); }

void FrmMain::RefillCurveList() {
    const QVariant chosen = ui_->Combo1->currentData();
    panels_->Photometric().FillCurveList();
    // The previously chosen curve is found again by its data. If it is gone, findData gives -1 and
    // the box is left with no current curve.
    if (chosen.isValid()) ui_->Combo1->setCurrentIndex(ui_->Combo1->findData(chosen));
}

void FrmMain::OpenMethodManager() {
    // The workbench steps aside while the catalogue is curated, and starts afresh when the
    // manager changed what its tree shows.
    hide();
    // The workbench is reloaded only when ManageMethods reports a change; it is shown again in
    // either case.
    if (ManageMethods(this)) FormLoad();
    show();
}

}  // namespace tavrix
