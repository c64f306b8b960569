#include "common/clsMP3Info.h"

#include "common/Cp1252.h"
#include "common/Genres.h"
#include "common/modCodingPlatform.h"
#include "platform/FileLook.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qint64 TagSize = 128;

// Only blanks go; tabs, zero bytes and the like are part of the text.
QString trimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

// A field of the tag block: its bytes up to the first zero byte, as Windows-1252 text.
QString tagField(const QByteArray& block, qsizetype offset, qsizetype width)
{
    const char* data = block.constData() + offset;
    qsizetype size = 0;
    while (size < width && data[size] != '\0')
        ++size;
    return cp1252::decode(data, size);
}

// A track or disc number between dashes: blanks around, an optional sign, digits and at most
// one decimal point.
bool isNumber(const QString& text)
{
    const QString t = trimBlanks(text);
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == u'+' || t.at(i) == u'-'))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= u'0' && c <= u'9')
            digits = true;
        else if (c == u'.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

}  // namespace

void clsMP3Info::setFilename(const QString& path)
{
    if (Is_MPEG_Audio_File(path)) {
        setCheckedFilename(path);
        return;
    }
    filename_ = path;
    clearFields();
}

void clsMP3Info::clearFields()
{
    title_.clear();
    artist_.clear();
    album_.clear();
    year_.clear();
    comment_.clear();
    genre_.clear();
}

void clsMP3Info::setCheckedFilename(const QString& path)
{
    // One open, one seek, one read of 128 bytes: playlist rescans read every song again.
    // Not blocking, in case the path turned into a fifo since it was checked.
    QByteArray block(TagSize, Qt::Uninitialized);
    bool haveBlock = false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        // A file shorter than the block cannot seek there.
        haveBlock = ::lseek(fd, -TagSize, SEEK_END) >= 0 && ::read(fd, block.data(), TagSize) == TagSize;
        ::close(fd);
    }
    setFromLastBytes(path, haveBlock ? block : QByteArray());
}

void clsMP3Info::setFromLastBytes(const QString& path, const QByteArray& block)
{
    filename_ = path;
    clearFields();
    if (!Has_MPEG_Name(path))
        return;
    if (IsTagBlock(block)) {
        const auto field = [&block](TagPart part) {
            const TagBytes bytes = BytesOf(part);
            return tagField(block, bytes.offset, bytes.width);
        };
        title_ = field(TagPart::Title);
        artist_ = field(TagPart::Artist);
        album_ = field(TagPart::Album);
        year_ = field(TagPart::Year);
        comment_ = field(TagPart::Comment);
        genre_ = genres::genreName(static_cast<unsigned char>(block.at(BytesOf(TagPart::Genre).offset)));
        return;
    }

    const Guess guess = Guess_Tag_From_Filename(path);
    title_ = guess.title;
    artist_ = guess.artist;
    album_ = guess.album;
}

clsMP3Info::TagBytes clsMP3Info::BytesOf(TagPart part)
{
    switch (part) {
    case TagPart::Title:
        return {3, 30};
    case TagPart::Artist:
        return {33, 30};
    case TagPart::Album:
        return {63, 30};
    case TagPart::Year:
        return {93, 4};
    case TagPart::Comment:
        return {97, 30};
    case TagPart::Genre:
        break;
    }
    return {127, 1};
}

bool clsMP3Info::IsTagBlock(const QByteArray& block)
{
    return block.size() == TagSize && block.startsWith("TAG");
}

QString clsMP3Info::TagText(const QByteArray& block, TagPart part)
{
    const TagBytes bytes = BytesOf(part);
    if (part == TagPart::Genre)
        return trimBlanks(genres::genreName(static_cast<unsigned char>(block.at(bytes.offset))));
    return trimBlanks(tagField(block, bytes.offset, bytes.width));
}

QString clsMP3Info::Title() const { return trimBlanks(title_); }
QString clsMP3Info::Artist() const { return trimBlanks(artist_); }
QString clsMP3Info::Genre() const { return trimBlanks(genre_); }
QString clsMP3Info::Album() const { return trimBlanks(album_); }
QString clsMP3Info::Year() const { return trimBlanks(year_); }
QString clsMP3Info::Comment() const { return trimBlanks(comment_); }

bool clsMP3Info::Has_MPEG_Name(const QString& path)
{
    return platform::hasMpegName(path);
}

bool clsMP3Info::Is_MPEG_Audio_File(const QString& path)
{
    // The cheap text test first: long playlists hold many paths of other types.
    if (!Has_MPEG_Name(path))
        return false;
    // A folder, fifo or device is no song; opening a fifo would block.
    return QFileInfo(path).isFile();
}

clsMP3Info::Guess clsMP3Info::Guess_Tag_From_Filename(const QString& path)
{
    Guess guess;
    QString name = modCodingPlatform::Get_File_Name(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    name = trimBlanks(name);
    if (!name.contains(u' ')) {
        guess.title = name.replace(u'_', u' ');
        return guess;
    }
    name = trimBlanks(name.replace(u'_', u' '));

    // The text whose opening bracket stops the retry on the folder names.
    QString examined;
    if (name.startsWith(u'(') && Count_Delimiters(name, QStringLiteral("-")) < 3) {
        // "(Artist) Title", "(Artist) - Title", "(Artist) Title-Album"
        const qsizetype close = name.indexOf(u')');
        if (close >= 0)
            guess.artist = name.mid(1, close - 1);
        const QString rest = trimBlanks(close >= 0 ? name.mid(close + 1) : name);
        const qsizetype dash = rest.indexOf(u'-');
        if (rest.startsWith(u'-')) {
            guess.title = trimBlanks(rest.mid(1));
        } else if (dash >= 0) {
            guess.title = rest.left(dash);
            guess.album = rest.mid(dash + 1);
        } else {
            guess.title = rest;
        }
        examined = rest;
    } else {
        // "Artist - Album - 07 - Title": a number marks the part after it as the title.
        const QStringList parts = name.split(QStringLiteral("- "));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const QString& part = parts.at(i);
            if (isNumber(part))
                continue;
            if (guess.artist.isEmpty()) {
                guess.artist = part;
            } else if (i > 0 && isNumber(parts.at(i - 1))) {
                if (guess.title.isEmpty())
                    guess.title = part;
            } else if (guess.album.isEmpty()) {
                guess.album = part;
            }
        }
        examined = name;
    }
    guess.artist.remove(u'(');
    guess.artist.remove(u')');

    // Each retry folds one more folder name into the file name, so it ends with the root.
    if (guess.title.isEmpty() && !examined.startsWith(u'(')
        && Count_Delimiters(path, QStringLiteral("/")) >= 2)
        return Guess_Tag_From_Filename(Join_Folder_And_Name(path));
    return guess;
}

int clsMP3Info::Count_Delimiters(const QString& text, const QString& delimiter)
{
    if (text.isEmpty() || delimiter.isEmpty())
        return 0;
    int count = 0;
    for (qsizetype at = text.indexOf(delimiter); at >= 0; at = text.indexOf(delimiter, at + delimiter.size()))
        ++count;
    return count;
}

QString clsMP3Info::Join_Folder_And_Name(const QString& path)
{
    return trimBlanks(modCodingPlatform::Get_Folder_Path(path)) + QStringLiteral(" - ")
        + trimBlanks(modCodingPlatform::Get_File_Name(path));
}
