#pragma once
// The ID3v1 tags and the play times of song files, kept by path so that a file is read again only
// after it changed. What is kept is trusted while the file's size and modification time are those
// seen when it was read. Every window and tool reads tags and play times through the one shared
// cache; our own tag writes, renames and deletions tell it at once. Not locked: one thread uses it
// at a time (while a list's play times are measured, worker threads only read it and the thread
// that asked waits for them).

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace platform {
struct FileLook;
}

namespace tagcache {

// The fields as clsMP3Info gives them (trimmed; guessed title, artist and album for an MPEG
// file without a tag; all empty for any other path or a missing file).
struct Tag {
    QString title{};
    QString artist{};
    QString album{};
    QString year{};
    QString comment{};
    QString genre{};
};

class TagCache {
public:
    // The tag of the file as it is on disk now: a stat, and a read only when the file is new
    // to the cache or its size or time changed.
    const Tag& tag(const QString& path);
    // The tag as last read, without looking at the disk; read only when the path is not kept.
    // For walks over songs whose tags were just checked.
    const Tag& known(const QString& path);
    // The play time of the file as it is on disk now, as the duration probe measures it (0 when
    // it cannot be measured): a stat, and a measurement only when the file is new to the cache or
    // its size or time changed. The measurement opens the file once and keeps the tag of an MPEG
    // file from the same read.
    double seconds(const QString& path);
    // The play times of many files, in their order, each as seconds() gives it. A long list is
    // looked at and measured by worker threads, which only read the cache; it is filled here on
    // the calling thread, in the list's order, once they are done. No events run meanwhile.
    std::vector<double> seconds(const QStringList& paths);
    // The tag as last seen, without looking at the disk: null while the file was never looked at
    // (never for paths of other types, which have no tag). For the window's labels, whose file
    // is looked at elsewhere.
    const Tag* kept(const QString& path) const;
    // What a look made elsewhere found (the tag's bytes, the play time), kept as a read here
    // would keep it.
    void take(const platform::FileLook& look);
    // A look made elsewhere found no such file: kept as an empty tag until the file is seen again.
    void missing(const QString& path);
    // The size and time the kept tag holds for, while it can be trusted without reading the
    // file's last bytes again.
    std::optional<std::pair<qint64, qint64>> trustedStamp(const QString& path) const;
    // Our own change of a file: its kept tag and play time are dropped, so the next look reads it.
    void forget(const QString& path);
    void clear();
    // Room for that many files, before a walk over a long list.
    void reserve(int files);

    int size() const { return int(entries_.size()); }
    // Files actually read so far (for tests and measurements).
    std::uint64_t reads() const { return reads_; }
    // Grows whenever a kept tag is dropped or replaced, so holders of values derived from tags
    // can tell that theirs may be stale.
    std::uint64_t changes() const { return changes_; }

private:
    struct Entry {
        Tag tag;
        double seconds = 0;
        bool hasTag = false;
        bool hasSeconds = false;
        std::int64_t size = -1;
        std::int64_t mtimeNs = 0;
        // Read within moments of its last change: the file system's clock is coarse, so a
        // change right after the read could leave size and time as seen. Checked again by
        // reading, until the file has been still for a while.
        bool racy = false;
    };
    // What a look at one file found, before anything is kept: its play time is the one kept,
    // or the file is gone, or it was measured now (with its last 128 bytes when its tag is due).
    struct Look {
        enum class Found : unsigned char { Kept, Gone, Measured };
        Found found = Found::Gone;
        bool tagLooked = false;  // whether the tag block was looked for
        bool hasBlock = false;   // whether the file had one
        double seconds = 0;
        std::int64_t size = 0;
        std::int64_t mtimeNs = 0;
        char block[128];
    };
    // The look at one file; reads the cache only, so several threads may look at once.
    Look look(const QString& path) const;
    // What the look found, kept; the file's play time.
    double keep(const QString& path, const Look& look);

    // Whether what the entry keeps holds for a file of that size and time.
    static bool current(const Entry& entry, std::int64_t size, std::int64_t mtimeNs);
    // The entry for the file as now seen: what it kept is dropped unless it is current.
    void restamp(Entry& entry, std::int64_t size, std::int64_t mtimeNs);
    // Reads the file's tag into its entry; a file that cannot be read loses the entry.
    const Tag& readInto(const QString& path, const QByteArray& native, Entry& entry);
    // The tag from the file's last 128 bytes (null when the file is shorter).
    const Tag& decodeInto(const QString& path, const char* bytes, Entry& entry);
    // Repeated texts (artists, albums, years, genres) share one copy.
    QString shared(const QString& text);

    // The last tag block read and the shared fields it gave.
    struct LastTag {
        bool valid = false;
        char bytes[128] {};
        QString artist, album, year, comment, genre;
    };

    // A path with its hash: long paths of one folder share most of their text and often their
    // length, so the hash is compared before the text.
    struct PathKey {
        QString path;
        size_t hash = 0;
        explicit PathKey(const QString& p) : path(p), hash(qHash(p)) {}
        bool operator==(const PathKey& other) const { return hash == other.hash && path == other.path; }
        friend size_t qHash(const PathKey& key, size_t seed) { return key.hash ^ seed; }
    };

    QHash<PathKey, Entry> entries_;
    LastTag last_;
    QHash<QString, QString> texts_;
    std::uint64_t reads_ = 0;
    std::uint64_t changes_ = 0;
};

// The program's cache.
TagCache& shared();

}  // namespace tagcache
