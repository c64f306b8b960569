#include "common/TagCache.h"
#include "common/clsMP3Info.h"
#include "common/modCodingPlatform.h"
#include "common/modMP3Details.h"
#include "support/Fixtures.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

using testing_support::Id3v1Fields;
using testing_support::setModifiedTime;
using testing_support::writeMpegFrames;

namespace {

// A day ago: long still, so a kept tag is trusted on size and time alone.
const qint64 DayAgo = QDateTime::currentSecsSinceEpoch() - 86'400;

class TagCacheTest : public ::testing::Test {
protected:
    QString song(const QString& name, const QString& artist, qint64 mtime = DayAgo)
    {
        const QString path = dir_.path() + u'/' + name;
        EXPECT_TRUE(writeMpegFrames(path, 2, Id3v1Fields{.title = QStringLiteral("T"), .artist = artist}));
        EXPECT_TRUE(setModifiedTime(path, mtime));
        return path;
    }

    tagcache::TagCache cache;
    QTemporaryDir dir_;
};

TEST_F(TagCacheTest, AnUnchangedFileIsReadOnceAndAChangedOneAgain)
{
    const QString path = song(QStringLiteral("a.mp3"), QStringLiteral("First"));
    EXPECT_EQ(cache.tag(path).artist, QStringLiteral("First"));
    EXPECT_EQ(cache.tag(path).artist, QStringLiteral("First"));
    EXPECT_EQ(cache.known(path).artist, QStringLiteral("First"));
    EXPECT_EQ(cache.reads(), 1u);

    // Same size, another time: read again.
    song(QStringLiteral("a.mp3"), QStringLiteral("Again"), DayAgo + 1);
    EXPECT_EQ(cache.known(path).artist, QStringLiteral("First"));  // no look at the disk
    EXPECT_EQ(cache.tag(path).artist, QStringLiteral("Again"));
    EXPECT_EQ(cache.reads(), 2u);

    // Gone: empty fields, nothing kept.
    QFile::remove(path);
    EXPECT_TRUE(cache.tag(path).artist.isEmpty());
    EXPECT_EQ(cache.size(), 0);
}

TEST_F(TagCacheTest, PathsOfOtherTypesAreNeverRead)
{
    const QString path = dir_.path() + QStringLiteral("/song.wav");
    ASSERT_TRUE(writeMpegFrames(path, 2, Id3v1Fields{.artist = QStringLiteral("Hidden")}));
    EXPECT_TRUE(cache.tag(path).artist.isEmpty());
    EXPECT_EQ(cache.reads(), 0u);
    EXPECT_EQ(cache.size(), 0);
}

TEST_F(TagCacheTest, OurOwnWritesAndDeletionsAreSeenEvenWithSizeAndTimeUnchanged)
{
    tagcache::TagCache& program = tagcache::shared();
    const QString path = song(QStringLiteral("b.mp3"), QStringLiteral("Before"));
    EXPECT_EQ(program.tag(path).artist, QStringLiteral("Before"));

    modMP3Details::ID3Tag tag;
    tag.Artist = QStringLiteral("After");
    modMP3Details::Write_ID3_Tag(path, tag);
    ASSERT_TRUE(setModifiedTime(path, DayAgo));  // as if the clock had not moved
    EXPECT_EQ(program.tag(path).artist, QStringLiteral("After"));

    modCodingPlatform::Delete_File(path);
    EXPECT_TRUE(program.known(path).artist.isEmpty());
}

TEST_F(TagCacheTest, AFileReadRightAfterItsChangeIsCheckedByReadingAgain)
{
    // Changed twice within one tick of the file system's clock: size and time stay the same.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QString path = song(QStringLiteral("c.mp3"), QStringLiteral("One"), now);
    EXPECT_EQ(cache.tag(path).artist, QStringLiteral("One"));
    song(QStringLiteral("c.mp3"), QStringLiteral("Two"), now);
    EXPECT_EQ(cache.tag(path).artist, QStringLiteral("Two"));
}

TEST_F(TagCacheTest, RepeatedTextsShareOneCopy)
{
    const QString a = song(QStringLiteral("a.mp3"), QStringLiteral("Same"));
    const QString b = song(QStringLiteral("b.mp3"), QStringLiteral("Same"));
    EXPECT_EQ(cache.tag(a).artist.constData(), cache.tag(b).artist.constData());
}

TEST_F(TagCacheTest, SongsReadOneAfterAnotherGetTheirOwnFields)
{
    // Each song differs from the one before in one field, or has no tag at all; the cache must
    // give what a fresh reader gives for each.
    const std::vector<std::optional<Id3v1Fields>> tags = {
        Id3v1Fields{.title = QStringLiteral("One"), .artist = QStringLiteral("A"), .album = QStringLiteral("B"),
                    .year = QStringLiteral("1999"), .comment = QStringLiteral("C"), .genre = 3},
        Id3v1Fields{.title = QStringLiteral("Two"), .artist = QStringLiteral("A"), .album = QStringLiteral("B"),
                    .year = QStringLiteral("2003"), .comment = QStringLiteral("C"), .genre = 3},
        Id3v1Fields{.title = QStringLiteral("Two"), .artist = QStringLiteral("a"), .album = QStringLiteral("B"),
                    .year = QStringLiteral("2003"), .comment = QStringLiteral("C"), .genre = 3},
        std::nullopt,
        Id3v1Fields{.title = QStringLiteral("Two"), .artist = QStringLiteral("a"), .album = QStringLiteral("B"),
                    .year = QStringLiteral("2003"), .comment = QStringLiteral("C"), .genre = 4},
        Id3v1Fields{.title = QStringLiteral("Two"), .artist = QStringLiteral("a"), .album = QStringLiteral("B"),
                    .year = QStringLiteral("2003"), .comment = QStringLiteral("C"), .genre = 4, .padding = '\0'},
        Id3v1Fields{.title = QStringLiteral("Two"), .artist = QStringLiteral("a"), .album = QStringLiteral("B"),
                    .year = QStringLiteral("2003"), .comment = QStringLiteral("C"), .genre = 4, .marker = "TAX"},
        Id3v1Fields{.title = QStringLiteral("Two"), .artist = QStringLiteral("a"), .album = QStringLiteral("D"),
                    .year = QStringLiteral("2003"), .comment = QStringLiteral("C"), .genre = 4},
    };
    for (size_t i = 0; i < tags.size(); ++i) {
        SCOPED_TRACE(i);
        const QString path = dir_.path() + QStringLiteral("/Artist %1 - Album - 0%1 - Song.mp3").arg(i);
        ASSERT_TRUE(writeMpegFrames(path, 2, tags[i]));
        ASSERT_TRUE(setModifiedTime(path, DayAgo));
        const tagcache::Tag& got = cache.tag(path);
        clsMP3Info fresh;
        fresh.setFilename(path);
        EXPECT_EQ(got.title, fresh.Title());
        EXPECT_EQ(got.artist, fresh.Artist());
        EXPECT_EQ(got.album, fresh.Album());
        EXPECT_EQ(got.year, fresh.Year());
        EXPECT_EQ(got.comment, fresh.Comment());
        EXPECT_EQ(got.genre, fresh.Genre());
    }
}

}  // namespace
