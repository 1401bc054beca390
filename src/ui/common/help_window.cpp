// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include "ui/common/help_window.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace tavrix {
namespace {

// Item data roles in the contents tree: every item carries its page file, and only section
// children carry a heading, so opening a top-level item lands at the page's start.
constexpr int kPageRole = Qt::UserRole;
constexpr int kHeadingRole = Qt::UserRole + 1;
// Enough marks for a page; a search for a blank-like text must not colour a whole book.
constexpr int kMaxMarks = 200;

// A function-local static QPointer: it becomes null by itself when the help window is destroyed
// with its parent, and Show then builds a new one.
QPointer<HelpWindow>& TheWindow() {
    static QPointer<HelpWindow> window;
    return window;
}

// The title starts as the file name and stays so when the page has no "# " line.
struct PageInfo {
    QString file;
    QString title;
    QStringList sections;
    QString plainText;  // made on the first search
};

// An unreadable resource gives an empty text: that page then has no sections, keeps its file name
// as title and never matches a search.
QString PageSource(const QString& file) {
    QFile f(QStringLiteral(":/manual/") + file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// Built once, on the first call, in ManualPages order. The reference is not const, so PlainText
// can cache into these entries.
QList<PageInfo>& Pages() {
    static QList<PageInfo> pages = [] {
        QList<PageInfo> out;
        for (const QString& file : ManualPages()) {
            PageInfo page{file, file, {}, {}};
            bool inCode = false;
            for (const QString& line : PageSource(file).split('\n')) {
                // Lines inside ``` fences are skipped, so a code line starting with "# " is not
                // taken for a heading. The opening fence toggles the flag and is skipped; the
                // closing fence is read but matches neither heading form.
                if (line.startsWith(QStringLiteral("```"))) inCode = !inCode;
                if (inCode) continue;
                // Only the first "# " line sets the title, since later ones find it already
                // changed. "### x" is not a section, because its third character is '#', not a
                // blank.
                if (line.startsWith(QStringLiteral("# ")) && page.title == file)
                    page.title = line.mid(2).trimmed();
                else if (line.startsWith(QStringLiteral("## ")))
                    page.sections << line.mid(3).trimmed();
            }
            out << page;
        }
        return out;
    }();
    return pages;
}

// Converts the Markdown to plain text once and keeps it in the page entry. An empty result is not
// kept, so such a page is converted again on each search.
const QString& PlainText(PageInfo& page) {
    if (page.plainText.isEmpty()) {
        QTextDocument document;
        document.setMarkdown(PageSource(page.file));
        page.plainText = document.toPlainText();
    }
    return page.plainText;
}

// Falls back to the file name for a file that is not in the manual.
QString TitleOf(const QString& file) {
    for (const PageInfo& page : Pages())
        if (page.file == file) return page.title;
    return file;
}

// Headings are compared without blanks and case, so that a link may write "#PH计算" for the
// heading "PH 计算".
QString HeadingKey(const QString& text) {
    QString key;
    for (const QChar c : text)
        if (!c.isSpace()) key += c.toLower();
    return key;
}

// Collapses runs of blanks, then cuts to 20 characters plus "…". A 25-character search text shows
// as its first 20 characters and the ellipsis in the status line.
QString Shorten(const QString& text) {
    constexpr int kShown = 20;
    QString shown = text.simplified();
    if (shown.size() > kShown) shown = shown.left(kShown) + QStringLiteral("…");
    return shown;
}

// Installed on the application, so it sees the events of every object. Only widgets are acted on.
class HelpKeyFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // Both event types are taken: accepting ShortcutOverride keeps any F1 shortcut from
        // firing, and the KeyPress that then follows opens the help.
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a bare F1 counts; the keypad flag is ignored. Shift+F1, Ctrl+F1 and the like pass
        // through untouched.
        if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // Taking the override keeps the menu's F1 shortcut, which only the main window would
        // see, from firing: every window gets the same treatment through the key press.
        event->accept();
        // The override and the repeats of a held F1 are swallowed without reopening, so one press
        // opens the help once.
        if (type == QEvent::ShortcutOverride || key->isAutoRepeat()) return true;
        HelpWindow* help = HelpWindow::Instance();
        // F1 inside the help window is consumed but does nothing.
        if (help && (widget == help || help->isAncestorOf(widget))) return true;
        HelpWindow::Show(widget, HelpTopicForWidget(widget));
        return true;
    }
};

}  // namespace

// The order matters: the first page is the fallback and the Home target, and Search walks the
// pages in this order, wrapping round.
const QStringList& ManualPages() {
    static const QStringList pages{
        QStringLiteral("index.md"),
        QStringLiteral("getting-started.md"),
        QStringLiteral("workbench.md"),
        QStringLiteral("chemistry.md"),
        QStringLiteral("solutions.md"),
        QStringLiteral("instrumental.md"),
        QStringLiteral("determinations.md"),
        QStringLiteral("reference.md"),
        QStringLiteral("options.md"),
        QStringLiteral("files.md"),
        QStringLiteral("cli.md"),
        QStringLiteral("troubleshooting.md"),
    };
    return pages;
}

QUrl ManualUrl(const QString& page) { return QUrl(QStringLiteral("qrc:/manual/") + page); }

// Each key must equal a window's objectName exactly. Several windows may share a topic, and
// lookups take the first entry with a matching name.
const QList<QPair<QString, HelpTopic>>& HelpTopicTable() {
    const auto t = [](const char* window, const char* page, const char* heading = "") {
        return qMakePair(QString::fromUtf8(window),
                         HelpTopic{QString::fromUtf8(page), QString::fromUtf8(heading)});
    };
    static const QList<QPair<QString, HelpTopic>> table{
        // The workbench and the dialogs it opens for a method.
        t("frmMain", "workbench.md"),
        t("Frm方法另存为", "workbench.md", "编辑和保存方法"),
        t("FrmEditZb", "workbench.md", "编辑和保存方法"),
        t("FrmShowText", "workbench.md", "编辑和保存方法"),
        t("FrmWayMangt", "workbench.md", "方法管理器"),
        t("FrmFindBz", "workbench.md", "查找标准"),
        t("FrmDDSetK", "workbench.md", "滴定法"),
        t("FrmDDsetRy", "reference.md", "标准溶液管理"),
        // Chemistry engine.
        t("Frm计算器", "chemistry.md", "计算器"),
        t("FrmElementsCalc", "chemistry.md", "分子量计算器"),
        t("FrmEqual", "chemistry.md", "方程配平"),
        t("Frm化学式生成器", "chemistry.md", "化学式生成器"),
        t("Frm方程物料衡算", "chemistry.md", "反应方程物料衡算"),
        t("Frm物料配方", "chemistry.md", "物料配方"),
        t("Frm线性方程组", "chemistry.md", "线性方程组"),
        t("Frm化学文章规范", "chemistry.md", "化学文章规范"),
        t("Hs换算系数", "chemistry.md", "换算系数"),
        t("Frm含量换算", "chemistry.md", "不同式量的百分含量换算"),
        // Solutions and equilibria.
        t("Frm溶液配制", "solutions.md", "溶液配制"),
        t("Frm溶液稀释", "solutions.md", "溶液稀释"),
        t("Frm溶液混合", "solutions.md", "溶液混合浓度"),
        t("Frm浓度转化", "solutions.md", "浓度单位转换"),
        t("frm杂质溶液", "solutions.md", "杂质溶液配制"),
        t("FrmPH", "solutions.md", "PH计算"),
        t("FrmPK和K转换", "solutions.md", "pX和Cx转换"),
        t("frmKsp", "solutions.md", "难溶饱和溶液离子浓度"),
        t("Frm平衡计算沉淀", "solutions.md", "沉淀平衡计算"),
        t("FrmEDTA", "solutions.md", "络合曲线"),
        // Instrument data.
        t("Frm光度标准曲线", "instrumental.md", "新建标准曲线"),
        t("Frm标准加入法", "instrumental.md", "标准加入法"),
        t("Frm电导滴定法", "instrumental.md", "电导滴定法"),
        t("Frm电位滴定法", "instrumental.md", "电位滴定法"),
        t("FrmDataAny", "instrumental.md", "数据分析和统计"),
        t("FrmLineInsert", "instrumental.md", "两点间线性插入"),
        t("FrmPerCalc", "instrumental.md", "两数的百分率"),
        // General determinations.
        t("Frm密度", "determinations.md", "密度测定"),
        t("Frm物质密度与含量", "determinations.md", "密度测定"),
        t("Frm当量滴定", "determinations.md", "当量滴定计算"),
        t("称量", "determinations.md", "称量计算"),
        t("Frm离子计测定", "determinations.md", "离子计测定"),
        t("FrmDDSg", "determinations.md", "溶解固形物和电导率的测定"),
        t("frm混合碱", "determinations.md", "混合碱分析"),
        t("FrmNH3", "determinations.md", "混合铵盐分析"),
        // Reference data.
        t("Frm标准溶液管理", "reference.md", "标准溶液管理"),
        t("Frm标定", "reference.md", "标准溶液标定"),
        t("FrmMatter", "reference.md", "化合物管理器"),
        t("FrmElementsTable", "reference.md", "元素周期和分析方法表"),
        t("FrmMdbTabel", "reference.md", "数据表"),
        t("FrmTable", "reference.md", "数据表"),
        t("FrmFindField", "reference.md", "数据表"),
        t("Frm表管理器", "reference.md", "表管理器"),
        t("Frm分析员管理", "reference.md", "分析员管理"),
        // Options, files.
        t("Frm设置", "options.md", "式量计算和文件夹"),
        t("FrmFolder", "options.md", "式量计算和文件夹"),
        t("Frm设置颜色", "options.md", "颜色"),
        t("frmRestoreBackup", "files.md", "恢复备份"),
    };
    return table;
}

// A linear scan. An unknown name gives the first page with no heading, which Open shows from its
// top.
HelpTopic HelpTopicFor(const QString& windowName) {
    for (const auto& [name, topic] : HelpTopicTable())
        if (name == windowName) return topic;
    return {ManualPages().first(), {}};
}

// Walks from the focus widget up through its parents and stops after checking its top window. A
// dialog without an entry therefore opens the index, not the page of the window that owns it.
HelpTopic HelpTopicForWidget(const QWidget* focus) {
    for (const QWidget* w = focus; w; w = w->parentWidget()) {
        for (const auto& [name, topic] : HelpTopicTable())
            if (name == w->objectName()) return topic;
        // The window itself has just been checked; going further would take the topic of the owner
        // window.
        if (w->isWindow()) break;
    }
    return {ManualPages().first(), {}};
}

// The filter is a child of the application, so it lives as long as the application does.
void InstallHelpKey(QApplication& app) { app.installEventFilter(new HelpKeyFilter(&app)); }

HelpWindow* HelpWindow::Instance() { return TheWindow().data(); }

// The owner's window is the start. Unless that window is modal, the loop climbs to the outermost
// window, so help asked for from a child window of the workbench is parented to the workbench.
HelpWindow* HelpWindow::Show(QWidget* owner, const HelpTopic& topic) {
    QWidget* top = owner ? owner->window() : nullptr;
    const bool inModal = top && top->isModal();
    while (!inModal && top && top->parentWidget()) top = top->parentWidget()->window();
    // A window shown beside an open modal dialog would not take input; under it, it does.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !inModal) top = modal;
    // Created once. Later calls only move it to a new top and show it again.
    HelpWindow* help = TheWindow().data();
    if (!help) {
        help = new HelpWindow(top);
        TheWindow() = help;
    } else if (top && top != help && help->parentWidget() != top) {
        // The window's own flags are passed back because setParent without them resets the flags,
        // which would turn the help into a child widget inside the new parent. Reparenting also
        // hides the widget, so the show() below is needed.
        help->setParent(top, help->windowFlags());
    }
    // The topic is opened before the window is shown.
    help->Open(topic);
    help->show();
    help->raise();
    help->activateWindow();
    return help;
}

// With Qt::Window the help is a separate window even though it has a parent. It is destroyed with
// that parent, and the QPointer is then cleared.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Tavrix 帮助"));
    resize(800, 600);

    auto* back = new QPushButton(QStringLiteral("后退"), this);
    back->setObjectName(QStringLiteral("cmdBack"));
    auto* forward = new QPushButton(QStringLiteral("前进"), this);
    forward->setObjectName(QStringLiteral("cmdForward"));
    auto* home = new QPushButton(QStringLiteral("目录"), this);
    home->setObjectName(QStringLiteral("cmdHome"));
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("txtSearch"));
    search_->setPlaceholderText(QStringLiteral("在手册中查找"));
    search_->setClearButtonEnabled(true);
    auto* find = new QPushButton(QStringLiteral("查找"), this);
    find->setObjectName(QStringLiteral("cmdSearch"));

    contents_ = new QTreeWidget(this);
    contents_->setObjectName(QStringLiteral("tvwContents"));
    contents_->setHeaderHidden(true);
    contents_->setColumnCount(1);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("txtPage"));
    // External links go to the system browser; links between manual pages stay in this browser.
    browser_->setOpenExternalLinks(true);
    // Relative links and images in a page resolve inside the manual's resource folder.
    browser_->setSearchPaths({QStringLiteral(":/manual")});
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblStatus"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(back);
    bar->addWidget(forward);
    bar->addWidget(home);
    bar->addSpacing(12);
    bar->addWidget(search_, 1);
    bar->addWidget(find);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(contents_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 600});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(splitter, 1);
    layout->addWidget(status_);

    BuildContents();
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    // The buttons follow the browser's history. They start disabled because there is no history
    // before the first page.
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(home, &QPushButton::clicked, this, [this] { Open({ManualPages().first(), {}}); });
    connect(find, &QPushButton::clicked, this, [this] { Search(search_->text()); });
    connect(search_, &QLineEdit::returnPressed, this, [this] { Search(search_->text()); });
    // Called for every change of page, whether from Open, a link or the history buttons. It keeps
    // the tree in step and follows a "#heading" fragment.
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::PageShown);
    // A click and an activation (Enter or a double click) both open the item. Top-level items
    // carry no heading, so they open at the top.
    const auto openItem = [this](QTreeWidgetItem* item) {
        if (item)
            Open({item->data(0, kPageRole).toString(), item->data(0, kHeadingRole).toString()});
    };
    connect(contents_, &QTreeWidget::itemClicked, this, openItem);
    connect(contents_, &QTreeWidget::itemActivated, this, openItem);
}

void HelpWindow::BuildContents() {
    for (const PageInfo& page : Pages()) {
        auto* item = new QTreeWidgetItem(contents_, {page.title});
        item->setData(0, kPageRole, page.file);
        for (const QString& section : page.sections) {
            auto* child = new QTreeWidgetItem(item, {section});
            child->setData(0, kPageRole, page.file);
            child->setData(0, kHeadingRole, section);
        }
    }
    // Only the first page's sections are shown unfolded at the start.
    if (QTreeWidgetItem* first = contents_->topLevelItem(0)) first->setExpanded(true);
}

// The file name of the shown URL. It is empty before any page has been loaded.
QString HelpWindow::CurrentPage() const { return browser_->source().fileName(); }

void HelpWindow::Open(const HelpTopic& topic) {
    // A page that is not in the manual is replaced by the first page.
    const QString page = ManualPages().contains(topic.page) ? topic.page : ManualPages().first();
    const QUrl url = ManualUrl(page);
    // Compared without the fragment, so opening another heading of the shown page only scrolls and
    // does not reload it.
    if (browser_->source().adjusted(QUrl::RemoveFragment) != url) browser_->setSource(url);
    // With no heading, or with a heading not found on the page, the view goes to the top of the
    // page.
    if (topic.heading.isEmpty() || !ScrollToHeading(topic.heading)) {
        browser_->moveCursor(QTextCursor::Start);
        browser_->verticalScrollBar()->setValue(0);
    }
}

void HelpWindow::PageShown(const QUrl& url) {
    // Search marks belong to one page and are cleared whenever the page changes.
    browser_->setExtraSelections({});
    const QString page = url.fileName();
    for (int i = 0; i < contents_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = contents_->topLevelItem(i);
        if (item->data(0, kPageRole).toString() != page) continue;
        item->setExpanded(true);
        contents_->setCurrentItem(item);
    }
    // A link to a heading of a page ("solutions.md#PH计算") moves to that heading.
    const QString fragment = url.fragment(QUrl::FullyDecoded);
    if (!fragment.isEmpty()) ScrollToHeading(fragment);
}

// Only blocks with a heading level are checked, compared by HeadingKey, and the first match wins.
// The block's top becomes the scroll offset, so the heading stands at the top of the view as far
// as the scroll range allows. False tells Open to fall back to the page top.
bool HelpWindow::ScrollToHeading(const QString& heading) {
    const QString key = HeadingKey(heading);
    for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0 || HeadingKey(block.text()) != key) continue;
        QTextCursor cursor(block);
        browser_->setTextCursor(cursor);
        const QRectF rect = browser_->document()->documentLayout()->blockBoundingRect(block);
        browser_->verticalScrollBar()->setValue(static_cast<int>(rect.top()));
        return true;
    }
    return false;
}

// A text of blanks only is refused before any page is scanned.
bool HelpWindow::Search(const QString& text) {
    if (text.trimmed().isEmpty()) {
        SetStatus(QStringLiteral("请输入要查找的文字。"));
        return false;
    }
    QStringList hits;
    // The pages whose text contains the search text, ignoring case. They give the count in the
    // status line and the pages to visit. QTextDocument::find also ignores case by default, which
    // matches this.
    for (PageInfo& page : Pages())
        if (PlainText(page).contains(text, Qt::CaseInsensitive)) hits << page.file;
    const QString miss = QStringLiteral("手册中没有找到“%1”。").arg(Shorten(text));
    if (hits.isEmpty()) {
        browser_->setExtraSelections({});
        SetStatus(miss);
        return false;
    }
    // Onwards from the cursor on this page, then the next pages that hold the text, coming
    // round to this page's beginning last.
    QTextCursor match = browser_->document()->find(text, browser_->textCursor());
    const QStringList& pages = ManualPages();
    // This is -1 when the shown page is not in the list, so step 1 starts at the first page. With
    // 12 pages and current 3, steps 1 to 12 visit pages 4 to 11, then 0 to 3. The last step
    // reopens the current page and searches it from position 0, which finds a match that lies
    // before the cursor.
    const int current = static_cast<int>(pages.indexOf(CurrentPage()));
    for (int step = 1; match.isNull() && step <= pages.size(); ++step) {
        const QString& page = pages[(current + step) % pages.size()];
        if (!hits.contains(page)) continue;
        Open({page, {}});
        // The search starts at position 0 because Open has just loaded the page and moved to its
        // start.
        match = browser_->document()->find(text, 0);
    }
    // This happens when the plain-text check found the text but no document search did.
    if (match.isNull()) {
        browser_->setExtraSelections({});
        SetStatus(miss);
        return false;
    }
    browser_->setTextCursor(match);
    browser_->ensureCursorVisible();
    // The match itself is selected; every other occurrence on the page is only coloured.
    HighlightAll(text);
    SetStatus(QStringLiteral("“%1”见于 %2 页，现在显示《%3》。")
                  .arg(Shorten(text))
                  .arg(hits.size())
                  .arg(TitleOf(CurrentPage())));
    return true;
}

// Each find starts after the previous match, since a cursor with a selection is searched from its
// end. So the loop always moves forward, and it stops at 200 marks. Extra selections colour the
// text without changing the document.
void HelpWindow::HighlightAll(const QString& text) {
    QList<QTextEdit::ExtraSelection> marks;
    QTextCursor cursor = browser_->document()->find(text, 0);
    while (!cursor.isNull() && marks.size() < kMaxMarks) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = cursor;
        mark.format.setBackground(QColor(255, 236, 140));
        marks << mark;
        cursor = browser_->document()->find(text, cursor);
    }
    browser_->setExtraSelections(marks);
}

void HelpWindow::SetStatus(const QString& text) { status_->setText(text); }

}  // namespace tavrix
