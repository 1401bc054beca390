// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/workbench/catalogue_edits.h"

#include "data/method_parameters.h"
#include "data/value_text.h"
#include "ui/common/prompt.h"
#include "ui/common/window_helpers.h"
#include "ui/workbench/limit_editor.h"
#include "ui/workbench/result_grid.h"
#include "ui/workbench/status_panels.h"
#include "ui/workbench/workbench_state.h"

namespace tavrix {

void CatalogueEdits::EditLimit() {
    QString current;
    for (int r = 1; r < parts_.grid.RowCount(); ++r) {
        // The limit comes from the first grid row showing the chosen index. It stays empty when no
        // row matches, for example when the grid shows another product.
        if (parts_.grid.Text(r, ResultSheet::kIndexColumn) == parts_.state.curIndex) {
            current = parts_.grid.Text(r, ResultSheet::kLimitColumn);
            break;
        }
    }
    FrmLimitEditor editor(current, window_);
    editor.exec();
    const QString limit = editor.NewZB();
    // kNotChange means the editor was left without a new value. Any other text, an empty one
    // included, is saved.
    if (limit == FrmLimitEditor::kNotChange) return;
    // Every method of the index shares the limit: all rows change, or none.
    if (!data::MethodStore::SetIndexLimit(parts_.state.curProduct, parts_.state.curIndex, limit)) {
        ShowError(QStringLiteral("指标值没有保存!"));
        return;
    }
    // The grid is updated only when it shows the product being edited. Otherwise the limit is only
    // stored.
    if (parts_.state.gridProduct == parts_.state.curProduct)
        parts_.grid.SetIndexLimit(parts_.state.curIndex, limit);
}

// Only panels 1, 2 and 4 can be edited. A double-click on any other panel does nothing.
void CatalogueEdits::StatusPanelDoubleClicked(int panel) {
    const auto needMethod = [this] {
        if (!parts_.state.curIndex.isEmpty() && parts_.state.curMethodId > 0) return true;
        ShowMessage(QStringLiteral("应先选择分析方法"), QStringLiteral("修改附加"),
                    MessageIcon::Warning);
        return false;
    };
    if (panel == 1) {
        if (parts_.state.curProduct.isEmpty()) return;
        const std::optional<data::ProductDetails> product =
            data::LoadProduct(parts_.state.curProduct);
        QString standard = product ? product->standard : QString();
        // When no standard is stored, or it is "无", a template number is offered to edit.
        if (standard.isEmpty() || standard == QStringLiteral("无"))
            standard = QStringLiteral("GB/T -20");
        const auto answer = Prompt().Input(QStringLiteral("请输入新的标准号"),
                                           QStringLiteral("更新标准号"), standard);
        // A product that did not load is never written, even when an answer was typed.
        if (!answer || answer->isEmpty() || !product) return;
        if (!data::SetProductStandard(parts_.state.curProduct, *answer)) {
            ShowError(QStringLiteral("标准号没有保存!"));
            return;
        }
        parts_.status.SetText(1, QStringLiteral("标准:") + *answer);
    } else if (panel == 2) {
        if (!needMethod()) return;
        const auto method = data::MethodStore::Load(parts_.state.curMethodId);
        const double stored = method ? method->sampleAmount.value_or(0) : 0;
        const auto answer =
            Prompt().Input(QStringLiteral("请输入新的样品量"), QStringLiteral("更新样品量"),
                           ValueText(QVariant(stored)));
        const double value = answer ? QVal(*answer) : 0;
        // Zero covers a cancelled prompt and an answer that parses to 0. In both cases the stored
        // amount is left as it was.
        if (value == 0) return;
        if (!data::MethodStore::SetSampleAmount(parts_.state.curMethodId, value)) {
            ShowError(QStringLiteral("样品量没有保存!"));
            return;
        }
        parts_.status.SetText(2, QStringLiteral("样品量:") + QFormatNum(value, 2));
    } else if (panel == 4) {
        if (!needMethod()) return;
        const auto method = data::MethodStore::Load(parts_.state.curMethodId);
        const auto answer = Prompt().Input(QStringLiteral("请输入附加"), QStringLiteral("更新附加"),
                                           method ? method->additive : QString());
        if (!answer || answer->isEmpty()) return;
        // Saving the additive needs the method's type, so a method without a type reports a failed
        // save.
        if (!method || !method->type ||
            !data::MethodStore::SetAdditive(parts_.state.curMethodId, *method->type, *answer)) {
            ShowError(QStringLiteral("附加没有保存!"));
            return;
        }
        // The state keeps the new additive, so later work on this method sees it without
        // reloading.
        parts_.state.methodAdditive = *answer;
        parts_.status.SetText(4, QStringLiteral("附加:") + *answer);
    }
}

}  // namespace tavrix
