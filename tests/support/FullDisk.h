#pragma once
// Writes that fail as on a full disk, two ways: a small tmpfs mounted over a folder and filled
// (needs the right to mount; the mount is private to the calling thread's mount namespace), or
// a limit on file sizes that the kernel enforces for this process (works on any machine).

#include <QString>
#include <sys/resource.h>

namespace testing_support {

class FullDisk {
public:
    enum class Kind { FileSizeLimit, Tmpfs };
    static const char* name(Kind kind) { return kind == Kind::Tmpfs ? "Tmpfs" : "FileSizeLimit"; }

    // Tmpfs: mounts an empty tmpfs over `folder` (what was in it is hidden until the end).
    FullDisk(Kind kind, const QString& folder);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // False when the tmpfs could not be mounted here.
    bool ready() const { return ready_; }
    // From now on no file can grow: the tmpfs is filled to its last byte, or the size limit drops
    // to zero. Files made before keep their content.
    void fill();

private:
    Kind kind_;
    QString folder_;
    bool ready_ = true;
    bool mounted_ = false;
    bool limited_ = false;
    rlimit oldLimit_{};
    void (*oldHandler_)(int) = nullptr;
};

}  // namespace testing_support
