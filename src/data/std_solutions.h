// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

namespace tavrix::data {

struct StdSolution {
    int id = 0;
    QString name;
    QVariant concentration;  // mol/L, may be null
};

// The distinct solution names of 标准溶液表.
QStringList StdSolutionNames();
// The concentrations prepared of one solution, in 标液ID order.
QVector<StdSolution> StdSolutionsNamed(const QString& name);
// The solution of one 标液ID; nothing for 0 or an id that 标准溶液表 does not hold.
std::optional<StdSolution> StdSolutionById(int id);

}  // namespace tavrix::data
