#include "common/ListFile.h"

#include "common/Cp1252.h"
#include "support/FullDisk.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ListFile : public testing_support::TestEnv {
protected:
    QByteArray readBytes(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeBytes(const QString& path, const QByteArray& bytes) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST_F(ListFile, ParsesLinesAsWholeEntries)
{
    const QString cafe = QStringLiteral("caf\u00E9");
    // Only the file's first byte-order mark is no text, wherever the reader cuts the text into
    // pieces (here where the first MiB ends).
    const QString mark = QStringLiteral("\uFEFFx");
    const QByteArray longLine((1 << 20) - 3, 'a');
    struct Case {
        QByteArray bytes;
        QStringList entries;
    } cases[] = {
        {"a,b\r\n", {"a,b"}},
        {"/music/Earth, Wind/Song.mp3\r\n", {"/music/Earth, Wind/Song.mp3"}},
        {"one\ntwo\r\nthree\rfour", {"one", "two", "three", "four"}},
        {"\r\n\n  \r\n\"\"\r\nx\r\n\r\n", {"x"}},
        {"  lead\r\n\tTab\r\ntrail  \r\n", {"lead", "Tab", "trail  "}},
        {"  \"quoted, entry\"\r\n\"half\r\nin \"the\" middle\r\n", {"quoted, entry", "\"half", "in \"the\" middle"}},
        {"caf\xE9\r\ncaf\xC3\xA9\r\n\x80uro\r\n", {cafe, cafe, QStringLiteral("\u20ACuro")}},
        {"\xEF\xBB\xBF" "first\r\nsecond", {"first", "second"}},
        {"a.mp3\r\nb\n\xEF\xBB\xBFx\n", {"a.mp3", "b", mark}},
        {"caf\xE9\r\n\xEF\xBB\xBFx\r\n", {cafe, mark}},
        {longLine + "\n\xEF\xBB\xBFx\n", {longLine, mark}},
    };
    const QString path = tempPath("list.plf");
    for (const Case& c : cases) {
        EXPECT_EQ(listfile::parse(c.bytes), c.entries) << c.bytes.left(40).toStdString();
        writeBytes(path, c.bytes);
        QStringList loaded;
        ASSERT_TRUE(listfile::load(path, loaded));
        EXPECT_EQ(loaded, c.entries) << c.bytes.left(40).toStdString();
    }
}

TEST_F(ListFile, WritesNonEmptyEntriesAsUtf8WithCrLf)
{
    const QStringList entries = {"a", "", "b,c", QStringLiteral("caf\u00E9")};
    EXPECT_EQ(listfile::format(entries), QByteArray("a\r\nb,c\r\ncaf\xC3\xA9\r\n"));
    EXPECT_EQ(listfile::format({}), QByteArray());
}

TEST_F(ListFile, SavedEntriesLoadBackWholeAfterExistingRows)
{
    const QStringList saved = {
        "/music/Earth, Wind/Song.mp3", "", "/music/Artist/Song with  blanks .mp3",
        QStringLiteral("/music/Bj\u00F6rk/\u65E5\u672C.mp3"), "a,b,c",
    };
    const QString path = tempPath("list.plf");
    ASSERT_TRUE(listfile::save(path, saved));

    QStringList loaded = {"existing"};
    ASSERT_TRUE(listfile::load(path, loaded));
    QStringList expected = saved;
    expected.removeAll(QString());
    expected.prepend("existing");
    EXPECT_EQ(loaded, expected);

    // Saving again replaces the whole content.
    ASSERT_TRUE(listfile::save(path, {"only"}));
    EXPECT_EQ(readBytes(path), QByteArray("only\r\n"));
}

TEST_F(ListFile, UnreadableFileLeavesTheListAlone)
{
    QStringList entries = {"kept"};
    EXPECT_FALSE(listfile::load(tempPath("missing.plf"), entries));
    EXPECT_FALSE(listfile::load(tempPath(""), entries));  // a folder
    EXPECT_EQ(entries, QStringList{"kept"});
}

TEST_F(ListFile, OnlyRegularFilesAreRead)
{
    // A fifo without a writer would block the reader for ever, a device may never end.
    const QString fifo = tempPath("pipe.plf");
    const QString folder = tempPath("folder.plf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& path : {fifo, folder, QStringLiteral("/dev/null")}) {
        auto loading = std::async(std::launch::async, [path] {
            QStringList entries = {"kept"};
            const bool loaded = listfile::load(path, entries);
            return std::make_pair(loaded, entries);
        });
        if (loading.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
            ADD_FAILURE() << "still reading " << qPrintable(path);
            // Let a blocked open go, so the test can end.
            const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
            loading.wait();
            continue;
        }
        const auto [loaded, entries] = loading.get();
        EXPECT_FALSE(loaded) << qPrintable(path);
        EXPECT_EQ(entries, QStringList{"kept"}) << qPrintable(path);
    }
}

TEST_F(ListFile, FailedSaveKeepsTheOldFile)
{
    // The file exists, but the disk is full, so the new content is never complete.
    const QString path = tempPath("list.plf");
    writeBytes(path, "old\r\n");
    {
        testing_support::FullDisk disk(testing_support::FullDisk::Kind::FileSizeLimit, {});
        disk.fill();
        EXPECT_FALSE(listfile::save(path, {"new"}));
    }
    EXPECT_EQ(readBytes(path), QByteArray("old\r\n"));

    EXPECT_FALSE(listfile::save(tempPath("no such folder/list.plf"), {"new"}));
}

TEST_F(ListFile, ListsOfManyPiecesReadAsOne)
{
    // Over a few megabytes, with CR LF, LF and CR ends and one old Windows-1252 line, every
    // entry comes back whole wherever the reader cuts the text.
    QStringList expected;
    QByteArray bytes = "\xEF\xBB\xBF";
    const char* ends[] = {"\r\n", "\n", "\r"};
    for (int i = 0; i < 120000; ++i) {
        const QString entry = QStringLiteral("/music/Artist %1/Caf\u00E9 %1.mp3").arg(i);
        expected << entry;
        bytes += (i == 70000 ? cp1252::encode(entry) : entry.toUtf8()) + ends[i % 3];
    }
    const QString path = tempPath("many.plf");
    writeBytes(path, bytes);
    QStringList loaded;
    ASSERT_TRUE(listfile::load(path, loaded));
    EXPECT_TRUE(loaded == expected);
    EXPECT_TRUE(listfile::parse(bytes) == expected);
}

// The most the process's peak memory grows while reading a file, in bytes.
template <class Read>
qint64 peakGrowth(Read read)
{
    const auto peak = [] {
        rusage usage {};
        ::getrusage(RUSAGE_SELF, &usage);
        return qint64(usage.ru_maxrss) * 1024;
    };
    const qint64 before = peak();
    read();
    return peak() - before;
}

TEST_F(ListFile, LargeFilesCostMemoryByTheirEntriesAndTooLargeOnesAreRefused)
{
    constexpr qint64 MiB = 1024 * 1024;
    // 64 MiB of blank lines around three entries, written a piece at a time.
    const QString blanks = tempPath("blanks.plf");
    {
        QFile file(blanks);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("first\r\n");
        const QByteArray piece(MiB, '\n');
        for (int i = 0; i < 32; ++i)
            file.write(piece);
        file.write("middle\r\n");
        for (int i = 0; i < 32; ++i)
            file.write(piece);
        file.write("last");
    }
    // Just over the limit, with no disk blocks behind it.
    const QString huge = tempPath("huge.plf");
    writeBytes(huge, "first\r\n");
    ASSERT_EQ(::truncate(QFile::encodeName(huge).constData(), listfile::MaxBytes + 1), 0);

    QStringList entries = {"kept"};
    EXPECT_LT(peakGrowth([&] { EXPECT_TRUE(listfile::load(blanks, entries)); }), 16 * MiB);
    EXPECT_EQ(entries, (QStringList{"kept", "first", "middle", "last"}));
    EXPECT_LT(peakGrowth([&] { EXPECT_FALSE(listfile::load(huge, entries)); }), 16 * MiB);
    EXPECT_LT(peakGrowth([&] { EXPECT_FALSE(listfile::readFile(huge)); }), 16 * MiB);
    EXPECT_EQ(entries.size(), 4);
}

// Under and over the 16 KiB that a buffered writer holds back until it closes the file.
struct FullDiskCase {
    testing_support::FullDisk::Kind disk;
    int entries;
};

class ListFileOnFullDisk : public ListFile, public testing::WithParamInterface<FullDiskCase> {};

TEST_P(ListFileOnFullDisk, WritesFailAndLeaveTheOldFileWhole)
{
    using testing_support::FullDisk;
    const QString folder = tempPath("disk");
    ASSERT_TRUE(QDir().mkpath(folder));
    FullDisk disk(GetParam().disk, folder);
    if (!disk.ready())
        GTEST_SKIP() << "no right to mount a tmpfs here";
    QStringList songs;
    for (int i = 0; i < GetParam().entries; ++i)
        songs << QStringLiteral("/music/Artist %1/Song %1.mp3").arg(i);
    const QString path = folder + QStringLiteral("/Happy.lst");
    ASSERT_TRUE(listfile::save(path, songs));
    const QByteArray old = readBytes(path);
    ASSERT_EQ(old.size(), listfile::format(songs).size());

    disk.fill();
    EXPECT_FALSE(listfile::save(path, songs + QStringList{"/music/new.mp3"}));
    EXPECT_FALSE(listfile::append(path, "/music/new.mp3"));
    EXPECT_FALSE(listfile::save(folder + QStringLiteral("/new.plf"), songs));
    EXPECT_EQ(readBytes(path).size(), old.size());
    EXPECT_TRUE(readBytes(path) == old);
    // Nothing is left beside it.
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    files.removeAll(QStringLiteral("filler"));
    EXPECT_EQ(files.join(u',').toStdString(), "Happy.lst");
}

INSTANTIATE_TEST_SUITE_P(
    Disks, ListFileOnFullDisk,
    testing::Values(FullDiskCase{testing_support::FullDisk::Kind::FileSizeLimit, 5},
                    FullDiskCase{testing_support::FullDisk::Kind::FileSizeLimit, 2000},
                    FullDiskCase{testing_support::FullDisk::Kind::Tmpfs, 5},
                    FullDiskCase{testing_support::FullDisk::Kind::Tmpfs, 2000}),
    [](const testing::TestParamInfo<FullDiskCase>& info) {
        return std::string(testing_support::FullDisk::name(info.param.disk))
            + (info.param.entries < 100 ? "UnderTheBuffer" : "OverTheBuffer");
    });

}  // namespace
