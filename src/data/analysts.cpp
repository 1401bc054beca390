// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/analysts.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVector>

#include "data/database.h"
#include "data/sql_exec.h"
#include "engine/reference/password.h"

namespace tavrix::data {
namespace {

std::optional<QString> Hash(const QString& password) {
    // A failed hash gives nullopt, and every caller then stores nothing.
    const auto hash = reference::HashPassword(password.toStdString());
    if (!hash) return std::nullopt;
    return QString::fromStdString(*hash);
}

// The rows of 分析员表 whose password is stored in clear.
QVector<QPair<int, QString>> PlainPasswords(QSqlQuery& q) {
    QVector<QPair<int, QString>> plain;
    while (q.next()) {
        // A null password is skipped and stays null.
        if (q.value(1).isNull()) continue;  // no password: nobody logs in with it
        const QString stored = q.value(1).toString();
        // Any stored value that is not a hash string is collected with its 工号 for conversion.
        if (!reference::IsPasswordHash(stored.toStdString()))
            plain.append({q.value(0).toInt(), stored});
    }
    return plain;
}

// The update below is shared by SetAnalystPassword and the conversion of plain passwords.
const QString kSelectPasswords = QStringLiteral("SELECT \"工号\", \"密码\" FROM \"分析员表\"");
const QString kUpdatePassword =
    QStringLiteral("UPDATE \"分析员表\" SET \"密码\" = ? WHERE \"工号\" = ?");

}  // namespace

QVector<Analyst> Analysts() {
    QVector<Analyst> out;
    QSqlQuery q;
    // A failed query gives an empty list, which cannot be told apart from no analysts.
    if (!ExecMain(QStringLiteral("SELECT \"工号\", \"姓名\" FROM \"分析员表\" ORDER BY \"工号\""),
                  {}, &q))
        return out;
    while (q.next()) out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

bool AnalystNameExists(const QString& name) {
    QSqlQuery q;
    return ExecMain(QStringLiteral("SELECT 1 FROM \"分析员表\" WHERE \"姓名\" = ?"), {name}, &q) &&
           q.next();
}

std::optional<int> AddAnalyst(const QString& name) {
    // A new analyst gets the hash of kInitialPassword; when hashing fails no row is inserted.
    const auto hash = Hash(kInitialPassword);
    if (!hash) return std::nullopt;
    const std::optional<QVariant> id =
        InsertMain(QStringLiteral("INSERT INTO \"分析员表\" (\"姓名\", \"密码\") VALUES (?, ?)"),
                   {name, *hash}, QStringLiteral("工号"));
    if (!id) return std::nullopt;
    return id->toInt();
}

bool DeleteAnalyst(int id) {
    QSqlQuery q;
    // Requiring an affected row makes deleting an unknown 工号 return false.
    return ExecMain(QStringLiteral("DELETE FROM \"分析员表\" WHERE \"工号\" = ?"), {id}, &q) &&
           q.numRowsAffected() > 0;
}

std::optional<int> VerifyLogin(const QString& name, const QString& password) {
    QSqlQuery q;
    if (!ExecMain(QStringLiteral("SELECT \"工号\", \"密码\" FROM \"分析员表\" WHERE \"姓名\" = ?"),
                  {name}, &q) ||
        !q.next())
        return std::nullopt;
    const int id = q.value(0).toInt();
    const std::string stored = q.value(1).toString().toStdString();
    if (!reference::VerifyPassword(stored, password.toStdString())) return std::nullopt;
    // The rehash result is ignored: the login succeeds even when storing the fresh hash fails.
    if (reference::PasswordNeedsRehash(stored)) SetAnalystPassword(id, password);
    return id;
}

bool SetAnalystPassword(int id, const QString& password) {
    const auto hash = Hash(password);
    if (!hash) return false;
    QSqlQuery q;
    // False also when no row has this 工号.
    return ExecMain(kUpdatePassword, {*hash, id}, &q) && q.numRowsAffected() > 0;
}

namespace {

// Hashes the plain passwords of one open database in one transaction. `hashes` keeps the hash
// made for an analyst's password, so the copies of one database (the backups) hash each once.
// The number of rows converted; -1 when it failed, and then nothing is changed.
int HashPlainPasswordsIn(QSqlDatabase db, QHash<QString, QString>& hashes) {
    QVector<QPair<int, QString>> plain;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // A failed select returns 0, not -1, so the caller counts it as nothing to convert.
        if (!q.exec(kSelectPasswords)) return 0;  // no analysts: nothing to convert
        plain = PlainPasswords(q);
    }
    // No transaction is begun when there is nothing to convert.
    if (plain.isEmpty()) return 0;
    if (!db.transaction()) return -1;
    for (const auto& [id, password] : plain) {
        // The key pairs 工号 and password, e.g. 7 and "x" give "7\nx", so the same analyst's same
        // password in several backups is hashed once and reused.
        const QString key = QString::number(id) + QChar('\n') + password;
        auto hash = hashes.constFind(key);
        if (hash == hashes.constEnd()) {
            const std::optional<QString> made = Hash(password);
            if (!made) {
                // Rolling back undoes the rows already updated, so the table stays as it was.
                db.rollback();
                return -1;
            }
            hash = hashes.insert(key, *made);
        }
        QSqlQuery update(db);
        if (!update.prepare(kUpdatePassword)) {
            db.rollback();
            return -1;
        }
        update.addBindValue(*hash);
        update.addBindValue(id);
        if (!update.exec()) {
            db.rollback();
            return -1;
        }
    }
    // A failed commit is also reported as -1.
    return db.commit() ? static_cast<int>(plain.size()) : -1;
}

}  // namespace

bool HashPlainPasswords() {
    const QSqlDatabase main = Database::Current().Main();
    // Without an open main database there is nothing to convert, which counts as success.
    if (!main.isValid() || !main.isOpen()) return true;
    QHash<QString, QString> hashes;
    return HashPlainPasswordsIn(main, hashes) >= 0;
}

void HashPlainPasswordsInFiles(const QStringList& files) {
    const QString connection = QStringLiteral("tavrix_password_files");
    QHash<QString, QString> hashes;
    for (const QString& file : files) {
        // A backup keeps its time: the backups are told apart and ordered by it.
        const QDateTime made = QFileInfo(file).lastModified();
        bool changed = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(file);
            if (db.open()) {
                // Only a positive count marks the file changed; 0 and a rolled-back -1 leave its
                // time alone.
                changed = HashPlainPasswordsIn(db, hashes) > 0;
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(connection);
        if (changed) {
            QFile f(file);
            // The file must be open for setFileTime; its recorded modification time is put back.
            if (f.open(QIODevice::ReadWrite))
                f.setFileTime(made, QFileDevice::FileModificationTime);
        }
    }
}

}  // namespace tavrix::data
