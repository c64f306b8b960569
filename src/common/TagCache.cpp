#include "common/TagCache.h"

#include "common/clsMP3Info.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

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

std::int64_t mtimeNs(const struct stat& st)
{
    return std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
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
    const QByteArray native = QFile::encodeName(path);
    const auto found = entries_.constFind(path);
    if (found != entries_.cend()) {
        struct stat st {};
        if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
            forget(path);
            return noTag();
        }
        if (!found->racy && found->size == std::int64_t(st.st_size) && found->mtimeNs == mtimeNs(st))
            return found->tag;
    }
    return readInto(path, native);
}

const Tag& TagCache::known(const QString& path)
{
    const auto found = entries_.constFind(path);
    if (found != entries_.cend())
        return found->tag;
    return tag(path);
}

void TagCache::reserve(int files)
{
    entries_.reserve(files);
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

const Tag& TagCache::readInto(const QString& path, const QByteArray& native)
{
    // A new or changed file: its size and time come from the open file itself, so a first read
    // walks the path once. Not blocking, in case the path names a fifo.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        forget(path);
        return noTag();
    }
    QByteArray block(128, Qt::Uninitialized);
    // A file shorter than the block cannot seek there: no tag.
    if (::lseek(fd, -128, SEEK_END) < 0 || ::read(fd, block.data(), 128) != 128)
        block.clear();
    ::close(fd);
    clsMP3Info info;
    info.setFromLastBytes(path, block);
    ++reads_;
    Entry entry;
    entry.tag.title = info.Title();
    entry.tag.artist = shared(info.Artist());
    entry.tag.album = shared(info.Album());
    entry.tag.year = shared(info.Year());
    entry.tag.comment = shared(info.Comment());
    entry.tag.genre = shared(info.Genre());
    entry.size = std::int64_t(st.st_size);
    entry.mtimeNs = mtimeNs(st);
    entry.racy = nowNs() - entry.mtimeNs < StillNs;
    auto it = entries_.find(path);
    if (it == entries_.end())
        return entries_.emplace(path, std::move(entry))->tag;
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
