/*
 * Turns a library's song tags into one list box's rows per tag field and tells which songs a
 * chosen row stands for. IndexBuilder takes each row's value through add, merging values equal
 * after case folding, and finish orders the values and rewrites each library row's value number as
 * a list row; buildIndex and buildIndexes drive it from the tag cache. Each list keeps the cache's
 * change count, and chooseSongs calls rematch when that count or the library length disagrees.
 * columnTexts and songColumns make the three song columns with placeholders for empty fields.
 */
#include "library/LibraryIndex.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <numeric>

namespace library {

namespace {

const QString NoArtist = QStringLiteral("(No Arist Name In Tag)");
const QString NoTitle = QStringLiteral("(No Title Name In Tag)");
const QString NoAlbum = QStringLiteral("(No Album Name In Tag)");

// The order of a sorted list box: alphabetical in the user's language, case ignored. The
// C locale has no alphabet, so English stands in for it.
const QCollator& collator()
{
    // Built on the first call from the default locale of that moment; later locale changes do not
    // reach it.
    static const QCollator sorter = [] {
        QLocale locale;
        if (locale.language() == QLocale::C)
            locale = QLocale(QLocale::English, QLocale::UnitedStates);
        QCollator c(locale);
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return sorter;
}

}  // namespace

const QString& wholeLibraryRow(Field field)
{
    return field == Field::Year ? NoYear : AllMusic;
}

const QString& valueOf(const tagcache::Tag& tag, Field field)
{
    switch (field) {
    case Field::Artist:
        return tag.artist;
    case Field::Album:
        return tag.album;
    case Field::Year:
        break;
    }
    return tag.year;
}

namespace {

// One index list in the making: distinct values by their case-folded text, in order of first
// appearance; value 0 is the special row.
class IndexBuilder {
public:
    // Every row starts at -1, so a row never passed to add, or with an empty value, matches no
    // list row.
    IndexBuilder(Field field, qsizetype rows) : field_(field), valueOf_(size_t(rows), -1)
    {
        const QString& special = wholeLibraryRow(field);
        values_.append(special);
        // The special row is value 0 in values_ but its folded key maps to -1: a tag spelled like
        // it, in any case, joins no row instead of adding a second one.
        byKey_.insert(special.toCaseFolded(), -1);
    }

    void add(qsizetype row, const tagcache::Tag& tag)
    {
        const QString& value = valueOf(tag, field_);
        if (value.isEmpty())
            return;
        // The cache keeps one copy of each repeated text, so most rows are known by their
        // text's address without folding it.
        // Songs of one album follow each other: the same text as the row before needs no look-up.
        if (value.constData() == lastText_) {
            valueOf_[size_t(row)] = lastValue_;
            return;
        }
        // Set before the look-ups, so the next row with this same text takes the shortcut above.
        lastText_ = value.constData();
        // A hit on the address is the same shared text, already resolved; a miss proves nothing,
        // as equal texts can sit at other addresses, so the folded key decides.
        const auto known = byText_.constFind(value.constData());
        if (known != byText_.cend()) {
            valueOf_[size_t(row)] = lastValue_ = *known;
            return;
        }
        const QString key = value.toCaseFolded();
        auto found = byKey_.constFind(key);
        if (found == byKey_.cend()) {
            // A new value is numbered by its place in values_, from 1. For rows tagged b, A, B the
            // values are special, b, A, and the third row joins value 1, listed as b.
            found = byKey_.insert(key, int(values_.size()));
            values_.append(value);
        }
        byText_.insert(value.constData(), *found);
        valueOf_[size_t(row)] = lastValue_ = *found;
    }

    IndexList finish(std::uint64_t matchedAt)
    {
        IndexList index;
        // Where each value stands in the list.
        std::vector<int> order(size_t(values_.size()));
        // order[r] is the value shown at list row r; left as it is, this keeps first-appearance
        // order, which albums use.
        std::iota(order.begin(), order.end(), 0);
        if (field_ != Field::Album) {
            // One collation key per value, then one sort.
            std::vector<QCollatorSortKey> keys;
            keys.reserve(size_t(values_.size()));
            for (const QString& value : values_)
                keys.push_back(collator().sortKey(value));
            // Stable, so values the collator ranks equal keep their first-appearance order.
            std::stable_sort(order.begin(), order.end(),
                             [&keys](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
        }
        std::vector<int> rowOfValue(size_t(values_.size()));
        index.rows.reserve(values_.size());
        // rowOfValue inverts order: if order is 2, 0, 1, value 2 is row 0, value 0 row 1 and value
        // 1 row 2.
        for (size_t r = 0; r < order.size(); ++r) {
            rowOfValue[size_t(order[r])] = int(r);
            index.rows.append(values_[order[r]]);
        }
        index.rowOf.resize(valueOf_.size());
        for (size_t i = 0; i < valueOf_.size(); ++i)
            index.rowOf[i] = valueOf_[i] < 0 ? -1 : rowOfValue[size_t(valueOf_[i])];
        index.matchedAt = matchedAt;
        return index;
    }

private:
    Field field_;
    QStringList values_;
    QHash<QString, int> byKey_;
    QHash<const QChar*, int> byText_;
    const QChar* lastText_ = nullptr;
    int lastValue_ = -1;
    std::vector<int> valueOf_;
};

}  // namespace

IndexList buildIndex(const QStringList& library, Field field, tagcache::TagCache& cache, bool checkDisk)
{
    IndexBuilder builder(field, library.size());
    for (qsizetype i = 0; i < library.size(); ++i)
        builder.add(i, checkDisk ? cache.tag(library[i]) : cache.known(library[i]));
    // The change count is read after every look-up, so anything the look-ups themselves moved in
    // the cache is already counted and does not call for a rematch.
    return builder.finish(cache.changes());
}

Indexes buildIndexes(const QStringList& library, tagcache::TagCache& cache)
{
    IndexBuilder artists(Field::Artist, library.size());
    IndexBuilder albums(Field::Album, library.size());
    IndexBuilder years(Field::Year, library.size());
    if (cache.size() < library.size())
        cache.reserve(int(library.size()));
    for (qsizetype i = 0; i < library.size(); ++i) {
        const tagcache::Tag& tag = cache.tag(library[i]);
        artists.add(i, tag);
        albums.add(i, tag);
        years.add(i, tag);
    }
    const std::uint64_t at = cache.changes();
    return {artists.finish(at), albums.finish(at), years.finish(at)};
}

void rematch(IndexList& index, const QStringList& library, Field field, tagcache::TagCache& cache)
{
    // Folded text to list row for every row but the special one, so a value spelled like the
    // special row falls to the -1 default below.
    QHash<QString, int> rowByKey;
    rowByKey.reserve(index.rows.size());
    const QString special = wholeLibraryRow(field).toCaseFolded();
    for (qsizetype r = 0; r < index.rows.size(); ++r) {
        const QString key = index.rows[r].toCaseFolded();
        if (key != special)
            rowByKey.insert(key, int(r));
    }
    // Sized to the library as it is now, so rows added or removed since the build are covered.
    index.rowOf.assign(size_t(library.size()), -1);
    // Repeated texts share one copy in the cache: each is folded once.
    QHash<const QChar*, int> rowByText;
    for (qsizetype i = 0; i < library.size(); ++i) {
        const QString& value = valueOf(cache.known(library[i]), field);
        if (value.isEmpty())
            continue;
        auto known = rowByText.constFind(value.constData());
        if (known == rowByText.cend())
            known = rowByText.insert(value.constData(), rowByKey.value(value.toCaseFolded(), -1));
        index.rowOf[size_t(i)] = *known;
    }
    index.matchedAt = cache.changes();
}

QStringList chooseSongs(const QStringList& library, IndexList& index, Field field, int chosenRow,
                        tagcache::TagCache& cache)
{
    if (chosenRow < 0 || chosenRow >= index.rows.size())
        return {};
    // The exact spelling is compared, and the whole library comes back without consulting rowOf.
    if (index.rows[chosenRow] == wholeLibraryRow(field))
        return library;
    // Rematched from the kept tags when the cache has changed since the rows were matched or the
    // library's length differs from rowOf's.
    if (index.matchedAt != cache.changes() || index.rowOf.size() != size_t(library.size()))
        rematch(index, library, field, cache);
    QStringList songs;
    for (size_t i = 0; i < index.rowOf.size(); ++i) {
        if (index.rowOf[i] == chosenRow)
            songs.append(library[qsizetype(i)]);
    }
    return songs;
}

void columnTexts(const tagcache::Tag& tag, QString& artist, QString& title, QString& album)
{
    // Artist gets its placeholder whenever empty; title and album by the cases below. With artist
    // X and both title and album empty, only album becomes NoAlbum and the title stays empty.
    artist = tag.artist.isEmpty() ? NoArtist : tag.artist;
    title = tag.title;
    album = tag.album;
    if (tag.title.isEmpty() && tag.artist.isEmpty() && tag.album.isEmpty()) {
        title = NoTitle;
        album = NoAlbum;
    } else if (tag.artist.isEmpty()) {
        // the title and album as they are, even empty
    } else if (tag.album.isEmpty()) {
        album = NoAlbum;
    } else if (tag.title.isEmpty()) {
        title = NoTitle;
    }
}

SongColumns songColumns(const QStringList& songs, tagcache::TagCache& cache)
{
    SongColumns columns;
    columns.artists.reserve(songs.size());
    columns.titles.reserve(songs.size());
    columns.albums.reserve(songs.size());
    // Reused for each song; columnTexts assigns all three every time, so nothing carries over from
    // the song before.
    QString artist, title, album;
    for (const QString& path : songs) {
        columnTexts(cache.known(path), artist, title, album);
        columns.artists.append(artist);
        columns.titles.append(title);
        columns.albums.append(album);
    }
    return columns;
}

}  // namespace library
