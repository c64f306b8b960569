/*
 * Checks Write_ID3_Tag, which leaves a 128-byte ID3v1 block at the end of an MP3 file. Each case
 * builds a file byte by byte in a temporary folder, writes a tag, then reads back both the raw
 * bytes and the fields clsMP3Info parses. The cases cover whether a block is rewritten in place or
 * appended, how each field is cut, padded and encoded, when an ID3v1.1 track number survives a new
 * comment, and which paths are left untouched.
 */
#include "common/clsMP3Info.h"
#include "common/modMP3Details.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using modMP3Details::ID3Tag;
using modMP3Details::Write_ID3_Tag;
using testing_support::Id3v1Fields;
using testing_support::id3v1Block;
using testing_support::readBytes;
using testing_support::writeBytes;
using testing_support::writeMpegFrames;

namespace {

// Each test gets its own QTemporaryDir, so files from one case never meet another test's files,
// and all of them go when the fixture is destroyed.
class WriteId3Tag : public ::testing::Test {
protected:
    QString path(const QString& relative) const { return dir_.path() + u'/' + relative; }

    // Every field fits its slot, so nothing is cut; expectSampleTag reads genre 147 back as Synth
    // Pop.
    static ID3Tag sampleTag()
    {
        ID3Tag tag;
        tag.Title = QStringLiteral("New Title");
        tag.Artist = QStringLiteral("New Artist");
        tag.Album = QStringLiteral("New Album");
        tag.Year = QStringLiteral("2004");
        tag.Comment = QStringLiteral("New Comment");
        tag.Genre = 147;
        return tag;
    }

    // Parses the file with clsMP3Info, so a pass means the written block is found and decoded as a
    // tag, not merely that bytes were appended.
    static void expectSampleTag(const QString& file)
    {
        clsMP3Info info;
        info.setFilename(file);
        EXPECT_EQ(info.Title(), QStringLiteral("New Title"));
        EXPECT_EQ(info.Artist(), QStringLiteral("New Artist"));
        EXPECT_EQ(info.Album(), QStringLiteral("New Album"));
        EXPECT_EQ(info.Year(), QStringLiteral("2004"));
        EXPECT_EQ(info.Comment(), QStringLiteral("New Comment"));
        EXPECT_EQ(info.Genre(), QStringLiteral("Synth Pop"));
    }

private:
    QTemporaryDir dir_;
};

TEST_F(WriteId3Tag, OverwritesAnExistingTagOrAppendsOne)
{
    // Three MPEG frames give the file a body that must come through the write unchanged.
    const QByteArray audio = testing_support::mpegFrame().repeated(3);
    const QByteArray oldTag = id3v1Block({.title = QStringLiteral("Old"), .genre = 1});
    // The lower-case marker is not taken for a tag, so lower.mp3 keeps all 128 old bytes and gets
    // the new block after them.
    Id3v1Fields lower{.title = QStringLiteral("Old")};
    lower.marker = "tag";

    struct Case {
        const char* name;
        QByteArray before;  // the file's bytes
        qsizetype kept;     // leading bytes that must stay as they were
        qsizetype grows;
    };
    // For tagged.mp3, kept covers the audio plus the TAG marker and grows is 0, so the old block
    // is rewritten in place. short.mp3's 100 bytes cannot hold a 128-byte block, so its leading
    // TAG is not a tag and a new block is appended. An empty file ends up as just the 128-byte
    // block.
    const Case cases[] = {
        {"tagged.mp3", audio + oldTag, audio.size() + 3, 0},
        {"untagged.mp3", audio, audio.size(), 128},
        {"lower.mp3", audio + id3v1Block(lower), audio.size() + 128, 128},  // a second block
        {"only-tag.mp3", oldTag, 3, 0},
        {"short.mp3", oldTag.left(100), 100, 128},
        {"empty.mp3", QByteArray(), 0, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString::fromUtf8(c.name));
        ASSERT_TRUE(writeBytes(file, c.before));
        Write_ID3_Tag(file, sampleTag());
        const QByteArray after = readBytes(file);
        ASSERT_EQ(after.size(), c.before.size() + c.grows);
        EXPECT_EQ(after.left(c.kept), c.before.left(c.kept));
        // In every case the last 128 bytes must now start with the marker.
        EXPECT_EQ(after.right(128).left(3), QByteArray("TAG"));
        expectSampleTag(file);
    }
}

TEST_F(WriteId3Tag, FieldsAreCutOrPaddedWithBlanksInWindows1252)
{
    ID3Tag tag;
    // é and € are each one byte in Windows-1252 (0xE9 and 0x80), so six characters fill six bytes
    // and 24 blanks follow.
    tag.Title = QString::fromUtf8("Café €");
    tag.Artist = QString(40, u'x');
    tag.Year = QStringLiteral("19999");
    tag.Genre = 255;
    // The field type cuts on assignment, so 40 x's are held as 30, and an unset field reads as 30
    // blanks.
    EXPECT_EQ(tag.Artist.text(), QString(30, u'x'));
    EXPECT_EQ(tag.Album.text(), QString(30, u' '));

    const QString file = path("song.mp3");
    ASSERT_TRUE(writeMpegFrames(file, 1));
    Write_ID3_Tag(file, tag);

    QByteArray expected("TAG");
    expected += QByteArray("Caf\xE9 \x80") + QByteArray(24, ' ');
    // After the marker come title 30, artist 30, album 30, year 4 (19999 cut to 1999) and comment
    // 30, then the genre byte.
    expected += QByteArray(30, 'x') + QByteArray(30, ' ') + QByteArray("1999") + QByteArray(30, ' ');
    expected += char(0xFF);
    EXPECT_EQ(readBytes(file).right(128), expected);

    clsMP3Info info;
    info.setFilename(file);
    EXPECT_EQ(info.Title(), QString::fromUtf8("Café €"));
    // clsMP3Info gives no name for genre byte 255 and returns an empty string.
    EXPECT_EQ(info.Genre(), QString());
}

TEST_F(WriteId3Tag, KeepsTheTrackNumberWhenTheCommentLeavesRoomForIt)
{
    // An ID3v1.1 block: the comment's last two bytes are a zero and the track number.
    QByteArray withTrack = id3v1Block({.title = QStringLiteral("Old"), .comment = QStringLiteral("c")});
    // Byte 125 is the comment's 29th byte; a zero there marks byte 126 as track number 7.
    withTrack[125] = '\0';
    withTrack[126] = char(7);
    // All-zero padding leaves byte 126 at zero too, which counts as no track, so the new comment
    // is padded with blanks to the full 30 bytes.
    QByteArray zeroPadded = id3v1Block({.title = QStringLiteral("Old"), .padding = '\0'});  // no track

    struct Case {
        const char* name;
        QByteArray oldBlock;
        QString comment;
        QByteArray commentBytes;  // the 30 bytes on disk afterwards
    };
    // The limit counts written bytes, not characters. The emoji is two UTF-16 units but one '?'
    // byte, so 1 + 27 = 28 bytes still leave room and track 7 stays. With 29 bytes there is no
    // room, and the track byte becomes a blank.
    const Case cases[] = {
        {"short.mp3", withTrack, QStringLiteral("New"), QByteArray("New") + QByteArray(25, ' ') + '\0' + char(7)},
        {"28.mp3", withTrack, QString(28, u'n'), QByteArray(28, 'n') + '\0' + char(7)},
        {"emoji.mp3", withTrack, QString::fromUtf8("\xF0\x9F\x8E\xB5") + QString(27, u'n'),
         "?" + QByteArray(27, 'n') + '\0' + char(7)},
        {"29.mp3", withTrack, QString(29, u'n'), QByteArray(29, 'n') + ' '},
        {"30.mp3", withTrack, QString(30, u'n'), QByteArray(30, 'n')},
        {"no-track.mp3", zeroPadded, QStringLiteral("New"), QByteArray("New") + QByteArray(27, ' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString::fromUtf8(c.name));
        ASSERT_TRUE(writeBytes(file, testing_support::mpegFrame() + c.oldBlock));
        ID3Tag tag = sampleTag();
        tag.Comment = c.comment;
        Write_ID3_Tag(file, tag);
        const QByteArray block = readBytes(file).right(128);
        // The 30-byte comment field starts at offset 97 in the block.
        EXPECT_EQ(block.mid(97, 30), c.commentBytes);
        // The marker plus the 30-byte title: the old title is replaced even when the track is
        // kept.
        EXPECT_EQ(block.left(33), QByteArray("TAGNew Title") + QByteArray(21, ' '));
        EXPECT_EQ(uchar(block.at(127)), 147);
    }
}

TEST_F(WriteId3Tag, LeavesAnythingButAnExistingRegularFileAlone)
{
    const QString missing = path("missing.mp3");
    // A path that does not exist is not created.
    Write_ID3_Tag(missing, sampleTag());
    EXPECT_FALSE(QFileInfo::exists(missing));

    const QString folder = path("Folder.mp3");
    ASSERT_TRUE(QDir().mkpath(folder));
    Write_ID3_Tag(folder, sampleTag());
    // A folder with an MP3 name stays a folder.
    EXPECT_TRUE(QFileInfo(folder).isDir());

    // A fifo: writing into it would hand the block to whoever reads the other end.
    const QString fifo = path("pipe.mp3");
    const QByteArray fifoName = QFile::encodeName(fifo);
    ASSERT_EQ(::mkfifo(fifoName.constData(), 0600), 0);
    // The read end is opened first and non-blocking, so opening it does not wait for a writer. A
    // read of 0 or -1 afterwards shows no byte went through.
    const int reader = ::open(fifoName.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    Write_ID3_Tag(fifo, sampleTag());
    char byte = 0;
    EXPECT_LE(::read(reader, &byte, 1), 0);
    ::close(reader);
}

}  // namespace
