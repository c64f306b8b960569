#pragma once
// Settings keys the playlist code reads and writes, spelled as stored.

#include <QString>

namespace playlists::keys {

// Section "Settings".
inline const QString Settings = QStringLiteral("Settings");
inline const QString AllowDockingWithMainWindows = QStringLiteral("AllowDockingWithMainWindows");
inline const QString LastPlaylistUsed = QStringLiteral("LastPlaylistUsed");
inline const QString ShowThePlaylistEditor = QStringLiteral("ShowThePlaylistEditor");
inline const QString ShowThePlaylistBar = QStringLiteral("ShowThePlaylistBar");
inline const QString ShowThePlaylistSearchBar = QStringLiteral("ShowThePlaylistSearchBar");

// Section "PlaylistBookmarks": record n is "BookmarkName" n and "BookmarkLocation" n.
inline const QString PlaylistBookmarks = QStringLiteral("PlaylistBookmarks");
inline QString BookmarkName(int n) { return QStringLiteral("BookmarkName") + QString::number(n); }
inline QString BookmarkLocation(int n) { return QStringLiteral("BookmarkLocation") + QString::number(n); }

}  // namespace playlists::keys
