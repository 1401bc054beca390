// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#pragma once

// The user manual: Markdown pages compiled into the program (resource folder ":/manual"),
// shown in one help window with a table of contents and a search box. F1 anywhere opens the
// page of the window that has the focus.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>

class QApplication;
class QLabel;
class QLineEdit;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

namespace tavrix {

// A place in the manual: a page file and, optionally, the text of one of its headings.
struct HelpTopic {
    QString page;
    QString heading;
};

// The manual's page files in reading order; the first is the table of contents.
const QStringList& ManualPages();
// The URL under which a page is loaded ("qrc:/manual/<page>").
QUrl ManualUrl(const QString& page);
// The window objectName → topic table behind F1; a window missing from it opens the index.
const QList<QPair<QString, HelpTopic>>& HelpTopicTable();
HelpTopic HelpTopicFor(const QString& windowName);
// The topic for a focused widget: the nearest ancestor within its window that has an entry.
HelpTopic HelpTopicForWidget(const QWidget* focus);

// Makes F1 open the manual in every window of the application.
void InstallHelpKey(QApplication& app);

class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    // The one help window, shown on `topic`; created beside `owner`'s top window when none is
    // open. While a modal dialog is open the help window moves under it, so that it can be used.
    static HelpWindow* Show(QWidget* owner, const HelpTopic& topic);
    // The help window when one exists.
    static HelpWindow* Instance();

    void Open(const HelpTopic& topic);
    // Finds the text from the current position onwards, then in the following pages; selects
    // the match and tells on the status line where it was found. False when nothing matches.
    bool Search(const QString& text);

    QString CurrentPage() const;
    QTextBrowser* Browser() const { return browser_; }

  private:
    explicit HelpWindow(QWidget* parent);
    void BuildContents();
    void PageShown(const QUrl& url);
    bool ScrollToHeading(const QString& heading);
    void HighlightAll(const QString& text);
    void SetStatus(const QString& text);

    QTreeWidget* contents_ = nullptr;
    QTextBrowser* browser_ = nullptr;
    QLineEdit* search_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace tavrix
