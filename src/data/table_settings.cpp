// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/table_settings.h"

#include <QSqlDriver>

#include "data/database.h"
#include "data/record_helpers.h"

namespace tavrix::data {
namespace {
const QString kTable = QStringLiteral("表格列宽表");
const QString kName = QStringLiteral("表名");
}  // namespace

// A table that cannot be opened gives an empty TableDisplay. Otherwise both fields come from the
// row whose 表名 matches, trimmed; a missing row gives empty texts.
TableDisplay LookupTableDisplay(const QString& table) {
    RecordSet rs;
    if (!OpenTable(rs, kTable, kName)) return {};
    TableDisplay d;
    d.fields = LookupValue(rs, kName, table, QStringLiteral("显示字段")).toString().trimmed();
    d.widths = LookupValue(rs, kName, table, QStringLiteral("列宽")).toString().trimmed();
    return d;
}

// Updates the first row for this table, or adds one carrying the name. Only 列宽 is written, so any
// stored 显示字段 is kept.
bool StoreColumnWidths(const QString& table, const QString& widths) {
    RecordSet rs;
    if (!OpenTable(rs, kTable, kName)) return false;
    rs.SetFilter(Filter::Equals(kName, table));
    if (rs.Eof()) {
        rs.AddNew();
        rs.SetValue(kName, table);
    }
    rs.SetValue(QStringLiteral("列宽"), widths);
    return rs.Update();
}

// With no fields, every column is selected. Otherwise each name is trimmed before quoting, so "
// 名称" selects 名称.
bool OpenTableFields(RecordSet& rs, const QString& table, const QStringList& fields) {
    if (fields.isEmpty())
        return rs.OpenQuery(QStringLiteral("SELECT * FROM %1").arg(QuoteName(nullptr, table)));
    QStringList quoted;
    for (const QString& f : fields) quoted << QuoteName(nullptr, f.trimmed());
    return rs.OpenQuery(
        QStringLiteral("SELECT %1 FROM %2").arg(quoted.join(", "), QuoteName(nullptr, table)));
}

}  // namespace tavrix::data
