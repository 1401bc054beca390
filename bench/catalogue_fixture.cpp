// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "catalogue_fixture.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

#include "data/database.h"

namespace tavrix::bench {

// Builds the benchmark catalogue in a fresh database file. The file is created from the seed, the
// seeded products and methods are deleted, and generated products, methods and per-type rows are
// inserted through prepared queries inside one transaction. A private named connection does the
// work and is removed before returning. The result is false when the seed cannot be created, or
// when any insert or the commit fails.
bool MakeLargeCatalogue(const QString& folder, int methods) {
    QDir().mkpath(folder);
    const QString file = folder + '/' + data::kMainFileName;
    // Removing any earlier file lets CreateFromSeed start from nothing on every run.
    QFile::remove(file);
    QString error;
    if (!data::Database::CreateFromSeed(file, &error)) return false;
    bool ok = true;
    {
        // This is a named connection. removeDatabase needs this handle and its queries out of
        // scope, which is why they sit in the inner block.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench-fill");
        db.setDatabaseName(file);
        db.open();
        db.transaction();
        QSqlQuery q(db);
        q.exec("DELETE FROM 品名表");
        for (const char* t : {"分析方法表", "分析方法表_滴定", "分析方法表_重量", "分析方法表_干燥",
                              "分析方法表_光度"})
            q.exec(QStringLiteral("DELETE FROM \"%1\"").arg(QString::fromUtf8(t)));
        const char* types[] = {"滴定", "重量", "干燥", "光度"};
        const char* typeTables[] = {"分析方法表_滴定", "分析方法表_重量", "分析方法表_干燥",
                                    "分析方法表_光度"};
        const int perIndex = 5, perProduct = 20;
        // Ceiling division by 100 methods per product: 50,000 gives 500 products, and 150 gives 2,
        // with the second holding 50.
        const int products = (methods + perIndex * perProduct - 1) / (perIndex * perProduct);
        QSqlQuery product(db), method(db);
        product.prepare(
            "INSERT INTO 品名表 (品名ID, 品名, 标准号, 密度, 显示) VALUES (?, ?, ?, 1.1, 1)");
        method.prepare(
            "INSERT INTO 分析方法表 (方法ID, 品名, 指标ID, 指标, 方法, 指标值, 分析类别, 样品量, "
            "显示) "
            "VALUES (?, ?, ?, ?, ?, '≥98.0', ?, 2, 1)");
        QSqlQuery typeRow[4] = {QSqlQuery(db), QSqlQuery(db), QSqlQuery(db), QSqlQuery(db)};
        for (int t = 0; t < 4; ++t)
            typeRow[t].prepare(QStringLiteral("INSERT INTO %1 (方法ID, 计算单位) VALUES (?, '%')")
                                   .arg(QString::fromUtf8(typeTables[t])));
        int id = 0;
        // Every loop also stops once id reaches methods, so the last product may hold fewer than
        // 100 methods.
        for (int p = 1; p <= products && id < methods; ++p) {
            const QString name = QStringLiteral("产品%1(工业)").arg(p, 5, 10, QChar('0'));
            product.addBindValue(p);
            product.addBindValue(name);
            product.addBindValue(QStringLiteral("GB/T %1-2020").arg(10000 + p));
            if (!product.exec()) ok = false;
            for (int i = 1; i <= perProduct && id < methods; ++i) {
                for (int m = 1; m <= perIndex && id < methods; ++m) {
                    ++id;
                    // id % 4 picks both the type name and its table, so consecutive ids cycle
                    // through all four types; id 4 gets types[0].
                    const int t = id % 4;
                    method.addBindValue(id);
                    method.addBindValue(name);
                    method.addBindValue(i);
                    method.addBindValue(QStringLiteral("指标%1").arg(i));
                    method.addBindValue(QStringLiteral("方法%1").arg(m));
                    method.addBindValue(QString::fromUtf8(types[t]));
                    typeRow[t].addBindValue(id);
                    if (!method.exec() || !typeRow[t].exec()) {
                        std::fprintf(stderr, "%s %s\n", qPrintable(method.lastError().text()),
                                     qPrintable(typeRow[t].lastError().text()));
                        ok = false;
                    }
                }
            }
        }
        // commit is called first, so it runs even after a failed insert.
        ok = db.commit() && ok;
        db.close();
    }
    QSqlDatabase::removeDatabase("bench-fill");
    return ok;
}

}  // namespace tavrix::bench
