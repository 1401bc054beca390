// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/db_catalog.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

#include "data/row_key.h"

namespace tavrix::data {
namespace {

QString NewConnectionName() {
    static QAtomicInt counter;
    return QStringLiteral("tavrix-catalog-%1").arg(counter.fetchAndAddRelaxed(1));
}

}  // namespace

bool IsInternalTable(const QString& name) {
    return name.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive) ||
           name.startsWith(QStringLiteral("MSys"), Qt::CaseInsensitive) || name.startsWith('~');
}

DbCatalog::DbCatalog() : connection_(NewConnectionName()) {}

DbCatalog::~DbCatalog() { Close(); }

bool DbCatalog::Open(const QString& file) {
    Close();
    lastError_.clear();
    if (!QFileInfo(file).isFile()) {
        lastError_ = QStringLiteral("文件不存在");
        return false;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        // SQLite opens any file lazily; reading its schema is what tells a database from
        // some other file.
        if (db.open()) {
            QSqlQuery probe(db);
            if (probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
                open_ = true;
                return true;
            }
            lastError_ = probe.lastError().text();
        } else {
            lastError_ = db.lastError().text();
        }
    }
    Close();
    return false;
}

void DbCatalog::Close() {
    open_ = false;
    if (!QSqlDatabase::contains(connection_)) return;
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
}

QStringList DbCatalog::Tables() const {
    if (!open_) return {};
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);
    QStringList out;
    for (const QString& name : db.tables(QSql::Tables) + db.tables(QSql::Views)) {
        if (!IsInternalTable(name) && !out.contains(name)) out << name;
    }
    std::sort(out.begin(), out.end());
    return out;
}

QStringList DbCatalog::Fields(const QString& table) const {
    if (!open_) return {};
    return ColumnNames(QSqlDatabase::database(connection_, false), table);
}

}  // namespace tavrix::data
