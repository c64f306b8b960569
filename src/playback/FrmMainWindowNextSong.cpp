// Which song plays next: the song queue while its window is open, otherwise the play modes;
// Next, Previous and Random; the play-mode check marks.

#include "app/ProgramRandom.h"
#include "app/SettingsKeys.h"
#include "playback/PlaybackWindows.h"
#include "runtime/ListBox.h"
#include "shell/StoredSettings.h"

using namespace playback;

namespace {

bool checked(FrmMainWindow& main, const char* item)
{
    return main.mnu(QString::fromLatin1(item)).Checked();
}

// Moves the queue to `row` (List2 follows List1), puts the cursor where the selection landed
// and selects the playlist row that queue row names.
void moveQueueTo(FrmSongQueue& queue, rt::ListBox& paths, int row)
{
    queue.List1->setListIndex(row);
    queue.CurrentSongIndex = queue.List1->ListIndex();
    if (const auto playlistRow = queuedRow(queue.List1->List(queue.List1->ListIndex())))
        paths.setListIndex(*playlistRow);
}

// A fresh seed from the clock before every random choice.
int chooseRandomRow(int rows)
{
    app::seedRandomFromClock();
    return app::randomRow(rows);
}

// Repeat current plays the selected entry (the song that ended unless the user picked another),
// random a random entry, otherwise the neighbouring entry in the step's direction. When the
// playlist was replaced meanwhile that row may not exist; its selection then plays.
void playByModes(FrmMainWindow& main, rt::ListBox& paths, int step)
{
    const int rows = paths.ListCount();
    if (checked(main, "mnuRepeatSelectedSong")) {
        // nothing to select
    } else if (checked(main, "mnuRandom")) {
        if (rows > 0)
            paths.setListIndex(chooseRandomRow(rows));
    } else {
        paths.setListIndex(main.CurrentSongIndex + step);
    }
    if (rows == 0)
        main.stopAndUnload();
    else
        main.startSelectedSong();
}

}  // namespace

void FrmMainWindow::Next_TQ_Track(bool Called_From_User)
{
    FrmPlaylist* playlist = playlistWindow();
    if (!playlist)
        return;
    rt::ListBox& paths = *playlist->lstFilenames;
    const int rows = paths.ListCount();

    if (songQueueMode(*this)) {
        FrmSongQueue* queue = songQueueWindow();
        // On the last queued row (or the queue is empty and the cursor -1): the queue is done.
        if (!queue || queue->CurrentSongIndex == queue->List1->ListCount() - 1) {
            stopAndUnload();
            return;
        }
        moveQueueTo(*queue, paths, queue->CurrentSongIndex + 1);
        mnuPlayClick();
        return;
    }

    if (checked(*this, "mnuStopAfterCurrentlyPlayingSong")) {
        if (Called_From_User) {
            paths.setListIndex(CurrentSongIndex + 1);
            startSelectedSong();
            playlist->lstID3SongNames->setListIndex(CurrentSongIndex);
        } else {
            stopAndUnload();
        }
        return;
    }

    if (CurrentSongIndex == rows - 1) {
        // The song that played is the last entry.
        if (checked(*this, "mnuRepeatSelectedSong")) {
            if (rows == 0)
                stopAndUnload();
            else
                startSelectedSong();
        } else if (checked(*this, "mnuSwitchPlaylists")) {
            rt::ListBox& bar = *playlist->lstPlaylists;
            if (bar.ListCount() == 0 || paths.ListIndex() < 0 || bar.ListIndex() == bar.ListCount() - 1) {
                stopAndUnload();
                return;
            }
            // Selecting the saved playlist opens it into the playing playlist (nothing selected
            // before: the first one). A playlist that fails to open leaves the old one, whose
            // selected entry then starts again.
            bar.setListIndex(bar.ListIndex() + 1);
            startSelectedSong();
            app::settings().set(keys::Settings, keys::LastPlaylistUsed, QString::number(bar.ListIndex()));
        } else {
            if (rows == 0) {
                stopAndUnload();
                return;
            }
            paths.setListIndex(0);
            startSelectedSong();
        }
        return;
    }

    playByModes(*this, paths, +1);
}

void FrmMainWindow::Previous_TQ_Track(bool Called_From_User)
{
    Q_UNUSED(Called_From_User);
    FrmPlaylist* playlist = playlistWindow();
    if (!playlist)
        return;
    rt::ListBox& paths = *playlist->lstFilenames;

    if (checked(*this, "mnuStopAfterCurrentlyPlayingSong")) {
        paths.setListIndex(CurrentSongIndex - 1);
        startSelectedSong();
        playlist->lstID3SongNames->setListIndex(CurrentSongIndex);
    } else {
        playByModes(*this, paths, -1);
    }
}

void FrmMainWindow::mnuNextTrackClick()
{
    FrmPlaylist* playlist = playlistWindow();
    if (!playlist)
        return;
    if (songQueueMode(*this)) {
        FrmSongQueue* queue = queueWithSongs(this);
        if (!queue)
            return;
        if (queue->CurrentSongIndex == queue->List1->ListCount() - 1)
            return;
        moveQueueTo(*queue, *playlist->lstFilenames, queue->CurrentSongIndex + 1);
        startSelectedSong();
        return;
    }
    const int rows = playlist->lstFilenames->ListCount();
    if (rows == 0) {
        exclaim(this, EmptyList, NotPerformed, PlaylistError);
        return;
    }
    // On the last entry nothing happens, whatever the play modes say.
    if (CurrentSongIndex == rows - 1)
        return;
    Next_TQ_Track(true);
}

void FrmMainWindow::mnuPreviousTrackClick()
{
    FrmPlaylist* playlist = playlistWindow();
    if (!playlist)
        return;
    if (songQueueMode(*this)) {
        FrmSongQueue* queue = queueWithSongs(this);
        if (!queue)
            return;
        if (queue->CurrentSongIndex == 0)
            return;
        moveQueueTo(*queue, *playlist->lstFilenames, queue->CurrentSongIndex - 1);
        startSelectedSong();
        return;
    }
    if (playlist->lstFilenames->ListCount() == 0) {
        exclaim(this, EmptyList, NotPerformed, PlaylistError);
        return;
    }
    // Previous_TQ_Track wants a song before the loaded one.
    if (CurrentSongIndex <= 0)
        return;
    Previous_TQ_Track(true);
}

void FrmMainWindow::mnuPlayRandomClick()
{
    FrmPlaylist* playlist = playlistWindow();
    if (!playlist)
        return;
    rt::ListBox& paths = *playlist->lstFilenames;
    if (songQueueMode(*this)) {
        FrmSongQueue* queue = queueWithSongs(this);
        if (!queue)
            return;
        const int row = chooseRandomRow(queue->List1->ListCount());
        queue->List2->setListIndex(row);
        moveQueueTo(*queue, paths, row);
        startSelectedSong();
        return;
    }
    if (paths.ListCount() == 0) {
        exclaim(this, EmptyList, NotPerformed, PlaylistError);
        return;
    }
    app::seedRandomFromClock();
    if (App_Player1)
        App_Player1->stop();
    paths.setListIndex(app::randomRow(paths.ListCount()));
    startSelectedSong();
}

using shell::saveFlag;

namespace {

// Unchecks a checked option; otherwise checks it and unchecks its rival. Each change is saved.
void toggleAgainst(FrmMainWindow& w, const QString& item, const QString& key, const QString& rival,
                   const QString& rivalKey)
{
    rt::MenuItem& option = w.mnu(item);
    if (option.Checked()) {
        option.setChecked(false);
        saveFlag(key, false);
        return;
    }
    option.setChecked(true);
    saveFlag(key, true);
    w.mnu(rival).setChecked(false);
    saveFlag(rivalKey, false);
}

}  // namespace

void FrmMainWindow::mnuRepeatSelectedSongClick()
{
    toggleAgainst(*this, QStringLiteral("mnuRepeatSelectedSong"), keys::RepeatSelectedSong,
                  QStringLiteral("mnuRandom"), keys::RandomSongSelect);
}

void FrmMainWindow::mnuRandomClick()
{
    toggleAgainst(*this, QStringLiteral("mnuRandom"), keys::RandomSongSelect,
                  QStringLiteral("mnuRepeatSelectedSong"), keys::RepeatSelectedSong);
}

void FrmMainWindow::mnuStopAfterCurrentlyPlayingSongClick()
{
    rt::MenuItem& stopAfter = mnu(QStringLiteral("mnuStopAfterCurrentlyPlayingSong"));
    if (stopAfter.Checked()) {
        stopAfter.setChecked(false);
        saveFlag(keys::StopAfterCurrentlyPlayingSong, false);
        return;
    }
    stopAfter.setChecked(true);
    mnu(QStringLiteral("mnuRepeatSelectedSong")).setChecked(false);
    saveFlag(keys::StopAfterCurrentlyPlayingSong, true);
    saveFlag(keys::RepeatSelectedSong, false);
}

// Repeat playlist and switch playlists: exactly one of the pair is checked.
void FrmMainWindow::mnuRepeatAfterEndingClick()
{
    Choose_Option(QStringLiteral("mnuRepeatAfterEnding"), keys::RepeatAfterEnding, QStringLiteral("mnuSwitchPlaylists"),
                  keys::SwitchPlaylistAfterFinishingCurrent, true);
}

void FrmMainWindow::mnuSwitchPlaylistsClick()
{
    Choose_Option(QStringLiteral("mnuRepeatAfterEnding"), keys::RepeatAfterEnding, QStringLiteral("mnuSwitchPlaylists"),
                  keys::SwitchPlaylistAfterFinishingCurrent, false);
}
