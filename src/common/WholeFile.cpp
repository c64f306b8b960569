#include "common/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace wholefile {

namespace {

// A temporary is named ".<name>.<random>": a 64-bit number in base 36, always this long, so
// that no name of the user's own (".<name>.bak") is ever taken for one.
constexpr qsizetype RandomChars = 13;

// The names of the temporaries this process is writing now. A name is taken before its file is
// made and given back after the file is gone, so a write of the same file on another thread
// never takes a live one for a leftover.
std::mutex liveMutex;
QSet<QByteArray>& liveNames()
{
    static QSet<QByteArray> names;
    return names;
}

// The file a write to `path` replaces: through a link to the file it names.
QString targetOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? info.symLinkTarget() : target;
}

bool isTemporaryName(QByteArrayView name, QByteArrayView prefix)
{
    if (name.size() != prefix.size() + RandomChars || !name.startsWith(prefix))
        return false;
    const QByteArrayView random = name.sliced(prefix.size());
    return std::all_of(random.begin(), random.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

// Removes the temporaries of a write that never ended (a kill, a power cut): each as large as
// the file, they would stay for ever. Only this user's regular files of exactly that name.
void removeLeftovers(const QByteArray& folder, QByteArrayView prefix)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name, prefix))
            continue;
        struct stat info {};
        if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)
            || info.st_uid != ::geteuid())
            continue;
        const std::lock_guard lock(liveMutex);
        if (!liveNames().contains(QByteArray(entry->d_name)))
            ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(dir);
}

// A new temporary beside the target, made with the umask's mode like any new file: its open
// descriptor, or -1. Its name is live until given back.
int makeTemporary(const QByteArray& folder, const QByteArray& prefix, QByteArray* name)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        *name = prefix + QByteArray::number(QRandomGenerator::global()->generate64(), 36).rightJustified(RandomChars, '0');
        {
            const std::lock_guard lock(liveMutex);
            liveNames().insert(*name);
        }
        const int fd = ::open((folder + '/' + *name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        const int error = errno;
        {
            const std::lock_guard lock(liveMutex);
            liveNames().remove(*name);
        }
        if (error != EEXIST)
            return -1;
    }
    return -1;
}

bool writeAll(int fd, QByteArrayView bytes)
{
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

}  // namespace

void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool write(const QString& path, QByteArrayView bytes)
{
    const QString target = targetOf(path);
    const QFileInfo targetInfo(target);
    const QByteArray name = QFile::encodeName(target);
    const QByteArray folder = QFile::encodeName(targetInfo.absolutePath());
    // Hidden, so a leftover shows in no folder listing; the next write removes it.
    const QByteArray prefix = '.' + QFile::encodeName(targetInfo.fileName()) + '.';
    removeLeftovers(folder, prefix);

    QByteArray tempName;
    const int fd = makeTemporary(folder, prefix, &tempName);
    if (fd < 0)
        return false;
    const QByteArray temp = folder + '/' + tempName;

    struct stat old {};
    bool ok = true;
    if (::stat(name.constData(), &old) == 0 && S_ISREG(old.st_mode))
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    // Written unbuffered and synced: a full disk shows here, before the old file is touched,
    // not after the new one took its place.
    ok = ok && writeAll(fd, bytes);
    ok = ok && (::fsync(fd) == 0 || errno == EINVAL);
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.constData(), name.constData()) == 0;
    if (!ok)
        ::unlink(temp.constData());
    {
        const std::lock_guard lock(liveMutex);
        liveNames().remove(tempName);
    }
    if (ok)
        syncFolder(targetInfo.absolutePath());
    return ok;
}

}  // namespace wholefile
