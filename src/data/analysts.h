// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The analysts (分析员表). 密码 holds only Argon2id hash strings; a password is never kept in
// clear, neither in the table nor in memory beyond the call that checks it.

#include <QString>
#include <QVector>
#include <optional>

namespace tavrix::data {

inline const QString kInitialPassword = QStringLiteral("840271");

struct Analyst {
    int id = 0;  // 工号
    QString name;
};

// Every analyst, by 工号.
QVector<Analyst> Analysts();
// True when some analyst has exactly this name.
bool AnalystNameExists(const QString& name);
// Adds an analyst with the hash of the initial password; the new 工号.
std::optional<int> AddAnalyst(const QString& name);
bool DeleteAnalyst(int id);
// The 工号 of the analyst of that name when the password matches; hashes made with older
// limits are replaced by a fresh hash on the way.
std::optional<int> VerifyLogin(const QString& name, const QString& password);
// Stores the hash of a new password for an analyst.
bool SetAnalystPassword(int id, const QString& password);
// Replaces every 密码 that is not an Argon2id hash by its hash, in one transaction. Run when a
// database is opened; a database already converted is left as it is. False when it failed (the
// table then stays as it was).
bool HashPlainPasswords();
// The same in other database files (the backups), each in its own transaction; files that hold
// no plain password, or that cannot be read, are left as they are.
void HashPlainPasswordsInFiles(const QStringList& files);

}  // namespace tavrix::data
