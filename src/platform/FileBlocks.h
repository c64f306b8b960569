#pragma once
// A media file read in blocks straight from the disk, and the places of the tags that wrap the
// media in it: ID3v2 tags at the start, an APE tag and an ID3v1 tag at the end.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace platform {

// A path as the system takes it. Most song paths are plain ASCII: those are handed over from a
// buffer on the stack, without converting them to a new allocation.
class NativePath {
public:
    explicit NativePath(const QString& path);
    NativePath(const NativePath&) = delete;
    NativePath& operator=(const NativePath&) = delete;

    const char* get() const { return ascii_ ? buffer_ : encoded_.constData(); }

private:
    bool ascii_ = false;
    char buffer_[512];
    QByteArray encoded_;
};

// The file through buffers of its own, so looking at a header costs no read, and stepping
// through the file reads it in blocks. Reads are positioned (one call each): files are sampled
// at a few places, and calls into the system are what costs most here. The three blocks used
// last are kept, since the checks go back and forth between the start, the end and a place in
// between. Only regular files are read; anything else reads as empty.
class FileBlocks {
public:
    static constexpr qsizetype DefaultBlockBytes = 4096;

    explicit FileBlocks(const QString& path);
    ~FileBlocks();

    // Called with the file's native name before it is opened and before each read, so tests can
    // hold them as a disk that stopped answering does. Unset in the program.
    using ReadGate = void (*)(const char* path);
    static void setReadGate(ReadGate gate);

    // Asked before each read: once it answers false, nothing more is read and the file reads as
    // ending there. For a look whose answer nobody waits for any more (a song since replaced).
    void setWanted(std::function<bool()> wanted) { wanted_ = std::move(wanted); }
    // Whether reads may go on: false once the reader was given up.
    bool wanted() const { return !wanted_ || wanted_(); }
    FileBlocks(const FileBlocks&) = delete;
    FileBlocks& operator=(const FileBlocks&) = delete;

    // Whether the path named a regular file that could be opened.
    bool isRegular() const { return regular_; }
    // Size and modification time of the open file, as it was when opened.
    qint64 size() const { return size_; }
    qint64 modifiedNs() const { return modifiedNs_; }

    // The file's size, or less once moved: nothing at or past the end is read.
    qint64 end() const { return end_; }
    void setEnd(qint64 end) { end_ = end; }
    void setBlockBytes(qsizetype bytes) { block_ = bytes; }

    // The `count` bytes at `pos`; null when they reach past the end or cannot be read. Valid until
    // the second next call.
    const uchar* at(qint64 pos, qsizetype count);
    // Whether the bytes at `pos` are `text` (without its terminating zero).
    bool holds(qint64 pos, const char* text);

private:
    struct Block {
        QByteArray bytes;
        qint64 start = 0;
        quint64 lastUse = 0;
    };

    void passGate() const;

    QByteArray gated_;  // the native name, only while a gate is set
    std::function<bool()> wanted_;
    int fd_;
    bool regular_ = false;
    qint64 size_ = 0;
    qint64 modifiedNs_ = 0;
    qint64 end_ = 0;
    qsizetype block_ = DefaultBlockBytes;
    Block blocks_[3];
    quint64 uses_ = 0;  // counts the calls, so the block used longest ago is known
};

// An ID3v2 tag at `pos`: where it ends (header, body and footer); nothing when none starts there.
std::optional<qint64> id3v2TagEnd(FileBlocks& file, qint64 pos);

// GStreamer takes each ID3v2 tag at the start of a file off with a demuxer and a thread of its
// own, nested in those before: each tag in a row costs a thread and about a quarter of a
// megabyte for as long as the file is open, and a file of thousands grows by that much a tag
// until it is given up. A few tags in a row, a tagger's slip, play.
constexpr int MaxId3v2TagsInARow = 64;
// Where the ID3v2 tags at the start of the file end (0 without one); nothing when more than
// MaxId3v2TagsInARow stand there.
std::optional<qint64> behindLeadingId3v2Tags(FileBlocks& file);

// Where the ID3v1 tag ending at `end` starts; `end` itself when none ends there.
qint64 beforeId3v1Tag(FileBlocks& file, qint64 end);

// An APE tag's footer (or its header, which has the same form).
struct ApeTagBlock {
    static constexpr qint64 Bytes = 32;
    quint32 size = 0;   // items and footer, without the header
    quint32 flags = 0;

    bool hasHeader() const { return flags & 0x80000000u; }
    // The whole tag, header included.
    qint64 wholeBytes() const { return qint64(size) + (hasHeader() ? Bytes : 0); }
};
// The APE tag block at `pos`; nothing when there is none.
std::optional<ApeTagBlock> apeTagBlockAt(FileBlocks& file, qint64 pos);

}  // namespace platform
