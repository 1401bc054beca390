// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// A look into any SQLite database file the user points at: which tables it holds and which
// fields they have. The file is opened read-only through a connection of its own, so looking
// never changes the file (nor creates one where none was) and never disturbs the program's own
// connections; the connection is released when the catalogue is closed or destroyed.

#include <QString>
#include <QStringList>

namespace tavrix::data {

class DbCatalog {
  public:
    DbCatalog();
    ~DbCatalog();
    DbCatalog(const DbCatalog&) = delete;
    DbCatalog& operator=(const DbCatalog&) = delete;

    // Opens file, closing any file opened before. False, with the reason in LastError, when the
    // file is missing or is not a database.
    bool Open(const QString& file);
    void Close();
    bool IsOpen() const { return open_; }
    QString LastError() const { return lastError_; }

    // The tables and views a user keeps in the file, by name; the engine's own are left out.
    QStringList Tables() const;
    // The fields of a table in their stored order; empty when the table cannot be read.
    QStringList Fields(const QString& table) const;

  private:
    QString connection_;
    bool open_ = false;
    QString lastError_;
};

// True for names a database engine keeps for itself: "sqlite_…", and the "MSys…" and "~…"
// tables that files converted from other engines carry along.
bool IsInternalTable(const QString& name);

}  // namespace tavrix::data
