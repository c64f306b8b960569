/*
 * Checks the library's pure helpers against real MPEG files in a temporary folder: building an
 * index of distinct artists, albums or years, choosing the songs of an index row, and filling the
 * three song columns with their placeholders. The fixture writes each song with an optional ID3v1
 * tag and reads tags through its own tag cache, which a test must tell to forget a file it
 * rewrites. A separate test runs the window's resize rules on the design layout at chosen inner
 * sizes, in twips.
 */
#include "library/LibraryIndex.h"
#include "library/LibraryLayout.h"
#include "support/Fixtures.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using library::Field;
using testing_support::Id3v1Fields;

namespace {

class LibraryIndexTest : public ::testing::Test {
protected:
    // A tagged song (untagged when every field is empty).
    QString song(const QString& name, const QString& artist, const QString& album = {}, const QString& year = {},
                 const QString& title = QStringLiteral("T"))
    {
        // Title defaults to "T", so a song is untagged only when the caller passes an empty title
        // with every other field empty.
        const QString path = dir.path() + u'/' + name;
        std::optional<Id3v1Fields> tag;
        if (!artist.isEmpty() || !album.isEmpty() || !year.isEmpty() || !title.isEmpty())
            tag = Id3v1Fields{.title = title, .artist = artist, .album = album, .year = year};
        EXPECT_TRUE(testing_support::writeMpegFrames(path, 1, tag));
        return path;
    }

    QStringList rows(const QStringList& library, Field field)
    {
        return library::buildIndex(library, field, cache).rows;
    }

    tagcache::TagCache cache;
    QTemporaryDir dir;
};

TEST_F(LibraryIndexTest, RowsAreDistinctIgnoringCaseWithTheFirstSpellingKeptAndSpecialRowsInPlace)
{
    // Song 4's artist and album match the special row ignoring case and add no row; the missing
    // path and the .wma file add nothing at all.
    const QStringList library{
        song(QStringLiteral("1.mp3"), QStringLiteral("beatles"), QStringLiteral("Zebra"), QStringLiteral("2003")),
        song(QStringLiteral("2.mp3"), QStringLiteral("Abba"), QStringLiteral("alpha"), QStringLiteral("1999")),
        song(QStringLiteral("3.mp3"), QStringLiteral("BEATLES"), QStringLiteral("ZEBRA"), QStringLiteral("99")),
        song(QStringLiteral("4.mp3"), QStringLiteral("((ALL MUSIC))"), QStringLiteral("((all music))")),
        song(QStringLiteral("5.mp3"), QString(), QString(), QStringLiteral("1999")),  // a year, no album
        QStringLiteral("/nowhere/missing.mp3"),
        dir.path() + QStringLiteral("/clip.wma"),
    };
    // Artists come out sorted, Abba before beatles though beatles' song is first, and the first
    // spelling seen, beatles, is kept.
    EXPECT_EQ(rows(library, Field::Artist),
              (QStringList{QStringLiteral("((All Music))"), QStringLiteral("Abba"), QStringLiteral("beatles")}));
    // Albums in order of their first song, never sorted.
    EXPECT_EQ(rows(library, Field::Album),
              (QStringList{QStringLiteral("((All Music))"), QStringLiteral("Zebra"), QStringLiteral("alpha")}));
    // Years are text.
    EXPECT_EQ(rows(library, Field::Year), (QStringList{QStringLiteral("((None))"), QStringLiteral("1999"),
                                                       QStringLiteral("2003"), QStringLiteral("99")}));
}

TEST_F(LibraryIndexTest, GuessedArtistsOfUntaggedFilesCount)
{
    const QString untagged = dir.path() + QStringLiteral("/Guessed Band - Some Album - 01 - Song.mp3");
    ASSERT_TRUE(testing_support::writeMpegFrames(untagged, 1));
    // The untagged file's guessed artist is the text before the first " - " in its name.
    EXPECT_EQ(rows({untagged}, Field::Artist), (QStringList{QStringLiteral("((All Music))"), QStringLiteral("Guessed Band")}));
}

TEST_F(LibraryIndexTest, AChoiceListsTheRowsOfItsValueInLibraryOrderAndSeesOurOwnTagWrites)
{
    const QString a = song(QStringLiteral("a.mp3"), QStringLiteral("Abba"));
    const QString b = song(QStringLiteral("b.mp3"), QStringLiteral("ABBA"));
    const QString c = song(QStringLiteral("c.mp3"), QStringLiteral("Queen"));
    const QStringList library{a, c, b, a};
    // The artist index here is "((All Music))", Abba, Queen: row 1 lists a, b and the repeated a
    // in library order, row 0 the whole library, and -1 nothing.
    library::IndexList index = library::buildIndex(library, Field::Artist, cache);
    EXPECT_EQ(library::chooseSongs(library, index, Field::Artist, 1, cache), (QStringList{a, b, a}));
    EXPECT_EQ(library::chooseSongs(library, index, Field::Artist, 0, cache), library);
    EXPECT_TRUE(library::chooseSongs(library, index, Field::Artist, -1, cache).isEmpty());

    // The tag of c changes to Abba by our own write: the next choice finds it without a rescan.
    ASSERT_TRUE(testing_support::writeMpegFrames(c, 1, Id3v1Fields{.artist = QStringLiteral("abba")}));
    // The index is not rebuilt: forgetting c makes the chooser re-read its new tag, and "abba"
    // matches the stored row "Abba" ignoring case.
    cache.forget(c);
    EXPECT_EQ(library::chooseSongs(library, index, Field::Artist, 1, cache), (QStringList{a, c, b, a}));
}

TEST_F(LibraryIndexTest, ColumnsTakeThePlaceholdersInTheirOrder)
{
    struct Case {
        tagcache::Tag tag;
        const char* artist;
        const char* title;
        const char* album;
    };
    // An empty column gets its placeholder or stays empty depending on the others: a title-only
    // tag leaves the album empty, an artist-only tag leaves the title empty.
    const Case cases[] = {
        {{}, "(No Arist Name In Tag)", "(No Title Name In Tag)", "(No Album Name In Tag)"},
        {{.title = QStringLiteral("T")}, "(No Arist Name In Tag)", "T", ""},
        {{.artist = QStringLiteral("A")}, "A", "", "(No Album Name In Tag)"},
        {{.artist = QStringLiteral("A"), .album = QStringLiteral("L")}, "A", "(No Title Name In Tag)", "L"},
        {{.title = QStringLiteral("T"), .artist = QStringLiteral("A"), .album = QStringLiteral("L")}, "A", "T", "L"},
    };
    for (const Case& c : cases) {
        QString artist, title, album;
        library::columnTexts(c.tag, artist, title, album);
        EXPECT_EQ(artist, QString::fromLatin1(c.artist));
        EXPECT_EQ(title, QString::fromLatin1(c.title));
        EXPECT_EQ(album, QString::fromLatin1(c.album));
    }
}

TEST(LibraryLayoutTest, RulesFitThePanesToTheInnerSize)
{
    library::LibraryLayout l = library::designLayout();
    // At 12000 by 9000 the bottom bar keeps 80 at each side and ends 90 above the bottom; the song
    // and saved-playlist panes end 240 from the right.
    library::applyResizeRules(l, 12000, 9000, false);
    EXPECT_EQ(l.Picture6.left, 80);
    EXPECT_EQ(l.Picture6.left + l.Picture6.width, 12000 - 80);
    EXPECT_EQ(l.Picture6.top + l.Picture6.height, 9000 - 90);
    EXPECT_EQ(l.txtSongSearch.left + l.txtSongSearch.width, l.Picture6.width - 80);
    EXPECT_EQ(l.Picture7.left + l.Picture7.width, l.Picture6.width);
    EXPECT_EQ(l.Picture8.left + l.Picture8.width, 12000 - 240);
    EXPECT_EQ(l.Picture5.left + l.Picture5.width, 12000 - 240);
    EXPECT_EQ(l.Picture11.width, l.Picture5.width);
    EXPECT_EQ(l.Image14.width, l.Picture8.width);
    EXPECT_EQ(l.lstSongAlbum.left + l.lstSongAlbum.width, l.Picture8.width - 60);
    EXPECT_EQ(l.lstSongArtist.height, l.Picture8.height - 120);
    EXPECT_EQ(l.lstPlaylists.height, l.Picture14.height - 120);
    // The song list and the saved-playlist pane end on one line, 150 above the bar.
    EXPECT_EQ(l.Picture8.top + l.Picture8.height, l.Picture14.top + l.Picture14.height);
    EXPECT_EQ(l.Picture6.top - (l.Picture8.top + l.Picture8.height), 150);
    EXPECT_EQ(l.Shape1.width, 12000);
    EXPECT_EQ(l.Shape1.height, 9000);

    // Minimised: untouched.
    const library::LibraryLayout before = l;
    // A minimised window keeps every size, however small the given one.
    library::applyResizeRules(l, 100, 100, true);
    EXPECT_EQ(l.Picture8.height, before.Picture8.height);
    EXPECT_EQ(l.Picture6.top, before.Picture6.top);

    // Too small for the song list: its height is kept while the bar still moves up; zero applies.
    library::applyResizeRules(l, 12000, 4000, false);
    EXPECT_EQ(l.Picture8.height, before.Picture8.height);
    // At height 4000 the bar, 840 high, sits 90 above the bottom, while the song pane keeps its
    // earlier height rather than shrinking below zero.
    EXPECT_EQ(l.Picture6.top, 4000 - 840 - 90);
    // This height leaves the song pane exactly 0 high, which is applied; List3's height would be 0
    // - 120, so it keeps its value.
    const int zeroHeight = l.Picture8.top + 240 + l.Picture6.height;
    library::applyResizeRules(l, 12000, zeroHeight, false);
    EXPECT_EQ(l.Picture8.height, 0);
    EXPECT_EQ(l.List3.height, before.List3.height);  // 0 - 120 is skipped
}

}  // namespace
