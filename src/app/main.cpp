// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QMenu>
#include <QPixmap>
#include <QSet>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

#include "app/all_windows.h"
#include "ui/common/startup.h"
#include "ui/workbench/frm_main.h"

namespace {

// Screenshots for the manual are kept about this wide.
constexpr int kShotWidth = 800;

QSet<QWidget*> VisibleWindows() {
    QSet<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w)) out << w;
    for (QWidget* w : QApplication::allWidgets())
        if (w->isWindow() && w->isVisible() && !qobject_cast<QMenu*>(w)) out << w;
    return out;
}

// Chooses the catalogue node "product/index/method" as a click on each level would.
bool SelectNode(tavrix::FrmMain& main, const QString& path) {
    auto* tree = main.findChild<QTreeWidget*>(QStringLiteral("TvChem"));
    if (!tree) return false;
    QTreeWidgetItem* node = nullptr;
    for (const QString& part : path.split('/')) {
        QTreeWidgetItem* next = nullptr;
        const int count = node ? node->childCount() : tree->topLevelItemCount();
        for (int i = 0; i < count && !next; ++i) {
            QTreeWidgetItem* item = node ? node->child(i) : tree->topLevelItem(i);
            if (item->text(0) == part) next = item;
        }
        if (!next) return false;
        node = next;
        tree->setCurrentItem(node);
        main.TvChem_NodeClick(node);
    }
    return true;
}

bool SaveShot(QWidget* window, const QString& file) {
    QPixmap shot = window->grab();
    if (shot.width() > kShotWidth) shot = shot.scaledToWidth(kShotWidth, Qt::SmoothTransformation);
    const bool saved = shot.save(file);
    if (!saved) std::fprintf(stderr, "cannot save %s\n", qPrintable(file));
    return saved;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tavrix::SetUpApplication(app);
    tavrix::RegisterAllWindows();
    QGuiApplication::setDesktopFileName(QStringLiteral("tavrix"));

    // --screenshot FILE: start as usual, save the main window as an image once it is shown and
    // quit; with QT_QPA_PLATFORM=offscreen this checks an installation without a display.
    // --select and --window make the pictures of the user manual from the real windows.
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("保存主窗口截图到文件后退出"),
                                        QStringLiteral("file"));
    const QCommandLineOption select(QStringLiteral("select"),
                                    QStringLiteral("截图前选择方法目录中的节点（品名/指标/方法）"),
                                    QStringLiteral("path"));
    const QCommandLineOption window(
        QStringLiteral("window"),
        QStringLiteral("截图前执行此菜单命令（对象名），保存它打开的窗口"),
        QStringLiteral("action"));
    parser.addOption(screenshot);
    parser.addOption(select);
    parser.addOption(window);
    parser.process(app);

    tavrix::FrmMain main;
    main.FormLoad();
    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        const QString path = parser.value(select);
        const QString command = parser.value(window);
        QTimer::singleShot(500, &main, [&main, file, path, command] {
            if (!path.isEmpty() && !SelectNode(main, path)) {
                std::fprintf(stderr, "no catalogue node %s\n", qPrintable(path));
                QCoreApplication::exit(2);
                return;
            }
            if (command.isEmpty()) {
                QCoreApplication::exit(SaveShot(&main, file) ? 0 : 1);
                return;
            }
            QAction* action = main.findChild<QAction*>(command);
            if (!action || !action->isEnabled()) {
                std::fprintf(stderr, "no enabled menu command %s\n", qPrintable(command));
                QCoreApplication::exit(2);
                return;
            }
            // A modal dialog runs its own event loop inside trigger(): the grab is queued
            // before, and quitting ends that loop as well as the program's.
            const QSet<QWidget*> before = VisibleWindows();
            QTimer::singleShot(800, [before, file] {
                QWidget* opened = QApplication::activeModalWidget();
                if (!opened) {
                    for (QWidget* w : VisibleWindows())
                        if (!before.contains(w)) opened = w;
                }
                const bool saved = opened && SaveShot(opened, file);
                if (!opened) std::fprintf(stderr, "the command opened no window\n");
                if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    dialog->reject();
                QCoreApplication::exit(saved ? 0 : 1);
            });
            action->trigger();
        });
    }
    return app.exec();
}
