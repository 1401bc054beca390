// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/form_kit.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

#include "engine/number/number_text.h"
#include "ui/common/window_helpers.h"

namespace tavrix::form {

QLabel* Label(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLineEdit* Box(QWidget* parent, const QString& name, const QString& text, int minimumWidth) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    // A width of 0 or less keeps the box's default minimum width.
    if (minimumWidth > 0) box->setMinimumWidth(minimumWidth);
    return box;
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // A ">>" button is capped at 36 pixels so that it stays a narrow side button next to its box.
    if (text == QStringLiteral(">>")) button->setMaximumWidth(36);
    return button;
}

QComboBox* Combo(QWidget* parent, const QString& name, const QStringList& items, bool editable) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(editable);
    combo->addItems(items);
    combo->setMinimumWidth(kBoxMinimumWidth);
    return combo;
}

QAction* Action(QMenu* menu, const QString& name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

// Both headers are hidden, and rows are the font's height plus 8 pixels, so every row is the same
// height.
QTableWidget* Grid(QWidget* parent, const QString& name, int rows, int columns) {
    auto* grid = new QTableWidget(rows, columns, parent);
    grid->setObjectName(name);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

// Appends at the layout's current row count: the label is right-aligned in column 0, the box goes
// in column 1 and the optional extra in column 2; returns the row used.
int Row(QGridLayout* grid, QLabel* label, QWidget* box, QWidget* extra) {
    const int row = grid->rowCount();
    if (label) grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(box, row, 1);
    if (extra) grid->addWidget(extra, row, 2);
    return row;
}

// The label has no parent or object name; addWidget makes it a child of the layout's widget.
QLabel* Field(QGridLayout* layout, int row, int column, const QString& caption, QWidget* box) {
    auto* label = new QLabel(caption);
    layout->addWidget(label, row, column);
    layout->addWidget(box, row, column + 1);
    return label;
}

QLabel* AddLabel(QGridLayout* grid, int row, int column, const QString& name, const QString& text) {
    auto* label = new QLabel(text, grid->parentWidget());
    label->setObjectName(name);
    grid->addWidget(label, row, column);
    return label;
}

QLineEdit* AddBox(QGridLayout* grid, int row, int column, const QString& name, const QString& label,
                  const QString& labelName) {
    QLabel* caption = AddLabel(grid, row, column, labelName, label);
    auto* box = new QLineEdit(grid->parentWidget());
    box->setObjectName(name);
    box->setMinimumWidth(110);
    caption->setBuddy(box);
    grid->addWidget(box, row, column + 1);
    return box;
}

QHBoxLayout* ButtonRow(const QList<QPushButton*>& buttons) {
    auto* row = new QHBoxLayout;
    // The leading stretch pushes the buttons to the right edge of the row.
    row->addStretch();
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

// Unlike the other AddButton, this one leaves the button's autoDefault as it is.
QPushButton* AddButton(QBoxLayout* row, const QString& name, const QString& text) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    row->addWidget(button);
    return button;
}

// An output box is made read-only; an input box stays editable.
void SetOutput(QWidget* box, bool output) { SetTextBoxEditable(box, !output); }

void ShowResult(QLineEdit* box, const QString& text) {
    box->setText(text);
    box->setToolTip(text);
}

void EqualColumnWidths(QTableWidget* grid, int reserve) {
    const int columns = grid->columnCount();
    if (columns == 0) return;
    // Example: a viewport 400 wide with reserve 20 leaves 380, so three columns get 126 each and 2
    // pixels stay unused; the width never drops below 60 in all.
    const int width = std::max(60, grid->viewport()->width() - reserve);
    for (int c = 0; c < columns; ++c) grid->setColumnWidth(c, width / columns);
}

namespace {

// Owned by the grid and listening to its viewport, so every resize shares the width out again; it
// returns false, so the resize itself still goes through.
class EqualColumns : public QObject {
  public:
    EqualColumns(QTableWidget* grid, int reserve) : QObject(grid), grid_(grid), reserve_(reserve) {
        grid->viewport()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && watched == grid_->viewport())
            EqualColumnWidths(grid_, reserve_);
        return false;
    }

  private:
    QTableWidget* grid_;
    int reserve_;
};

// The text with full-width digits and signs written as their ASCII forms, as an input method in
// full-width mode types them.
QString AsciiNumberText(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        // Full-width digits map by their offset from U+FF10, so U+FF15 becomes '5'; the minus sign
        // U+2212 becomes '-' as well.
        if (u >= 0xFF10 && u <= 0xFF19)
            c = QChar(u'0' + (u - 0xFF10));
        else if (u == 0xFF0E)
            c = QChar(u'.');
        else if (u == 0xFF0D || u == 0x2212)
            c = QChar(u'-');
        else if (u == 0xFF0B)
            c = QChar(u'+');
        else if (u == 0xFF45)
            c = QChar(u'e');
        else if (u == 0xFF25)
            c = QChar(u'E');
    }
    return out;
}

}  // namespace

namespace {

// Swallows every Return and Enter press, so no new line is ever typed into the box.
class OneLine : public QObject {
  public:
    explicit OneLine(QTextEdit* box) : QObject(box) { box->installEventFilter(this); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
};

}  // namespace

void KeepOnOneLine(QTextEdit* box) {
    new OneLine(box);
    QObject::connect(box, &QTextEdit::textChanged, box, [box] {
        // A pasted text brings its line breaks: its lines are joined into one.
        QTextDocument* doc = box->document();
        // Deleting the last character of the first block removes its paragraph break and merges
        // the next block into it; "a", "b", "c" on three lines take two deletions to become "abc".
        if (doc->blockCount() <= 1) return;
        QTextCursor cursor(doc);
        // The edit block makes the whole join a single undo step.
        cursor.beginEditBlock();
        while (doc->blockCount() > 1) {
            const QTextBlock first = doc->firstBlock();
            cursor.setPosition(first.position() + first.length() - 1);
            cursor.deleteChar();
        }
        cursor.endEditBlock();
    });
}

void KeepColumnsEqual(QTableWidget* grid, int reserve) {
    // The filter handles later resizes; the direct call sizes the columns now.
    new EqualColumns(grid, reserve);
    EqualColumnWidths(grid, reserve);
}

double BoxValue(const QLineEdit* box) { return Val(box->text().toStdString()); }

NumberRead ReadNumber(const QString& text, const QString& caption) {
    // Accepts "5.", ".5" and "1e3", but not "." alone, "e5" or "1,5".
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    // Example: full-width "１２．５" becomes "12.5" and reads as 12.5; an empty or blank text asks for
    // the caption's value instead.
    const QString typed = AsciiNumberText(text).trimmed();
    if (typed.isEmpty()) return {std::nullopt, QStringLiteral("请输入") + caption};
    if (!number.match(typed).hasMatch())
        return {std::nullopt, caption + QStringLiteral("不是数字")};
    bool ok = false;
    const double value = typed.toDouble(&ok);  // the C locale's "." whatever the desktop's
    // A text such as "1e999" matches the pattern but overflows, so it is reported as out of range
    // rather than read as infinity.
    if (!ok || !std::isfinite(value)) return {std::nullopt, caption + QStringLiteral("超出范围")};
    return {value, {}};
}

}  // namespace tavrix::form
