#include "platform/DurationProbe.h"
#include "platform/FileBlocks.h"
#include "platform/MpegFrames.h"
#include "support/Fixtures.h"
#include "support/MediaFixtures.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <taglib/fileref.h>
#include <taglib/mpegproperties.h>

using namespace testing_support;

namespace {

// What TagLib itself says of the file, opened by its own name.
struct TagLibSays {
    int milliseconds = -1;
    bool vbrHeader = false;
};

TagLibSays tagLibOn(const QString& path)
{
    const TagLib::FileRef ref(QFile::encodeName(path).constData(), true, TagLib::AudioProperties::Accurate);
    const auto* mpeg = ref.isNull() ? nullptr : dynamic_cast<const TagLib::MPEG::Properties*>(ref.audioProperties());
    if (!mpeg)
        return {};
    return {mpeg->lengthInMilliseconds(), mpeg->xingHeader() != nullptr};
}

// Checks our figure against TagLib's for the file, which must not have been left to TagLib.
void expectTagLibsFigure(const QString& path)
{
    const TagLibSays tagLib = tagLibOn(path);
    ASSERT_GE(tagLib.milliseconds, 0) << "TagLib does not read " << qPrintable(path) << " as MPEG audio";
    platform::FileBlocks file(path);
    const auto ours = platform::mpegHeaderLength(file);
    ASSERT_TRUE(ours.has_value()) << "left to TagLib: " << qPrintable(path);
    EXPECT_EQ(ours->milliseconds, tagLib.milliseconds) << qPrintable(path);
    EXPECT_EQ(ours->vbrHeader, tagLib.vbrHeader) << qPrintable(path);
}

// A stream of frames as encoders write them (layer I frames counted in four-byte slots, which
// TagLib reckons otherwise), silent or of random bytes.
struct Stream {
    int version = 1;     // 1, 2, or 25 for MPEG-2.5
    int layer = 3;
    int rateIndex = 0;   // 0: 44.1, 22.05 or 11.025 kHz by version; 1: 48 kHz and so on
    bool mono = false;
    QList<int> bitrateIndexes{9};  // repeated in turn
    int frames = 200;
    bool noisy = false;  // random bytes, so false syncs turn up inside frames
};

QByteArray frames(const Stream& stream)
{
    const int versionBits = stream.version == 1 ? 3 : stream.version == 2 ? 2 : 0;
    // With a CRC for MPEG-1 layer I: without, its header starts FF FF, never taken for a frame.
    const int noCrc = stream.version == 1 && stream.layer == 1 ? 0 : 1;
    QRandomGenerator random(7);
    QByteArray out;
    for (int i = 0; i < stream.frames; ++i) {
        const int index = stream.bitrateIndexes[i % stream.bitrateIndexes.size()];
        const bool padded = i % 3 == 1;
        const uchar header[4] = {0xFF, uchar(0xE0 | (versionBits << 3) | ((4 - stream.layer) << 1) | noCrc),
                                 uchar((index << 4) | (stream.rateIndex << 2) | (padded ? 2 : 0)),
                                 uchar(stream.mono ? 0xC0 : 0x00)};
        // The frame's length as the standard has it (our frame counter's reading).
        const auto parsed = platform::MpegFrameHeader::parse(header);
        QByteArray frame(parsed ? parsed->frameBytes : 4, '\0');
        if (stream.noisy) {
            for (char& c : frame)
                c = char(random.bounded(256));
        }
        std::memcpy(frame.data(), header, 4);
        out += frame;
    }
    return out;
}

QByteArray be32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The first frame carries a Xing or "Info" header (frame count and byte count) or a VBRI one.
QByteArray withVbrHeader(QByteArray audio, const QByteArray& kind, quint32 frameCount)
{
    QByteArray header;
    if (kind == "VBRI")
        header = "VBRI" + QByteArray("\0\1\0\0\0\0", 6) + be32(quint32(audio.size())) + be32(frameCount)
                 + QByteArray(14, '\0');
    else
        header = kind + be32(3) + be32(frameCount) + be32(quint32(audio.size()));
    audio.replace(36, header.size(), header);
    return audio;
}

QByteArray id3v2(int bodyBytes, bool footer)
{
    QByteArray size;
    for (int shift : {21, 14, 7, 0})
        size.append(char((bodyBytes >> shift) & 0x7F));
    const QByteArray body = QByteArray("TIT2\0\0\0\5\0\0\0Song", 15) + QByteArray(bodyBytes - 15, '\0');
    QByteArray tag = QByteArray("ID3\4\0", 5) + char(footer ? 0x10 : 0) + size + body;
    if (footer)
        tag += QByteArray("3DI\4\0\x10", 6) + size;
    return tag;
}

QByteArray apeTag()
{
    const QByteArray item = le32(4) + le32(0) + QByteArray("Title", 6) + "Song";
    const auto block = [&](quint32 flags) {
        return QByteArray("APETAGEX") + le32(2000) + le32(quint32(item.size() + 32)) + le32(1) + le32(flags)
               + QByteArray(8, '\0');
    };
    return block(0xA0000000) + item + block(0x80000000);
}

struct LengthCase {
    const char* name;
    std::function<QByteArray()> bytes;
};

QByteArray id3v1()
{
    return id3v1Block(Id3v1Fields{QStringLiteral("Title")});
}

const QList<LengthCase>& lengthCases()
{
    static const QList<LengthCase> cases{
        {"Cbr", [] { return frames({}); }},
        {"CbrWithInfoHeader", [] { return withVbrHeader(frames({}), "Info", 200); }},
        {"VbrWithXingHeader", [] { return withVbrHeader(frames({.bitrateIndexes{9, 5, 13}}), "Xing", 200); }},
        {"VbrWithVbriHeader", [] { return withVbrHeader(frames({.bitrateIndexes{9, 5, 13}}), "VBRI", 200); }},
        {"VbrWithoutHeader", [] { return frames({.bitrateIndexes{9, 5, 13, 2}}); }},
        {"XingHeaderClaimingFewerFrames", [] { return withVbrHeader(frames({}), "Xing", 150); }},
        {"Mpeg2Layer3Mono", [] { return frames({.version = 2, .mono = true, .bitrateIndexes{4}}); }},
        {"Mpeg25Layer3", [] { return frames({.version = 25, .rateIndex = 2, .bitrateIndexes{6}}); }},
        {"Mpeg1Layer2", [] { return frames({.layer = 2, .bitrateIndexes{10}}); }},
        {"Mpeg2Layer2", [] { return frames({.version = 2, .layer = 2, .rateIndex = 1, .bitrateIndexes{8}}); }},
        {"Mpeg1Layer1", [] { return frames({.layer = 1, .rateIndex = 1, .bitrateIndexes{4}}); }},
        {"Mpeg1Layer1PaddedLastFrame",
         [] { return frames({.layer = 1, .rateIndex = 1, .bitrateIndexes{1}, .frames = 197}); }},
        {"Mpeg2Layer1Mono", [] { return frames({.version = 2, .layer = 1, .mono = true, .bitrateIndexes{6}}); }},
        {"Id3v2TagInFront", [] { return id3v2(3000, false) + frames({}); }},
        {"Id3v2TagWithFooter", [] { return id3v2(3000, true) + frames({}); }},
        {"Id3v2TagTwice", [] { return id3v2(500, false) + id3v2(800, false) + frames({}); }},
        {"Id3v2TagWithPaddingBeforeXing", [] { return id3v2(9000, false) + withVbrHeader(frames({}), "Xing", 200); }},
        {"Id3v1TagAtTheEnd", [] { return frames({}) + id3v1(); }},
        {"ApeTagAtTheEnd", [] { return frames({}) + apeTag(); }},
        {"ApeAndId3v1Tags", [] { return id3v2(200, false) + frames({}) + apeTag() + id3v1(); }},
        {"JunkBeforeTheFirstFrame", [] { return QByteArray(777, 'j') + frames({}); }},
        {"JunkWithTagNameBeforeTheFirstFrame", [] { return QByteArray(50, 'j') + id3v2(400, false) + frames({}); }},
        {"JunkAfterTheLastFrame", [] { return frames({}) + QByteArray(300, 'j'); }},
        {"TruncatedLastFrame", [] { return frames({}).chopped(100) + id3v1(); }},
        {"FalseSyncEarly", [] { return QByteArray("\xFF\xFB\x90\x00", 4) + QByteArray(60, '\0') + frames({}); }},
        {"NoisyFramesWithFalseSyncs", [] { return frames({.frames = 300, .noisy = true}) + id3v1(); }},
        {"NoisyVbrWithXing",
         [] { return withVbrHeader(frames({.bitrateIndexes{3, 11}, .noisy = true}), "Xing", 200); }},
        {"NoFrameAtAll", [] { return QByteArray(20000, 'x') + id3v1(); }},
    };
    return cases;
}

class MpegHeaderLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(MpegHeaderLength, IsTheFigureTagLibGives)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("song.mp3"));
    ASSERT_TRUE(writeBytes(path, GetParam().bytes()));
    expectTagLibsFigure(path);
}

INSTANTIATE_TEST_SUITE_P(Files, MpegHeaderLength, ::testing::ValuesIn(lengthCases()),
                         [](const ::testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.name); });

// Lengths too long for TagLib's int of milliseconds, which it converts regardless: such a file
// is never left to TagLib, and its frames are counted instead, whatever it is named.
TEST(MpegHeaderLengthTooLongForAnInt, IsCountedInstead)
{
    QTemporaryDir dir;
    warmGStreamer();
    // 8 kbit/s MPEG-2.5 frames at both ends of 2.5 GB, which take no room between them.
    const QByteArray slow = frames({.version = 25, .rateIndex = 2, .bitrateIndexes{1}});
    const struct {
        const char* name;
        QByteArray head;
        qint64 size;
        double seconds;
    } cases[] = {
        {"Xing header claiming 2^32 - 1 frames", withVbrHeader(frames({}), "Xing", 0xFFFFFFFF), 0,
         200 * 1152 / 44100.0},
        {"no header, frames 2.5 GB apart", slow, qint64(2500) * 1000 * 1000, 2 * 200 * 576 / 8000.0},
        // A file whose first frame lies further in than this code follows TagLib.
        {"that Xing header behind a 300 KB tag", id3v2(300000, false) + withVbrHeader(frames({}), "Xing", 0xFFFFFFFF),
         0, 200 * 1152 / 44100.0},
    };
    for (const auto& c : cases) {
        for (const char* name : {"song.mp3", "song.mp2"}) {
            const QString path = dir.filePath(QString::fromLatin1(name));
            ASSERT_TRUE(c.size == 0 ? writeBytes(path, c.head) : writeAtBothEnds(path, c.head, c.size));
            platform::FileBlocks file(path);
            const auto length = platform::mpegHeaderLength(file);
            EXPECT_TRUE(length && length->tooLong) << c.name;
            EXPECT_NEAR(platform::DurationProbe::seconds(path), c.seconds, 1e-9) << c.name << ", " << name;
            QFile::remove(path);
        }
    }
}

// Songs as an encoder writes them, and files whose APE tags GStreamer plays.
TEST(MpegHeaderLengthOfEncodedSongs, IsTheFigureTagLibGives)
{
    QTemporaryDir dir;
    warmGStreamer();
    for (const bool xing : {false, true}) {
        for (const Mp3Bitrate bitrate : {Mp3Bitrate::Constant, Mp3Bitrate::Variable}) {
            const QString path = dir.filePath(QStringLiteral("song %1 %2.mp3").arg(xing).arg(int(bitrate)));
            ASSERT_TRUE(encodeMp3(path, 2.0, xing, bitrate));
            expectTagLibsFigure(path);
        }
    }
    for (const BrokenFile& file : apeTaggedFilesThatPlay()) {
        const QString path = dir.filePath(file.name);
        ASSERT_TRUE(writeBytes(path, file.bytes));
        expectTagLibsFigure(path);
    }
}

}  // namespace
