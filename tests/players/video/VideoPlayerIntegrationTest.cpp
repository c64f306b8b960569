// The video window over the real engine (fake audio sink, clips made here): the length is known
// before Play, frames of the clip's size are painted in the window's area, the end of a clip
// starts the next row, nothing more plays after the last row, and Next steps over files that
// cannot be played without keeping the window waiting.

#include "players/video/VideoFixture.h"

#include "platform/GstMediaControl.h"
#include "platform/VideoWidget.h"
#include "support/Fixtures.h"
#include "support/HeardAudioSink.h"
#include "support/MediaFixtures.h"
#include "support/ResumeChecks.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <sys/stat.h>

using namespace testing_support;

namespace {

class VideoPlayerIntegrationTest : public VideoEnv {
protected:
    void SetUp() override
    {
        useFakeAudioSinkUnlessSet();
        VideoEnv::SetUp();
        // The video window's own control is a real one; the clips run as fast as they decode.
        app::services().makeMediaControl = [] {
            platform::GstMediaControl::Options options;
            options.realTime = false;
            return std::make_unique<platform::GstMediaControl>(options);
        };
    }

    // Opens the window on `clip` alone, plays it past its first second and pauses it.
    void pausedPastTheFirstSecond(const QString& clip)
    {
        FrmVideoPlayer& window = *new FrmVideoPlayer;
        video = &window;
        window.show();
        window.List1->setItems({clip});
        window.Sort_Short_Filenames();
        window.List1->setListIndex(0);
        window.mnuPlayClick();
        ASSERT_TRUE(waitUntil([&] { return window.App_Player1->currentPosition() > 1.3; }, EngineHangMs));
        window.mnuPauseClick();
        ASSERT_TRUE(app::videoPlayer().IsPaused);
    }
};

TEST_F(VideoPlayerIntegrationTest, PlaysTheListThroughAndStopsAfterTheLastRow)
{
    const QString first = tempPath(QStringLiteral("first clip.avi"));
    const QString second = tempPath(QStringLiteral("second.avi"));
    ASSERT_TRUE(encodeAvi(first, 1.0, QSize(160, 120)));
    ASSERT_TRUE(encodeAvi(second, 0.6, QSize(160, 120)));

    FrmVideoPlayer& window = *new FrmVideoPlayer;
    video = &window;
    window.show();
    auto* area = qobject_cast<platform::VideoWidget*>(window.videoArea);
    ASSERT_NE(area, nullptr);
    window.List1->setItems({first, second});
    window.Sort_Short_Filenames();

    // The length before Play.
    ASSERT_TRUE(window.App_Player1->setFileName(first));
    EXPECT_TRUE(waitUntil([&] { return window.App_Player1->duration() > 0; }, EngineHangMs));
    EXPECT_NEAR(window.App_Player1->duration(), 1.0, 0.01);

    int ends = 0;
    QObject::connect(window.App_Player1, &platform::MediaControl::endOfMedia, &window, [&](int) { ++ends; });
    window.List1->setListIndex(0);
    window.mnuPlayClick();
    EXPECT_TRUE(window.videoArea->isVisible());
    ASSERT_TRUE(waitUntil([&] { return area->frameSize() == QSize(160, 120); }, 10000));
    const QImage shot = area->grab().toImage();
    const QRect drawn = area->frameRect();
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_NE(shot.pixel(drawn.center()), qRgb(0, 0, 0));

    ASSERT_TRUE(waitUntil([&] { return ends >= 1; }, 15000));
    EXPECT_EQ(window.CurrentSongIndex, 1);
    EXPECT_EQ(window.List2->ListIndex(), 1);
    EXPECT_EQ(window.App_Player1->fileName(), second);

    ASSERT_TRUE(waitUntil([&] { return ends >= 2; }, 15000));
    processEventsFor(300);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(window.CurrentSongIndex, 1);
    EXPECT_NE(window.App_Player1->playState(), platform::MediaControl::Playing);
    window.Timer1Tick();
    EXPECT_TRUE(window.Label9->text().isEmpty());
}

TEST_F(VideoPlayerIntegrationTest, NextStepsOverHostileEntriesWithoutKeepingTheWindowWaiting)
{
    const QString clip = tempPath(QStringLiteral("clip.avi"));
    const QString tone = tempPath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(encodeAvi(clip, 20.0, QSize(32, 24)));
    ASSERT_TRUE(writeWavFile(tone, 30.0));
    // Sparse files of 8 GiB that take no room: zero bytes, a whole MIDI song followed by zeros,
    // and a MIDI track that claims 2 GiB of zeros.
    constexpr qint64 Huge = qint64(8) << 30;
    const QString zeros = tempPath(QStringLiteral("zeros.mid"));
    const QString songThenZeros = tempPath(QStringLiteral("song then zeros.mid"));
    const QString longTrack = tempPath(QStringLiteral("long track.mid"));
    ASSERT_TRUE(writeBytes(zeros, {}));
    ASSERT_TRUE(writeMidiFile(songThenZeros, 1.0));
    QFile song(songThenZeros);
    ASSERT_TRUE(song.open(QIODevice::ReadOnly));
    ASSERT_TRUE(writeBytes(longTrack, song.read(14) + QByteArray("MTrk\x7f\xff\xff\xff", 8)));
    song.close();
    for (const QString& file : {zeros, songThenZeros, longTrack})
        ASSERT_TRUE(QFile::resize(file, Huge));
    const QString fifos[] = {tempPath(QStringLiteral("fifo.avi")), tempPath(QStringLiteral("fifo.mp3"))};
    for (const QString& fifo : fifos)
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = tempPath(QStringLiteral("song.mp3"));
    ASSERT_TRUE(QDir().mkpath(folder));

    // Clips play in real time here, so none ends while the run steps on.
    app::services().makeMediaControl = [] { return std::make_unique<platform::GstMediaControl>(); };
    FrmVideoPlayer& window = *new FrmVideoPlayer;
    video = &window;
    window.show();
    // GStreamer's registry and the discoverer are warmed before anything is timed.
    for (const QString& file : {clip, tone}) {
        ASSERT_TRUE(window.App_Player1->setFileName(file));
        ASSERT_TRUE(waitUntil([&] { return window.App_Player1->duration() > 0; }, EngineHangMs));
    }

    const QStringList playable{clip, tone};
    const QStringList entries{clip,     zeros,    fifos[0], folder, tone,      songThenZeros, fifos[1],
                              longTrack, clip,    zeros,    folder, fifos[0],  tone};
    window.List1->setItems(entries);
    window.Sort_Short_Filenames();
    window.List1->setListIndex(0);
    window.mnuPlayClick();
    for (int row = 1; row < entries.size(); ++row) {
        SCOPED_TRACE(qPrintable(QStringLiteral("row %1: ").arg(row) + entries[row]));
        QElapsedTimer clock;
        clock.start();
        window.mnuNextTrackClick();
        processEventsFor(50);
        // A step takes a fraction of a second; this bound only catches a window left waiting.
        EXPECT_LT(clock.elapsed(), EngineHangMs);
        EXPECT_EQ(window.CurrentSongIndex, row);
        if (playable.contains(entries[row]))
            EXPECT_EQ(window.App_Player1->playState(), platform::MediaControl::Playing);
        else
            EXPECT_TRUE(waitUntil([&] { return window.App_Player1->playState() != platform::MediaControl::Playing; }, 5000));
    }
}

// A clip whose disk stops answering in mid-play: Stop, Next and closing the window return while
// its read still waits, and the next clip plays.
TEST_F(VideoPlayerIntegrationTest, NothingWaitsForAClipWhoseDiskStoppedAnswering)
{
    const QString held = tempPath(QStringLiteral("held.wav"));
    const QString next = tempPath(QStringLiteral("next.avi"));
    ASSERT_TRUE(writeWavFile(held, 2.0));  // 16000 bytes a second
    ASSERT_TRUE(encodeAvi(next, 0.4, QSize(32, 24)));
    enum Command { Stop, Next, Close };
    for (Command command : {Stop, Next, Close}) {
        SCOPED_TRACE(command);
        FrmVideoPlayer& window = *new FrmVideoPlayer;
        video = &window;
        window.show();
        window.List1->setItems({held, next});
        window.Sort_Short_Filenames();
        int ends = 0;
        QObject::connect(window.App_Player1, &platform::MediaControl::endOfMedia, &window, [&](int) { ++ends; });
        StuckDisk::holdReads(held, 16000);
        window.List1->setListIndex(0);
        window.mnuPlayClick();
        // In mid-play: the sound up to the held read has gone out.
        ASSERT_TRUE(waitUntil([&] { return StuckDisk::readsWaiting() == 1 && window.App_Player1->currentPosition() > 0.5; },
                              EngineHangMs));
        switch (command) {
        case Stop:
            window.mnuStopClick();
            EXPECT_NE(window.App_Player1->playState(), platform::MediaControl::Playing);
            break;
        case Next:
            window.mnuNextTrackClick();
            EXPECT_EQ(window.App_Player1->fileName(), next);
            EXPECT_TRUE(waitUntil([&] { return ends == 1; }, EngineHangMs));
            break;
        case Close:
            closeVideo();
            break;
        }
        EXPECT_EQ(StuckDisk::readsWaiting(), 1);
        StuckDisk::release();
        closeVideo();
        platform::GstMediaControl::waitForPipelinesLetGo();
    }
}


// Pause and Pause again: the clip goes on from the paused second, in real time into a sink that
// notes where what it plays lies in the clip.
TEST_F(VideoPlayerIntegrationTest, AResumedClipGoesOnFromThePausedSecond)
{
    HeardAudioSink heard(HeardAudioSink::Plain);
    app::services().makeMediaControl = &makeHeardControl;
    const QString clip = tempPath(QStringLiteral("long.wav"));
    ASSERT_TRUE(writeWavFile(clip, 60.0));
    ASSERT_NO_FATAL_FAILURE(pausedPastTheFirstSecond(clip));
    expectResumesFrom(*video->App_Player1, app::videoPlayer().CurrentPosition, [&] { video->mnuPauseClick(); });
}


// In remaining-time mode a resumed clip whose disk holds the look at it shows no time left until
// its length is known.
TEST_F(VideoPlayerIntegrationTest, AResumedClipShowsNoTimeLeftBeforeItsLengthIsKnown)
{
    app::services().makeMediaControl = [] { return std::make_unique<platform::GstMediaControl>(); };
    const QString clip = tempPath(QStringLiteral("long.wav"));
    ASSERT_TRUE(writeWavFile(clip, 60.0));
    ASSERT_NO_FATAL_FAILURE(pausedPastTheFirstSecond(clip));
    video->mnuTimeRemainingClick();
    expectTimeLeftOnlyOnceTheLengthIsKnown(*video->App_Player1, clip, app::videoPlayer().CurrentPosition,
                                           *video->Label10, [&] { video->mnuPauseClick(); },
                                           [&] { video->Timer2Tick(); });
}

}  // namespace
