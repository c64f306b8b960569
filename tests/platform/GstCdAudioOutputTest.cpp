// The CD device's real sound into a fake sink that keeps to the clock, over a generated image.

#include "platform/CdCommandInterpreter.h"
#include "platform/GstCdAudioOutput.h"
#include "platform/GstLetGo.h"
#include "platform/GstMediaControl.h"
#include "support/CdFixtures.h"
#include "support/HeardAudioSink.h"
#include "support/MediaFixtures.h"

#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace testing_support;

namespace {

TEST(GstCdAudioOutputTest, PlaysInRealTimeFreezesOnStopAndEndsWithTheDisc)
{
    useFakeAudioSinkUnlessSet();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString cue = writeCdImage(dir.path(), threeTrackDisc());
    ASSERT_FALSE(cue.isEmpty());
    platform::CdCommandInterpreter device([&cue](QChar) { return cue; },
                                          [] { return std::make_unique<platform::GstCdAudioOutput>(); });
    auto position = [&device] {
        QString reply;
        EXPECT_EQ(device.send(QStringLiteral("status cdr position"), &reply), 0);
        return reply;
    };
    ASSERT_EQ(device.send(QStringLiteral("open D:\\ Type cdaudio alias cdr wait shareable"), nullptr), 0);

    ASSERT_EQ(device.send(QStringLiteral("play cdr"), nullptr), 0);
    EXPECT_TRUE(waitUntil([&] { return position() >= QStringLiteral("01:00:00:30"); }, EngineHangMs)) << position().toStdString();
    ASSERT_EQ(device.send(QStringLiteral("stop cdr wait"), nullptr), 0);
    EXPECT_FALSE(device.isPlaying());
    const QString stopped = position();
    EXPECT_GT(stopped, QStringLiteral("01:00:00:00"));
    EXPECT_LT(stopped, QStringLiteral("02:00:00:00"));
    processEventsFor(300);
    EXPECT_EQ(position(), stopped);

    // The last track lasts 20 frames and ends by itself.
    ASSERT_EQ(device.send(QStringLiteral("seek cdr to 3"), nullptr), 0);
    ASSERT_EQ(device.send(QStringLiteral("play cdr"), nullptr), 0);
    EXPECT_TRUE(device.isPlaying());
    EXPECT_TRUE(waitUntil(
        [&] {
            position();
            return !device.isPlaying();
        },
        EngineHangMs));
    EXPECT_EQ(position(), QStringLiteral("03:00:00:20"));

    // Closing while the sound runs silences it and ends the reader at once.
    ASSERT_EQ(device.send(QStringLiteral("seek cdr to 1"), nullptr), 0);
    ASSERT_EQ(device.send(QStringLiteral("play cdr"), nullptr), 0);
    ASSERT_EQ(device.send(QStringLiteral("close cdr"), nullptr), 0);
    EXPECT_FALSE(device.isPlaying());
}

TEST(GstCdAudioOutputTest, ADiscThatCannotBeReadEndsTheSoundWhereItStarted)
{
    useFakeAudioSinkUnlessSet();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    platform::GstCdAudioOutput output;
    ASSERT_TRUE(output.start(dir.filePath(QStringLiteral("gone.cue")), {{0, 150}}));
    EXPECT_TRUE(waitUntil([&output] { return output.finished(); }, EngineHangMs));
    EXPECT_EQ(output.playedSectors(), 0);
    output.stop();
}

// Each start builds a pipeline of its own; none outlives its sound.
TEST(GstCdAudioOutputTest, NothingOfAStoppedSoundStaysAlive)
{
    HeardAudioSink heard(HeardAudioSink::Plain);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString cue = writeCdImage(dir.path(), threeTrackDisc());
    ASSERT_FALSE(cue.isEmpty());
    platform::GstCdAudioOutput::Options options;
    options.audioSink = QStringLiteral("auto");  // picks the counted sink
    options.realTime = false;
    platform::GstCdAudioOutput output(options);
    ASSERT_TRUE(output.start(cue, {{0, 20}}));
    EXPECT_TRUE(waitUntil([&output] { return output.finished(); }, EngineHangMs));
    EXPECT_GT(HeardAudioSink::heard().buffers, 0);
    output.stop();
    EXPECT_EQ(HeardAudioSink::alive(), 0);
}

// A start whose first read waits, as on a drive that does not answer for a while. Once the read
// comes back the track is heard from its start at once, not after a silence as long as the wait.
// The device keeps time from when the format reached it, as the sound server's sink does.
TEST(GstCdAudioOutputTest, AStartThatWaitedForTheDiscIsHeardAtOnceFromItsStart)
{
    HeardAudioSink heard(HeardAudioSink::Device);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString cue = writeCdImage(dir.path(), threeTrackDisc());
    ASSERT_FALSE(cue.isEmpty());
    static Gate drive;
    platform::GstCdAudioOutput::Options options;
    options.audioSink = QStringLiteral("auto");  // picks the device
    options.beforeRead = [](int) { drive.pass(); };
    // Far longer than a loaded machine takes from the read to the sound, so a sound placed after
    // the wait cannot pass for one heard at once.
    constexpr int HoldMs = 6000;
    constexpr double MostSilence = HoldMs / 2000.0;

    platform::GstCdAudioOutput output(options);
    drive.close();
    ASSERT_TRUE(output.start(cue, {{0, 150}}));
    ASSERT_TRUE(waitUntil([] { return drive.waiting() == 1; }, EngineHangMs));
    processEventsFor(HoldMs);
    drive.open();
    ASSERT_TRUE(waitUntil([] { return HeardAudioSink::heard().sounded; }, EngineHangMs));
    const HeardAudioSink::Heard first = HeardAudioSink::heard();
    EXPECT_LT(first.silenceBeforeSound, MostSilence);
    EXPECT_EQ(first.firstTimestamp, 0.0);
    EXPECT_NEAR(first.loudestArrived, cdImageSample(1) / 32768.0, 0.001);  // track 1
    EXPECT_TRUE(waitUntil([&output] { return output.finished(); }, EngineHangMs));
    EXPECT_EQ(output.playedSectors(), 150);
    output.stop();
}

// A drive that stops answering holds the reader in its read. Stopping and dropping the sound
// return while it waits and silence it at once; a new start from the same disc reads only once
// that reader has ended, then plays.
TEST(GstCdAudioOutputTest, NothingWaitsForAReadThatDoesNotReturn)
{
    HeardAudioSink heard(HeardAudioSink::Plain);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString cue = writeCdImage(dir.path(), threeTrackDisc());
    ASSERT_FALSE(cue.isEmpty());
    static Gate drive;  // reads from the second buffer on wait while it is closed
    platform::GstCdAudioOutput::Options options;
    options.audioSink = QStringLiteral("auto");  // picks the counted sink
    options.realTime = false;
    options.beforeRead = [](int sector) {
        if (sector >= platform::GstCdAudioOutput::SectorsPerBuffer)
            drive.pass();
    };

    platform::GstCdAudioOutput output(options);
    drive.close();
    ASSERT_TRUE(output.start(cue, {{0, 150}}));
    ASSERT_TRUE(waitUntil([] { return drive.waiting() == 1; }, EngineHangMs));
    output.stop();
    EXPECT_EQ(drive.waiting(), 1);
    EXPECT_EQ(HeardAudioSink::alive(), 0);

    ASSERT_TRUE(output.start(cue, {{0, 20}}));
    processEventsFor(200);
    EXPECT_FALSE(output.finished());
    EXPECT_EQ(output.playedSectors(), 0);
    EXPECT_EQ(drive.waiting(), 1);
    drive.open();
    EXPECT_TRUE(waitUntil([&output] { return output.finished(); }, EngineHangMs));
    EXPECT_EQ(output.playedSectors(), 20);

    drive.close();
    auto dropped = std::make_unique<platform::GstCdAudioOutput>(options);
    ASSERT_TRUE(dropped->start(cue, {{0, 150}}));
    ASSERT_TRUE(waitUntil([] { return drive.waiting() == 1; }, EngineHangMs));
    dropped.reset();
    EXPECT_EQ(drive.waiting(), 1);
    drive.open();
    output.stop();
    platform::GstMediaControl::waitForPipelinesLetGo();
    EXPECT_EQ(HeardAudioSink::alive(), 0);
}

// Several starts from one disc wait while an earlier reader sits in a read: once it ends, only one
// of them reads the disc, however many were waiting.
TEST(GstCdAudioOutputTest, StartsWaitingForADiscReadItOneAtATime)
{
    useFakeAudioSinkUnlessSet();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString cue = writeCdImage(dir.path(), threeTrackDisc());
    ASSERT_FALSE(cue.isEmpty());
    // The earlier reader waits in its first read of track 1; the later ones in their first read
    // of track 2, where they are counted.
    constexpr int Track2 = 150;
    static Gate earlier, later;
    static std::atomic<int> laterReaders{0};
    platform::GstCdAudioOutput::Options options;
    options.realTime = false;
    options.beforeRead = [](int sector) {
        if (sector == 0) {
            earlier.pass();
        } else if (sector == Track2) {
            ++laterReaders;
            later.pass();
        }
    };
    constexpr int Rounds = 40;
    constexpr int Waiting = 8;
    int most = 0;
    for (int round = 0; round < Rounds; ++round) {
        laterReaders = 0;
        earlier.close();
        later.close();
        platform::GstCdAudioOutput first(options);
        ASSERT_TRUE(first.start(cue, {{0, Track2}}));
        ASSERT_TRUE(waitUntil([] { return earlier.waiting() == 1; }, EngineHangMs));
        std::vector<std::unique_ptr<platform::GstCdAudioOutput>> starts;
        for (int i = 0; i < Waiting; ++i) {
            starts.push_back(std::make_unique<platform::GstCdAudioOutput>(options));
            ASSERT_TRUE(starts.back()->start(cue, {{Track2, 75}}));
        }
        processEventsFor(20);  // their readers wait for the disc
        first.stop();
        earlier.open();
        ASSERT_TRUE(waitUntil([] { return later.waiting() >= 1; }, EngineHangMs));
        processEventsFor(50);  // time for a second reader to get as far
        for (auto& start : starts)
            start->stop();
        later.open();
        ASSERT_TRUE(waitUntil([&] { return !platform::letgo::busy(cue.toUtf8()); }, EngineHangMs));
        most = std::max(most, laterReaders.load());
    }
    EXPECT_EQ(most, 1) << "readers of the disc at once";
}

}  // namespace
