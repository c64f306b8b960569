// The video window's playback: the transport commands, the end of a clip, the position slider
// and the two timers that mirror the control into the slider, the time texts and the menus.

#include "players/video/FrmVideoPlayer.h"

#include "app/ProgramRandom.h"
#include "app/VideoPlayerState.h"
#include "common/ListOperations.h"
#include "common/controls/US_wScrollbar.h"
#include "common/modCodingPlatform.h"
#include "common/modMP3Details.h"
#include "platform/MediaControl.h"
#include "runtime/Conversions.h"
#include "runtime/ListBox.h"

#include <QLabel>

namespace {

using platform::MediaControl;

using listops::texts::PlaylistError;

// Whole seconds of a time, halves to even.
int wholeSeconds(double seconds)
{
    // The slider, the time texts and the pause record all round through here, so they agree on the
    // second: 2.5 becomes 2, 3.5 becomes 4.
    return rt::roundToInt(seconds);
}

// The position text shows a second of the clip as elapsed or remaining, as the menu says. The
// time left needs the clip's length: until its file has been measured the text shows the elapsed.
void showPosition(FrmVideoPlayer& video, double position)
{
    // Without a player the length counts as 0, which forces the elapsed reading.
    const double duration = video.App_Player1 ? video.App_Player1->duration() : 0.0;
    // Remaining is shown only when the elapsed item is unchecked and the length is known: a 300.4
    // s clip at 120 s shows 180.4, which rounds to 180.
    const bool remaining = !video.mnu(QStringLiteral("mnuTimeElasped")).Checked() && duration > 0;
    video.Label10->setText(modCodingPlatform::Format_Play_Time(wholeSeconds(remaining ? duration - position : position)));
}

}  // namespace

// Clears the pause record shared through app::videoPlayer(), so the next pause click pauses
// instead of resuming; the saved second goes back to 1.
void FrmVideoPlayer::resetPauseState()
{
    app::VideoPlayerState& state = app::videoPlayer();
    state.IsPaused = false;
    state.CurrentPosition = 1;
    state.PausedFilename.clear();
}

// Returns true, after showing the refusal, only when List1 has no rows, and callers return on
// true; nextVariant changes only the first line of the message.
bool FrmVideoPlayer::refuseEmptyList(bool nextVariant)
{
    if (List1->ListCount() > 0)
        return false;
    listops::showRefusal({nextVariant ? QStringLiteral("There are currently no vidio files available in the list.")
                                      : QStringLiteral("There are currently no video files available in the list."),
                          listops::notPerformed, PlaylistError},
                         this);
    return true;
}

// True, after a refusal, when List1 has no selected row (index below 0); the commands that play
// the selection check this after refuseEmptyList.
bool FrmVideoPlayer::refuseNoSelection()
{
    if (List1->ListIndex() >= 0)
        return false;
    listops::showRefusal({QStringLiteral("It has been detected that you have not selected a video filename."),
                          QStringLiteral("Please select a video filename before continuing."), PlaylistError},
                         this);
    return true;
}

// Selects row in List1, plays that row's file, records it as CurrentSongIndex and, when resetPause
// is set, clears the pause record.
void FrmVideoPlayer::startRow(int row, bool resetPause)
{
    // A row that does not exist leaves the selection where it was, and that clip starts.
    List1->setListIndex(row);
    // List2 copies List1's resulting index, not row, so the two lists still match when row was
    // refused.
    List2->setListIndex(List1->ListIndex());
    if (App_Player1) {
        App_Player1->setFileName(List1->List(List1->ListIndex()));
        App_Player1->play();
    }
    // End of stream, next, previous and "currently playing" all go by CurrentSongIndex, so it
    // follows the row actually played.
    CurrentSongIndex = List1->ListIndex();
    if (resetPause)
        resetPauseState();
}

// Stops the clip, rewinds it to 0 and unloads it; without a player it does nothing.
void FrmVideoPlayer::releaseClip()
{
    if (!App_Player1)
        return;
    App_Player1->stop();
    App_Player1->setCurrentPosition(0);
    App_Player1->unload();
}

// Restarts the selected row from its start, stopping the player before the file is set.
void FrmVideoPlayer::mnuPlayClick()
{
    if (refuseEmptyList() || refuseNoSelection())
        return;
    // The video area stays hidden across the reload and is shown again afterwards.
    videoArea->hide();
    if (App_Player1) {
        App_Player1->stop();
        App_Player1->setFileName(List1->List(List1->ListIndex()));
        App_Player1->play();
    }
    videoArea->show();
    CurrentSongIndex = List1->ListIndex();
    List2->setListIndex(List1->ListIndex());
    resetPauseState();
}

// Acts only in the Playing or Paused state or state 3; in any other state the click changes
// nothing and the pause record is kept.
void FrmVideoPlayer::mnuStopClick()
{
    if (!App_Player1)
        return;
    const int state = App_Player1->playState();
    if (state != MediaControl::Playing && state != MediaControl::Paused && state != 3)
        return;
    App_Player1->stop();
    App_Player1->setCurrentPosition(0);
    // Without this, a later pause click would find IsPaused still set and reload the file just
    // unloaded at its old second.
    resetPauseState();
    App_Player1->unload();
    videoArea->hide();
}

// A toggle driven by the shared pause record, not by the player's state. With IsPaused set it
// reloads the saved file, plays and seeks; otherwise it pauses a clip only while it is playing.
void FrmVideoPlayer::mnuPauseClick()
{
    if (!App_Player1)
        return;
    app::VideoPlayerState& state = app::videoPlayer();
    if (state.IsPaused) {
        App_Player1->setFileName(state.PausedFilename);
        App_Player1->play();
        // The seek comes after play so it applies to the file just loaded: paused at 42.6 s, the
        // record holds 43 and playback resumes from 43.
        App_Player1->setCurrentPosition(state.CurrentPosition);
        resetPauseState();
    } else if (App_Player1->playState() == MediaControl::Playing) {
        // Saved before pause() so the record holds the second at which playing stopped.
        state.CurrentPosition = wholeSeconds(App_Player1->currentPosition());
        state.PausedFilename = App_Player1->fileName();
        App_Player1->pause();
        state.IsPaused = true;
    }
}

void FrmVideoPlayer::mnuNextTrackClick()
{
    if (refuseEmptyList(true))
        return;
    // This compares the played row, but the next row is counted from the selection. With the last
    // row selected and an earlier one playing, the row past the end is refused and the last row
    // starts.
    if (CurrentSongIndex == List1->ListCount() - 1)
        return;
    startRow(List1->ListIndex() + 1, true);
}

// Mirrors the next-track command: nothing happens when the played row is the first, otherwise the
// row before the selection starts.
void FrmVideoPlayer::mnuPreviousTrackClick()
{
    if (refuseEmptyList())
        return;
    if (CurrentSongIndex == 0)
        return;
    // Nothing before the selection: nothing to go back to.
    if (List1->ListIndex() < 1)
        return;
    startRow(List1->ListIndex() - 1, true);
}

// Reseeds from the clock on every click, stops the player and then plays the row that
// app::randomRow picks from List1's count.
void FrmVideoPlayer::mnuPlayRandomClick()
{
    if (refuseEmptyList())
        return;
    app::seedRandomFromClock();
    if (App_Player1)
        App_Player1->stop();
    // List2 follows through the lists' selection sync; the pause record stays.
    List1->setListIndex(app::randomRow(List1->ListCount()));
    if (App_Player1) {
        App_Player1->setFileName(List1->List(List1->ListIndex()));
        App_Player1->play();
    }
    CurrentSongIndex = List1->ListIndex();
}

// Plays row 0 whatever is selected, yet still refuses when nothing is selected.
void FrmVideoPlayer::mnuStartFromBeginningClick()
{
    if (refuseEmptyList() || refuseNoSelection())
        return;
    if (App_Player1)
        App_Player1->stop();
    startRow(0, true);
}

// Plays the last row, count - 1, after the same refusals and a stop.
void FrmVideoPlayer::mnuEndofPlaylistClick()
{
    if (refuseEmptyList() || refuseNoSelection())
        return;
    if (App_Player1)
        App_Player1->stop();
    startRow(List1->ListCount() - 1, true);
}

// Moves the selection down by rows and plays it only when that many rows lie below it. With 10
// rows and row 4 selected, 10 - 4 - 1 = 5 rows lie below: a jump of 5 reaches row 9, a jump of 10
// does nothing. With no selection (-1), every row counts as below, so a jump of 5 starts row 4.
void FrmVideoPlayer::jumpForward(int rows)
{
    if (refuseEmptyList())
        return;
    const int selected = List1->ListIndex();
    if (List1->ListCount() - selected - 1 < rows)
        return;
    startRow(selected + rows, true);
}

// Plays the row rows above the selection only when it exists: from row 7, a jump back of 5 gives
// row 2, while from row 3 it does nothing; with no selection (-1) any positive jump is refused.
void FrmVideoPlayer::jumpBack(int rows)
{
    if (refuseEmptyList())
        return;
    const int selected = List1->ListIndex();
    if (selected < rows)
        return;
    startRow(selected - rows, true);
}

// Puts the selection back on the clip that is playing or paused and scrolls List2 to show it.
void FrmVideoPlayer::mnuCurrentlyPlayingClick()
{
    if (refuseEmptyList())
        return;
    // With no player the state counts as Stopped, so the command does nothing.
    const int state = App_Player1 ? App_Player1->playState() : int(MediaControl::Stopped);
    if (state != MediaControl::Playing && state != MediaControl::Paused)
        return;
    List1->setListIndex(CurrentSongIndex);
    List2->setListIndex(CurrentSongIndex);
    modMP3Details::Scroll_List_To_Selection(*List2);
}

// Plays the next row when a clip ends. In order: if the played row is the last, playing stops
// there; an empty list releases the clip and hides the video area; if the played row lies past a
// shortened list, nothing more happens; otherwise row CurrentSongIndex + 1 starts.
void FrmVideoPlayer::App_Player1EndOfStream()
{
    const int count = List1->ListCount();
    if (CurrentSongIndex == count - 1)
        return;
    if (count == 0) {
        releaseClip();
        videoArea->hide();
        return;
    }
    // Rows removed while the clip played: no row follows it, so the list has ended.
    if (CurrentSongIndex + 1 >= count)
        return;
    // The next row is counted from the played row, not from the selection as in the next-track
    // command.
    List1->setListIndex(CurrentSongIndex + 1);
    List2->setListIndex(List1->ListIndex());
    if (App_Player1) {
        App_Player1->setFileName(List1->List(List1->ListIndex()));
        App_Player1->play();
    }
    CurrentSongIndex = List1->ListIndex();
}

// A left press starts a drag (Is_Scanning), which stops Timer2Tick from moving the slider and the
// position text; a right press opens the small menu.
void FrmVideoPlayer::pgbPositionSliderMouseDown(int button)
{
    if (button == rt::ButtonLeft)
        Is_Scanning = true;
    else if (button == rt::ButtonRight)
        PopUp_Small_Menu();
}

// During a left drag, the position text previews the slider's second instead of the clip's.
void FrmVideoPlayer::pgbPositionSliderMouseMove(int button)
{
    if (button != rt::ButtonLeft || !Is_Scanning || !App_Player1)
        return;
    showPosition(*this, pgbPositionSlider->Value());
}

// Seeks to the slider's second only when the left button is released after a drag, then ends the
// drag.
void FrmVideoPlayer::pgbPositionSliderMouseUp(int button)
{
    // A drag that outlived its clip seeks no other.
    if (button != rt::ButtonLeft || !Is_Scanning)
        return;
    if (App_Player1)
        App_Player1->setCurrentPosition(pgbPositionSlider->Value());
    Is_Scanning = false;
}

// Ends a drag without seeking: the slider lets go of its bar, and the position text returns to the
// paused second.
void FrmVideoPlayer::letGoOfPositionDrag()
{
    if (!Is_Scanning)
        return;
    Is_Scanning = false;
    pgbPositionSlider->letGoOfBar();
    // The preview goes with the hold: a pause shows its second, as a pause without a drag does.
    if (App_Player1 && App_Player1->playState() == MediaControl::Paused)
        showPosition(*this, app::videoPlayer().CurrentPosition);
}

// Mirrors the player into the slider and the time texts. Paused: the slider is disabled and shows
// the saved second. Stopped or without a player: the slider is enabled, hides its bar and sits at
// 0. Playing: the slider tracks position and length unless a drag holds it.
void FrmVideoPlayer::Timer2Tick()
{
    const int state = App_Player1 ? App_Player1->playState() : int(MediaControl::Stopped);
    if (state != MediaControl::Playing) {
        if (state == MediaControl::Paused) {
            pgbPositionSlider->setEnabled(false);
            pgbPositionSlider->setBarVisible(true);
            pgbPositionSlider->setValue(app::videoPlayer().CurrentPosition);
        } else {
            pgbPositionSlider->setEnabled(true);
            pgbPositionSlider->setBarVisible(false);
            pgbPositionSlider->setValue(0);
        }
        return;
    }
    const double position = App_Player1->currentPosition();
    const double duration = App_Player1->duration();
    // While a drag is on, the value and maximum stay as the user set them, so no tick overwrites
    // the preview.
    if (!Is_Scanning) {
        pgbPositionSlider->setValue(wholeSeconds(position));
        // A clip of 245.5 s gets a maximum of 246.
        pgbPositionSlider->setMax(wholeSeconds(duration));
    }
    // Label9 shows the length even during a drag.
    Label9->setText(modCodingPlatform::Format_Play_Time(wholeSeconds(duration)));
    pgbPositionSlider->setBarVisible(true);
    pgbPositionSlider->setEnabled(true);
    if (!Is_Scanning)
        showPosition(*this, position);
}

// Brings the menus into line with the window's state on each tick: the lock, the time texts, the
// balance and the volume.
void FrmVideoPlayer::Timer1Tick()
{
    // 1. The lock.
    static const char* const Locked[] = {
        "mnuRemoveAllDeadFilenames", "mnuRemoveAllDuplicateFilenames", "mnuRemoveSelected",
        "mnuClearThePlaylist",       "mnuCopySelectedFile",            "mnuAddFilesToPlaylist",
        "mnuMoveSelectedUpOne",      "mnuMoveSelectedDownOne",         "mnuOpenPlaylist",
        "mnuForward10Tracks",        "mnuForward5Tracks",              "mnuBack5Tracks",
        "mnuBack10Tracks",           "mnuStartFromBeginning",
    };
    // Locking disables every item listed plus paste and physical delete; unlocked, paste still
    // needs a copied file name.
    const bool locked = mnu(QStringLiteral("mnuLockThisPlaylist")).Checked();
    for (const char* name : Locked)
        mnu(QString::fromLatin1(name)).setEnabled(!locked);
    mnu(QStringLiteral("mnuPasteCopiedFilename")).setEnabled(!locked && !app::videoPlayer().CopiedFilename.isEmpty());
    mnu(QStringLiteral("mnuPhysicallyDeleteSelectedFile")).setEnabled(!locked);

    // 2.
    const int state = App_Player1 ? App_Player1->playState() : int(MediaControl::Stopped);
    // Timer2Tick writes the time texts only while a clip plays, so they are cleared here once it
    // is neither playing nor paused.
    if (state != MediaControl::Playing && state != MediaControl::Paused) {
        Label9->clear();
        Label10->clear();
    }

    // 3. Balance items by the exact text.
    const QString balance = lblBalanceLevel->text();
    // The balance commands write the text with QString::number, so the right end reads exactly
    // "100" and its item is disabled there.
    mnu(QStringLiteral("mnuIncreaseBalanceToRight")).setEnabled(balance != u"100");
    mnu(QStringLiteral("mnuCenterTheBalance")).setEnabled(balance != u"50");
    mnu(QStringLiteral("mnuIncreaseBalanceToLeft")).setEnabled(balance != u"0");

    // 4. Volume items by the number.
    const double volume = rt::leadingNumber(lblVolume->text()).value_or(50);
    const bool atTop = volume == 100;
    const bool atBottom = volume == 0;
    mnu(QStringLiteral("mnuIncreaseVolume")).setEnabled(!atTop);
    mnu(QStringLiteral("mnuMaximumVolume")).setEnabled(!atTop);
    mnu(QStringLiteral("mnuLowestVolume")).setEnabled(!atBottom);
    mnu(QStringLiteral("mnuDecreaseVolume")).setEnabled(!atBottom);
}
