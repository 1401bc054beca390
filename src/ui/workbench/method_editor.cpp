// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/workbench/method_editor.h"

#include <QAction>
#include <QTextEdit>
#include <QTreeWidget>

#include "data/dialect.h"
#include "ui/common/app_state.h"
#include "ui/common/prompt.h"
#include "ui/common/text_viewer.h"
#include "ui/common/window_helpers.h"
#include "ui/workbench/analysis_panels.h"
#include "ui/workbench/catalogue_tree.h"
#include "ui/workbench/method_save_as.h"
#include "ui/workbench/status_panels.h"
#include "ui/workbench/workbench_state.h"

namespace tavrix {
namespace {

// The viewer is one shared window. Its document's modified flag is cleared each time a procedure
// is loaded here, so true means the text was edited since that load.
bool ViewerModified() { return FrmShowText::Instance().TextBox()->document()->isModified(); }

}  // namespace

// parts_ reaches the state, the app options, the panels and the status bar. chooseNode_ is the
// window's node-selection routine, called after a save to reload the panel from the database.
MethodEditor::MethodEditor(WorkbenchParts parts, CatalogueTree& tree, QWidget* window,
                           std::function<void(QTreeWidgetItem*)> chooseNode, QObject* parent)
    : QObject(parent),
      parts_(parts),
      tree_(tree),
      window_(window),
      chooseNode_(std::move(chooseNode)) {}

// Saving in place and saving as a new method are always switched on and off together.
void MethodEditor::EnableSaving(bool on) {
    actions_.save->setEnabled(on);
    actions_.saveAs->setEnabled(on);
}

// While a new method is being set up, only "方法另存为" can store it. "新建方法" stays off until "取消新建" or
// a save turns it back on.
void MethodEditor::NewMethod() {
    actions_.saveAs->setEnabled(true);
    actions_.save->setEnabled(false);
    actions_.cancelNew->setEnabled(true);
    actions_.newMethod->setEnabled(false);
}

// Saving in place is left as it was; only the new-method pair and saving-as are reset.
void MethodEditor::CancelNewMethod() {
    actions_.saveAs->setEnabled(true);
    actions_.cancelNew->setEnabled(false);
    actions_.newMethod->setEnabled(true);
}

// An owner of zero never counts. For example, if the editor loaded method 7, the current method is
// still 7 and the viewer names 7, the result is true; once another text sets the viewer's owner to
// 0, it is false.
bool MethodEditor::HoldsOwnProcedure() const {
    // Other texts shown in the viewer (a menu listing) clear its owner.
    return procedureOwner_ != 0 && procedureOwner_ == parts_.state.curMethodId &&
           FrmShowText::Instance().OwnerMethod() == procedureOwner_;
}

void MethodEditor::KeepEditedProcedure() {
    FrmShowText& viewer = FrmShowText::Instance();
    // Nothing to ask when no procedure was loaded, when the viewer now holds another owner's text,
    // or when nothing was edited.
    if (procedureOwner_ == 0 || viewer.OwnerMethod() != procedureOwner_ || !ViewerModified())
        return;
    const PromptAnswer answer =
        Prompt().Message(QStringLiteral("分析步骤已修改，保存修改吗?"), QStringLiteral("Tavrix"),
                         MessageIcon::Question, PromptButtons::YesNo);
    // The edits are saved under procedureOwner_, the method whose text is shown, which may differ
    // from the current one. On "No", the edits are lost once the caller loads new text.
    if (answer == PromptAnswer::Yes &&
        !data::MethodStore::SaveProcedure(procedureOwner_, viewer.RichText())) {
        ShowError(QStringLiteral("分析步骤没有保存!"));
    }
}

void MethodEditor::MethodChosen(const data::MethodParameters& method) {
    FrmShowText& viewer = FrmShowText::Instance();
    // The viewer may show some other text (a menu listing); that is left until it is closed.
    if (viewer.isVisible() && viewer.OwnerMethod() == 0) return;
    // The same method, already open, keeps its unsaved edits instead of being reloaded.
    if (viewer.isVisible() && viewer.OwnerMethod() == method.methodId) return;
    // Loading also runs for a hidden viewer, so the text is ready when the viewer is shown.
    KeepEditedProcedure();
    viewer.SetRichText(method.procedure);
    viewer.TextBox()->document()->setModified(false);
    procedureOwner_ = method.methodId;
    viewer.SetOwnerMethod(method.methodId);
}

void MethodEditor::ShowProcedure() {
    FrmShowText& viewer = FrmShowText::Instance();
    // The text is reloaded unless the visible viewer already holds the current method's own text.
    // A failed load gives an empty procedure.
    if (!HoldsOwnProcedure() || !viewer.isVisible()) {
        KeepEditedProcedure();
        const auto method = data::MethodStore::Load(parts_.state.curMethodId);
        viewer.SetRichText(method ? method->procedure : QString());
        viewer.TextBox()->document()->setModified(false);
        procedureOwner_ = parts_.state.curMethodId;
        viewer.SetOwnerMethod(procedureOwner_);
    }
    // The box is made editable on every call, whichever branch ran.
    SetTextBoxEditable(viewer.TextBox(), true);
    viewer.show();
    viewer.raise();
}

std::optional<data::MethodParameters> MethodEditor::Collect() const {
    // Without an analysis type there is no panel to read, so nothing is collected.
    if (!parts_.app.analysisType) return std::nullopt;
    data::MethodParameters m;
    m.methodId = parts_.state.curMethodId;
    m.version = parts_.state.curMethodVersion;
    m.type = parts_.app.analysisType;
    m.unit = parts_.state.curUnit;
    m.additive = parts_.state.methodAdditive;
    // The procedure is taken only when the viewer holds this method's own text; otherwise it stays
    // at its default, and Store tells Save whether it was included.
    if (HoldsOwnProcedure()) m.procedure = FrmShowText::Instance().RichText();
    AnalysisPanels& panels = parts_.panels;
    switch (*m.type) {
        case AnalysisType::Titration:
            panels.Titration().Collect(m);
            break;
        case AnalysisType::Gravimetric:
            panels.Weighing().CollectGravimetric(m);
            break;
        case AnalysisType::Drying:
            panels.Weighing().CollectDrying(m);
            break;
        case AnalysisType::Photometric:
            panels.Photometric().Collect(m);
            break;
    }
    return m;
}

bool MethodEditor::Store(const data::MethodParameters& method) {
    // Save is told whether the procedure belongs to this method, and it can write the new version
    // into curMethodVersion.
    switch (data::MethodStore::Save(method, HoldsOwnProcedure(), &parts_.state.curMethodVersion)) {
        case data::SaveMethodStatus::kSaved:
            if (HoldsOwnProcedure())
                FrmShowText::Instance().TextBox()->document()->setModified(false);
            // Reselecting the node makes the panel show what was actually stored.
            ShowSavedMethod();
            return true;
        case data::SaveMethodStatus::kNoCurve:
            ShowMessage(QStringLiteral("未设置标线"), QStringLiteral("Tavrix"),
                        MessageIcon::Warning);
            return false;
        case data::SaveMethodStatus::kFailed:
            ShowMessage(QStringLiteral("方法已经存在,没有保存!"), QStringLiteral("Tavrix"),
                        MessageIcon::Warning);
            return false;
        case data::SaveMethodStatus::kConflict:
            ShowMessage(data::kConflictMessage, QStringLiteral("Tavrix"), MessageIcon::Warning);
            return false;
    }
    // Reached only for a status outside the four cases handled above.
    return false;
}

void MethodEditor::SaveMethod() {
    actions_.newMethod->setEnabled(true);
    const auto method = Collect();
    // "新建方法" was already re-enabled, even when nothing is stored because there is no type or the
    // id is zero or less.
    if (!method || parts_.state.curMethodId <= 0) return;
    Store(*method);
}

void MethodEditor::ShowSavedMethod() {
    const WorkbenchState& s = parts_.state;
    QTreeWidgetItem* node =
        tree_.AddMethodNodes(s.curProduct, s.curIndex, s.curMethod, s.curMethodId);
    // Set before the node is chosen, so MethodSaved already reads true while chooseNode_ runs.
    methodSaved_ = true;
    node->treeWidget()->setCurrentItem(node);
    chooseNode_(node);  // reloads the panel from what was stored
    node->treeWidget()->scrollToItem(node);
    actions_.cancelNew->setEnabled(false);
}

void MethodEditor::SaveMethodAs() {
    actions_.newMethod->setEnabled(true);
    // Cleared first, so MethodSaved turns true again only through a successful Store at the end.
    methodSaved_ = false;
    WorkbenchState& s = parts_.state;
    // Taken before the dialog, because once the state switches to the new method,
    // HoldsOwnProcedure stays false until procedureOwner_ is updated.
    const bool ownProcedure = HoldsOwnProcedure();
    SaveAsRequest request;
    request.analysisType = parts_.app.analysisType;
    request.product = s.curProduct;
    request.index = s.curIndex;
    request.method = s.curMethod;
    // The limit, sample amount and procedure come from the stored method. The viewer's text wins
    // over the stored procedure when the viewer holds this method's own text.
    if (const auto chosen = data::MethodStore::Load(s.curMethodId)) {
        request.limit = chosen->limit;
        if (chosen->sampleAmount) request.sampleAmount = *chosen->sampleAmount;
        request.procedureHtml =
            HoldsOwnProcedure() ? FrmShowText::Instance().RichText() : chosen->procedure;
    } else if (HoldsOwnProcedure()) {
        request.procedureHtml = FrmShowText::Instance().RichText();
    }
    const SaveAsResult result = FrmMethodSaveAs::Run(request, window_);
    if (!result.saved) return;

    // The dialog's values fill status panels 1, 2 and 4, and the state then switches to the new
    // method.
    parts_.status.SetText(1, result.StandardPanel());
    parts_.status.SetText(2, result.SamplePanel());
    parts_.status.SetText(4, result.AdditivePanel());
    s.curProduct = result.product;
    s.curIndex = result.index;
    s.curMethod = result.method;
    s.curMethodId = result.methodId;
    // The version is 0 when none is stored; Collect copies it into the method stored below.
    s.curMethodVersion = data::MethodStore::Version(result.methodId).value_or(0);
    s.methodAdditive = result.additive;
    // The viewer holds the procedure the dialog stored, as the new method's.
    FrmShowText& viewer = FrmShowText::Instance();
    // When the viewer held other text, it takes the procedure sent to the dialog, which may be
    // empty.
    if (!ownProcedure) viewer.SetRichText(request.procedureHtml);
    viewer.TextBox()->document()->setModified(false);
    procedureOwner_ = result.methodId;
    viewer.SetOwnerMethod(result.methodId);
    // The owner and the viewer now both name the new id, so HoldsOwnProcedure is true and the
    // procedure is stored with the panel's fields. A successful Store then adds the new method's
    // node and selects it.
    if (const auto method = Collect()) Store(*method);
}

}  // namespace tavrix
