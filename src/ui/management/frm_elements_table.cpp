// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/management/frm_elements_table.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "data/reference_store.h"
#include "data/value_text.h"
#include "engine/reference/periodic_layout.h"
#include "ui/common/window_helpers.h"

namespace tavrix {
namespace {

// Button size in twips, and the place of the detail boxes beside the table.
constexpr int kButtonWidth = 615;
constexpr int kButtonHeight = 525;

}  // namespace

// Builds one button per element row plus two series markers, all placed in twips and converted to
// pixels for this widget through px, then the detail boxes and the note editor above the table.
FrmElementsTable::FrmElementsTable(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FrmElementsTable"));
    setWindowTitle(QStringLiteral("元素周期和分析方法表"));
    const auto px = [this](double twips) { return TwipsToPixels(twips, this); };

    // The template the element buttons copy; never shown.
    auto* templateButton = new QPushButton(this);
    // The hidden template takes index 0 of the Ele_ names, so the visible buttons run from Ele_1
    // to Ele_(N+2).
    templateButton->setObjectName(QStringLiteral("Ele_0"));
    templateButton->setGeometry(0, 0, px(kButtonWidth), px(kButtonHeight));
    templateButton->hide();

    const QVector<data::ElementRow> rows = data::ElementRows();
    n_ = int(rows.size());
    // The loop reads places[i - 1] for i up to n_ + 2, so the layout must return at least n_ + 2
    // places: one per element and two for the series markers.
    const auto places = reference::PeriodicTableLayout(n_);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    buttons_.reserve(n_ + 2);
    // Buttons 1 to n_ show rows[i - 1] in the order ElementRows gives them; n_ + 1 and n_ + 2 are
    // the lanthanide and actinide markers.
    for (int i = 1; i <= n_ + 2; ++i) {
        QString caption;
        if (i <= n_) {
            const data::ElementRow& row = rows[i - 1];
            // Two lines; a third, empty one would push the first out of the button.
            caption = QString::number(row.number) + row.symbol + '\n' + row.name;
        } else {
            caption = i == n_ + 1 ? QStringLiteral("57-71\n镧系") : QStringLiteral("89-103\n锕系");
        }
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QStringLiteral("Ele_%1").arg(i));
        b->setFont(small);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        const reference::ButtonPlace& at = places[size_t(i - 1)];
        b->setGeometry(px(at.x), px(at.y), px(kButtonWidth), px(kButtonHeight));
        // The unscaled twips position stays on the button as the dynamic properties twipsX and
        // twipsY.
        b->setProperty("twipsX", at.x);
        b->setProperty("twipsY", at.y);
        // Each button captures its own index by value, so button i reports i to ElementClicked.
        connect(b, &QPushButton::clicked, this, [this, i] { ElementClicked(i); });
        buttons_.append(b);
    }

    // The detail boxes sit in the empty space above groups 3 to 12.
    auto* nameCaption = new QLabel(QStringLiteral("名称："), this);
    nameCaption->setGeometry(px(1500), px(350), px(700), px(300));
    name_ = new QLabel(this);
    name_->setObjectName(QStringLiteral("Label3"));
    name_->setGeometry(px(2200), px(350), px(1000), px(300));
    auto* numberCaption = new QLabel(QStringLiteral("序号"), this);
    numberCaption->setGeometry(px(3400), px(350), px(600), px(300));
    number_ = new QLabel(this);
    number_->setObjectName(QStringLiteral("Label4"));
    number_->setGeometry(px(4000), px(350), px(700), px(300));
    auto* weightCaption = new QLabel(QStringLiteral("原子量"), this);
    weightCaption->setGeometry(px(4900), px(350), px(700), px(300));
    weight_ = new QLineEdit(this);
    weight_->setObjectName(QStringLiteral("Text1"));
    weight_->setGeometry(px(5600), px(330), px(1300), px(340));
    note_ = new QTextEdit(this);
    note_->setObjectName(QStringLiteral("RTF2"));
    note_->setToolTip(QStringLiteral("双击后自动保存修改"));
    note_->setGeometry(px(1500), px(750), px(5400), px(1300));
    // Mouse double clicks on a QTextEdit reach its viewport rather than the editor itself, so the
    // filter is installed there.
    note_->viewport()->installEventFilter(this);

    // The window is fixed at 11300 × 6000 twips, converted like every other place.
    setFixedSize(px(11300), px(6000));
    ApplyFormColors(this);
    SetTextBoxEditable(weight_, false);
    for (QLabel* l : {name_, number_})
        l->setStyleSheet(QStringLiteral("background-color: yellow; color: black;"));
    move(0, y());
}

void FrmElementsTable::ElementClicked(int i) {
    // The two series markers fall outside 1 … n_ and leave the shown element and current_
    // unchanged.
    if (i < 1 || i > n_) return;  // the two series markers
    // The row is matched by its number field, so button i shows a row only when one has number ==
    // i; otherwise nothing changes.
    const QVector<data::ElementRow> rows = data::ElementRows();
    const data::ElementRow* row = nullptr;
    for (const data::ElementRow& r : rows)
        if (r.number == i) row = &r;
    if (!row) return;
    current_ = i;
    name_->setText(row->name);
    number_->setText(QString::number(row->number));
    weight_->setText(ValueText(row->weight));
    const QVariant note = data::ElementNote(i);
    // A null note is shown as an empty box.
    const QString text = note.isNull() ? QString() : note.toString();
    // Notes are kept as rich text; one that does not read as such is shown as it is.
    if (text.isEmpty() || text.startsWith(QStringLiteral("{\\rtf")))
        note_->clear();
    else if (Qt::mightBeRichText(text))
        note_->setHtml(text);
    else
        note_->setPlainText(text);
}

void FrmElementsTable::StoreNote() {
    // current_ stays 0 until an element has been shown, so a double click before that stores
    // nothing.
    if (current_ == 0) return;
    // The note is stored as HTML, so the next ElementClicked passes it through mightBeRichText and
    // setHtml.
    data::StoreElementNote(current_, note_->toHtml());
}

bool FrmElementsTable::eventFilter(QObject* watched, QEvent* event) {
    // The event is passed on as usual after storing, so the double click still acts in the editor
    // as well.
    if (watched == note_->viewport() && event->type() == QEvent::MouseButtonDblClick) StoreNote();
    return QWidget::eventFilter(watched, event);
}

}  // namespace tavrix
