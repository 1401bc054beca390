// SPDX-License-Identifier: MIT
// Copyright (c) 2026 Tavrix developers
//
// Each bulk write of the data layer runs in a child process on a copy of the seed database and
// is killed with SIGKILL at a random moment of the write. The file must then be whole and the
// table must hold exactly the rows before or the rows after the write. Seeded and bounded:
// TAVRIX_KILL_SEED and TAVRIX_KILL_ROUNDS change the seed and the rounds per write.

#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>
#include <random>

#include "data/database.h"
#include "support/fixtures.h"

namespace tavrix::data {
namespace {

struct KillCase {
    const char* write;   // the child's write
    const char* tables;  // the tables it changes, separated by ","
};

const KillCase kCases[] = {{"product-order", "品名表"},
                           {"replacement-marks", "元素自动替换表"},
                           {"delete-methods", "分析方法表"},
                           {"all-hidden", "品名表"},
                           {"settings", "设置"},
                           {"method-save", "分析方法表,分析方法表_滴定,分析方法表_重量"},
                           {"method-add", "品名表,分析方法表"}};

// Every row of a table in storage order, as text; the integrity check's verdict alongside.
struct FileState {
    QString integrity;
    QStringList rows;
};

FileState ReadState(const QString& file, const QString& tables) {
    FileState state;
    const QString connection = QStringLiteral("kill-test-check");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next())
                state.integrity = q.value(0).toString();
            for (const QString& table : tables.split(',')) {
                state.rows << QStringLiteral("[%1]").arg(table);
                if (!q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table)))
                    continue;
                while (q.next()) {
                    QStringList values;
                    for (int i = 0; i < q.record().count(); ++i)
                        values << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
                    state.rows << values.join('|');
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return state;
}

QString FreshCopy(const QTemporaryDir& dir, int round) {
    const QString folder = dir.path() + QStringLiteral("/r%1").arg(round);
    QDir().mkpath(folder);
    QFile::remove(folder + '/' + kMainFileName);
    EXPECT_TRUE(QFile::copy(test::SeedTemplate(), folder + '/' + kMainFileName));
    return folder;
}

// Starts the child and waits for its "ready" line; the process is running the write after it.
bool StartChild(QProcess& child, const QString& folder, const char* write) {
    child.start(QStringLiteral(KILL_CHILD_PATH), {folder, QString::fromLatin1(write)});
    if (!child.waitForStarted(10000)) return false;
    while (!child.canReadLine()) {
        if (!child.waitForReadyRead(10000)) return false;
    }
    return child.readLine().trimmed() == "ready";
}

int EnvInt(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

TEST(KillTest, InterruptedBulkWritesLeaveTheOldOrTheNewRows) {
    const unsigned seed = static_cast<unsigned>(EnvInt("TAVRIX_KILL_SEED", 15));
    const int rounds = EnvInt("TAVRIX_KILL_ROUNDS", 12);
    std::mt19937 random(seed);
    QTemporaryDir dir;
    int round = 0;
    for (const KillCase& c : kCases) {
        SCOPED_TRACE(c.write);
        // The rows before and after an uninterrupted write, and how long the write takes.
        QString folder = FreshCopy(dir, round++);
        const FileState before =
            ReadState(folder + '/' + kMainFileName, QString::fromUtf8(c.tables));
        QProcess full;
        ASSERT_TRUE(StartChild(full, folder, c.write));
        ASSERT_TRUE(full.waitForFinished(30000));
        ASSERT_EQ(full.exitCode(), 0) << full.readAllStandardError().toStdString();
        const qint64 writeMicros = std::max<qint64>(full.readAll().trimmed().toLongLong(), 1000);
        const FileState after =
            ReadState(folder + '/' + kMainFileName, QString::fromUtf8(c.tables));
        ASSERT_EQ(before.integrity, "ok");
        ASSERT_NE(before.rows, after.rows) << "the write changes nothing";

        // Kills spread over the write (with the day's backup before it) and a little beyond.
        std::uniform_int_distribution<qint64> moment(0, writeMicros * 3 / 2);
        int old = 0, changed = 0;
        for (int i = 0; i < rounds; ++i) {
            const qint64 delay = moment(random);
            SCOPED_TRACE(QStringLiteral("seed %1, round %2, kill after %3 µs")
                             .arg(seed)
                             .arg(i)
                             .arg(delay)
                             .toStdString());
            folder = FreshCopy(dir, round++);
            QProcess child;
            ASSERT_TRUE(StartChild(child, folder, c.write));
            QThread::usleep(static_cast<unsigned long>(delay));
            ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
            child.waitForFinished(10000);
            const FileState state =
                ReadState(folder + '/' + kMainFileName, QString::fromUtf8(c.tables));
            EXPECT_EQ(state.integrity, "ok");
            EXPECT_TRUE(state.rows == before.rows || state.rows == after.rows);
            (state.rows == before.rows ? old : changed)++;
            // A backup the kill interrupted never appears under a backup's name.
            for (const QFileInfo& f : QDir(folder + '/' + kBackupFolderName)
                                          .entryInfoList({QStringLiteral("*.db")}, QDir::Files))
                EXPECT_EQ(ReadState(f.absoluteFilePath(), QString::fromUtf8(c.tables)).integrity,
                          "ok");
        }
        std::printf("[ kill ] %s: %d rounds, %d old, %d new (write %lld µs)\n", c.write, rounds,
                    old, changed, static_cast<long long>(writeMicros));
    }
}

}  // namespace
}  // namespace tavrix::data
