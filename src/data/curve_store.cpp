// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "data/curve_store.h"

#include "data/record_helpers.h"
#include "data/record_set.h"

namespace tavrix::data {
namespace {

const QString kCurves = QStringLiteral("光度曲线表");
const QString kCurveId = QStringLiteral("标线ID");
const QString kName = QStringLiteral("标准曲线名称");

}  // namespace

std::optional<int> FindCurveByName(const QString& name) {
    RecordSet rs;
    if (!OpenTable(rs, kCurves, kCurveId)) return std::nullopt;
    // A null name is compared as the empty string. After filtering, Eof means no curve has the
    // name; otherwise the current record's 标线ID is returned.
    rs.SetFilter(Filter::Equals(kName, name.isNull() ? QStringLiteral("") : name));
    if (rs.Eof()) return std::nullopt;
    return rs.Value(kCurveId).toInt();
}

std::optional<int> SaveCurve(const CurveRecord& curve, std::optional<int> curveId) {
    RecordSet rs;
    if (!OpenTable(rs, kCurves, kCurveId)) return std::nullopt;
    if (curveId) {
        // A given curveId that matches no record gives nullopt; no new record is added in its
        // place.
        rs.SetFilter(Filter::Equals(kCurveId, *curveId));
        if (rs.Eof()) return std::nullopt;
    } else if (!rs.AddNew()) {
        return std::nullopt;
    }
    // The && chain stops at the first SetValue that fails, leaving the later columns unset, and
    // Update is then skipped.
    const bool assigned = rs.SetValue(kName, curve.name) &&
                          rs.SetValue(QStringLiteral("微克"), curve.micrograms) &&
                          rs.SetValue(QStringLiteral("光度"), curve.absorbances) &&
                          rs.SetValue(QStringLiteral("光度类型"), curve.mode) &&
                          rs.SetValue(QStringLiteral("倍率"), curve.ratio) &&
                          rs.SetValue(QStringLiteral("常数"), curve.constant) &&
                          rs.SetValue(QStringLiteral("斜率"), curve.slope) &&
                          rs.SetValue(QStringLiteral("截距"), curve.intercept);
    if (!assigned || !rs.Update()) return std::nullopt;
    // Read after Update, so for a new record this is the key the write produced.
    return rs.Value(kCurveId).toInt();
}

}  // namespace tavrix::data
