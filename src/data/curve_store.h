// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Writing standard curves into 光度曲线表 (reading them is in method_parameters.h).

#include <QString>
#include <optional>

namespace tavrix::data {

struct CurveRecord {
    QString name;          // 标准曲线名称
    QString micrograms;    // 微克: wavelength A1, then m1 … mn, "/"-joined
    QString absorbances;   // 光度: wavelength A2, then A1 … An
    int mode = 0;          // 光度类型
    double ratio = 0;      // 倍率 K1
    double constant = 0;   // 常数 b1
    double slope = 0;      // 斜率 K
    double intercept = 0;  // 截距 b
};

// The key of the first curve stored under exactly this name.
std::optional<int> FindCurveByName(const QString& name);
// Stores the curve: over the record `curveId` when given, else as a new record. The key of the
// record written, or nothing when the write failed.
std::optional<int> SaveCurve(const CurveRecord& curve, std::optional<int> curveId);

}  // namespace tavrix::data
