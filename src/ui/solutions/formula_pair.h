// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// Two formulas linked by an element, as the impurity-standard and the conversion-factor dialogs
// read them: formula weights and the atoms of the element in each, from the element table.

#include <QString>
#include <QStringList>

#include "engine/solutions/preparation.h"

class QComboBox;

namespace tavrix {

// The weights of formula 0 and 1 (0 when a formula is refused) and the counts of `element`.
solutions::FormulaPair ReadFormulaPair(const QString& formula0, const QString& formula1,
                                       const QString& element);
// The element symbols of a formula (empty when it has none or is refused).
QStringList ElementsOf(const QString& formula);
// Refills the element list with the symbols of the formula and selects the first.
void FillElements(QComboBox* elements, const QString& formula);
// "分析化学式和计算化学式的主元素个数分别为" N0 "和" N1.
QString ElementCountTip(const solutions::FormulaPair& pair);
// Fills an editable formula list with 分子式 of every compound, by 名称.
void FillFormulas(QComboBox* list);

}  // namespace tavrix
