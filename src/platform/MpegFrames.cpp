#include "platform/MpegFrames.h"

#include "platform/FileBlocks.h"

#include <algorithm>

namespace platform {

namespace {

// Enough for two frames of any kind, so a header can be confirmed by the one after it.
constexpr qsizetype SampleBytes = 4096;
// Counting reads the file in blocks this large.
constexpr qsizetype WalkBytes = 64 * 1024;
// How far from the start and from the end of the audio a frame must show, so that TagLib's
// search for the first and the last frame stays short (it steps through junk byte by byte).
constexpr qint64 FrameSearchBytes = 128 * 1024;
// Besides the start, frames are sampled a third and two thirds in and near the end.
constexpr int SamplePlaces = 3;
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

// Where the audio starts: after the ID3v2 tags in front, sometimes more than one.
qint64 skipTagsAtTheStart(FileBlocks& reader)
{
    qint64 pos = 0;
    while (const auto tagEnd = id3v2TagEnd(reader, pos))
        pos = *tagEnd;
    return pos;
}

// The first frame at or after `from` (and before `limit`) whose header the next frame confirms,
// so that a stray 0xFF in a tag or in junk is not taken for a frame. With `stream`, only frames
// of that stream count.
std::optional<Frame> findFrame(FileBlocks& reader, qint64 from, qint64 limit, const MpegFrameHeader* stream)
{
    for (qint64 pos = from; pos < limit; ++pos) {
        const uchar* bytes = reader.at(pos, 4);
        if (!bytes)
            return std::nullopt;
        if (bytes[0] != 0xFF)
            continue;
        const auto header = MpegFrameHeader::parse(bytes);
        if (!header || (stream && !header->sameStream(*stream)))
            continue;
        const qint64 next = pos + header->frameBytes;
        if (next == reader.end())
            return Frame{pos, *header};
        if (const uchar* nextBytes = reader.at(next, 4)) {
            const auto nextHeader = MpegFrameHeader::parse(nextBytes);
            if (nextHeader && nextHeader->sameStream(*header))
                return Frame{pos, *header};
        }
    }
    return std::nullopt;
}

bool bitrateVaries(FileBlocks& reader, const Frame& first)
{
    const MpegFrameHeader& stream = first.header;
    const qint64 span = reader.end() - first.offset;
    for (int place = 0; place <= SamplePlaces; ++place) {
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

std::optional<double> countedSeconds(FileBlocks& reader, const Frame& first)
{
    const MpegFrameHeader& stream = first.header;
    reader.setBlockBytes(WalkBytes);
    qint64 frames = 0;
    qint64 pos = first.offset;
    while (const uchar* bytes = reader.at(pos, 4)) {
        const auto header = MpegFrameHeader::parse(bytes);
        if (header && header->sameStream(stream)) {
            if (pos + header->frameBytes > reader.end())
                break;  // cut short; decoders drop it
            ++frames;
            pos += header->frameBytes;
            continue;
        }
        // Something that is no frame of this stream: go on at the next frame after it.
        const auto next = findFrame(reader, pos + 1, reader.end(), &stream);
        if (!next)
            break;
        pos = next->offset;
    }
    if (frames == 0)
        return std::nullopt;
    return double(frames) * stream.samplesPerFrame / stream.sampleRate;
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
    const qint64 begin = skipTagsAtTheStart(reader);
    if (begin >= reader.end())
        return std::nullopt;
    const auto first = findFrame(reader, begin, reader.end(), nullptr);
    if (!first || !bitrateVaries(reader, *first))
        return std::nullopt;
    return countedSeconds(reader, *first);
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

}  // namespace platform
