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
    const auto hash = reference::HashPassword(password.toStdString());
    if (!hash) return std::nullopt;
    return QString::fromStdString(*hash);
}

// The rows of 分析员表 whose password is stored in clear.
QVector<QPair<int, QString>> PlainPasswords(QSqlQuery& q) {
    QVector<QPair<int, QString>> plain;
    while (q.next()) {
        if (q.value(1).isNull()) continue;  // no password: nobody logs in with it
        const QString stored = q.value(1).toString();
        if (!reference::IsPasswordHash(stored.toStdString()))
            plain.append({q.value(0).toInt(), stored});
    }
    return plain;
}

const QString kSelectPasswords = QStringLiteral("SELECT \"工号\", \"密码\" FROM \"分析员表\"");
const QString kUpdatePassword =
    QStringLiteral("UPDATE \"分析员表\" SET \"密码\" = ? WHERE \"工号\" = ?");

}  // namespace

QVector<Analyst> Analysts() {
    QVector<Analyst> out;
    QSqlQuery q;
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
    if (reference::PasswordNeedsRehash(stored)) SetAnalystPassword(id, password);
    return id;
}

bool SetAnalystPassword(int id, const QString& password) {
    const auto hash = Hash(password);
    if (!hash) return false;
    QSqlQuery q;
    return ExecMain(QStringLiteral("UPDATE \"分析员表\" SET \"密码\" = ? WHERE \"工号\" = ?"),
                    {*hash, id}, &q) &&
           q.numRowsAffected() > 0;
}

bool HashPlainPasswords() {
    QSqlQuery q;
    if (!ExecMain(kSelectPasswords, {}, &q))
        return true;  // a database without analysts has nothing to convert
    const QVector<QPair<int, QString>> plain = PlainPasswords(q);
    if (plain.isEmpty()) return true;
    Database::Transaction transaction;
    for (const auto& [id, password] : plain) {
        const auto hash = Hash(password);
        if (!hash || !ExecMain(kUpdatePassword, {*hash, id})) return false;
    }
    return transaction.Commit();
}

void HashPlainPasswordsInFiles(const QStringList& files) {
    const QString connection = QStringLiteral("tavrix_password_files");
    QHash<QString, QString> hashes;  // one hash per distinct password over all the files
    for (const QString& file : files) {
        // A backup keeps its time: the backups are told apart and ordered by it.
        const QDateTime made = QFileInfo(file).lastModified();
        bool changed = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(file);
            if (db.open()) {
                QSqlQuery q(db);
                q.setForwardOnly(true);
                const QVector<QPair<int, QString>> plain =
                    q.exec(kSelectPasswords) ? PlainPasswords(q) : QVector<QPair<int, QString>>();
                q.finish();
                bool ok = !plain.isEmpty() && db.transaction();
                for (const auto& [id, password] : plain) {
                    if (!ok) break;
                    if (!hashes.contains(password)) {
                        const auto hash = Hash(password);
                        if (!hash) {
                            ok = false;
                            break;
                        }
                        hashes.insert(password, *hash);
                    }
                    QSqlQuery update(db);
                    ok = update.prepare(kUpdatePassword);
                    update.addBindValue(hashes.value(password));
                    update.addBindValue(id);
                    ok = ok && update.exec();
                }
                if (ok) {
                    changed = db.commit();
                } else if (!plain.isEmpty()) {
                    db.rollback();
                }
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(connection);
        if (changed) {
            QFile f(file);
            if (f.open(QIODevice::ReadWrite))
                f.setFileTime(made, QFileDevice::FileModificationTime);
        }
    }
}

}  // namespace tavrix::data
