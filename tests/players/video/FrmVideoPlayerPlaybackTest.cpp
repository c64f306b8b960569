// The video window's transport over the scripted control: messages, the row rules of Next,
// Previous and the jumps, the end of a clip, pause and resume (also across Random and a reopened
// window), the video area's visibility, the slider and both timers' ticks.

#include "players/video/VideoFixture.h"

#include "app/ProgramRandom.h"
#include "common/controls/US_wScrollbar.h"
#include "common/modCodingPlatform.h"
#include "runtime/Conversions.h"
#include "runtime/PictureButton.h"
#include "support/PositionDragChecks.h"

#include <QLabel>
#include <QTest>

using namespace testing_support;

namespace {

class FrmVideoPlayerPlaybackTest : public VideoEnv {};

using Command = void (FrmVideoPlayer::*)();

// Each command runs twice, first on an empty list and then on three rows with no selection, and
// the one message it raises is compared. Stop and Pause raise nothing in either case. Next has its
// own empty-list text, compared word for word, while the other commands share VideoEmptyText.
TEST_F(FrmVideoPlayerPlaybackTest, EmptyListAndNoSelectionMessages)
{
    openVideo();
    const QString empty = message(QStringLiteral("Playlist Error"), VideoEmptyText, NotPerformed);
    const QString emptyNext = message(QStringLiteral("Playlist Error"),
                                      QStringLiteral("There are currently no vidio files available in the list."),
                                      NotPerformed);
    const QString none = message(QStringLiteral("Playlist Error"), VideoNotSelected, VideoSelectFirst);
    const struct {
        const char* name;
        std::function<void()> run;
        QString onEmpty;
        QString withoutSelection;  // "0 messages" where none is shown
    } cases[] = {
        {"Play", [&] { video->mnuPlayClick(); }, empty, none},
        {"Next", [&] { video->mnuNextTrackClick(); }, emptyNext, "0 messages"},
        {"Previous", [&] { video->mnuPreviousTrackClick(); }, empty, "0 messages"},
        {"Random", [&] { video->mnuPlayRandomClick(); }, empty, "0 messages"},
        {"Start", [&] { video->mnuStartFromBeginningClick(); }, empty, none},
        {"End", [&] { video->mnuEndofPlaylistClick(); }, empty, none},
        {"Forward10", [&] { video->jumpForward(10); }, empty, "0 messages"},
        {"Back5", [&] { video->jumpBack(5); }, empty, "0 messages"},
        {"Current", [&] { video->mnuCurrentlyPlayingClick(); }, empty, "0 messages"},
        {"Stop", [&] { video->mnuStopClick(); }, "0 messages", "0 messages"},
        {"Pause", [&] { video->mnuPauseClick(); }, "0 messages", "0 messages"},
    };
    // The arguments to clips are rows, selected row and current index, as in the next test, so -1
    // means no selection or no clip started yet.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clips(0, -1, -1);
        c.run();
        EXPECT_EQ(takeMessage(), c.onEmpty);
        // Stopping after each run keeps a clip started by one command from affecting the next run
        // or case.
        videoPlayer().stop();
        clips(3, -1, 1);
        c.run();
        EXPECT_EQ(takeMessage(), c.withoutSelection);
        videoPlayer().stop();
    }
}

// Next, Previous and the jumps: which row starts (or none), from the selection and the clip
// started last.
TEST_F(FrmVideoPlayerPlaybackTest, RowRulesOfNextPreviousAndJumps)
{
    // Worked cases: forward 10 from row 0 needs an eleventh row, because with 10 rows index 10 is
    // past the end and nothing starts. Back 10 from index 9 would reach -1, so nothing starts,
    // while from index 10 it reaches row 0. With no selection, forward 5 lands on row 4 and Next
    // on row 0, both counted from -1.
    openVideo();
    const struct {
        const char* name;
        int rows, selected, current;
        std::function<void()> run;
        int started;  // -1: nothing starts
    } cases[] = {
        {"next from the selection", 5, 1, 3, [&] { video->mnuNextTrackClick(); }, 2},
        {"next after the last started row", 5, 1, 4, [&] { video->mnuNextTrackClick(); }, -1},
        {"next with no selection", 5, -1, 2, [&] { video->mnuNextTrackClick(); }, 0},
        {"next on the last row replays it", 5, 4, 2, [&] { video->mnuNextTrackClick(); }, 4},
        {"previous", 5, 3, 1, [&] { video->mnuPreviousTrackClick(); }, 2},
        {"previous with current 0", 5, 3, 0, [&] { video->mnuPreviousTrackClick(); }, -1},
        {"previous from the first row", 5, 0, 3, [&] { video->mnuPreviousTrackClick(); }, -1},
        {"forward 10 of 10 rows", 10, 0, 0, [&] { video->jumpForward(10); }, -1},
        {"forward 10 of 11 rows", 11, 0, 0, [&] { video->jumpForward(10); }, 10},
        {"forward 5 with no selection", 5, -1, 0, [&] { video->jumpForward(5); }, 4},
        {"back 10 from index 9", 12, 9, 0, [&] { video->jumpBack(10); }, -1},
        {"back 10 from index 10", 12, 10, 0, [&] { video->jumpBack(10); }, 0},
        {"back 5 with no selection", 12, -1, 0, [&] { video->jumpBack(5); }, -1},
        {"start from beginning", 4, 2, 2, [&] { video->mnuStartFromBeginningClick(); }, 0},
        {"end of playlist", 4, 1, 1, [&] { video->mnuEndofPlaylistClick(); }, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clips(c.rows, c.selected, c.current);
        // Clearing the call log leaves only the calls made by the command under test.
        videoPlayer().calls.clear();
        // Pausing the shared record first lets each starting case check, further down, that
        // starting a clip clears it.
        app::videoPlayer().IsPaused = true;
        c.run();
        const QStringList& calls = videoPlayer().calls;
        // When nothing starts, CurrentSongIndex must keep the value given to clips, not the
        // selection.
        if (c.started < 0) {
            EXPECT_FALSE(calls.contains(QStringLiteral("play")));
            EXPECT_EQ(video->CurrentSongIndex, c.current);
            continue;
        }
        // Row N of the list built by clips holds /v/clipN.avi, so the started row can be read from
        // the setFileName call.
        const QString path = QStringLiteral("/v/clip%1.avi").arg(c.started);
        EXPECT_TRUE(calls.contains(QStringLiteral("setFileName ") + path)) << calls.join(u';').toStdString();
        // Play has to come after the file is set, so it must be the last call recorded.
        EXPECT_EQ(calls.last(), QStringLiteral("play"));
        EXPECT_EQ(video->CurrentSongIndex, c.started);
        EXPECT_EQ(video->List1->ListIndex(), c.started);
        EXPECT_EQ(video->List2->ListIndex(), c.started);
        EXPECT_FALSE(app::videoPlayer().IsPaused);
        // A started clip leaves the shared record's CurrentPosition at 1.
        EXPECT_EQ(app::videoPlayer().CurrentPosition, 1);
    }
}

// The end of a clip moves on from CurrentSongIndex, the row started last, not from where the user
// has since moved List1. Here clip 1 ends while row 3 is selected, so row 2 starts and both lists
// follow it.
TEST_F(FrmVideoPlayerPlaybackTest, EndOfClipFollowsTheClipStartedLastNotTheSelection)
{
    openVideo();
    clips(4);
    playClip(1);
    video->List1->setListIndex(3);  // the user looks elsewhere meanwhile
    // finish ends the playing clip on the fake player; the assert stops the test if no clip was
    // playing to end.
    ASSERT_TRUE(videoPlayer().finish());
    EXPECT_EQ(video->CurrentSongIndex, 2);
    EXPECT_EQ(video->List1->ListIndex(), 2);
    EXPECT_EQ(video->List2->ListIndex(), 2);
    EXPECT_EQ(videoPlayer().fileName(), QStringLiteral("/v/clip2.avi"));
    EXPECT_EQ(videoPlayer().playState(), platform::MediaControl::Playing);

    // The last row ends the list.
    video->List1->setListIndex(3);
    // Play on the selected last row starts row 3; when that clip ends there is no row after it, so
    // no player call is made at all.
    video->mnuPlayClick();
    videoPlayer().calls.clear();
    ASSERT_TRUE(videoPlayer().finish());
    EXPECT_TRUE(videoPlayer().calls.isEmpty());
    EXPECT_EQ(video->CurrentSongIndex, 3);
}

// The end-of-clip handler must cope with a list that changed under the playing clip.
TEST_F(FrmVideoPlayerPlaybackTest, EndOfClipAfterTheListChanged)
{
    openVideo();
    // Emptied while the clip played: stopped, released, area hidden.
    clips(3);
    playClip(1);
    ASSERT_TRUE(video->videoArea->isVisibleTo(video));
    video->List1->Clear();
    video->List2->Clear();
    // With both lists empty, the end of the clip stops, rewinds to 0 and unloads, in that order.
    // It hides the video area and keeps CurrentSongIndex at 1.
    videoPlayer().finish();
    EXPECT_EQ(videoPlayer().calls, QStringList({"stop", "setCurrentPosition 0", "unload"}));
    EXPECT_FALSE(video->videoArea->isVisibleTo(video));
    EXPECT_EQ(video->CurrentSongIndex, 1);

    // Rows removed behind the clip: no row follows it, so nothing more plays.
    clips(5);
    playClip(3);
    // The list shrinks to two rows while row 3 plays, so no row follows index 3. No player call is
    // made and the index stays 3.
    video->List1->setItems({QStringLiteral("/v/a.avi"), QStringLiteral("/v/b.avi")});
    video->List2->setItems({QStringLiteral("a.avi"), QStringLiteral("b.avi")});
    videoPlayer().finish();
    EXPECT_TRUE(videoPlayer().calls.isEmpty());
    EXPECT_EQ(video->CurrentSongIndex, 3);
}

// Only Play shows the video area. Next starts a clip with the area still hidden, and Stop hides it
// again after stop, rewind and unload.
TEST_F(FrmVideoPlayerPlaybackTest, PlayShowsTheAreaStopHidesItOthersLeaveIt)
{
    openVideo();
    clips(3);
    EXPECT_FALSE(video->videoArea->isVisibleTo(video));
    video->mnuNextTrackClick();  // starts a clip with the area hidden
    EXPECT_EQ(videoPlayer().playState(), platform::MediaControl::Playing);
    EXPECT_FALSE(video->videoArea->isVisibleTo(video));
    video->mnuPlayClick();
    EXPECT_TRUE(video->videoArea->isVisibleTo(video));
    videoPlayer().calls.clear();
    video->mnuStopClick();
    EXPECT_EQ(videoPlayer().calls, QStringList({"stop", "setCurrentPosition 0", "unload"}));
    EXPECT_FALSE(video->videoArea->isVisibleTo(video));
    EXPECT_TRUE(videoPlayer().fileName().isEmpty());

    // Stop while idle does nothing, not even to a shown area.
    video->videoArea->show();
    videoPlayer().calls.clear();
    video->mnuStopClick();
    EXPECT_TRUE(videoPlayer().calls.isEmpty());
    EXPECT_TRUE(video->videoArea->isVisibleTo(video));
}

// Pausing stores the position as a whole second, and the two pairs show halves going to the even
// second: 12.5 stores 12 and 13.5 stores 14. A second Pause resumes by reloading the paused file,
// playing it and only then seeking to the stored second.
TEST_F(FrmVideoPlayerPlaybackTest, PauseStoresTheWholeSecondAndResumesThere)
{
    openVideo();
    clips(3);
    for (const auto& [at, stored] : {std::pair{12.5, 12}, std::pair{13.5, 14}}) {
        playClip(0);
        videoPlayer().advance(at);
        video->mnuPauseClick();
        EXPECT_TRUE(app::videoPlayer().IsPaused);
        EXPECT_EQ(app::videoPlayer().CurrentPosition, stored);
        EXPECT_EQ(app::videoPlayer().PausedFilename, QStringLiteral("/v/clip0.avi"));
        EXPECT_EQ(videoPlayer().playState(), platform::MediaControl::Paused);
        videoPlayer().calls.clear();
        video->mnuPauseClick();
        EXPECT_EQ(videoPlayer().calls,
                  QStringList({"setFileName /v/clip0.avi", "play", QStringLiteral("setCurrentPosition %1").arg(stored)}));
        EXPECT_FALSE(app::videoPlayer().IsPaused);
    }
}

// Random while paused starts a clip but keeps the pause record. The next Pause then resumes clip 2
// at second 30 instead of pausing the random clip.
TEST_F(FrmVideoPlayerPlaybackTest, RandomKeepsThePauseRecord)
{
    openVideo();
    clips(4);
    playClip(2);
    videoPlayer().advance(30);
    video->mnuPauseClick();
    video->mnuPlayRandomClick();
    EXPECT_EQ(videoPlayer().playState(), platform::MediaControl::Playing);
    EXPECT_EQ(video->List2->ListIndex(), video->List1->ListIndex());  // through the selection sync
    EXPECT_EQ(video->CurrentSongIndex, video->List1->ListIndex());
    EXPECT_TRUE(app::videoPlayer().IsPaused);
    videoPlayer().calls.clear();
    video->mnuPauseClick();
    EXPECT_EQ(videoPlayer().calls, QStringList({"setFileName /v/clip2.avi", "play", "setCurrentPosition 30"}));
}

// The pause record lives in app::videoPlayer(), so it survives closeVideo. The reopened window
// starts at index 0, yet Pause resumes clip 1 at second 7 (7.2 stored as 7).
TEST_F(FrmVideoPlayerPlaybackTest, ThePauseRecordOutlastsTheWindow)
{
    openVideo();
    clips(2);
    playClip(1);
    videoPlayer().advance(7.2);
    video->mnuPauseClick();
    closeVideo();
    ASSERT_TRUE(app::videoPlayer().IsPaused);

    openVideo();
    EXPECT_EQ(video->CurrentSongIndex, 0);
    video->mnuPauseClick();
    EXPECT_EQ(videoPlayer().calls, QStringList({"setFileName /v/clip1.avi", "play", "setCurrentPosition 7"}));
    EXPECT_FALSE(app::videoPlayer().IsPaused);
}

// Currently Playing does nothing while idle. A paused clip still counts: both lists move to row 8
// and no message is shown.
TEST_F(FrmVideoPlayerPlaybackTest, JumpToCurrentlyPlaying)
{
    openVideo();
    clips(10);
    video->mnuCurrentlyPlayingClick();  // idle: nothing
    EXPECT_EQ(video->List1->ListIndex(), 0);
    playClip(8);
    // The fake player is paused directly, so no pause record is written by the window.
    videoPlayer().pause();
    video->List1->setListIndex(2);
    video->mnuCurrentlyPlayingClick();
    EXPECT_EQ(video->List1->ListIndex(), 8);
    EXPECT_EQ(video->List2->ListIndex(), 8);
    EXPECT_TRUE(dialogs().messages.empty());
}

// Timer2 copies position and length into the slider. While the left button is held, Is_Scanning is
// set and moves only update the time text. A tick leaves a dragged slider and the player alone,
// and release makes exactly one seek to the dragged value and clears the flag.
TEST_F(FrmVideoPlayerPlaybackTest, PositionSliderScansWithoutSeekingUntilRelease)
{
    openVideo();
    clips(2);
    FakeMediaControl::setDuration(QStringLiteral("/v/clip0.avi"), 100);
    playClip(0);
    videoPlayer().advance(20);
    video->Timer2Tick();
    EXPECT_EQ(video->pgbPositionSlider->Value(), 20);
    EXPECT_EQ(video->pgbPositionSlider->Max(), 100);

    video->pgbPositionSliderMouseDown(rt::ButtonLeft);
    EXPECT_TRUE(video->Is_Scanning);
    video->pgbPositionSlider->setValue(61);
    video->pgbPositionSliderMouseMove(rt::ButtonLeft);
    EXPECT_EQ(video->Label10->text(), QStringLiteral("01:01"));
    // In time-remaining mode the same drag shows 100 - 61 = 39 seconds as 00:39.
    video->mnuTimeRemainingClick();
    video->pgbPositionSliderMouseMove(rt::ButtonLeft);
    EXPECT_EQ(video->Label10->text(), QStringLiteral("00:39"));
    video->Timer2Tick();  // the tick leaves a dragged slider alone
    EXPECT_EQ(video->pgbPositionSlider->Value(), 61);
    EXPECT_TRUE(videoPlayer().calls.isEmpty());

    video->pgbPositionSliderMouseUp(rt::ButtonLeft);
    EXPECT_EQ(videoPlayer().calls, QStringList({"setCurrentPosition 61"}));
    EXPECT_FALSE(video->Is_Scanning);
}

// A drag begun near the end of a 6-second clip is held while that play of the clip ends: the
// drag moves no other clip, and meanwhile the slider and the time texts follow what plays.
TEST_F(FrmVideoPlayerPlaybackTest, ADragWhoseClipIsOverMovesNoOtherClip)
{
    // Each case gives the rows to load, what ends clip 0's play while the drag is held, and the
    // file and length expected in play afterwards. Stop expects no file and length 0. The helper
    // gets the slider, both time labels, the scanning flag, the player, a Timer2 tick, a setup
    // that loads rows and plays row 0, and a final Stop.
    openVideo();
    video->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(video.data()));
    // Elapsed-time mode fixes what Label10 is expected to show during the checks.
    video->mnuTimeElaspedClick();
    FakeMediaControl::setDuration(QStringLiteral("/v/clip0.avi"), 6);
    FakeMediaControl::setDuration(QStringLiteral("/v/clip1.avi"), 30);
    FakeMediaControl::setDuration(QStringLiteral("/v/clip2.avi"), 30);
    const PlayEndingUnderADrag cases[] = {
        {"the next clip starts", 2, [&] { videoPlayer().advance(1.2); }, "/v/clip1.avi", 30},
        {"two clips start one after the other", 3,
         [&] {
             // 1.2 seconds ends the 6-second clip 0 under the drag, and the next 30 seconds end
             // clip 1, so clip 2 is playing at the end.
             videoPlayer().advance(1.2);
             videoPlayer().advance(30);
         },
         "/v/clip2.avi", 30},
        {"Play starts the clip again", 2, [&] { video->mnuPlayClick(); }, "/v/clip0.avi", 6},
        {"Stop", 2, [&] { video->mnuStopClick(); }, "", 0},
        {"Pause", 2, [&] { video->mnuPauseClick(); }, "/v/clip0.avi", 6},
    };
    checkDragsOutlivingTheirPlay({video->pgbPositionSlider, video->Label9, video->Label10, &video->Is_Scanning,
                                  &videoPlayer(), [&] { video->Timer2Tick(); },
                                  [&](int rows) {
                                      clips(rows);
                                      playClip(0);
                                  },
                                  [&] { video->mnuStopClick(); }},
                                 cases);
}

// Timer2 mirrors the player in three states. Playing shows the length in Label9 and the position
// in Label10, with 37725.5 shown as 37726. Paused disables the slider but keeps its value and
// text. Idle re-enables it, hides the bar and sets it to 0, and Timer1 then clears both labels.
TEST_F(FrmVideoPlayerPlaybackTest, Timer2MirrorsPlayingPausedAndIdle)
{
    openVideo();
    clips(2);
    // Longer than 32767 seconds: no 16-bit limit on the way.
    FakeMediaControl::setDuration(QStringLiteral("/v/clip0.avi"), 40000);
    playClip(0);
    videoPlayer().advance(37725.5);
    video->Timer2Tick();
    EXPECT_EQ(video->Label9->text(), modCodingPlatform::Format_Play_Time(40000));
    EXPECT_EQ(video->Label10->text(), modCodingPlatform::Format_Play_Time(37726));
    EXPECT_TRUE(video->pgbPositionSlider->BarVisible());

    video->mnuPauseClick();
    video->Timer2Tick();
    EXPECT_FALSE(video->pgbPositionSlider->isEnabled());
    EXPECT_EQ(video->pgbPositionSlider->Value(), 37726);
    EXPECT_FALSE(video->Label10->text().isEmpty());

    video->mnuStopClick();
    video->Timer2Tick();
    EXPECT_TRUE(video->pgbPositionSlider->isEnabled());
    EXPECT_FALSE(video->pgbPositionSlider->BarVisible());
    EXPECT_EQ(video->pgbPositionSlider->Value(), 0);
    video->Timer1Tick();
    EXPECT_TRUE(video->Label9->text().isEmpty());
    EXPECT_TRUE(video->Label10->text().isEmpty());
}

// Locking disables every item in lockable while play, navigation and playlist-saving items stay
// enabled. After unlocking, Paste stays disabled until CopiedFilename is set, and only then is all
// of lockable enabled. Balance and volume items are enabled from the label texts: 0 disables the
// left-side and lower items, 100 the right-side and upper ones, and 50 only Centre.
TEST_F(FrmVideoPlayerPlaybackTest, Timer1MenuStates)
{
    openVideo();
    clips(3);
    const QStringList lockable = {
        "mnuRemoveAllDeadFilenames", "mnuRemoveAllDuplicateFilenames", "mnuRemoveSelected", "mnuClearThePlaylist",
        "mnuCopySelectedFile",       "mnuAddFilesToPlaylist",          "mnuMoveSelectedUpOne", "mnuMoveSelectedDownOne",
        "mnuOpenPlaylist",           "mnuForward10Tracks",             "mnuForward5Tracks",    "mnuBack5Tracks",
        "mnuBack10Tracks",           "mnuStartFromBeginning",          "mnuPasteCopiedFilename",
        "mnuPhysicallyDeleteSelectedFile"};
    auto enabled = [&](const QString& name) { return video->mnu(name).Enabled(); };

    video->mnu(QStringLiteral("mnuLockThisPlaylist")).click();
    video->Timer1Tick();
    for (const QString& name : lockable)
        EXPECT_FALSE(enabled(name)) << name.toStdString();
    for (const char* free : {"mnuPlay", "mnuNextTrack", "mnuPlayRandom", "mnuEndofPlaylist", "mnuCurrentlyPlaying",
                             "mnuAddPlaylist", "mnuSavePlaylistAs"})
        EXPECT_TRUE(enabled(QString::fromLatin1(free))) << free;

    video->mnu(QStringLiteral("mnuLockThisPlaylist")).click();
    video->Timer1Tick();
    EXPECT_FALSE(enabled(QStringLiteral("mnuPasteCopiedFilename")));
    app::videoPlayer().CopiedFilename = QStringLiteral("/v/x.avi");
    video->Timer1Tick();
    for (const QString& name : lockable)
        EXPECT_TRUE(enabled(name)) << name.toStdString();

    const struct {
        const char* balance;
        bool right, centre, left;
    } balances[] = {{"50", true, false, true}, {"0", true, true, false}, {"100", false, true, true}, {"55", true, true, true}};
    for (const auto& b : balances) {
        video->lblBalanceLevel->setText(QString::fromLatin1(b.balance));
        video->Timer1Tick();
        EXPECT_EQ(enabled(QStringLiteral("mnuIncreaseBalanceToRight")), b.right) << b.balance;
        EXPECT_EQ(enabled(QStringLiteral("mnuCenterTheBalance")), b.centre) << b.balance;
        EXPECT_EQ(enabled(QStringLiteral("mnuIncreaseBalanceToLeft")), b.left) << b.balance;
    }
    const struct {
        const char* volume;
        bool up, down;
    } volumes[] = {{"0", true, false}, {"100", false, true}, {"40", true, true}};
    for (const auto& v : volumes) {
        video->lblVolume->setText(QString::fromLatin1(v.volume));
        video->Timer1Tick();
        EXPECT_EQ(enabled(QStringLiteral("mnuIncreaseVolume")), v.up) << v.volume;
        EXPECT_EQ(enabled(QStringLiteral("mnuMaximumVolume")), v.up) << v.volume;
        EXPECT_EQ(enabled(QStringLiteral("mnuLowestVolume")), v.down) << v.volume;
        EXPECT_EQ(enabled(QStringLiteral("mnuDecreaseVolume")), v.down) << v.volume;
    }
}

// The picture buttons bypass the lock. Image3 starts play and Image10 empties the list even though
// clearing the playlist is a lockable menu item.
TEST_F(FrmVideoPlayerPlaybackTest, PictureButtonsRunTheirCommandsWhateverTheLock)
{
    openVideo();
    clips(3);
    video->mnu(QStringLiteral("mnuLockThisPlaylist")).click();
    video->Timer1Tick();
    emit video->Image3->Click();
    EXPECT_EQ(videoPlayer().playState(), platform::MediaControl::Playing);
    emit video->Image10->Click();
    EXPECT_EQ(video->List1->ListCount(), 0);
}

}  // namespace
