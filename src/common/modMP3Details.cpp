#include "common/modMP3Details.h"

#include "common/TagCache.h"
#include "runtime/ListBox.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace modMP3Details {

namespace {

constexpr qint64 TagSize = 128;
constexpr qint64 RecordSize = 125;

template <int Width>
void appendField(QByteArray& out, const ID3Text<Width>& field)
{
    out.append(field.bytes().data(), Width);
}

// ID3v1.1 keeps a track number in the comment's last byte behind a zero byte. A new comment
// that leaves those two bytes blank leaves the number where it was.
void keepTrackNumber(const QByteArray& oldBlock, QByteArray& record)
{
    constexpr qsizetype Zero = 125;   // in the 128-byte block
    constexpr qsizetype Track = 126;
    constexpr qsizetype Shift = TagSize - RecordSize;  // the record starts behind "TAG"
    if (oldBlock.at(Zero) != '\0' || oldBlock.at(Track) == '\0')
        return;
    if (record.at(Zero - Shift) != ' ' || record.at(Track - Shift) != ' ')
        return;
    record[Zero - Shift] = '\0';
    record[Track - Shift] = oldBlock.at(Track);
}

}  // namespace

QByteArray ID3Tag::bytes() const
{
    QByteArray out;
    out.reserve(RecordSize);
    appendField(out, Title);
    appendField(out, Artist);
    appendField(out, Album);
    appendField(out, Year);
    appendField(out, Comment);
    out.append(static_cast<char>(Genre));
    return out;
}

bool Write_ID3_Tag(const QString& path, const ID3Tag& tag, GenreByte genre, const TagCompletion& complete)
{
    // Checked before opening: a fifo or device must never be opened, a missing file never made.
    const QByteArray native = QFile::encodeName(path);
    struct stat before {};
    if (::stat(native.constData(), &before) != 0 || !S_ISREG(before.st_mode))
        return false;
    // Whatever happens below, the kept tag may no longer be the file's: a write within the
    // clock's resolution could leave size and time as they were.
    struct Forget {
        const QString& path;
        ~Forget() { tagcache::shared().forget(path); }
    } forget{path};
    const int fd = ::open(native.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // The path may have changed into something else between the look and the open.
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))
        return false;

    const off_t size = opened.st_size;
    QByteArray old(TagSize, Qt::Uninitialized);
    if (size < TagSize || ::pread(fd, old.data(), TagSize, size - TagSize) != TagSize)
        old.clear();
    const bool tagged = old.startsWith("TAG");
    QByteArray record;
    if (complete) {
        ID3Tag completed = tag;
        complete(completed, old);
        record = completed.bytes();
    } else {
        record = tag.bytes();
    }
    if (genre == GenreByte::KeepOwn)
        record[RecordSize - 1] = tagged ? old.at(TagSize - 1) : char(0xFF);

    if (tagged) {
        keepTrackNumber(old, record);
        return ::pwrite(fd, record.constData(), RecordSize, size - RecordSize) == RecordSize;
    }

    const QByteArray block = QByteArray("TAG") + record;
    if (::pwrite(fd, block.constData(), TagSize, size) == TagSize)
        return true;
    // No half block behind the audio.
    const bool undone = ::ftruncate(fd, size) == 0;
    Q_UNUSED(undone);
    return false;
}

void Scroll_List_To_Selection(rt::ListBox& list)
{
    const int row = list.ListIndex();
    list.setTopIndex(row > 3 ? row - 3 : 0);
}

}  // namespace modMP3Details
