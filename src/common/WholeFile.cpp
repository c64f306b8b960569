#include "common/WholeFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wholefile {

namespace {

// A temporary is named ".<name>.~tonequill-<random>", the random part a 64-bit number in base 36
// of fixed length: no file of the user's own (".<name>.bak", ".<name>.backup2024jan") is ever
// taken for one. A name too long to leave room for the rest within the limit on one name is cut
// at a character and ends in a hash of the whole, so two long names that begin alike keep their
// temporaries apart.
constexpr char Marker[] = ".~tonequill-";
constexpr qsizetype RandomChars = 13;
constexpr qsizetype HashChars = 16;

QByteArray temporaryPrefix(const QByteArray& fileName)
{
    constexpr qsizetype room = NAME_MAX - 1 - qsizetype(sizeof(Marker) - 1) - RandomChars;
    if (fileName.size() <= room)
        return '.' + fileName + Marker;
    qsizetype cut = room - 1 - HashChars;
    while (cut > 0 && (uchar(fileName[cut]) & 0xC0) == 0x80)  // inside a UTF-8 sequence
        --cut;
    return '.' + fileName.left(cut) + '~'
           + QCryptographicHash::hash(fileName, QCryptographicHash::Sha1).toHex().left(HashChars) + Marker;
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

bool isOwnRegularFile(const struct stat& info)
{
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

// Whether `name` in the folder still names the file open as `fd`.
bool stillNamed(int folderFd, const char* name, int fd)
{
    struct stat byName {};
    struct stat open {};
    return ::fstatat(folderFd, name, &byName, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &open) == 0
           && byName.st_dev == open.st_dev && byName.st_ino == open.st_ino;
}

// Removes the temporaries of a write that never ended (a kill, a power cut): each as large as
// the file, they would stay for ever. Only this user's regular files of exactly that name, and
// none that a write still running, in this process or another, holds locked.
void removeLeftovers(const QByteArray& folder, QByteArrayView prefix)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const int folderFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name, prefix))
            continue;
        struct stat info {};
        if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !isOwnRegularFile(info))
            continue;
        const int fd = ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Removed only under its lock and only while the name still names the file locked: a
        // write that finished meanwhile renamed it, and one that starts now finds it gone and
        // takes another name.
        if (::fstat(fd, &info) == 0 && isOwnRegularFile(info) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && stillNamed(folderFd, entry->d_name, fd))
            ::unlinkat(folderFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// A new temporary beside the target, made with `mode` under the umask like any new file and
// locked for as long as its open file lives: its descriptor, or -1.
int makeTemporary(const QByteArray& folder, const QByteArray& prefix, mode_t mode, QByteArray* name)
{
    const int folderFd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return -1;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        *name = prefix + QByteArray::number(QRandomGenerator::global()->generate64(), 36).rightJustified(RandomChars, '0');
        fd = ::openat(folderFd, name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno != EEXIST)
                break;
            continue;
        }
        // A clean-up that opened the new file before it was locked may lock it first and remove
        // it: then this write starts again under another name. Where the file system has no
        // locks, no clean-up can take one either, and none removes the file.
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (locked ? stillNamed(folderFd, name->constData(), fd) : errno != EWOULDBLOCK)
            break;
        ::close(fd);
        fd = -1;
    }
    ::close(folderFd);
    return fd;
}

// The file system keeps no modes (FAT through FUSE: ENOSYS; ENOTSUP is EOPNOTSUPP here) or will
// not set one on this file, new and ours, because it shows it as another user's (vfat's uid=:
// EPERM). Nothing is lost but the kept mode.
bool modesCannotBeSet(int error)
{
    return error == ENOSYS || error == EOPNOTSUPP || error == EPERM;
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
    const QByteArray prefix = temporaryPrefix(QFile::encodeName(targetInfo.fileName()));
    removeLeftovers(folder, prefix);

    struct stat old {};
    const bool replacing = ::stat(name.constData(), &old) == 0 && S_ISREG(old.st_mode);
    // Made with the old file's rights, so where its mode cannot be kept the new file is never
    // open to more users than the old one was.
    QByteArray tempName;
    const int fd = makeTemporary(folder, prefix, replacing ? old.st_mode & 0777 : 0666, &tempName);
    if (fd < 0)
        return false;
    const QByteArray temp = folder + '/' + tempName;

    bool ok = !replacing || ::fchmod(fd, old.st_mode & 07777) == 0 || modesCannotBeSet(errno);
    // Written unbuffered and synced: a full disk shows here, before the old file is touched,
    // not after the new one took its place.
    ok = ok && writeAll(fd, bytes);
    ok = ok && (::fsync(fd) == 0 || errno == EINVAL);
    // The lock belongs to the open file: a second descriptor keeps it past the close that some
    // file systems report their write errors on, until the temporary is renamed or removed.
    const int lockFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.constData(), name.constData()) == 0;
    if (!ok)
        ::unlink(temp.constData());
    if (lockFd >= 0)
        ::close(lockFd);
    if (ok)
        syncFolder(targetInfo.absolutePath());
    return ok;
}

}  // namespace wholefile
