#pragma once
// What a look at a song file, made off the window's thread, found: handed to the tag cache, so
// the window shows the song's tag without reading the file itself.

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

class FileBlocks;

struct FileLook {
    QString path;
    qint64 size = 0;  // as the file was opened
    qint64 modifiedNs = 0;
    // The last 128 bytes of MPEG audio, where an ID3v1 tag lies; empty for a shorter file.
    std::optional<QByteArray> lastBytes;
    // The play time, once measured.
    std::optional<double> seconds;
};

// Whether the path names MPEG audio (mp3, mp2, mp1 in any case), the files that carry an ID3v1
// tag in their last 128 bytes.
bool hasMpegName(const QString& path);

// The look's size and time, and for MPEG audio the file's last 128 bytes; false when the file is
// not regular or its reader was given up before the bytes were read. `look.path` names the file.
bool lookAtEnd(FileBlocks& file, FileLook& look);

}  // namespace platform
