// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/workbench/method_save_as.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "data/method_store.h"
#include "data/value_text.h"
#include "engine/analysis/limits.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"
#include "ui_method_save_as.h"

namespace tavrix {
namespace {

// Title of every message box that Save shows, except the warning for a failed store.
const QString kAppTitle = QStringLiteral("Tavrix");

// Product names carry their category as a four-character suffix, index names their grade as a
// five-character one; choosing another category or grade swaps the suffix.
const QStringList kCategorySuffixes = {QStringLiteral("(工业)"), QStringLiteral("(试剂)"),
                                       QStringLiteral("(食品)")};
// Grades offered in the grade box when the category is 试剂; wrapped in parentheses each becomes a
// five-character suffix such as "(分析纯)".
const QStringList kReagentGrades = {QStringLiteral("化学纯"), QStringLiteral("分析纯"),
                                    QStringLiteral("优级纯")};
// Grades offered in the grade box when the category is 工业.
const QStringList kIndustrialGrades = {QStringLiteral("合格品"), QStringLiteral("一等品"),
                                       QStringLiteral("优等品")};

// True when the text ends with at least one of the suffixes; an empty list always gives false.
bool EndsWithAny(const QString& text, const QStringList& suffixes) {
    for (const QString& s : suffixes) {
        if (text.endsWith(s)) return true;
    }
    return false;
}

// Builds the six parenthesised grades of both categories on each call, so GradeChosen can strip a
// grade of either category before appending the newly chosen one.
QStringList GradeSuffixes() {
    QStringList out;
    for (const QStringList* grades : {&kReagentGrades, &kIndustrialGrades}) {
        for (const QString& g : *grades) out << '(' + g + ')';
    }
    return out;
}

}  // namespace

// The list is a function-local static built on the first call, so the returned reference stays
// valid for the rest of the program.
const QStringList& FrmMethodSaveAs::MethodNames() {
    static const QStringList names = {
        QStringLiteral("氢氧化钠滴定法"),
        QStringLiteral("盐酸滴定法"),
        QStringLiteral("氢氧化钠-盐酸返滴定法"),
        QStringLiteral("盐酸-氢氧化钠返滴定法"),
        QStringLiteral("EDTA滴定法"),
        QStringLiteral("EDTA-氯化锌返滴定法"),
        QStringLiteral("重铬酸钾滴定法"),
        QStringLiteral("高锰酸钾滴定法"),
        QStringLiteral("硫酸亚铁铵滴定法"),
        QStringLiteral("硫酸亚铁铵-重铬酸钾返滴定法"),
        QStringLiteral("硫代硫酸钠滴定法"),
        QStringLiteral("碘化钾－硫代硫酸钠滴定法"),
        QStringLiteral("碘溶液滴定法"),
        QStringLiteral("硝酸银滴定法"),
        QStringLiteral("硫氰酸钠滴定法"),
        QStringLiteral("硫氰酸钠-硝酸银返滴定法"),
        QStringLiteral("高氯酸滴定法"),
        QStringLiteral("喹钼柠酮重量法"),
        QStringLiteral("四苯硼钠重量法"),
    };
    return names;
}

// The setup order matters. Lists are filled and then set to index -1, so no entry is preselected.
// The presets then go in as edit text. Handlers run only where they are called here, because
// ConnectControls comes last.
FrmMethodSaveAs::FrmMethodSaveAs(const SaveAsRequest& request, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::FrmMethodSaveAs>()), request_(request) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Frm方法另存为"));
    setModal(true);
    ApplyFormColors(this);
    // Starts in the "new product" state, so the first CheckProduct never clears a standard number
    // it did not write.
    SetIndicator(false);

    // Inline completion would silently turn a new name typed by the user into a listed one
    // ("硫酸" into "硫酸钠"); the boxes take exactly what is typed.
    for (QComboBox* box : {ui_->Combo1, ui_->Combo8, ui_->Combo9}) box->setCompleter(nullptr);
    ui_->Combo9->addItems(MethodNames());
    // Filling an empty combo box selects its first entry; index -1 undoes that, so only the preset
    // text below shows.
    ui_->Combo9->setCurrentIndex(-1);
    ui_->Combo1->addItems(data::MethodProductNames());
    ui_->Combo1->setCurrentIndex(-1);
    for (QComboBox* box : {ui_->Combo2, ui_->Combo3, ui_->Combo4}) box->setCurrentIndex(-1);

    ui_->Combo1->setEditText(request.product);
    ui_->Combo8->setEditText(request.index);
    ui_->Combo9->setEditText(request.method);
    ui_->Text3->setText(request.limit);
    // Only a valid, non-null preset replaces the form's own sample amount.
    if (request.sampleAmount.isValid() && !request.sampleAmount.isNull())
        ui_->Text2->setText(ValueText(request.sampleAmount));
    // With no preset product, the first listed product is chosen and its indices are loaded as if
    // the user had picked it.
    if (request.product.isEmpty() && ui_->Combo1->count() > 0) {
        ui_->Combo1->setCurrentIndex(0);
        ProductChosen();
        // ProductChosen has replaced the index text with the product's first index; a preset index
        // takes precedence again.
        if (!request.index.isEmpty()) ui_->Combo8->setEditText(request.index);
    }
    LimitChanged();
    // The indicator and the standard number describe the preset product from the start, not
    // only after the user has been through the product box.
    CheckProduct();
    ConnectControls();
}

FrmMethodSaveAs::~FrmMethodSaveAs() = default;

// The dialog lives on the stack for the modal loop only. Closing it without a successful save
// returns the default result, whose `saved` is false.
SaveAsResult FrmMethodSaveAs::Run(const SaveAsRequest& request, QWidget* parent) {
    FrmMethodSaveAs dialog(request, parent);
    dialog.exec();
    return dialog.Result();
}

void FrmMethodSaveAs::ConnectControls() {
    // The aids act on the text box's cursor and selection, so they must not take the focus.
    const QList<QPushButton*> aids = {
        ui_->Command1_0, ui_->Command1_1, ui_->Command1_2, ui_->Command1_3, ui_->Command1_4,
        ui_->CmdAdd_0,   ui_->CmdAdd_1,   ui_->CmdClear,   ui_->CmdAdd2_0,  ui_->CmdAdd2_1};
    for (QPushButton* b : aids) b->setFocusPolicy(Qt::NoFocus);
    // Enter in a name box must not save half-typed names.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Both the combo box and its line edit are filtered: the line edit receives the typing, Enter
    // and its own focus changes.
    for (QComboBox* box : {ui_->Combo1, ui_->Combo8}) {
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
    }

    connect(ui_->Combo1, &QComboBox::activated, this, [this] {
        // Only a real choice from the list refills the indices.
        if (!productEditEnded_) ProductChosen();
    });
    connect(ui_->Combo2, &QComboBox::activated, this, [this] { CategoryChosen(); });
    connect(ui_->Combo3, &QComboBox::activated, this, [this] { GradeChosen(); });
    connect(ui_->Combo4, &QComboBox::activated, this, [this] { PrefixChosen(); });
    const QPushButton* symbols[] = {ui_->Command1_0, ui_->Command1_1, ui_->Command1_2,
                                    ui_->Command1_3, ui_->Command1_4};
    // Buttons 0 to 3 insert the four comparison operators; button 4 inserts the range dash,
    // matching the split in SymbolClicked.
    for (int i = 0; i < 5; ++i)
        connect(symbols[i], &QPushButton::clicked, this, [this, i] { SymbolClicked(i); });
    connect(ui_->Text3, &QLineEdit::textChanged, this, [this] { LimitChanged(); });
    // The limit steps by 0.5 and the sample amount below by 0.1; both step buttons of the limit
    // are enabled only while LimitChanged allows it.
    connect(ui_->CmdAdd_0, &QPushButton::clicked, this, [this] { StepLimit(-0.5); });
    connect(ui_->CmdAdd_1, &QPushButton::clicked, this, [this] { StepLimit(0.5); });
    connect(ui_->CmdClear, &QPushButton::clicked, this, [this] {
        ui_->Text3->clear();
        ui_->Text3->setFocus();
    });
    connect(ui_->CmdAdd2_0, &QPushButton::clicked, this, [this] { StepSampleAmount(-0.1); });
    connect(ui_->CmdAdd2_1, &QPushButton::clicked, this, [this] { StepSampleAmount(0.1); });
    connect(ui_->cmdSave, &QPushButton::clicked, this, [this] { Save(); });
    // Closing rejects, so result_ keeps `saved` false.
    connect(ui_->cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

// The flag marks the moment the product text was only confirmed. The zero-delay timer clears it
// when control returns to the event loop, so only an "activated" emitted while this event is
// handled is ignored.
bool FrmMethodSaveAs::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->Combo1->lineEdit()) {
        const bool confirmKey = event->type() == QEvent::KeyPress &&
                                (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                 static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
        if (event->type() == QEvent::FocusOut || confirmKey) {
            // The box reports a matching entry as "activated" right after this event.
            productEditEnded_ = true;
            QTimer::singleShot(0, this, [this] { productEditEnded_ = false; });
        }
    }
    // Leaving the product or the index box checks the product. Opening a box's own list is not
    // leaving it.
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        CheckProduct();
    }
    // The event is never consumed, so the boxes still handle the keys and focus changes
    // themselves.
    return QDialog::eventFilter(watched, event);
}

// Replaces the index list with the chosen product's indices, each item carrying its indexId as
// data, and selects the first. For a product without indices the index box is left empty.
void FrmMethodSaveAs::ProductChosen() {
    ui_->Combo8->clear();
    for (const data::ProductIndexRow& row : data::ProductIndexRows(ui_->Combo1->currentText()))
        ui_->Combo8->addItem(row.index, row.indexId);
    if (ui_->Combo8->count() > 0) ui_->Combo8->setCurrentIndex(0);
    CheckProduct();
}

// A stored product shows its standard number and turns the indicator red. For an unknown product
// the number is cleared only if the previous check had found a product. Example: product A is
// stored, so A's number shows; typing a new name B and leaving clears it; a number typed for B
// then survives later passes through the boxes.
void FrmMethodSaveAs::CheckProduct() {
    const std::optional<QString> standard = data::ProductStandard(ui_->Combo1->currentText());
    if (standard) {
        ui_->Text1->setText(*standard);
    } else if (productExists_) {
        // The box showed another product's stored number; a number typed for a new product
        // stays when the user only passes through the boxes.
        ui_->Text1->clear();
    }
    SetIndicator(standard.has_value());
}

// Red for a product already in the catalogue, green for a new one. Without auto-fill, the label
// would not paint the palette's window color.
void FrmMethodSaveAs::SetIndicator(bool productExists) {
    productExists_ = productExists;
    QPalette p = ui_->PicName->palette();
    p.setColor(QPalette::Window, productExists ? QColor(255, 0, 0) : QColor(0, 255, 0));
    ui_->PicName->setPalette(p);
    ui_->PicName->setAutoFillBackground(true);
}

// Swaps the category suffix of the product name. Example: "氢氧化钠(试剂)" with 工业 chosen loses its four
// characters "(试剂)" and becomes "氢氧化钠(工业)". The grade box then takes the industrial grades, and
// its first grade is applied to the index. 食品, or any other text, leaves the grade box empty.
void FrmMethodSaveAs::CategoryChosen() {
    ui_->Combo3->clear();
    QString product = ui_->Combo1->currentText();
    if (EndsWithAny(product, kCategorySuffixes)) product.chop(4);
    const QString category = ui_->Combo2->currentText();
    const QStringList* grades = nullptr;
    if (category == QStringLiteral("食品")) {
        product += QStringLiteral("(食品)");
    } else if (category == QStringLiteral("试剂")) {
        product += QStringLiteral("(试剂)");
        grades = &kReagentGrades;
    } else if (category == QStringLiteral("工业")) {
        product += QStringLiteral("(工业)");
        grades = &kIndustrialGrades;
    }
    ui_->Combo1->setEditText(product);
    if (grades) {
        ui_->Combo3->addItems(*grades);
        ui_->Combo3->setCurrentIndex(0);
        GradeChosen();
    }
    // The renamed product may be one the catalogue already has.
    CheckProduct();
    // The index is the next thing to fill in.
    ui_->Combo8->setFocus();
}

// Example: index "含量(化学纯)" with 优级纯 chosen loses its five-character suffix and becomes "含量(优级纯)".
// An empty grade only strips the old one.
void FrmMethodSaveAs::GradeChosen() {
    QString index = ui_->Combo8->currentText();
    if (EndsWithAny(index, GradeSuffixes())) index.chop(5);
    const QString grade = ui_->Combo3->currentText();
    if (!grade.isEmpty()) index += '(' + grade + ')';
    ui_->Combo8->setEditText(index);
}

// Each choice prepends the prefix and a space to whatever the box holds; nothing already there is
// removed.
void FrmMethodSaveAs::PrefixChosen() {
    ui_->Text1->setText(ui_->Combo4->currentText() + ' ' + ui_->Text1->text());
    ui_->Text1->setCursorPosition(int(ui_->Text1->text().size()));
}

// WithRangeDash works on the UTF-8 string, so the QString cursor and selection positions are
// turned into byte offsets by measuring the UTF-8 length of the text before them. Example: in "中5"
// with the cursor at position 2, the offset passed is 4, since "中" takes three bytes.
void FrmMethodSaveAs::SymbolClicked(int which) {
    static constexpr LimitOperator kOperators[] = {LimitOperator::Greater,
                                                   LimitOperator::GreaterEqual, LimitOperator::Less,
                                                   LimitOperator::LessEqual};
    QLineEdit* box = ui_->Text3;
    const QString old = box->text();
    std::string text;
    if (which >= 0 && which < 4) {
        text = WithLimitOperator(old.toStdString(), kOperators[which]);
    } else {
        // "-" goes in at the cursor, in place of any selection.
        const int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
        const int end = box->hasSelectedText() ? box->selectionEnd() : start;
        text = WithRangeDash(old.toStdString(), old.left(start).toStdString().size(),
                             old.left(end).toStdString().size());
    }
    box->setText(QString::fromStdString(text));
    LimitChanged();
    box->setCursorPosition(int(box->text().size()));
    box->setFocus();
}

void FrmMethodSaveAs::LimitChanged() {
    const bool on = LimitStepsEnabled(ui_->Text3->text().toStdString());
    ui_->CmdAdd_0->setEnabled(on);
    ui_->CmdAdd_1->setEnabled(on);
}

// When StepLimitText gives nothing, the text, cursor and focus stay as they were.
void FrmMethodSaveAs::StepLimit(double step) {
    const std::optional<std::string> stepped =
        StepLimitText(ui_->Text3->text().toStdString(), step);
    if (!stepped) return;
    ui_->Text3->setText(QString::fromStdString(*stepped));
    ui_->Text3->setCursorPosition(int(ui_->Text3->text().size()));
    ui_->Text3->setFocus();
}

// An empty sample amount is left alone instead of being stepped from zero.
void FrmMethodSaveAs::StepSampleAmount(double step) {
    const QString text = ui_->Text2->text().trimmed();
    if (text.isEmpty()) return;
    ui_->Text2->setText(QShortestText(QVal(text) + step));
}

// result_ is reset first, so only a successful store leaves `saved` true. The product is the only
// name required; the index and the method may be empty. On any failure the dialog stays open for
// corrections.
void FrmMethodSaveAs::Save() {
    result_ = SaveAsResult();
    const QString product = ui_->Combo1->currentText();
    const QString index = ui_->Combo8->currentText();
    const QString method = ui_->Combo9->currentText();
    // A name of blanks alone would make an invisible catalogue entry.
    if (product.trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("请输入品名"), kAppTitle, MessageIcon::None);
        return;
    }

    data::NewMethod m;
    m.product = product;
    m.standard = ui_->Text1->text();
    m.index = index;
    m.method = method;
    m.limit = ui_->Text3->text();
    m.analysisType = request_.analysisType;
    m.sampleAmount = QVal(ui_->Text2->text());
    m.procedure = request_.procedureHtml;
    const data::AddMethodOutcome outcome = data::AddMethod(m);

    switch (outcome.status) {
        case data::AddMethodStatus::kAlreadyExists:
            // The store may have added the product row even though the method already existed; the
            // check then turns the indicator red.
            if (outcome.productAdded) CheckProduct();
            ShowMessage(QStringLiteral("方法己经存在，没有保存!"), kAppTitle, MessageIcon::None);
            return;
        case data::AddMethodStatus::kFailed:
            ShowMessage(QStringLiteral("数据有错误，方法没有保存！"), QStringLiteral("提醒"),
                        MessageIcon::Warning);
            return;
        case data::AddMethodStatus::kAdded:
            break;
    }
    // The result is filled only after a successful store. The standard and the sample amount are
    // reported as the boxes show them, not as parsed.
    result_.saved = true;
    result_.methodId = outcome.methodId;
    result_.indexId = outcome.indexId;
    result_.product = product;
    result_.index = index;
    result_.method = method;
    result_.limit = m.limit;
    result_.standard = ui_->Text1->text();
    result_.sampleAmount = ui_->Text2->text();
    result_.additive = ui_->Text4->text();
    accept();
}

}  // namespace tavrix
