// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/std_solutions.h"

#include "data/record_helpers.h"

namespace tavrix::data {

QStringList StdSolutionNames() {
    return DistinctValues(QStringLiteral("标准溶液表"), QStringLiteral("溶液名称"));
}

QVector<StdSolution> StdSolutionsNamed(const QString& name) {
    QVector<StdSolution> out;
    RecordSet rs;
    // Rows are read in 标液ID order, then narrowed to the name. The given name is copied into each
    // result rather than read back.
    if (!OpenTable(rs, QStringLiteral("标准溶液表"), QStringLiteral("标液ID"))) return out;
    rs.SetFilter(Filter::Equals(QStringLiteral("溶液名称"), name));
    for (int i = 0; i < rs.RecordCount(); ++i) {
        out.append({rs.Value(i, QStringLiteral("标液ID")).toInt(), name,
                    rs.Value(i, QStringLiteral("浓度"))});
    }
    return out;
}

std::optional<StdSolution> StdSolutionById(int id) {
    // An id of 0 or less returns nothing without querying.
    if (id <= 0) return std::nullopt;
    RecordSet rs;
    if (!OpenTable(rs, QStringLiteral("标准溶液表"), QStringLiteral("标液ID"))) return std::nullopt;
    rs.SetFilter(Filter::Equals(QStringLiteral("标液ID"), id));
    if (rs.Eof()) return std::nullopt;
    // Reads the current record, the first row left after filtering.
    return StdSolution{id, rs.Value(QStringLiteral("溶液名称")).toString(),
                       rs.Value(QStringLiteral("浓度"))};
}

}  // namespace tavrix::data
