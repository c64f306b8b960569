#pragma once
// Saved playlists: names given to playlist files, kept as records 1, 2, 3... in the settings
// section "PlaylistBookmarks" ("BookmarkName" n, "BookmarkLocation" n). Row r of every
// saved-playlist list is record r + 1. Opening one into the playing playlist is the main
// window's Load_Bookmark.

#include <QString>
#include <optional>

class QWidget;
#include <QStringList>

class QWidget;

namespace rt {
class ListBox;
}

namespace modBookmarks {

// The names of records 1, 2, ... up to PlaylistBookmarksCount, stopping at the first empty or
// missing name.
QStringList Bookmark_Names();
// Fills the list with Bookmark_Names.
void Load_Bookmark_Names(rt::ListBox& list);

// After the records changed: refills the playlist window's bar and every joined list, then
// selects the "LastPlaylistUsed" row of the bar again without opening it (row 0 when that row is
// past the end).
void Refresh_Bookmark_Lists();

// The file of saved playlist n for a window that opens it: its location when that file is there.
// Otherwise nothing, after "Playlist Error" said that the record holds no location or that its
// file does not exist.
std::optional<QString> Bookmark_File(int BookmarkNumber, QWidget* parent);

// Offers to list a just-written playlist file as a saved playlist; on Yes the naming dialog
// opens for the first record without a location.
void Bookmark_Playlist(const QString& Location);

// Tells the user that every saved-playlist slot is taken.
void Report_No_Free_Slot(QWidget* parent);

// Asks, then deletes every record; refreshes the lists after either answer. True when the user
// answered Yes.
bool Reset_All_Playlists();

// Opens the saved-playlist manager modally.
void Open_Bookmark_Editor();

// The saved-playlist lists of the mood, library and video windows join while their window is
// open, so every refresh refills them too; a list that is destroyed leaves by itself.
void joinRefresh(rt::ListBox& list);
void leaveRefresh(rt::ListBox& list);

}  // namespace modBookmarks
