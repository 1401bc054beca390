// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The form kit every window built in code is made of: named controls (the names the manual,
// the tests and users' scripts find them by), labelled boxes on a grid, the button rows, grids
// with equal columns, the hourglass, one window of a kind at a time, the one converter of engine
// texts, and the one reader of a numeric box. The keys every window shares (Enter, Esc in a grid
// cell) are the kit's too: see button_keys.h and data_grid.h, installed for the whole program.

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <utility>

class QAction;
class QBoxLayout;
class QHBoxLayout;
class QMenu;
class QTableWidget;
class QTextEdit;

namespace tavrix {

// An engine text (UTF-8) as a QString.
inline QString Q(const std::string& text) { return QString::fromStdString(text); }

namespace form {

// The width below which a box of the solution calculators is not squeezed.
inline constexpr int kBoxMinimumWidth = 120;

// Controls made with their objectName.
QLabel* Label(QWidget* parent, const QString& name, const QString& text);
QLineEdit* Box(QWidget* parent, const QString& name, const QString& text = {},
               int minimumWidth = kBoxMinimumWidth);
// A button (Enter presses it only while it has the focus, see button_keys.h); ">>" buttons are
// kept narrow.
QPushButton* Button(QWidget* parent, const QString& name, const QString& text);
QComboBox* Combo(QWidget* parent, const QString& name, const QStringList& items,
                 bool editable = false);
QAction* Action(QMenu* menu, const QString& name, const QString& caption);
// A grid whose row 0 is the header row (Qt's own headers hidden): rows × columns cells.
QTableWidget* Grid(QWidget* parent, const QString& name, int rows, int columns);

// Grid layouts of label / box rows.
// Adds a row "label | box [| extra]" below the grid's rows; returns the row used.
int Row(QGridLayout* grid, QLabel* label, QWidget* box, QWidget* extra = nullptr);
// A caption in column `column` of the row and the box right of it.
QLabel* Field(QGridLayout* layout, int row, int column, const QString& caption, QWidget* box);
// A named caption at (row, column).
QLabel* AddLabel(QGridLayout* grid, int row, int column, const QString& name, const QString& text);
// A named caption at (row, column) and a named box right of it, the caption its buddy.
QLineEdit* AddBox(QGridLayout* grid, int row, int column, const QString& name, const QString& label,
                  const QString& labelName = {});

// Button rows.
// A row of buttons at the foot of a window, pushed to the right.
QHBoxLayout* ButtonRow(const QList<QPushButton*>& buttons);
// Adds a named button to a row of buttons.
QPushButton* AddButton(QBoxLayout* row, const QString& name, const QString& text);

// Result boxes: read-only in the option colours (output) or white input boxes.
void SetOutput(QWidget* box, bool output);
// Shows a result in a box, whole in its tooltip when the box is too narrow for it.
void ShowResult(QLineEdit* box, const QString& text);

// A rich-text box of one line (a formula, an equation): Enter never breaks the line, and the
// lines of a pasted text are joined into one.
void KeepOnOneLine(QTextEdit* box);

// Equal column widths over the grid's viewport (less `reserve` pixels).
void EqualColumnWidths(QTableWidget* grid, int reserve = 0);
// The same now and whenever the grid changes its size.
void KeepColumnsEqual(QTableWidget* grid, int reserve = 0);

// The leading number of a box's text (the program's number-reading rule: no number → 0).
double BoxValue(const QLineEdit* box);

// A number read from a box, or why the box holds none.
struct NumberRead {
    std::optional<double> value;
    QString message;  // names the box; empty when value holds the number
};
// Reads a box that must hold one complete number: an optional sign, digits with at most one
// ".", an optional exponent, blanks around it; full-width digits, "．", "－" and "＋" count as
// their ASCII forms. Refused with a message naming the box by its caption: "请输入<caption>" when
// empty, "<caption>不是数字" for "45,5", "1.2.3", "12abc", "<caption>超出范围" for 1e999.
NumberRead ReadNumber(const QString& text, const QString& caption);
inline NumberRead ReadNumber(const QLineEdit* box, const QString& caption) {
    return ReadNumber(box->text(), caption);
}

// The hourglass pointer while a calculation runs.
class BusyCursor {
  public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// How a window of which one is open at a time lives.
struct SingleWindow {
    bool destroyOnClose = true;  // false: closing hides it, the next call shows it as it was
    bool ownWindow = false;      // its own window beside the workbench, not a dialog over it
};

// Brings the window of `instance` to the front, creating it first (new Window(args..., parent))
// when there is none. A window without a parent is released with the application.
template <class Window, class... Args>
Window* ShowSingle(QPointer<Window>& instance, QWidget* parent, SingleWindow how = {},
                   Args&&... args) {
    if (!instance) {
        instance = new Window(std::forward<Args>(args)..., parent);
        if (how.destroyOnClose) instance->setAttribute(Qt::WA_DeleteOnClose);
        if (how.ownWindow) instance->setWindowFlag(Qt::Window);
        if (!parent) {
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, instance.data(),
                             &QObject::deleteLater);
        }
    }
    instance->show();
    instance->raise();
    instance->activateWindow();
    return instance;
}

}  // namespace form
}  // namespace tavrix
