// The main window's player driving the real playback engine into a fake sink.

#include "playlists/PlaylistFixture.h"

#include "app/Services.h"
#include "platform/GstMediaControl.h"
#include "platform/MediaModule.h"
#include "support/Fixtures.h"
#include "support/HeardAudioSink.h"
#include "support/MediaFixtures.h"
#include "support/ResumeChecks.h"

#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

using namespace testing_support;

namespace {

class PlaybackIntegration : public PlaylistEnv {
protected:
    void SetUp() override
    {
        PlaylistEnv::SetUp();
        useFakeAudioSinkUnlessSet();
        // The sink need not keep time: the songs play as fast as they decode.
        app::services().makeMediaControl = [] {
            platform::GstMediaControl::Options options;
            options.realTime = false;
            return std::make_unique<platform::GstMediaControl>(options);
        };
        main.reset();
        main = std::make_unique<FrmMainWindow>();
        main->AllowBookmarkSelecting = true;
    }
};

TEST_F(PlaybackIntegration, APlaylistPlaysThroughToItsEndByItself)
{
    const QStringList files{tempPath(QStringLiteral("one.wav")), tempPath(QStringLiteral("two.mp3")),
                            tempPath(QStringLiteral("three.wav"))};
    ASSERT_TRUE(writeWavFile(files[0], 0.6));
    ASSERT_TRUE(encodeMp3(files[1], 0.6, false));
    ASSERT_TRUE(writeWavFile(files[2], 0.4));
    setRows(files, {"one.wav", "two.mp3", "three.wav"});
    // At the end of the playlist: switch to the next saved playlist, of which there is none.
    main->mnu(QStringLiteral("mnuSwitchPlaylists")).click();

    // After each end: what the player holds and the playlist row it plays.
    QStringList afterEnds;
    platform::MediaControl* player = main->App_Player1;
    ASSERT_NE(player, nullptr);
    QObject::connect(player, &platform::MediaControl::endOfMedia, player, [&](int) {
        afterEnds << QStringLiteral("%1 %2").arg(player->fileName()).arg(main->CurrentSongIndex);
    });

    paths().setListIndex(0);
    main->mnu(QStringLiteral("mnuPlay")).click();
    EXPECT_EQ(player->playState(), platform::MediaControl::Playing);

    ASSERT_TRUE(waitUntil([&] { return afterEnds.size() == 3; }, 30000)) << afterEnds.join(u',').toStdString();
    processEventsFor(300);
    EXPECT_EQ(afterEnds, (QStringList{files[1] + " 1", files[2] + " 2", " 2"}));
    EXPECT_NE(player->playState(), platform::MediaControl::Playing);
    EXPECT_EQ(settings().get(QStringLiteral("Settings"), QStringLiteral("LastPlayed"), QString()), "2");
    EXPECT_EQ(paths().ListIndex(), 2);
}

// The disk of the playing song stops answering in mid-play: no command waits for the read, and
// the song the user picks next plays.
TEST_F(PlaybackIntegration, NoCommandWaitsForASongWhoseDiskStoppedAnswering)
{
    const QString first = tempPath(QStringLiteral("first.wav"));
    const QString held = tempPath(QStringLiteral("held.wav"));
    const QString last = tempPath(QStringLiteral("last.wav"));
    ASSERT_TRUE(writeWavFile(first, 0.3));
    ASSERT_TRUE(writeWavFile(held, 2.0));  // 16000 bytes a second
    ASSERT_TRUE(writeWavFile(last, 0.3));
    setRows({first, held, last}, {"first.wav", "held.wav", "last.wav"});
    for (const char* mode : {"mnuRepeatSelectedSong", "mnuRandom", "mnuStopAfterCurrentlyPlayingSong"})
        main->mnu(QString::fromLatin1(mode)).setChecked(false);
    platform::MediaControl* player = main->App_Player1;
    int ends = 0;
    QObject::connect(player, &platform::MediaControl::endOfMedia, player, [&](int) { ++ends; });

    struct Command {
        const char* name;
        std::function<void()> press;
        QString plays;  // what plays afterwards; empty: nothing
    };
    const Command commands[] = {
        {"Stop", [&] { main->mnu(QStringLiteral("mnuStop")).click(); }, {}},
        {"Next", [&] { main->mnu(QStringLiteral("mnuNextTrack")).click(); }, last},
        {"Previous", [&] { main->mnu(QStringLiteral("mnuPreviousTrack")).click(); }, first},
        {"another song's double-click",
         [&] {
             names().setListIndex(2);
             emit names().DblClick();
         },
         last},
        {"Fast Forward", [&] { main->mnu(QStringLiteral("mnuFastForward")).click(); }, held},
        {"Rewind", [&] { main->mnu(QStringLiteral("mnuRewind")).click(); }, held},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        StuckDisk::holdReads(held, 16000);
        paths().setListIndex(1);
        main->mnu(QStringLiteral("mnuPlay")).click();
        // In mid-play: the sound up to the held read has gone out.
        ASSERT_TRUE(waitUntil([&] { return StuckDisk::readsWaiting() == 1 && player->currentPosition() > 0.5; },
                              EngineHangMs));
        ends = 0;
        command.press();
        EXPECT_EQ(StuckDisk::readsWaiting(), 1);  // returned while the read waits
        EXPECT_EQ(player->fileName(), command.plays);
        if (command.plays.isEmpty()) {
            EXPECT_EQ(player->playState(), platform::MediaControl::Stopped);
        } else if (command.plays != held) {
            // The list plays on from there, round to the held song, which waits for its disk.
            EXPECT_TRUE(waitUntil([&] { return ends > 0; }, EngineHangMs));
            EXPECT_EQ(StuckDisk::readsWaiting(), 1);
        }
        main->mnu(QStringLiteral("mnuStop")).click();
        EXPECT_EQ(StuckDisk::readsWaiting(), 1);
        StuckDisk::release();
        platform::GstMediaControl::waitForPipelinesLetGo();
    }
}

// A song whose disk stopped answering is loaded without the window waiting for it, however it
// comes to play: the song shows as playing while its check waits in a read, and Stop works at once.
TEST_F(PlaybackIntegration, NoSongLoadWaitsForItsDisk)
{
    const QString first = tempPath(QStringLiteral("first.wav"));
    const QString held = tempPath(QStringLiteral("held.wav"));
    ASSERT_TRUE(writeWavFile(first, 0.3));
    ASSERT_TRUE(writeWavFile(held, 1.0));
    setRows({first, held}, {"first.wav", "held.wav"});
    for (const char* mode : {"mnuRepeatSelectedSong", "mnuRandom", "mnuStopAfterCurrentlyPlayingSong"})
        main->mnu(QString::fromLatin1(mode)).setChecked(false);
    platform::MediaControl* player = main->App_Player1;
    const auto playRow = [&](int row) {
        paths().setListIndex(row);
        main->mnu(QStringLiteral("mnuPlay")).click();
    };
    struct Load {
        const char* name;
        std::function<void()> before;  // with the disk still answering
        std::function<void()> press;   // nothing: the song comes by itself
    };
    const Load loads[] = {
        {"the next song by itself", [&] { playRow(0); }, {}},
        {"Next", [&] { playRow(0); }, [&] { main->mnu(QStringLiteral("mnuNextTrack")).click(); }},
        {"a double-click",
         [] {},
         [&] {
             names().setListIndex(1);
             emit names().DblClick();
         }},
        {"a resume",
         [&] {
             playRow(1);
             ASSERT_TRUE(waitUntil([&] { return player->currentPosition() > 0; }, EngineHangMs));
             main->mnu(QStringLiteral("mnuPause")).click();
             ASSERT_EQ(player->playState(), platform::MediaControl::Paused);
         },
         [&] { main->mnu(QStringLiteral("mnuPause")).click(); }},
    };
    for (const Load& load : loads) {
        SCOPED_TRACE(load.name);
        load.before();
        StuckReader::holdReads(held);
        if (load.press)
            load.press();
        ASSERT_TRUE(waitUntil([&] { return StuckReader::readsWaiting() == 1; }, EngineHangMs));
        processEventsFor(100);
        EXPECT_EQ(player->fileName(), held);
        EXPECT_EQ(player->playState(), platform::MediaControl::Playing);
        EXPECT_EQ(main->CurrentSongIndex, 1);
        main->mnu(QStringLiteral("mnuStop")).click();
        EXPECT_EQ(player->playState(), platform::MediaControl::Stopped);
        EXPECT_EQ(StuckReader::readsWaiting(), 1);  // every command returned while the read waits
        StuckReader::release();
        platform::GstMediaControl::waitForPipelinesLetGo();
    }
}

// The tag the window shows for a song comes from the song's own look at its file, off the
// window's thread: no change of song and no click waits for a disk that stopped answering, and
// the labels show the tag once the disk answers.
TEST_F(PlaybackIntegration, ASongsTagIsReadWithoutTheWindowWaitingForItsDisk)
{
    const QString other = tempPath(QStringLiteral("other.mp3"));
    Id3v1Fields tag;
    tag.title = QStringLiteral("Short");
    tag.artist = QStringLiteral("Kay");
    ASSERT_TRUE(writeMpegFile(other, 0.3, tag));
    tag.title = QStringLiteral("Rain");
    tag.album = QStringLiteral("Clouds");
    tag.year = QStringLiteral("1999");
    for (const char* mode : {"mnuRepeatSelectedSong", "mnuRandom", "mnuStopAfterCurrentlyPlayingSong"})
        main->mnu(QString::fromLatin1(mode)).setChecked(false);
    platform::MediaControl* player = main->App_Player1;
    const auto labels = [&] {
        return QStringList{main->Label2->text(), main->Label3->text(), main->Label4->text(), main->Label5->text()};
    };
    const auto playRow = [&](int row) {
        paths().setListIndex(row);
        main->mnu(QStringLiteral("mnuPlay")).click();
    };
    struct Change {
        const char* name;
        int heldRow;
        std::function<void()> before;  // with the disk still answering
        std::function<void()> press;   // nothing: the song comes by itself
        bool plays;
    };
    const Change changes[] = {
        {"a click", 1, [] {}, [&] { paths().setListIndex(1); }, false},
        {"Next", 1, [&] { playRow(0); }, [&] { main->mnu(QStringLiteral("mnuNextTrack")).click(); }, true},
        {"the first song", 0, [&] { playRow(1); }, [&] { main->mnu(QStringLiteral("mnuPlayFromBeginning")).click(); },
         true},
        {"a double-click", 1, [] {},
         [&] {
             names().setListIndex(1);
             emit names().DblClick();
         },
         true},
        {"the next song by itself", 1, [&] { playRow(0); }, {}, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // A song not played before, on a disk that stops answering.
        const QString name = QStringLiteral("held %1.mp3").arg(&change - changes);
        const QString held = tempPath(name);
        ASSERT_TRUE(writeMpegFile(held, 1.0, tag));
        QStringList rows{other, other};
        rows[change.heldRow] = held;
        setRows(rows, {"a", "b"});
        paths().setListIndex(1 - change.heldRow);
        processEventsFor(50);
        StuckReader::holdReads(held);
        change.before();
        if (change.press)
            change.press();
        ASSERT_TRUE(waitUntil([&] { return StuckReader::readsWaiting() == 1; }, EngineHangMs));
        processEventsFor(100);
        // The window answered: the song is on, shown by its file name until its tag is known.
        EXPECT_EQ(paths().ListIndex(), change.heldRow);
        EXPECT_EQ(labels(), (QStringList{"", name, "", ""}));
        if (change.plays) {
            EXPECT_EQ(player->fileName(), held);
            EXPECT_EQ(player->playState(), platform::MediaControl::Playing);
            EXPECT_EQ(main->lblCurrentlyPlaying->text(), name);
        }
        EXPECT_EQ(StuckReader::readsWaiting(), 1);  // nothing else waits for the disk
        StuckReader::release();
        EXPECT_TRUE(waitUntil([&] { return labels() == QStringList{"Rain", "Kay", "Clouds", "1999"}; }, EngineHangMs))
            << labels().join(u'|').toStdString();
        if (change.plays) {
            EXPECT_EQ(main->lblCurrentlyPlaying->text(), "Kay - Rain");
        }
        main->mnu(QStringLiteral("mnuStop")).click();
        platform::GstMediaControl::waitForPipelinesLetGo();
    }
}

}  // namespace

namespace {

class RealTimePlayback : public PlaylistEnv {
protected:
    void SetUp() override
    {
        PlaylistEnv::SetUp();
        useFakeAudioSinkUnlessSet();
        app::services().makeMediaControl = [] { return std::make_unique<platform::GstMediaControl>(); };
        main.reset();
        main = std::make_unique<FrmMainWindow>();
        main->show();
    }

    // Puts `file` alone in the list, plays it past its first second and pauses it.
    void pausedPastTheFirstSecond(const QString& file)
    {
        setRows({file}, {QFileInfo(file).fileName()});
        paths().setListIndex(0);
        main->mnu(QStringLiteral("mnuPlay")).click();
        ASSERT_TRUE(waitUntil([&] { return main->App_Player1->currentPosition() > 1.3; }, EngineHangMs));
        main->mnu(QStringLiteral("mnuPause")).click();
        ASSERT_TRUE(main->IsPaused);
    }
};

// The seconds a time label shows ("mm:ss"), or -1 while it shows no time.
int shownSeconds(const QLabel& label)
{
    const QStringList parts = label.text().split(u':');
    bool minutes = false;
    bool seconds = false;
    const int shown = parts.size() == 2 ? parts[0].toInt(&minutes) * 60 + parts[1].toInt(&seconds) : 0;
    return minutes && seconds ? shown : -1;
}

TEST_F(RealTimePlayback, AResumedSongMovesItsTimeLabelAgain)
{
    // Far longer than any wait here: the label has to move on within the same play of the song,
    // not by the song ending or starting over.
    constexpr int SongSeconds = 120;
    const QString file = tempPath(QStringLiteral("long.wav"));
    ASSERT_TRUE(writeWavFile(file, SongSeconds));
    setRows({file}, {"long.wav"});
    platform::MediaControl* player = main->App_Player1;
    ASSERT_NE(player, nullptr);
    int ends = 0;
    QObject::connect(player, &platform::MediaControl::endOfMedia, player, [&](int) { ++ends; });
    const QLabel& label = *main->Label10;

    // The label counts the time elapsed up, the time remaining down.
    const struct {
        const char* display;
        bool elapsed;
    } displays[] = {{"mnuTimeRemaining", false}, {"mnuTimeElasped", true}};
    for (const auto& d : displays) {
        SCOPED_TRACE(d.display);
        // The second of the song that the label shows.
        const auto shownAt = [&] {
            const int shown = shownSeconds(label);
            return shown < 0 ? -1 : d.elapsed ? shown : SongSeconds - shown;
        };
        main->mnu(QString::fromLatin1(d.display)).click();
        paths().setListIndex(0);
        main->mnu(QStringLiteral("mnuPlay")).click();
        ASSERT_TRUE(waitUntil([&] { return player->currentPosition() >= 1.3 && shownAt() >= 0; }, EngineHangMs));
        main->mnu(QStringLiteral("mnuPause")).click();
        EXPECT_FALSE(main->Timer3->isActive());
        const int paused = shownAt();
        main->mnu(QStringLiteral("mnuPause")).click();  // resumes from the paused second
        EXPECT_TRUE(main->Timer3->isActive());
        // On from the paused second, and not to the song's end.
        const auto movedOn = [&] { return shownAt() > paused && shownAt() < SongSeconds / 2; };
        EXPECT_TRUE(waitUntil([&] { return ends > 0 || movedOn(); }, EngineHangMs))
            << label.text().toStdString() << " shown, paused at " << paused << " s";
        EXPECT_EQ(ends, 0) << "the song ended";
    }
}

// In remaining-time mode a resumed song whose disk holds the look at it shows no time left until
// its length is known.
TEST_F(RealTimePlayback, AResumedSongShowsNoTimeLeftBeforeItsLengthIsKnown)
{
    const QString file = tempPath(QStringLiteral("long.wav"));
    ASSERT_TRUE(writeWavFile(file, 60.0));
    ASSERT_NO_FATAL_FAILURE(pausedPastTheFirstSecond(file));
    main->mnu(QStringLiteral("mnuTimeRemaining")).click();
    expectTimeLeftOnlyOnceTheLengthIsKnown(*main->App_Player1, file, main->CurrentPosition, *main->Label10,
                                           [&] { main->mnu(QStringLiteral("mnuPause")).click(); },
                                           [&] { main->Timer3Tick(); });
}

// Pause and Pause again: the song goes on from the paused second, heard at a sink that notes
// where what it plays lies in the song.
TEST_F(RealTimePlayback, AResumedSongGoesOnFromThePausedSecond)
{
    HeardAudioSink heard(HeardAudioSink::Plain);
    app::services().makeMediaControl = &makeHeardControl;
    main.reset();
    main = std::make_unique<FrmMainWindow>();
    const QString file = tempPath(QStringLiteral("long.wav"));
    ASSERT_TRUE(writeWavFile(file, 60.0));
    ASSERT_NO_FATAL_FAILURE(pausedPastTheFirstSecond(file));
    expectResumesFrom(*main->App_Player1, main->CurrentPosition,
                      [&] { main->mnu(QStringLiteral("mnuPause")).click(); });
}

}  // namespace

namespace {

// The program's player without its media code: the first song that cannot play says why, once
// in the run; the songs after it fail to open without a word, as any file that cannot be played.
class WithoutMediaCode : public PlaylistEnv {
protected:
    void SetUp() override
    {
        PlaylistEnv::SetUp();
        ASSERT_TRUE(empty_.isValid());
        platform::useMediaModule({empty_.path()});
        app::services().makeMediaControl = &platform::makeMediaControl;
        main.reset();
        main = std::make_unique<FrmMainWindow>();
        main->AllowBookmarkSelecting = true;
    }
    void TearDown() override
    {
        PlaylistEnv::TearDown();
        platform::useLinkedMedia(platform::linkedMediaEntryPoints());
    }

private:
    QTemporaryDir empty_;
};

TEST_F(WithoutMediaCode, TheFirstSongSaysSoOnce)
{
    const QStringList files{tempPath(QStringLiteral("one.wav")), tempPath(QStringLiteral("two.wav"))};
    for (const QString& file : files)
        ASSERT_TRUE(writeWavFile(file, 0.2));
    setRows(files, {"one.wav", "two.wav"});
    paths().setListIndex(0);
    main->mnu(QStringLiteral("mnuPlay")).click();
    processEventsFor(100);
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].title, "Tonequill");
    EXPECT_TRUE(dialogs().messages[0].text.startsWith("The media module (libtonequill_media.so) could not be loaded."))
        << dialogs().messages[0].text.toStdString();

    for (const char* command : {"mnuNextTrack", "mnuPreviousTrack", "mnuPlay"}) {
        main->mnu(QString::fromLatin1(command)).click();
        processEventsFor(100);
    }
    EXPECT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(main->App_Player1->playState(), platform::MediaControl::Stopped);
}

}  // namespace
