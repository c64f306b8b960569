// The main window's File commands that bring songs into the playing playlist or write it out,
// and the Moods items that replace it with a mood's list and play.

#include "shell/FrmMainWindow.h"

#include "app/Services.h"
#include "app/SettingsKeys.h"
#include "app/WindowRegistry.h"
#include "common/ListFile.h"
#include "common/ListFileDialogs.h"
#include "common/ListOperations.h"
#include "common/modBrowseFolder.h"
#include "common/modCodingPlatform.h"
#include "moods/MoodListFile.h"
#include "playlists/DisplayLine.h"
#include "playlists/FrmPlaylist.h"
#include "runtime/ListBox.h"

namespace {

FrmPlaylist* playlistWindow()
{
    return app::windows().get<FrmPlaylist>(QStringLiteral("FrmPlaylist"));
}

listops::ParallelLists songLists(FrmPlaylist& playlist)
{
    return listops::ParallelLists(*playlist.lstFilenames, {playlist.lstID3SongNames});
}

const listops::Message NothingToSave{QStringLiteral("There are currently no music files available in the list."),
                                     listops::notPerformed, QStringLiteral("Playlist Error")};
const QString SavingErrorTitle = QStringLiteral("Playlist Saving Error");

}  // namespace

void FrmMainWindow::bindPlaylistFileCommands()
{
    using Handler = void (FrmMainWindow::*)();
    const std::pair<const char*, Handler> commands[] = {
        {"mnuAddFiles", &FrmMainWindow::mnuAddFilesClick},
        {"mnuAddPlaylist", &FrmMainWindow::mnuAddPlaylistClick},
        {"mnuAddDirectory", &FrmMainWindow::mnuAddDirectoryClick},
        {"mnuOpenPlaylist", &FrmMainWindow::mnuOpenPlaylistClick},
        {"mnuSavePlaylistAs", &FrmMainWindow::mnuSavePlaylistAsClick},
        {"mnuSaveToOpenedPlaylist", &FrmMainWindow::mnuSaveToOpenedPlaylistClick},
    };
    for (const auto& [name, handler] : commands)
        mnu(QString::fromLatin1(name)).onClick([this, handler = handler] { (this->*handler)(); });
    for (const moods::Mood& mood : moods::Moods)
        mnu(QString::fromLatin1(mood.moodsMenuItem)).onClick([this, name = QString::fromLatin1(mood.name)] {
            Load_Mood(moods::moodListPath(name));
        });
}

void FrmMainWindow::mnuAddFilesClick()
{
    FrmPlaylist* playlist = playlistWindow();
    if (!playlist)
        return;
    const QStringList chosen = listFileDialogs::chooseSongFiles(
        this, QStringLiteral("Add File(s) To Playlist..."), listFileDialogs::AudioFilter);
    if (chosen.isEmpty())
        return;

    rt::ListBox& paths = *playlist->lstFilenames;
    const listops::ParallelLists lists = songLists(*playlist);
    QString lastAdded;
    // The display list keeps its row: only the path list's click shows the song's tag.
    SetIndexForList = false;
    for (const QString& path : chosen) {
        if (listops::appendRow(lists, path, playlists::plainDisplayLineOfFile(path)))
            lastAdded = path;
    }
    if (!lastAdded.isEmpty()) {
        paths.setListIndex(paths.ListCount() - 1);
        listFileDialogs::rememberDialogFolder(lastAdded);
    }
    SetIndexForList = true;
}

void FrmMainWindow::mnuAddPlaylistClick()
{
    FrmPlaylist* playlist = playlistWindow();
    if (!playlist)
        return;
    const std::optional<QStringList> entries =
        listFileDialogs::openPlaylistFile(this, QStringLiteral("Add Playlist..."));
    if (!entries)
        return;
    listops::appendRows(*playlist->lstFilenames, *entries);
    ScanPlaylist();
}

void FrmMainWindow::mnuAddDirectoryClick()
{
    FrmPlaylist* playlist = playlistWindow();
    if (!playlist)
        return;
    const QString folder = modBrowseFolder::Browse_For_Folder(this);
    // A cancelled picker changes nothing, not even the display texts.
    if (folder.isEmpty())
        return;
    listops::appendRows(*playlist->lstFilenames, modCodingPlatform::Folder_Song_Files(folder));
    ScanPlaylist();
}

void FrmMainWindow::mnuOpenPlaylistClick()
{
    FrmPlaylist* playlist = playlistWindow();
    if (!playlist)
        return;
    // The playlist is replaced only by a file that was read whole.
    const std::optional<QStringList> entries =
        listFileDialogs::openPlaylistFile(this, QStringLiteral("Open Playlist..."));
    if (!entries)
        return;
    listops::clearAll(songLists(*playlist));
    listops::appendRows(*playlist->lstFilenames, *entries);
    // The player, CurrentSongIndex and the saved-playlist bar are left alone: the song that
    // plays goes on, and the rescan selects its row number in the new list.
    ScanPlaylist();
}

void FrmMainWindow::mnuSavePlaylistAsClick()
{
    FrmPlaylist* playlist = playlistWindow();
    if (!playlist)
        return;
    if (playlist->lstFilenames->ListCount() == 0) {
        listops::showRefusal(NothingToSave, this);
        return;
    }
    listFileDialogs::savePlaylistAs(this, playlist->lstFilenames->items());
}

void FrmMainWindow::mnuSaveToOpenedPlaylistClick()
{
    FrmPlaylist* playlist = playlistWindow();
    if (!playlist)
        return;
    if (playlist->lstFilenames->ListCount() == 0) {
        listops::showRefusal({NothingToSave.problem, NothingToSave.advice, SavingErrorTitle}, this);
        return;
    }
    const int row = playlist->lstPlaylists->ListIndex();
    if (row < 0) {
        listops::showRefusal(
            {QStringLiteral("It has been detected that you have not selected a playlist from the list."),
             listops::notPerformed, SavingErrorTitle},
            this);
        return;
    }
    const QString location =
        app::settings().get(keys::PlaylistBookmarks, keys::BookmarkLocation(row + 1), QString());
    if (location.isEmpty()) {
        listops::showRefusal({QStringLiteral("There is currently no information stored in this playlist."),
                              listops::notPerformed, QStringLiteral("Playlist Error")},
                             this);
        return;
    }
    listFileDialogs::writePlaylistFile(this, location, playlist->lstFilenames->items(), SavingErrorTitle);
}

void FrmMainWindow::Load_Mood(const QString& path)
{
    FrmPlaylist* playlist = playlistWindow();
    if (!playlist)
        return;
    // A mood file that is missing or cannot be read leaves the playlist and the player alone.
    QStringList entries;
    if (!modCodingPlatform::File_Exists(path) || !listfile::load(path, entries)) {
        listops::showRefusal({QStringLiteral("There are currently no music files stored in this selected Mood."),
                              listops::notPerformed, QStringLiteral("Loading Mood Error")},
                             this);
        return;
    }
    rt::ListBox& paths = *playlist->lstFilenames;
    rt::ListBox& names = *playlist->lstID3SongNames;
    listops::clearAll(songLists(*playlist));
    listops::appendRows(paths, entries);
    // Shows the playlist window when this window is in its normal state and the editor's item
    // is checked.
    Form_Resize();
    ScanPlaylist();
    paths.setListIndex(0);
    names.setListIndex(paths.ListIndex());
    // No saved playlist counts as loaded now.
    playlist->lstPlaylists->setListIndex(-1);
    mnu(QStringLiteral("mnuPlay")).click();
}
