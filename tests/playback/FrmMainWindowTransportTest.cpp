// The main window's transport: Play, Pause and resume, Stop, Fast Forward and Rewind, the
// picture buttons and the end of a clip.

#include "PlaybackFixture.h"

#include "app/ProgramValues.h"
#include "common/controls/US_wScrollbar.h"
#include "runtime/PictureButton.h"

#include <QApplication>
#include <QMouseEvent>

using namespace testing_support;

namespace {

// This fixture adds nothing to PlaybackEnv; every test drives the main window's transport commands
// through it.
class FrmMainWindowTransport : public PlaybackEnv {};

TEST_F(FrmMainWindowTransport, PlayRefusesWithItsMessagesAndLeavesThePlayerAlone)
{
    struct Case {
        const char* name;
        int rows;
        int selected;
        bool queueMode;
        QString shown;
    };
    // Each case pairs a playlist state with the exact message box text expected from Play.
    const Case cases[] = {
        {"empty playlist", 0, -1, false, message(QStringLiteral("Playlist Error"), EmptyListText, NotPerformed)},
        {"nothing selected", 3, -1, false, message(QStringLiteral("Playlist Error"), NoSelectionText, SelectFirstText)},
        // The queue decides in song-queue mode, whatever the playlist holds.
        {"empty queue", 3, 1, true, message(QStringLiteral("Playlist Error"), EmptyQueueText, NotPerformed)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakeRows(c.rows);
        paths().setListIndex(c.selected);
        // Opening an empty queue switches Play to song-queue mode, even though the playlist has
        // rows and one is selected.
        if (c.queueMode)
            openQueue({});
        player().calls.clear();

        main->mnu(QStringLiteral("mnuPlay")).click();

        EXPECT_EQ(takeMessage(), c.shown);
        EXPECT_TRUE(player().calls.isEmpty());
        // LastPlayed stays at "(none)", so a refused Play records nothing.
        EXPECT_EQ(setting(QStringLiteral("LastPlayed")), "(none)");
        // Closing the queue and unchecking its menu item returns the next case to playlist mode.
        // In the cases without a queue, the delete is given a null pointer.
        delete queueWindow();
        main->mnu(QStringLiteral("mnuOpenTheSongQueueWindow")).setChecked(false);
    }
}

TEST_F(FrmMainWindowTransport, PlayStopsThenStartsTheSelectedEntry)
{
    fakeRows(5);
    // A pause of another song is set up to show that Play stops first and clears it.
    main->IsPaused = true;
    main->PausedFilename = QStringLiteral("/m/song0.wav");
    paths().setListIndex(3);
    names().setListIndex(-1);

    main->mnu(QStringLiteral("mnuPlay")).click();

    EXPECT_EQ(player().calls, (QStringList{"stop", "setFileName /m/song3.wav", "play"}));
    EXPECT_EQ(player().playState(), platform::MediaControl::Playing);
    EXPECT_EQ(main->CurrentSongIndex, 3);
    // The names list follows the playlist selection to row 3.
    EXPECT_EQ(names().ListIndex(), 3);
    EXPECT_EQ(setting(QStringLiteral("LastPlayed")), "3");
    checkPauseCleared();
}

TEST_F(FrmMainWindowTransport, PlayInSongQueueModeStartsTheSelectedQueueRow)
{
    fakeRows(12);
    paths().setListIndex(7);
    // The queue names playlist rows 4, 9 and 40, and row 40 lies beyond the 12 rows.
    FrmSongQueue& queue = openQueue({4, 9, 40});

    // No queue row selected: row 0 of both lists, cursor 0, no stop first.
    main->mnuPlayClick();
    EXPECT_EQ(player().calls, (QStringList{"setFileName /m/song4.wav", "play"}));
    EXPECT_EQ(queue.List1->ListIndex(), 0);
    EXPECT_EQ(queue.List2->ListIndex(), 0);
    EXPECT_EQ(queue.CurrentSongIndex, 0);
    EXPECT_EQ(main->CurrentSongIndex, 4);
    EXPECT_EQ(setting(QStringLiteral("LastPlayed")), "4");

    // Selecting queue row 1 plays playlist row 9 and moves the queue cursor to 1.
    queue.List2->setListIndex(1);
    player().calls.clear();
    main->mnuPlayClick();
    EXPECT_EQ(player().calls, (QStringList{"setFileName /m/song9.wav", "play"}));
    EXPECT_EQ(queue.CurrentSongIndex, 1);
    EXPECT_EQ(names().ListIndex(), 9);

    // A queued row that names no playlist row: the playlist's selection plays again.
    queue.List1->setListIndex(2);
    player().calls.clear();
    main->mnuPlayClick();
    EXPECT_EQ(player().calls, (QStringList{"setFileName /m/song9.wav", "play"}));
    EXPECT_EQ(queue.CurrentSongIndex, 2);
}

TEST_F(FrmMainWindowTransport, PauseKeepsTheWholeSecondAndResumeReloadsThere)
{
    fakeRows(2);
    const struct {
        double at;
        int second;
    } cases[] = {{12.5, 12}, {13.5, 14}, {13.49, 13}, {40000.4, 40000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        FakeMediaControl::setDuration(QStringLiteral("/m/song1.wav"), 50000);
        playRow(1);
        player().advance(c.at);

        main->mnuPauseClick();
        EXPECT_EQ(player().calls, QStringList{"pause"});
        EXPECT_TRUE(main->IsPaused);
        EXPECT_EQ(main->CurrentPosition, c.second);
        EXPECT_EQ(main->PausedFilename, "/m/song1.wav");

        player().calls.clear();
        main->mnuPauseClick();
        const QString seek = QStringLiteral("setCurrentPosition %1").arg(c.second);
        // Resume reloads the paused file, plays it, then seeks to the stored whole second.
        EXPECT_EQ(player().calls, (QStringList{"setFileName /m/song1.wav", "play", seek}));
        EXPECT_EQ(player().playState(), platform::MediaControl::Playing);
        checkPauseCleared();
    }
}

TEST_F(FrmMainWindowTransport, PauseDoesNothingUnlessPlayingAndStopForgetsThePause)
{
    fakeRows(2);
    // With nothing playing, Pause neither calls the player nor sets IsPaused.
    main->mnuPauseClick();
    EXPECT_TRUE(player().calls.isEmpty());
    EXPECT_FALSE(main->IsPaused);

    playRow(0);
    main->mnuPauseClick();
    // Stop after a pause clears the pause, so the next Pause has nothing to act on.
    main->mnuStopClick();
    checkPauseCleared();
    player().calls.clear();
    main->mnuPauseClick();
    EXPECT_TRUE(player().calls.isEmpty());

    // Starting another song while paused clears the pause, so Pause pauses the new song.
    playRow(0);
    main->mnuPauseClick();
    paths().setListIndex(1);
    main->mnuPlayClick();
    checkPauseCleared();
    player().calls.clear();
    main->mnuPauseClick();
    EXPECT_EQ(player().calls, QStringList{"pause"});
    EXPECT_EQ(main->PausedFilename, "/m/song1.wav");
}

// Pause state and a slider value are set with no file loaded, to show that Stop resets them
// anyway.
TEST_F(FrmMainWindowTransport, StopWithNothingLoadedStillResetsEverything)
{
    main->IsPaused = true;
    main->CurrentPosition = 77;
    main->PausedFilename = QStringLiteral("/m/x.wav");
    main->pgbPositionSlider->setValue(40);

    main->mnu(QStringLiteral("mnuStop")).click();

    // Stop always stops, seeks to 0 and unloads, in that order.
    EXPECT_EQ(player().calls, (QStringList{"stop", "setCurrentPosition 0", "unload"}));
    EXPECT_EQ(main->pgbPositionSlider->Value(), 0);
    EXPECT_TRUE(player().fileName().isEmpty());
    checkPauseCleared();
}

TEST_F(FrmMainWindowTransport, SkipsMoveByDefaultSkipTimeOnlyWhilePlaying)
{
    fakeRows(1);
    // From 3.5 seconds a 5-second Rewind sends -1.5. Fast Forward then sends 5 seconds past where
    // the player is after that rewind.
    app::program().DefaultSkipTime = 5;
    playRow(0);
    player().advance(3.5);
    main->mnu(QStringLiteral("mnuRewind")).click();
    main->mnu(QStringLiteral("mnuFastForward")).click();
    // The value goes to the player unlimited by the clip.
    EXPECT_EQ(player().calls, (QStringList{"setCurrentPosition -1.5", "setCurrentPosition 5"}));
    EXPECT_TRUE(dialogs().messages.empty());

    const QString musicError = message(QStringLiteral("Music Error"),
                                       QStringLiteral("There is currently no music being played."), NotPerformed);
    // Paused and stopped both count as not playing: each skip shows the Music Error box and calls
    // nothing.
    main->mnuPauseClick();
    player().calls.clear();
    main->mnuFastForwardClick();
    EXPECT_EQ(takeMessage(), musicError);
    main->mnuStopClick();
    player().calls.clear();
    main->mnuRewindClick();
    EXPECT_EQ(takeMessage(), musicError);
    EXPECT_TRUE(player().calls.isEmpty());
}

TEST_F(FrmMainWindowTransport, TheEndOfAClipStartsTheNextSong)
{
    fakeRows(3);
    playRow(0);
    // finish() ends the clip, and the window loads and plays the next row at once.
    ASSERT_TRUE(player().finish());
    EXPECT_EQ(player().calls, (QStringList{"setFileName /m/song1.wav", "play"}));
    EXPECT_EQ(main->CurrentSongIndex, 1);
    EXPECT_EQ(setting(QStringLiteral("LastPlayed")), "1");
}

TEST_F(FrmMainWindowTransport, ASongThePlayerRefusesCountsAsStartedAndPlaybackStopsThere)
{
    fakeRows(3);
    // The refused song becomes the current song and LastPlayed, but nothing plays. A second
    // finish() then has no clip to end, so the index stays at 1.
    FakeMediaControl::failLoad(QStringLiteral("/m/song1.wav"));
    playRow(0);
    ASSERT_TRUE(player().finish());
    EXPECT_EQ(main->CurrentSongIndex, 1);
    EXPECT_EQ(setting(QStringLiteral("LastPlayed")), "1");
    // No clip, so no end of it: the next-song rules do not run on through the playlist.
    EXPECT_EQ(player().playState(), platform::MediaControl::Stopped);
    EXPECT_FALSE(player().finish());
    EXPECT_EQ(main->CurrentSongIndex, 1);
}

TEST_F(FrmMainWindowTransport, PictureButtonsRunTheirCommandsOnALeftRelease)
{
    fakeRows(3);
    paths().setListIndex(1);
    // A press holds the button it names, and a release holds none.
    auto mouse = [](rt::PictureButton* button, QEvent::Type type, Qt::MouseButton which) {
        const QPointF at(5, 5);
        QMouseEvent event(type, at, button->mapToGlobal(at), which,
                          type == QEvent::MouseButtonPress ? Qt::MouseButtons(which) : Qt::NoButton, {});
        QApplication::sendEvent(button, &event);
    };
    auto clickWith = [&](rt::PictureButton* button, Qt::MouseButton which) {
        mouse(button, QEvent::MouseButtonPress, which);
        mouse(button, QEvent::MouseButtonRelease, which);
    };

    // A right click runs no command and does not leave the button pressed.
    clickWith(main->imgPlay, Qt::RightButton);
    EXPECT_TRUE(player().calls.isEmpty());
    EXPECT_FALSE(main->imgPlay->isPressed());

    // Each button's command, whatever its menu item says.
    main->mnu(QStringLiteral("mnuNextTrack")).setEnabled(false);
    const struct {
        rt::PictureButton* button;
        int row;  // loaded afterwards, -1 nothing
        platform::MediaControl::PlayState state;
    } steps[] = {{main->imgPlay, 1, platform::MediaControl::Playing},
                 {main->imgNextTrack, 2, platform::MediaControl::Playing},
                 {main->imgPrevoiusTrack, 1, platform::MediaControl::Playing},
                 {main->imgPause, 1, platform::MediaControl::Paused},
                 {main->imgStop, 1, platform::MediaControl::Stopped}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.button->objectName().toStdString());
        clickWith(s.button, Qt::LeftButton);
        EXPECT_EQ(main->CurrentSongIndex, s.row);
        EXPECT_EQ(player().playState(), s.state);
    }
    EXPECT_TRUE(player().fileName().isEmpty());
}

}  // namespace
