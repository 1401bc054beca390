// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The one way the program talks to the user through modal boxes: messages, questions,
// input boxes, file and colour dialogs and the beep. Production uses Qt's dialogs; tests
// install a scripted prompter that answers from a queue.

#include <QColor>
#include <QString>
#include <optional>

#include "engine/number/message.h"

class QWidget;

namespace tavrix {

enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };

struct FileDialogRequest {
    QString title;
    QString folder;    // start folder
    QString filter;    // "名称|*.a;*.b|名称|*.c" or Qt's "名称 (*.a *.b);;..."
    QString proposed;  // proposed file name (save dialogs)
    bool confirmOverwrite = true;
};

class Prompter {
  public:
    virtual ~Prompter() = default;
    virtual PromptAnswer Message(const QString& text, const QString& title, MessageIcon icon,
                                 PromptButtons buttons) = 0;
    // nullopt when the user cancels the box.
    virtual std::optional<QString> Input(const QString& prompt, const QString& title,
                                         const QString& defaultText) = 0;
    // Empty when the user chose no file.
    virtual QString OpenFileName(const FileDialogRequest& request) = 0;
    virtual QString SaveFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<QColor> ChooseColor(const QColor& initial, const QString& title) = 0;
    virtual void Beep() = 0;
    // An input box that hides what is typed (a password); nullopt when the user cancels.
    virtual std::optional<QString> PasswordInput(const QString& prompt, const QString& title) {
        return Input(prompt, title, QString());
    }
};

// The prompter in use; Qt's dialogs unless a test installed another one.
Prompter& Prompt();
// Installs a prompter (not owned); nullptr restores Qt's dialogs.
void SetPrompter(Prompter* prompter);

// Parent for dialogs opened by the Qt prompter: the active window.
QWidget* DialogParent();

// Converts the "名称|*.a;*.b|名称|*.c" filter lists of the program to Qt's filter syntax.
QString QtFileFilter(const QString& filter);

// Convenience for the common case: an OK box.
void ShowMessage(const QString& text, const QString& title, MessageIcon icon);
void ShowMessage(const tavrix::Message& message);

}  // namespace tavrix
