/*
 * Keeps the quick-song list in a file under the data folder and mirrors it in the pop-up-menu
 * form's List2, which is looked up in the window registry on each call. Every write goes through
 * Store_Quick_Songs, which saves the file and then replaces the copy, so both change together.
 * Bookmarking builds the new list from the copy plus the playlist's selected path and hands it to
 * that method.
 */
#include "playlists/QuickSongs.h"

#include "app/Services.h"
#include "app/WindowRegistry.h"
#include "common/ListFile.h"
#include "common/ListOperations.h"
#include "common/modCodingPlatform.h"
#include "playlists/FrmPlaylist.h"
#include "runtime/ListBox.h"
#include "runtime/MessageText.h"
#include "shell/FrmOther.h"

namespace quicksongs {

namespace {

// Looked up on every call instead of kept, so a form that is not registered yields null and the
// callers skip the copy.
rt::ListBox* copyList()
{
    auto* other = app::windows().get<FrmOther>(QStringLiteral("FrmOther"));
    return other ? other->List2 : nullptr;
}

}  // namespace

QString Quick_Song_File()
{
    return modCodingPlatform::Add_Backslash(app::paths().dataFolder()) + QStringLiteral("Lists/quick_songs.lst");
}

void Load_Quick_Songs(rt::ListBox& list)
{
    const QString file = Quick_Song_File();
    // Checked first so that a missing file leaves the list as it was.
    if (modCodingPlatform::File_Exists(file))
        modCodingPlatform::Load_List_From_File(file, list);
}

void Store_Quick_Songs(const QStringList& entries)
{
    // A failed write is not reported; the copy follows what the list now is.
    listfile::save(Quick_Song_File(), entries);
    if (rt::ListBox* copy = copyList())
        copy->setItems(entries);
}

void Reset_Quick_Songs()
{
    modCodingPlatform::Delete_File(Quick_Song_File());
    if (rt::ListBox* copy = copyList())
        copy->Clear();
}

void Bookmark_As_Quick_Song()
{
    auto* playlist = app::windows().get<FrmPlaylist>(QStringLiteral("FrmPlaylist"));
    if (!playlist)
        return;
    auto refuse = [playlist](const QString& problem, const QString& advice) {
        app::dialogs().message(playlist, rt::messageText(problem, advice), platform::Icon::Exclamation,
                               platform::Buttons::Ok, QStringLiteral("Playlist Error"));
    };
    const rt::ListBox& paths = *playlist->lstFilenames;
    if (paths.ListCount() == 0) {
        refuse(QStringLiteral("There are currently no music files available in the list."),
               QStringLiteral("This function will not be proformed."));
        return;
    }
    if (paths.ListIndex() < 0) {
        refuse(QStringLiteral("It has been detected that you have not selected a music filename."),
               QStringLiteral("Please select a music filename before continuing."));
        return;
    }
    const QString song = paths.List(paths.ListIndex());
    if (!listops::isAddableEntry(song))
        return;
    // The new list is the copy's rows with the song at the end; a song already listed is added
    // again, as nothing here looks for duplicates.
    rt::ListBox* copy = copyList();
    QStringList entries = copy ? copy->items() : QStringList();
    entries.append(song);
    Store_Quick_Songs(entries);
}

}  // namespace quicksongs
