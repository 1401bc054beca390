// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The compound manager's view of 化合物表.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

namespace tavrix::data {

inline const QString kOtherClass = QStringLiteral("其它");

struct Compound {
    QString name;        // 名称
    QString alias;       // 别名
    QString cls;         // 类别
    QString formula;     // 分子式
    QVariant weight;     // 分子量 (null when missing)
    QString properties;  // 性质, rich text
};

struct CompoundTreeEntry {
    QString name;
    QString cls;
};

// The distinct classes, sorted, without null.
QStringList CompoundClasses();
// Every compound's name and class by 名称, after giving the ones with an empty or missing class
// the class "其它" (stored, in one transaction).
QVector<CompoundTreeEntry> CompoundTree();
std::optional<Compound> FindCompound(const QString& name);
// Stores a compound under its name: overwrites the row of that exact name, or adds one. An
// empty class is stored as "其它". False when nothing was stored.
bool SaveCompound(const Compound& compound);
// Names of the compounds whose name, formula or alias contains text (literally), by 名称.
QStringList SearchCompounds(const QString& text);
// Names starting with prefix, and formulas starting with prefix (distinct), sorted.
QStringList CompoundNamesStartingWith(const QString& prefix);
QStringList CompoundFormulasStartingWith(const QString& prefix);

}  // namespace tavrix::data
