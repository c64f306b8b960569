#pragma once
// Writing ID3v1 tags into song files, and scrolling a list to its selection.

#include "common/Cp1252.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace rt {
class ListBox;
}

namespace modMP3Details {

// A text field of fixed width: what is put in is cut at the width or padded with blanks to it.
// It holds Windows-1252 bytes, one per character, as they go on disk.
template <int Width>
class ID3Text {
public:
    ID3Text() { bytes_.fill(' '); }
    ID3Text(const QString& text) { *this = text; }

    ID3Text& operator=(const QString& text);
    // Always exactly Width characters.
    QString text() const;
    const std::array<char, Width>& bytes() const { return bytes_; }

private:
    std::array<char, Width> bytes_;
};

// The 125 bytes that follow the "TAG" marker, in their order on disk.
struct ID3Tag {
    ID3Text<30> Title;
    ID3Text<30> Artist;
    ID3Text<30> Album;
    ID3Text<4> Year;
    ID3Text<30> Comment;
    std::uint8_t Genre = 0;

    QByteArray bytes() const;
};

// What becomes of the genre byte when a tag is written.
enum class GenreByte {
    FromTag,   // the tag's Genre
    KeepOwn,   // the file's own byte stays; 255 (no genre) for a file without a tag
};

// Completes a record from the file's own tag block just before it is written: called with the
// record and the file's last 128 bytes (fewer for a shorter file; a block without the "TAG"
// marker for a file without a tag).
using TagCompletion = std::function<void(ID3Tag& tag, const QByteArray& lastBlock)>;

// Writes the tag into an existing regular file: over the old tag when the file ends in one
// (the length stays), otherwise as a 128-byte block appended behind the audio. An old tag's
// ID3v1.1 track number (comment byte 29 zero, byte 30 not) stays when the new comment fits in
// 28 bytes; a longer comment takes all 30. A missing file is
// not created and anything but a regular file is left alone; a failed write leaves the file as
// it was where it can (an append is undone). True when the tag was written. Every tag write of
// the program goes through here; a completion lets a writer keep some of the file's own values
// with one open of the file.
bool Write_ID3_Tag(const QString& path, const ID3Tag& tag, GenreByte genre = GenreByte::FromTag,
                   const TagCompletion& complete = {});

// Scrolls so the selected row shows as the fourth visible row; rows 0..3 and no selection
// scroll to the top.
void Scroll_List_To_Selection(rt::ListBox& list);

// --- template members ---

template <int Width>
ID3Text<Width>& ID3Text<Width>::operator=(const QString& text)
{
    const QByteArray encoded = cp1252::encode(text);
    bytes_.fill(' ');
    for (int i = 0; i < Width && i < encoded.size(); ++i)
        bytes_[i] = encoded.at(i);
    return *this;
}

template <int Width>
QString ID3Text<Width>::text() const
{
    return cp1252::decode(bytes_.data(), Width);
}

}  // namespace modMP3Details
