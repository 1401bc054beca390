// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/sql_exec.h"

#include <cmath>
#include <utility>

#include "data/database.h"
#include "data/dialect.h"

namespace tavrix::data {

// Only Double and Float variants are checked, so {1.0, NaN} fails, a text "inf" passes, and an
// empty list passes.
bool StorableValues(const QVariantList& binds) {
    for (const QVariant& v : binds) {
        const int type = v.metaType().id();
        if ((type == QMetaType::Double || type == QMetaType::Float) && !std::isfinite(v.toDouble()))
            return false;
    }
    return true;
}

bool ExecMain(const QString& sql, const QVariantList& binds, QSqlQuery* query) {
    const QSqlDatabase db = Database::Current().Main();
    if (!db.isValid() || !db.isOpen() || !StorableValues(binds)) return false;
    // Any statement that does not begin with SELECT after trimming counts as a write and triggers
    // BeforeWrite.
    if (!sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
        Database::Current().BeforeWrite();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) return false;
    for (const QVariant& v : binds) q.addBindValue(v);
    const bool ok = q.exec();
    // The query is handed back even when exec failed, so the caller can read its error.
    if (query) *query = std::move(q);
    return ok;
}

std::optional<QVariant> InsertMain(const QString& sql, const QVariantList& binds,
                                   const QString& keyField) {
    const QSqlDatabase db = Database::Current().Main();
    if (!db.isValid() || !db.isOpen() || !StorableValues(binds)) return std::nullopt;
    // Every insert is a write, so BeforeWrite is always called here.
    Database::Current().BeforeWrite();
    return InsertReturningKey(db, sql, binds, keyField);
}

// The backslash itself is escaped too, so "5%_\" becomes "5\%\_\\".
QString EscapeLike(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == '\\' || c == '%' || c == '_') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace tavrix::data
