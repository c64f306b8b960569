#include "platform/MediaFileCheck.h"

#include "platform/FileBlocks.h"

#include <QtEndian>
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace platform {

namespace {

// MIDI files are read whole by the parser anyway; blocks this large keep the walk cheap.
constexpr qsizetype MidiBlockBytes = 64 * 1024;
// GStreamer's parser holds a whole MIDI file in memory and steps through all of it before it
// plays, and so does the walk here: a larger file, far beyond any song, is refused.
constexpr qint64 MaxMidiBytes = qint64(16) << 20;
// Microseconds a beat lasts until a track says otherwise, and for a tempo of 0 (as GStreamer).
constexpr quint32 DefaultMicrosPerBeat = 500000;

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

struct TempoChange {
    quint64 tick;
    quint32 microsPerBeat;
};

// What a track's events say about time: its tempo changes and the tick of its last event (its
// end-of-track event, when it has one: what follows that is no part of the song).
struct TrackTimes {
    std::vector<TempoChange> tempos;
    quint64 lastTick = 0;
};

// Steps through one track's events the way GStreamer's parser does: it starts with 0xFF as the
// running status, takes a data byte for the running status, and keeps the status of every
// event below 0xF8. It repeats an unknown event for ever and reads on past the track after a
// cut-short one, so every event must be whole and known. Records the track's times in `times`
// when given.
bool trackSteps(FileBlocks& file, qint64 pos, qint64 end, TrackTimes* times)
{
    uchar running = 0xFF;
    quint64 tick = 0;
    bool ended = false;
    while (pos < end) {
        const auto delta = readVarLen(file, pos, end);
        if (!delta || pos >= end)
            return false;  // a delta time without an event
        tick += *delta;
        const uchar* statusByte = file.at(pos, 1);
        if (!statusByte)
            return false;
        const uchar status = *statusByte;
        const uchar event = (status & 0x80) ? status : ((running & 0x80) ? running : 0);
        if (event == 0xFF || event == 0xF0 || event == 0xF7) {
            ++pos;
            int metaType = -1;
            if (event == 0xFF) {
                const uchar* type = pos < end ? file.at(pos++, 1) : nullptr;
                if (!type)
                    return false;  // no meta type
                metaType = *type;
            }
            const auto length = readVarLen(file, pos, end);
            if (!length || *length > end - pos)
                return false;
            if (times && !ended && metaType == 0x51 && *length >= 3) {
                const uchar* tempo = file.at(pos, 3);
                if (!tempo)
                    return false;
                const quint32 micros = (quint32(tempo[0]) << 16) | (quint32(tempo[1]) << 8) | tempo[2];
                times->tempos.push_back({tick, micros ? micros : DefaultMicrosPerBeat});
            }
            if (metaType == 0x2F && times && !ended) {
                times->lastTick = tick;
                ended = true;
            }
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
        if (times && !ended)
            times->lastTick = tick;
        if (event < 0xF8)
            running = event;
    }
    return true;
}

// A song's header and the times of its tracks, as far as the walk got.
struct MidiSong {
    bool hasHeader = false;
    quint16 format = 0;
    quint16 trackCount = 0;
    quint16 division = 0;
    std::vector<TrackTimes> tracks;
};

// The chunks of a Standard MIDI File between `pos` and `end`: each within the file, each track
// one the parser can step through. A few stray bytes at the end make the parser give up, which
// does no harm. Fills `song` when given; like the parser, it times only as many tracks as the
// header names.
bool midiChunksFit(FileBlocks& file, qint64 pos, qint64 end, MidiSong* song)
{
    for (bool first = true; end - pos >= 8; first = false) {
        const uchar* header = file.at(pos, 8);
        if (!header)
            return false;
        const bool track = std::equal(header, header + 4, "MTrk");
        const bool songHeader = first && std::equal(header, header + 4, "MThd");
        const qint64 length = qFromBigEndian<quint32>(header + 4);
        const qint64 body = pos + 8;
        if (length > end - body)
            return false;
        if (songHeader && length >= 6) {
            const uchar* fields = file.at(body, 6);
            if (!fields)
                return false;
            const quint16 division = qFromBigEndian<quint16>(fields + 4);
            // The parser divides by the ticks a beat: with none it times every event at the
            // end of time and plays silence for ever.
            if (division == 0)
                return false;
            if (song) {
                song->hasHeader = true;
                song->format = qFromBigEndian<quint16>(fields);
                song->trackCount = qFromBigEndian<quint16>(fields + 2);
                song->division = division;
            }
        }
        TrackTimes* times = nullptr;
        if (track && song && song->tracks.size() < song->trackCount)
            times = &song->tracks.emplace_back();
        if (track && !trackSteps(file, body, body + length, times))
            return false;
        pos = body + length;
    }
    return true;
}

// Whether the file is a MIDI file (bare or in a RIFF RMID file), and then whether it fits.
std::optional<bool> midiFits(FileBlocks& file, MidiSong* song)
{
    if (!isMidiFile(file))
        return std::nullopt;
    const bool smf = file.holds(0, "MThd");
    if (file.end() > MaxMidiBytes)
        return false;
    file.setBlockBytes(MidiBlockBytes);
    if (smf)
        return midiChunksFit(file, 0, file.end(), song);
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
            return midiChunksFit(file, body, body + length, song);
        pos = body + length;
    }
    return true;
}

// The time from the start to `lastTick` in microseconds times ticks per beat, through tempo
// changes in the order of their ticks.
double ticksTimesTempo(const std::vector<TempoChange>& tempos, quint64 lastTick)
{
    double sum = 0;
    quint64 at = 0;
    quint32 tempo = DefaultMicrosPerBeat;
    for (const TempoChange& change : tempos) {
        if (change.tick >= lastTick)
            break;
        sum += double(change.tick - at) * tempo;
        at = change.tick;
        tempo = change.microsPerBeat;
    }
    return sum + double(lastTick - at) * tempo;
}

double songSeconds(const MidiSong& song)
{
    if (!song.hasHeader || song.tracks.empty())
        return 0;
    if (song.division & 0x8000) {
        // Time code: frames a second (negative in the high byte, 29 for 29.97) times ticks a
        // frame; tempo changes do not count.
        const int frames = -qint8(song.division >> 8);
        const int ticksPerFrame = song.division & 0xFF;
        const double ticksPerSecond = (frames == 29 ? 30000.0 / 1001 : frames) * ticksPerFrame;
        if (ticksPerSecond <= 0)
            return 0;
        quint64 lastTick = 0;
        double sequence = 0;
        for (const TrackTimes& track : song.tracks) {
            lastTick = std::max(lastTick, track.lastTick);
            sequence += double(track.lastTick);
        }
        return (song.format == 2 ? sequence : double(lastTick)) / ticksPerSecond;
    }
    if (song.division == 0)
        return 0;
    const double ticksPerBeatMicros = 1e6 * song.division;
    // Format 2: the tracks are patterns played one after another, each with its own tempo.
    if (song.format == 2) {
        double sum = 0;
        for (const TrackTimes& track : song.tracks)
            sum += ticksTimesTempo(track.tempos, track.lastTick);
        return sum / ticksPerBeatMicros;
    }
    // Formats 0 and 1: the tracks play together; a tempo change in any track holds for all.
    std::vector<TempoChange> tempos;
    quint64 lastTick = 0;
    for (const TrackTimes& track : song.tracks) {
        tempos.insert(tempos.end(), track.tempos.begin(), track.tempos.end());
        lastTick = std::max(lastTick, track.lastTick);
    }
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    return ticksTimesTempo(tempos, lastTick) / ticksPerBeatMicros;
}

// GStreamer adds 32 to a tag's size in 32 bits: a size near 4 GiB wraps round and trips its
// assertions.
bool apeSizeWraps(quint32 size)
{
    return size > std::numeric_limits<quint32>::max() - ApeTagBlock::Bytes;
}

// `start` is where the ID3v2 tags at the start end.
bool apeTagsFit(FileBlocks& file, qint64 start)
{
    const qint64 end = file.end();
    // At the start, behind any ID3v2 tags, the tag begins with its header.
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

bool isMidiFile(FileBlocks& file)
{
    return file.holds(0, "MThd") || (file.holds(0, "RIFF") && file.holds(8, "RMID"));
}

bool safeForGStreamer(FileBlocks& file)
{
    if (!midiFits(file, nullptr).value_or(true))
        return false;
    const std::optional<qint64> behindId3v2Tags = behindLeadingId3v2Tags(file);
    return behindId3v2Tags && apeTagsFit(file, *behindId3v2Tags);
}

std::optional<double> midiSeconds(FileBlocks& file)
{
    MidiSong song;
    const std::optional<bool> fits = midiFits(file, &song);
    if (!fits)
        return std::nullopt;
    return *fits ? songSeconds(song) : 0.0;
}

}  // namespace platform
