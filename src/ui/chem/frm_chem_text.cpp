// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/chem/frm_chem_text.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "engine/chem/formula.h"
#include "engine/chem/rtf_reader.h"
#include "ui/common/options.h"
#include "ui/common/prompt.h"
#include "ui/common/spreadsheet.h"
#include "ui/common/window_helpers.h"

namespace tavrix {
namespace {

// Only weight, italic, underline and baseline are set; font family and size are left out, so every
// run takes the box's own font.
QTextCharFormat FormatOf(const chem::RtfRun& run) {
    QTextCharFormat f;
    f.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(run.italic);
    f.setFontUnderline(run.underline);
    f.setVerticalAlignment(
        run.baseline == chem::Baseline::Subscript     ? QTextCharFormat::AlignSubScript
        : run.baseline == chem::Baseline::Superscript ? QTextCharFormat::AlignSuperScript
                                                      : QTextCharFormat::AlignNormal);
    return f;
}

void ShowRtf(QTextEdit* box, const chem::RtfDocument& doc) {
    box->clear();
    QTextCursor c(box->document());
    // The whole load is grouped as one edit block.
    c.beginEditBlock();
    // Each paragraph becomes one text block; a new block is inserted only between paragraphs, so
    // three paragraphs give three blocks and no empty trailing one.
    for (std::size_t p = 0; p < doc.paragraphs.size(); ++p) {
        if (p > 0) c.insertBlock();
        for (const chem::RtfRun& run : doc.paragraphs[p].runs) {
            c.insertText(QString::fromStdString(run.text), FormatOf(run));
        }
    }
    c.endEditBlock();
    // The cursor goes back to the start so the view opens at the top of the document rather than
    // at its end.
    box->moveCursor(QTextCursor::Start);
}

}  // namespace

void LowerFormulaDigits(QTextEdit* box) {
    if (!box) return;
    QTextDocument* doc = box->document();
    const QString text = doc->toPlainText();
    // SubscriptRanges sees only the plain text; the ranges it returns are used directly as
    // document positions below.
    const std::vector<chem::TextRange> ranges = chem::SubscriptRanges(text.toStdString());
    if (ranges.empty()) return;
    QTextCharFormat lowered;
    // The format holds only the subscript alignment; mergeCharFormat adds it to each range and
    // leaves bold, italic, font and the rest as they were.
    lowered.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    QTextCursor c(doc);
    // One edit block makes all ranges a single undo step.
    c.beginEditBlock();
    for (const chem::TextRange& range : ranges) {
        c.setPosition(range.start);
        c.setPosition(range.start + range.length, QTextCursor::KeepAnchor);
        c.mergeCharFormat(lowered);
    }
    c.endEditBlock();
}

FrmChemText::FrmChemText(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Frm化学文章规范"));
    setWindowTitle(QStringLiteral("规范书写(分子和方程)"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    box_ = new QTextEdit(this);
    box_->setObjectName(QStringLiteral("rtfWriteMola"));
    // The built-in context menu is switched off so that the popup shown by eventFilter is the only
    // one.
    box_->setContextMenuPolicy(Qt::NoContextMenu);
    // Mouse events of a QTextEdit arrive at its viewport, not at the box, which is why the
    // viewport is watched.
    box_->viewport()->installEventFilter(this);
    page->addWidget(box_);
    resize(720, 480);

    menu_ = new QMenu(QStringLiteral("菜单"), this);
    menu_->setObjectName(QStringLiteral("mnuPopup"));
    const auto add = [this](const QString& text, const QString& name) {
        QAction* a = menu_->addAction(text);
        a->setObjectName(name);
        return a;
    };
    connect(add(QStringLiteral("打开"), QStringLiteral("mnuOpen")), &QAction::triggered, this,
            [this] { OpenFile(); });
    menu_->addSeparator();
    connect(add(QStringLiteral("全选"), QStringLiteral("mnuSelectAll")), &QAction::triggered, box_,
            &QTextEdit::selectAll);
    connect(add(QStringLiteral("复制"), QStringLiteral("mnuCopy")), &QAction::triggered, box_,
            &QTextEdit::copy);
    connect(add(QStringLiteral("粘贴"), QStringLiteral("mnuPaste")), &QAction::triggered, box_,
            &QTextEdit::paste);
    connect(add(QStringLiteral("清除"), QStringLiteral("mnuClear")), &QAction::triggered, box_,
            &QTextEdit::clear);
    menu_->addSeparator();
    connect(add(QStringLiteral("规范书写"), QStringLiteral("mnuSubscript")), &QAction::triggered,
            this, [this] {
                // The wait cursor covers only the lowering and is restored as soon as
                // LowerFormulaDigits returns.
                QApplication::setOverrideCursor(Qt::WaitCursor);
                LowerFormulaDigits(box_);
                QApplication::restoreOverrideCursor();
            });
    // Kept for its check mark only: the text is never case-corrected here.
    QAction* autoCase = add(QStringLiteral("自动更正大小写"), QStringLiteral("mnuAutoCase"));
    autoCase->setCheckable(true);
    ApplyFormColors(this);
}

bool FrmChemText::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_->viewport()) {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            // The release is consumed so the box does not handle it further.
            menu_->popup(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
        // A double-click opens a file instead of selecting a word in the box.
        if (event->type() == QEvent::MouseButtonDblClick) {
            OpenFile();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmChemText::OpenFile() {
    FileDialogRequest request;
    request.title = QStringLiteral("打开");
    request.folder = Option(option::kOpenFolder);
    request.filter = QStringLiteral("文本文件(*.txt)|*.txt|丰富文本格式文件|*.rtf|所有文件|*.*");
    const QString file = Prompt().OpenFileName(request);
    // An empty or blank name means the dialog was cancelled; the box keeps its text.
    if (file.trimmed().isEmpty()) return;
    LoadFile(file);
}

bool FrmChemText::LoadFile(const QString& path) {
    // The suffix is lower-cased so "A.RTF" and "a.Txt" load like their lower-case forms; a name
    // without a suffix is handed on to the desktop.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QStringLiteral("txt") && suffix != QStringLiteral("rtf")) {
        // Such files never touch the box, and the call counts as success since nothing was to be
        // read.
        OpenDocument(path);
        return true;
    }
    QFile f(path);
    // A read failure leaves the box as it was and shows the reason QFile reports.
    if (!f.open(QIODevice::ReadOnly)) {
        ShowMessage(QStringLiteral("文件没有读入!\n") + f.errorString(), QStringLiteral("Tavrix"),
                    MessageIcon::Warning);
        return false;
    }
    const QByteArray bytes = f.readAll();
    // The raw bytes go to the readers undecoded; each reader turns them into UTF-8 text.
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (suffix == QStringLiteral("rtf")) {
        ShowRtf(box_, chem::ReadRtf(view));
    } else {
        // A text file replaces everything in the box, formatting included, with plain text.
        box_->setPlainText(QString::fromStdString(chem::DecodeTextFile(view)));
    }
    return true;
}

}  // namespace tavrix
