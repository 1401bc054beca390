// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// "规范书写(分子和方程)": a rich-text editor for chemical articles. Texts and RTF documents are
// loaded into it, and "规范书写" lowers the count digits of every formula in the text while
// keeping the rest of its formatting.

#include <QDialog>

class QMenu;
class QTextEdit;
class QAction;

namespace tavrix {

class FrmChemText : public QDialog {
    Q_OBJECT
  public:
    explicit FrmChemText(QWidget* parent = nullptr);

    QTextEdit* Editor() const { return box_; }
    QMenu* PopupMenu() const { return menu_; }
    void OpenFile();
    // Loads a .txt or .rtf file (any letter case) into the box; any other file goes to the
    // program the desktop associates with it. False when the file could not be read.
    bool LoadFile(const QString& path);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTextEdit* box_;
    QMenu* menu_;
};

// Lowers the count digits of every formula in the box (2H2O → 2H₂O, CuSO4.5H2O, H12), keeping
// bold, italic and the other formatting of the text. One edit, undone at once.
void LowerFormulaDigits(QTextEdit* box);

}  // namespace tavrix
