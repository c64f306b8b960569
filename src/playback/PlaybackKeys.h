#pragma once
// Settings keys the player and the song queue read and write, spelled as stored.

#include <QString>

namespace playback::keys {

// Section "Settings".
inline const QString Settings = QStringLiteral("Settings");
inline const QString LastPlayed = QStringLiteral("LastPlayed");
inline const QString LastPlaylistUsed = QStringLiteral("LastPlaylistUsed");
inline const QString RepeatSelectedSong = QStringLiteral("RepeatSelectedSong");
inline const QString RandomSongSelect = QStringLiteral("RandomSongSelect");
inline const QString RepeatAfterEnding = QStringLiteral("RepeatAfterEnding");
inline const QString SwitchPlaylistAfterFinishingCurrent = QStringLiteral("SwitchPlaylistAfterFinishingCurrent");
inline const QString StopAfterCurrentlyPlayingSong = QStringLiteral("StopAfterCurrentlyPlayingSong");
inline const QString AllowDockingWithMainWindows = QStringLiteral("AllowDockingWithMainWindows");

// Section "WindowSettings": the song-queue window's place in twips.
inline const QString WindowSettings = QStringLiteral("WindowSettings");
inline const QString SongQueueWindow_Left = QStringLiteral("SongQueueWindow_Left");
inline const QString SongQueueWindow_Top = QStringLiteral("SongQueueWindow_Top");
inline const QString SongQueueWindow_Width = QStringLiteral("SongQueueWindow_Width");
inline const QString SongQueueWindow_Height = QStringLiteral("SongQueueWindow_Height");

}  // namespace playback::keys
