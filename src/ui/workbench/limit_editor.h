// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QDialog>
#include <memory>

#include "engine/analysis/limits.h"

namespace Ui {
class FrmLimitEditor;
}

namespace tavrix {

// "编辑指标值": edits the limit text of a quality index with buttons for its symbols.
class FrmLimitEditor : public QDialog {
    Q_OBJECT
  public:
    // The result after "取消": leave the limit as it was.
    static inline const QString kNotChange = QStringLiteral("NotChange");

    explicit FrmLimitEditor(const QString& limit = {}, QWidget* parent = nullptr);
    ~FrmLimitEditor() override;

    // The edited limit after "确定" (a limit the result check can read, or empty), kNotChange
    // otherwise.
    QString NewZB() const { return newZb_; }

  private:
    void Confirm();
    void PutOperator(LimitOperator op);
    void PutRangeDash();
    void InsertSymbol(const QString& symbol);
    std::unique_ptr<Ui::FrmLimitEditor> ui_;
    QString newZb_ = kNotChange;
};

}  // namespace tavrix
