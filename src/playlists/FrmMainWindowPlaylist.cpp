// The main window's procedures that keep the playing playlist: the rescan, the song labels,
// the default playlist pair and the in-place row updates.

#include "shell/FrmMainWindow.h"

#include "app/WindowRegistry.h"
#include "playlists/DefaultPlaylist.h"
#include "playlists/DisplayLine.h"
#include "playlists/FrmPlaylist.h"
#include "runtime/ListBox.h"

#include <QLabel>

namespace {

FrmPlaylist* playlistWindow()
{
    return app::windows().get<FrmPlaylist>(QStringLiteral("FrmPlaylist"));
}

}  // namespace

void FrmMainWindow::ScanPlaylist()
{
    FrmPlaylist* playlist = playlistWindow();
    if (!playlist)
        return;
    rt::ListBox& paths = *playlist->lstFilenames;
    rt::ListBox& names = *playlist->lstID3SongNames;
    const int rows = paths.ListCount();
    if (rows == 0)
        return;

    SetIndexForList = false;
    names.Clear();
    paths.setListIndex(-1);
    const std::array<QLabel*, 4> labels{Label2, Label3, Label4, Label5};
    for (QLabel* label : labels)
        label->hide();

    // Each row's tag is read once and the display list is filled in one go; walking the
    // selection through every row would cost a click and a label update per row.
    names.setItems(playlists::displayLinesOfFiles(paths.items()));
    // The walk ends on the last row, whose click shows its tag.
    paths.setListIndex(rows - 1);

    for (QLabel* label : labels)
        label->show();
    SetIndexForList = true;

    // A row that does not exist is refused and both lists stay on the last row.
    paths.setListIndex(CurrentSongIndex);
    names.setListIndex(paths.ListIndex());
}

void FrmMainWindow::DisplayMP3Information()
{
    const std::array<QLabel*, 4> labels{Label2, Label3, Label4, Label5};
    for (QLabel* label : labels)
        label->clear();
    FrmPlaylist* playlist = playlistWindow();
    if (!playlist)
        return;
    const QString path = playlist->lstFilenames->List(playlist->lstFilenames->ListIndex());
    if (path.isEmpty())
        return;
    const playlists::SongLabels shown = playlists::songLabels(path);
    Label2->setText(shown.title);
    Label3->setText(shown.artist);
    Label4->setText(shown.album);
    Label5->setText(shown.year);
}

void FrmMainWindow::Save_Default_Playlist()
{
    FrmPlaylist* playlist = playlistWindow();
    if (!playlist)
        return;
    if (playlist->lstFilenames->ListCount() > 0)
        playlists::Save_Default_Pair(playlist->lstFilenames->items(), playlist->lstID3SongNames->items());
    else
        playlists::Delete_Default_Pair();
}

void FrmMainWindow::Update_Selected_Song(const QString& NewText, int ListIndexForSong)
{
    if (FrmPlaylist* playlist = playlistWindow())
        playlist->lstID3SongNames->setList(ListIndexForSong, NewText);
}

void FrmMainWindow::Update_Selected_Filename(const QString& NewFilenameText, int ListIndexForFilename)
{
    if (FrmPlaylist* playlist = playlistWindow())
        playlist->lstFilenames->setList(ListIndexForFilename, NewFilenameText);
}
