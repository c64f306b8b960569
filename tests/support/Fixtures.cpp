/*
 * Builds test files byte by byte: ID3v1 tag blocks, silent MPEG audio frames and files made of
 * them, plus helpers that write, read, size and date files. writeMpegFile turns a play time into a
 * frame count and calls writeMpegFrames. writeMpegFrames ends in writeBytes. writeAtBothEnds
 * starts with writeBytes, then resizes and appends. setModifiedTime goes straight to utimensat so
 * that nanoseconds can be set.
 */
#include "support/Fixtures.h"

#include "common/Cp1252.h"
#include "runtime/Conversions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>

namespace testing_support {

namespace {

// Encodes as Windows-1252, cuts to width bytes, then pads with the padding char, so the field is
// always exactly width bytes. For example, "Abc" at width 4 gives "Abc" plus one padding byte.
void appendField(QByteArray& out, const QString& text, int width, char padding)
{
    QByteArray bytes = cp1252::encode(text).left(width);
    bytes.append(width - bytes.size(), padding);
    out.append(bytes);
}

}  // namespace

QByteArray id3v1Block(const Id3v1Fields& fields)
{
    // The marker is cut or space-padded to 3 bytes. With the five fields (30+30+30+4+30) and the
    // genre byte, the block is 3+124+1 = 128 bytes.
    QByteArray out = fields.marker.left(3);
    out.append(3 - out.size(), ' ');
    appendField(out, fields.title, 30, fields.padding);
    appendField(out, fields.artist, 30, fields.padding);
    appendField(out, fields.album, 30, fields.padding);
    appendField(out, fields.year, 4, fields.padding);
    appendField(out, fields.comment, 30, fields.padding);
    // Only the low byte of genre is kept, so 256 would be written as 0.
    out.append(static_cast<char>(fields.genre & 0xFF));
    return out;
}

QByteArray mpegFrame()
{
    // Header FF FB: sync, MPEG-1, Layer III, no CRC. 94: 128 kbit/s, 48 kHz, no padding.
    // C4: mono, original. The side information and main data stay zero, which decodes to silence.
    QByteArray frame(MpegFrameBytes, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xFB);
    frame[2] = char(0x94);
    frame[3] = char(0xC4);
    return frame;
}

bool writeMpegFrames(const QString& path, int frames, const std::optional<Id3v1Fields>& tag)
{
    const QByteArray frame = mpegFrame();
    QByteArray bytes;
    // Room for every frame plus one 128-byte tag, so appending never has to grow the buffer.
    bytes.reserve(qsizetype(frames) * frame.size() + 128);
    for (int i = 0; i < frames; ++i)
        bytes.append(frame);
    if (tag)
        bytes.append(id3v1Block(*tag));
    return writeBytes(path, bytes);
}

bool writeMpegFile(const QString& path, double seconds, const std::optional<Id3v1Fields>& tag)
{
    // For example, 1.0 s / 0.024 = 41.67, which rounds to 42 frames (1.008 s of audio).
    return writeMpegFrames(path, rt::roundToInt(seconds / MpegFrameSeconds), tag);
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    // Parent folders are made first. mkpath's result is ignored, so a failure there shows up as
    // the open failing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write or a failed flush both count as failure.
    return file.write(bytes) == bytes.size() && file.flush();
}

bool writeAtBothEnds(const QString& path, const QByteArray& bytes, qint64 size)
{
    // Writes the bytes, then resizes the file to size minus their length, which leaves zero bytes
    // after them. Appending the bytes again makes the file end with them and be exactly size bytes
    // long.
    if (!writeBytes(path, bytes) || !QFile::resize(path, size - bytes.size()))
        return false;
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size() && file.flush();
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace testing_support

namespace testing_support {

bool setModifiedTime(const QString& path, qint64 seconds, long nanoseconds)
{
    // utimensat takes the access time first and the modification time second; both are set to the
    // same instant. Flag 0 means a symbolic link is followed.
    const timespec times[2] = {{time_t(seconds), nanoseconds}, {time_t(seconds), nanoseconds}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

}  // namespace testing_support
