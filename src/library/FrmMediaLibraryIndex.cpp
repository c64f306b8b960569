// The library and its tag index: reset, the builds of the three index lists, and the commands
// that fill, clean and re-scan the library.

#include "library/FrmMediaLibrary.h"

#include "common/ListFileDialogs.h"
#include "common/ListOperations.h"
#include "common/TagCache.h"
#include "common/modBrowseFolder.h"
#include "common/modCodingPlatform.h"
#include "playback/PlaybackWindows.h"
#include "playlists/DisplayLine.h"
#include "runtime/ListBox.h"

#include <QApplication>
#include <QLabel>

namespace {

const QString& EmptyLibrary = listops::texts::NoMusicFiles;
using listops::texts::PlaylistError;
const QString MusicListError = QStringLiteral("Media Library Music List Error");
const QString Caption = QStringLiteral("Media Library - Tonequill");
const QString ScanningCaption = QStringLiteral("Media Library [Scanning Playlist] - Tonequill");

}  // namespace

// Year, and any value not listed, falls through to lstSelectYear, so every path returns a list.
rt::ListBox* FrmMediaLibrary::indexList(library::Field field) const
{
    switch (field) {
    case library::Field::Artist:
        return lstSelectArtist;
    case library::Field::Album:
        return lstSelectAlbum;
    case library::Field::Year:
        break;
    }
    return lstSelectYear;
}

// Maps each field to its index data the same way indexList maps it to a list, so a list and its
// data always pair by field.
library::IndexList& FrmMediaLibrary::indexData(library::Field field)
{
    switch (field) {
    case library::Field::Artist:
        return artists_;
    case library::Field::Album:
        return albums_;
    case library::Field::Year:
        break;
    }
    return years_;
}

void FrmMediaLibrary::ResetTheMediaLibrary()
{
    // Each index list keeps only its whole-library row while its data is emptied. The song list
    // and lstMusicList are left as they are.
    for (library::Field field : {library::Field::Artist, library::Field::Album, library::Field::Year}) {
        // Replacing the rows leaves no selection and runs no choice.
        indexList(field)->setItems({library::wholeLibraryRow(field)});
        indexData(field) = {};
    }
    for (QLabel* label : {Label2, Label3, Label4, Label5, Label6})
        label->clear();
}

void FrmMediaLibrary::rebuildOne(library::Field field)
{
    library::IndexList& data = indexData(field);
    // Rebuilds one field from the whole library through the shared tag cache. The list then
    // receives the data's rows, so list row k is data row k.
    data = library::buildIndex(lstMusicList->items(), field, tagcache::shared());
    indexList(field)->setItems(data.rows);
}

void FrmMediaLibrary::SortByArtist()
{
    rebuildOne(library::Field::Artist);
}

void FrmMediaLibrary::SortByAlbum()
{
    rebuildOne(library::Field::Album);
}

void FrmMediaLibrary::SortByYear()
{
    rebuildOne(library::Field::Year);
}

void FrmMediaLibrary::SortMusic()
{
    // The scanning caption stays up while the reset and the build run. The normal caption is set
    // only after all three lists are filled.
    setWindowTitle(ScanningCaption);
    ResetTheMediaLibrary();
    // The three lists in one walk: each file's tag is checked once.
    library::Indexes built = library::buildIndexes(lstMusicList->items(), tagcache::shared());
    artists_ = std::move(built.artists);
    albums_ = std::move(built.albums);
    years_ = std::move(built.years);
    for (library::Field field : {library::Field::Artist, library::Field::Album, library::Field::Year})
        indexList(field)->setItems(indexData(field).rows);
    setWindowTitle(Caption);
}

void FrmMediaLibrary::emptySongList()
{
    listops::clearAll(songLists());
}

bool FrmMediaLibrary::libraryIsEmpty(const QString& title)
{
    // Returns true only after showing the refusal, so callers simply return.
    if (lstMusicList->ListCount() > 0)
        return false;
    listops::showRefusal({EmptyLibrary, listops::notPerformed, title}, this);
    return true;
}

void FrmMediaLibrary::mnuAddFileToPlaylistClick()
{
    const QStringList chosen = listFileDialogs::chooseSongFiles(
        this, QStringLiteral("Add File(s) To Library..."),
        QStringLiteral("MP3 File (*.mp3)|*.mp3|MP2 File (*.mp2)|*.mp2|MP1 File (*.mp1)|*.mp1|"));
    QStringList accepted;
    for (const QString& path : chosen) {
        // Only files with an MPEG extension that listops accepts are added. The dialog folder is
        // remembered for each accepted path.
        if (playlists::hasMpegExtension(path) && listops::isAddableEntry(path)) {
            accepted.append(path);
            listFileDialogs::rememberDialogFolder(path);
        }
    }
    listops::appendRows(*lstMusicList, accepted);
    // Runs even when nothing was chosen, which rebuilds the whole index and drops any index
    // selection.
    SortMusic();
}

void FrmMediaLibrary::mnuAddDirectoryClick()
{
    const QString folder = modBrowseFolder::Browse_For_Folder(this);
    // A cancelled picker adds nothing (not the root folder's files).
    if (!folder.isEmpty()) {
        QStringList songs;
        for (const char* ext : {"mp3", "mp2", "mp1"})
            songs += modCodingPlatform::Folder_Files(folder, QString::fromLatin1(ext));
        listops::appendRows(*lstMusicList, songs);
    }
    SortMusic();
}

void FrmMediaLibrary::mnuAddPlaylistClick()
{
    const std::optional<QStringList> entries =
        listFileDialogs::openPlaylistFile(this, QStringLiteral("Add Playlist..."));
    // No value means nothing is to be added, and the library is left untouched.
    if (!entries)
        return;
    // Unlike Open, Add keeps the library's rows and appends the file's entries after them. The
    // song list is emptied first because the index is rebuilt.
    emptySongList();
    listops::appendRows(*lstMusicList, *entries);
    SortMusic();
}

void FrmMediaLibrary::mnuOpenPlaylistClick()
{
    // The library is replaced only by a file that was read whole.
    const std::optional<QStringList> entries =
        listFileDialogs::openPlaylistFile(this, QStringLiteral("Open Playlist..."));
    if (!entries)
        return;
    lstMusicList->Clear();
    emptySongList();
    listops::appendRows(*lstMusicList, *entries);
    SortMusic();
}

void FrmMediaLibrary::mnuImportCurrentListClick()
{
    FrmPlaylist* playlist = playback::playlistWindow();
    FrmMainWindow* main = app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow"));
    // A missing playlist window and an empty playlist get the same refusal.
    if (!playlist || playlist->lstFilenames->ListCount() == 0) {
        listops::showRefusal({EmptyLibrary, listops::notPerformed, PlaylistError}, this);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // One copy of the paths; the playlist's selection is not walked row by row.
    lstMusicList->setItems(playlist->lstFilenames->items());
    QApplication::restoreOverrideCursor();
    // The playlist's selection ends on the loaded song, or on its last row when that row is gone.
    rt::ListBox& paths = *playlist->lstFilenames;
    const int last = paths.ListCount() - 1;
    const int loaded = main ? main->CurrentSongIndex : last;
    // For example, with 10 rows a loaded index of 12 selects row 9 and an index of 3 selects row
    // 3. Without the main window the last row is chosen.
    paths.setListIndex(loaded >= 0 && loaded <= last ? loaded : last);
    SortMusic();
}

void FrmMediaLibrary::mnuClearTheMediaLibraryClick()
{
    // No rebuild is needed afterwards: the reset already leaves each index list with only its
    // whole-library row.
    ResetTheMediaLibrary();
    emptySongList();
    lstMusicList->Clear();
}

void FrmMediaLibrary::mnuRemoveAllDeadFilenamesClick()
{
    if (libraryIsEmpty(PlaylistError))
        return;
    emptySongList();
    // SetIndexForList is lowered while rows are removed and the index is rebuilt. It is set to
    // true afterwards, even if it was false before.
    SetIndexForList = false;
    listops::removeDeadRows(listops::ParallelLists(*lstMusicList));
    SortMusic();
    SetIndexForList = true;
}

void FrmMediaLibrary::mnuRemoveAllDuplicateFilenamesClick()
{
    if (libraryIsEmpty(PlaylistError))
        return;
    emptySongList();
    SetIndexForList = false;
    listops::removeDuplicateRows(listops::ParallelLists(*lstMusicList));
    SortMusic();
    SetIndexForList = true;
}

void FrmMediaLibrary::mnuRescanSearchListsClick()
{
    if (libraryIsEmpty(MusicListError))
        return;
    // The song list is emptied because the rebuilt index no longer matches the previous choice.
    emptySongList();
    SortMusic();
}

void FrmMediaLibrary::mnuReScanArtistsClick()
{
    if (!libraryIsEmpty(MusicListError))
        rebuildOne(library::Field::Artist);
}

void FrmMediaLibrary::mnuReScanTheAlbumsClick()
{
    if (!libraryIsEmpty(MusicListError))
        rebuildOne(library::Field::Album);
}

void FrmMediaLibrary::mnuReScanTheYearsClick()
{
    if (!libraryIsEmpty(MusicListError))
        rebuildOne(library::Field::Year);
}
