// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Shared test fixtures: a fresh database built from the shipped seed for every test, options
// reset to their defaults, and direct SQL for arranging rows.

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <memory>

namespace tavrix::test {

// Path of a database file built once per test run from the seed; copy it, do not change it.
QString SeedTemplate();

// Runs one statement on a connection of the open database (main by default).
void Exec(const QString& sql, const QVariantList& binds = {}, bool fallback = false);
// The first column of the first row of a query on the main file.
QVariant Scalar(const QString& sql, const QVariantList& binds = {});

// True in the run of the data-layer tests against a PostgreSQL server: the test binary's second
// registration sets TAVRIX_TEST_BACKEND=postgresql, and TAVRIX_TEST_PG=host:port names the
// throw-away server scripts/pg-test-server started.
bool OnServer();
// host:port of the test server; empty when TAVRIX_TEST_PG is not set.
QString ServerAddress();

// Skips a test that is about the local database file (backups, file checks, journal modes)
// in the server run.
#define TAVRIX_SKIP_ON_SERVER()                                             \
    do {                                                                    \
        if (::tavrix::test::OnServer()) GTEST_SKIP() << "SQLite file only"; \
    } while (false)

// A fresh copy of the seeded database in a temporary folder, opened as the program's
// database, with the options cleared. Closed again at the end of the test. In the server run the
// main database is a fresh database on the test server, made from a seeded template; the test
// is skipped when no server is named.
class DatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    QString Folder() const { return dir_->path(); }

  private:
    std::unique_ptr<QTemporaryDir> dir_;
};

// A second connection to the open main database, as another workstation would hold it; the
// caller removes it (QSqlDatabase::removeDatabase) when done.
QSqlDatabase SecondConnection(const QString& name);
// A new empty database of the engine under test: a new file in folder, or a new database on the
// test server. Open, under the connection name given.
QSqlDatabase EmptyDatabase(const QString& name, const QString& folder);

// Clears the stored options so that every key reads its default.
void ClearOptions();

}  // namespace tavrix::test

// Readable QString values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
