// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <string>

namespace tavrix {

// Icon of a message box, in the words of the prompt service.
enum class MessageIcon { None, Information, Warning, Critical, Question };

// A failure or notice that the user must see. Engine code returns it; windows show it
// through the prompt service. Texts are UTF-8.
struct Message {
    std::string text;
    std::string title;
    MessageIcon icon = MessageIcon::None;

    bool Empty() const { return text.empty(); }
};

}  // namespace tavrix
