#include "common/TagCache.h"
#include "common/clsMP3Info.h"
#include "common/modCodingPlatform.h"
#include "common/modMP3Details.h"
#include "platform/DurationProbe.h"
#include "support/Fixtures.h"
#include "support/MediaFixtures.h"

#include <QDateTime>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using testing_support::Id3v1Fields;
using testing_support::setModifiedTime;
using testing_support::writeMpegFrames;

namespace {

// A day ago: long still, so a kept tag is trusted on size and time alone.
const qint64 DayAgo = QDateTime::currentSecsSinceEpoch() - 86'400;

// The fields a fresh reader gives for the file.
void expectFreshTag(const tagcache::Tag& got, const QString& path)
{
    clsMP3Info fresh;
    fresh.setFilename(path);
    EXPECT_EQ(got.title, fresh.Title());
    EXPECT_EQ(got.artist, fresh.Artist());
    EXPECT_EQ(got.album, fresh.Album());
    EXPECT_EQ(got.year, fresh.Year());
    EXPECT_EQ(got.comment, fresh.Comment());
    EXPECT_EQ(got.genre, fresh.Genre());
}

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
        expectFreshTag(cache.tag(path), path);
    }
}

TEST_F(TagCacheTest, APlayTimeIsKeptUntilTheFileChanges)
{
    // Half a second at 16 kHz takes the bytes of a second at 8 kHz: the size stays the same.
    const QString path = dir_.path() + QStringLiteral("/tone.wav");
    const auto write = [&](double seconds, int rate, qint64 mtime) {
        ASSERT_TRUE(testing_support::writeWavFile(path, seconds, rate));
        ASSERT_TRUE(setModifiedTime(path, mtime));
    };
    write(1.0, 8000, DayAgo);
    EXPECT_DOUBLE_EQ(cache.seconds(path), 1.0);

    // Our own change, with size and time as they were: forgetting it makes it measured again.
    write(0.5, 16000, DayAgo);
    cache.forget(path);
    EXPECT_DOUBLE_EQ(cache.seconds(path), 0.5);

    // Another time, the same size.
    write(1.0, 8000, DayAgo + 1);
    EXPECT_DOUBLE_EQ(cache.seconds(path), 1.0);

    // Another size.
    write(2.0, 8000, DayAgo + 1);
    EXPECT_DOUBLE_EQ(cache.seconds(path), 2.0);

    // Just written, size and time unchanged since: measured again until the file is still.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    write(1.0, 8000, now);
    EXPECT_DOUBLE_EQ(cache.seconds(path), 1.0);
    write(0.5, 16000, now);
    EXPECT_DOUBLE_EQ(cache.seconds(path), 0.5);

    QFile::remove(path);
    EXPECT_EQ(cache.seconds(path), 0.0);
    EXPECT_EQ(cache.size(), 0);
}

TEST_F(TagCacheTest, TheMeasuringReadGivesThePlayTimeOfTheProbeAndTheTagOfAFreshReader)
{
    // Tagged and untagged MPEG files of frames, a variable bitrate counted frame by frame, a
    // Xing header, a WAV file, and a file that is no song.
    struct Case {
        const char* name;
        std::function<bool(const QString&)> write;
    };
    const Case cases[] = {
        {"tagged.mp3",
         [](const QString& p) {
             return writeMpegFrames(p, 40, Id3v1Fields{.title = QStringLiteral("T"), .artist = QStringLiteral("A")});
         }},
        {"Artist - Album - 01 - Untagged.mp3", [](const QString& p) { return writeMpegFrames(p, 40, std::nullopt); }},
        {"variable.mp3", [](const QString& p) {
             return testing_support::encodeMp3(p, 2.0, false, testing_support::Mp3Bitrate::Variable);
         }},
        {"xing.mp3", [](const QString& p) { return testing_support::encodeMp3(p, 2.0, true); }},
        {"tone.wav", [](const QString& p) { return testing_support::writeWavFile(p, 1.5); }},
        {"junk.mp3",
         [](const QString& p) { return testing_support::writeBytes(p, QByteArray("no song\n").repeated(50)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir_.path() + u'/' + QString::fromUtf8(c.name);
        ASSERT_TRUE(c.write(path));
        ASSERT_TRUE(setModifiedTime(path, DayAgo));
        EXPECT_EQ(cache.seconds(path), platform::DurationProbe::seconds(path));
        expectFreshTag(cache.known(path), path);
    }
}

TEST_F(TagCacheTest, AListMeasuredAtOnceGivesWhatEachFileGivesAlone)
{
    // More songs than one thread measures alone, in kinds that take every way through a look and
    // the probe: tagged and untagged MPEG files of many lengths (the short ones are TagLib's to
    // read), WAV files (TagLib too), names outside ASCII, paths that name no file, paths given
    // twice, and now and then a MIDI file (timed by its events) or an AU file (the discoverer's).
    constexpr int Songs = 600;
    enum Kind { Tagged, Untagged, Wav, NotAscii, Missing, Again, Kinds };
    const auto write = [&](int i, int change) {
        const QString path = dir_.path() + u'/';
        if (i % 100 == 2) {
            const QString p = path + QStringLiteral("tune %1.mid").arg(i);
            EXPECT_TRUE(testing_support::writeMidiFile(p, 1 + change));
            return p;
        }
        if (i % 100 == 50) {
            const QString p = path + QStringLiteral("sound %1.au").arg(i);
            EXPECT_TRUE(testing_support::writeAuFile(p, 0.5 + change));
            return p;
        }
        switch (Kind(i % Kinds)) {
        case Tagged: {
            const QString p = path + QStringLiteral("song %1.mp3").arg(i);
            const Id3v1Fields tag{.title = QStringLiteral("T%1").arg(i), .artist = QStringLiteral("A%1").arg(i / 60)};
            EXPECT_TRUE(writeMpegFrames(p, 2 + i % 9 + change, tag));
            return p;
        }
        case Untagged: {
            const QString p = path + QStringLiteral("Artist - Album - %1 - Untagged.mp3").arg(i);
            EXPECT_TRUE(writeMpegFrames(p, 2 + i % 5 + change, std::nullopt));
            return p;
        }
        case Wav: {
            const QString p = path + QStringLiteral("tone %1.wav").arg(i);
            EXPECT_TRUE(testing_support::writeWavFile(p, 0.25 * (1 + i % 4 + change)));
            return p;
        }
        case NotAscii: {
            const QString p = path + QStringLiteral("chanson \u00e9t\u00e9 %1.mp3").arg(i);
            EXPECT_TRUE(writeMpegFrames(p, 3 + change, Id3v1Fields{.artist = QStringLiteral("\u00c9")}));
            return p;
        }
        case Missing:
            return path + QStringLiteral("missing %1.mp3").arg(i);
        case Again:
        case Kinds:
            break;
        }
        return QString();
    };
    QStringList paths;
    for (int i = 0; i < Songs; ++i) {
        const QString path = i % Kinds == Again ? paths[i - 2] : write(i, 0);
        if (QFile::exists(path)) {
            ASSERT_TRUE(setModifiedTime(path, DayAgo));
        }
        paths << path;
    }
    // Each file on its own, by a cache of its own.
    const auto alone = [](const QStringList& list) {
        tagcache::TagCache own;
        std::vector<double> times;
        for (const QString& path : list)
            times.push_back(own.seconds(path));
        return times;
    };
    const auto expectFreshTags = [&] {
        for (const QString& path : paths) {
            if (QFile::exists(path) && clsMP3Info::Has_MPEG_Name(path)) {
                SCOPED_TRACE(path.toStdString());
                expectFreshTag(cache.known(path), path);
            }
        }
    };
    const std::vector<double> times = cache.seconds(paths);
    EXPECT_EQ(times, alone(paths));
    for (int i = 0; i < Songs; ++i)
        EXPECT_EQ(times[size_t(i)] > 0, QFile::exists(paths[i])) << paths[i].toStdString();
    expectFreshTags();

    // Every seventh file another length on another day, every eleventh gone, the rest as they
    // were: the changed ones are measured again, the gone ones are dropped.
    for (int i = 0; i < Songs; ++i) {
        if (i % 7 == 0 && i % Kinds < Missing)
            ASSERT_TRUE(setModifiedTime(write(i, 1), DayAgo + 1));
        else if (i % 11 == 0)
            QFile::remove(paths[i]);
    }
    EXPECT_EQ(cache.seconds(paths), alone(paths));
    expectFreshTags();
    int present = 0;
    for (const QString& path : QSet<QString>(paths.begin(), paths.end()))
        present += QFile::exists(path);
    EXPECT_EQ(cache.size(), present);
}

}  // namespace
