// The main window's commands that edit the tag or the file name of the selected playlist song.

#include "playback/PlaybackWindows.h"
#include "playlists/DisplayLine.h"
#include "tags/FrmRename.h"
#include "tags/TagEditing.h"

namespace {

// The refusal texts that copySelected shows when it cannot give back a path; both commands below
// share them.
const listops::Refusals SongRefusals{
    {playback::EmptyList, playback::NotPerformed, playback::PlaylistError},
    {playback::NoSelection, playback::SelectFirst, playback::PlaylistError},
};

}  // namespace

void FrmMainWindow::bindTagCommands()
{
    mnu(QStringLiteral("mnuEditID3Information")).onClick([this] { mnuEditID3InformationClick(); });
    mnu(QStringLiteral("mnuRenameSongFilename2")).onClick([this] { mnuRenameSongFilename2Click(); });
}

void FrmMainWindow::mnuEditID3InformationClick()
{
    // With no playlist window, both commands return without any message.
    FrmPlaylist* playlist = playback::playlistWindow();
    if (!playlist)
        return;
    const listops::ParallelLists lists(*playlist->lstFilenames);
    const std::optional<QString> path = listops::copySelected(lists, SongRefusals, this);
    // Refuse_Uneditable_Song returning true also ends the command, before any editor is built.
    if (!path || tags::Refuse_Uneditable_Song(*path, this))
        return;

    tags::EditorOpener opener;
    opener.window = QStringLiteral("FrmMainWindow");
    opener.songIndex = lists.selected();
    // Gives the editor the playlist's filename list, which it passes to tags::Row_Holds before it
    // updates a row.
    opener.paths = playlist->lstFilenames;
    // The edit reads and writes the file on this thread: the labels read its new tag too.
    opener.refreshLabels = [this] { DisplayMP3Information(TagRead::Now); };
    opener.updateRow = [this](const tags::SavedSong& song) {
        // The playlist row becomes "artist - title", e.g. an artist "A" and a title "B" give "A -
        // B".
        Update_Selected_Song(song.artist + QStringLiteral(" - ") + song.title, song.songIndex);
    };
    // Playlist scanning stays off while the editor runs and is turned back on once Edit_Song_Tag
    // returns.
    AllowPlaylistScan = false;
    tags::Edit_Song_Tag(*path, opener, this);
    AllowPlaylistScan = true;
}

void FrmMainWindow::mnuRenameSongFilename2Click()
{
    FrmPlaylist* playlist = playback::playlistWindow();
    if (!playlist)
        return;
    const listops::ParallelLists lists(*playlist->lstFilenames);
    const std::optional<QString> path = listops::copySelected(lists, SongRefusals, this);
    if (!path)
        return;
    // Refuses a song that tags::Song_In_Use reports, before the rename dialog opens, as the
    // editor's own Rename button does.
    if (tags::Song_In_Use(*path)) {
        listops::showRefusal({tags::InUseText, playback::NotPerformed, playback::PlaylistError}, this);
        return;
    }
    // The selected row goes with the path, so the rename dialog knows which playlist row holds the
    // file.
    FrmRename::Show_Rename(*path, lists.selected(), this);
}
