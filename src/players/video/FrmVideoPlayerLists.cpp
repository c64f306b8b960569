// The video window's lists as data: the short names, the default video playlist, opening a
// saved playlist, and the File menu's commands that fill, save and print the playlist.

#include "players/video/FrmVideoPlayer.h"

#include "app/Services.h"
#include "app/SettingsKeys.h"
#include "common/ListFile.h"
#include "common/ListFileDialogs.h"
#include "common/ListOperations.h"
#include "common/modBrowseFolder.h"
#include "common/modCodingPlatform.h"
#include "playlists/modBookmarks.h"
#include "runtime/ListBox.h"

namespace {

using listops::texts::PlaylistError;
const QString EmptyList = QStringLiteral("There are currently no video files available in the list.");
// Description and pattern pairs separated by pipes. listFileDialogs::toQtFilter turns them into a
// Qt filter before use.
const QString VideoFilter = QStringLiteral(
    "All Supported Video Files|*.avi;*.wmv;*.mpeg;*.mpg;*.m1v;*.mpa|Windows Video Files|*.avi;*.wmv|"
    "Movie Files|*.mpeg;*.mpg;*.m1v;*.mpa|All Files (*.*)|*.*|");
// The six extensions of the filter's first entry. Add Directory makes one Folder_Files call per
// extension and appends the results in this order.
constexpr const char* VideoExtensions[] = {"avi", "wmv", "mpeg", "mpg", "m1v", "mpa"};

}  // namespace

QString FrmVideoPlayer::defaultPlaylistPath()
{
    return app::paths().dataFolder() + QStringLiteral("/Playlists/default_video_playlist.plf");
}

// An empty playlist deletes the default file instead of saving an empty one.
void FrmVideoPlayer::Save_Default_Playlist()
{
    if (List1->ListCount() > 0)
        modCodingPlatform::Save_List_To_File(defaultPlaylistPath(), *List1);
    else
        modCodingPlatform::Delete_File(defaultPlaylistPath());
}

// List2 row i receives the file name of List1 row i, keeping List1's order. An empty List1 returns
// with List2 cleared and List1's selection untouched.
void FrmVideoPlayer::Sort_Short_Filenames()
{
    List2->Clear();
    const QStringList paths = List1->items();
    if (paths.isEmpty())
        return;
    QStringList names;
    names.reserve(paths.size());
    for (const QString& path : paths)
        names.append(modCodingPlatform::Get_File_Name(path));
    // The walk ends on List1's last row while List2 is still empty, so List2 keeps no selection.
    List1->setListIndex(List1->ListCount() - 1);
    List2->setItems(names);
}

// BookmarkNumber is List3's row plus one (see List3Click). When Bookmark_File gives no file, the
// lists stay as they were. SetIndexForList stays false through the clear, load and rebuild, so
// listClick does not mirror the changing selections.
void FrmVideoPlayer::Load_Bookmark(int BookmarkNumber)
{
    const std::optional<QString> file = modBookmarks::Bookmark_File(BookmarkNumber, this);
    if (!file)
        return;
    const QString& location = *file;
    SetIndexForList = false;
    listops::clearAll(listops::ParallelLists(*List1, {List2}));
    modCodingPlatform::Load_List_From_File(location, *List1);
    Sort_Short_Filenames();
    List1->setListIndex(0);
    List2->setListIndex(List1->ListIndex());
    CurrentSongIndex = List1->ListIndex();
    SetIndexForList = true;
}

// Bookmark selection is gated by AllowBookmarkSelecting. Row 2 loads bookmark 3, saves the loaded
// list as the default playlist and stores "2" under LastPlaylistUsed_VPW.
void FrmVideoPlayer::List3Click()
{
    if (!AllowBookmarkSelecting || List3->ListCount() == 0 || List3->ListIndex() < 0)
        return;
    const int row = List3->ListIndex();
    Load_Bookmark(row + 1);
    Save_Default_Playlist();
    app::settings().set(keys::Settings, keys::LastPlaylistUsed_VPW, QString::number(row));
}

// A dialog that returns no paths adds nothing. Each added row gets a capitalised short name,
// unlike the plain names Sort_Short_Filenames writes on its next rebuild. The selection moves to
// the last row after each append that returns true.
void FrmVideoPlayer::mnuAddFilesToPlaylistClick()
{
    platform::FileDialogOptions options;
    options.title = QStringLiteral("Add File(s) To Playlist...");
    options.filter = listFileDialogs::toQtFilter(VideoFilter);
    options.multiSelect = true;
    const QStringList chosen = app::dialogs().openFiles(this, options);
    const listops::ParallelLists lists(*List1, {List2});
    for (const QString& path : chosen) {
        if (listops::appendRow(lists, path,
                               modCodingPlatform::Capitalise_Words(modCodingPlatform::Get_File_Name(path))))
            List1->setListIndex(List1->ListCount() - 1);
    }
}

// Open replaces both lists, while Add appends to List1 only; in both cases List2 is then rebuilt.
// Both selections and CurrentSongIndex then go to List1's row 0.
void FrmVideoPlayer::takePlaylistFile(const QString& title, bool replace)
{
    // The lists change only with a file read whole; the player goes on.
    const std::optional<QStringList> entries = listFileDialogs::openPlaylistFile(this, title, false);
    if (!entries)
        return;
    if (replace)
        listops::clearAll(listops::ParallelLists(*List1, {List2}));
    listops::appendRows(*List1, *entries);
    Sort_Short_Filenames();
    List1->setListIndex(0);
    List2->setListIndex(List1->ListIndex());
    CurrentSongIndex = List1->ListIndex();
}

void FrmVideoPlayer::mnuAddPlaylistClick()
{
    takePlaylistFile(QStringLiteral("Add Playlist..."), false);
}

void FrmVideoPlayer::mnuOpenPlaylistClick()
{
    takePlaylistFile(QStringLiteral("Open Playlist..."), true);
}

void FrmVideoPlayer::mnuAddDirectoryClick()
{
    const QString folder = modBrowseFolder::Browse_For_Folder(this);
    // A cancelled picker adds nothing.
    if (folder.isEmpty())
        return;
    QStringList videos;
    for (const char* ext : VideoExtensions)
        videos += modCodingPlatform::Folder_Files(folder, QString::fromLatin1(ext));
    listops::appendRows(*List1, videos);
    Sort_Short_Filenames();
}

void FrmVideoPlayer::mnuSavePlaylistAsClick()
{
    if (List1->ListCount() == 0) {
        listops::showRefusal({EmptyList, listops::notPerformed, PlaylistError}, this);
        return;
    }
    listFileDialogs::savePlaylistAs(this, List1->items());
}

// Prints the short names held in List2, then puts both selections back on CurrentSongIndex.
void FrmVideoPlayer::mnuPrintPlaylistClick()
{
    if (List1->ListCount() == 0) {
        listops::showRefusal({EmptyList, listops::notPerformed, PlaylistError}, this);
        return;
    }
    listops::printRows(*List2, {QStringLiteral("Tonequill's Video Playlist:"), QString()}, this);
    List1->setListIndex(CurrentSongIndex);
    List2->setListIndex(CurrentSongIndex);
}
