/*
 * Makes writes fail as on a full disk. For Kind::Tmpfs, the constructor mounts a private tmpfs and
 * fill() writes into it until nothing more fits. For the size-limit kind, fill() drops the
 * process's file size limit to zero. The destructor undoes whichever of the two took effect, as
 * recorded in mounted_ and limited_.
 */
#include "support/FullDisk.h"

#include <QFile>
#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testing_support {

FullDisk::FullDisk(Kind kind, const QString& folder) : kind_(kind), folder_(folder)
{
    // FileSizeLimit needs no setup here and keeps ready_ at its default true.
    if (kind_ != Kind::Tmpfs)
        return;
    const QByteArray path = QFile::encodeName(folder_);
    // The new namespace's mounts stay private, so the host never sees the tmpfs.
    ready_ = ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
        && ::mount("tmpfs", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k") == 0;
    mounted_ = ready_;
}

FullDisk::~FullDisk()
{
    if (limited_) {
        ::setrlimit(RLIMIT_FSIZE, &oldLimit_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    if (mounted_)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

void FullDisk::fill()
{
    if (kind_ == Kind::FileSizeLimit) {
        // A second fill does nothing, so oldLimit_ still holds the limit from before the first
        // one.
        if (limited_ || ::getrlimit(RLIMIT_FSIZE, &oldLimit_) != 0)
            return;
        // Growing a file past the limit then fails with EFBIG instead of ending the process.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = oldLimit_;
        none.rlim_cur = 0;
        limited_ = ::setrlimit(RLIMIT_FSIZE, &none) == 0;
        return;
    }
    if (!mounted_)
        return;
    const QByteArray filler = QFile::encodeName(folder_ + QStringLiteral("/filler"));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    static const char block[4096] = {};
    // Writes 4 KiB blocks until write returns 0 or an error, which on the 256 KiB tmpfs means it
    // is full.
    while (::write(fd, block, sizeof block) > 0) {
    }
    ::close(fd);
}

}  // namespace testing_support
