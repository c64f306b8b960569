#include "platform/MpegFrames.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Enough for two frames of any kind, so a header can be confirmed by the one after it.
constexpr qsizetype SampleBytes = 4096;
// Counting reads the file in blocks this large.
constexpr qsizetype WalkBytes = 64 * 1024;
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

// The file through a buffer of its own, so looking at a header costs no read, and stepping from
// frame to frame reads the file in blocks. Reads are positioned (one call each): files are
// sampled at a few places, and calls into the system are what costs most here.
class Reader {
public:
    explicit Reader(const QString& path) : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
        struct stat info {};
        if (fd_ >= 0 && ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode))
            end_ = info.st_size;
    }
    ~Reader()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Nothing at or past the end is read (it becomes the start of the tags there).
    qint64 end() const { return end_; }
    void setEnd(qint64 end) { end_ = end; }
    void setBlockBytes(qsizetype bytes) { block_ = bytes; }

    // The `count` bytes at `pos`; null when they reach past the end or cannot be read.
    const uchar* at(qint64 pos, qsizetype count)
    {
        if (pos < 0 || pos + count > end_)
            return nullptr;
        if (pos < start_ || pos + count > start_ + buffer_.size()) {
            buffer_.resize(qsizetype(std::min<qint64>(std::max(block_, count), end_ - pos)));
            const ssize_t got = ::pread(fd_, buffer_.data(), size_t(buffer_.size()), off_t(pos));
            buffer_.resize(qsizetype(std::max<ssize_t>(got, 0)));
            start_ = pos;
            if (buffer_.size() < count)
                return nullptr;
        }
        return reinterpret_cast<const uchar*>(buffer_.constData()) + (pos - start_);
    }

private:
    int fd_;
    qint64 end_ = 0;
    qsizetype block_ = SampleBytes;
    QByteArray buffer_;
    qint64 start_ = 0;
};

// Moves the end of the reader before an ID3v1 tag and an APE tag in front of it or in its place.
// The last block of the file is read whole, so the frames before the tags come with it.
void skipTagsAtTheEnd(Reader& reader)
{
    const qint64 from = std::max<qint64>(0, reader.end() - SampleBytes);
    const uchar* tail = reader.at(from, reader.end() - from);
    if (!tail)
        return;
    qint64 end = reader.end();
    if (end - from >= 128 && std::equal(tail + (end - 128 - from), tail + (end - 125 - from), "TAG"))
        end -= 128;
    if (end - from >= 32) {
        const uchar* footer = tail + (end - 32 - from);
        if (std::equal(footer, footer + 8, "APETAGEX")) {
            const qint64 size = qFromLittleEndian<quint32>(footer + 12);  // items and footer
            const quint32 flags = qFromLittleEndian<quint32>(footer + 20);
            const qint64 whole = size + ((flags & 0x80000000u) ? 32 : 0);
            if (whole >= 32 && whole <= end)
                end -= whole;
        }
    }
    reader.setEnd(end);
}

// Where the audio starts: after the ID3v2 tags in front, sometimes more than one.
qint64 skipTagsAtTheStart(Reader& reader)
{
    qint64 pos = 0;
    while (const uchar* tag = reader.at(pos, 10)) {
        if (!std::equal(tag, tag + 3, "ID3") || tag[3] == 0xFF || tag[4] == 0xFF)
            break;
        if ((tag[6] | tag[7] | tag[8] | tag[9]) & 0x80)
            break;  // the size is sync-safe
        const qint64 size = (qint64(tag[6]) << 21) | (tag[7] << 14) | (tag[8] << 7) | tag[9];
        const bool footer = tag[5] & 0x10;
        pos += 10 + size + (footer ? 10 : 0);
    }
    return pos;
}

// The first frame at or after `from` (and before `limit`) whose header the next frame confirms,
// so that a stray 0xFF in a tag or in junk is not taken for a frame. With `stream`, only frames
// of that stream count.
std::optional<Frame> findFrame(Reader& reader, qint64 from, qint64 limit, const MpegFrameHeader* stream)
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

bool bitrateVaries(Reader& reader, const Frame& first)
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

std::optional<double> countedSeconds(Reader& reader, const Frame& first)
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

std::optional<double> countedSecondsWhenBitrateVaries(const QString& path)
{
    Reader reader(path);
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

}  // namespace platform
