// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Shared test fixtures: a fresh database built from the shipped seed for every test, options
// reset to their defaults, and direct SQL for arranging rows.

#include <gtest/gtest.h>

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

// A fresh copy of the seeded database in a temporary folder, opened as the program's
// database, with the options cleared. Closed again at the end of the test.
class DatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    QString Folder() const { return dir_->path(); }

  private:
    std::unique_ptr<QTemporaryDir> dir_;
};

// Clears the stored options so that every key reads its default.
void ClearOptions();

}  // namespace tavrix::test

// Readable QString values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
