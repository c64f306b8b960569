/*
 * Supplies the genre search list's path and default lines, and keeps the selector's order: the
 * whole-file-list row first, then all others sorted with case ignored. sortedSearchTypes orders a
 * whole list and sortedInsertRow finds one new row's place, using the same comparison.
 */
#include "moods/GenreSearchList.h"

#include "app/Services.h"
#include "common/Genres.h"
#include "common/ListFile.h"

#include <algorithm>

namespace moods {

namespace {

bool before(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

}  // namespace

QString genreSearchListPath()
{
    return app::paths().dataFolder() + QStringLiteral("/Lists/search_list.plf");
}

QStringList defaultGenreSearchList()
{
    QStringList lines{MyPlaylist};
    lines += QString::fromLatin1(genres::GENRE_LIST).split(u'|');
    // The list spells these two with capitals; the tag reader's names differ only in case.
    lines[1 + 117] = QStringLiteral("Power Ballad");
    lines[1 + 131] = QStringLiteral("Indie");
    return lines;
}

bool writeDefaultGenreSearchList()
{
    return listfile::save(genreSearchListPath(), defaultGenreSearchList());
}

bool isMyPlaylist(const QString& row)
{
    return row.compare(MyPlaylist, Qt::CaseInsensitive) == 0;
}

QStringList sortedSearchTypes(QStringList rows)
{
    QString pinned;
    // Only the first matching row is pinned; any later match is sorted with the rest.
    const qsizetype at = std::find_if(rows.cbegin(), rows.cend(), isMyPlaylist) - rows.cbegin();
    if (at < rows.size()) {
        pinned = rows.takeAt(at);
    }
    std::stable_sort(rows.begin(), rows.end(), before);
    if (!pinned.isEmpty())
        rows.prepend(pinned);
    return rows;
}

int sortedInsertRow(const QStringList& rows, const QString& row)
{
    // Row 0 stays ":::... My Playlist" whatever is added.
    const auto first = rows.cbegin() + ((!rows.isEmpty() && isMyPlaylist(rows.front())) ? 1 : 0);
    // upper_bound places a new row after equal ones; with Blues and Jazz after the pinned row,
    // Funk goes to index 2.
    return int(std::upper_bound(first, rows.cend(), row, before) - rows.cbegin());
}

}  // namespace moods
