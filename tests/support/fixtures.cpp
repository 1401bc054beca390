// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "support/fixtures.h"

#include <QFile>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>

#include "data/database.h"

namespace tavrix::test {

QString SeedTemplate() {
    static QTemporaryDir dir;
    static QString file;
    if (file.isEmpty()) {
        file = dir.path() + QStringLiteral("/seed.db");
        QString error;
        if (!data::Database::CreateFromSeed(file, &error)) {
            ADD_FAILURE() << "seed database: " << error.toStdString();
        }
    }
    return file;
}

void Exec(const QString& sql, const QVariantList& binds, bool fallback) {
    data::Database& db = data::Database::Current();
    QSqlQuery q(fallback ? db.Fallback() : db.Main());
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString() << " in "
                                << sql.toStdString();
    for (const QVariant& v : binds) q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
}

QVariant Scalar(const QString& sql, const QVariantList& binds) {
    QSqlQuery q(data::Database::Current().Main());
    q.prepare(sql);
    for (const QVariant& v : binds) q.addBindValue(v);
    if (!q.exec() || !q.next()) return {};
    return q.value(0);
}

void ClearOptions() {
    QSettings settings(QStringLiteral("Tavrix"), QStringLiteral("Tavrix"));
    settings.remove(QStringLiteral("选项"));
}

void DatabaseTest::SetUp() {
    ClearOptions();
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    ASSERT_TRUE(QFile::copy(SeedTemplate(), dir_->path() + '/' + data::kMainFileName));
    ASSERT_TRUE(data::Database::Current().Open(dir_->path()))
        << data::Database::Current().LastError().toStdString();
}

void DatabaseTest::TearDown() { data::Database::Current().Close(); }

}  // namespace tavrix::test
