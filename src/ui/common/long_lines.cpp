// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/long_lines.h"

#include <QApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace tavrix {

namespace {

constexpr char kWatchedProperty[] = "tavrixLongLineGuard";
// Below this many characters a box is back to wrapping at word boundaries.
constexpr int kNearlyEmpty = kLongestWordWrappedRun;

bool IsBreakOpportunity(QChar c) {
    // Ideographs, kana, hangul and CJK punctuation may end a line anywhere; so may any space.
    return c.isSpace() || c.unicode() >= 0x2E80;
}

template <typename Box>
void WatchBox(Box* box) {
    QTextDocument* doc = box->document();
    QObject::connect(doc, &QTextDocument::contentsChange, box, [box, doc](int pos, int, int added) {
        if (doc->characterCount() < kNearlyEmpty) {
            if (box->wordWrapMode() == QTextOption::WrapAnywhere)
                box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            return;
        }
        if (box->wordWrapMode() == QTextOption::WrapAnywhere || box->lineWrapMode() == Box::NoWrap)
            return;
        // Only the paragraphs the change touched need looking at; the document emits this
        // before it lays them out.
        const QTextBlock last = doc->findBlock(pos + added);
        for (QTextBlock b = doc->findBlock(pos); b.isValid(); b = b.next()) {
            const QString text = b.text();
            if (text.size() > kLongestWordWrappedRun &&
                LongestUnbreakableRun(text, 0, static_cast<int>(text.size())) >
                    kLongestWordWrappedRun) {
                box->setWordWrapMode(QTextOption::WrapAnywhere);
                return;
            }
            if (b == last) break;
        }
    });
}

}  // namespace

int LongestUnbreakableRun(const QString& text, int from, int to) {
    int longest = 0;
    int run = 0;
    for (int i = from; i < to; ++i) {
        if (IsBreakOpportunity(text.at(i))) {
            run = 0;
        } else if (++run > longest) {
            longest = run;
        }
    }
    return longest;
}

LongLineGuard& LongLineGuard::Instance() {
    static LongLineGuard guard;
    return guard;
}

void LongLineGuard::Install() { qApp->installEventFilter(this); }

void LongLineGuard::Watch(QWidget* box) {
    if (!box || box->property(kWatchedProperty).toBool()) return;
    if (auto* t = qobject_cast<QTextEdit*>(box)) {
        WatchBox(t);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(box)) {
        WatchBox(p);
    } else {
        return;
    }
    box->setProperty(kWatchedProperty, true);
}

bool LongLineGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Polish && watched->isWidgetType())
        Watch(static_cast<QWidget*>(watched));
    return QObject::eventFilter(watched, event);
}

}  // namespace tavrix
