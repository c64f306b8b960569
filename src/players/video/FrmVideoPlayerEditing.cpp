// The video playlist's content commands (clear, copy and paste a path, delete a file, remove
// rows) and order commands (move, shuffle, lock), each a short composition of the shared list
// operations with this window's texts and rules.

#include "players/video/FrmVideoPlayer.h"

#include "app/VideoPlayerState.h"
#include "common/ListOperations.h"
#include "runtime/ListBox.h"

namespace {

using listops::texts::PlaylistError;
// The empty-list message for every refusal in this file that checks List1 before acting. Each
// refusal triple holds a message, a second text and an error name such as PlaylistError.
const QString EmptyList = QStringLiteral("There are currently no video files available in the list.");
// NotSelected goes with SelectFirst as the second text for copy, delete and move. Remove pairs it
// with listops::notPerformed instead.
const QString NotSelected = QStringLiteral("It has been detected that you have not selected a video filename.");
const QString SelectFirst = QStringLiteral("Please select a video filename before continuing.");
using listops::texts::DeleteError;
using listops::texts::RemovalError;
using listops::texts::ModificationError;

}  // namespace

// Only List1's count is checked. List2 is passed as a follower in ParallelLists, so both lists are
// cleared together.
void FrmVideoPlayer::mnuClearThePlaylistClick()
{
    if (List1->ListCount() == 0) {
        listops::showRefusal({EmptyList, listops::notPerformed, PlaylistError}, this);
        return;
    }
    listops::clearAll(listops::ParallelLists(*List1, {List2}));
}

// CopiedFilename changes only when copySelected returns a value, so a refused copy keeps the
// earlier copied path for the next paste. The two refusals cover an empty list and no selection.
void FrmVideoPlayer::mnuCopySelectedFileClick()
{
    const std::optional<QString> copied =
        listops::copySelected(listops::ParallelLists(*List1, {List2}),
                              {{EmptyList, listops::notPerformed, PlaylistError}, {NotSelected, SelectFirst, PlaylistError}},
                              this);
    if (copied)
        app::videoPlayer().CopiedFilename = *copied;
}

// pastePath gets only List1, so after a success List2's short names are rebuilt from List1. A
// false result leaves both lists as pastePath left them.
void FrmVideoPlayer::mnuPasteCopiedFilenameClick()
{
    if (!listops::pastePath(*List1, app::videoPlayer().CopiedFilename,
                            {QStringLiteral("It has been detected that there has been no filename copied."),
                             listops::notPerformed, QStringLiteral("Paste New Video Filename Error")},
                            this))
        return;
    Sort_Short_Filenames();
}

// The refusal pair covers an empty list and no selection, and inUse and notDeleted are the texts
// for the two failing outcomes. CurrentSongIndex is passed by address with false, as in remove and
// move.
void FrmVideoPlayer::mnuPhysicallyDeleteSelectedFileClick()
{
    listops::DeleteTexts texts;
    texts.refusals = {{EmptyList, listops::notPerformed, DeleteError}, {NotSelected, SelectFirst, DeleteError}};
    texts.inUse = {QStringLiteral("It has been detected that the song you are trying to delete is currently being "
                                  "played or being access somewhere else."),
                   listops::notPerformed, DeleteError};
    texts.question = QStringLiteral("Physically Delete Confirmation");
    texts.notDeleted = {QStringLiteral("The file could not be deleted from your computer."),
                        listops::notPerformed, DeleteError};
    listops::deleteSelectedFile(listops::ParallelLists(*List1, {List2}), texts, {&CurrentSongIndex, false}, this);
}

void FrmVideoPlayer::mnuRemoveSelectedClick()
{
    listops::removeSelected(listops::ParallelLists(*List1, {List2}),
                            {{EmptyList, listops::notPerformed, RemovalError},
                             {NotSelected, listops::notPerformed, RemovalError}},
                            {&CurrentSongIndex, false}, this);
}

// Shared by the dead and duplicate cleanups. The callback sees List1 alone, so List2 is emptied
// first and rebuilt from List1 afterwards. SetIndexForList is false meanwhile, which makes
// listClick ignore selection changes, and it is set back before the rebuild.
void FrmVideoPlayer::removeRowsWhere(const std::function<void(const listops::ParallelLists&)>& remove)
{
    if (List1->ListCount() == 0) {
        listops::showRefusal({EmptyList, listops::notPerformed, PlaylistError}, this);
        return;
    }
    SetIndexForList = false;
    List2->Clear();
    remove(listops::ParallelLists(*List1));
    SetIndexForList = true;
    Sort_Short_Filenames();
    // Row CurrentSongIndex, or the last row the rebuild left when that row is gone.
    if (CurrentSongIndex < List1->ListCount())
        List1->setListIndex(CurrentSongIndex);
    // Sort_Short_Filenames leaves List2 with no selection, so List2 takes List1's row here. With 7
    // rows left and CurrentSongIndex 8, for example, both lists end on row 6.
    List2->setListIndex(List1->ListIndex());
}

void FrmVideoPlayer::mnuRemoveAllDeadFilenamesClick()
{
    // Which rows count as dead is decided by removeDeadRows. This wrapper adds only the empty-list
    // refusal and the rebuild.
    removeRowsWhere([](const listops::ParallelLists& lists) { listops::removeDeadRows(lists); });
}

void FrmVideoPlayer::mnuRemoveAllDuplicateFilenamesClick()
{
    // Paths are compared as the file system compares them.
    removeRowsWhere(
        [](const listops::ParallelLists& lists) { listops::removeDuplicateRows(lists); });
}

// Both the menu items and Alt+Up or Alt+Down in Form_KeyDown reach this body through the two click
// handlers. Its refusals use ModificationError.
void FrmVideoPlayer::moveSelected(listops::Direction direction)
{
    // CurrentSongIndex follows the loaded clip only when that clip is the one moved.
    listops::moveSelected(listops::ParallelLists(*List1, {List2}), direction,
                          {{EmptyList, listops::notPerformed, ModificationError}, {NotSelected, SelectFirst, ModificationError}},
                          {&CurrentSongIndex, false}, this);
}

void FrmVideoPlayer::mnuMoveSelectedUpOneClick()
{
    moveSelected(listops::Direction::Up);
}

void FrmVideoPlayer::mnuMoveSelectedDownOneClick()
{
    moveSelected(listops::Direction::Down);
}

// Only List1 is shuffled. List2 is cleared first and rebuilt from the new order, so the two stay
// row for row.
void FrmVideoPlayer::mnuShuffleThePlaylistClick()
{
    if (List1->ListCount() == 0) {
        listops::showRefusal({EmptyList, listops::notPerformed, PlaylistError}, this);
        return;
    }
    List2->Clear();
    // An unchecked item means List1, the full paths, is the visible list (see
    // mnuShowNormalPlaylistClick). Only then is it hidden for the shuffle and shown again.
    const bool pathsShown = !mnu(QStringLiteral("mnuShowNormalPlaylist")).Checked();
    if (pathsShown)
        List1->hide();
    // The program's shared sequence, unseeded here; CurrentSongIndex keeps its number.
    listops::shufflePaths(*List1);
    List1->setListIndex(0);
    if (pathsShown)
        List1->show();
    Sort_Short_Filenames();
}

// The menu item's check mark is the lock state. Unlocking proceeds even with no rows, while
// locking is refused on an empty List1. Both lists are enabled or disabled together.
void FrmVideoPlayer::mnuLockThisPlaylistClick()
{
    rt::MenuItem& item = mnu(QStringLiteral("mnuLockThisPlaylist"));
    if (item.Checked()) {
        item.setChecked(false);
        List1->setEnabled(true);
        List2->setEnabled(true);
        return;
    }
    if (List1->ListCount() == 0) {
        listops::showRefusal({EmptyList, listops::notPerformed, PlaylistError}, this);
        return;
    }
    List1->setEnabled(false);
    List2->setEnabled(false);
    item.setChecked(true);
}
