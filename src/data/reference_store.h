// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The formula options (设置, 元素自动替换表) as the options dialog edits them, the analysis notes
// of the elements, and the product finder.

#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

namespace tavrix::data {

// Stores 项目值 of the 设置 row with this 项目ID, adding the row (with its 项目 text) when the
// database lacks it.
bool StoreSetting(int id, const QString& item, int value);
// Several settings at once, in one transaction: all are stored or none.
struct SettingValue {
    int id = 0;
    QString item;
    int value = 0;
};
bool StoreSettings(const QVector<SettingValue>& settings);

struct ReplacementRow {
    QString source;       // 原字符串
    QString replacement;  // 替换字符串
    bool inUse = false;   // 是替换
};
// 元素自动替换表 in 原字符串 order: the order the formula service reads it in.
QVector<ReplacementRow> ReplacementRows();
// Sets 是替换 of every row, by position in ReplacementRows() order, in one transaction.
bool StoreReplacementMarks(const QVector<bool>& inUse);
// The stored 原字符串 equal to source when letter case is ignored (as the normaliser compares).
std::optional<QString> FindReplacementSource(const QString& source);
// Writes a pair in use: overwrites the rows whose 原字符串 equals `existing` when given, else
// adds a row.
bool StoreReplacement(const std::optional<QString>& existing, const QString& source,
                      const QString& replacement);

struct ElementRow {
    int number = 0;   // 序号
    QString symbol;   // 元素符号
    QString name;     // 元素名称
    QVariant weight;  // 原子量
};
// 元素表 in 序号 order.
QVector<ElementRow> ElementRows();
// The 分析方法 note of an element; null when missing.
QVariant ElementNote(int number);
bool StoreElementNote(int number, const QString& richText);

struct ProductStandard {
    QString product;   // 品名
    QString standard;  // 标准号, "" when missing
};
// Products of 品名表 by 品名 or by 标准号: equal to text (exact) or containing it literally.
QVector<ProductStandard> FindProducts(const QString& text, bool byStandard, bool exact);

}  // namespace tavrix::data
