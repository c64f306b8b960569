#pragma once
// The media library's tag index as data: the distinct artists, albums and years of the library's
// songs, which index row each library row belongs to, and the tag columns of a song list. Tags
// come from the shared tag cache; the window keeps the rows in its list boxes.

#include "common/TagCache.h"

#include <QStringList>

#include <cstdint>
#include <vector>

namespace library {

inline const QString AllMusic = QStringLiteral("((All Music))");
inline const QString NoYear = QStringLiteral("((None))");

enum class Field { Artist, Album, Year };

// The special row that stands for the whole library in that field's list.
const QString& wholeLibraryRow(Field field);
const QString& valueOf(const tagcache::Tag& tag, Field field);

// One index list and, for each library row, the index row that holds its value (-1 for an
// empty value, or one spelled like the special row).
struct IndexList {
    QStringList rows;
    std::vector<int> rowOf;
    // The cache's change count the rows were matched at.
    std::uint64_t matchedAt = 0;
};

// Builds the list from the library: the special row and each distinct non-empty value, compared
// ignoring case, spelled as the first library row that brings it. Artists and years are sorted
// alphabetically ignoring case (the special row at its sorted place); albums keep the order of
// their first song after the special row. With checkDisk each file's tag is checked on disk
// (read only when it changed); without, the kept tags serve.
IndexList buildIndex(const QStringList& library, Field field, tagcache::TagCache& cache, bool checkDisk = true);

// The three lists at once, each file's tag checked on disk once.
struct Indexes {
    IndexList artists;
    IndexList albums;
    IndexList years;
};
Indexes buildIndexes(const QStringList& library, tagcache::TagCache& cache);

// After tags we wrote ourselves: matches every library row to the list's rows again from the
// kept tags, without touching the disk. The rows themselves stay.
void rematch(IndexList& index, const QStringList& library, Field field, tagcache::TagCache& cache);

// The library rows that the chosen index entry lists, in library order: every row for the
// special row (exact spelling), the rows whose value equals the entry ignoring case otherwise,
// none for no entry.
QStringList chooseSongs(const QStringList& library, IndexList& index, Field field, int chosenRow,
                        tagcache::TagCache& cache);

// The three tag columns of a song list, with the placeholders for missing fields.
struct SongColumns {
    QStringList artists;
    QStringList titles;
    QStringList albums;
};
SongColumns songColumns(const QStringList& songs, tagcache::TagCache& cache);

// The column texts of one song.
void columnTexts(const tagcache::Tag& tag, QString& artist, QString& title, QString& album);

}  // namespace library
