// The song list: an index choice fills it, the tag columns follow it, the quick searches, the
// status line and the row update of the tag editor.

#include "library/FrmMediaLibrary.h"

#include "common/ListOperations.h"
#include "common/TagCache.h"
#include "common/modCodingPlatform.h"
#include "common/modMP3Details.h"
#include "runtime/ListBox.h"

#include <QLabel>
#include <QLineEdit>

listops::ParallelLists FrmMediaLibrary::songLists()
{
    // List3 leads the set and the artist, title and album columns follow it, in that order.
    return listops::ParallelLists(*List3, {lstSongArtist, lstSongTitle, lstSongAlbum});
}

void FrmMediaLibrary::chooseIndexEntry(library::Field field)
{
    emptySongList();
    rt::ListBox* list = indexList(field);
    // Passes the chosen list's selected row together with the data built with that list's rows, so
    // the row finds its entry in the data.
    const QStringList songs = library::chooseSongs(lstMusicList->items(), indexData(field), field,
                                                   list->ListIndex(), tagcache::shared());
    List3->setItems(songs);
    ScanPlaylist();
}

void FrmMediaLibrary::ScanPlaylist()
{
    // An empty song list returns at once and leaves SetIndexForList unchanged.
    if (List3->ListCount() == 0)
        return;
    // Selection syncing is off while the columns are filled so that clearing List3's selection is
    // not copied to the columns.
    SetIndexForList = false;
    List3->setListIndex(-1);
    // The columns in one go from the kept tags; no row is selected afterwards in any of the four
    // lists, so no command acts on a row that one view shows selected and the other does not.
    const library::SongColumns columns = library::songColumns(List3->items(), tagcache::shared());
    lstSongArtist->addItems(columns.artists);
    lstSongTitle->addItems(columns.titles);
    lstSongAlbum->addItems(columns.albums);
    DisplayMP3Information();
    SetIndexForList = true;
}

void FrmMediaLibrary::DisplayMP3Information()
{
    const QString path = List3->List(List3->ListIndex());
    // An empty path clears all five labels instead of looking up a tag.
    if (path.isEmpty()) {
        for (QLabel* label : {Label2, Label3, Label4, Label5, Label6})
            label->clear();
        return;
    }
    const tagcache::Tag& tag = tagcache::shared().tag(path);
    Label2->setText(tag.title);
    Label3->setText(tag.artist);
    Label4->setText(tag.album);
    Label5->setText(tag.year);
    Label6->setText(tag.comment);
}

void FrmMediaLibrary::songListClick(rt::ListBox* list)
{
    // Only a List3 click refreshes the hidden labels; a click in a tag column does not.
    if (list == List3)
        DisplayMP3Information();
    // While SetIndexForList is set, the clicked row is copied to the other three song lists.
    if (!SetIndexForList || list->ListCount() == 0)
        return;
    const int row = list->ListIndex();
    for (rt::ListBox* other : {List3, lstSongArtist, lstSongTitle, lstSongAlbum}) {
        if (other != list)
            other->setListIndex(row);
    }
}

void FrmMediaLibrary::followScroll(rt::ListBox* list)
{
    // Setting another list's top row can report a scroll back here. The flag stops that echo from
    // starting a loop.
    if (followingScroll_)
        return;
    followingScroll_ = true;
    const int top = list->TopIndex();
    for (rt::ListBox* other : {List3, lstSongArtist, lstSongTitle, lstSongAlbum}) {
        if (other != list)
            other->setTopIndex(top);
    }
    followingScroll_ = false;
}

void FrmMediaLibrary::indexGotFocus(rt::ListBox* list)
{
    // Focusing one index list clears the selection in the other two, so only one index choice is
    // marked at a time.
    for (rt::ListBox* other : {lstSelectArtist, lstSelectAlbum, lstSelectYear}) {
        if (other != list)
            other->setListIndex(-1);
    }
}

void FrmMediaLibrary::searchGotFocus(QLineEdit* box)
{
    modCodingPlatform::Select_All_Text(*box);
    // Key commands are switched off while a search box has focus, so typed keys are not taken as
    // commands.
    AllowShortcuts = false;
    if (box == txtSearchArtist) {
        txtSearchAlbum->clear();
        txtSongSearch->clear();
        lstSelectAlbum->setListIndex(-1);
        lstSelectYear->setListIndex(-1);
    } else if (box == txtSearchAlbum) {
        txtSearchArtist->clear();
        txtSongSearch->clear();
        lstSelectArtist->setListIndex(-1);
        lstSelectYear->setListIndex(-1);
    }
}

namespace {

void searchIndex(rt::ListBox& list, const QString& text)
{
    // A found row is selected and scrolled into view; no match leaves no selection and scrolls to
    // the top.
    const int found = modCodingPlatform::Find_List_Item(list, text);
    if (found >= 0) {
        list.setListIndex(found);
        modMP3Details::Scroll_List_To_Selection(list);
    } else {
        list.setListIndex(-1);
        list.setTopIndex(0);
    }
}

}  // namespace

void FrmMediaLibrary::txtSearchArtistChange()
{
    searchIndex(*lstSelectArtist, txtSearchArtist->text());
}

void FrmMediaLibrary::txtSearchAlbumChange()
{
    searchIndex(*lstSelectAlbum, txtSearchAlbum->text());
}

void FrmMediaLibrary::txtSongSearchChange()
{
    const QString text = txtSongSearch->text();
    // While the path view is shown, only List3 is searched and the columns are left alone.
    if (!List3->isHidden()) {
        const int found = modCodingPlatform::Find_List_Item(*List3, text);
        if (found >= 0) {
            List3->setListIndex(found);
            modMP3Details::Scroll_List_To_Selection(*List3);
        } else {
            List3->setListIndex(-1);
        }
        return;
    }
    if (lstSongArtist->isHidden())
        return;
    const std::array<rt::ListBox*, 3> columns{lstSongArtist, lstSongTitle, lstSongAlbum};
    // The columns are tried in the order artist, title, album; the first column with a match wins.
    for (rt::ListBox* column : columns) {
        const int found = modCodingPlatform::Find_List_Item(*column, text);
        if (found < 0)
            continue;
        column->setListIndex(found);
        // A match in the first four rows only scrolls that column to its top. For example, a match
        // at row 10 sets that column's top row to 7, and every other column goes to its own
        // selected row minus 3.
        if (found <= 3) {
            column->setTopIndex(0);
        } else {
            followingScroll_ = true;  // each column to its own row, not to the others' top
            for (rt::ListBox* each : columns)
                each->setTopIndex(each->ListIndex() - 3);
            followingScroll_ = false;
        }
        return;
    }
    // No row anywhere: no selection in the columns, and not in the hidden path list either.
    for (rt::ListBox* list : {lstSongArtist, lstSongTitle, lstSongAlbum, List3})
        list->setListIndex(-1);
    followingScroll_ = true;
    for (rt::ListBox* column : columns)
        column->setTopIndex(0);
    followingScroll_ = false;
}

void FrmMediaLibrary::Show_Playlist_Songs_Info()
{
    // Counts of zero are shown as "None".
    auto count = [](int n) { return n > 0 ? QString::number(n) : QStringLiteral("None"); };
    auto others = [](const rt::ListBox* list) {
        int n = list->ListCount();
        // The whole-library row is not counted. For example, 6 rows that include it show 5, and a
        // list holding only that row shows "None".
        if (list->ListCount() > 0 && list->items().contains(library::AllMusic))
            --n;
        return n;
    };
    lblStatusMessage->setText(QStringLiteral("Artists:  ") + count(others(lstSelectArtist))
                              + QStringLiteral("   |   Albums:  ") + count(others(lstSelectAlbum))
                              + QStringLiteral("   |   Songs Found Via Search:  ") + count(List3->ListCount()));
    lblStatusMessage->adjustSize();
}

void FrmMediaLibrary::Update_Selected_Song(const QString& Artist, const QString& Title, const QString& Album,
                                           int ListIndexForSong)
{
    // Bounds are checked against lstSongArtist only; the other two columns are written at the same
    // row.
    if (ListIndexForSong < 0 || ListIndexForSong >= lstSongArtist->ListCount())
        return;
    lstSongArtist->setList(ListIndexForSong, Artist);
    lstSongTitle->setList(ListIndexForSong, Title);
    lstSongAlbum->setList(ListIndexForSong, Album);
}
