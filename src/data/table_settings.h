// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// How the table viewer shows a table: the rows of 表格列宽表 (fields to show, column widths).

#include <QString>
#include <QStringList>

#include "data/record_set.h"

namespace tavrix::data {

struct TableDisplay {
    QString fields;  // comma-separated field list; empty = all fields
    QString widths;  // comma-separated widths in twips; empty = default widths
};

TableDisplay LookupTableDisplay(const QString& table);
// Stores the column widths of a table, adding its row when it has none.
bool StoreColumnWidths(const QString& table, const QString& widths);

// Opens "select fields from table" (all fields when the list is empty) on rs.
bool OpenTableFields(RecordSet& rs, const QString& table, const QStringList& fields);

}  // namespace tavrix::data
