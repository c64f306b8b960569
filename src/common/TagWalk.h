#pragma once
// Reads the ID3v1 tags of a whole list of songs at once, each file once, as clsMP3Info reads
// them. Long lists are read by worker threads while the calling thread keeps painting and
// running its timers; the user's input waits until the walk is over, so no command can change
// the lists meanwhile. Only the caller, on its own thread, changes anything with the result.

#include <QString>
#include <QStringList>

#include <vector>

namespace tagwalk {

struct SongTag {
    QString title;
    QString artist;
    QString album;
    QString year;
    QString comment;
    QString genre;
};

// One tag per path, in the paths' order.
SongTag readTag(const QString& path);
std::vector<SongTag> readTags(const QStringList& paths);

}  // namespace tagwalk
