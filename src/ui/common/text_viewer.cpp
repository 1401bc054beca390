// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/text_viewer.h"

#include <QApplication>
#include <QPointer>
#include <QTextEdit>
#include <QVBoxLayout>

#include "ui/common/window_helpers.h"

namespace tavrix {

FrmShowText& FrmShowText::Instance() {
    static QPointer<FrmShowText> instance;
    if (!instance) {
        instance = new FrmShowText();
        // Released with the application, like every window of the program.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, instance.data(),
                         &QObject::deleteLater);
    }
    return *instance;
}

FrmShowText::FrmShowText(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmShowText"));
    setWindowTitle(QStringLiteral("显示文本"));
    text_ = new QTextEdit(this);
    text_->setObjectName(QStringLiteral("RtfshowText"));
    text_->setAcceptRichText(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(text_);
    resize(TwipsToPixels(7200, this), TwipsToPixels(5400, this));
}

void FrmShowText::SetRichText(const QString& html) { text_->setHtml(html); }
void FrmShowText::SetPlainText(const QString& text) { text_->setPlainText(text); }
QString FrmShowText::PlainText() const { return text_->toPlainText(); }
QString FrmShowText::RichText() const {
    // An empty procedure is stored as empty, not as the page of markup Qt writes around nothing.
    return text_->toPlainText().trimmed().isEmpty() ? QString() : text_->toHtml();
}

void FrmShowText::showEvent(QShowEvent* event) {
    const bool editable = !text_->isReadOnly();
    ApplyFormColors(this);
    SetTextBoxEditable(text_, editable);
    QWidget::showEvent(event);
}

}  // namespace tavrix
