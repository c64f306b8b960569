// Organise moving songs is killed (SIGKILL) at moments spread over its run: afterwards every song
// is whole at its source or whole at its destination, never lost or cut short.

#include "tools/OrganiseCopy.h"

#include "support/Fixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <iostream>

namespace {

constexpr int Songs = 200;
constexpr int SongBytes = 48 * 1024;
const char* const ChildSource = "TONEQUILL_ORGANISE_KILL_SOURCE";
const char* const ChildTarget = "TONEQUILL_ORGANISE_KILL_TARGET";

QString songName(int i)
{
    return QStringLiteral("song%1.mp3").arg(i, 3, 10, QLatin1Char('0'));
}

// Each song's bytes differ, so a copy of the wrong song or a cut one is seen.
QByteArray songBytes(int i)
{
    QByteArray bytes(SongBytes, '\0');
    for (int k = 0; k < SongBytes; ++k)
        bytes[k] = static_cast<char>((k * 31 + i * 7) & 0xFF);
    return bytes;
}

// The move the parent kills: run in a process of its own.
TEST(OrganiseKill, ChildMove)
{
    const QString source = qEnvironmentVariable(ChildSource);
    const QString target = qEnvironmentVariable(ChildTarget);
    if (source.isEmpty() || target.isEmpty())
        GTEST_SKIP() << "runs only as the child of OrganiseKill.EverySongSurvivesAKillAtAnyMoment";
    QStringList sources;
    for (int i = 0; i < Songs; ++i)
        sources << source + u'/' + songName(i);
    const organise::CopyResult result = organise::copySongs(sources, target);
    organise::deleteSources(result.copied, {});
}

TEST(OrganiseKill, EverySongSurvivesAKillAtAnyMoment)
{
    const auto runChild = [](const QString& root, int killAfterMs) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(ChildSource), root + QStringLiteral("/src"));
        env.insert(QString::fromLatin1(ChildTarget), root + QStringLiteral("/dest"));
        child.setProcessEnvironment(env);
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({QStringLiteral("--gtest_filter=OrganiseKill.ChildMove")});
        QElapsedTimer clock;
        clock.start();
        child.start();
        EXPECT_TRUE(child.waitForStarted(10000));
        if (killAfterMs >= 0) {
            QThread::msleep(static_cast<unsigned long>(killAfterMs));
            child.kill();  // SIGKILL
        }
        EXPECT_TRUE(child.waitForFinished(120000));
        return clock.elapsed();
    };
    const auto prepare = [](const QString& root) {
        QDir().mkpath(root + QStringLiteral("/src"));
        QDir().mkpath(root + QStringLiteral("/dest"));
        for (int i = 0; i < Songs; ++i)
            ASSERT_TRUE(testing_support::writeBytes(root + QStringLiteral("/src/") + songName(i), songBytes(i)));
    };
    // Whole at the source or whole at the destination; a destination file is never partial.
    const auto check = [](const QString& root, int& moved) {
        moved = 0;
        for (int i = 0; i < Songs; ++i) {
            const QByteArray at = testing_support::readBytes(root + QStringLiteral("/src/") + songName(i));
            const QString destination = root + QStringLiteral("/dest/") + songName(i);
            const bool copied = QFileInfo::exists(destination);
            if (copied) {
                EXPECT_EQ(testing_support::readBytes(destination), songBytes(i)) << songName(i).toStdString();
            }
            if (!QFileInfo::exists(root + QStringLiteral("/src/") + songName(i))) {
                EXPECT_TRUE(copied) << songName(i).toStdString() << " is lost";
                ++moved;
            } else {
                EXPECT_EQ(at, songBytes(i)) << songName(i).toStdString();
            }
        }
    };

    // One whole run first: it moves everything and tells how long a run lasts.
    QTemporaryDir whole;
    prepare(whole.path());
    const qint64 runMs = runChild(whole.path(), -1);
    int moved = 0;
    check(whole.path(), moved);
    ASSERT_EQ(moved, Songs);

    constexpr int Tries = 12;
    int interrupted = 0;
    QStringList report;
    for (int attempt = 0; attempt < Tries; ++attempt) {
        QTemporaryDir dir;
        prepare(dir.path());
        // Moments spread over the run, from the process start to its end.
        const int killAt = static_cast<int>(runMs * attempt / Tries)
                           + QRandomGenerator::global()->bounded(static_cast<int>(runMs / Tries) + 1);
        runChild(dir.path(), killAt);
        check(dir.path(), moved);
        if (moved < Songs)
            ++interrupted;
        const qsizetype copies = QDir(dir.path() + QStringLiteral("/dest")).entryList(QDir::Files).size();
        report << QStringLiteral("%1ms:%2/%3").arg(killAt).arg(copies).arg(moved);
    }
    std::cout << "[ organise kill ] run " << runMs << " ms; " << Tries << " kills (at ms: songs copied/sources deleted) "
              << report.join(u' ').toStdString() << "; " << interrupted << " interrupted before the end" << std::endl;
    RecordProperty("kills", Tries);
    RecordProperty("interrupted", interrupted);
}

}  // namespace
