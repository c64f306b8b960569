#pragma once
// Songs and playlist files named on the command line go into the playing playlist: MPEG audio
// files (.mp3, .mp2, .mp1) are appended, the first playlist file (.plf) replaces the playlist
// and ends the reading, anything else is ignored, and so is a song whose path holds a line break
// or is longer than any path; the playlist is rescanned afterwards.
// app::program().MusicFilesFromCommandLine and PlaylistFileFromCommandLine record what came.

#include <QString>
#include <QStringList>

namespace modOpenCMDFiles {

// The program's arguments without the program itself, one path each, as the desktop or the
// shell split them. No arguments: nothing happens, not even a rescan. A relative path is taken
// from the current folder and stored whole, so the playlist still finds it in later sessions.
void Open_CMD_Files(const QStringList& arguments);

// Replaces the playlist with the entries of the playlist file at path (an empty playlist when
// there is no such file) and rescans it.
void Open_CMD_Playlist(const QString& path);

}  // namespace modOpenCMDFiles
