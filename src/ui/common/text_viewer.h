// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QWidget>

class QTextEdit;

namespace tavrix {

// The text viewer "显示文本": one rich-text box filling the window. It also holds the procedure
// text of the method chosen in the workbench. One instance for the run.
class FrmShowText : public QWidget {
    Q_OBJECT
  public:
    static FrmShowText& Instance();

    void SetRichText(const QString& html);
    void SetPlainText(const QString& text);
    QString PlainText() const;
    QString RichText() const;
    QTextEdit* TextBox() const { return text_; }

    // The method whose procedure the viewer holds (0: some other text). Saving a method stores
    // the viewer's text only when it is that method's procedure.
    void SetOwnerMethod(int methodId) { ownerMethod_ = methodId; }
    int OwnerMethod() const { return ownerMethod_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    explicit FrmShowText(QWidget* parent = nullptr);
    QTextEdit* text_;
    int ownerMethod_ = 0;
};

}  // namespace tavrix
