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

// Entries as a failure shows them, long ones cut short.
std::string shown(QByteArray bytes)
{
    return bytes.left(40).replace('\r', "\\r").replace('\n', "\\n").toStdString() + "... of "
        + std::to_string(bytes.size());
}

std::string shown(const QStringList& entries)
{
    std::string text = "{";
    for (const QString& entry : entries) {
        text += " \"" + entry.left(16).toStdString() + "\"";
        if (entry.size() > 16)
            text += "... of " + std::to_string(entry.size());
    }
    return text + " }";
}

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
    // A byte-order mark starts the file, or any line of lists joined end to end; only one
    // goes, and one inside a line stays.
    const QString mark = QStringLiteral("\uFEFFx");
    const QByteArray bom = "\xEF\xBB\xBF";
    // Lines enough to fill the reader's first piece of a MiB, so the marked line begins a piece.
    QByteArray filler;
    QStringList fillerEntries;
    for (int i = 0; filler.size() < (1 << 20); ++i) {
        const QString entry = QStringLiteral("/music/%1/%2.mp3").arg(i).arg(QString(900, u'a'));
        filler += entry.toUtf8() + "\r\n";
        fillerEntries << entry;
    }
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
        {bom + "first\r\nsecond", {"first", "second"}},
        {bom + "/m/a.mp3\r\n" + bom + "/m/b.mp3\r\n", {"/m/a.mp3", "/m/b.mp3"}},
        {"a.mp3\r\nb\n" + bom + "x\r" + bom + "y\n" + bom, {"a.mp3", "b", "x", "y"}},
        {bom + bom + "x\r\nin" + bom + "side\r\n " + bom + "x", {mark, QStringLiteral("in\uFEFFside"), mark}},
        {"caf\xE9\r\n" + bom + "caf\xE9\r\n" + bom + "caf\xC3\xA9", {cafe, cafe, cafe}},
        {filler + bom + "x\r\n" + bom + "y", fillerEntries + QStringList{"x", "y"}},
    };
    const QString path = tempPath("list.plf");
    for (const Case& c : cases) {
        const QStringList parsed = listfile::parse(c.bytes);
        EXPECT_TRUE(parsed == c.entries) << shown(c.bytes) << " gave " << shown(parsed);
        writeBytes(path, c.bytes);
        QStringList loaded;
        ASSERT_TRUE(listfile::load(path, loaded));
        EXPECT_TRUE(loaded == c.entries) << shown(c.bytes) << " gave " << shown(loaded);
    }
}

TEST_F(ListFile, LinesLongerThanAnyPathAreNoEntries)
{
    // The longest path the system takes, and lines of one byte more, alone or across the pieces
    // the reader takes (a MiB and a little), with every kind of line end and at the end of the file.
    constexpr qsizetype Longest = listfile::MaxEntryBytes;
    ASSERT_EQ(Longest, 4095);
    const QByteArray bom = "\xEF\xBB\xBF";
    const QByteArray longest(Longest, 'a');
    const QByteArray over(Longest + 1, 'b');
    // The UTF-8 of e-acute takes two bytes, the Windows-1252 one.
    const QByteArray utf8Longest = QByteArray(Longest - 2, 'c') + "\xC3\xA9";
    const QByteArray oldLongest = QByteArray(Longest - 1, 'c') + "\xE9";
    struct Case {
        QByteArray bytes;
        QStringList entries;
    };
    std::vector<Case> cases = {
        {longest, {longest}},
        {over, {}},
        {"  \"" + longest + "\"", {}},
        {"first\r\n" + longest + "\r\n" + over + "\r\nlast", {"first", longest, "last"}},
        {bom + longest + "\n" + bom + over + "\n" + bom + longest, {longest, longest}},
        {over + "\r" + over + "\n" + over, {}},
        {utf8Longest + "\n" + utf8Longest + "x\n", {QString::fromUtf8(utf8Longest)}},
        // Read as Windows-1252 it would be written back one byte longer.
        {oldLongest + "\n" + oldLongest.sliced(1), {cp1252::decode(oldLongest.sliced(1).data(), Longest - 1)}},
    };
    for (const qsizetype size : {qsizetype(1 << 20) - 1, qsizetype(1 << 20), qsizetype(1 << 20) + Longest + 4,
                                 qsizetype(3 << 20) + 7}) {
        const QByteArray junk(size, 'j');
        for (const char* end : {"\n", "\r\n", "\r"}) {
            cases.push_back({"first\r\n" + junk + end + "next\r\n" + junk, {"first", "next"}});
            cases.push_back({junk + end + bom + junk + end + bom + longest + end, {longest}});
        }
    }
    const QString path = tempPath("list.plf");
    for (const Case& c : cases) {
        const std::string name = shown(c.bytes);
        const QStringList parsed = listfile::parse(c.bytes);
        EXPECT_TRUE(parsed == c.entries) << name << " gave " << shown(parsed);
        writeBytes(path, c.bytes);
        QStringList loaded = {"kept"};
        ASSERT_TRUE(listfile::load(path, loaded));
        EXPECT_TRUE(loaded == QStringList{"kept"} + c.entries) << name << " gave " << shown(loaded);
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

    // One line of zero bytes as long as a list can be, between two entries.
    const QString oneLine = tempPath("oneline.plf");
    writeBytes(oneLine, "first\r\n");
    ASSERT_EQ(::truncate(QFile::encodeName(oneLine).constData(), listfile::MaxBytes - 6), 0);
    {
        QFile file(oneLine);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("\r\nlast");
    }

    QStringList entries = {"kept"};
    EXPECT_LT(peakGrowth([&] { EXPECT_TRUE(listfile::load(blanks, entries)); }), 16 * MiB);
    EXPECT_EQ(entries, (QStringList{"kept", "first", "middle", "last"}));
    EXPECT_LT(peakGrowth([&] { EXPECT_FALSE(listfile::load(huge, entries)); }), 16 * MiB);
    EXPECT_LT(peakGrowth([&] { EXPECT_FALSE(listfile::readFile(huge)); }), 16 * MiB);
    EXPECT_EQ(entries.size(), 4);

    // A line longer than any path is neither held whole nor decoded, read from a file or from
    // bytes already in memory.
    const QByteArray line = "first\n" + QByteArray(64 * MiB, 'a') + "\nlast";
    QStringList parsed;
    EXPECT_LT(peakGrowth([&] { parsed = listfile::parse(line); }), 16 * MiB);
    EXPECT_TRUE(parsed == (QStringList{"first", "last"})) << shown(parsed);
    entries = {"kept"};
    bool loaded = false;
    EXPECT_LT(peakGrowth([&] { loaded = listfile::load(oneLine, entries); }), 16 * MiB);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(entries == (QStringList{"kept", "first", "last"})) << shown(entries);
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
