// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "support/prompter.h"

#include <gtest/gtest.h>

namespace tavrix::test {

// Installing in the constructor covers every prompt during the object's life, which for a fixture
// member is the whole test.
ScriptedPrompter::ScriptedPrompter() { SetPrompter(this); }

ScriptedPrompter::~ScriptedPrompter() {
    SetPrompter(nullptr);
    EXPECT_TRUE(expected_.isEmpty()) << expected_.size() << " expected prompt(s) never came";
}

void ScriptedPrompter::ExpectMessage(PromptAnswer answer) {
    expected_.enqueue({PromptKind::Message, answer, {}, {}});
}
// std::nullopt scripts a cancelled input box, since Input returns the expectation's text as it is.
void ScriptedPrompter::ExpectInput(std::optional<QString> answer) {
    expected_.enqueue({PromptKind::Input, PromptAnswer::Ok, answer, {}});
}
// An empty answer scripts a cancelled file dialog, because the caller gets an empty path.
void ScriptedPrompter::ExpectOpenFile(const QString& answer) {
    expected_.enqueue({PromptKind::OpenFile, PromptAnswer::Ok, answer, {}});
}
void ScriptedPrompter::ExpectSaveFile(const QString& answer) {
    expected_.enqueue({PromptKind::SaveFile, PromptAnswer::Ok, answer, {}});
}
void ScriptedPrompter::ExpectColor(std::optional<QColor> answer) {
    expected_.enqueue({PromptKind::Color, PromptAnswer::Ok, {}, answer});
}

const RecordedPrompt& ScriptedPrompter::Last() const {
    // A Beep record with empty fields stands for "no prompt yet", so Last() always has a reference
    // to return.
    static const RecordedPrompt none{PromptKind::Beep, {}, {}, {}, {}, {}, {}};
    return prompts_.isEmpty() ? none : prompts_.last();
}

bool ScriptedPrompter::Take(PromptKind kind, const QString& what, Expectation* out) {
    // Defaults apply only once the queue is empty, so queued expectations are still used first.
    // prompts_.last() is the prompt the caller appended just before calling Take.
    if (answerDefaults_ && expected_.isEmpty()) {
        const RecordedPrompt& asked = prompts_.last();
        *out = Expectation{kind, PromptAnswer::Ok, {}, {}};
        // Yes/No boxes get Yes and all others get Ok. An input box gets its default text, while
        // file and colour prompts keep empty text and no colour, so they return no path and no
        // colour.
        if (asked.buttons == PromptButtons::YesNo || asked.buttons == PromptButtons::YesNoCancel)
            out->answer = PromptAnswer::Yes;
        if (kind == PromptKind::Input) out->text = asked.defaultText;
        return true;
    }
    // Only the kind is matched, not the text or title. On a mismatch the head stays queued, so the
    // destructor reports it again as unused.
    if (expected_.isEmpty() || expected_.head().kind != kind) {
        ADD_FAILURE() << "unexpected prompt: " << what.toStdString();
        return false;
    }
    *out = expected_.dequeue();
    return true;
}

PromptAnswer ScriptedPrompter::Message(const QString& text, const QString& title, MessageIcon icon,
                                       PromptButtons buttons) {
    // Each prompt is recorded before Take, so Prompts() and Last() include unexpected ones too. An
    // unexpected message answers Cancel.
    prompts_.append({PromptKind::Message, text, title, icon, buttons, {}, {}});
    Expectation e;
    if (!Take(PromptKind::Message, title + ": " + text, &e)) return PromptAnswer::Cancel;
    return e.answer;
}

std::optional<QString> ScriptedPrompter::Input(const QString& prompt, const QString& title,
                                               const QString& defaultText) {
    prompts_.append({PromptKind::Input,
                     prompt,
                     title,
                     MessageIcon::None,
                     PromptButtons::OkCancel,
                     {},
                     defaultText});
    Expectation e;
    if (!Take(PromptKind::Input, title + ": " + prompt, &e)) return std::nullopt;
    return e.text;
}

QString ScriptedPrompter::OpenFileName(const FileDialogRequest& request) {
    prompts_.append({PromptKind::OpenFile, {}, request.title, {}, {}, request, {}});
    Expectation e;
    if (!Take(PromptKind::OpenFile, request.title, &e)) return {};
    // An expectation without text gives an empty path.
    return e.text.value_or(QString());
}

QString ScriptedPrompter::SaveFileName(const FileDialogRequest& request) {
    prompts_.append({PromptKind::SaveFile, {}, request.title, {}, {}, request, {}});
    Expectation e;
    if (!Take(PromptKind::SaveFile, request.title, &e)) return {};
    return e.text.value_or(QString());
}

std::optional<QColor> ScriptedPrompter::ChooseColor(const QColor& initial, const QString& title) {
    // The initial colour is neither used nor recorded; the answer is the scripted colour or
    // nullopt.
    Q_UNUSED(initial);
    prompts_.append({PromptKind::Color, {}, title, {}, {}, {}, {}});
    Expectation e;
    if (!Take(PromptKind::Color, title, &e)) return std::nullopt;
    return e.color;
}

}  // namespace tavrix::test
