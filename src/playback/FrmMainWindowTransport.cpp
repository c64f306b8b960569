// The main window's transport: Play, Stop, Pause and resume, Fast Forward, Rewind, the
// song-start steps and the end of a clip.

#include "app/ProgramValues.h"
#include "common/controls/US_wScrollbar.h"
#include "app/SettingsKeys.h"
#include "playback/PlaybackWindows.h"
#include "runtime/Conversions.h"
#include "runtime/ListBox.h"

using namespace playback;

void FrmMainWindow::clearPauseState()
{
    IsPaused = false;
    CurrentPosition = 1;
    PausedFilename.clear();
}

void FrmMainWindow::loadIntoPlayer(const QString& path)
{
    playerLooked_.clear();
    App_Player1->setFileName(path);
}

void FrmMainWindow::startSelectedSong()
{
    FrmPlaylist* playlist = playlistWindow();
    if (!playlist)
        return;
    const int row = playlist->lstFilenames->ListIndex();
    // A file the player refuses counts as started all the same: it reports no end for it, so
    // playback stops there.
    if (App_Player1) {
        loadIntoPlayer(playlist->lstFilenames->List(row));
        App_Player1->play();
    }
    CurrentSongIndex = row;
    // The player told of its new state before the row was known, and the tip's timer sleeps
    // while this window is in the tray.
    ShowTitleBarInfo();
    clearPauseState();
    app::settings().set(keys::Settings, keys::LastPlayed, QString::number(row));
    OpenPopUpWindow();
}

void FrmMainWindow::stopAndUnload()
{
    if (!App_Player1)
        return;
    App_Player1->stop();
    App_Player1->unload();
}

void FrmMainWindow::mnuPlayClick()
{
    FrmPlaylist* playlist = playlistWindow();
    if (!playlist)
        return;
    rt::ListBox& paths = *playlist->lstFilenames;

    if (songQueueMode(*this)) {
        FrmSongQueue* queue = queueWithSongs(this);
        if (!queue)
            return;
        if (queue->List1->ListIndex() < 0) {
            queue->List1->setListIndex(0);
            queue->List2->setListIndex(0);
        }
        queue->CurrentSongIndex = queue->List1->ListIndex();
        // A queued row that names no playlist row leaves the playlist's selection as it is.
        if (const auto row = queuedRow(queue->List1->List(queue->List1->ListIndex())))
            paths.setListIndex(*row);
        startSelectedSong();
        return;
    }

    if (paths.ListCount() == 0) {
        exclaim(this, EmptyList, NotPerformed, PlaylistError);
        return;
    }
    if (paths.ListIndex() < 0) {
        exclaim(this, NoSelection, SelectFirst, PlaylistError);
        return;
    }
    if (App_Player1)
        App_Player1->stop();
    playlist->lstID3SongNames->setListIndex(paths.ListIndex());
    startSelectedSong();
}

void FrmMainWindow::mnuStopClick()
{
    if (App_Player1)
        App_Player1->stop();
    pgbPositionSlider->setValue(0);
    if (App_Player1)
        App_Player1->setCurrentPosition(0);
    clearPauseState();
    ClosePopUpWindow();
    // No song path matches the player's file name afterwards.
    if (App_Player1)
        App_Player1->unload();
}

void FrmMainWindow::mnuPauseClick()
{
    if (!App_Player1)
        return;
    if (!IsPaused) {
        if (App_Player1->playState() != platform::MediaControl::Playing)
            return;
        CurrentPosition = rt::roundToInt(App_Player1->currentPosition());
        PausedFilename = App_Player1->fileName();
        App_Player1->pause();
        IsPaused = true;
        ClosePopUpWindow();
        return;
    }
    // Resuming reloads the file and goes on from the whole second of the pause.
    loadIntoPlayer(PausedFilename);
    App_Player1->play();
    App_Player1->setCurrentPosition(CurrentPosition);
    positionMoved();
    clearPauseState();
}

namespace {

void skip(FrmMainWindow& main, int direction)
{
    platform::MediaControl* player = main.App_Player1;
    if (!player || player->playState() != platform::MediaControl::Playing) {
        exclaim(&main, QStringLiteral("There is currently no music being played."), NotPerformed,
                QStringLiteral("Music Error"));
        return;
    }
    player->setCurrentPosition(player->currentPosition() + direction * double(app::program().DefaultSkipTime));
    main.positionMoved();
}

}  // namespace

void FrmMainWindow::mnuFastForwardClick()
{
    skip(*this, 1);
}

void FrmMainWindow::mnuRewindClick()
{
    skip(*this, -1);
}

void FrmMainWindow::App_Player1EndOfMedia()
{
    Next_TQ_Track(false);
}
