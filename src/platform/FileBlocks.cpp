/*
 * Reads a file through a small cache of blocks for the format checks and measurements. FileBlocks
 * opens a path once, without blocking, and counts it readable only when it is a regular file. It
 * then serves at() from blocks held in memory, refilling the one used longest ago with a pread. An
 * optional process-wide read gate is called before the open and before each read. The free
 * functions on top find ID3v2, ID3v1 and APE tags, judge a name as MPEG, and fill a FileLook with
 * size, modification time and, for MPEG names, the last 128 bytes.
 */
#include "platform/FileBlocks.h"
#include "platform/FileLook.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

NativePath::NativePath(const QString& path)
{
    const qsizetype length = path.size();
    // Paths shorter than the buffer that are plain ASCII are copied byte for byte. Any other path,
    // or one holding a NUL, goes through QFile::encodeName.
    if (length < qsizetype(sizeof buffer_)) {
        const char16_t* text = reinterpret_cast<const char16_t*>(path.constData());
        qsizetype i = 0;
        for (; i < length && text[i] != 0 && text[i] < 0x80; ++i)
            buffer_[i] = char(text[i]);
        // Example: "a/é" stops at the third character, so i is 2 against a length of 3 and the
        // name is encoded instead.
        ascii_ = i == length;
        buffer_[i] = '\0';
    }
    if (!ascii_)
        encoded_ = QFile::encodeName(path);
}

namespace {

// Atomic so that a gate set on one thread is seen by readers on others; null means no gate.
std::atomic<FileBlocks::ReadGate> readGate{nullptr};

}  // namespace

void FileBlocks::setReadGate(ReadGate gate)
{
    readGate = gate;
}

void FileBlocks::passGate() const
{
    // gated_ is filled only if a gate was set when the file was opened, so a gate set later is
    // never called for this file.
    if (!gated_.isNull())
        if (const ReadGate gate = readGate.load())
            gate(gated_.constData());
}

// The comma expression passes the gate just before the open.
FileBlocks::FileBlocks(const QString& path)
    : gated_(readGate.load() ? QFile::encodeName(path) : QByteArray()),
      // Not blocking: the path may have turned into a fifo since it was checked.
      fd_((passGate(), ::open(NativePath(path).get(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)))
{
    struct stat info {};
    // A file that fails to open or stat, or is not regular, is left not regular and gets no size
    // or time.
    if (fd_ >= 0 && ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode)) {
        regular_ = true;
        size_ = end_ = info.st_size;
        // Nanoseconds since the epoch: 2 s and 5 ns give 2000000005.
        modifiedNs_ = qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    }
}

FileBlocks::~FileBlocks()
{
    if (fd_ >= 0)
        ::close(fd_);
}

const uchar* FileBlocks::at(qint64 pos, qsizetype count)
{
    // Requests past end_, which setEnd may have drawn in from the size, are refused without
    // touching the file.
    if (pos < 0 || count < 0 || pos + count > end_)
        return nullptr;
    // uses_ counts uses. A block that is served takes its current value, and the smallest value
    // marks the block used longest ago.
    ++uses_;
    Block* oldest = &blocks_[0];
    for (Block& block : blocks_) {
        if (pos >= block.start && pos + count <= block.start + block.bytes.size()) {
            block.lastUse = uses_;
            return reinterpret_cast<const uchar*>(block.bytes.constData()) + (pos - block.start);
        }
        if (block.lastUse < oldest->lastUse)
            oldest = &block;
    }
    // The block used longest ago makes room. Near the end of the file the block is the file's
    // last one, so every look at the tags and frames there is served by one read.
    Block& block = *oldest;
    block.lastUse = uses_;
    // A read is at least block_ bytes, more when the request is larger, and is placed to end at
    // the file's end when pos is near it. Example: with 4096-byte blocks in a 10000-byte file, a
    // look at 9990 reads from 5904 to 10000.
    const qsizetype bytes = std::max(block_, count);
    const qint64 start = std::max<qint64>(0, std::min<qint64>(pos, size_ - bytes));
    block.bytes.resize(qsizetype(std::min<qint64>(bytes, size_ - start)));
    // When wanted() is false the block is emptied rather than left holding bytes from another
    // place, and nothing is read.
    if (!wanted()) {
        block.bytes.clear();
        return nullptr;
    }
    passGate();
    const ssize_t got = ::pread(fd_, block.bytes.data(), size_t(block.bytes.size()), off_t(start));
    // A failed pread leaves an empty block. A short read keeps what came, and the request fails
    // when that does not cover it.
    block.bytes.resize(qsizetype(std::max<ssize_t>(got, 0)));
    block.start = start;
    if (block.start + block.bytes.size() < pos + count)
        return nullptr;
    return reinterpret_cast<const uchar*>(block.bytes.constData()) + (pos - start);
}

bool FileBlocks::holds(qint64 pos, const char* text)
{
    const auto length = qsizetype(std::strlen(text));
    const uchar* bytes = at(pos, length);
    return bytes && std::memcmp(bytes, text, size_t(length)) == 0;
}

// Example: size bytes 00 00 02 01 give 2*128+1 = 257, so a tag at 0 without a footer ends at 267.
// A version byte of 0xFF is refused.
std::optional<qint64> id3v2TagEnd(FileBlocks& file, qint64 pos)
{
    const uchar* tag = file.at(pos, 10);
    if (!tag || std::memcmp(tag, "ID3", 3) != 0 || tag[3] == 0xFF || tag[4] == 0xFF)
        return std::nullopt;
    if ((tag[6] | tag[7] | tag[8] | tag[9]) & 0x80)
        return std::nullopt;  // the size is sync-safe
    const qint64 size = (qint64(tag[6]) << 21) | (tag[7] << 14) | (tag[8] << 7) | tag[9];
    const bool footer = tag[5] & 0x10;
    return pos + 10 + size + (footer ? 10 : 0);
}

std::optional<qint64> behindLeadingId3v2Tags(FileBlocks& file)
{
    qint64 start = 0;
    // Follows tags that sit one after another from the start; a run longer than MaxId3v2TagsInARow
    // gives nothing.
    for (int tags = 0; const auto tagEnd = id3v2TagEnd(file, start); ++tags) {
        if (tags == MaxId3v2TagsInARow)
            return std::nullopt;
        start = *tagEnd;
    }
    return start;
}

qint64 beforeId3v1Tag(FileBlocks& file, qint64 end)
{
    constexpr qint64 TagBytes = 128;
    // Without an ID3v1 tag in the last 128 bytes, end is returned unchanged.
    return end >= TagBytes && file.holds(end - TagBytes, "TAG") ? end - TagBytes : end;
}

std::optional<ApeTagBlock> apeTagBlockAt(FileBlocks& file, qint64 pos)
{
    const uchar* block = file.at(pos, ApeTagBlock::Bytes);
    if (!block || std::memcmp(block, "APETAGEX", 8) != 0)
        return std::nullopt;
    return ApeTagBlock{qFromLittleEndian<quint32>(block + 12), qFromLittleEndian<quint32>(block + 20)};
}

bool hasMpegName(const QString& path)
{
    // Most song paths end in the extension: found without searching the whole path, and
    // without folding case, for the plain ASCII spellings.
    const QStringView tail = QStringView(path).right(4);
    if (tail.size() == 4) {
        const char16_t m = tail[1].unicode(), p = tail[2].unicode(), n = tail[3].unicode();
        if (tail[0] == u'.' && (m == u'm' || m == u'M') && (p == u'p' || p == u'P') && n >= u'1' && n <= u'3')
            return true;
    }
    if (tail.compare(u".mp3", Qt::CaseInsensitive) == 0 || tail.compare(u".mp2", Qt::CaseInsensitive) == 0
        || tail.compare(u".mp1", Qt::CaseInsensitive) == 0)
        return true;
    // An extension elsewhere in the path, as in "song.mp3.part", still counts, by a search of the
    // whole path.
    return path.contains(u".mp3", Qt::CaseInsensitive) || path.contains(u".mp2", Qt::CaseInsensitive)
        || path.contains(u".mp1", Qt::CaseInsensitive);
}

bool lookAtEnd(FileBlocks& file, FileLook& look)
{
    if (!file.isRegular())
        return false;
    look.size = file.size();
    look.modifiedNs = file.modifiedNs();
    if (!hasMpegName(look.path))
        return true;
    constexpr qsizetype TagBytes = 128;
    // A file shorter than a tag has no last bytes to keep, and the look is still complete.
    if (file.size() < TagBytes) {
        look.lastBytes = QByteArray();
        return true;
    }
    // An earlier check may have drawn the end in, and then at() would refuse the tail.
    file.setEnd(file.size());
    const uchar* bytes = file.at(file.size() - TagBytes, TagBytes);
    // A failed read makes the whole look fail, not just its last bytes.
    if (!bytes)
        return false;
    look.lastBytes = QByteArray(reinterpret_cast<const char*>(bytes), TagBytes);
    return true;
}

}  // namespace platform
