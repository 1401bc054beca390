// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Copying a whole database to another engine: the local file to a shared server, so that a
// laboratory starts its server from the catalogue one workstation already keeps.

#include <QSqlDatabase>
#include <QString>

#include "data/database.h"

namespace tavrix::data {

struct CopySummary {
    int tables = 0;
    qint64 rows = 0;
};

// Copies every table of from (its columns, keys and rows) into to, in one transaction on to.
// The shipped tables are made with the shipped schema, any other table from its columns. to
// must hold none of the tables yet: a copy never mixes with, or replaces, data already there.
// False with a reason in error (in Chinese) when nothing was copied.
bool CopyDatabase(const QSqlDatabase& from, QSqlDatabase to, CopySummary* summary, QString* error);

// Connects to the server and copies from into it as CopyDatabase does; the connection is gone
// afterwards. False with a reason in error (in Chinese).
bool CopyToServer(const QSqlDatabase& from, const ServerSettings& server, CopySummary* summary,
                  QString* error);

// The table names of a database (its own tables only, not the engine's).
QStringList UserTables(const QSqlDatabase& db);

}  // namespace tavrix::data
