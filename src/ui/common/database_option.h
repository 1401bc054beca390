// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Opening the program's database where the options' "数据库" section says: the local file, or a
// shared server whose password is asked once per run and kept in memory only.

#include <QString>
#include <optional>

#include "data/database.h"

namespace tavrix {

// The server the options name; nothing when they choose the local file or name no server.
std::optional<data::ServerSettings> ServerOption();

// Opens Database::Current(): the files in folder, or the server of the options (the fallback
// file stays in folder). A server that refuses the login without a password (libpq also looks
// at PGPASSWORD and ~/.pgpass) is tried once more with a password asked through the prompt
// service. False with the reason in the database's LastError.
bool OpenConfiguredDatabase(const QString& folder, bool readOnly);

}  // namespace tavrix
