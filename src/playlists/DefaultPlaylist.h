#pragma once
// The default playlist pair, which carries the playing playlist from one run to the next:
// Playlists/default_playlist.plf holds the paths and Playlists/default_named_playlist.plf the
// display texts, row for row, in the data folder. A third file beside them,
// default_playlist_pair.stamp, tells which paths file and which names file were saved together
// (a hash of each), so that a save cut short between the files cannot pair paths with texts of
// other songs.

#include <QString>
#include <QStringList>

class FrmMainWindow;
class FrmPlaylist;

namespace playlists {

QString defaultPlaylistPath();
QString defaultNamedPlaylistPath();
QString defaultPlaylistStampPath();

// The pair as saved, row for row. When the two files do not belong together (their stamp
// names other files, or they disagree in length: a save cut short, a file lost or damaged) the
// display texts are rebuilt from the songs' tags, so that row i of both still names the same
// song. A pair without a stamp that agrees in length is taken as it is.
struct DefaultPair {
    QStringList paths;
    QStringList names;
};
DefaultPair Read_Default_Pair();

// Start-up's reading of the pair: what Read_Default_Pair() gives is appended to the lists (paths
// to lstFilenames, texts to lstID3SongNames) with SetIndexForList off meanwhile; no rescan.
// Each file is read once and each list filled in one go.
void Load_Default_Playlist(FrmMainWindow& main, FrmPlaylist& playlist);

// Writes the pair: the stamp first, then the paths, then the texts. Wherever a kill stops it,
// what is on the disk is the old pair, the new pair, or a mix the stamp gives away.
void Save_Default_Pair(const QStringList& paths, const QStringList& names);
// Deletes the pair and its stamp.
void Delete_Default_Pair();

}  // namespace playlists
