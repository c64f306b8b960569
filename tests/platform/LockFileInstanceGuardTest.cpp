/*
 * Checks the lock-file guard that tells whether another copy of the program is running. The guard
 * takes tonequill.lock in the given folder and writes its process id on the file's first line. It
 * decides previousInstance at the first call and keeps that answer. It removes the file when
 * destroyed and takes over a lock whose recorded process is not alive.
 */
#include "platform/LockFileInstanceGuard.h"

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::LockFileInstanceGuard;

namespace {

class LockFileInstanceGuardTest : public ::testing::Test {
protected:
    QString lockPath() const { return dir.path() + QStringLiteral("/tonequill.lock"); }
    QTemporaryDir dir;
};

// Reads the process id from the lock file's first line, or returns -1 when the file cannot be
// opened.
qint64 lockOwner(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.readLine().trimmed().toLongLong();
}

}  // namespace

TEST_F(LockFileInstanceGuardTest, FirstCopyTakesTheLockAndKeepsItUntilItEnds)
{
    {
        LockFileInstanceGuard first(dir.path());
        EXPECT_FALSE(first.previousInstance());
        EXPECT_EQ(lockOwner(lockPath()), QCoreApplication::applicationPid());

        LockFileInstanceGuard second(dir.path());
        EXPECT_TRUE(second.previousInstance());
        EXPECT_FALSE(first.previousInstance());  // asking again changes nothing
    }
    // Only the first guard held the lock, and destroying it removes the file.
    EXPECT_FALSE(QFile::exists(lockPath()));
}

TEST_F(LockFileInstanceGuardTest, ALiveHolderIsAPreviousInstance)
{
    QLockFile other(lockPath());
    ASSERT_TRUE(other.tryLock(0));

    LockFileInstanceGuard guard(dir.path());
    EXPECT_TRUE(guard.previousInstance());
    EXPECT_TRUE(guard.previousInstance());
    other.unlock();
    EXPECT_TRUE(guard.previousInstance());  // decided once, at the first question
}

TEST_F(LockFileInstanceGuardTest, ALockLeftByACrashedCopyIsReclaimed)
{
    {
        QFile file(lockPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A process id above any the kernel hands out.
        file.write("2147483647\ntonequill\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }

    LockFileInstanceGuard guard(dir.path());
    // The recorded process id belongs to no live process, so the guard treats the lock as stale
    // and takes it over.
    EXPECT_FALSE(guard.previousInstance());
    EXPECT_EQ(lockOwner(lockPath()), QCoreApplication::applicationPid());
}
