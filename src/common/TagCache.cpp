#include "common/TagCache.h"

#include "common/Workers.h"
#include "common/clsMP3Info.h"
#include "platform/FileBlocks.h"
#include "platform/FileLook.h"
#include "platform/MediaModule.h"

#include <QFile>

#include <cstring>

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

// The file's size and time by its path: the look at a kept play time is little more than this.
bool statPath(const QString& path, struct stat& st)
{
    return ::stat(platform::NativePath(path).get(), &st) == 0;
}

const Tag& noTag()
{
    static const Tag empty;
    return empty;
}

// Below this many files, starting threads costs more than they save.
constexpr qsizetype ParallelWalk = 256;
// Files a worker takes at a time: few enough that a slow file holds no one up for long.
constexpr qsizetype WorkerTake = 32;

}  // namespace

const Tag& TagCache::tag(const QString& path)
{
    // Paths of other types are never read, so they need no stat and no entry.
    if (!clsMP3Info::Has_MPEG_Name(path))
        return noTag();
    const QByteArray native = QFile::encodeName(path);
    // One look-up of the path: a new one gets its entry at once, filled by the read.
    const qsizetype before = entries_.size();
    Entry& entry = entries_[PathKey(path)];
    if (entries_.size() == before) {
        struct stat st {};
        if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
            forget(path);
            return noTag();
        }
        if (entry.hasTag && current(entry, st.st_size, mtimeNs(st)))
            return entry.tag;
    }
    return readInto(path, native, entry);
}

const Tag& TagCache::known(const QString& path)
{
    const auto found = entries_.constFind(PathKey(path));
    if (found != entries_.cend() && found->hasTag)
        return found->tag;
    return tag(path);
}

const Tag* TagCache::kept(const QString& path) const
{
    if (!clsMP3Info::Has_MPEG_Name(path))
        return &noTag();
    const auto found = entries_.constFind(PathKey(path));
    return found != entries_.cend() && found->hasTag ? &found->tag : nullptr;
}

void TagCache::take(const platform::FileLook& look)
{
    const bool tagged = look.lastBytes && clsMP3Info::Has_MPEG_Name(look.path);
    if (!tagged && !look.seconds)
        return;
    Entry& entry = entries_[PathKey(look.path)];
    // The tag and the play time of one look come apart: the second keeps the first.
    if (entry.size != look.size || entry.mtimeNs != look.modifiedNs)
        restamp(entry, look.size, look.modifiedNs);
    if (tagged) {
        if (entry.hasTag)
            ++changes_;
        ++reads_;
        decodeInto(look.path, look.lastBytes->size() == 128 ? look.lastBytes->constData() : nullptr, entry);
        entry.racy = nowNs() - look.modifiedNs < StillNs;
    }
    if (look.seconds) {
        entry.seconds = *look.seconds;
        entry.hasSeconds = true;
    }
}

void TagCache::missing(const QString& path)
{
    forget(path);
    if (clsMP3Info::Has_MPEG_Name(path))
        entries_[PathKey(path)].hasTag = true;
}

std::optional<std::pair<qint64, qint64>> TagCache::trustedStamp(const QString& path) const
{
    const auto found = entries_.constFind(PathKey(path));
    if (found == entries_.cend() || !found->hasTag || found->racy)
        return std::nullopt;
    return std::make_pair(qint64(found->size), qint64(found->mtimeNs));
}

double TagCache::seconds(const QString& path)
{
    return keep(path, look(path));
}

std::vector<double> TagCache::seconds(const QStringList& paths)
{
    const qsizetype n = paths.size();
    std::vector<double> times(static_cast<size_t>(n), 0.0);
    if (n < ParallelWalk) {
        for (qsizetype i = 0; i < n; ++i)
            times[size_t(i)] = seconds(paths[i]);
        return times;
    }
    std::vector<Look> looks(static_cast<size_t>(n));
    workers::forEach(n, WorkerTake, [&](qsizetype i) { looks[size_t(i)] = look(paths[i]); }, workers::Caller::Works);
    for (qsizetype i = 0; i < n; ++i)
        times[size_t(i)] = keep(paths[i], looks[size_t(i)]);
    return times;
}

TagCache::Look TagCache::look(const QString& path) const
{
    Look look;
    const auto kept = entries_.constFind(PathKey(path));
    if (kept != entries_.cend() && kept->hasSeconds) {
        struct stat st {};
        if (!statPath(path, st) || !S_ISREG(st.st_mode))
            return look;
        if (current(*kept, st.st_size, mtimeNs(st))) {
            look.found = Look::Found::Kept;
            look.seconds = kept->seconds;
            return look;
        }
    }
    // One reader for the measurement and the tag; size and time come from the open file.
    platform::FileBlocks file(path);
    if (!file.isRegular())
        return look;
    look.found = Look::Found::Measured;
    look.size = file.size();
    look.mtimeNs = file.modifiedNs();
    look.seconds = platform::durationSeconds(file, path);
    const bool tagKept = kept != entries_.cend() && kept->hasTag && current(*kept, look.size, look.mtimeNs);
    if (!tagKept && clsMP3Info::Has_MPEG_Name(path)) {
        look.tagLooked = true;
        file.setEnd(file.size());
        if (const uchar* block = file.size() >= 128 ? file.at(file.size() - 128, 128) : nullptr) {
            std::memcpy(look.block, block, sizeof look.block);
            look.hasBlock = true;
        }
    }
    return look;
}

double TagCache::keep(const QString& path, const Look& look)
{
    switch (look.found) {
    case Look::Found::Kept:
        return look.seconds;
    case Look::Found::Gone:
        forget(path);
        return 0;
    case Look::Found::Measured:
        break;
    }
    Entry& entry = entries_[PathKey(path)];
    restamp(entry, look.size, look.mtimeNs);
    entry.seconds = look.seconds;
    entry.hasSeconds = true;
    if (!entry.hasTag && clsMP3Info::Has_MPEG_Name(path)) {
        if (look.tagLooked) {
            ++reads_;
            decodeInto(path, look.hasBlock ? look.block : nullptr, entry);
        } else {
            // The tag the look took as kept was dropped since (the same file earlier in a list
            // that changed in between): read on its own.
            readInto(path, QFile::encodeName(path), entry);
        }
    }
    return look.seconds;
}

bool TagCache::current(const Entry& entry, std::int64_t size, std::int64_t mtimeNs)
{
    return !entry.racy && entry.size == size && entry.mtimeNs == mtimeNs;
}

void TagCache::restamp(Entry& entry, std::int64_t size, std::int64_t mtimeNs)
{
    if (current(entry, size, mtimeNs))
        return;
    if (entry.hasTag)
        ++changes_;
    entry.hasTag = false;
    entry.hasSeconds = false;
    entry.size = size;
    entry.mtimeNs = mtimeNs;
    entry.racy = nowNs() - mtimeNs < StillNs;
}

void TagCache::reserve(int files)
{
    entries_.reserve(files);
}

void TagCache::forget(const QString& path)
{
    const auto found = entries_.find(PathKey(path));
    if (found == entries_.end())
        return;
    if (found->hasTag)
        ++changes_;
    entries_.erase(found);
}

void TagCache::clear()
{
    if (!entries_.isEmpty())
        ++changes_;
    entries_.clear();
    texts_.clear();
    last_ = {};
}

const Tag& TagCache::readInto(const QString& path, const QByteArray& native, Entry& entry)
{
    // Its size and time come from the open file itself, so a first read walks the path once.
    // Not blocking, in case the path names a fifo.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0)
            ::close(fd);
        forget(path);
        return noTag();
    }
    char bytes[128];
    // A file shorter than the block has no tag.
    const bool whole = st.st_size >= 128 && ::pread(fd, bytes, 128, st.st_size - 128) == 128;
    ::close(fd);
    ++reads_;
    restamp(entry, std::int64_t(st.st_size), mtimeNs(st));
    return decodeInto(path, whole ? bytes : nullptr, entry);
}

const Tag& TagCache::decodeInto(const QString& path, const char* bytes, Entry& entry)
{
    const QByteArray block = bytes ? QByteArray::fromRawData(bytes, 128) : QByteArray();
    if (clsMP3Info::IsTagBlock(block)) {
        // Songs of one album come one after the other with mostly the same tag: a field whose
        // bytes equal the song before's is taken from it without decoding or looking it up.
        using Part = clsMP3Info::TagPart;
        const auto field = [&](Part part, const QString& before) {
            const clsMP3Info::TagBytes at = clsMP3Info::BytesOf(part);
            if (last_.valid && std::memcmp(bytes + at.offset, last_.bytes + at.offset, size_t(at.width)) == 0)
                return before;
            return shared(clsMP3Info::TagText(block, part));
        };
        entry.tag.title = clsMP3Info::TagText(block, Part::Title);
        entry.tag.artist = last_.artist = field(Part::Artist, last_.artist);
        entry.tag.album = last_.album = field(Part::Album, last_.album);
        entry.tag.year = last_.year = field(Part::Year, last_.year);
        entry.tag.comment = last_.comment = field(Part::Comment, last_.comment);
        entry.tag.genre = last_.genre = field(Part::Genre, last_.genre);
        std::memcpy(last_.bytes, bytes, sizeof last_.bytes);
        last_.valid = true;
    } else {
        clsMP3Info info;
        info.setFromLastBytes(path, block);
        entry.tag.title = info.Title();
        entry.tag.artist = shared(info.Artist());
        entry.tag.album = shared(info.Album());
        entry.tag.year = shared(info.Year());
        entry.tag.comment = shared(info.Comment());
        entry.tag.genre = shared(info.Genre());
    }
    entry.hasTag = true;
    return entry.tag;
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
