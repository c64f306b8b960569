#pragma once
// The default playlist pair, which carries the playing playlist from one run to the next:
// Playlists/default_playlist.plf holds the paths and Playlists/default_named_playlist.plf the
// display texts, row for row, in the data folder.

#include <QString>

class FrmMainWindow;
class FrmPlaylist;

namespace playlists {

QString defaultPlaylistPath();
QString defaultNamedPlaylistPath();

// Start-up's reading of the pair: each file that exists is appended to its list (paths to
// lstFilenames, texts to lstID3SongNames) with SetIndexForList off meanwhile; no rescan. Each
// file is read once and its list filled in one go. When the two files disagree in length (a
// file lost or damaged) the display texts are rebuilt from the paths, so that row i of both
// lists still names the same song.
void Load_Default_Playlist(FrmMainWindow& main, FrmPlaylist& playlist);

}  // namespace playlists
