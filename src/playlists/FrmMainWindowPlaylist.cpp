// The main window's procedures that keep the playing playlist: the rescan, the song labels,
// the default playlist pair and the in-place row updates.

#include "shell/FrmMainWindow.h"

#include "app/WindowRegistry.h"
#include "common/TagLooks.h"
#include "platform/MediaControl.h"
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

void FrmMainWindow::DisplayMP3Information(TagRead read)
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
    if (read == TagRead::Now) {
        showSongLabels(playlists::songLabels(path));
        return;
    }
    // From the tag cache: the file is looked at elsewhere, and the labels show the tag once it is
    // kept. A row selected to be played is looked at by the player as it loads it, once this
    // command is over: asked for after it, the row's file is not read twice.
    if (read == TagRead::Kept) {
        QMetaObject::invokeMethod(
            this,
            [this, path] {
                if (!App_Player1 || App_Player1->fileName() != path || playerLooked_ == path)
                    tagcache::looks().ask(path);
            },
            Qt::QueuedConnection);
    }
    showSongLabels(playlists::keptSongLabels(path));
}

void FrmMainWindow::showSongLabels(const playlists::SongLabels& shown)
{
    Label2->setText(shown.title);
    Label3->setText(shown.artist);
    Label4->setText(shown.album);
    Label5->setText(shown.year);
}

void FrmMainWindow::tagLooked(const QString& path)
{
    const bool playing = App_Player1 && App_Player1->fileName() == path;
    if (playing)
        ShowTitleBarInfo();
    FrmPlaylist* playlist = playlistWindow();
    if (!playlist || playlist->lstFilenames->List(playlist->lstFilenames->ListIndex()) != path)
        return;
    DisplayMP3Information(TagRead::KeptOnly);
    // A song's pop-up opened before its tag was known.
    if (playing)
        refreshSongPopUp();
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
