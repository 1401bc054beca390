// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "engine/reference/password.h"

#include <sodium.h>

namespace tavrix::reference {
namespace {

// The function-local static runs sodium_init once, on first use; when it fails, the functions
// below return nothing or false.
bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Hashing and the rehash check use the same limits, so after changing them, hashes made with the
// old limits report a rehash.
constexpr unsigned long long kOps = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t kMem = crypto_pwhash_MEMLIMIT_INTERACTIVE;

}  // namespace

std::optional<std::string> HashPassword(std::string_view password) {
    if (!SodiumReady()) return std::nullopt;
    // Sized by libsodium for the whole hash string, including its parameters and salt.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), kOps, kMem,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;
    return std::string(out);
}

bool VerifyPassword(const std::string& stored, std::string_view password) {
    // Text without the Argon2id prefix is rejected before libsodium parses it.
    if (!SodiumReady() || !IsPasswordHash(stored)) return false;
    return crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0;
}

bool PasswordNeedsRehash(const std::string& stored) {
    if (!SodiumReady()) return false;
    return crypto_pwhash_str_needs_rehash(stored.c_str(), kOps, kMem) != 0;
}

bool IsPasswordHash(std::string_view stored) { return stored.starts_with("$argon2id$"); }

}  // namespace tavrix::reference
