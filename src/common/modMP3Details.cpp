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

bool Write_ID3_Tag(const QString& path, const ID3Tag& tag, GenreByte genre)
{
    // Checked before opening: a fifo or device must never be opened, a missing file never made.
    if (!QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;

    QByteArray record = tag.bytes();
    const qint64 size = file.size();
    QByteArray old;
    if (size >= TagSize && file.seek(size - TagSize))
        old = file.read(TagSize);
    const bool tagged = old.size() == TagSize && old.startsWith("TAG");
    if (genre == GenreByte::KeepOwn)
        record[RecordSize - 1] = tagged ? old.at(TagSize - 1) : char(0xFF);

    if (tagged) {
        return file.seek(size - RecordSize) && file.write(record) == RecordSize && file.flush();
    }

    if (!file.seek(size))
        return false;
    const bool written = file.write(QByteArray("TAG") + record) == TagSize && file.flush();
    if (!written)
        file.resize(size);  // no half block behind the audio
    return written;
}

void Scroll_List_To_Selection(rt::ListBox& list)
{
    const int row = list.ListIndex();
    list.setTopIndex(row > 3 ? row - 3 : 0);
}

}  // namespace modMP3Details
