// The two playlist lists' mouse and keys, alike for both: selection sync, Play on a double
// click or Enter, the pop-up menus, drag to reorder and dropped files; and the saved-playlist
// list's events.

#include "players/video/FrmVideoPlayer.h"

#include "app/WindowRegistry.h"
#include "common/ListOperations.h"
#include "common/modCodingPlatform.h"
#include "runtime/Conversions.h"
#include "runtime/ListBox.h"
#include "runtime/Twips.h"
#include "shell/FrmOther.h"

namespace {

// Converts a point in twips to pixels for indexAt by dividing by rt::TwipsPerPixel and truncating
// toward zero. An x of 3 × TwipsPerPixel gives pixel 3.
QPoint rowPoint(double x, double y)
{
    return QPoint(int(x / rt::TwipsPerPixel), int(y / rt::TwipsPerPixel));
}

}  // namespace

// List1 and List2 get the same connections, so either view behaves alike. Handlers that can change
// the playlist or playback end with refresh(), while click, mouse down and mouse up do not. The
// viewport filter sends mouse moves to eventFilter, which calls listMouseMove.
void FrmVideoPlayer::bindListEvents()
{
    for (rt::ListBox* list : {List1, List2}) {
        connect(list, &rt::ListBox::Click, this, [this, list] { listClick(*list); });
        connect(list, &rt::ListBox::DblClick, this, [this] {
            mnuPlayClick();
            refresh();
        });
        connect(list, &rt::ListBox::KeyDown, this, [this](int keyCode, int, bool*) {
            if (keyCode != rt::key::Return)
                return;
            mnuPlayClick();
            refresh();
        });
        connect(list, &rt::ListBox::contextMenuRequested, this, [this](const QPoint& at) {
            listPopUp(at);
            refresh();
        });
        connect(list, &rt::ListBox::MouseDown, this, [this, list](int button, int, double x, double y) {
            // indexAt gives an invalid index, whose row is -1, when the press lands outside every
            // row.
            listMouseDown(*list, button, list->indexAt(rowPoint(x, y)).row());
        });
        connect(list, &rt::ListBox::MouseUp, this, [this](int, int, double, double) { listMouseUp(); });
        connect(list, &rt::ListBox::filesDropped, this, [this](const QStringList& paths) {
            listFilesDropped(paths);
            refresh();
        });
        list->viewport()->installEventFilter(this);
    }
    connect(List3, &rt::ListBox::Click, this, [this] {
        List3Click();
        refresh();
    });
    connect(List3, &rt::ListBox::contextMenuRequested, this, [this](const QPoint& at) {
        menus().popup(QStringLiteral("mnuBookmarks"), QStringLiteral("mnuAddPlaylistBookmark"), {}, &at);
        refresh();
    });
}

// Mirrors a click onto the other list's same row. It is skipped while SetIndexForList is false
// during rebuilds. It is also skipped when that row is missing from the other list, as when List2
// has just been cleared.
void FrmVideoPlayer::listClick(rt::ListBox& list)
{
    if (!SetIndexForList)
        return;
    rt::ListBox& other = &list == List1 ? *List2 : *List1;
    const int row = list.ListIndex();
    if (row < 0 || row >= other.ListCount())
        return;
    other.setListIndex(row);
}

// With no rows, the pop-up offers the File menu's entries at the pointer. With rows but no
// selection nothing opens. Otherwise FrmOther's playlist menu opens, but only when the registry
// returns that window.
void FrmVideoPlayer::listPopUp(const QPoint& globalPos)
{
    if (List1->ListCount() == 0) {
        menus().popup(QStringLiteral("mnuFile"), QStringLiteral("mnuAddFilesToPlaylist"),
                      {QStringLiteral("mnuSavePlaylistAs"), QStringLiteral("mnuLineBreakFile2"),
                       QStringLiteral("mnuPrintPlaylist"), QStringLiteral("mnuLineBreakFile3"),
                       QStringLiteral("mnuPreferences"), QStringLiteral("mnuLineBreakFile4"),
                       QStringLiteral("mnuClose")},
                      &globalPos);
        return;
    }
    if (List1->ListIndex() < 0)
        return;
    if (auto* other = app::windows().get<FrmOther>(QStringLiteral("FrmOther")))
        other->popupVideoPlaylistMenu(globalPos);
}

// Only the left button starts a drag. The other list is synced first, so the drag's starting state
// is read from List1 and List2 whichever list was pressed.
void FrmVideoPlayer::listMouseDown(rt::ListBox& list, int button, int row)
{
    if (button != rt::ButtonLeft)
        return;
    // The pressed row becomes this list's selection before the drag starts from it.
    if (row >= 0)
        list.setListIndex(row);
    IsDraggingItem = true;
    rt::ListBox& other = &list == List1 ? *List2 : *List1;
    if (list.ListIndex() < other.ListCount())
        other.setListIndex(list.ListIndex());
    DragIndex = List1->ListIndex();
    DragFilename = List1->List(DragIndex);
    DragShortName = List2->List(List2->ListIndex());
}

// Runs for each mouse move over a list viewport. After a successful step DragIndex follows the
// row, so dragging from row 2 across rows 3 and 4 makes two steps, from 2 to 3 and then from 3 to
// 4. DragShortName is not reset, because the dragged row keeps its name.
void FrmVideoPlayer::listMouseMove(rt::ListBox& list, int row)
{
    if (!IsDraggingItem || row < 0 || row >= list.ListCount())
        return;
    list.setListIndex(row);
    // The loaded clip is followed to where the exchange puts it.
    if (!listops::dragStep(listops::ParallelLists(*List1, {List2}), list, DragIndex, row,
                           {DragFilename, DragShortName}, {&CurrentSongIndex}))
        return;
    DragIndex = row;
    DragFilename = List1->List(row);
    SwapFilename.clear();
}

// Any button release ends the drag and clears the saved names, so a later move without a left
// press does nothing.
void FrmVideoPlayer::listMouseUp()
{
    IsDraggingItem = false;
    DragFilename.clear();
    SwapFilename.clear();
    DragShortName.clear();
    SwapShortName.clear();
}

// An empty drop returns early. Paths that do not exist are skipped, the rest are appended to List1
// only, and List2 is rebuilt from List1.
void FrmVideoPlayer::listFilesDropped(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    QStringList files;
    for (const QString& path : paths) {
        if (modCodingPlatform::File_Exists(path))
            files.append(path);
    }
    listops::appendRows(*List1, files);
    Sort_Short_Filenames();
}
