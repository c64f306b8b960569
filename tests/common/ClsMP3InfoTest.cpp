/*
 * Tests clsMP3Info's guesses of artist, title and album from file names, its reading of the ID3v1
 * block at the end of a file, and the genre name table. A probe struct calls the name rules
 * directly on paths that need not exist. The fixture gives each test a fresh temporary folder and
 * reads a file by setting an info object's filename. Most tests are case tables under
 * SCOPED_TRACE, so a failing row names its path.
 */
#include "common/Genres.h"
#include "common/clsMP3Info.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_support::Id3v1Fields;
using testing_support::id3v1Block;
using testing_support::writeBytes;
using testing_support::writeMpegFrames;

// Reaches the name rules, which work on paths that need not exist.
struct clsMP3InfoProbe {
    struct Result {
        QString artist;
        QString title;
        QString album;
    };
    static Result guess(const QString& path)
    {
        const clsMP3Info::Guess g = clsMP3Info::Guess_Tag_From_Filename(path);
        // Trimmed here, so the cases compare without the blanks the guess leaves around each
        // field.
        return {g.artist.trimmed(), g.title.trimmed(), g.album.trimmed()};
    }
    static QString join(const QString& path) { return clsMP3Info::Join_Folder_And_Name(path); }
};

namespace {

class ClsMP3Info : public ::testing::Test {
protected:
    // Every file a test writes or reads lies inside its own temporary folder.
    QString path(const QString& relative) const { return dir_.path() + u'/' + relative; }

    clsMP3Info read(const QString& relative) const
    {
        clsMP3Info info;
        // Setting the filename is what reads the file; the getters then return what was read.
        info.setFilename(path(relative));
        return info;
    }

private:
    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir dir_;
};

struct GuessCase {
    const char* path;
    const char* artist;
    const char* title;
    const char* album;
};

TEST(ClsMP3InfoGuess, NamesGiveArtistTitleAndAlbum)
{
    // Each row holds a path and then the expected artist, title and album after trimming.
    const GuessCase cases[] = {
        {"/Music/Artist - 01 - Title.mp3", "Artist", "Title", ""},
        {"/Music/Artist - Album - 07 - Title.mp3", "Artist", "Title", "Album"},
        // no title from "01 - Title": retried on "/Music/Artist - 01 - Title.mp3"
        {"/Music/Artist/01 - Title.mp3", "Artist", "Title", ""},
        // retried once on "/Music - Artist - Title.mp3", which has one "/" left
        {"/Music/Artist - Title.mp3", "Music", "", "Artist"},
        {"/Music/Some Song.mp3", "Music", "", "Some Song"},
        {"/(Artist) Title.mp3", "Artist", "Title", ""},
        {"/(Artist) - Title.mp3", "Artist", "Title", ""},
        {"/(Artist) Name-Other.mp3", "Artist", "Name", "Other"},
        {"/My_Song.mp3", "", "My Song", ""},
        // no blank: the whole name is the title, without a retry
        {"/Music/Artist/Track_01.mp3", "", "Track 01", ""},
        // underscores become blanks before the dash split
        // blanks are looked for before underscores turn into blanks
        {"/Artist_-_02_-_Some_Title.mp2", "", "Artist - 02 - Some Title", ""},
        // a bracket with three or more dashes: the dash form, brackets taken out of the artist
        {"/(Live) Artist - 1 - Song - Mix - Extra.mp3", "Live Artist", "Song", "Mix"},
    };
    for (const GuessCase& c : cases) {
        SCOPED_TRACE(c.path);
        const auto result = clsMP3InfoProbe::guess(QString::fromUtf8(c.path));
        EXPECT_EQ(result.artist, QString::fromUtf8(c.artist));
        EXPECT_EQ(result.title, QString::fromUtf8(c.title));
        EXPECT_EQ(result.album, QString::fromUtf8(c.album));
    }
}

TEST(ClsMP3InfoGuess, JoinTurnsTheLastSeparatorIntoADash)
{
    // The slash and the blanks around it become a single " - ", so the extra blank after the slash
    // is also removed.
    EXPECT_EQ(clsMP3InfoProbe::join(QStringLiteral("/Music/Artist /  01 - Title.mp3")),
              QStringLiteral("/Music/Artist - 01 - Title.mp3"));
}

TEST_F(ClsMP3Info, ReadsTheLastBlockOnlyWhenItStartsWithTheExactMarker)
{
    Id3v1Fields fields;
    fields.title = QStringLiteral("Tagged");
    // Code 13 must come back as "Pop" through the program's genre table.
    fields.genre = 13;
    const QByteArray block = id3v1Block(fields);
    Id3v1Fields lower = fields;
    // The same block with a lower-case marker, which must not count as a tag.
    lower.marker = "tag";

    struct Case {
        const char* name;
        QByteArray bytes;
        const char* artist;
        const char* title;
        const char* genre;
    };
    // Files without a tag get the names' guess.
    const Case cases[] = {
        {"Band - 01 - Exact.mp3", block, "", "Tagged", "Pop"},
        {"Band - 01 - Short.mp3", block.left(127), "Band", "Short", ""},
        {"Band - 01 - Lower.mp3", id3v1Block(lower), "Band", "Lower", ""},
        {"Band - 01 - Behind.mp3", testing_support::mpegFrame() + block, "", "Tagged", "Pop"},
        {"Band - 01 - Empty.mp3", QByteArray(), "Band", "Empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ASSERT ends the test at the first file that cannot be written, because its row could not
        // be checked.
        ASSERT_TRUE(writeBytes(path(QString::fromUtf8(c.name)), c.bytes));
        const clsMP3Info info = read(QString::fromUtf8(c.name));
        EXPECT_EQ(info.Title(), QString::fromUtf8(c.title));
        EXPECT_EQ(info.Genre(), QString::fromUtf8(c.genre));
        EXPECT_EQ(info.Artist(), QString::fromUtf8(c.artist));
    }
}

TEST_F(ClsMP3Info, FieldsEndAtAZeroByteAndLoseTheirBlanks)
{
    // Each text field of its own padding, then the raw bytes patched where needed.
    Id3v1Fields fields;
    fields.title = QStringLiteral("  word");
    fields.artist = QStringLiteral("Artist");
    fields.album = QStringLiteral("Album\tTab");
    fields.year = QStringLiteral("1999");
    fields.comment = QStringLiteral("123456789012345678901234567890");
    fields.genre = 0;
    QByteArray block = id3v1Block(fields);
    // The artist field starts at offset 33; zeroing bytes 39 to 62 ends the text right after
    // "Artist".
    block.replace(33 + 6, 24, QByteArray(24, '\0'));                 // artist: word + zero bytes
    // The album field starts at 63 and "Album\tTab" fills 9 bytes, so the zero at 75 falls in the
    // padding and the "XY" after it is dropped; the tab inside stays.
    block.replace(63 + 12, 3, QByteArray("\0XY", 3));                // album: text after a zero goes
    ASSERT_TRUE(writeBytes(path("a.mp3"), block));

    const clsMP3Info info = read("a.mp3");
    // Leading blanks go as well as trailing ones: "  word" reads as "word".
    EXPECT_EQ(info.Title(), QStringLiteral("word"));
    EXPECT_EQ(info.Artist(), QStringLiteral("Artist"));
    EXPECT_EQ(info.Album(), QStringLiteral("Album\tTab"));
    EXPECT_EQ(info.Year(), QStringLiteral("1999"));
    EXPECT_EQ(info.Comment(), QStringLiteral("123456789012345678901234567890"));
    // Code 0 reads as "Blues".
    EXPECT_EQ(info.Genre(), QStringLiteral("Blues"));

    // Version 1.1 comments: the track byte behind the zero is not part of the text.
    Id3v1Fields v11;
    v11.comment = QStringLiteral("Nice");
    v11.padding = '\0';
    QByteArray withTrack = id3v1Block(v11);
    // Offset 126 is the comment's last byte, where a version 1.1 tag keeps its track number after
    // the zero padding.
    withTrack[97 + 29] = char(5);
    ASSERT_TRUE(writeBytes(path("b.mp3"), withTrack));
    EXPECT_EQ(read("b.mp3").Comment(), QStringLiteral("Nice"));
}

TEST_F(ClsMP3Info, TextIsWindows1252)
{
    QByteArray block = id3v1Block({});
    // Bytes above 0x7F in the title are decoded as Windows-1252, so the result must equal the
    // UTF-8 expectation.
    block.replace(3, 10, QByteArray("Caf\xE9 \x80 \x93q\x94"));
    ASSERT_TRUE(writeBytes(path("c.mp3"), block));
    EXPECT_EQ(read("c.mp3").Title(), QString::fromUtf8("Café € “q”"));
}

TEST_F(ClsMP3Info, OnlyExistingFilesWithAnMpegNameAreRead)
{
    const QByteArray tagged = id3v1Block({.title = QStringLiteral("Read")});
    ASSERT_TRUE(writeBytes(path("Upper.MP3"), tagged));
    ASSERT_TRUE(writeBytes(path("Old.Mp1"), tagged));
    ASSERT_TRUE(writeBytes(path(".hidden.mp3"), tagged));
    ASSERT_TRUE(writeBytes(path("notes.txt"), tagged));
    ASSERT_TRUE(writeBytes(path("Album.mp3/readme.txt"), QByteArray("plain text")));
    ASSERT_TRUE(QDir().mkpath(path("Folder.mp3")));

    // The extension check ignores case (.MP3 and .Mp1 are read), and a leading dot in the name
    // does not stop the read.
    EXPECT_EQ(read("Upper.MP3").Title(), QStringLiteral("Read"));
    EXPECT_EQ(read("Old.Mp1").Title(), QStringLiteral("Read"));
    EXPECT_EQ(read(".hidden.mp3").Title(), QStringLiteral("Read"));
    // A .txt file, a missing file and a folder with an MPEG name all give empty fields.
    EXPECT_EQ(read("notes.txt").Title(), QString());
    EXPECT_EQ(read("missing.mp3").Title(), QString());
    EXPECT_EQ(read("Folder.mp3").Title(), QString());
    // The folder's name qualifies the text file; it has no marker, so its names are guessed.
    EXPECT_EQ(read("Album.mp3/readme.txt").Title(), QStringLiteral("readme"));
}

TEST_F(ClsMP3Info, SettingAnotherPathForgetsTheLastTag)
{
    ASSERT_TRUE(writeMpegFrames(path("song.mp3"), 2,
                                Id3v1Fields{.title = QStringLiteral("T"), .year = QStringLiteral("2001"),
                                            .comment = QStringLiteral("C"), .genre = 17}));
    clsMP3Info info;
    info.setFilename(path("song.mp3"));
    // Code 17 reads as "Rock", which proves the first tag was read.
    EXPECT_EQ(info.Genre(), QStringLiteral("Rock"));
    const QString other = path("notes.txt");
    // notes.txt was never written, so every field comes back empty while Filename keeps the new
    // path.
    info.setFilename(other);
    EXPECT_EQ(info.Filename(), other);
    for (const QString& text : {info.Title(), info.Artist(), info.Album(), info.Year(), info.Comment(),
                                info.Genre()})
        EXPECT_EQ(text, QString());
}

TEST(GenreName, CodesGiveTheProgramsOwnSpellings)
{
    // 148, 255 and -1 give an empty name; the other names are expected exactly as the table spells
    // them.
    const std::pair<int, const char*> cases[] = {
        {0, "Blues"},        {147, "Synth Pop"},   {148, ""},
        {255, ""},           {-1, ""},             {67, "Phychedelic"},
        {90, "Avantegarde"}, {117, "power Ballad"}, {131, "indie"},
        {140, "Comteporary Christian"}, {144, "Trash Metal"}, {14, "R&B"},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(genres::genreName(code), QString::fromUtf8(name)) << code;
    // GENRE_LIST is split on '|' into 148 names, codes 0 to 147.
    EXPECT_EQ(QString::fromLatin1(genres::GENRE_LIST).split(u'|').size(), 148);
}

}  // namespace
