// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>

class QTableWidget;

namespace tavrix {

// The table viewer "表格": one grid showing a database table. Column widths the user drags are
// stored in 表格列宽表 when the viewer closes and used the next time.
class FrmTable : public QDialog {
    Q_OBJECT
public:
    explicit FrmTable(QWidget* parent = nullptr);

    // Fills the grid with the table's display fields and widths and captions the window.
    // False when the table opens on neither database file.
    bool Load(const QString& table);
    QTableWidget* Grid() const { return grid_; }
    // The current column widths in twips, joined by ",".
    QString WidthList() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void StoreWidths();
    QTableWidget* grid_;
    bool stored_ = false;
};

// Shows a table in the viewer, modally.
void ShowTable(const QString& table);

}  // namespace tavrix
