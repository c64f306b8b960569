// The main window's commands of the playlist tools: the HTML page and its viewer, the total play
// time, the Find More searches, the artist information, deleting a song file and printing.

#include "shell/FrmMainWindow.h"

#include "app/Services.h"
#include "common/ListFileDialogs.h"
#include "common/ListOperations.h"
#include "common/modCodingPlatform.h"
#include "playlists/FrmPlaylist.h"
#include "runtime/ListBox.h"
#include "tools/FrmExtendedArtistInfo.h"
#include "tools/FrmGenerateHTML.h"
#include "tools/FrmJumpToSong.h"
#include "tools/FrmTotalPlayTime.h"
#include "tools/PlaylistTools.h"

void FrmMainWindow::bindToolCommands()
{
    mnu(QStringLiteral("mnuGeneratePlaylist")).onClick([this] { mnuGeneratePlaylistClick(); });
    mnu(QStringLiteral("mnuViewHTMLPlaylist")).onClick([this] { mnuViewHTMLPlaylistClick(); });
    mnu(QStringLiteral("mnuCheckTotalPlayTime")).onClick([this] { tools::Check_Total_Play_Time(this); });
    mnu(QStringLiteral("mnuFindMoreByArtist")).onClick([this] { tools::Find_More(this, 0); });
    mnu(QStringLiteral("mnuFindMoreofThisAlbum")).onClick([this] { tools::Find_More(this, 1); });
    mnu(QStringLiteral("mnuFindMoreProducedInThisYear")).onClick([this] { tools::Find_More(this, 2); });
    mnu(QStringLiteral("mnuEntendedInformationForArtist")).onClick([this] {
        tools::Extended_Information_For_This_Artist(this);
    });
    mnu(QStringLiteral("mnuPhysicallyDeleteFile")).onClick([this] { mnuPhysicallyDeleteFileClick(); });
    mnu(QStringLiteral("mnuPrintPlaylist")).onClick([this] { mnuPrintPlaylistClick(); });
}

void FrmMainWindow::mnuGeneratePlaylistClick()
{
    FrmPlaylist* playlist = tools::playlistWithSongs(this);
    if (!playlist)
        return;
    FrmGenerateHTML dialog(this);
    modCodingPlatform::Show_Form_Modal(dialog);
}

void FrmMainWindow::mnuViewHTMLPlaylistClick()
{
    platform::FileDialogOptions options;
    options.title = QStringLiteral("View HTML Playlist...");
    options.filter = listFileDialogs::toQtFilter(QStringLiteral("HTML Files (*.html *.htm)|*.html;*.htm|"));
    const QStringList chosen = app::dialogs().openFiles(this, options);
    if (chosen.isEmpty() || chosen.front().isEmpty())
        return;
    modCodingPlatform::Shell_Open_File(this, chosen.front(), 3);
}

void FrmMainWindow::mnuPhysicallyDeleteFileClick()
{
    using namespace tools;
    FrmPlaylist* playlist = playlistWindow();
    if (!playlist)
        return;
    listops::DeleteTexts texts;
    texts.refusals = {{msg::EmptyList, msg::NotPerformed, msg::DeleteError},
                      {msg::NoSelection, msg::SelectFirst, msg::DeleteError}};
    texts.inUse = {msg::InUse, msg::NotPerformed, msg::DeleteError};
    texts.question = QStringLiteral("Physically Delete Confirmation");
    texts.notDeleted = {msg::NotDeleted, msg::NotPerformed, msg::DeleteError};
    listops::deleteSelectedFile(listops::ParallelLists(*playlist->lstFilenames, {playlist->lstID3SongNames}), texts,
                                {&CurrentSongIndex, false}, this);
}

void FrmMainWindow::mnuPrintPlaylistClick()
{
    using namespace tools;
    FrmPlaylist* playlist = tools::playlistWithSongs(this);
    if (!playlist)
        return;
    const rt::ListBox& saved = *playlist->lstPlaylists;
    const QString heading = saved.ListIndex() < 0
        ? QStringLiteral("Tonequill Playlist:")
        : QStringLiteral("Tonequill Playlist (") + saved.List(saved.ListIndex()) + QStringLiteral("):");
    listops::printRows(*playlist->lstID3SongNames, {heading, QString()}, this);
    playlist->lstFilenames->setListIndex(CurrentSongIndex);
    playlist->lstID3SongNames->setListIndex(CurrentSongIndex);
}
