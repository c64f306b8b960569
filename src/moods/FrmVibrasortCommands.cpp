// The mood window's commands on its song lists: adding songs, editing the lists, and handing
// the songs on (save, print, export to the playing playlist, delete, tag editing).

#include "moods/FrmVibrasort.h"

#include "app/ProgramValues.h"
#include "app/Services.h"
#include "app/SettingsKeys.h"
#include "app/WindowRegistry.h"
#include "common/ListFile.h"
#include "common/ListFileDialogs.h"
#include "common/ListOperations.h"
#include "common/TagWalk.h"
#include "common/modBrowseFolder.h"
#include "common/modCodingPlatform.h"
#include "playlists/modBookmarks.h"
#include "moods/GenreSearchList.h"
#include "platform/MediaControl.h"
#include "playlists/DisplayLine.h"
#include "playlists/FrmPlaylist.h"
#include "runtime/ListBox.h"
#include "shell/FrmMainWindow.h"
#include "shell/WindowOpeners.h"
#include "tags/Id3EditorSeam.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

using listops::texts::PlaylistError;
using listops::texts::ModificationError;
using listops::texts::RemovalError;
using listops::texts::DeleteError;
using listops::texts::NoMusicFiles;
using listops::texts::NoSelection;
using listops::texts::SelectFirst;
// Pipe-separated pairs of a description and its pattern, with a trailing pipe. Only
// mnuAddFilesClick uses it, to limit the file chooser to MP3, MP2 and MP1 songs.
const QString SongFilter = QStringLiteral("MP3 File (*.mp3)|*.mp3|MP2 File (*.mp2)|*.mp2|MP1 File (*.mp1)|*.mp1|");

// The refusal for an empty song list: the NoMusicFiles text with only the title varying, so each
// command shows the same words under its own error title.
listops::Message empty(const QString& title)
{
    return {NoMusicFiles, listops::notPerformed, title};
}

// Looks the window up by name in the program's registry. Every caller checks the result for null
// before using it.
FrmMainWindow* mainWindow()
{
    return app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow"));
}

FrmPlaylist* playlistWindow()
{
    return app::windows().get<FrmPlaylist>(QStringLiteral("FrmPlaylist"));
}

// The main window's tag labels, hidden while the playing playlist is replaced.
void showMainTagLabels(bool shown)
{
    if (FrmMainWindow* main = mainWindow()) {
        for (QLabel* label : {main->Label2, main->Label3, main->Label4, main->Label5})
            label->setVisible(shown);
    }
}

// The visible pair when it has songs; no pair after the empty-list message (or when none is visible).
FrmVibrasort::Pair pairWithSongs(FrmVibrasort& window, const QString& emptyTitle)
{
    // The check is on the paths member only. The texts member is used without a check wherever the
    // paths member is set.
    const FrmVibrasort::Pair pair = window.visiblePair();
    if (!pair.paths)
        return {};
    // With no visible pair the caller just stops, with no message. Only a visible but empty pair
    // earns the refusal.
    if (pair.paths->ListCount() == 0) {
        listops::showRefusal(empty(emptyTitle), &window);
        return {};
    }
    return pair;
}

// Shows the wait cursor for one scope. The destructor restores it on every way out of the block,
// including early returns.
class Hourglass {
public:
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// --- adding songs ---

void FrmVibrasort::lstPlaylistsClick()
{
    // Needs rows and a selected row. Bookmark numbers start at 1, so row 0 loads bookmark 1 and
    // row 3 loads bookmark 4.
    if (lstPlaylists->ListCount() == 0 || lstPlaylists->ListIndex() < 0)
        return;
    Load_Bookmark(lstPlaylists->ListIndex() + 1);
}

void FrmVibrasort::Load_Bookmark(int BookmarkNumber)
{
    // No file (nullopt) leaves both song pairs and the selector as they were.
    const std::optional<QString> file = modBookmarks::Bookmark_File(BookmarkNumber, this);
    if (!file)
        return;
    const QString& location = *file;
    QStringList entries;
    listfile::load(location, entries);
    // Row 0 of the sorted genre selector is the ":::... My Playlist" row. Selecting it before the
    // file list is replaced puts the selector back on the file list rather than a genre search.
    lstSelectGenre->setListIndex(0);
    takeFileList(entries, true);
    Text1->clear();
}

void FrmVibrasort::mnuOpenPlaylistClick()
{
    const std::optional<QStringList> entries = listFileDialogs::openPlaylistFile(this, QStringLiteral("Open Playlist..."));
    if (!entries)
        return;
    lstSelectGenre->setListIndex(0);
    takeFileList(*entries, true);
    Text1->clear();
}

void FrmVibrasort::mnuAddPlaylistClick()
{
    // Same steps as Open Playlist, except takeFileList is called with replace off, so the entries
    // are added after the current file list.
    const std::optional<QStringList> entries = listFileDialogs::openPlaylistFile(this, QStringLiteral("Add Playlist..."));
    if (!entries)
        return;
    lstSelectGenre->setListIndex(0);
    takeFileList(*entries, false);
    Text1->clear();
}

void FrmVibrasort::mnuAddDirectoryofMusicClick()
{
    // An empty folder path means the browse was cancelled.
    const QString folder = modBrowseFolder::Browse_For_Folder(this);
    if (folder.isEmpty())
        return;
    const QStringList songs = modCodingPlatform::Folder_Song_Files(folder);
    // The songs always join the file list; a found list on screen is searched again, so that
    // both pairs keep one display text per path.
    const bool foundListShown = visiblePair().paths == List3;
    listops::appendRows(*List2, songs);
    // ScanPlaylist only appends, so List4 is emptied first. This rebuilds one display text for
    // every List2 row, old rows and new.
    List4->Clear();
    ScanPlaylist();
    if (foundListShown)
        lstSelectGenreClick();
}

void FrmVibrasort::mnuAddFilesClick()
{
    // A cancelled chooser gives an empty list, and the loop does nothing.
    const QStringList chosen = listFileDialogs::chooseSongFiles(this, QStringLiteral("Add File(s) To Playlist..."), SongFilter);
    app::MoodWindowState& shared = state();
    for (const QString& path : chosen) {
        // The visible pair is looked up for each file. With none visible the file is skipped, as
        // is any file without an MPEG extension.
        const Pair pair = visiblePair();
        if (!pair.paths || !playlists::hasMpegExtension(path))
            continue;
        const tagwalk::SongTag tag = tagwalk::readTag(path);
        // Off while the row is appended and selected, so the new selection is not copied into the
        // partner list. It is on again after every file, whether or not appendRow added the row.
        // The display text is artist, " - ", title; for example "Artist - Song".
        shared.SetIndexForList = false;
        if (listops::appendRow(listops::ParallelLists(*pair.paths, {pair.texts}), path,
                               tag.artist + QStringLiteral(" - ") + tag.title)) {
            pair.paths->setListIndex(pair.paths->ListCount() - 1);
            listFileDialogs::rememberDialogFolder(path);
        }
        shared.SetIndexForList = true;
    }
}

void FrmVibrasort::songFilesDropped(const QStringList& paths)
{
    // Only files that exist and have an MPEG extension are kept. Unlike Add Files, they always go
    // to the file list, whichever pair is visible.
    QStringList songs;
    for (const QString& path : paths) {
        if (modCodingPlatform::File_Exists(path) && playlists::hasMpegExtension(path))
            songs.append(path);
    }
    listops::appendRows(*List2, songs);
    List4->Clear();
    ScanPlaylist();
}

void FrmVibrasort::mnuImportCurrentListClick()
{
    // The file list is shown and the selector reset before the playing playlist is checked, so
    // even a refused import leaves the window on the file list.
    showFileList();
    lstSelectGenre->setListIndex(0);
    FrmPlaylist* playlist = playlistWindow();
    if (!playlist || playlist->lstFilenames->ListCount() == 0) {
        listops::showRefusal(empty(PlaylistError), this);
        return;
    }
    rt::ListBox& playing = *playlist->lstFilenames;
    // List2, List3 and List4 are emptied; the copied paths then fill List2 and ScanPlaylist fills
    // List4.
    List2->Clear();
    List3->Clear();
    List4->Clear();
    {
        const Hourglass hourglass;
        // The playing list is deselected and the main window's tag labels hidden while its rows
        // are copied and scanned. Both are restored after the hourglass ends.
        playing.setListIndex(-1);
        showMainTagLabels(false);
        List2->setItems(playing.items());
        // The walk over the playing playlist ends on its last row.
        playing.setListIndex(playing.ListCount() - 1);
        ScanPlaylist();
    }
    showMainTagLabels(true);
    // Without the main window, the playing list stays on its last row.
    if (FrmMainWindow* main = mainWindow())
        playing.setListIndex(main->CurrentSongIndex);
}

// --- editing ---

void FrmVibrasort::mnuClearThePlaylistClick()
{
    // Refuses when the visible pair is empty. Clears both lists of that pair, then the first five
    // hidden tag labels; lblGenderofMusic keeps its text.
    const Pair pair = pairWithSongs(*this, PlaylistError);
    if (!pair.paths)
        return;
    listops::clearAll(listops::ParallelLists(*pair.paths, {pair.texts}));
    for (QLabel* tag : {Label2, Label3, Label4, Label5, Label6})
        tag->clear();
}

namespace {

// The refusal texts are, in order: the empty list, then a missing selection.
void moveSelected(FrmVibrasort& window, listops::Direction direction)
{
    const FrmVibrasort::Pair pair = window.visiblePair();
    if (!pair.paths)
        return;
    // The loaded row follows only the row that moves, not the neighbour it trades places with.
    listops::moveSelected(listops::ParallelLists(*pair.paths, {pair.texts}), direction,
                          {empty(ModificationError), {NoSelection, SelectFirst, ModificationError}},
                          {&FrmVibrasort::state().CurrentSongIndex, false}, &window);
}

}  // namespace

void FrmVibrasort::mnuMoveSelectedUpOneClick()
{
    moveSelected(*this, listops::Direction::Up);
}

void FrmVibrasort::mnuMoveSelectedDownOneClick()
{
    moveSelected(*this, listops::Direction::Down);
}

// Same refusals as moving, but the no-selection message has no second line. CurrentSongIndex is
// handed over so the removal can update it.
void FrmVibrasort::mnuRemoveSelectedClick()
{
    const Pair pair = visiblePair();
    if (!pair.paths)
        return;
    listops::removeSelected(listops::ParallelLists(*pair.paths, {pair.texts}),
                            {empty(RemovalError), {NoSelection, listops::notPerformed, RemovalError}},
                            {&state().CurrentSongIndex}, this);
}

void FrmVibrasort::mnuRemoveAllDeadFilenamesClick()
{
    // Works on the file list whatever pair is shown. The genre selector goes back to row 0, the
    // file list's row.
    if (List2->ListCount() == 0) {
        listops::showRefusal(empty(PlaylistError), this);
        return;
    }
    lstSelectGenre->setListIndex(0);
    app::MoodWindowState& shared = state();
    // Kept off while rows are removed so the selection changes are not copied to a partner. List4
    // is emptied before and rebuilt by ScanPlaylist after, because removed rows shift every
    // display text.
    shared.SetIndexForList = false;
    List4->Clear();
    List2->setListIndex(-1);
    listops::removeDeadRows(listops::ParallelLists(*List2));
    shared.SetIndexForList = true;
    ScanPlaylist();
}

void FrmVibrasort::mnuRemoveAllDuplicateFilenamesClick()
{
    // Same steps as removing dead files, except the genre selector is left where it is.
    if (List2->ListCount() == 0) {
        listops::showRefusal(empty(PlaylistError), this);
        return;
    }
    app::MoodWindowState& shared = state();
    shared.SetIndexForList = false;
    List4->Clear();
    List2->setListIndex(-1);
    listops::removeDuplicateRows(listops::ParallelLists(*List2));
    shared.SetIndexForList = true;
    ScanPlaylist();
}

// --- handing the songs on ---

void FrmVibrasort::mnuSavePlaylistAsClick()
{
    const Pair pair = pairWithSongs(*this, PlaylistError);
    if (!pair.paths)
        return;
    // Saves the paths of the visible pair, not its display texts.
    listFileDialogs::savePlaylistAs(this, pair.paths->items());
}

void FrmVibrasort::mnuPrintPlaylistClick()
{
    const Pair pair = pairWithSongs(*this, PlaylistError);
    if (!pair.paths)
        return;
    // In the file list the heading is fixed. In the found list it names the selected genre row;
    // for example "Rock" gives "Vibrasort Playlist For 'Rock':". The lines printed are the display
    // texts.
    const QString heading = pair.paths == List2
        ? QStringLiteral("Vibrasort Playlist:")
        : QStringLiteral("Vibrasort Playlist For '") + lstSelectGenre->List(lstSelectGenre->ListIndex())
            + QStringLiteral("':");
    if (!modCodingPlatform::Print_List(*pair.texts, {heading, QString()}))
        listops::tellMissingPrintModule(this);
}

void FrmVibrasort::mnuImportToGullwhirlClick()
{
    // Needs a visible pair with songs and both the playing-list and main windows. It quietly does
    // nothing when a window is missing.
    const Pair pair = pairWithSongs(*this, ModificationError);
    if (!pair.paths)
        return;
    FrmPlaylist* playlist = playlistWindow();
    FrmMainWindow* main = mainWindow();
    if (!playlist || !main)
        return;
    {
        const Hourglass hourglass;
        // The playing playlist is emptied and the player stopped before the pair's paths are
        // copied in. The main window's ScanPlaylist then builds the display names.
        listops::clearAll(listops::ParallelLists(*playlist->lstFilenames, {playlist->lstID3SongNames}));
        showMainTagLabels(false);
        if (main->App_Player1)
            main->App_Player1->stop();
        pair.paths->setListIndex(-1);
        listops::appendRows(*playlist->lstFilenames, pair.paths->items());
        // The copy ends on the pair's last row.
        pair.paths->setListIndex(pair.paths->ListCount() - 1);
    }
    main->ScanPlaylist();
    showMainTagLabels(true);
    playlist->lstFilenames->setListIndex(0);
    playlist->lstID3SongNames->setListIndex(0);
    // The flag is off only while the playing-list window's saved-playlists list is deselected, and
    // on again straight after.
    main->AllowBookmarkSelecting = false;
    playlist->lstPlaylists->setListIndex(-1);
    main->AllowBookmarkSelecting = true;
}

void FrmVibrasort::mnuPhysicallyDeleteSelectedFileClick()
{
    const Pair pair = visiblePair();
    if (!pair.paths)
        return;
    // In order: the empty-list and no-selection refusals, the song-in-use refusal, the
    // confirmation title, and the message when the delete fails.
    listops::DeleteTexts texts{
        {empty(DeleteError), {NoSelection, SelectFirst, DeleteError}},
        {QStringLiteral("It has been detected that the song you are trying to delete is currently being played or "
                        "being access somewhere else."),
         listops::notPerformed, DeleteError},
        QStringLiteral("Physically Delete Confirmation"),
        {QStringLiteral("The file could not be deleted from your computer."), listops::notPerformed, DeleteError},
    };
    listops::deleteSelectedFile(listops::ParallelLists(*pair.paths, {pair.texts}), texts, {&state().CurrentSongIndex},
                                this);
}

void FrmVibrasort::mnuShowExtendedArtistInformationClick()
{
    // Checks only the found list (List3), whichever pair is visible. The dialog is opened with
    // this window's object name.
    if (List3->ListCount() == 0) {
        listops::showRefusal(empty(PlaylistError), this);
        return;
    }
    window_openers::showDialog(QStringLiteral("FrmExtendedArtistInfo"), objectName());
}

void FrmVibrasort::mnuEditID3InfoClick()
{
    const Pair pair = pairWithSongs(*this, PlaylistError);
    if (!pair.paths)
        return;
    // The checks run in order: a selected row, the song not loaded in a player, then an MPEG
    // extension. Only when all three pass does the modal editor get this window's name, the row
    // and the path.
    const int row = pair.paths->ListIndex();
    if (row < 0) {
        listops::showRefusal({NoSelection, SelectFirst, PlaylistError}, this);
        return;
    }
    const QString path = pair.paths->List(row);
    if (listops::isLoadedInAPlayer(path)) {
        listops::showRefusal({QStringLiteral("It has been detected that the song you are trying to edit is currently "
                                             "being played or being access somewhere else."),
                              listops::notPerformed, PlaylistError},
                             this);
        return;
    }
    if (!playlists::hasMpegExtension(path)) {
        listops::showRefusal({QStringLiteral("It has been detected that the file you want to edit is not a valid "
                                             "file type."),
                              listops::notPerformed, QStringLiteral("File Type Error")},
                             this);
        return;
    }
    id3_editor::showModal(this, {objectName(), row, path});
}
