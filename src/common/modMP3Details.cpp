#include "common/modMP3Details.h"

#include "runtime/ListBox.h"

#include <QFile>
#include <QFileInfo>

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

void Write_ID3_Tag(const QString& path, const ID3Tag& tag)
{
    // Checked before opening: a fifo or device must never be opened, a missing file never made.
    if (!QFileInfo(path).isFile())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return;

    QByteArray record = tag.bytes();
    const qint64 size = file.size();
    QByteArray old;
    if (size >= TagSize && file.seek(size - TagSize))
        old = file.read(TagSize);

    if (old.size() == TagSize && old.startsWith("TAG")) {
        keepTrackNumber(old, record);
        if (file.seek(size - RecordSize))
            file.write(record);
        return;
    }

    if (!file.seek(size))
        return;
    const bool written = file.write(QByteArray("TAG") + record) == TagSize && file.flush();
    if (!written)
        file.resize(size);  // no half block behind the audio
}

void Scroll_List_To_Selection(rt::ListBox& list)
{
    const int row = list.ListIndex();
    list.setTopIndex(row > 3 ? row - 3 : 0);
}

}  // namespace modMP3Details
