// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>
#include <memory>

class QTableWidget;

namespace Ui {
class FrmTable;
}

namespace tavrix {

// The table viewer "表格": one grid showing a database table. Column widths the user drags are
// stored in 表格列宽表 when the viewer closes and used the next time; widths left as loaded are
// not written back (twips → pixels → twips does not come back to the same number).
class FrmTable : public QDialog {
    Q_OBJECT
  public:
    explicit FrmTable(QWidget* parent = nullptr);
    ~FrmTable() override;

    // Fills the grid with the table's display fields and widths and captions the window.
    // False when the table opens on neither database file.
    bool Load(const QString& table);
    QTableWidget* Grid() const;
    // The current column widths in twips, joined by ",".
    QString WidthList() const;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void StoreWidths();
    QList<int> PixelWidths() const;
    std::unique_ptr<Ui::FrmTable> ui_;
    bool stored_ = false;
    QList<int> loadedWidths_;  // in pixels, as Load set them
};

// Shows a table in the viewer, modally. False (nothing shown) when the program's database files
// cannot open the table.
bool ShowTable(const QString& table);

}  // namespace tavrix
