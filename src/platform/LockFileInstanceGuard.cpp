#include "platform/LockFileInstanceGuard.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <signal.h>

namespace platform {

namespace {
// True when the lock names a process of this machine that no longer exists.
bool ownerIsGone(const QLockFile& lock)
{
    qint64 pid = 0;
    QString hostName;
    QString appName;
    if (!lock.getLockInfo(&pid, &hostName, &appName) || pid <= 0)
        return false;
    if (hostName != QSysInfo::machineHostName())
        return false;
    return ::kill(pid_t(pid), 0) == -1 && errno == ESRCH;
}
}  // namespace

LockFileInstanceGuard::LockFileInstanceGuard(const QString& runtimeFolder)
    : path_(runtimeFolder + QStringLiteral("/tonequill.lock")), lock_(path_)
{
    // Only a dead owner makes a lock stale, never its age: a long session keeps its lock.
    lock_.setStaleLockTime(0);
}

bool LockFileInstanceGuard::previousInstance()
{
    if (previous_)
        return *previous_;

    QDir().mkpath(QFileInfo(path_).absolutePath());
    bool locked = lock_.tryLock(0);
    if (!locked && lock_.error() == QLockFile::LockFailedError && ownerIsGone(lock_)) {
        // Left by a copy that crashed.
        if (lock_.removeStaleLockFile())
            locked = lock_.tryLock(0);
    }
    // A lock that cannot be written at all (no folder, no rights) is no sign of another copy.
    previous_ = !locked && lock_.error() == QLockFile::LockFailedError;
    return *previous_;
}

}  // namespace platform
