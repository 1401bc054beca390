// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// A prompter for tests: records every prompt and answers from a queue of expectations. A prompt
// nobody expected fails the test; so does an expectation left unused at the end.

#include <QColor>
#include <QQueue>
#include <QString>
#include <QVector>
#include <optional>

#include "ui/common/prompt.h"

namespace tavrix::test {

enum class PromptKind { Message, Input, OpenFile, SaveFile, Color, Beep };

struct RecordedPrompt {
    PromptKind kind;
    QString text;  // message text or input prompt
    QString title;
    MessageIcon icon = MessageIcon::None;
    PromptButtons buttons = PromptButtons::Ok;
    FileDialogRequest file;
    QString defaultText;  // of an input box
};

class ScriptedPrompter : public Prompter {
  public:
    ScriptedPrompter();            // installs itself
    ~ScriptedPrompter() override;  // uninstalls itself, fails on unused expectations

    void ExpectMessage(PromptAnswer answer = PromptAnswer::Ok);
    void ExpectInput(std::optional<QString> answer);
    void ExpectOpenFile(const QString& answer);
    void ExpectSaveFile(const QString& answer);
    void ExpectColor(std::optional<QColor> answer);
    // With no expectation queued, answers every prompt as pressing Enter would instead of
    // failing: the first button (OK or Yes), an input box's default text, no file, no colour.
    void AnswerEveryPromptWithDefault(bool on = true) { answerDefaults_ = on; }

    const QVector<RecordedPrompt>& Prompts() const { return prompts_; }
    int Beeps() const { return beeps_; }
    // The last prompt, for assertions.
    const RecordedPrompt& Last() const;

    PromptAnswer Message(const QString& text, const QString& title, MessageIcon icon,
                         PromptButtons buttons) override;
    std::optional<QString> Input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    QString OpenFileName(const FileDialogRequest& request) override;
    QString SaveFileName(const FileDialogRequest& request) override;
    std::optional<QColor> ChooseColor(const QColor& initial, const QString& title) override;
    void Beep() override { ++beeps_; }

  private:
    struct Expectation {
        PromptKind kind;
        PromptAnswer answer = PromptAnswer::Ok;
        std::optional<QString> text;
        std::optional<QColor> color;
    };
    bool Take(PromptKind kind, const QString& what, Expectation* out);

    QQueue<Expectation> expected_;
    QVector<RecordedPrompt> prompts_;
    int beeps_ = 0;
    bool answerDefaults_ = false;
};

}  // namespace tavrix::test
