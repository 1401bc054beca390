// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// Child of the kill test: opens the database in a folder, says "ready" on stdout, runs one bulk
// write of the data layer and reports how long the write took. The parent kills it somewhere in
// between.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QVector>
#include <algorithm>
#include <cstdio>

#include "data/catalogue_edit.h"
#include "data/database.h"
#include "data/method_parameters.h"
#include "data/reference_store.h"
// After reference_store.h: its struct ProductStandard is hidden, not clashed with, by the
// function of that name declared here.
#include "data/method_store.h"

using namespace tavrix::data;

namespace {

bool RunWrite(const QString& name) {
    if (name == QLatin1String("product-order")) {
        QVector<ProductPlace> places;
        for (const ProductRow& row : CatalogueProducts()) places.push_front({row.key, !row.shown});
        return StoreProductOrder(places);
    }
    if (name == QLatin1String("replacement-marks")) {
        QVector<bool> marks;
        for (const ReplacementRow& row : ReplacementRows()) marks.push_back(!row.inUse);
        return StoreReplacementMarks(marks);
    }
    if (name == QLatin1String("delete-methods")) {
        const QVector<ProductRow> products = CatalogueProducts();
        if (products.isEmpty()) return false;
        QVector<int> ids;
        for (const MethodRow& m : ProductMethods(products.front().name)) ids.push_back(m.id);
        return DeleteMethods(ids, products.front().key);
    }
    if (name == QLatin1String("all-hidden")) return SetAllProductsShown(false);
    if (name == QLatin1String("method-save")) {
        const QVector<ProductRow> products = CatalogueProducts();
        if (products.isEmpty() || ProductMethods(products.front().name).isEmpty()) return false;
        std::optional<MethodParameters> p =
            MethodStore::Load(ProductMethods(products.front().name).front().id);
        if (!p) return false;
        p->procedure = QStringLiteral("<p>新的操作过程</p>");
        return MethodStore::Save(*p, true) == SaveMethodStatus::kSaved;
    }
    if (name == QLatin1String("method-add")) {
        NewMethod m;
        m.product = QStringLiteral("新品名");
        m.standard = QStringLiteral("GB/T 1-2026");
        m.index = QStringLiteral("含量");
        m.method = QStringLiteral("滴定法");
        m.analysisType = tavrix::AnalysisType::Titration;
        return AddMethod(m).status == AddMethodStatus::kAdded;
    }
    if (name == QLatin1String("settings"))
        return StoreSettings(
            {{1, QStringLiteral("更正大小写"), 7}, {2, QStringLiteral("保存新化学式"), 7}});
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) return 2;
    Database& db = Database::Current();
    if (!db.Open(QString::fromLocal8Bit(argv[1]))) return 3;
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    QElapsedTimer timer;
    timer.start();
    const bool ok = RunWrite(QString::fromLatin1(argv[2]));
    std::printf("%lld\n", static_cast<long long>(timer.nsecsElapsed() / 1000));
    std::fflush(stdout);
    db.Close();
    return ok ? 0 : 1;
}
