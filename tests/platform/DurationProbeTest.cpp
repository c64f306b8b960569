#include "platform/DurationProbe.h"
#include "platform/MediaFileCheck.h"
#include "support/Fixtures.h"
#include "support/MediaFixtures.h"
#include "support/TableRows.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <taglib/audioproperties.h>
#include <taglib/fileref.h>

using platform::DurationProbe;
using namespace testing_support;

namespace {

// Bytes this process has read through the system so far, by any thread.
qint64 bytesReadByThisProcess()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Like mpegFrame(), silent and 24 ms long, at another Layer III bitrate: 3 bytes per kbit/s.
// MPEG-2 frames hold half the samples, at 24 kHz.
QByteArray silentFrame(int kbps, bool mpeg2 = false)
{
    static const QList<int> mpeg1Rates{32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static const QList<int> mpeg2Rates{8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    QByteArray frame(3 * kbps, '\0');
    frame.replace(0, 4, mpegFrame().left(4));
    if (mpeg2)
        frame[1] = char(0xF3);
    frame[2] = char((((mpeg2 ? mpeg2Rates : mpeg1Rates).indexOf(kbps) + 1) << 4) | 0x04);
    return frame;
}

// An ID3v2.3 tag whose one frame holds a picture, then padding.
QByteArray id3v2Tag(const QByteArray& picture)
{
    QByteArray body = QByteArray("\0image/jpeg\0\3\0", 15) + picture;
    QByteArray frame("APIC");
    frame.append(char(body.size() >> 24)).append(char(body.size() >> 16)).append(char(body.size() >> 8));
    frame.append(char(body.size())).append(2, '\0').append(body).append(200, '\0');
    QByteArray tag("ID3\3\0\0", 6);
    for (int shift : {21, 14, 7, 0})
        tag.append(char((frame.size() >> shift) & 0x7F));
    return tag + frame;
}

// An APEv2 tag with header and footer whose one item holds a picture.
QByteArray apeTag(const QByteArray& picture)
{
    const QByteArray item = le32(quint32(picture.size())) + le32(2) + QByteArray("Cover Art (Front)", 18) + picture;
    const auto block = [&](quint32 flags) {
        return QByteArray("APETAGEX") + le32(2000) + le32(quint32(item.size() + 32)) + le32(1) + le32(flags)
               + QByteArray(8, '\0');
    };
    return block(0xA0000000) + item + block(0x80000000);
}

class DurationProbeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        warmGStreamer();
    }
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

TEST_F(DurationProbeTest, MeasuresEveryKindOfFile)
{
    const QString tagged = path(QStringLiteral("tagged.mp3"));
    const QString misnamed = path(QStringLiteral("frames.wav"));
    const QString xing = path(QStringLiteral("xing.mp3"));
    const QString wav = path(QStringLiteral("tone.wav"));
    const QString au = path(QStringLiteral("tone.au"));
    const QString midi = path(QStringLiteral("note.mid"));
    const QString avi = path(QStringLiteral("clip.avi"));
    // Silent frames of 24 ms without a Xing header; the tag at the end is no audio.
    ASSERT_TRUE(writeMpegFrames(tagged, 125, Id3v1Fields{QStringLiteral("Title")}));
    ASSERT_TRUE(writeMpegFrames(misnamed, 50));
    ASSERT_TRUE(encodeMp3(xing, 2.0, true));
    ASSERT_TRUE(writeWavFile(wav, 1.25, 8000));
    ASSERT_TRUE(writeAuFile(au, 0.75, 8000));
    ASSERT_TRUE(writeMidiFile(midi, 1.5));
    ASSERT_TRUE(encodeAvi(avi, 0.8, QSize(64, 48)));

    const struct {
        QString file;
        double seconds;
        double tolerance;
    } cases[] = {{tagged, 3.0, 1e-9}, {misnamed, 1.2, 1e-3}, {xing, 2.0, 0.1}, {wav, 1.25, 1e-9},
                 {au, 0.75, 1e-3},    {midi, 1.5, 0.01},     {avi, 0.8, 1e-3}};
    for (const auto& c : cases)
        EXPECT_NEAR(DurationProbe::seconds(c.file), c.seconds, c.tolerance) << qPrintable(c.file);
}

// MIDI songs are timed from their own events: the tempo map over all tracks and the tick of the
// latest event, whatever the extension.
struct MidiCase {
    const char* name;
    QByteArray bytes;
    double seconds;
};
TABLE_ROW_PRINTS_ITS_NAME(MidiCase)

QByteArray noteOn(quint32 delta, char key)
{
    return midiEvent(delta, QByteArray("\x90", 1) + key + '\x64');
}

QByteArray noteOff(quint32 delta, char key)
{
    return midiEvent(delta, QByteArray("\x80", 1) + key + '\x40');
}

QByteArray rmid(const QByteArray& song)
{
    QByteArray out("RIFF");
    out += le32(quint32(4 + 8 + song.size())) + "RMIDdata" + le32(quint32(song.size())) + song;
    return out;
}

const QList<MidiCase>& midiCases()
{
    static const QByteArray oneSecond = midiSong(0, 480, {noteOn(0, 60) + noteOff(960, 60) + midiEndOfTrack(0)});
    // One beat at each tempo: 0.5 s, 0.25 s, 1 s, at 96 ticks a beat.
    static const QByteArray tempoChanges = midiSong(
        0, 96,
        {midiTempo(0, 500000) + noteOn(0, 60) + midiTempo(96, 250000) + midiTempo(96, 1000000) + noteOff(96, 60)
         + midiEndOfTrack(0)});
    static const QList<MidiCase> cases{
        {"default tempo", oneSecond, 1.0},
        {"tempo changes mid-song", tempoChanges, 1.75},
        // Two beats of 1 s, then 0.4 s beats to the note's end in the other track at tick 600.
        {"tempo in track 0 and the last note in track 1",
         midiSong(1, 120,
                  {midiTempo(0, 1000000) + midiTempo(240, 400000) + midiEndOfTrack(0),
                   noteOn(0, 60) + noteOff(600, 60) + midiEndOfTrack(0)}),
         3.2},
        // 25 frames of 40 ticks: 1,000 ticks a second; tempo does not count.
        {"time-code division", midiSong(0, 0xE728, {midiTempo(0, 250000) + noteOn(0, 60) + noteOff(2500, 60)
                                                    + midiEndOfTrack(0)}),
         2.5},
        // 30 frames of 4 ticks, 29.97 frames a second for "29".
        {"drop-frame time code", midiSong(0, 0xE304, {noteOn(0, 60) + noteOff(1200, 60) + midiEndOfTrack(0)}),
         1200 / (4 * 30000.0 / 1001)},
        // Notes after the first without their status byte, a 200-byte text and a 130-byte
        // system-exclusive message whose lengths take two bytes: 1.5 beats.
        {"running status and long meta and sysex events",
         midiSong(0, 480,
                  {midiEvent(0, QByteArray("\xFF\x01\x81\x48", 4) + QByteArray(200, 't'))
                   + midiEvent(0, QByteArray("\xF0\x81\x02", 3) + QByteArray(129, '\x01') + '\xF7')
                   + noteOn(0, 60) + midiEvent(0, QByteArray("\x40\x64", 2)) + midiEvent(480, QByteArray("\x3C\x00", 2))
                   + midiEvent(240, QByteArray("\x40\x00", 2)) + midiEndOfTrack(0)}),
         0.75},
        // Patterns one after another, each at its own tempo: 1 beat of 0.25 s, 2 of 0.5 s.
        {"format 2", midiSong(2, 480, {midiTempo(0, 250000) + noteOff(480, 60) + midiEndOfTrack(0),
                                       noteOn(0, 60) + noteOff(960, 60) + midiEndOfTrack(0)}),
         1.25},
        {"events after the end of track", midiSong(0, 480, {noteOn(0, 60) + midiEndOfTrack(480) + noteOff(480, 60)}),
         0.5},
        {"tempo 0 is the default", midiSong(0, 480, {midiTempo(0, 0) + noteOn(0, 60) + noteOff(960, 60)}), 1.0},
        {"RMID", rmid(oneSecond), 1.0},
        {"cut short", tempoChanges.left(tempoChanges.size() - 5), 0.0},
        {"no tracks", midiSong(1, 480, {}), 0.0},
    };
    return cases;
}

class MidiDuration : public ::testing::TestWithParam<MidiCase> {
protected:
    QTemporaryDir dir_;
};

TEST_P(MidiDuration, ComesFromTheSongsOwnEvents)
{
    ASSERT_TRUE(dir_.isValid());
    for (const QString& name : {QStringLiteral("song.mid"), QStringLiteral("song.mp3")}) {
        const QString file = dir_.filePath(name);
        ASSERT_TRUE(writeBytes(file, GetParam().bytes));
        EXPECT_NEAR(DurationProbe::seconds(file), GetParam().seconds, 1e-9) << qPrintable(name);
    }
}

INSTANTIATE_TEST_SUITE_P(Songs, MidiDuration, ::testing::ValuesIn(midiCases()),
                         testsupport::RowName{});

TEST_F(DurationProbeTest, HeadersAndDiscovererAgree)
{
    const QString xing = path(QStringLiteral("xing.mp3"));
    const QString wav = path(QStringLiteral("tone.wav"));
    ASSERT_TRUE(encodeMp3(xing, 1.0, true));
    ASSERT_TRUE(writeWavFile(wav, 1.0));
    for (const QString& file : {xing, wav}) {
        const auto headers = DurationProbe::fromHeaders(file);
        const auto discovered = DurationProbe::fromDiscoverer(file);
        ASSERT_TRUE(headers && discovered) << qPrintable(file);
        EXPECT_NEAR(*headers, *discovered, 0.03) << qPrintable(file);
    }
}

TEST_F(DurationProbeTest, CountsTheFramesWhenTheBitrateVaries)
{
    // Six seconds each, without a Xing header; the first frame's bitrate is far from the mean.
    const QByteArray largeFirst = silentFrame(320).repeated(10) + silentFrame(32).repeated(240);
    const QByteArray smallFirst = silentFrame(32).repeated(10) + silentFrame(320).repeated(240);
    const QByteArray mpeg2 = silentFrame(160, true).repeated(10) + silentFrame(8, true).repeated(240);
    // Pictures in the tags hold frames of the same stream, which are no part of the song.
    const QByteArray picture = silentFrame(128).repeated(20);
    const QString files[] = {path(QStringLiteral("large.mp3")), path(QStringLiteral("small.mp3")),
                             path(QStringLiteral("mpeg2.mp3")), path(QStringLiteral("tagged.mp3"))};
    ASSERT_TRUE(writeBytes(files[0], largeFirst));
    ASSERT_TRUE(writeBytes(files[1], smallFirst));
    ASSERT_TRUE(writeBytes(files[2], mpeg2));
    ASSERT_TRUE(writeBytes(files[3], id3v2Tag(picture) + largeFirst + apeTag(picture)
                                         + id3v1Block(Id3v1Fields{QStringLiteral("Title")})));
    for (const QString& file : files)
        EXPECT_NEAR(DurationProbe::seconds(file), 250 * MpegFrameSeconds, 1e-9) << qPrintable(file);
}

// A piece of a test file: bytes as they are, or zero bytes that take no room on the disk.
struct Piece {
    QByteArray bytes;
    qint64 zeros = 0;
    double seconds = 0;  // the audio in it
};

// About `bytes` of frames without a Xing header whose bitrate goes from 128 to 160 kbit/s and back.
Piece vbrFrames(qint64 bytes)
{
    const QByteArray pair = silentFrame(128) + silentFrame(160);
    const qint64 pairs = bytes / pair.size();
    return {pair.repeated(pairs), 0, double(2 * pairs) * MpegFrameSeconds};
}

// Frames for about this many seconds.
Piece vbrSeconds(double seconds)
{
    return vbrFrames(qint64(seconds / MpegFrameSeconds / 2) * (silentFrame(128).size() + silentFrame(160).size()));
}

Piece zeros(qint64 bytes)
{
    return {{}, bytes};
}

// An ID3v2 tag this long holding a picture (another song's cover where songs were joined).
Piece tagOf(qint64 bytes)
{
    QByteArray picture(bytes - id3v2Tag({}).size(), '\0');
    QRandomGenerator(11).fillRange(reinterpret_cast<quint32*>(picture.data()), picture.size() / 4);
    return {id3v2Tag(picture)};
}

bool writePieces(const QString& name, const QList<Piece>& pieces)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    qint64 size = 0;
    for (const Piece& piece : pieces) {
        if (!file.seek(size) || file.write(piece.bytes) != piece.bytes.size())
            return false;
        size += piece.bytes.size() + piece.zeros;
    }
    return file.resize(size) && file.flush();
}

// MPEG files whose frames are broken by non-audio: the play time is that of the frames there
// are, wherever the junk lies: inside the part counted frame by frame (its first 8 MiB), across
// its end or beyond, followed by frames again or not.
struct JunkCase {
    const char* name;
    std::function<QList<Piece>()> pieces;
    double tolerance;  // of the play time
};
TABLE_ROW_PRINTS_ITS_NAME(JunkCase)

constexpr qint64 KiB = 1024;
constexpr qint64 MiB = 1024 * KiB;
constexpr qint64 GiB = 1024 * MiB;

const QList<JunkCase>& junkCases()
{
    static const QList<JunkCase> cases{
        {"tag across the counted part, 24 MiB",
         [] { return QList{vbrFrames(8 * MiB - 100000), tagOf(300000), vbrFrames(16 * MiB - 200000)}; }, 0.02},
        {"tag across the counted part, 68 MiB",
         [] { return QList{vbrFrames(8 * MiB - 100000), tagOf(300000), vbrFrames(60 * MiB - 200000)}; }, 0.02},
        {"zeros across the counted part, 48 MiB",
         [] { return QList{vbrFrames(8 * MiB - 64 * KiB), zeros(256 * KiB), vbrFrames(40 * MiB - 192 * KiB)}; }, 0.02},
        {"1 MiB tag at 7 MiB, 16 MiB",
         [] { return QList{vbrFrames(7 * MiB), tagOf(MiB + KiB), vbrFrames(8 * MiB)}; }, 0.02},
        // Short enough to be counted whole.
        {"1 MiB tag at 7 MiB, 15 MiB",
         [] { return QList{vbrFrames(7 * MiB), tagOf(MiB + KiB), vbrFrames(7 * MiB)}; }, 1e-9},
        {"zeros in the counted part, 24 MiB",
         [] { return QList{vbrFrames(4 * MiB), zeros(MiB), vbrFrames(19 * MiB)}; }, 0.02},
        {"tag after the counted part, 24 MiB",
         [] { return QList{vbrFrames(12 * MiB), tagOf(300000), vbrFrames(12 * MiB - 300000)}; }, 0.02},
        {"zeros after the counted part, 32 MiB",
         [] { return QList{vbrFrames(16 * MiB), zeros(4 * MiB), vbrFrames(12 * MiB)}; }, 0.02},
        {"a song then zeros to 3 GiB", [] { return QList{vbrSeconds(180), zeros(3 * GiB)}; }, 1e-9},
        {"a long song then zeros to 1 GiB", [] { return QList{vbrFrames(20 * MiB), zeros(GiB)}; }, 0.02},
        {"long songs 1 GiB apart", [] { return QList{vbrFrames(12 * MiB), zeros(GiB), vbrFrames(12 * MiB)}; }, 0.02},
    };
    return cases;
}

class MpegWithJunk : public ::testing::TestWithParam<JunkCase> {
protected:
    QTemporaryDir dir_;
};

// Counting is bounded too: the frames are counted one by one in about 16 MiB at most.
TEST_P(MpegWithJunk, PlaysForItsFramesLength)
{
    const QList<Piece> pieces = GetParam().pieces();
    const QString file = dir_.filePath(QStringLiteral("song.mp3"));
    ASSERT_TRUE(writePieces(file, pieces));
    double seconds = 0;
    for (const Piece& piece : pieces)
        seconds += piece.seconds;
    const qint64 before = bytesReadByThisProcess();
    ASSERT_GE(before, 0) << "no read count for this process";
    EXPECT_NEAR(DurationProbe::seconds(file), seconds, seconds * GetParam().tolerance);
    EXPECT_LT(bytesReadByThisProcess() - before, 20 * MiB);
}

INSTANTIATE_TEST_SUITE_P(Placements, MpegWithJunk, ::testing::ValuesIn(junkCases()), testsupport::RowName());

TEST_F(DurationProbeTest, CountingFramesReadsABoundedPartOfAnyFile)
{
    // Six seconds of frames whose bitrate varies, without a Xing header.
    const QByteArray song = silentFrame(320).repeated(10) + silentFrame(32).repeated(240);
    // 48 MiB: 20 of frames at a high bitrate, then 28 of frames ten times as small.
    const int loud = (20 << 20) / 960;
    const int quiet = (28 << 20) / 96;
    const QByteArray longSong = silentFrame(320).repeated(loud) + silentFrame(32).repeated(quiet);
    const struct {
        QString name;
        QByteArray bytes;
        qint64 size;  // with the bytes again at the end, zero bytes between that take no room
        double seconds;
        double tolerance;
    } cases[] = {
        // The frames after gigabytes of junk are counted too, without reading the junk.
        {QStringLiteral("frames, junk, frames.mp3"), song, qint64(2) << 30, 12.0, 1e-9},
        // Reckoned from frames read all along it, not at the rate of its start.
        {QStringLiteral("long.mp3"), longSong, longSong.size(), (loud + quiet) * MpegFrameSeconds, 0.05},
    };
    for (const auto& c : cases) {
        const QString file = path(c.name);
        ASSERT_TRUE(c.size == c.bytes.size() ? writeBytes(file, c.bytes) : writeAtBothEnds(file, c.bytes, c.size));
        const qint64 before = bytesReadByThisProcess();
        ASSERT_GE(before, 0) << "no read count for this process";
        EXPECT_NEAR(DurationProbe::seconds(file), c.seconds, c.seconds * c.tolerance) << qPrintable(c.name);
        EXPECT_LT(bytesReadByThisProcess() - before, c.size / 2) << qPrintable(c.name);
        QFile::remove(file);
    }
}

TEST_F(DurationProbeTest, EncodedVariableBitrateAgreesWithItsXingCount)
{
    const QString xing = path(QStringLiteral("xing.mp3"));
    const QString plain = path(QStringLiteral("plain.mp3"));
    const QString tagged = path(QStringLiteral("tagged.mp3"));
    ASSERT_TRUE(encodeMp3(xing, 4.0, true, Mp3Bitrate::Variable));
    ASSERT_TRUE(encodeMp3(plain, 4.0, false, Mp3Bitrate::Variable));
    ASSERT_TRUE(writeBytes(tagged, id3v2Tag(QByteArray(500, 'x')) + readBytes(plain)));
    const auto counted = DurationProbe::fromHeaders(xing);
    ASSERT_TRUE(counted);
    EXPECT_NEAR(*counted, 4.0, 0.1);
    const double frameSeconds = 1152 / 44100.0;
    for (const QString& file : {plain, tagged})
        EXPECT_NEAR(DurationProbe::seconds(file), *counted, frameSeconds) << qPrintable(file);
}

TEST_F(DurationProbeTest, TagLibReadingThroughTheProbesReaderGivesWhatItsOwnFileGives)
{
    // Files whose play time TagLib's headers give (no frames counted): constant bitrates with and
    // without a Xing header, a variable one with it, frames between large tags at both ends, and
    // a WAV file.
    const QByteArray picture = silentFrame(128).repeated(20);
    const QString cbr = path(QStringLiteral("cbr.mp3"));
    const QString cbrXing = path(QStringLiteral("cbr xing.mp3"));
    const QString vbrXing = path(QStringLiteral("vbr xing.mp3"));
    const QString tagged = path(QStringLiteral("tagged.mp3"));
    const QString wav = path(QStringLiteral("tone.wav"));
    ASSERT_TRUE(encodeMp3(cbr, 3.0, false));
    ASSERT_TRUE(encodeMp3(cbrXing, 3.0, true));
    ASSERT_TRUE(encodeMp3(vbrXing, 3.0, true, Mp3Bitrate::Variable));
    ASSERT_TRUE(writeBytes(tagged, id3v2Tag(picture) + silentFrame(64).repeated(300) + apeTag(picture)
                                       + id3v1Block(Id3v1Fields{QStringLiteral("Title")})));
    ASSERT_TRUE(writeWavFile(wav, 1.3, 11025));
    for (const QString& file : {cbr, cbrXing, vbrXing, tagged, wav}) {
        const TagLib::FileRef own(QFile::encodeName(file).constData(), true, TagLib::AudioProperties::Accurate);
        ASSERT_FALSE(own.isNull()) << qPrintable(file);
        EXPECT_EQ(DurationProbe::fromHeaders(file), own.audioProperties()->lengthInMilliseconds() / 1000.0)
            << qPrintable(file);
    }
}

TEST_F(DurationProbeTest, ZeroForWhatCannotBeMeasured)
{
    const QString broken = path(QStringLiteral("broken.mp3"));
    const QString brokenVideo = path(QStringLiteral("broken.avi"));
    ASSERT_TRUE(writeBytes(broken, QByteArray("no song\n").repeated(100)));
    ASSERT_TRUE(writeBytes(brokenVideo, QByteArray("RIFF\0\0\0\0AVI ", 12)));
    for (const QString& file : {broken, brokenVideo, path(QStringLiteral("missing.mp3")), path(QString())})
        EXPECT_EQ(DurationProbe::seconds(file), 0.0) << qPrintable(file);
}

TEST_F(DurationProbeTest, FilesThatBreakGStreamerAreRefusedAtOnce)
{
    QList<BrokenFile> refused = midiFilesGStreamerFailsOn();
    refused += apeTaggedFilesGStreamerAbortsOn();
    refused += id3v2TagRunsGStreamerNests();
    for (const BrokenFile& file : refused) {
        // Whatever the name: GStreamer goes by the content.
        for (const QString& extension : {QStringLiteral("mid"), QStringLiteral("mp3"), QStringLiteral("avi")}) {
            const QString name = path(QStringLiteral("refused.") + extension);
            ASSERT_TRUE(writeBytes(name, file.bytes));
            EXPECT_FALSE(platform::safeForGStreamer(name)) << qPrintable(file.name);
            // Handed to GStreamer, the APE-tagged files would abort this process: the same check
            // refuses all of them before it.
            EXPECT_EQ(DurationProbe::seconds(name), 0.0) << qPrintable(file.name);
        }
    }

    // The same structures whole are measured.
    const QString midi = path(QStringLiteral("note.mid"));
    ASSERT_TRUE(writeMidiFile(midi, 1.0));
    EXPECT_TRUE(platform::safeForGStreamer(midi));
    EXPECT_NEAR(DurationProbe::seconds(midi), 1.0, 0.01);
    QList<BrokenFile> measured = apeTaggedFilesThatPlay();
    measured += {QStringLiteral("3 ID3v2 tags in a row"), mpegAudioBehindId3v2Tags(3)};
    for (const BrokenFile& file : measured) {
        const QString name = path(QStringLiteral("tagged.mp3"));
        ASSERT_TRUE(writeBytes(name, file.bytes));
        EXPECT_TRUE(platform::safeForGStreamer(name)) << qPrintable(file.name);
        EXPECT_NEAR(DurationProbe::seconds(name), 50 * MpegFrameSeconds, 1e-9) << qPrintable(file.name);
    }
}

TEST_F(DurationProbeTest, LargeFilesOfJunkAreNeverReadWhole)
{
    // Sparse: 512 MB of zero bytes that take no room. TagLib alone searches such an MP3 for
    // frames byte by byte, for most of a minute.
    constexpr qint64 Size = qint64(512) << 20;
    const auto sparse = [&](const QString& name, const QByteArray& head) {
        const QString file = path(name);
        EXPECT_TRUE(writeBytes(file, head));
        EXPECT_TRUE(QFile::resize(file, Size));
        return file;
    };
    // A track of zero bytes steps as empty meta events of four bytes, so the song would be walked
    // whole; two stray bytes follow it.
    QByteArray midiHeader = midiSong(0, 480, {QByteArray()});
    qToBigEndian(quint32(Size - midiHeader.size() - 2), midiHeader.data() + midiHeader.size() - 4);
    const QString midi = sparse(QStringLiteral("song then zero.mid"), midiHeader);
    const QString files[] = {sparse(QStringLiteral("zero.mp3"), {}), sparse(QStringLiteral("zero.wav"), {}),
                             sparse(QStringLiteral("zero.mid"), {}),
                             sparse(QStringLiteral("frames then zero.mp3"), mpegFrame().repeated(20)), midi};
    for (const QString& file : files) {
        const qint64 before = bytesReadByThisProcess();
        DurationProbe::seconds(file);
        ASSERT_GE(before, 0) << "no read count for this process";
        // A few blocks at the start and the end, and what GStreamer reads; searched for frames
        // (or walked event by event), the file is read whole several times over.
        EXPECT_LT(bytesReadByThisProcess() - before, Size) << qPrintable(file);
    }
    EXPECT_FALSE(platform::safeForGStreamer(midi));
}

TEST_F(DurationProbeTest, TheDiscovererIsGivenUpAfterItsTimeOut)
{
    const QString file = path(QStringLiteral("stuck.hang"));
    ASSERT_TRUE(writeBytes(file, HangGate::hangingFileBytes()));
    HangGate::close();
    QElapsedTimer clock;
    clock.start();
    // The gate stays closed until the call returns or is called hung: an answer while it is
    // closed is one the probe gave up waiting for.
    auto measuring = std::async(std::launch::async, [&file] {
        return DurationProbe::fromDiscoverer(file, std::chrono::milliseconds(300));
    });
    const bool gaveUp = measuring.wait_for(std::chrono::milliseconds(EngineHangMs)) == std::future_status::ready;
    const qint64 elapsed = clock.elapsed();
    HangGate::open();  // lets the abandoned call end
    ASSERT_TRUE(gaveUp);
    EXPECT_FALSE(measuring.get());
    EXPECT_GE(elapsed, 300);

    // The next file is measured as ever.
    const QString wav = path(QStringLiteral("tone.wav"));
    ASSERT_TRUE(writeWavFile(wav, 0.5));
    EXPECT_NEAR(DurationProbe::fromDiscoverer(wav).value_or(0), 0.5, 1e-3);
}

}  // namespace
