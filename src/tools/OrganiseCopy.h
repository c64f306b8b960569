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

// Copies each source into the folder under its own file name. The data goes to a hidden
// temporary file in the folder, is flushed to disk and only then renamed over the name, so an
// older file of that name is replaced only by a whole copy. Skipped: a second song of a file
// name already copied in this run, a song whose destination is the song itself, and any copy
// that fails.
CopyResult copySongs(const QStringList& sources, const QString& folder);

// Deletes the source of each copy that is still in place (the destination is the file this
// run made, of the source's size, and not the source itself) unless inUse says a player has
// the source loaded. The number deleted.
int deleteSources(const std::vector<CopiedSong>& copied, const std::function<bool(const QString&)>& inUse);

}  // namespace organise
