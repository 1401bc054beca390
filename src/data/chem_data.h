// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// What the formula service needs from the database: the element table, the replacement list,
// the two formula settings of 设置, the compounds and the ions. Everything is read at the moment
// of use, so an edit made in another window (a new compound, a replacement row, a setting
// switched in the options dialog) applies to the very next formula.

#include <QString>
#include <QVector>
#include <optional>
#include <vector>

#include "engine/chem/formula.h"
#include "engine/number/message.h"

namespace tavrix::data {

// The element table, the replacement list and the case-correction setting read together, and
// the engine's view of them. Context() points into this object: keep it alive while the
// context is in use.
struct FormulaData {
    chem::ElementTable elements;
    std::vector<chem::Replacement> replacements;
    bool caseCorrection = false;
    chem::ReplacementIndex replacementIndex;  // of `replacements` as loaded

    chem::FormulaContext Context() const {
        return {&elements, &replacements, caseCorrection, &replacementIndex};
    }
};

// 元素表 in 序号 order (原子量 as a 32-bit float); empty when the table cannot be read.
chem::ElementTable LoadElementTable();
// 元素自动替换表 in 原字符串 order, disabled rows included (the engine skips them).
std::vector<chem::Replacement> LoadReplacements();
// The three together; caseCorrection from the setting 更正大小写, unless `caseCorrection`
// overrides it (the command line's switch).
FormulaData LoadFormulaData(std::optional<bool> caseCorrection = std::nullopt);

// The settings of 设置 (项目值 1 = on), found by their 项目 text, or by 项目ID where a database
// names them otherwise. A missing or unreadable row reads as off.
bool CaseCorrectionOn();   // 更正大小写: correct the letter case of typed formulas
bool SaveNewFormulasOn();  // 保存新化学式: offer to store a newly weighed formula

struct CompoundEntry {
    QString name;     // 名称
    QString formula;  // 分子式
};
// Every compound of 化合物表, by 名称.
QVector<CompoundEntry> Compounds();
// True when some compound is stored with exactly this 分子式.
bool CompoundFormulaExists(const QString& formula);
// True when 化合物表 has a 名称 equal to the name as typed, or to the name after the formula
// normalisation (with the current settings), as the formula service asks it.
bool CompoundNameExists(const QString& name);

// Appends a compound: 名称 = name, 类别 = compoundClass, 分子式 = formula and 分子量 = the
// formula weight (a 32-bit float, stored as its shortest decimal). An empty message on success;
// otherwise why nothing was stored: an empty name, a formula the formula service refuses, a
// name already taken (名称 is unique), or the database's refusal.
Message AddCompound(const QString& name, const QString& formula, const QString& compoundClass);

struct Ion {
    QString name;     // 离子名称
    int charge = 0;   // 离子价, positive for cations
    QString formula;  // 离子式
};
// The ions of 离子表 of one 类别 ("阳" or "阴"), in table order.
QVector<Ion> Ions(const QString& category);

}  // namespace tavrix::data
