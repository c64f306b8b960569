// The playlist window's song lists: keeping them in step, playing, dragging, dropping, and the
// saved-playlists bar's click.

#include "playlists/FrmPlaylist.h"

#include "common/ListOperations.h"

#include "app/Services.h"
#include "common/modCodingPlatform.h"
#include "playlists/DisplayLine.h"
#include "app/SettingsKeys.h"
#include "runtime/Conversions.h"
#include "runtime/Twips.h"
#include "runtime/ListBox.h"
#include "shell/FrmMainWindow.h"

// Wires and handles the playlist window's two parallel song lists: lstFilenames holds the paths
// and lstID3SongNames the display texts, on the same row. connectSongList sends each list's click,
// double-click, Enter, context-menu, press, release, drop and scroll signals to the handlers here,
// and installs this window as the filter of the list's viewport. A scroll on one list copies its
// top row to the other. Clicks keep the rows in step through the main window's SetIndexForList
// flag. A left press starts a drag, each move carries it one step through listops::dragStep, and a
// release ends it. Dropped files and saved-playlist clicks pass their work to the main window's
// ScanPlaylist and Load_Bookmark.
void FrmPlaylist::connectSongList(rt::ListBox& list)
{
    rt::ListBox* l = &list;
    connect(l, &rt::ListBox::Click, this, [this, l] { songListClick(*l); });
    connect(l, &rt::ListBox::DblClick, this, &FrmPlaylist::songListPlay);
    connect(l, &rt::ListBox::KeyDown, this, [this](int keyCode, int, bool* handled) {
        if (keyCode == rt::key::Return) {
            *handled = true;
            songListPlay();
        }
    });
    connect(l, &rt::ListBox::contextMenuRequested, this, &FrmPlaylist::songListMenu);
    connect(l, &rt::ListBox::MouseDown, this, [this, l](int button, int, double x, double y) {
        if (button == rt::ButtonLeft) {
            // The press selects the row under the pointer before the handler looks at it.
            const QModelIndex under = l->indexAt(QPoint(int(x / rt::TwipsPerPixel), int(y / rt::TwipsPerPixel)));
            if (under.isValid())
                l->setListIndex(under.row());
        }
        songListMouseDown(*l, button);
    });
    connect(l, &rt::ListBox::MouseUp, this, &FrmPlaylist::songListMouseUp);
    connect(l, &rt::ListBox::filesDropped, this, &FrmPlaylist::songListFilesDropped);
    connect(l, &rt::ListBox::Scroll, this, [this, l] { otherList(*l).setTopIndex(l->TopIndex()); });
    list.viewport()->installEventFilter(this);
}

rt::ListBox& FrmPlaylist::otherList(const rt::ListBox& list) const
{
    // Any list other than lstFilenames maps to lstFilenames, so a stray list is paired with the
    // path list.
    return &list == lstFilenames ? *lstID3SongNames : *lstFilenames;
}

void FrmPlaylist::songListClick(rt::ListBox& list)
{
    FrmMainWindow* main = mainWindow();
    if (!main)
        return;
    // Only the path list's selection refreshes the song information.
    if (&list == lstFilenames)
        main->DisplayMP3Information();
    if (!main->SetIndexForList)
        return;
    rt::ListBox& other = otherList(list);
    const int row = list.ListIndex();
    // Stops when the other list is empty, nothing is selected (-1), or the row lies past its end,
    // e.g. while lstID3SongNames is emptied and refilled after a drop.
    if (other.ListCount() == 0 || row < 0 || row >= other.ListCount())
        return;
    // Selecting the display list's row runs its own click, which finds the path list in step.
    other.setListIndex(row);
}

void FrmPlaylist::songListPlay()
{
    FrmMainWindow* main = mainWindow();
    // Nothing plays while songQueueOpen() is true. Otherwise it clicks the main window's Play
    // item, so the menu's own path runs, and then gives the main window the focus.
    if (!main || songQueueOpen())
        return;
    main->mnu(QStringLiteral("mnuPlay")).click();
    main->Make_Window_Focus();
}

void FrmPlaylist::songListMenu(const QPoint& globalPos)
{
    // With an empty playlist the reduced File menu shows. With rows but no selection (-1), nothing
    // shows.
    if (lstFilenames->ListCount() == 0)
        Pop_Up_Menu();
    else if (lstFilenames->ListIndex() >= 0)
        emit playlistMenuRequested(globalPos);
}

void FrmPlaylist::clearDragState()
{
    Dragging = false;
    DragSongName.clear();
    DragFilename.clear();
    SwapSongName.clear();
    SwapFilename.clear();
}

void FrmPlaylist::songListMouseDown(rt::ListBox& list, int button)
{
    if (button != rt::ButtonLeft)
        return;
    Dragging = true;
    // Puts the other list on the same row, so the dragged path and text both come from one entry.
    // DragIndex counts rows of the display list.
    otherList(list).setListIndex(list.ListIndex());
    DragSongName = lstID3SongNames->List(lstID3SongNames->ListIndex());
    DragFilename = lstFilenames->List(lstFilenames->ListIndex());
    DragIndex = lstID3SongNames->ListIndex();
}

void FrmPlaylist::songListMouseMove(rt::ListBox& list)
{
    if (!Dragging)
        return;
    const int k = list.ListIndex();
    FrmMainWindow* main = mainWindow();
    // The loaded song keeps its index wherever the exchange puts it.
    if (!listops::dragStep(listops::ParallelLists(*lstFilenames, {lstID3SongNames}), list, DragIndex, k,
                           {DragFilename, DragSongName}, {main ? &main->CurrentSongIndex : nullptr}))
        return;
    if (main)
        main->DisplayMP3Information();

    // After a step the dragged entry sits at row k, so the next move measures from k and rereads
    // its display text there.
    DragIndex = k;
    DragSongName = lstID3SongNames->List(k);
    SwapSongName.clear();
}

void FrmPlaylist::songListMouseUp()
{
    // DragIndex is kept, and the next left press sets it again before any move reads it.
    clearDragState();
}

void FrmPlaylist::songListFilesDropped(const QStringList& paths)
{
    FrmMainWindow* main = mainWindow();
    // Nothing is added while scans are off, while the queue is open, or for an empty drop.
    if (!main || !main->AllowPlaylistScan || songQueueOpen() || paths.isEmpty())
        return;
    QStringList songs;
    for (const QString& path : paths) {
        // Keeps only paths that exist and have an MPEG extension. Three dropped paths with one
        // text file among them add two rows.
        if (modCodingPlatform::File_Exists(path) && playlists::hasMpegExtension(path))
            songs.append(path);
    }
    listops::appendRows(*lstFilenames, songs);
    // The display list is emptied and left to the main window's ScanPlaylist, which runs next.
    lstID3SongNames->Clear();
    main->ScanPlaylist();
}

void FrmPlaylist::lstPlaylistsClick()
{
    FrmMainWindow* main = mainWindow();
    // Selection changes made while AllowBookmarkSelecting is off load nothing.
    if (!main || !main->AllowBookmarkSelecting)
        return;
    const int row = lstPlaylists->ListIndex();
    if (lstPlaylists->ListCount() == 0 || row < 0)
        return;
    // Load_Bookmark counts from 1, so row 0 loads bookmark 1. LastPlaylistUsed stores the
    // zero-based row.
    main->Load_Bookmark(row + 1);
    main->Save_Default_Playlist();
    app::settings().set(keys::Settings, keys::LastPlaylistUsed, QString::number(row));
}
