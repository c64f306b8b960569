// Jumps through the playing playlist: n songs forward or back, the first and the last entry,
// the entry of the song in the player, and the jump-to-song dialog.

#include "common/modCodingPlatform.h"
#include "common/modMP3Details.h"
#include "playback/PlaybackWindows.h"
#include "runtime/ListBox.h"
#include "tools/FrmJumpToSong.h"

#include <QLabel>

using namespace playback;

namespace {

// Starts entry t: both lists on it (their click shows its tag for the pop-up), the player on
// its file, then the same steps as every song start.
void startEntry(FrmMainWindow& main, FrmPlaylist& playlist, int t)
{
    playlist.lstFilenames->setListIndex(t);
    playlist.lstID3SongNames->setListIndex(t);
    main.startSelectedSong();
}

// The playlist window when it has songs; otherwise the empty-playlist message and nothing.
FrmPlaylist* filledPlaylist(FrmMainWindow& main)
{
    FrmPlaylist* playlist = playlistWindow();
    if (!playlist)
        return nullptr;
    if (playlist->lstFilenames->ListCount() == 0) {
        exclaim(&main, EmptyList, NotPerformed, PlaylistError);
        return nullptr;
    }
    return playlist;
}

}  // namespace

void FrmMainWindow::jumpForward(int n)
{
    FrmPlaylist* playlist = filledPlaylist(*this);
    if (!playlist)
        return;
    const rt::ListBox& paths = *playlist->lstFilenames;
    // With no selection every song counts as lying after it.
    const int after = paths.ListCount() - paths.ListIndex() - 1;
    if (after < n)
        return;
    startEntry(*this, *playlist, paths.ListIndex() + n);
}

void FrmMainWindow::jumpBack(int n)
{
    FrmPlaylist* playlist = filledPlaylist(*this);
    if (!playlist)
        return;
    const int selected = playlist->lstFilenames->ListIndex();
    if (selected < n)
        return;
    startEntry(*this, *playlist, selected - n);
}

namespace {

void startAtEnd(FrmMainWindow& main, bool last)
{
    FrmPlaylist* playlist = filledPlaylist(main);
    if (!playlist)
        return;
    const rt::ListBox& paths = *playlist->lstFilenames;
    if (paths.ListIndex() < 0) {
        exclaim(&main, NoSelection, SelectFirst, PlaylistError);
        return;
    }
    if (main.App_Player1)
        main.App_Player1->stop();
    startEntry(main, *playlist, last ? paths.ListCount() - 1 : 0);
}

}  // namespace

void FrmMainWindow::mnuPlayFromBeginningClick()
{
    startAtEnd(*this, false);
}

void FrmMainWindow::mnuGoToTheEndClick()
{
    startAtEnd(*this, true);
}

void FrmMainWindow::mnuCurrentlyPlayingClick()
{
    FrmPlaylist* playlist = filledPlaylist(*this);
    if (!playlist || !App_Player1)
        return;
    const int state = App_Player1->playState();
    if (state != platform::MediaControl::Playing && state != platform::MediaControl::Paused)
        return;
    // The display lines are searched for the text the now-playing label shows, so a line that
    // carries a placeholder for a missing tag field is not found.
    const int k = modCodingPlatform::Find_List_Item(*playlist->lstID3SongNames, lblCurrentlyPlaying->text());
    if (k < 0) {
        exclaim(this,
                QStringLiteral("The song playing is currently not in the opened playlist, or you have removed it by "
                               "mistake."),
                NotPerformed, QStringLiteral("Finding Currently Playing Song Error"));
        return;
    }
    playlist->lstID3SongNames->setListIndex(k);
    playlist->lstFilenames->setListIndex(k);
    CurrentSongIndex = k;
    ShowTitleBarInfo();
    modMP3Details::Scroll_List_To_Selection(*playlist->lstFilenames);
}

void FrmMainWindow::mnuJumpToSongClick()
{
    tools::Jump_To_Song(this);
}
