// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Analyst passwords are never stored: only their Argon2id hash strings (libsodium's
// crypto_pwhash_str, interactive limits), which carry their own salt and parameters.

#include <optional>
#include <string>
#include <string_view>

namespace tavrix::reference {

// The hash string of a password; nothing when libsodium cannot be used or runs out of memory.
std::optional<std::string> HashPassword(std::string_view password);
// True when the password matches the stored hash string; false for anything that is not one.
bool VerifyPassword(const std::string& stored, std::string_view password);
// True when the hash was made with other limits than the current ones (hash it again).
bool PasswordNeedsRehash(const std::string& stored);
// True for an Argon2id hash string ("$argon2id$…"); stored text that is not one is a password
// from before hashing.
bool IsPasswordHash(std::string_view stored);

}  // namespace tavrix::reference
