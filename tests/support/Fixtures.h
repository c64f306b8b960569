#pragma once
// Makers of the files the tests and benchmarks use. They never need a test framework, so the
// benchmarks link them too.

#include <QByteArray>
#include <QString>
#include <optional>

namespace testing_support {

// The fields of an ID3v1 tag block as another program may have written them.
struct Id3v1Fields {
    QString title{};
    QString artist{};
    QString album{};
    QString year{};
    QString comment{};
    int genre = 255;
    char padding = ' ';              // fills each text field to its width (some writers use zero bytes)
    QByteArray marker = "TAG";
};

// The 128 bytes of the tag: marker, texts in Windows-1252 cut or padded to width, genre byte.
QByteArray id3v1Block(const Id3v1Fields& fields);

// One silent MPEG-1 Layer III frame: 128 kbit/s, 48 kHz, mono, 384 bytes, 24 ms.
QByteArray mpegFrame();
constexpr int MpegFrameBytes = 384;
constexpr double MpegFrameSeconds = 0.024;

// A file of silent frames, optionally followed by a tag block; parent folders are made.
// False when the file could not be written.
bool writeMpegFrames(const QString& path, int frames, const std::optional<Id3v1Fields>& tag = {});
// The same with the frame count that comes nearest to the given play time.
bool writeMpegFile(const QString& path, double seconds, const std::optional<Id3v1Fields>& tag = {});

// Writes exactly these bytes (parent folders are made); false when it could not.
bool writeBytes(const QString& path, const QByteArray& bytes);
// A file `size` bytes long that starts and ends with `bytes`; the zero bytes between take no
// room on the disk. False when it could not be written.
bool writeAtBothEnds(const QString& path, const QByteArray& bytes, qint64 size);
// Sets the file's modification time (seconds and nanoseconds since the epoch); false when it
// could not. Tests use it to make files look long untouched, or changed at the very same moment.
bool setModifiedTime(const QString& path, qint64 seconds, long nanoseconds = 0);

// The whole file; empty when it cannot be read.
QByteArray readBytes(const QString& path);

}  // namespace testing_support
