#pragma once
// The file side of organising music: copying songs into a folder so that a copy is either whole
// in place or not there at all, and deleting a source only while its own copy is still in place.
// A kill at any moment leaves every song whole at its source or at its destination.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace organise {

struct CopiedSong {
    QString source;
    QString destination;
    QString fileName;
    // The destination as it stood right after the copy: a later change means another file.
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
};

struct CopyResult {
    std::vector<CopiedSong> copied;  // in source order, each in place
    int notCopied = 0;               // songs skipped or failed
};

// Whether two paths name the same file (the same device and inode, which covers links and
// different spellings); false when either is missing.
bool sameFile(const QString& a, const QString& b);

// Copies each source into the folder under its own file name, with the source's permission
// bits. The data goes to a hidden temporary file in the folder, is flushed to disk and only then
// moved to a name that is still free, so a copy is whole or not there. Skipped: a song whose
// name is taken in the folder (by a file that lay there already, the song itself, or an earlier
// copy of this run), and any copy that fails.
CopyResult copySongs(const QStringList& sources, const QString& folder);

// Deletes the source of each copy that is still in place (the destination is the file this
// run made, of the source's size, and not the source itself) unless inUse says a player has
// the source loaded. The number deleted.
int deleteSources(const std::vector<CopiedSong>& copied, const std::function<bool(const QString&)>& inUse);

}  // namespace organise
