// The main window's opening of a saved playlist into the playing playlist, and its items that
// open the saved-playlist manager and the quick songs.

#include "shell/FrmMainWindow.h"

#include "app/Services.h"
#include "app/WindowRegistry.h"
#include "common/ListFile.h"
#include "common/modCodingPlatform.h"
#include "playlists/FrmPlaylist.h"
#include "playlists/FrmQuickSongSelect.h"
#include "playlists/modBookmarks.h"
#include "app/SettingsKeys.h"
#include "runtime/ListBox.h"
#include "runtime/MessageText.h"

void FrmMainWindow::Load_Bookmark(int BookmarkNumber)
{
    if (BookmarkInUse)
        return;
    const QString location =
        app::settings().get(keys::PlaylistBookmarks, keys::BookmarkLocation(BookmarkNumber), QString());
    auto refuse = [this](const QString& problem, const QString& advice) {
        app::dialogs().message(this, rt::messageText(problem, advice), platform::Icon::Exclamation,
                               platform::Buttons::Ok, QStringLiteral("Playlist Error"));
    };
    if (location.isEmpty()) {
        refuse(QStringLiteral("There is currently no information stored in this playlist."),
               QStringLiteral("This function will not be proformed."));
        return;
    }
    if (!modCodingPlatform::File_Exists(location)) {
        refuse(QStringLiteral("The playlist that you are trying to open does not exist."),
               QStringLiteral("Please check the playlist filename before continuing."));
        return;
    }
    auto* playlist = app::windows().get<FrmPlaylist>(QStringLiteral("FrmPlaylist"));
    if (!playlist)
        return;

    BookmarkInUse = true;
    // The whole file is read before the lists change; an unreadable file counts as empty.
    QStringList entries;
    listfile::load(location, entries);
    playlist->lstID3SongNames->Clear();
    playlist->lstFilenames->setItems(entries);
    // Shows the playlist window when the main window is in its normal state and
    // "Show The Playlist Editor" is checked.
    Form_Resize();
    ScanPlaylist();
    playlist->lstFilenames->setListIndex(0);
    playlist->lstID3SongNames->setListIndex(0);
    playlist->lstPlaylists->setListIndex(BookmarkNumber - 1);
    BookmarkInUse = false;
}

void FrmMainWindow::bindQuickSongAndBookmarkCommands()
{
    mnu(QStringLiteral("mnuAddPlaylistBookmark")).onClick([] { modBookmarks::Open_Bookmark_Editor(); });
    mnu(QStringLiteral("mnuPlayQuickSong")).onClick([] { FrmQuickSongSelect::Open(); });
}
