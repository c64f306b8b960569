#include "platform/MpegFrames.h"

#include "platform/FileBlocks.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Enough for two frames of any kind, so a header can be confirmed by the one after it.
constexpr qsizetype SampleBytes = 4096;
// Counting reads the file in blocks this large.
constexpr qsizetype WalkBytes = 64 * 1024;
// How far from the start and from the end of the audio a frame must show, so that TagLib's
// search for the first and the last frame stays short (it steps through junk byte by byte).
constexpr qint64 FrameSearchBytes = 128 * 1024;
// Counting frames reads about this much of the audio at most (seven minutes at the highest
// bitrate), however large the file: half from the start of a longer song, the other half in
// windows spread over the rest.
constexpr qint64 CountBytes = 16 * 1024 * 1024;
constexpr int RestWindows = 16;
constexpr qint64 WindowBytes = CountBytes / 2 / RestWindows;
// Where in a longer file the frames are is told by looking for one at this many places spread
// over it, each a probe's width, and then narrowing every change from frames to junk or back
// down to that width.
constexpr int MapPlaces = 64;
constexpr qint64 ProbeBytes = SampleBytes;
// Besides the start, frames are sampled a third and two thirds in and near the end.
constexpr int SamplePlaces = 3;  // the places in bitrateVaries()
constexpr int FramesPerPlace = 4;

// kbit/s by [MPEG-1 or not][layer - 1][index].
constexpr short Bitrates[2][3][15] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};

// Hz by [version][index].
constexpr int SampleRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};

struct Frame {
    qint64 offset = 0;
    MpegFrameHeader header;
};

// Moves the end of the reader before an ID3v1 tag and an APE tag in front of it or in its place.
// The last block of the file is read whole, so the frames before the tags come with it.
void skipTagsAtTheEnd(FileBlocks& reader)
{
    const qint64 from = std::max<qint64>(0, reader.end() - SampleBytes);
    if (!reader.at(from, reader.end() - from))
        return;
    qint64 end = beforeId3v1Tag(reader, reader.end());
    if (const auto ape = apeTagBlockAt(reader, end - ApeTagBlock::Bytes)) {
        if (ape->wholeBytes() >= ApeTagBlock::Bytes && ape->wholeBytes() <= end)
            end -= ape->wholeBytes();
    }
    reader.setEnd(end);
}

// The first frame at or after `from` (and before `limit`) whose header the next frame confirms,
// so that a stray 0xFF in a tag or in junk is not taken for a frame. With `stream`, only frames
// of that stream count.
std::optional<Frame> findFrame(FileBlocks& reader, qint64 from, qint64 limit, const MpegFrameHeader* stream)
{
    // Places where a whole header fits; the blocks are searched for the sync byte at once. After
    // a sync byte that starts no frame the search goes on in the rest of the same window, which
    // the reader still holds, rather than asking for a new window a byte further on.
    const qint64 last = std::min(limit, reader.end() - 3);
    qint64 pos = from;
    qint64 windowEnd = from;
    while (pos < last) {
        if (windowEnd - pos < 4)
            windowEnd = pos + SampleBytes;
        const auto count = qsizetype(std::min(last, windowEnd - 3) - pos);
        const uchar* bytes = reader.at(pos, count + 3);
        if (!bytes)
            return std::nullopt;
        const auto* sync = static_cast<const uchar*>(std::memchr(bytes, 0xFF, size_t(count)));
        if (!sync) {
            pos += count;
            continue;
        }
        pos += sync - bytes;
        const auto header = MpegFrameHeader::parse(sync);
        if (header && (!stream || header->sameStream(*stream))) {
            const qint64 next = pos + header->frameBytes;
            if (next == reader.end())
                return Frame{pos, *header};
            if (const uchar* nextBytes = reader.at(next, 4)) {
                const auto nextHeader = MpegFrameHeader::parse(nextBytes);
                if (nextHeader && nextHeader->sameStream(*header))
                    return Frame{pos, *header};
            }
        }
        ++pos;
    }
    return std::nullopt;
}

bool bitrateVaries(FileBlocks& reader, const Frame& first)
{
    const MpegFrameHeader& stream = first.header;
    const qint64 span = reader.end() - first.offset;
    // The start and the end first, while their blocks are still kept; then the places between.
    for (const int place : {0, SamplePlaces, 1, 2}) {
        std::optional<Frame> frame = first;
        if (place > 0) {
            // The last place lies in the block read with the tags at the end.
            const qint64 from = place < SamplePlaces ? first.offset + span * place / SamplePlaces
                                                     : std::max(first.offset, reader.end() - SampleBytes / 2);
            frame = findFrame(reader, from, from + SampleBytes, &stream);
        }
        // A few frames in a row: an encoder may keep one bitrate for a stretch.
        for (int i = 0; frame && i < FramesPerPlace; ++i) {
            if (frame->header.bitrate != stream.bitrate)
                return true;
            const qint64 next = frame->offset + frame->header.frameBytes;
            const uchar* bytes = reader.at(next, 4);
            const auto header = bytes ? MpegFrameHeader::parse(bytes) : std::nullopt;
            frame.reset();
            if (header && header->sameStream(stream))
                frame = Frame{next, *header};
        }
    }
    return false;
}

// The first frame of the audio: within FrameSearchBytes behind the ID3v2 tags in front.
std::optional<Frame> firstFrame(FileBlocks& reader)
{
    const auto begin = behindLeadingId3v2Tags(reader);
    if (!begin || *begin >= reader.end())
        return std::nullopt;
    return findFrame(reader, *begin, std::min(reader.end(), *begin + FrameSearchBytes), nullptr);
}

struct Count {
    qint64 frames = 0;
    qint64 end = 0;  // where counting stopped
};

// The frames of the stream that start from `from` on and before `until`. An ID3v2 tag between
// them (songs joined with their tags) is stepped over whole; over other junk counting goes on at
// the next frame after it, if one starts before `until`.
Count countFrames(FileBlocks& reader, const MpegFrameHeader& stream, qint64 from, qint64 until)
{
    Count count{0, from};
    while (count.end < until) {
        const uchar* bytes = reader.at(count.end, 4);
        if (!bytes)
            break;
        const auto header = MpegFrameHeader::parse(bytes);
        if (header && header->sameStream(stream)) {
            if (count.end + header->frameBytes > reader.end())
                break;  // cut short; decoders drop it
            ++count.frames;
            count.end += header->frameBytes;
            continue;
        }
        if (const auto tagEnd = id3v2TagEnd(reader, count.end); tagEnd && *tagEnd <= reader.end()) {
            count.end = *tagEnd;
            continue;
        }
        const auto next = findFrame(reader, count.end + 1, until, &stream);
        count.end = next ? next->offset : until;
    }
    return count;
}

// A stretch of the file where frames of the stream run, maybe with short junk between them.
struct Run {
    qint64 begin = 0;
    qint64 end = 0;
};

// Where the frames of the stream lie from the frame at `from` to `to`: the places where a frame
// shows tell runs of frames from junk (a hole in a part-downloaded file, a tag where songs were
// joined, what follows the end of the audio), and each change between them is narrowed down to
// a probe's width. Junk shorter than the places' spacing may go unseen; counting steps over it.
std::vector<Run> audioRuns(FileBlocks& reader, const MpegFrameHeader& stream, qint64 from, qint64 to)
{
    const auto holdsFrames = [&](qint64 pos) {
        return findFrame(reader, pos, pos + ProbeBytes, &stream).has_value();
    };
    reader.setBlockBytes(ProbeBytes);
    const qint64 last = std::max(from, to - ProbeBytes);
    std::vector<Run> runs{{from, to}};
    bool inFrames = true;
    qint64 previous = from;
    for (int i = 1; i <= MapPlaces; ++i) {
        const qint64 place = from + (last - from) * i / MapPlaces;
        if (holdsFrames(place) != inFrames) {
            qint64 lo = previous;
            qint64 hi = place;
            while (hi - lo > ProbeBytes) {
                const qint64 middle = lo + (hi - lo) / 2;
                if (holdsFrames(middle) == inFrames)
                    lo = middle;
                else
                    hi = middle;
            }
            // No frame starts within a probe of `hi` (the run's frames start before it), or none
            // within one of `lo` (the next run's start after it).
            if (inFrames)
                runs.back().end = hi;
            else
                runs.push_back({lo, to});
            inFrames = !inFrames;
        }
        previous = place;
    }
    return runs;
}

// The play time of the audio from its first frame. The audio of up to CountBytes is counted
// whole; of a longer one the first half of those bytes, and the rest is reckoned from windows
// spread evenly over it, each in the middle of its share, as the bitrate of a long song may
// change on the way. Junk counts no time, and the audio ends with its last run of frames.
std::optional<double> secondsFrom(FileBlocks& reader, const Frame& first)
{
    const MpegFrameHeader& stream = first.header;
    const double frameSeconds = double(stream.samplesPerFrame) / stream.sampleRate;
    const qint64 end = reader.end();
    const std::vector<Run> runs = end - first.offset <= CountBytes ? std::vector<Run>{{first.offset, end}}
                                                                    : audioRuns(reader, stream, first.offset, end);
    reader.setBlockBytes(WalkBytes);
    qint64 audioBytes = 0;
    for (const Run& run : runs)
        audioBytes += run.end - run.begin;

    const bool whole = audioBytes <= CountBytes;
    qint64 budget = CountBytes / 2;
    qint64 frames = 0;
    std::vector<Run> rest;
    for (const Run& run : runs) {
        qint64 pos = run.begin;
        while ((whole || budget > 0) && pos < run.end) {
            const qint64 until = whole ? run.end : std::min(run.end, pos + budget);
            const Count count = countFrames(reader, stream, pos, until);
            frames += count.frames;
            budget -= std::max(count.end, until) - pos;
            pos = std::max(count.end, until);
        }
        // Where counting stopped in junk, the rest starts where frames resume, if they do soon.
        if (const auto next = pos < run.end ? findFrame(reader, pos, std::min(run.end, pos + WindowBytes), &stream)
                                            : std::nullopt)
            pos = next->offset;
        if (pos < run.end)
            rest.push_back({pos, run.end});
    }
    if (frames == 0)
        return std::nullopt;
    qint64 restBytes = 0;
    for (const Run& run : rest)
        restBytes += run.end - run.begin;
    if (restBytes == 0)
        return double(frames) * frameSeconds;

    double secondsPerByte = 0;
    for (int i = 0; i < RestWindows; ++i) {
        // Where the window starts among the rest's bytes, and so in which run.
        qint64 offset = std::max<qint64>(0, restBytes * (2 * i + 1) / (2 * RestWindows) - WindowBytes / 2);
        auto run = rest.begin();
        while (offset >= run->end - run->begin) {
            offset -= run->end - run->begin;
            ++run;
        }
        const qint64 from = std::min(run->begin + offset, std::max(run->begin, run->end - WindowBytes));
        const qint64 until = std::min(run->end, from + WindowBytes);
        // The frames that start in the window, over its length: the one cut at its start is
        // left out as the one reaching past its end is taken in.
        const Count window = countFrames(reader, stream, from, until);
        secondsPerByte += double(window.frames) * frameSeconds / double(until - from);
    }
    return double(frames) * frameSeconds + secondsPerByte / RestWindows * double(restBytes);
}

// TagLib's own reading, which its figures come from. Searches that would go further than this
// are left to TagLib.
constexpr qint64 TagLibSearchBytes = 256 * 1024;
// TagLib reads a file in blocks of this size; a file no larger is left to it (its seeks before
// the start of such a file behave in ways of their own).
constexpr qint64 TagLibBufferBytes = 1024;

struct TagLibHeader {
    bool valid = false;
    int bitrate = 0;
    int sampleRate = 0;
    int samplesPerFrame = 0;
    int frameLength = 0;  // 0 when the header is no header at all
};

quint32 bigEndian32(const uchar* bytes)
{
    return quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | bytes[3];
}

bool isTagLibSync(uchar first, uchar second)
{
    return first == 0xFF && second != 0xFF && (second & 0xE0) == 0xE0;
}

// A header as TagLib reads it: its frame length counts 384 samples of layer I in bytes directly,
// and a header "checked" must be followed, one frame length on, by one of the same version, layer
// and sample rate.
TagLibHeader tagLibHeader(FileBlocks& reader, qint64 offset, bool checked)
{
    TagLibHeader header;
    const uchar* bytes = reader.at(offset, 4);
    if (!bytes || !isTagLibSync(bytes[0], bytes[1]))
        return header;
    const int versionBits = (bytes[1] >> 3) & 3;
    const int layerBits = (bytes[1] >> 1) & 3;
    if (versionBits == 1 || layerBits == 0)
        return header;
    const int version = versionBits == 3 ? 0 : versionBits == 2 ? 1 : 2;
    const int layer = 4 - layerBits;
    const int bitrateIndex = bytes[2] >> 4;
    header.bitrate = bitrateIndex == 15 ? 0 : Bitrates[version == 0 ? 0 : 1][layer - 1][bitrateIndex];
    if (header.bitrate == 0)
        return header;
    const int rateIndex = (bytes[2] >> 2) & 3;
    if (rateIndex == 3)
        return header;
    header.sampleRate = SampleRates[version][rateIndex];
    header.samplesPerFrame = layer == 1 ? 384 : (layer == 2 || version == 0) ? 1152 : 576;
    header.frameLength = header.samplesPerFrame * header.bitrate * 125 / header.sampleRate;
    if (bytes[2] & 0x02)
        header.frameLength += layer == 1 ? 4 : 1;
    if (checked) {
        constexpr quint32 StreamMask = 0xFFFE0C00;  // sync, version, layer, sample rate
        const quint32 own = bigEndian32(bytes) & StreamMask;
        const uchar* next = reader.at(offset + header.frameLength, 4);
        if (!next || (bigEndian32(next) & StreamMask) != own)
            return header;
    }
    header.valid = true;
    return header;
}

enum class Search { Found, None, TooFar };
struct Found {
    Search result = Search::None;
    qint64 offset = -1;
};

// TagLib's forward search: the first offset from `from` on where a checked header starts.
Found nextTagLibFrame(FileBlocks& reader, qint64 from)
{
    uchar chunk[4096];
    const qint64 size = reader.end();
    for (qint64 start = from; start + 1 < size; start += qint64(sizeof chunk) - 1) {
        if (start - from >= TagLibSearchBytes)
            return {Search::TooFar};
        const auto count = qsizetype(std::min<qint64>(qint64(sizeof chunk), size - start));
        const uchar* bytes = reader.at(start, count);
        if (!bytes)
            return {Search::TooFar};
        std::memcpy(chunk, bytes, size_t(count));
        for (qsizetype i = 0; i + 1 < count; ++i) {
            if (isTagLibSync(chunk[i], chunk[i + 1]) && tagLibHeader(reader, start + i, true).valid)
                return {Search::Found, start + i};
        }
    }
    return {Search::None};
}

// TagLib's backward search from `before`: the last checked header whose sync bytes both lie
// before `before`, taken as where the frame after it starts.
Found previousTagLibFrame(FileBlocks& reader, qint64 before)
{
    uchar chunk[4096];
    qint64 end = before;  // the chunk ends here; TagLib never pairs its last byte
    while (end >= 2) {
        if (before - end >= TagLibSearchBytes)
            return {Search::TooFar};
        qint64 start = std::max<qint64>(0, end - qint64(sizeof chunk));
        // The first chunk starts where the file's last block does, which has been read already.
        const qint64 tail = reader.size() - FileBlocks::DefaultBlockBytes;
        if (end == before && tail > start && tail < end - 2)
            start = tail;
        const auto count = qsizetype(end - start);
        const uchar* bytes = reader.at(start, count);
        if (!bytes)
            return {Search::TooFar};
        std::memcpy(chunk, bytes, size_t(count));
        for (qsizetype i = count - 2; i >= 0; --i) {
            if (!isTagLibSync(chunk[i], chunk[i + 1]))
                continue;
            const TagLibHeader header = tagLibHeader(reader, start + i, true);
            if (header.valid)
                return {Search::Found, start + i + header.frameLength};
        }
        end = start + 1;
    }
    return {Search::None};
}

// An ID3v2 tag header as TagLib reads it: the whole tag's size, 0 when a size byte is out of range.
std::optional<qint64> tagLibId3v2Bytes(FileBlocks& reader, qint64 pos)
{
    const uchar* tag = reader.at(pos, 10);
    if (!tag || std::memcmp(tag, "ID3", 3) != 0)
        return std::nullopt;
    if ((tag[6] | tag[7] | tag[8] | tag[9]) & 0x80)
        return 0;
    const qint64 size = (qint64(tag[6]) << 21) | (tag[7] << 14) | (tag[8] << 7) | tag[9];
    if (size == 0)
        return 0;
    return size + 10 + ((tag[5] & 0x10) ? 10 : 0);
}

// Where TagLib takes the audio to start: behind the first "ID3" that comes before any frame,
// with the tags right behind that one counted in; 0 without one. Nothing when that is left to
// TagLib.
std::optional<qint64> tagLibAudioStart(FileBlocks& reader, const Found& firstFrame)
{
    // Only an "ID3" before the first frame from the start counts.
    const qint64 limit = firstFrame.result == Search::Found ? firstFrame.offset : reader.end();
    std::optional<qint64> tag;
    for (qint64 pos = 0; pos < limit && pos + 3 <= reader.end(); ++pos) {
        if (pos >= TagLibSearchBytes)
            return std::nullopt;
        const uchar* bytes = reader.at(pos, 3);
        if (bytes && bytes[0] == 'I' && std::memcmp(bytes, "ID3", 3) == 0) {
            tag = pos;
            break;
        }
    }
    if (!tag)
        return 0;
    const auto bytes = tagLibId3v2Bytes(reader, *tag);
    if (!bytes || *bytes == 0)
        return std::nullopt;  // TagLib steps on the spot for ever over such a tag
    qint64 extra = 0;
    while (const auto copy = tagLibId3v2Bytes(reader, *tag + *bytes + extra)) {
        if (*copy == 0)
            return std::nullopt;
        extra += *copy;
    }
    return *tag + *bytes + extra;
}

// A length in milliseconds as TagLib keeps it, in an int; one too long for that is marked so.
MpegHeaderLength lengthIfItFits(double milliseconds, bool vbrHeader)
{
    if (milliseconds + 0.5 >= double(INT_MAX))
        return MpegHeaderLength{0, vbrHeader, true};
    return MpegHeaderLength{int(milliseconds + 0.5), vbrHeader};
}

// The frame count of a Xing or "Info" header anywhere in a frame's bytes, else of a VBRI header,
// as TagLib reads them; 0 without one that gives both a frame count and a byte count.
qint64 vbrHeaderFrames(const uchar* frame, qsizetype size)
{
    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(frame), size);
    qint64 frames = 0;
    qint64 bytes = 0;
    qsizetype at = data.indexOf("Xing");
    if (at < 0)
        at = data.indexOf("Info");
    if (at >= 0) {
        if (at + 16 <= data.size() && (data[at + 7] & 0x03) == 0x03) {
            frames = bigEndian32(frame + at + 8);
            bytes = bigEndian32(frame + at + 12);
        }
    } else if ((at = data.indexOf("VBRI")) >= 0 && at + 32 <= data.size()) {
        frames = bigEndian32(frame + at + 14);
        bytes = bigEndian32(frame + at + 10);
    }
    return bytes > 0 ? frames : 0;
}

// TagLib's figure worked out here; nothing where that is left to TagLib.
std::optional<MpegHeaderLength> tagLibsLength(FileBlocks& reader)
{
    reader.setEnd(reader.size());
    const qint64 size = reader.size();
    if (size <= TagLibBufferBytes)
        return std::nullopt;
    // The tags at the end, as TagLib finds them. Its newer releases tell an APE tag's header
    // ending in "TAG" from an ID3v1 tag; a file where that matters is left to it.
    if (size >= 131 && reader.holds(size - 131, "APETAGEX"))
        return std::nullopt;
    const bool id3v1 = reader.holds(size - 128, "TAG");
    qint64 audioEnd = id3v1 ? size - 128 : size;
    if (const auto ape = apeTagBlockAt(reader, audioEnd - ApeTagBlock::Bytes)) {
        if (ape->wholeBytes() > size)
            return std::nullopt;
        // TagLib starts its search one byte before an APE tag
        audioEnd -= ape->wholeBytes() + 1;
    } else if (id3v1) {
        audioEnd -= 1;  // and before an ID3v1 tag
    }

    const Found fromStart = nextTagLibFrame(reader, 0);
    if (fromStart.result == Search::TooFar)
        return std::nullopt;
    const auto audioStart = tagLibAudioStart(reader, fromStart);
    if (!audioStart)
        return std::nullopt;
    const Found first = *audioStart == 0 ? fromStart : nextTagLibFrame(reader, *audioStart);
    if (first.result == Search::TooFar)
        return std::nullopt;
    if (first.result == Search::None)
        return MpegHeaderLength{};
    const TagLibHeader header = tagLibHeader(reader, first.offset, false);

    const auto frameBytes = qsizetype(std::min<qint64>(header.frameLength, size - first.offset));
    const uchar* frame = reader.at(first.offset, frameBytes);
    if (!frame)
        return std::nullopt;
    if (const qint64 frames = vbrHeaderFrames(frame, frameBytes); frames > 0)
        return lengthIfItFits(header.samplesPerFrame * 1000.0 / header.sampleRate * double(frames), true);

    // No such header: the stream's bytes at the first frame's bitrate.
    const Found last = previousTagLibFrame(reader, audioEnd);
    if (last.result == Search::TooFar)
        return std::nullopt;
    if (last.result == Search::None)
        return MpegHeaderLength{};
    const qint64 streamBytes = last.offset - first.offset + tagLibHeader(reader, last.offset, false).frameLength;
    if (streamBytes <= 0)
        return MpegHeaderLength{};
    return lengthIfItFits(double(streamBytes) * 8.0 / header.bitrate, false);
}

// Whether TagLib's figure for a file left to it might not fit its int: a stream of 2 GiB plays
// that long at the lowest bitrate, and a VBR header in the first frame may claim any count.
bool tagLibMightOverflow(FileBlocks& reader)
{
    if (reader.size() >= INT_MAX)
        return true;
    const auto first = firstFrame(reader);
    if (!first)
        return false;
    const auto frameBytes = qsizetype(std::min<qint64>(first->header.frameBytes, reader.end() - first->offset));
    const uchar* frame = reader.at(first->offset, frameBytes);
    const qint64 frames = frame ? vbrHeaderFrames(frame, frameBytes) : 0;
    return lengthIfItFits(double(first->header.samplesPerFrame) * 1000.0 / first->header.sampleRate * double(frames),
                          true)
        .tooLong;
}

}  // namespace

std::optional<MpegFrameHeader> MpegFrameHeader::parse(const uchar* bytes)
{
    if (bytes[0] != 0xFF || (bytes[1] & 0xE0) != 0xE0)
        return std::nullopt;
    const int versionBits = (bytes[1] >> 3) & 3;  // 0 MPEG-2.5, 1 reserved, 2 MPEG-2, 3 MPEG-1
    const int layerBits = (bytes[1] >> 1) & 3;    // 0 reserved, then layers III, II, I
    const int bitrateIndex = bytes[2] >> 4;       // 0 free format, 15 forbidden
    const int rateIndex = (bytes[2] >> 2) & 3;    // 3 reserved
    if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;

    MpegFrameHeader header;
    header.version = versionBits == 3 ? Version::Mpeg1 : versionBits == 2 ? Version::Mpeg2 : Version::Mpeg25;
    header.layer = 4 - layerBits;
    const bool mpeg1 = header.version == Version::Mpeg1;
    header.bitrate = Bitrates[mpeg1 ? 0 : 1][header.layer - 1][bitrateIndex];
    header.sampleRate = SampleRates[int(header.version)][rateIndex];
    const int padding = (bytes[2] >> 1) & 1;
    const int bitsPerSecond = header.bitrate * 1000;
    if (header.layer == 1) {
        header.samplesPerFrame = 384;
        header.frameBytes = (12 * bitsPerSecond / header.sampleRate + padding) * 4;
    } else if (header.layer == 2 || mpeg1) {
        header.samplesPerFrame = 1152;
        header.frameBytes = 144 * bitsPerSecond / header.sampleRate + padding;
    } else {
        header.samplesPerFrame = 576;
        header.frameBytes = 72 * bitsPerSecond / header.sampleRate + padding;
    }
    return header;
}

bool MpegFrameHeader::sameStream(const MpegFrameHeader& other) const
{
    return version == other.version && layer == other.layer && sampleRate == other.sampleRate;
}

std::optional<double> countedSecondsWhenBitrateVaries(FileBlocks& reader)
{
    // The end first: the tail block also serves the last sample.
    skipTagsAtTheEnd(reader);
    const auto first = firstFrame(reader);
    if (!first || !bitrateVaries(reader, *first))
        return std::nullopt;
    return secondsFrom(reader, *first);
}

std::optional<double> countedSeconds(FileBlocks& reader)
{
    skipTagsAtTheEnd(reader);
    const auto first = firstFrame(reader);
    if (!first)
        return std::nullopt;
    // A few frames in a row, so that a chance pair of headers in some other kind of file is not
    // taken for a song.
    qint64 pos = first->offset;
    for (int i = 0; i < FramesPerPlace; ++i) {
        const uchar* bytes = reader.at(pos, 4);
        const auto header = bytes ? MpegFrameHeader::parse(bytes) : std::nullopt;
        if (!header || !header->sameStream(first->header))
            return std::nullopt;
        pos += header->frameBytes;
    }
    return secondsFrom(reader, *first);
}

bool framesNearBothEnds(FileBlocks& reader)
{
    skipTagsAtTheEnd(reader);
    // TagLib skips one ID3v2 tag at the start and searches on from there.
    const qint64 begin = id3v2TagEnd(reader, 0).value_or(0);
    const auto first = findFrame(reader, begin, std::min(reader.end(), begin + FrameSearchBytes), nullptr);
    if (!first)
        return false;
    const qint64 tail = std::max(first->offset, reader.end() - FrameSearchBytes);
    return findFrame(reader, tail, reader.end(), &first->header).has_value();
}

std::optional<MpegHeaderLength> mpegHeaderLength(FileBlocks& reader)
{
    if (auto length = tagLibsLength(reader))
        return length;
    if (tagLibMightOverflow(reader))
        return MpegHeaderLength{0, false, true};
    return std::nullopt;
}

}  // namespace platform
