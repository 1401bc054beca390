// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// External programs a test calls (LibreOffice, poppler's tools). Each must be listed in
// scripts/programs.list with the Debian package that brings it, which scripts/install-deps
// installs. Where one is missing the test is skipped on a developer's machine, and fails in CI
// (CI set to anything but "", "0" or "false"), so that a check never silently stops checking.

#include <gtest/gtest.h>

#include <QString>

namespace tavrix::test {

struct ProgramLookup {
    QString path;         // where the program is; empty when it is missing or not listed
    QString problem;      // why it cannot be used, naming the program and its package
    bool listed = false;  // found in scripts/programs.list
};

// Looks the program up in scripts/programs.list and on PATH.
ProgramLookup FindProgram(const QString& program);
// True when the environment says the tests run in CI.
bool InCi();

}  // namespace tavrix::test

// Declares `QString var` holding the path of program, or ends the test: a failure when the
// program is not in scripts/programs.list or when it is missing in CI, a skip otherwise.
#define TAVRIX_REQUIRE_PROGRAM(var, program)                                                \
    const ::tavrix::test::ProgramLookup var##Lookup = ::tavrix::test::FindProgram(program); \
    if (var##Lookup.path.isEmpty()) {                                                       \
        if (::tavrix::test::InCi() || !var##Lookup.listed)                                  \
            GTEST_FAIL() << var##Lookup.problem.toStdString();                              \
        GTEST_SKIP() << var##Lookup.problem.toStdString();                                  \
    }                                                                                       \
    const QString var = var##Lookup.path
