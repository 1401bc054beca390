// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/list_helpers.h"

#include <QComboBox>
#include <QListWidget>

#include "data/record_set.h"
#include "data/value_text.h"

namespace tavrix {

// qobject_cast picks the kind of box, and any other widget is left alone. The signal blocker lives
// until the function returns, so neither the clearing, the refill nor the final selection emits
// change signals to the box's listeners.
void FillList(data::RecordSet& rs, QWidget* list, const QString& displayField,
              const QString& dataField, int listIndex) {
    if (!rs.IsOpen() || displayField.isEmpty() || !list) return;
    auto* combo = qobject_cast<QComboBox*>(list);
    auto* listBox = qobject_cast<QListWidget*>(list);
    if (!combo && !listBox) return;
    const QSignalBlocker blocker(list);
    if (combo) combo->clear();
    if (listBox) listBox->clear();
    const int n = rs.RecordCount();
    for (int i = 0; i < n; ++i) {
        const QString text = ValueText(rs.Value(i, displayField));
        // The data value is stored as a long long; QVariant's conversion gives 0 for a value that
        // is not a number.
        const QVariant data =
            dataField.isEmpty() ? QVariant() : QVariant(rs.Value(i, dataField).toLongLong());
        if (combo)
            combo->addItem(text, data);
        else {
            auto* item = new QListWidgetItem(text, listBox);
            item->setData(Qt::UserRole, data);
        }
    }
    // An index at or past the row count selects nothing: with 3 rows, listIndex 3 gives -1.
    if (combo) combo->setCurrentIndex(listIndex < n ? listIndex : -1);
    if (listBox) listBox->setCurrentRow(listIndex < n ? listIndex : -1);
}

}  // namespace tavrix
