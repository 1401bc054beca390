// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

#include <QString>

class QWidget;

namespace tavrix::data {
class RecordSet;
}

namespace tavrix {

// Fills a combo or list box with displayField of every row of rs (in order), keeps dataField
// (when given) as each item's numeric data, and selects listIndex (-1: nothing). Does nothing
// when the set is not open or displayField is empty.
void FillList(data::RecordSet& rs, QWidget* list, const QString& displayField,
              const QString& dataField, int listIndex);

}  // namespace tavrix
