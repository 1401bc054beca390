// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/chem/frm_linear_system.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>
#include <chrono>

#include "engine/chem/linear_system.h"
#include "engine/number/number_text.h"
#include "exchange/sheet.h"
#include "ui/common/data_grid.h"
#include "ui/common/form_kit.h"
#include "ui/common/options.h"
#include "ui/common/prompt.h"
#include "ui/common/spreadsheet.h"
#include "ui/common/window_helpers.h"

namespace tavrix {
namespace {

// One pair of bounds serves both the order slider's range and the check on the row count of an
// opened file.
constexpr int kMinOrder = 2;
constexpr int kMaxOrder = 10;

// The cell editor writes every change into its cell at once, so that a toolbar command (which
// takes no focus) never reads a cell behind an open editor.
class ImmediateDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base class builds the editor. Only line-edit editors get the per-keystroke commit. The
    // const_cast is needed because createEditor is const, while commitData is a signal emitted on
    // the delegate itself.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            connect(line, &QLineEdit::textEdited, this,
                    [this, line] { emit const_cast<ImmediateDelegate*>(this)->commitData(line); });
        }
        return editor;
    }
};

// The grid has no headers and no scroll bars, so every cell must fit inside the widget. The
// stretch modes below size the cells, and FitColumns widens the widget when the numbers need it.
QTableWidget* MakeGrid(QWidget* parent, const QString& name, int rows, int columns) {
    auto* grid = new QTableWidget(rows, columns, parent);
    grid->setObjectName(name);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every column gets the grid's width divided by n + 1, every row its height divided by n,
    // whatever size the window is given.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->setWordWrap(false);  // a number never breaks inside ("1." / "96205")
    grid->setTextElideMode(Qt::ElideNone);
    return grid;
}

// The width every column needs for the widest text of the grids, so that no number is cut.
int WidestCell(const QList<const QTableWidget*>& grids) {
    int widest = 0;
    for (const QTableWidget* grid : grids) {
        // Each grid is measured with its own font, because the two grids may not share one.
        const QFontMetrics metrics(grid->font());
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                widest = std::max(widest, metrics.horizontalAdvance(GridText(grid, r, c)));
    }
    // 12 pixels are added to the widest text for the cell margins.
    return widest + 12;  // the cell's margins
}

}  // namespace

FrmLinearSystem::FrmLinearSystem(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm线性方程组"));
    setWindowTitle(QStringLiteral("线性方程组"));
    auto* page = new QVBoxLayout(this);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    page->addWidget(toolbar);
    // The key serves three purposes: it is the action's text, it is the suffix of its object name,
    // and it is the string the dispatch below compares against. An empty tip, as for "打开", leaves
    // the action without a tooltip.
    const struct {
        const char* key;
        const char* tip;
    } tools[] = {
        {"保存", "保存"}, {"打开", ""}, {"示例", "示例"}, {"清除", "清除数据"}, {"计算", "计算"}};
    for (const auto& t : tools) {
        QAction* a = toolbar->addAction(QString::fromUtf8(t.key));
        a->setObjectName(QStringLiteral("Toolbar1_") + QString::fromUtf8(t.key));
        a->setToolTip(QString::fromUtf8(t.tip));
        const QString key = QString::fromUtf8(t.key);
        // The key is captured by value, and only the branch whose string matches it runs.
        connect(a, &QAction::triggered, this, [this, key] {
            if (key == QStringLiteral("保存")) Save();
            if (key == QStringLiteral("打开")) Open();
            if (key == QStringLiteral("示例")) Example();
            if (key == QStringLiteral("清除")) ClearAll();
            if (key == QStringLiteral("计算")) Calculate();
            // Whatever the action did, the pointer is the plain one afterwards.
            while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        });
    }

    auto* controls = new QGridLayout;
    page->addLayout(controls);
    form::AddLabel(controls, 0, 0, QStringLiteral("Label1"), QStringLiteral("方程阶数"));
    order_ = new QSlider(Qt::Horizontal, this);
    order_->setObjectName(QStringLiteral("Slider1"));
    order_->setRange(kMinOrder, kMaxOrder);
    controls->addWidget(order_, 0, 1);
    orderText_ = new QLineEdit(this);
    orderText_->setObjectName(QStringLiteral("Text1"));
    orderText_->setMaximumWidth(50);
    controls->addWidget(orderText_, 0, 2);
    form::AddLabel(controls, 0, 3, QStringLiteral("Label2"), QStringLiteral("小数点位数"));
    digits_ = new QSlider(Qt::Horizontal, this);
    digits_->setObjectName(QStringLiteral("Slider2"));
    digits_->setRange(0, 5);
    digits_->setValue(2);
    controls->addWidget(digits_, 0, 4);
    digitsText_ = new QLineEdit(this);
    digitsText_->setObjectName(QStringLiteral("Text3"));
    digitsText_->setMaximumWidth(50);
    controls->addWidget(digitsText_, 0, 5);
    form::AddLabel(controls, 1, 0, QStringLiteral("Label3"), QStringLiteral("当前单元值"));
    cellText_ = new QLineEdit(this);
    cellText_->setObjectName(QStringLiteral("Text2"));
    controls->addWidget(cellText_, 1, 1, 1, 2);

    table_ = MakeGrid(this, QStringLiteral("Table指标"), kMinOrder, kMinOrder + 1);
    table_->setMinimumSize(560, 300);
    // With CurrentChanged, moving onto a cell opens its editor at once, so typing goes straight
    // into the cell.
    table_->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    table_->setItemDelegate(new ImmediateDelegate(table_));
    table_->setMouseTracking(true);
    // The filter sits on the viewport because mouse events arrive there. Mouse tracking is what
    // delivers moves without a button held, which the hover display in eventFilter depends on.
    table_->viewport()->installEventFilter(this);
    page->addWidget(table_, 1);
    // The solution grid has one row. Its first n cells hold X(i), and the extra cell holds the
    // residual of the hovered row.
    solution_ = MakeGrid(this, QStringLiteral("MSHGridX"), 1, kMinOrder + 1);
    solution_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    solution_->setFixedHeight(40);
    solution_->setMouseTracking(true);
    solution_->viewport()->installEventFilter(this);
    page->addWidget(solution_);
    auto* note = new QLabel(
        QStringLiteral("前面各单元为X(i)，最后一单元为当前光标行X(i)代入后各行的代数和。"), this);
    note->setObjectName(QStringLiteral("Label4"));
    page->addWidget(note);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    page->addLayout(buttons);
    // Both buttons only close the window; the dialog reports no accepted or rejected result.
    connect(form::AddButton(buttons, QStringLiteral("CmdOK"), QStringLiteral("关闭")),
            &QPushButton::clicked, this, &QDialog::close);
    connect(form::AddButton(buttons, QStringLiteral("Command2"), QStringLiteral("取消")),
            &QPushButton::clicked, this, &QDialog::close);

    ApplyFormColors(this);
    for (QLineEdit* box : {orderText_, cellText_, digitsText_}) SetTextBoxEditable(box, false);
    digitsText_->setText(QString::number(digits_->value()));
    // The slider is set before valueChanged is connected, so no signal fires here. SetOrder is
    // then called directly to size the grids and fill the order box.
    order_->setValue(kMinOrder);
    SetOrder(kMinOrder);
    connect(order_, &QSlider::valueChanged, this, [this](int n) { SetOrder(n); });
    connect(digits_, &QSlider::valueChanged, this,
            [this](int d) { digitsText_->setText(QString::number(d)); });
    // Any edit makes the shown solution stale.
    connect(table_, &QTableWidget::itemChanged, this, [this] {
        // The residual cell is cleared along with X(i), because it was computed from the old
        // coefficients.
        for (int c = 0; c < solution_->columnCount(); ++c) SetGridText(solution_, 0, c, QString());
    });
}

int FrmLinearSystem::Order() const { return order_->value(); }

// The slider is the one source of the order. A call with a different n only moves the slider,
// whose valueChanged calls back with the equal value and does the resize. For example, Open at
// order 2 asking for 5 sets the slider to 5 and returns; the re-entered call then makes the table
// 5×6.
void FrmLinearSystem::SetOrder(int n) {
    if (order_->value() != n) {
        order_->setValue(n);  // comes back here through valueChanged
        return;
    }
    // The current cell is dropped before resizing, so a cell removed by a smaller order cannot
    // stay current.
    table_->setCurrentItem(nullptr);
    orderText_->setText(QString::number(n));
    // Resizing keeps the text of cells that remain. Shrinking discards the cut rows and columns;
    // growing adds empty ones.
    table_->setRowCount(n);
    table_->setColumnCount(n + 1);
    solution_->setColumnCount(n + 1);
}

void FrmLinearSystem::Calculate() {
    const int n = Order();
    for (int c = 0; c <= n; ++c) SetGridText(solution_, 0, c, QString());
    // The cells are copied row by row, with a stride of n + 1, into strings that live for the
    // whole solve. This matters because the callback returns string_views into them. For n = 3,
    // row 1 column 2 is at index 1·4 + 2 = 6.
    std::vector<std::string> cells(static_cast<std::size_t>(n * (n + 1)));
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c <= n; ++c) {
            cells[static_cast<std::size_t>(r * (n + 1) + c)] = GridText(table_, r, c).toStdString();
        }
    }
    const chem::LinearSolution s = chem::SolveLinearSystem(n, [&](int r, int c) {
        return std::string_view(cells[static_cast<std::size_t>(r * (n + 1) + c)]);
    });
    // On failure only the message is shown; the solution row stays empty from the clearing above.
    if (!s.ok) {
        ShowMessage(s.message);
        return;
    }
    // Only the first n cells are written; cell n is left for ShowResidual.
    for (int i = 0; i < n; ++i) {
        SetGridText(solution_, 0, i,
                    Q(FormatNum(s.x[static_cast<std::size_t>(i)], digits_->value())));
    }
    FitColumns();
}

void FrmLinearSystem::FitColumns() {
    // Columns share the width equally; the grids are made wide enough that the widest number
    // fits its column whole (the window grows with them).
    const int width = WidestCell({table_, solution_}) * (Order() + 1) + 4;
    table_->setMinimumWidth(width);
    solution_->setMinimumWidth(width);
}

void FrmLinearSystem::ShowResidual(int row) {
    const int n = Order();
    // The row comes from a hovered cell or from a caller, so anything outside the current order is
    // ignored.
    if (row < 0 || row >= n) return;
    std::vector<double> x, a;
    for (int j = 0; j < n; ++j) {
        // The solution is parsed back from the shown text. The residual therefore uses X(i) as
        // rounded to the chosen decimals, not the solver's full values.
        x.push_back(Val(GridText(solution_, 0, j).toStdString()));
        a.push_back(Val(GridText(table_, row, j).toStdString()));
    }
    const double b = Val(GridText(table_, row, n).toStdString());
    SetGridText(solution_, 0, n, Q(FormatNum(chem::LinearResidual(x, a, b), digits_->value())));
    FitColumns();
}

bool FrmLinearSystem::eventFilter(QObject* watched, QEvent* event) {
    // Only mouse moves are handled. Every event still goes on to the base filter, so none is
    // consumed here.
    if (event->type() == QEvent::MouseMove) {
        // The position is in viewport coordinates, because the filter is installed on the
        // viewports, and that is what indexAt expects.
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (watched == table_->viewport()) {
            const QModelIndex index = table_->indexAt(pos);
            if (index.isValid()) {
                cellText_->setText(GridText(table_, index.row(), index.column()));
                // Hovering over any cell of a row recomputes that row's residual into the solution
                // grid's last cell.
                ShowResidual(index.row());
            }
        } else if (watched == solution_->viewport()) {
            // The solution grid takes keyboard focus as soon as the mouse moves over it.
            solution_->setFocus();
            const QModelIndex index = solution_->indexAt(pos);
            if (index.isValid()) cellText_->setText(GridText(solution_, 0, index.column()));
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmLinearSystem::Example() {
    const int n = Order();
    for (int c = 0; c <= n; ++c) SetGridText(solution_, 0, c, QString());
    // The clock count is truncated to 32 bits to seed the generator, so each click normally yields
    // a different system.
    const auto seed =
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // The rows are indexed [r][c], with n coefficients followed by the right-hand side in each
    // row.
    const auto rows = chem::LinearExample(n, seed);
    // Dropping the current cell first keeps an open editor from standing over a cell that is
    // written below.
    table_->setCurrentItem(nullptr);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c <= n; ++c) {
            SetGridText(
                table_, r, c,
                QString::number(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
        }
    }
}

// The order and the slider stay as they are; only the text of both grids is removed.
void FrmLinearSystem::ClearAll() {
    table_->setCurrentItem(nullptr);
    ClearGrid(table_);
    ClearGrid(solution_);
}

void FrmLinearSystem::Save() {
    // The wait cursor is restored here, and the toolbar handler also pops any override left
    // afterwards.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString fileName;
    SaveGridToSpreadsheet(table_, fileName, true);
    QApplication::restoreOverrideCursor();
}

void FrmLinearSystem::Open() {
    FileDialogRequest request;
    request.title = QStringLiteral("打开");
    request.folder = Option(option::kLinearSystemFolder);
    // Each "|"-separated pair is a description followed by its patterns, with ";" between
    // patterns.
    request.filter = QStringLiteral("电子表格文件|*.xlsx;*.xls;*.csv|所有文件|*.*");
    const QString file = Prompt().OpenFileName(request);
    if (file.isEmpty()) return;
    QString error;
    const std::optional<Sheet> sheet = ReadSheet(file, &error);
    if (!sheet) {
        ShowMessage(error, QStringLiteral("Tavrix"), MessageIcon::Warning);
        return;
    }
    // The first sheet row is equation 1; the system ends at the first row without a first cell.
    int rows = 0;
    while (rows < sheet->size() && !CellAt(*sheet, rows, 0).IsEmpty()) ++rows;
    // For example, a file with one equation, or with 11, is refused before anything in the window
    // is cleared.
    if (rows < kMinOrder || rows > kMaxOrder) {
        ShowMessage(QStringLiteral("文件中的方程组阶数只能是2到10!"), QStringLiteral("Tavrix"),
                    MessageIcon::Warning);
        return;
    }
    // Clearing before SetOrder ensures that cells kept through the resize do not carry values from
    // the previous system.
    ClearAll();
    SetOrder(rows);
    for (int r = 0; r < rows; ++r) {
        // For each of the n rows, n + 1 cells are read: the coefficients and the right-hand side.
        // Any further columns in the sheet are ignored.
        for (int c = 0; c <= rows; ++c) SetGridText(table_, r, c, CellText(CellAt(*sheet, r, c)));
    }
}

}  // namespace tavrix
