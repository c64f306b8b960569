/*
 * Builds the texts and tag labels for playlist rows from a path and its tag. Only files with an
 * mp3, mp2 or mp1 extension have their tags read, through the shared tag cache; every other file
 * shows its file name. The three label functions differ only in how they reach the cache: tag,
 * known, or kept, which can return no tag.
 */
#include "playlists/DisplayLine.h"

#include "common/TagCache.h"
#include "common/modCodingPlatform.h"

namespace playlists {

bool hasMpegExtension(const QString& path)
{
    const QString ext = modCodingPlatform::Get_File_Extension(path);
    return ext.size() == 3
        && (ext.compare(u"mp3", Qt::CaseInsensitive) == 0 || ext.compare(u"mp2", Qt::CaseInsensitive) == 0
            || ext.compare(u"mp1", Qt::CaseInsensitive) == 0);
}

QString DisplayLine(const QString& path, const QString& title, const QString& artist)
{
    if (!hasMpegExtension(path))
        return modCodingPlatform::Get_File_Name(path);
    // DisplayLine is tagDisplayLine behind the MPEG check.
    return tagDisplayLine(path, title, artist);
}

QString tagDisplayLine(const QString& path, const QString& title, const QString& artist)
{
    // The checks run in the header's order, so artist "A" with an empty title gives "A - (No Title
    // In Tag) - Tag Not Complete".
    if (title.isEmpty() && artist.isEmpty())
        return path + QStringLiteral(" - No ID3 Tag");
    if (artist.isEmpty())
        return QStringLiteral("(No Arist Name In Tag) - ") + title + QStringLiteral(" - Tag Not Complete");
    if (title.isEmpty())
        return artist + QStringLiteral(" - (No Title In Tag) - Tag Not Complete");
    return artist + QStringLiteral(" - ") + title;
}

QString displayLineOfFile(const QString& path)
{
    if (!hasMpegExtension(path))
        return modCodingPlatform::Get_File_Name(path);
    const tagcache::Tag& tag = tagcache::shared().tag(path);
    return DisplayLine(path, tag.title, tag.artist);
}

QString plainDisplayLineOfFile(const QString& path)
{
    if (!hasMpegExtension(path))
        return modCodingPlatform::Get_File_Name(path);
    const tagcache::Tag& tag = tagcache::shared().tag(path);
    // No placeholders here: an empty artist with title "T" gives " - T".
    return tag.artist + QStringLiteral(" - ") + tag.title;
}

QStringList displayLinesOfFiles(const QStringList& paths)
{
    QStringList lines;
    lines.reserve(paths.size());
    for (const QString& path : paths)
        lines.append(displayLineOfFile(path));
    return lines;
}

namespace {

// read is a pointer to a TagCache member function, so songLabels and knownSongLabels share this
// one body. A file that is not MPEG gets its file name as the artist and empty title, album and
// year.
SongLabels labelsOf(const QString& path, const tagcache::Tag& (tagcache::TagCache::*read)(const QString&))
{
    if (!hasMpegExtension(path))
        return {{}, modCodingPlatform::Get_File_Name(path), {}, {}};
    const tagcache::Tag& tag = (tagcache::shared().*read)(path);
    return {tag.title, tag.artist, tag.album, tag.year};
}

}  // namespace

SongLabels songLabels(const QString& path)
{
    return labelsOf(path, &tagcache::TagCache::tag);
}

SongLabels knownSongLabels(const QString& path)
{
    return labelsOf(path, &tagcache::TagCache::known);
}

SongLabels keptSongLabels(const QString& path)
{
    // kept returns a pointer, null while the tag is not in the cache; files that are not MPEG skip
    // the cache and get the same file-name fallback.
    const tagcache::Tag* tag = hasMpegExtension(path) ? tagcache::shared().kept(path) : nullptr;
    if (!tag)
        return {{}, modCodingPlatform::Get_File_Name(path), {}, {}};
    return {tag->title, tag->artist, tag->album, tag->year};
}

}  // namespace playlists
