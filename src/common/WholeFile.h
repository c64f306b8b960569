#pragma once
// The one way the program replaces a file it writes whole (list files, the default playlist
// pair, HTML pages, the update description, desktop entries, mimeapps.list).

#include <QByteArrayView>
#include <QString>

namespace wholefile {

// Replaces the file at `path` with `bytes`. They go to a new file beside it, which takes the old
// file's mode (where the file system cannot set modes, the one it was made with, never wider
// than the old file's) and takes its place only when every byte reached the disk; so a full
// disk or any other write error leaves the old file whole and returns false. A symbolic link
// stays and the file it names is replaced. The folder is not created. Temporaries that an
// earlier write of the same file left behind (killed before its rename) are removed; one that a
// write still running holds, in any process, is not.
bool write(const QString& path, QByteArrayView bytes);

// Flushes the folder's entries: a file made or renamed in it survives a crash only then.
void syncFolder(const QString& folder);

}  // namespace wholefile
