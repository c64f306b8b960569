#pragma once
// The text a playlist row shows for a song: built from its path and the title and artist of its
// tag. The playlist window, the mood window and the tag editors all show the same texts.

#include <QString>
#include <QStringList>

namespace playlists {

// True when the file name's extension, ignoring case, is mp3, mp2 or mp1.
bool hasMpegExtension(const QString& path);

// The display text of a song, first matching rule:
// 1. not an MPEG file by its extension: the file name;
// 2. no title and no artist: the path followed by " - No ID3 Tag";
// 3. no artist: "(No Arist Name In Tag) - " title " - Tag Not Complete";
// 4. no title: artist " - (No Title In Tag) - Tag Not Complete";
// 5. artist " - " title.
// Only the empty text counts as empty.
QString DisplayLine(const QString& path, const QString& title, const QString& artist);

// Rules 2 to 5 alone: what the mood window shows, whatever the file's type.
QString tagDisplayLine(const QString& path, const QString& title, const QString& artist);
// The display text of a song, reading its tag (only MPEG files are read, once each).
QString displayLineOfFile(const QString& path);
// The plain text of a song added singly, until the next rescan: the file name for a file that is
// not MPEG audio, otherwise artist " - " title with nothing put in for an empty one.
QString plainDisplayLineOfFile(const QString& path);
// The display texts of many songs in order.
QStringList displayLinesOfFiles(const QStringList& paths);

// What the main window's tag labels show for a song: the title, artist, album and year of an MPEG
// file's tag, or the file name as artist for any other file.
struct SongLabels {
    QString title;
    QString artist;
    QString album;
    QString year;
};
SongLabels songLabels(const QString& path);
// The same from the tag as last read, without looking at the file again: for walks over songs
// whose files were just looked at.
SongLabels knownSongLabels(const QString& path);
// The same from the tag cache alone, reading nothing: while the tag is not kept, the file name as
// the artist, as for a file of another type.
SongLabels keptSongLabels(const QString& path);

}  // namespace playlists
