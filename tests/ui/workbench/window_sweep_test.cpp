// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// The robustness sweep: every window reachable from the workbench's menus and toolbars is
// opened, every box it has is fed hostile text and every enabled button is pressed, with every
// prompt answered as pressing Enter would. It fails on a crash, an exception, a step that hangs,
// or rows that appear or vanish without the user having confirmed anything.
//
// Reproducible: the seed (TAVRIX_SWEEP_SEED, printed at the start) decides which hostile text
// goes into which box in which round and which catalogue node is chosen first. Bounded: each
// window reached from a menu gets one round per hostile text (each box sees every text once,
// in a seeded order); a window reached from a window's button gets two seeded rounds; windows
// opened deeper than that, or already swept, are closed unswept.

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QSqlQuery>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <random>
#include <thread>

#include "data/database.h"
#include "data/filter.h"
#include "support/fixtures.h"
#include "support/gui.h"
#include "support/prompter.h"
#include "ui/workbench/frm_main.h"

namespace tavrix {
namespace {

const QStringList& HostileTexts() {
    static const QStringList texts{
        QString(),
        QStringLiteral("   "),
        QStringLiteral("abc"),
        QStringLiteral("1e999"),
        QStringLiteral("-0"),
        QStringLiteral("NaN"),
        QStringLiteral("0x10"),
        QStringLiteral("１２３"),
        QStringLiteral("'; drop table 品名表; --"),
        QStringLiteral("%_*"),
        QString(100000, QChar('9')),
        QStringLiteral("，。、；：？！“”‘’（）【】《》—…"),
        QStringLiteral("&"),
        QStringLiteral("("),
        QStringLiteral("－５"),
    };
    return texts;
}

// --- what the process was doing, for the watchdog and for a crash --------------------------

char g_step[512] = "starting";
std::atomic<unsigned> g_seed{0};
std::atomic<long long> g_stepStartedWallNs{0};
std::atomic<long long> g_stepStartedCpuNs{0};
std::atomic<bool> g_watching{false};
// Code built with the sanitizers runs several times slower; the limits hold the ordinary build to
// 2 s and give the sanitizer build the same margin in its own time.
#if defined(__SANITIZE_ADDRESS__)
constexpr long long kSlowdown = 4;
#else
constexpr long long kSlowdown = 1;
#endif
constexpr long long kStepLimitCpuNs = 2000000000LL * kSlowdown;
constexpr long long kStepLimitWallNs = 20000000000LL * kSlowdown;
clockid_t g_mainCpuClock;

long long NowNs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

void BeginStep(const QString& what) {
    const QByteArray text = what.left(200).toUtf8();
    std::snprintf(g_step, sizeof g_step, "%s", text.constData());
    g_stepStartedWallNs = NowNs(CLOCK_MONOTONIC);
    g_stepStartedCpuNs = NowNs(g_mainCpuClock);
}

void WriteStep(const char* why) {
    char line[800];
    const int n = std::snprintf(line, sizeof line, "\n[sweep] %s (seed %u) during: %s\n", why,
                                g_seed.load(), g_step);
    if (n > 0) (void)!write(STDERR_FILENO, line, static_cast<size_t>(std::min(n, 799)));
}

void OnFatalSignal(int sig) {
    WriteStep(sig == SIGSEGV ? "crash (SIGSEGV)" : sig == SIGABRT ? "abort" : "fatal signal");
    signal(sig, SIG_DFL);
    raise(sig);
}

// A step hangs when the program thread spends more than two seconds of its own processor time
// on it, or twenty seconds of wall time (a blocked wait): processor time keeps the limit tight
// on a loaded build machine without failing a step that merely waited for a core.
class Watchdog {
  public:
    Watchdog() {
        g_mainCpuClock = CLOCK_THREAD_CPUTIME_ID;
        pthread_getcpuclockid(pthread_self(), &g_mainCpuClock);
        // The clocks of the first step start now, not at zero: the window's constructor runs
        // before the first named step and would otherwise count the machine's whole uptime.
        BeginStep(QStringLiteral("starting"));
        g_watching = true;
        thread_ = std::thread([] {
            while (g_watching) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                const long long cpu = NowNs(g_mainCpuClock) - g_stepStartedCpuNs;
                const long long wall = NowNs(CLOCK_MONOTONIC) - g_stepStartedWallNs;
                if (cpu > kStepLimitCpuNs || wall > kStepLimitWallNs) {
                    char why[96];
                    std::snprintf(why, sizeof why, "hang over 2 s (%.1f s processor, %.1f s wall)",
                                  cpu / 1e9, wall / 1e9);
                    WriteStep(why);
                    std::_Exit(3);
                }
            }
        });
    }
    ~Watchdog() {
        g_watching = false;
        thread_.join();
    }

  private:
    std::thread thread_;
};

// --- the database's row counts ----------------------------------------------------------

using RowCounts = QMap<QString, qint64>;

RowCounts CountRows() {
    RowCounts out;
    data::Database& db = data::Database::Current();
    for (const auto& [file, conn] : {std::pair{"main", db.Main()}, {"fallback", db.Fallback()}}) {
        QSqlQuery names(conn);
        names.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        QStringList tables;
        while (names.next()) tables << names.value(0).toString();
        for (const QString& table : tables) {
            QSqlQuery count(conn);
            if (count.exec(QStringLiteral("SELECT count(*) FROM %1")
                               .arg(data::QuoteName(conn.driver(), table))) &&
                count.next())
                out[QString::fromUtf8(file) + '.' + table] = count.value(0).toLongLong();
        }
    }
    return out;
}

QString Differences(const RowCounts& before, const RowCounts& after) {
    QStringList out;
    for (auto it = after.begin(); it != after.end(); ++it)
        if (before.value(it.key(), -1) != it.value())
            out << QStringLiteral("%1: %2 → %3")
                       .arg(it.key())
                       .arg(before.value(it.key(), -1))
                       .arg(it.value());
    return out.join(QStringLiteral(", "));
}

// --- the sweep ---------------------------------------------------------------------------

QString Describe(const QWidget* w) {
    if (!w) return QStringLiteral("(gone)");
    return QStringLiteral("%1 \"%2\"")
        .arg(w->objectName().isEmpty() ? QString::fromUtf8(w->metaObject()->className())
                                       : w->objectName(),
             w->windowTitle());
}

// A button whose caption says it stores: pressing it is the user's confirmed save.
bool Saves(const QAbstractButton* b) {
    static const QStringList words{"保存", "存入", "添加", "增加", "新增", "删除", "修改",
                                   "导入", "恢复", "替换", "确定", "应用", "另存"};
    return std::any_of(words.begin(), words.end(),
                       [b](const QString& word) { return b->text().contains(word); });
}

bool ClosesWindow(const QAbstractButton* b) {
    static const QStringList words{"关闭", "退出", "取消", "返回", "确定", "OK", "Close", "Cancel"};
    return std::any_of(words.begin(), words.end(),
                       [b](const QString& word) { return b->text().contains(word); });
}

class Sweep {
  public:
    Sweep(test::ScriptedPrompter& prompter, unsigned seed) : prompter_(prompter), rng_(seed) {}

    int WindowsSwept() const { return swept_.size(); }
    int Steps() const { return steps_; }
    int SaveClicks() const { return saveClicks_; }

    // Runs a command (a menu action or a button) and sweeps whatever windows it opens: modal
    // dialogs while they run, new top-level windows afterwards. Windows opened are closed.
    void Run(const QString& what, const std::function<void()>& command, int depth) {
        const QList<QWidget*> before = VisibleWindows();
        QPointer<QTimer> poll = new QTimer;
        QList<QWidget*> handledModals;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [&, depth] {
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modalStack_.contains(modal) || handledModals.contains(modal)) return;
            handledModals << modal;
            if (qobject_cast<QMessageBox*>(modal) || qobject_cast<QFileDialog*>(modal) ||
                qobject_cast<QInputDialog*>(modal) || qobject_cast<QColorDialog*>(modal)) {
                ADD_FAILURE() << what.toStdString() << " asked past the prompt service: "
                              << Describe(modal).toStdString();
                static_cast<QDialog*>(modal)->reject();
                return;
            }
            poll->stop();  // the nested sweep arms its own
            modalStack_ << modal;
            SweepAndClose(modal, depth + 1);
            modalStack_.removeAll(modal);
            if (poll) poll->start();
        });
        poll->start();
        BeginStep(what);
        ++steps_;
        try {
            command();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "exception from " << what.toStdString() << ": " << e.what();
        } catch (...) {
            ADD_FAILURE() << "exception from " << what.toStdString();
        }
        delete poll;
        QApplication::processEvents();
        QList<QPointer<QWidget>> opened;
        for (QWidget* w : VisibleWindows())
            if (!before.contains(w) && !modalStack_.contains(w)) opened << w;
        for (const QPointer<QWidget>& w : opened)
            if (w && w->isVisible()) SweepAndClose(w, depth + 1);
    }

    // Sweeps a window (when it is new and not too deep) and closes it.
    void SweepAndClose(QWidget* window, int depth) {
        QPointer<QWidget> w = window;
        const QString id =
            QString::fromUtf8(window->metaObject()->className()) + '/' + window->objectName();
        if (depth <= 2 && (!swept_.contains(id) || nextRound_.contains(id))) {
            swept_.insert(id);
            const int rounds = depth <= 1 ? static_cast<int>(HostileTexts().size()) : 2;
            const int stopped = SweepWindow(w, depth, rounds, nextRound_.take(id));
            if (stopped < rounds) nextRound_[id] = stopped;
        }
        Close(w);
    }

    // Each round types a hostile text into every box (each box sees the texts in its own
    // seeded order) and then presses every enabled button; buttons that usually close the
    // window come last. A window that closes is left there.
    // Returns the round to go on with when the window closed before the last one.
    int SweepWindow(QPointer<QWidget> w, int depth, int rounds, int firstRound = 0) {
        const int n = static_cast<int>(HostileTexts().size());
        std::vector<int> roundTexts(static_cast<size_t>(n));
        std::iota(roundTexts.begin(), roundTexts.end(), 0);
        std::shuffle(roundTexts.begin(), roundTexts.end(), rng_);
        int round = firstRound;
        for (; round < rounds && w && w->isVisible(); ++round) {
            const QList<QWidget*> boxes = Boxes(w);
            for (int b = 0; b < boxes.size() && w; ++b) {
                const int text = (roundTexts[static_cast<size_t>(round)] + b * 5) % n;
                if (boxes[b]) TypeInto(boxes[b], HostileTexts()[text], Describe(w));
            }
            if (!w || !w->isVisible()) return round + 1;
            for (QPointer<QAbstractButton> button : Buttons(w)) {
                if (!w || !w->isVisible()) return round + 1;
                if (!button || !button->isVisible() || !button->isEnabled()) continue;
                if (Saves(button)) ++saveClicks_;
                Run(
                    QStringLiteral("%1 → %2 (round %3)")
                        .arg(Describe(w), button->objectName() + ' ' + button->text())
                        .arg(round),
                    [button] {
                        if (button) button->click();
                    },
                    depth);
            }
        }
        return w && w->isVisible() ? rounds : round;
    }

    // Windows that a button closed before their last round: opening them again goes on.
    bool Unfinished() const { return !nextRound_.isEmpty(); }
    void ForgetUnfinished() { nextRound_.clear(); }

  private:
    static QList<QWidget*> VisibleWindows() {
        QList<QWidget*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !qobject_cast<QMenu*>(w) && w->isWindow()) out << w;
        return out;
    }

    void Close(QPointer<QWidget> w) {
        if (!w || !w->isVisible()) return;
        BeginStep(QStringLiteral("closing ") + Describe(w));
        if (auto* dialog = qobject_cast<QDialog*>(w.data()))
            dialog->reject();
        else
            w->close();
        QApplication::processEvents();
        if (w && w->isVisible()) w->hide();  // a window that refused: the sweep moves on
    }

    template <class T>
    static bool InWindow(const QWidget* window, const T* control) {
        return control->window() == window && control->isVisible() && control->isEnabled();
    }

    static QList<QWidget*> Boxes(const QWidget* window) {
        QList<QWidget*> out;
        for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
            // Those inside combo and spin boxes are typed through their owner.
            if (qobject_cast<QComboBox*>(e->parentWidget()) ||
                qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
                continue;
            if (InWindow(window, e) && !e->isReadOnly()) out << e;
        }
        for (QComboBox* c : window->findChildren<QComboBox*>())
            if (InWindow(window, c) && c->isEditable()) out << c;
        for (QAbstractSpinBox* s : window->findChildren<QAbstractSpinBox*>())
            if (InWindow(window, s) && !s->isReadOnly()) out << s;
        for (QTextEdit* t : window->findChildren<QTextEdit*>())
            if (InWindow(window, t) && !t->isReadOnly()) out << t;
        for (QPlainTextEdit* t : window->findChildren<QPlainTextEdit*>())
            if (InWindow(window, t) && !t->isReadOnly()) out << t;
        for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>())
            if (InWindow(window, v) && v->model() &&
                v->editTriggers() != QAbstractItemView::NoEditTriggers &&
                !qobject_cast<QComboBox*>(v->parentWidget()))
                out << v;
        return out;
    }

    static QList<QPointer<QAbstractButton>> Buttons(const QWidget* window) {
        QList<QPointer<QAbstractButton>> first, last;
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (!InWindow(window, b)) continue;
            (ClosesWindow(b) ? last : first) << b;
        }
        return first + last;
    }

    void TypeInto(QWidget* box, const QString& text, const QString& where) {
        BeginStep(QStringLiteral("%1: typing text of %2 characters \"%3\" into %4")
                      .arg(where)
                      .arg(text.size())
                      .arg(text.left(24), box->objectName()));
        ++steps_;
        try {
            Type(box, text);
        } catch (...) {
            ADD_FAILURE() << "exception typing into " << box->objectName().toStdString();
        }
    }

    void Type(QWidget* box, const QString& text) {
        QPointer<QWidget> guard = box;
        const auto typeLine = [&guard](QLineEdit* edit, const QString& t) {
            // As a paste does (edit signals included), then Enter as a user confirms a box.
            edit->setFocus();
            edit->selectAll();
            edit->insert(t);
            if (guard) QTest::keyClick(edit, Qt::Key_Return);
        };
        if (auto* e = qobject_cast<QLineEdit*>(box)) return typeLine(e, text);
        if (auto* c = qobject_cast<QComboBox*>(box)) {
            if (c->lineEdit()) typeLine(c->lineEdit(), text);
            return;
        }
        if (auto* s = qobject_cast<QAbstractSpinBox*>(box)) {
            if (auto* e = s->findChild<QLineEdit*>()) typeLine(e, text);
            if (guard) s->clearFocus();
            return;
        }
        if (auto* t = qobject_cast<QTextEdit*>(box)) {
            t->setFocus();
            t->selectAll();
            t->insertPlainText(text);
            return;
        }
        if (auto* t = qobject_cast<QPlainTextEdit*>(box)) {
            t->setFocus();
            t->selectAll();
            t->insertPlainText(text);
            return;
        }
        if (auto* v = qobject_cast<QAbstractItemView*>(box)) {
            // Two editable cells of the grid, chosen by the seed, as an edit commits them.
            QAbstractItemModel* m = v->model();
            if (m->rowCount() == 0 || m->columnCount() == 0) return;
            for (int k = 0; k < 2 && guard; ++k) {
                const QModelIndex cell =
                    m->index(static_cast<int>(rng_() % static_cast<unsigned>(m->rowCount())),
                             static_cast<int>(rng_() % static_cast<unsigned>(m->columnCount())));
                if (!(m->flags(cell) & Qt::ItemIsEditable)) continue;
                v->setCurrentIndex(cell);
                m->setData(cell, text, Qt::EditRole);
            }
        }
    }

    test::ScriptedPrompter& prompter_;
    std::mt19937 rng_;
    QSet<QString> swept_;
    QMap<QString, int> nextRound_;
    QList<QWidget*> modalStack_;
    int steps_ = 0;
    int saveClicks_ = 0;
};

// Every command the menu bar and the toolbars offer, in menu order.
QList<QAction*> Commands(FrmMain& main) {
    QList<QAction*> out;
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            if (a->isSeparator()) continue;
            if (a->menu())
                walk(a->menu()->actions());
            else
                out << a;
        }
    };
    walk(main.menuBar()->actions());
    for (QToolBar* bar : main.findChildren<QToolBar*>()) walk(bar->actions());
    return out;
}

// Documents the program hands to the desktop are recorded, not opened.
class UrlSink : public QObject {
    Q_OBJECT
  public slots:
    void Open(const QUrl& url) { opened << url; }

  public:
    QList<QUrl> opened;
};

class WindowSweepTest : public test::DatabaseTest {};

TEST_F(WindowSweepTest, EveryWindowSurvivesHostileInputAndEveryButton) {
    const unsigned seed = qEnvironmentVariableIsSet("TAVRIX_SWEEP_SEED")
                              ? qEnvironmentVariable("TAVRIX_SWEEP_SEED").toUInt()
                              : 20260313u;
    g_seed = seed;
    std::printf("[sweep] seed %u\n", seed);
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) signal(sig, OnFatalSignal);
    Watchdog watchdog;

    test::ScriptedPrompter prompter;
    prompter.AnswerEveryPromptWithDefault();
    UrlSink sink;
    for (const char* scheme : {"file", "http", "https", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromUtf8(scheme), &sink, "Open");

    FrmMain main(Folder());
    BeginStep(QStringLiteral("loading the workbench"));
    main.FormLoad();
    main.show();
    QApplication::processEvents();

    // A catalogue node chosen by the seed, so that the method commands have a method.
    std::mt19937 pick(seed);
    if (auto* tree = main.findChild<QTreeWidget*>(QStringLiteral("TvChem"));
        tree && tree->topLevelItemCount() > 0) {
        QTreeWidgetItem* node = tree->topLevelItem(
            static_cast<int>(pick() % static_cast<unsigned>(tree->topLevelItemCount())));
        while (node) {
            tree->expandItem(node);
            tree->setCurrentItem(node);
            QApplication::processEvents();
            node = node->childCount() > 0 ? node->child(static_cast<int>(
                                                pick() % static_cast<unsigned>(node->childCount())))
                                          : nullptr;
        }
    }

    Sweep sweep(prompter, seed);
    QElapsedTimer clock;
    clock.start();
    QStringList commands;
    // Rows may change only after the user confirmed a question or an input box, or pressed a
    // button that stores.
    const auto checked = [&](const QString& what, const std::function<void()>& act) {
        const RowCounts before = CountRows();
        const qsizetype promptsBefore = prompter.Prompts().size();
        const int savesBefore = sweep.SaveClicks();
        act();
        const RowCounts after = CountRows();
        if (after == before) return;
        bool confirmed = sweep.SaveClicks() != savesBefore;
        for (qsizetype i = promptsBefore; i < prompter.Prompts().size(); ++i) {
            const test::RecordedPrompt& p = prompter.Prompts()[i];
            confirmed |= p.kind == test::PromptKind::Input ||
                         (p.kind == test::PromptKind::Message && p.buttons != PromptButtons::Ok);
        }
        EXPECT_TRUE(confirmed) << what.toStdString() << " changed rows unasked: "
                               << Differences(before, after).toStdString();
    };
    for (QPointer<QAction> action : Commands(main)) {
        // Quitting is not a window; everything else the user can reach is swept.
        if (!action || !action->isEnabled() || action->objectName() == "mnuExit") continue;
        const QString what =
            QStringLiteral("menu %1 (%2)").arg(action->text(), action->objectName());
        commands << action->text();
        // A window that a button closes is opened again until its rounds are done.
        for (int opening = 0; opening < 16; ++opening) {
            checked(what, [&] {
                sweep.Run(
                    what,
                    [action] {
                        if (action) action->trigger();
                    },
                    0);
            });
            if (!sweep.Unfinished() || !action || !action->isEnabled()) break;
        }
        sweep.ForgetUnfinished();
        ASSERT_TRUE(main.isVisible()) << what.toStdString() << " closed the workbench";
    }
    // The workbench's own boxes and buttons last: they reach the windows the panels open.
    checked(QStringLiteral("the workbench"),
            [&] { sweep.SweepWindow(&main, 0, static_cast<int>(HostileTexts().size())); });
    std::printf("[sweep] %d commands, %d windows, %d steps, %lld ms\n",
                static_cast<int>(commands.size()), sweep.WindowsSwept(), sweep.Steps(),
                static_cast<long long>(clock.elapsed()));
    EXPECT_GE(sweep.WindowsSwept(), 20);
    BeginStep(QStringLiteral("closing the workbench"));
    main.hide();
}

}  // namespace
}  // namespace tavrix

#include "window_sweep_test.moc"
