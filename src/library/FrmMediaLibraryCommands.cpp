// The commands on the song list: moves, removals, the file deletion, the tag editor, the export
// to the playing playlist, saving, printing, the playlist tools and the view switch.

#include "library/FrmMediaLibrary.h"

#include "app/WindowRegistry.h"
#include "common/ListFileDialogs.h"
#include "common/ListOperations.h"
#include "common/modCodingPlatform.h"
#include "playback/PlaybackWindows.h"
#include "playlists/DisplayLine.h"
#include "runtime/ListBox.h"
#include "shell/WindowOpeners.h"
#include "tags/TagEditing.h"

#include <QApplication>
#include <QLabel>

namespace {

// A reference to the shared listops text, not a copy. Every refusal built by empty() below carries
// it as its message.
const QString& EmptyList = listops::texts::NoMusicFiles;
using listops::texts::NoSelection;
using listops::texts::SelectFirst;
const QString& NotPerformed = listops::notPerformed;
using listops::texts::PlaylistError;
using listops::texts::ModificationError;

// Builds a refusal in brace order: the empty-list message, the not-performed line, and the given
// dialog title.
listops::Message empty(const QString& title)
{
    return {EmptyList, NotPerformed, title};
}

// The first refusal is for an empty song list and the second for no selected row. Both use the
// modification title, and both move commands share them.
const listops::Refusals MoveRefusals{empty(ModificationError), {NoSelection, SelectFirst, ModificationError}};

}  // namespace

void FrmMediaLibrary::mnuMoveSelectedUpOneClick()
{
    // songLists() puts List3 first and its three tag columns after it, so the move acts on all
    // four lists as one set of rows.
    listops::moveSelected(songLists(), listops::Direction::Up, MoveRefusals, {}, this);
}

void FrmMediaLibrary::mnuMoveSelectedDownOneClick()
{
    listops::moveSelected(songLists(), listops::Direction::Down, MoveRefusals, {}, this);
}

void FrmMediaLibrary::mnuRemoveClick()
{
    const QString title = QStringLiteral("Playlist Item Removal Error");
    // Unlike the moves, the no-selection refusal here says the command was not performed rather
    // than asking for a selection first.
    listops::removeSelected(songLists(), {empty(title), {NoSelection, NotPerformed, title}}, {}, this);
}

void FrmMediaLibrary::mnuPhysicallyDeleteSelectedFileClick()
{
    const QString title = QStringLiteral("Physically Delete File Error");
    // Four texts are filled: the usual refusals, the in-use refusal, the confirmation question's
    // title, and the refusal shown when the file could not be deleted.
    listops::DeleteTexts texts;
    texts.refusals = {empty(title), {NoSelection, SelectFirst, title}};
    texts.inUse = {QStringLiteral("It has been detected that the song you are trying to delete is currently being "
                                  "played or being access somewhere else."),
                   NotPerformed, title};
    texts.question = QStringLiteral("Physically Delete Confirmation");
    texts.notDeleted = {QStringLiteral("It has been detected that the file could not be deleted from your computer."),
                        NotPerformed, title};
    listops::deleteSelectedFile(songLists(), texts, {}, this);
}

void FrmMediaLibrary::mnuClearPlaylistClick()
{
    // An empty song list is refused with the playlist title.
    if (List3->ListCount() == 0) {
        listops::showRefusal(empty(PlaylistError), this);
        return;
    }
    // The four song lists are emptied and the five hidden tag labels are cleared, since no song is
    // left to describe.
    emptySongList();
    for (QLabel* label : {Label2, Label3, Label4, Label5, Label6})
        label->clear();
}

void FrmMediaLibrary::mnuEditID3InfoClick()
{
    if (List3->ListCount() == 0) {
        listops::showRefusal(empty(PlaylistError), this);
        return;
    }
    // The row is read from List3 even in the tag view. It matches the shown column because
    // songListClick copies the selection across the four lists while SetIndexForList is set.
    const int row = List3->ListIndex();
    if (row < 0) {
        listops::showRefusal({NoSelection, SelectFirst, PlaylistError}, this);
        return;
    }
    const QString path = List3->List(row);
    // A file loaded in a player is refused before the type check, so editing it is never offered.
    if (listops::isLoadedInAPlayer(path)) {
        listops::showRefusal({QStringLiteral("It has been detected that the song you are trying to edit is currently "
                                             "being played or being access somewhere else."),
                              NotPerformed, PlaylistError},
                             this);
        return;
    }
    if (!playlists::hasMpegExtension(path)) {
        listops::showRefusal({QStringLiteral("It has been detected that the file you want to edit is not a valid file "
                                             "type."),
                              NotPerformed, QStringLiteral("File Type Error")},
                             this);
        return;
    }
    if (const Id3Editor& editor = id3Editor()) {
        editor(*this, path, row);
        return;
    }
    // refreshLabels reloads the hidden tag labels after a save. updateRow rewrites the three
    // column texts of the saved row through Update_Selected_Song, which ignores rows outside the
    // columns.
    tags::EditorOpener opener;
    opener.window = QStringLiteral("FrmMediaLibrary");
    opener.songIndex = row;
    opener.paths = List3;
    opener.refreshLabels = [this] { DisplayMP3Information(); };
    opener.updateRow = [this](const tags::SavedSong& song) {
        Update_Selected_Song(song.artist, song.title, song.album, song.songIndex);
    };
    tags::Edit_Song_Tag(path, opener, this);
}

void FrmMediaLibrary::mnuImportToGullwhirlClick()
{
    if (List3->ListCount() == 0) {
        listops::showRefusal(empty(ModificationError), this);
        return;
    }
    FrmPlaylist* playlist = playback::playlistWindow();
    FrmMainWindow* main = app::windows().get<FrmMainWindow>(QStringLiteral("FrmMainWindow"));
    // A missing playlist or main window ends the export silently, with no refusal.
    if (!playlist || !main)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Clears the playing playlist's paths and its tag-name list together. Only List3's paths are
    // appended afterwards.
    listops::clearAll(listops::ParallelLists(*playlist->lstFilenames, {playlist->lstID3SongNames}));
    // Only the control's stop: the file stays loaded, the loaded row and pause state as they are.
    if (main->App_Player1)
        main->App_Player1->stop();
    listops::appendRows(*playlist->lstFilenames, List3->items());
    // The walk over the song list ends on its last row, shown selected in both views.
    List3->setListIndex(List3->ListCount() - 1);
    QApplication::restoreOverrideCursor();
    // The loaded row must name a row of the new playlist.
    const int rows = playlist->lstFilenames->ListCount();
    // Clamps the loaded row into the new playlist. For example, with 5 rows an index of 7 becomes
    // 4; with 0 rows the upper bound is max(-1, 0) = 0.
    main->CurrentSongIndex = std::clamp(main->CurrentSongIndex, 0, std::max(rows - 1, 0));
    main->ScanPlaylist();
    playlist->lstFilenames->setListIndex(0);
    playlist->lstID3SongNames->setListIndex(0);
    // The saved-playlist selection is cleared with AllowBookmarkSelecting lowered. The flag is set
    // back to true afterwards, whatever it was before.
    main->AllowBookmarkSelecting = false;
    playlist->lstPlaylists->setListIndex(-1);
    main->AllowBookmarkSelecting = true;
}

void FrmMediaLibrary::mnuSavePlaylistAsClick()
{
    if (List3->ListCount() == 0) {
        listops::showRefusal(empty(PlaylistError), this);
        return;
    }
    // Saves List3's file paths, not the tag texts of the columns.
    listFileDialogs::savePlaylistAs(this, List3->items());
}

void FrmMediaLibrary::mnuPrintPlaylistClick()
{
    if (List3->ListCount() == 0) {
        listops::showRefusal(empty(PlaylistError), this);
        return;
    }
    // Prints the three tag columns under a heading. A false return is taken to mean the print
    // module is missing.
    if (!modCodingPlatform::Print_List_Columns(*lstSongArtist, *lstSongTitle, *lstSongAlbum,
                                               {QStringLiteral("Media Library Playlist:"), QString()}))
        listops::tellMissingPrintModule(this);
}

void FrmMediaLibrary::mnuCheckTotalPlayTimeClick()
{
    if (List3->ListCount() == 0) {
        listops::showRefusal(empty(PlaylistError), this);
        return;
    }
    window_openers::showDialog(QStringLiteral("FrmTotalPlayTime"), QStringLiteral("FrmMediaLibrary"));
}

void FrmMediaLibrary::mnuShowExtendedInformationForArtistClick()
{
    // Checks the whole library (lstMusicList) rather than the song list, unlike the other
    // song-list commands.
    if (libraryIsEmpty(PlaylistError))
        return;
    window_openers::showDialog(QStringLiteral("FrmExtendedArtistInfo"), QStringLiteral("FrmMediaLibrary"));
}

void FrmMediaLibrary::mnuShowNormalPlaylistClick()
{
    rt::MenuItem& item = mnu(QStringLiteral("mnuShowNormalPlaylist"));
    // A checked item means the tag view. For example, from unchecked, tagView becomes true: List3
    // is hidden, the three columns are shown, and the header reads "Artist:". adjustSize refits
    // the label because its caption changes length.
    const bool tagView = !item.Checked();
    item.setChecked(tagView);
    List3->setVisible(!tagView);
    for (rt::ListBox* column : {lstSongArtist, lstSongTitle, lstSongAlbum})
        column->setVisible(tagView);
    Label9->setText(tagView ? QStringLiteral("Artist:") : QStringLiteral("Filenames For Songs Found From Selected Search:"));
    Label9->adjustSize();
    Label16->setVisible(tagView);
    Label17->setVisible(tagView);
}
