// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The question before a save over an existing file.

#include <QFileInfo>
#include <QString>

#include "ui/common/prompt.h"

namespace tavrix {

// "同名文件已存在!覆盖吗?" answered Yes; true at once when there is no such file.
inline bool MayOverwrite(const QString& path) {
    return !QFileInfo::exists(path) ||
           Prompt().Message(QStringLiteral("同名文件已存在!覆盖吗?"), QStringLiteral("Tavrix"),
                            MessageIcon::Question, PromptButtons::YesNo) == PromptAnswer::Yes;
}

}  // namespace tavrix
