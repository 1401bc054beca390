// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/instrumental/frm_standard_curve.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include "data/curve_store.h"
#include "data/value_text.h"
#include "engine/instrumental/plot_layout.h"
#include "engine/number/number_text.h"
#include "ui/common/data_grid.h"
#include "ui/common/form_kit.h"
#include "ui/common/grid_column.h"
#include "ui/common/plot_widget.h"
#include "ui/common/prompt.h"
#include "ui/common/spreadsheet.h"
#include "ui/common/window_helpers.h"

namespace tavrix {

using instrumental::CurveType;

namespace {

// The index in these arrays is the type index. Type() turns the combo index into a CurveType: 0 is
// Single and 3 is Linear, the only type that reads the impurity grid. kFormulas is looked up by
// the same index.
const char* const kTypes[4] = {"单波长", "双波长等吸收", "双波长倍率", "双波长线性"};
const char* const kFormulas[4] = {"m=KA+b", "A=A1-A2，m=KA+b", "A=A1-K1*A2，m=KA+b",
                                  "A=A1-K1*A2-b1，m=KA+b"};
// Row 0 holds the headers, which leaves 50 data rows in each grid.
constexpr int kGridRows = 51;

// Takes a float, so any double passed in is narrowed to float precision before its shortest text
// is made.
QString Shortest(float v) { return QString::fromStdString(ShortestText(v)); }

}  // namespace

// BuildMenus needs the plot and both DataGrids, so it runs after BuildWindow. setCurrentIndex does
// not emit activated, so TypeChanged is called directly to set up the boxes, the impurity frame
// and the headers for type 0.
FrmStandardCurve::FrmStandardCurve(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm光度标准曲线"));
    BuildWindow();
    BuildMenus();
    ApplyFormColors(this);
    Clear();
    combo2_->setCurrentIndex(0);
    TypeChanged();
    for (QLineEdit* box : {text1_, text2_, text10_, text7_}) SetTextBoxEditable(box, false);
    cmdLoad_[1]->setEnabled(false);
    form::KeepColumnsEqual(table_);
    form::KeepColumnsEqual(mshf1_);
}

void FrmStandardCurve::BuildWindow() {
    setWindowTitle(QStringLiteral("新建标准曲线"));
    resize(980, 620);
    auto* root = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    root->addLayout(left, 2);
    auto* typeRow = new QHBoxLayout;
    combo2_ = new QComboBox(this);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    for (const char* t : kTypes) combo2_->addItem(QString::fromUtf8(t));
    typeRow->addWidget(new QLabel(QStringLiteral("类型")));
    typeRow->addWidget(combo2_, 1);
    left->addLayout(typeRow);
    formula_ = new QLabel(this);
    formula_->setObjectName(QStringLiteral("Label公式"));
    left->addWidget(formula_);

    analyteFrame_ = new QGroupBox(QStringLiteral("测定物"), this);
    analyteFrame_->setObjectName(QStringLiteral("Frame测定物"));
    auto* analyte = new QVBoxLayout(analyteFrame_);
    // Both grids are given kGridRows rows. The standards grid starts with two columns, and
    // GridStart widens it to four for the dual-wavelength types.
    table_ = form::Grid(analyteFrame_, QStringLiteral("Table指标"), kGridRows, 2);
    text5_ = form::Box(analyteFrame_, QStringLiteral("Text5"), {}, 0);
    // Text5 is the grid's editor, and FocusedGrid counts focus on it as focus on table_.
    tableGrid_ = new DataGrid(table_, 9, text5_);
    analyte->addWidget(table_, 1);
    auto* fileRow0 = new QHBoxLayout;
    text6_[0] = form::Box(analyteFrame_, QStringLiteral("Text6_0"), {}, 0);
    cmdLoad_[0] = form::Button(analyteFrame_, QStringLiteral("CmdLoad_0"), QStringLiteral(">>"));
    fileRow0->addWidget(new QLabel(QStringLiteral("文件")));
    fileRow0->addWidget(text6_[0], 1);
    fileRow0->addWidget(cmdLoad_[0]);
    analyte->addLayout(fileRow0);
    left->addWidget(analyteFrame_, 3);

    impurityFrame_ = new QGroupBox(QStringLiteral("杂质"), this);
    impurityFrame_->setObjectName(QStringLiteral("Frame杂质"));
    auto* impurity = new QGridLayout(impurityFrame_);
    mshf1_ = form::Grid(impurityFrame_, QStringLiteral("MSHF1"), kGridRows, 3);
    text4_ = form::Box(impurityFrame_, QStringLiteral("Text4"), {}, 0);
    // Text4 is this grid's editor, and FocusedGrid treats it the same way.
    mshfGrid_ = new DataGrid(mshf1_, 5, text4_);
    impurity->addWidget(mshf1_, 0, 0, 1, 6);
    text6_[1] = form::Box(impurityFrame_, QStringLiteral("Text6_1"), {}, 0);
    cmdLoad_[1] = form::Button(impurityFrame_, QStringLiteral("CmdLoad_1"), QStringLiteral(">>"));
    impurity->addWidget(new QLabel(QStringLiteral("文件")), 1, 0);
    impurity->addWidget(text6_[1], 1, 1, 1, 4);
    impurity->addWidget(cmdLoad_[1], 1, 5);
    text8_ = form::Box(impurityFrame_, QStringLiteral("Text8"), {}, 0);
    text3_ = form::Box(impurityFrame_, QStringLiteral("Text3"), {}, 0);
    text7_ = form::Box(impurityFrame_, QStringLiteral("Text7"), {}, 0);
    form::Field(impurity, 2, 0, QStringLiteral("K1"), text8_);
    form::Field(impurity, 2, 2, QStringLiteral("b1"), text3_);
    form::Field(impurity, 2, 4, QStringLiteral("相关系数"), text7_);
    left->addWidget(impurityFrame_, 2);

    auto* right = new QVBoxLayout;
    root->addLayout(right, 3);
    plot_ = new PlotWidget(this);
    plot_->setObjectName(QStringLiteral("Pic1"));
    plot_->SetAxisCaptions(QStringLiteral(">光度A(%)"), QStringLiteral("ug"));
    right->addWidget(plot_, 1);
    auto* fields = new QGridLayout;
    txtA1_ = form::Box(this, QStringLiteral("TxtA1"), {}, 0);
    txtA2_ = form::Box(this, QStringLiteral("TxtA2"), {}, 0);
    text1_ = form::Box(this, QStringLiteral("Text1"), {}, 0);
    text2_ = form::Box(this, QStringLiteral("Text2"), {}, 0);
    text10_ = form::Box(this, QStringLiteral("Text10"), {}, 0);
    form::Field(fields, 0, 0, QStringLiteral("波长A1"), txtA1_);
    form::Field(fields, 0, 2, QStringLiteral("波长A2"), txtA2_);
    form::Field(fields, 1, 0, QStringLiteral("斜率K"), text1_);
    form::Field(fields, 1, 2, QStringLiteral("截距b"), text2_);
    form::Field(fields, 1, 4, QStringLiteral("相关系数"), text10_);
    right->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    auto* calc = form::Button(this, QStringLiteral("Command3"), QStringLiteral("计算"));
    auto* clear = form::Button(this, QStringLiteral("cmdClear"), QStringLiteral("清除"));
    auto* close = form::Button(this, QStringLiteral("Command2"), QStringLiteral("关闭"));
    auto* help = form::Button(this, QStringLiteral("Command1"), QStringLiteral("?"));
    buttons->addStretch(1);
    for (QPushButton* b : {calc, clear, close, help}) buttons->addWidget(b);
    right->addLayout(buttons);

    connect(calc, &QPushButton::clicked, this, [this] { Calculate(); });
    connect(clear, &QPushButton::clicked, this, [this] { Clear(); });
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(help, &QPushButton::clicked, this, [] {
        ShowMessage(QStringLiteral("杂质吸光度A1=K1*A2+b1\nA1是主波长\nA2是参考波长\n"
                                   "标准曲线是m=KA+b"),
                    QStringLiteral("Tavrix"), MessageIcon::Information);
    });
    // The two file boxes only show names. Double-clicking one of them, caught in eventFilter,
    // clears that grid together with its results.
    for (int i = 0; i < 2; ++i) {
        connect(cmdLoad_[i], &QPushButton::clicked, this, [this, i] { LoadFile(i); });
        text6_[i]->installEventFilter(this);
        SetTextBoxEditable(text6_[i], false);
    }
    // activated fires only when the user picks a type. Any code that sets the index has to call
    // TypeChanged itself, as the constructor does.
    connect(combo2_, &QComboBox::activated, this, [this] { TypeChanged(); });
    connect(plot_, &PlotWidget::PointerMoved, this,
            [this](double x, double y) { ShowReadout(x, y); });
    // Clicking an impurity cell gives its column back its share of the width; the focus stays.
    connect(mshf1_, &QTableWidget::cellClicked, this, [this](int, int column) {
        // A clicked column gets a third of the viewport, and never less than 40 px. For example, a
        // 300 px viewport gives 100 px.
        mshf1_->setColumnWidth(column, std::max(40, mshf1_->viewport()->width() / 3));
    });
    // An empty set leaves every column of the impurity grid open to the editor.
    mshfGrid_->SetExcludedColumns({});
}

// The picture menu opens where the plot is right-clicked. Both grids share one table menu, whose
// actions work on FocusedGrid(); when no grid has the focus, they do nothing.
void FrmStandardCurve::BuildMenus() {
    picMenu_ = new QMenu(QStringLiteral("图象"), this);
    picMenu_->setObjectName(QStringLiteral("mnuPicMenu"));
    connect(form::Action(picMenu_, QStringLiteral("mnuSavetoMdb"), QStringLiteral("保存标准曲线")),
            &QAction::triggered, this, [this] { StoreCurve(); });
    connect(form::Action(picMenu_, QStringLiteral("mnuSavePic"), QStringLiteral("保存图象")),
            &QAction::triggered, this, [this] { SavePicture(); });
    connect(plot_, &PlotWidget::RightClicked, this,
            [this](const QPoint& at) { picMenu_->popup(at); });

    hfMenu_ = new QMenu(QStringLiteral("表格"), this);
    hfMenu_->setObjectName(QStringLiteral("mnuHfMenu"));
    connect(
        form::Action(hfMenu_, QStringLiteral("mnuSavetoExcel"), QStringLiteral("保存数据为电子表")),
        &QAction::triggered, this, [this] {
            QTableWidget* grid = FocusedGrid();
            if (!grid) return;
            form::BusyCursor busy;
            QString name;
            SaveGridToSpreadsheet(grid, name, false);
        });
    connect(form::Action(hfMenu_, QStringLiteral("mnuLoadExcelFile"),
                         QStringLiteral("载入EXCEL文件数据")),
            &QAction::triggered, this, [this] {
                QTableWidget* grid = FocusedGrid();
                // The impurity grid maps to file index 1 and the standards grid to index 0, the
                // same indices LoadFile uses.
                if (grid) LoadFile(grid == mshf1_ ? 1 : 0);
            });
    connect(form::Action(hfMenu_, QStringLiteral("MnuOpenExcel"), QStringLiteral("打开EXCEL")),
            &QAction::triggered, this, [] { NewSpreadsheet({}); });
    hfMenu_->addSeparator();
    connect(form::Action(hfMenu_, QStringLiteral("mnuInaertRow"), QStringLiteral("插入行")),
            &QAction::triggered, this, [this] {
                QTableWidget* grid = FocusedGrid();
                if (grid) (grid == mshf1_ ? mshfGrid_ : tableGrid_)->InsertRow();
            });
    connect(form::Action(hfMenu_, QStringLiteral("mnuDelRow"), QStringLiteral("删除行")),
            &QAction::triggered, this, [this] {
                QTableWidget* grid = FocusedGrid();
                if (grid) (grid == mshf1_ ? mshfGrid_ : tableGrid_)->DeleteRow();
            });
    connect(form::Action(hfMenu_, QStringLiteral("mnuCls"), QStringLiteral("清除")),
            &QAction::triggered, this, [this] {
                // Only the standards grid's editor is hidden here.
                Clear();
                tableGrid_->HideEditor();
            });
    connect(form::Action(hfMenu_, QStringLiteral("mnuSwapCol"), QStringLiteral("交换列")),
            &QAction::triggered, this, [this] { SwapColumns(); });
    connect(form::Action(hfMenu_, QStringLiteral("mnuCalc"), QStringLiteral("计算")),
            &QAction::triggered, this, [this] { Calculate(); });
    tableGrid_->SetPopupMenu(hfMenu_);
    mshfGrid_->SetPopupMenu(hfMenu_);
    // The menu acts on the grid it was opened over: that grid takes the focus first.
    connect(hfMenu_, &QMenu::aboutToShow, this, [this] {
        // Walks up the parents of the widget under the cursor until it finds a grid. That grid is
        // given the focus only when neither grid already holds it.
        for (QWidget* w = QApplication::widgetAt(QCursor::pos()); w; w = w->parentWidget()) {
            if (w == table_ || w == mshf1_) {
                if (!FocusedGrid()) w->setFocus();
                break;
            }
        }
    });
}

// The editor boxes count as their grid, so the menu still finds the right grid while a cell is
// being edited.
QTableWidget* FrmStandardCurve::FocusedGrid() const {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus) return nullptr;
    if (focus == mshf1_ || focus == text4_) return mshf1_;
    if (focus == table_ || focus == text5_) return table_;
    return nullptr;
}

// An empty combo reports -1, which is raised to 0, so the type index stays in 0..3 for kFormulas.
int FrmStandardCurve::Type() const { return std::max(0, combo2_->currentIndex()); }

// The single-wavelength type needs only m and A. The other types add A1 and A2, and column 3 takes
// the corrected A that Calculate writes. The impurity grid always has three columns, but only
// table_ gets equal widths here.
void FrmStandardCurve::GridStart() {
    const int type = Type();
    const bool single = type == 0;
    table_->setColumnCount(single ? 2 : 4);
    const QStringList headers =
        single ? QStringList{QStringLiteral("加量m"), QStringLiteral("响应A")}
               : QStringList{QStringLiteral("加量m"), QStringLiteral("响应A1"),
                             QStringLiteral("响应A2"), QStringLiteral("响应A")};
    for (int c = 0; c < headers.size(); ++c) SetGridText(table_, 0, c, headers[c]);
    // The corrected response is the calculation's: the editor never opens on it.
    tableGrid_->SetExcludedColumns(single ? QSet<int>{} : QSet<int>{3});
    mshf1_->setColumnCount(3);
    const QStringList impurity = {QStringLiteral("加量m"), QStringLiteral("响应A1"),
                                  QStringLiteral("响应A2")};
    for (int c = 0; c < 3; ++c) SetGridText(mshf1_, 0, c, impurity[c]);
    SetTextBoxEditable(txtA2_, !single);
    // Only b1's box is locked here. TypeChanged has already set it for each type.
    if (single) SetTextBoxEditable(text3_, false);
    form::EqualColumnWidths(table_);
}

// Blanks the wavelengths, K1 and b1, then sets K1 and b1 for each type. Type 1 fixes K1 = 1 and b1
// = 0, which turns A1−K1·A2−b1 into A1−A2. Type 2 lets the user enter K1 and fixes b1 at 0. Type 3
// leaves b1 open and K1 locked. Type 0 locks both.
void FrmStandardCurve::TypeChanged() {
    const int type = Type();
    ClearTextBoxes({txtA1_, txtA2_, text8_, text3_});
    SetTextBoxEditable(txtA2_, true);
    switch (type) {
        case 1:
            text8_->setText(QStringLiteral("1"));
            text3_->setText(QStringLiteral("0"));
            SetTextBoxEditable(text8_, false);
            SetTextBoxEditable(text3_, false);
            break;
        case 2:
            text3_->setText(QStringLiteral("0"));
            SetTextBoxEditable(text8_, true);
            SetTextBoxEditable(text3_, false);
            break;
        case 3:
            SetTextBoxEditable(text8_, false);
            SetTextBoxEditable(text3_, true);
            break;
        default:
            SetTextBoxEditable(text8_, false);
            SetTextBoxEditable(text3_, false);
            break;
    }
    // The frame is open from type 2 on, because K1 is typed there. The impurity series itself, its
    // grid and its loader, is only used by type 3.
    impurityFrame_->setEnabled(type >= 2);
    mshf1_->setEnabled(type == 3);
    cmdLoad_[1]->setEnabled(type == 3);
    QPalette p = mshf1_->palette();
    // An inactive impurity grid gets the button colour as its background, so it looks greyed out.
    p.setColor(QPalette::Base, type == 3 ? QColor(Qt::white) : palette().color(QPalette::Button));
    mshf1_->setPalette(p);
    formula_->setText(QStringLiteral("计算公式：\n") + QString::fromUtf8(kFormulas[type]));
    GridStart();
}

// GridStart runs after the grids are cleared to put the headers and column counts back, and the
// title returns to that of a new curve.
void FrmStandardCurve::Clear() {
    // What is no longer on screen can no longer be stored.
    last_.reset();
    ClearGrid(table_);
    ClearGrid(mshf1_);
    plot_->ClearPlot();
    ClearFormTextBoxes(this);
    GridStart();
    setWindowTitle(QStringLiteral("新建标准曲线"));
}

// Reads the columns in a fixed order: m, A or A1, A2 for the dual types, then the impurity A1 and
// A2 for type 3. The indices used below depend on this order. The impurity grid's column 0 is
// never read.
void FrmStandardCurve::Calculate() {
    const auto fail = [this](const Message& message) {
        // A stale slope, stale points or a stale line next to new data would be taken for this
        // data's curve, and could still be stored.
        last_.reset();
        plot_->ClearPlot();
        ClearTextBoxes({text1_, text2_, text10_});
        ShowMessage(message);
    };
    instrumental::StandardCurveInput in;
    in.type = static_cast<CurveType>(Type());
    std::vector<instrumental::SeriesRead> reads;
    reads.push_back(ReadGridColumn(table_, 0));
    reads.push_back(ReadGridColumn(table_, 1));
    if (in.type != CurveType::Single) reads.push_back(ReadGridColumn(table_, 2));
    if (in.type == CurveType::Linear) {
        reads.push_back(ReadGridColumn(mshf1_, 1));
        reads.push_back(ReadGridColumn(mshf1_, 2));
    }
    for (const auto& r : reads) {
        if (!r.error.Empty()) {
            fail(r.error);
            return;
        }
    }
    in.m = reads[0].values;
    in.a = reads[1].values;
    if (in.type != CurveType::Single) in.a2 = reads[2].values;
    if (in.type == CurveType::Linear) {
        in.impA1 = reads[3].values;
        in.impA2 = reads[4].values;
    }
    // K1 and b1 come from their boxes as they stand. For type 1 that is "1" and "0"; for type 0
    // both boxes are blank.
    in.k1 = QVal(text8_->text());
    in.b1 = QVal(text3_->text());
    const instrumental::StandardCurveOutcome out = instrumental::CalculateStandardCurve(in);
    // The impurity fit is shown before the curve is checked, so its K1, b1 and r stay visible even
    // when the curve fails.
    if (out.impurity) {
        text8_->setText(QFormatNum(out.impurity->k, 4));
        text3_->setText(QFormatNum(out.impurity->b, 4));
        text7_->setText(QFormatNum(out.impurity->r, 4));
    }
    if (!out.curve) {
        fail(out.error);
        return;
    }
    const instrumental::StandardCurve& c = *out.curve;
    const int n = instrumental::PointCount(c.a);
    // Fills the read-only column 3 with the corrected responses, using grid row i for element i.
    if (in.type != CurveType::Single) {
        for (int i = 1; i <= n; ++i)
            SetGridText(table_, i, 3, Shortest(c.a[static_cast<size_t>(i)]));
    }
    {
        // The line runs from the first response to the last one, and the end value is passed
        // through AsShown first.
        form::BusyCursor busy;
        plot_->PlotPoints(c.a, c.m);
        const double a0 = c.a.front();
        const double an = instrumental::AsShown(c.a.back());
        plot_->AddLine(a0, c.fit.At(a0), an, c.fit.At(an), Qt::blue);
    }
    text1_->setText(QString::fromStdString(instrumental::CoefficientText(c.fit.k)));
    text2_->setText(QString::fromStdString(instrumental::CoefficientText(c.fit.b)));
    text10_->setText(QString::fromStdString(instrumental::CoefficientText(c.fit.r)));
    // last_ is set only here, at the end of a calculation that worked. Storing and the readout
    // never see a curve that failed part way.
    last_ = c;
}

// Asks for a name, and an empty name or a cancelled prompt stores nothing. If the name is already
// taken, anything but Yes stops the save; otherwise the existing curve is passed to SaveCurve
// along with the new record.
bool FrmStandardCurve::StoreCurve() {
    if (!last_) {
        ShowMessage(QStringLiteral("请先计算标准曲线!"), QStringLiteral("提示"),
                    MessageIcon::Information);
        return false;
    }
    const std::optional<QString> answer =
        Prompt().Input(QStringLiteral("请输入标准曲线名称"), QStringLiteral("保存标准曲线"), {});
    if (!answer || answer->isEmpty()) return false;
    const QString name = *answer;
    const std::optional<int> existing = data::FindCurveByName(name);
    if (existing && Prompt().Message(QStringLiteral("标准曲线名称已经存在，刷新吗？"),
                                     QStringLiteral("保存曲线"), MessageIcon::Question,
                                     PromptButtons::YesNo) != PromptAnswer::Yes) {
        return false;
    }
    // Everything stored comes from the last calculation, so that the curve's constants, its
    // points and its line always belong together.
    data::CurveRecord record;
    record.name = name;
    // The wavelength boxes are read as they are now, while the lists come from last_.
    record.micrograms =
        QString::fromStdString(instrumental::CurveListText(txtA1_->text().toStdString(), last_->m));
    record.absorbances =
        QString::fromStdString(instrumental::CurveListText(txtA2_->text().toStdString(), last_->a));
    record.mode = static_cast<int>(last_->type);
    record.ratio = last_->k1;
    record.constant = last_->b1;
    record.slope = instrumental::AsShown(last_->fit.k);
    record.intercept = instrumental::AsShown(last_->fit.b);
    if (!data::SaveCurve(record, existing)) {
        ShowError(QStringLiteral("标准曲线没有保存!"));
        return false;
    }
    // Emitted only after a successful save, so listeners reload only when the database has
    // changed.
    emit CurveStored();
    return true;
}

void FrmStandardCurve::SavePicture() { SavePlotImage(*plot_); }

// Loading standards clears the plot first. GridStart runs whether or not the load worked, so the
// headers and column counts for the current type come back even if the spreadsheet replaced them.
void FrmStandardCurve::LoadFile(int index) {
    QTableWidget* grid = index == 0 ? table_ : mshf1_;
    QString fileName;
    if (index == 0) plot_->ClearPlot();
    if (!LoadGridFromSpreadsheet(grid, fileName, {})) {
        GridStart();
        return;
    }
    GridStart();
    (index == 0 ? tableGrid_ : mshfGrid_)->HideEditor();
    // The box shows only the file name, and the tooltip keeps the full path.
    text6_[index]->setText(QFileInfo(fileName).fileName());
    text6_[index]->setToolTip(fileName);
    GridStart();
}

// Clearing the standards also drops last_, the plot and r. Clearing the impurity series drops K1
// and b1, which were fitted from it.
void FrmStandardCurve::ClearGridFile(int index) {
    text6_[index]->clear();
    text6_[index]->setToolTip({});
    ClearGrid(index == 0 ? table_ : mshf1_);
    if (index == 0) {
        last_.reset();  // its data are gone
        plot_->ClearPlot();
        text10_->clear();
    } else {
        ClearTextBoxes({text8_, text3_});
    }
    GridStart();
}

// Swaps A1 and A2 (columns 1 and 2) row by row from row 1, and stops at the first row whose column
// 1 is empty. For example, a row with 0.52 | 0.31 becomes 0.31 | 0.52.
void FrmStandardCurve::SwapColumns() {
    QTableWidget* grid = FocusedGrid();
    if (!grid) return;
    (grid == mshf1_ ? mshfGrid_ : tableGrid_)->HideEditor();
    for (int r = 1; r < grid->rowCount(); ++r) {
        if (GridText(grid, r, 1).isEmpty()) break;
        const QString a1 = GridText(grid, r, 1);
        SetGridText(grid, r, 1, GridText(grid, r, 2));
        SetGridText(grid, r, 2, a1);
    }
}

void FrmStandardCurve::ShowReadout(double x, double y) {
    // Before a calculation there are no points, so no readout is shown.
    if (!last_) return;
    const std::optional<int> i = instrumental::NearestPoint(last_->a, last_->m, x, y);
    // When no point is near the pointer, the tooltip is removed, so it does not keep showing the
    // last point.
    if (!i) {
        plot_->setToolTip({});
        QToolTip::hideText();
        return;
    }
    const auto u = static_cast<size_t>(*i);
    const QString tip = QStringLiteral("序号%1(标样(ug)=%2，吸光度A(%)=%3)")
                            .arg(*i)
                            .arg(Shortest(last_->m[u]), Shortest(last_->a[u]));
    plot_->setToolTip(tip);
    QToolTip::showText(QCursor::pos(), tip, plot_);
}

// Installed only on the two file boxes. A double-click on one of them clears its grid and is
// consumed; every other event goes on to QDialog.
bool FrmStandardCurve::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < 2; ++i) {
            if (watched == text6_[i]) {
                ClearGridFile(i);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tavrix
