#include "platform/MediaFileCheck.h"

#include "platform/FileBlocks.h"

#include <QtEndian>
#include <algorithm>
#include <limits>

namespace platform {

namespace {

// MIDI files are read whole by the parser anyway; blocks this large keep the walk cheap.
constexpr qsizetype MidiBlockBytes = 64 * 1024;
// The parser holds the whole file in memory before the first note, and walking a file of
// gigabytes here would take seconds: a MIDI file beyond any real song's size is refused unread.
constexpr qint64 MaxMidiBytes = qint64(64) << 20;

// A variable-length number of at most four bytes, all before `end`; moves `pos` past it.
std::optional<quint32> readVarLen(FileBlocks& file, qint64& pos, qint64 end)
{
    quint32 value = 0;
    for (int i = 0; i < 4 && pos < end; ++i) {
        const uchar* byte = file.at(pos++, 1);
        if (!byte)
            return std::nullopt;
        value = (value << 7) | (*byte & 0x7F);
        if (!(*byte & 0x80))
            return value;
    }
    return std::nullopt;
}

// Steps through one track's events the way GStreamer's parser does: it starts with 0xFF as the
// running status, takes a data byte for the running status, and keeps the status of every
// event below 0xF8. It repeats an unknown event for ever and reads on past the track after a
// cut-short one, so every event must be whole and known.
bool trackSteps(FileBlocks& file, qint64 pos, qint64 end)
{
    uchar running = 0xFF;
    while (pos < end) {
        if (!readVarLen(file, pos, end) || pos >= end)
            return false;  // a delta time without an event
        const uchar* statusByte = file.at(pos, 1);
        if (!statusByte)
            return false;
        const uchar status = *statusByte;
        const uchar event = (status & 0x80) ? status : ((running & 0x80) ? running : 0);
        if (event == 0xFF || event == 0xF0 || event == 0xF7) {
            ++pos;
            if (event == 0xFF && pos++ >= end)
                return false;  // no meta type
            const auto length = readVarLen(file, pos, end);
            if (!length || *length > end - pos)
                return false;
            pos += *length;
        } else {
            int length = 0;
            switch (event & 0xF0) {
            case 0xC0:
            case 0xD0:
                length = 1;
                break;
            case 0x80:
            case 0x90:
            case 0xA0:
            case 0xB0:
            case 0xE0:
                length = 2;
                break;
            default:
                return false;  // 0xF1 to 0xFE, or a data byte without a running status
            }
            pos += (status & 0x80) ? length + 1 : length;
            if (pos > end)
                return false;
        }
        if (event < 0xF8)
            running = event;
    }
    return true;
}

// The chunks of a Standard MIDI File between `pos` and `end`: each within the file, each track
// one the parser can step through. A few stray bytes at the end make the parser give up, which
// does no harm.
bool midiChunksFit(FileBlocks& file, qint64 pos, qint64 end)
{
    while (end - pos >= 8) {
        const uchar* header = file.at(pos, 8);
        if (!header)
            return false;
        const bool track = std::equal(header, header + 4, "MTrk");
        const qint64 length = qFromBigEndian<quint32>(header + 4);
        const qint64 body = pos + 8;
        if (length > end - body)
            return false;
        if (track && !trackSteps(file, body, body + length))
            return false;
        pos = body + length;
    }
    return true;
}

bool midiFits(FileBlocks& file)
{
    const bool smf = file.holds(0, "MThd");
    if (!smf && (!file.holds(0, "RIFF") || !file.holds(8, "RMID")))
        return true;
    if (file.end() > MaxMidiBytes)
        return false;
    file.setBlockBytes(MidiBlockBytes);
    if (smf)
        return midiChunksFit(file, 0, file.end());
    // RIFF RMID: the song is the "data" chunk.
    for (qint64 pos = 12; file.end() - pos >= 8;) {
        const uchar* header = file.at(pos, 8);
        if (!header)
            return false;
        const qint64 length = qFromLittleEndian<quint32>(header + 4);
        const qint64 body = pos + 8;
        if (length > file.end() - body)
            return false;
        if (std::equal(header, header + 4, "data"))
            return midiChunksFit(file, body, body + length);
        pos = body + length;
    }
    return true;
}

// GStreamer adds 32 to a tag's size in 32 bits: a size near 4 GiB wraps round and trips its
// assertions.
bool apeSizeWraps(quint32 size)
{
    return size > std::numeric_limits<quint32>::max() - ApeTagBlock::Bytes;
}

bool apeTagsFit(FileBlocks& file)
{
    const qint64 end = file.end();
    // At the start, behind any ID3v2 tags, the tag begins with its header.
    qint64 start = 0;
    while (const auto tagEnd = id3v2TagEnd(file, start))
        start = *tagEnd;
    if (const auto header = apeTagBlockAt(file, start)) {
        if (apeSizeWraps(header->size) || header->size + ApeTagBlock::Bytes > end - start)
            return false;
    }
    // At the end, and before an ID3v1 tag, the tag ends with its footer. One read of the last
    // block serves both, and whoever looks at the end of the file next.
    const qint64 tail = std::max<qint64>(0, end - FileBlocks::DefaultBlockBytes);
    file.at(tail, end - tail);
    for (const qint64 tagEnd : {end, beforeId3v1Tag(file, end)}) {
        if (const auto footer = apeTagBlockAt(file, tagEnd - ApeTagBlock::Bytes)) {
            if (apeSizeWraps(footer->size) || footer->wholeBytes() > tagEnd)
                return false;
        }
    }
    return true;
}

}  // namespace

bool safeForGStreamer(const QString& path)
{
    FileBlocks file(path);
    return safeForGStreamer(file);
}

bool safeForGStreamer(FileBlocks& file)
{
    return midiFits(file) && apeTagsFit(file);
}

}  // namespace platform
