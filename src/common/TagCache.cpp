#include "common/TagCache.h"

#include "common/clsMP3Info.h"

#include <QFile>

#include <sys/stat.h>
#include <time.h>

namespace tagcache {

namespace {

// Longer than any file system's time step (two seconds on FAT).
constexpr std::int64_t StillNs = 2'000'000'000;

std::int64_t nowNs()
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

const Tag& noTag()
{
    static const Tag empty;
    return empty;
}

}  // namespace

const Tag& TagCache::tag(const QString& path)
{
    // Paths of other types are never read, so they need no stat and no entry.
    if (!clsMP3Info::Has_MPEG_Name(path))
        return noTag();
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        forget(path);
        return noTag();
    }
    const std::int64_t mtimeNs = std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    const auto found = entries_.constFind(path);
    if (found != entries_.cend() && !found->racy && found->size == std::int64_t(st.st_size) && found->mtimeNs == mtimeNs)
        return found->tag;
    return readInto(path, std::int64_t(st.st_size), mtimeNs);
}

const Tag& TagCache::known(const QString& path)
{
    const auto found = entries_.constFind(path);
    if (found != entries_.cend())
        return found->tag;
    return tag(path);
}

void TagCache::forget(const QString& path)
{
    if (entries_.remove(path))
        ++changes_;
}

void TagCache::clear()
{
    if (!entries_.isEmpty())
        ++changes_;
    entries_.clear();
    texts_.clear();
}

const Tag& TagCache::readInto(const QString& path, std::int64_t size, std::int64_t mtimeNs)
{
    clsMP3Info info;
    info.setCheckedFilename(path);
    ++reads_;
    Entry entry;
    entry.tag.title = info.Title();
    entry.tag.artist = shared(info.Artist());
    entry.tag.album = shared(info.Album());
    entry.tag.year = shared(info.Year());
    entry.tag.comment = shared(info.Comment());
    entry.tag.genre = shared(info.Genre());
    entry.size = size;
    entry.mtimeNs = mtimeNs;
    entry.racy = nowNs() - mtimeNs < StillNs;
    auto it = entries_.find(path);
    if (it == entries_.end())
        return entries_.insert(path, std::move(entry))->tag;
    ++changes_;
    *it = std::move(entry);
    return it->tag;
}

QString TagCache::shared(const QString& text)
{
    if (text.isEmpty())
        return QString();
    const auto found = texts_.constFind(text);
    if (found != texts_.cend())
        return *found;
    texts_.insert(text, text);
    return text;
}

TagCache& shared()
{
    static TagCache cache;
    return cache;
}

}  // namespace tagcache
