#pragma once
// Quick songs: single songs kept at hand in Lists/quick_songs.lst of the data folder, one path a
// line in the order they were bookmarked. The pop-up-menu form keeps a copy of the list
// (FrmOther.List2) that always holds what was last written to the file.

#include <QString>
#include <QStringList>

namespace rt {
class ListBox;
}

namespace quicksongs {

// The quick-song file's path.
QString Quick_Song_File();

// Appends the file's entries to the list; a missing file adds nothing.
void Load_Quick_Songs(rt::ListBox& list);

// Writes the entries as the whole quick-song list (the old file stays whole should the write
// fail) and makes the copy hold them.
void Store_Quick_Songs(const QStringList& entries);

// Deletes the quick-song file and empties the copy.
void Reset_Quick_Songs();

// "Bookmark As Quick-Song...": appends the playing playlist's selected path to the quick songs
// (silently not when the path holds a line break).
void Bookmark_As_Quick_Song();

}  // namespace quicksongs
