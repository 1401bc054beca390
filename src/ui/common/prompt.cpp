// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/prompt.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace tavrix {
namespace {

// The Qt implementation behind Prompt(): each method opens a modal dialog over DialogParent with
// Chinese button texts and turns its result into the Prompter's types.
class QtPrompter final : public Prompter {
  public:
    PromptAnswer Message(const QString& text, const QString& title, MessageIcon icon,
                         PromptButtons buttons) override {
        // WA_QuitOnClose is switched off on every dialog here, the input dialogs included.
        QMessageBox box(DialogParent());
        // Closing a message is never closing the program, parent or not.
        box.setAttribute(Qt::WA_QuitOnClose, false);
        box.setWindowTitle(title);
        box.setText(text);
        // MessageIcon::None leaves the box without an icon.
        switch (icon) {
            case MessageIcon::Information:
                box.setIcon(QMessageBox::Information);
                break;
            case MessageIcon::Warning:
                box.setIcon(QMessageBox::Warning);
                break;
            case MessageIcon::Critical:
                box.setIcon(QMessageBox::Critical);
                break;
            case MessageIcon::Question:
                box.setIcon(QMessageBox::Question);
                break;
            case MessageIcon::None:
                break;
        }
        switch (buttons) {
            case PromptButtons::Ok:
                box.setStandardButtons(QMessageBox::Ok);
                break;
            case PromptButtons::OkCancel:
                box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
                break;
            case PromptButtons::YesNo:
                box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
                break;
            case PromptButtons::YesNoCancel:
                box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
                break;
        }
        // The labels are set after the standard buttons, so the buttons chosen above exist when
        // they are renamed.
        box.setButtonText(QMessageBox::Ok, QStringLiteral("确定"));
        box.setButtonText(QMessageBox::Cancel, QStringLiteral("取消"));
        box.setButtonText(QMessageBox::Yes, QStringLiteral("是"));
        box.setButtonText(QMessageBox::No, QStringLiteral("否"));
        // Any result other than Ok, Yes or No, such as closing with Escape, is treated as Cancel.
        switch (box.exec()) {
            case QMessageBox::Ok:
                return PromptAnswer::Ok;
            case QMessageBox::Yes:
                return PromptAnswer::Yes;
            case QMessageBox::No:
                return PromptAnswer::No;
            default:
                return PromptAnswer::Cancel;
        }
    }

    // nullopt tells a cancelled dialog apart from accepted empty text.
    std::optional<QString> Input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override {
        QInputDialog dialog(DialogParent());
        dialog.setAttribute(Qt::WA_QuitOnClose, false);
        dialog.setWindowTitle(title);
        dialog.setLabelText(prompt);
        dialog.setTextValue(defaultText);
        dialog.setOkButtonText(QStringLiteral("确定"));
        dialog.setCancelButtonText(QStringLiteral("取消"));
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.textValue();
    }

    std::optional<QString> PasswordInput(const QString& prompt, const QString& title) override {
        QInputDialog dialog(DialogParent());
        dialog.setAttribute(Qt::WA_QuitOnClose, false);
        dialog.setWindowTitle(title);
        dialog.setLabelText(prompt);
        // The same dialog as Input but with masked echo and no default text.
        dialog.setTextEchoMode(QLineEdit::Password);
        dialog.setOkButtonText(QStringLiteral("确定"));
        dialog.setCancelButtonText(QStringLiteral("取消"));
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.textValue();
    }

    QString OpenFileName(const FileDialogRequest& r) override {
        // QFileDialog returns an empty string when the user cancels, which callers take as no
        // choice.
        return QFileDialog::getOpenFileName(DialogParent(), r.title, r.folder,
                                            QtFileFilter(r.filter));
    }

    QString SaveFileName(const FileDialogRequest& r) override {
        // The start path joins folder and proposed name: "/a" with "b.png" gives "/a/b.png", no
        // folder gives "b.png", and no proposed name gives the folder alone.
        QString start = r.folder;
        if (!r.proposed.isEmpty())
            start = r.folder.isEmpty() ? r.proposed : r.folder + "/" + r.proposed;
        // With confirmOverwrite false the dialog asks nothing, leaving the question to the caller.
        const auto options =
            r.confirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
        return QFileDialog::getSaveFileName(DialogParent(), r.title, start, QtFileFilter(r.filter),
                                            nullptr, options);
    }

    std::optional<QColor> ChooseColor(const QColor& initial, const QString& title) override {
        const QColor c = QColorDialog::getColor(initial, DialogParent(), title);
        // QColorDialog returns an invalid colour on cancel, which becomes nullopt.
        if (!c.isValid()) return std::nullopt;
        return c;
    }

    void Beep() override { QApplication::beep(); }
};

// Not owned: whatever SetPrompter installs must outlive its use, and SetPrompter(nullptr) goes
// back to the Qt prompter.
Prompter* g_installed = nullptr;

}  // namespace

// The Qt prompter is built on first use and serves whenever nothing is installed.
Prompter& Prompt() {
    static QtPrompter qtPrompter;
    return g_installed ? *g_installed : qtPrompter;
}

void SetPrompter(Prompter* prompter) { g_installed = prompter; }

QWidget* DialogParent() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    // No window is active (the workbench hidden behind the method manager, or no window
    // manager): the visible window the user is working in, a modal one first.
    QWidget* visible = nullptr;
    // Popups, tooltips and hidden widgets are skipped. The first modal window found wins at once,
    // otherwise the first visible one in the order QApplication lists them; with none visible the
    // result is null.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isWindow() || !w->isVisible() || w->windowType() == Qt::Popup ||
            w->windowType() == Qt::ToolTip)
            continue;
        if (w->isModal()) return w;
        if (!visible) visible = w;
    }
    return visible;
}

// Turns "label|patterns|label|patterns" into Qt's "label (patterns);;label (patterns)". Text
// already holding ";;" or holding no '|' is returned unchanged. Example: "位图文件|*.bmp|PNG图像|*.png"
// gives "位图文件 (*.bmp);;PNG图像 (*.png)".
QString QtFileFilter(const QString& filter) {
    if (filter.contains(";;") || !filter.contains('|')) return filter;
    const QStringList parts = filter.split('|');
    QStringList out;
    // Semicolons between patterns become spaces ("*.xls;*.xlsx" gives "*.xls *.xlsx"), and a last
    // label without patterns is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        QString label = parts[i];
        // A label that already names its patterns ("电子表格文件(*.xls)") is kept as it is.
        if (!label.contains('('))
            label += " (" + patterns + ")";
        else
            label = label.left(label.indexOf('(')) + " (" + patterns + ")";
        // A label holding '(' keeps only the text before it, followed by the patterns:
        // "电子表格文件(*.xls)" with "*.xls" gives "电子表格文件 (*.xls)".
        out << label;
    }
    return out.join(";;");
}

// Goes through Prompt(), so an installed prompter receives it; only OK is offered and the answer
// is ignored.
void ShowMessage(const QString& text, const QString& title, MessageIcon icon) {
    Prompt().Message(text, title, icon, PromptButtons::Ok);
}

void ShowMessage(const tavrix::Message& message) {
    // The engine's message text and title are read from std::string by fromStdString, which takes
    // them as UTF-8.
    ShowMessage(QString::fromStdString(message.text), QString::fromStdString(message.title),
                message.icon);
}

}  // namespace tavrix
