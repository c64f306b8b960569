#pragma once
// The genre search list "Lists/search_list.plf": the mood window's search types, one per line,
// with ":::... My Playlist" standing for the whole file list. Its default holds that entry and
// the 148 genre names in code order, with "Power Ballad" and "Indie" capitalised.

#include <QString>
#include <QStringList>

namespace moods {

inline const QString MyPlaylist = QStringLiteral(":::... My Playlist");
// The longest search type the Add Genre dialog takes.
inline constexpr int LongestSearchType = 30;

QString genreSearchListPath();
// The 149 default lines in their order.
QStringList defaultGenreSearchList();
// Rewrites the file with the default lines; false when it could not be written.
bool writeDefaultGenreSearchList();

// Whether a selector row stands for the whole file list (case ignored).
bool isMyPlaylist(const QString& row);
// The selector's order: ":::... My Playlist" first (the first row equal to it, case ignored),
// then every other row sorted alphabetically without regard to case, equal ones in their order.
QStringList sortedSearchTypes(QStringList rows);
// Where a new row takes its sorted place among rows already in the selector's order.
int sortedInsertRow(const QStringList& rows, const QString& row);

}  // namespace moods
