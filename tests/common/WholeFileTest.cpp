/*
 * Tests wholefile::write on POSIX. The shown checks cover keeping a replaced file's mode, writing
 * through links, refusing to make folders, removing leftover temporaries, names up to the 255-byte
 * limit, and writes running at once in two threads or two processes. Its temporaries are hidden
 * files beside the target. Their names are the target's name followed by a fixed marker and a
 * 13-character lower-case suffix. The fixture helpers read modes and list folders with hidden
 * entries included. leftoverOfKilledWrite forks a writer and kills it while it is filling a
 * temporary.
 */
#include "common/WholeFile.h"

#include "support/FailingModeChange.h"
#include "support/Fixtures.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using testing_support::readBytes;
using testing_support::writeBytes;

class WholeFile : public testing_support::TestEnv {
protected:
    // Returns the permission bits, including setuid, setgid and sticky; the result is 0 when stat
    // fails.
    static mode_t modeOf(const QString& path)
    {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
    }

    // Includes hidden and system entries, so dotted temporaries and broken links are listed too.
    static QStringList entryNames(const QDir& folder)
    {
        return folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // Sorts before joining, so two folder listings compare equal whatever order they come in.
    static std::string listing(QStringList names)
    {
        names.sort();
        return names.join(u',').toStdString();
    }

    static std::string entries(const QDir& folder) { return listing(entryNames(folder)); }

    // The temporary that a write of `path`, killed while it fills it, leaves beside the file;
    // empty when none was seen. The file must exist already.
    static QString leftoverOfKilledWrite(const QString& path)
    {
        const QDir folder = QFileInfo(path).dir();
        const QStringList before = entryNames(folder);
        const auto newEntries = [&] {
            QStringList names = entryNames(folder);
            names.removeIf([&](const QString& name) { return before.contains(name); });
            return names;
        };
        for (int attempt = 0; attempt < 10; ++attempt) {
            // The child ends with _exit so that it does not run the parent's copied exit handlers
            // or test teardown.
            const pid_t writer = ::fork();
            if (writer < 0)
                return {};
            if (writer == 0) {
                // Writes for as long as the test could wait; large, so most of the time goes
                // into filling the temporary.
                const QByteArray bytes(8 * 1024 * 1024, 'x');
                QElapsedTimer running;
                running.start();
                while (running.elapsed() < 20000)
                    wholefile::write(path, bytes);
                ::_exit(0);
            }
            QElapsedTimer waiting;
            waiting.start();
            while (newEntries().isEmpty() && waiting.elapsed() < 10000)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ::kill(writer, SIGKILL);
            ::waitpid(writer, nullptr, 0);
            const QStringList left = newEntries();
            // A new name that is already gone here was renamed into place between the poll and the
            // kill, so it does not count and the loop tries again.
            if (left.size() == 1 && QFileInfo::exists(folder.filePath(left.front())))
                return left.front();
            // Only a full 10-second wait with no new entry ends the search; a lost race is
            // retried.
            if (waiting.elapsed() >= 10000)
                return {};
        }
        return {};
    }
};

TEST_F(WholeFile, ReplacedFileKeepsItsModeAndNewOnesFollowTheUmask)
{
    // With umask 027 a new file gets 0666 & ~027 = 0640. The replaced file keeps 0604, even though
    // that umask would remove the read bit for others.
    const mode_t oldMask = ::umask(027);
    const QString shared = tempPath("shared.plf");
    ASSERT_TRUE(writeBytes(shared, "old\r\n"));
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0604), 0);

    EXPECT_TRUE(wholefile::write(shared, "new\r\n"));
    EXPECT_TRUE(wholefile::write(tempPath("fresh.plf"), "fresh\r\n"));
    ::umask(oldMask);

    EXPECT_EQ(readBytes(shared), "new\r\n");
    EXPECT_EQ(modeOf(shared), 0604u);
    EXPECT_EQ(readBytes(tempPath("fresh.plf")), "fresh\r\n");
    EXPECT_EQ(modeOf(tempPath("fresh.plf")), 0640u);
    // Only the two targets remain, with no temporary left beside them.
    EXPECT_EQ(QDir(tempPath("")).entryList(QDir::Files | QDir::Hidden).join(u',').toStdString(),
              "fresh.plf,shared.plf");
}

TEST_F(WholeFile, WhereModesCannotBeSetEverySaveGoesOnWithoutWideningTheOldMode)
{
    using testing_support::withModeChangesFailing;
    // A trial run tells whether failing mode changes can be simulated here; when they cannot, the
    // test is skipped.
    if (!withModeChangesFailing(ENOSYS, [] {}))
        GTEST_SKIP() << "the kernel filters no calls here";
    // FAT through FUSE answers ENOSYS; vfat mounted for another user (uid=) answers EPERM.
    const struct {
        const char* what;
        int error;
    } cases[] = {{"ENOSYS", ENOSYS}, {"EOPNOTSUPP", EOPNOTSUPP}, {"EPERM", EPERM}};
    const mode_t oldMask = ::umask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QDir folder(tempPath(c.what));
        ASSERT_TRUE(folder.mkpath("."));
        const QString path = folder.filePath("list.plf");
        // Counts a save only when the simulated failure was in place and the write itself reported
        // success.
        const auto save = [&](const char* bytes) {
            bool saved = false;
            return withModeChangesFailing(c.error, [&] { saved = wholefile::write(path, bytes); }) && saved;
        };
        EXPECT_TRUE(save("first\r\n"));
        EXPECT_TRUE(save("second\r\n"));
        EXPECT_EQ(readBytes(path), "second\r\n");
        // A private list stays private.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
        EXPECT_TRUE(save("third\r\n"));
        EXPECT_EQ(readBytes(path), "third\r\n");
        EXPECT_EQ(modeOf(path), 0600u);
        // No temporary is left behind even when the mode could not be set.
        EXPECT_EQ(entries(folder), "list.plf");
    }
    ::umask(oldMask);
}

TEST_F(WholeFile, ALinkKeepsPointingAtTheFileItNames)
{
    // Settings kept elsewhere and linked into place (mimeapps.list in a folder of dotfiles).
    ASSERT_TRUE(QDir().mkpath(tempPath("dotfiles")));
    const QString target = tempPath("dotfiles/mimeapps.list");
    const QString link = tempPath("mimeapps.list");
    ASSERT_TRUE(writeBytes(target, "old\n"));
    // Writing through the link changes the target's contents and leaves the link in place as a
    // link.
    ASSERT_TRUE(QFile::link(target, link));

    EXPECT_TRUE(wholefile::write(link, "new\n"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readBytes(target), "new\n");
}

TEST_F(WholeFile, AMissingFolderIsNotMade)
{
    // Missing parent folders make the write fail rather than being made.
    EXPECT_FALSE(wholefile::write(tempPath("no such folder/list.plf"), "new\r\n"));
    EXPECT_FALSE(QFileInfo::exists(tempPath("no such folder")));
}

TEST_F(WholeFile, LeftoversOfAnUnfinishedWriteOfTheSameFileAreRemoved)
{
    const QDir folder(tempPath("lists"));
    ASSERT_TRUE(folder.mkpath("."));
    const auto in = [&](const char* name) { return folder.filePath(name); };
    // What writes killed before their rename leave, beside files that only look alike.
    ASSERT_TRUE(writeBytes(in("list.plf"), "old\r\n"));
    // These two names follow the temporary pattern exactly, so the write removes both; every name
    // in kept differs from the pattern by case, length, target name, extension or the leading dot.
    ASSERT_TRUE(writeBytes(in(".list.plf.~tonequill-x7k2m9q4w1e5r"), "stale\r\n"));
    ASSERT_TRUE(writeBytes(in(".list.plf.~tonequill-0000000000001"), "stale\r\n"));
    ASSERT_TRUE(writeBytes(in("elsewhere"), "kept\n"));
    QStringList kept{// the user's own hidden copies, random-looking or not
                     ".list.plf.bak", ".list.plf.x7k2m9q4w1e5r", ".list.plf.backup2024jan", ".list.plf.mixtape1of10x",
                     ".list.plf.copy2024dec15",
                     // temporaries' look-alikes: case, length, another file, not hidden
                     ".list.plf.~tonequill-X7K2M9Q4W1E5R", ".list.plf.~tonequill-x7k2m9q4w1e5r0",
                     ".list.plf.~tonequill-x7k2m9q4w1e5", ".list.plf.~Tonequill-x7k2m9q4w1e5r",
                     ".other.plf.~tonequill-x7k2m9q4w1e5r", "list.plf.~tonequill-x7k2m9q4w1e5r",
                     ".list.lst.~tonequill-x7k2m9q4w1e5r"};
    for (const QString& name : kept)
        ASSERT_TRUE(writeBytes(folder.filePath(name), "kept\n"));
    // Only regular files go: not a folder, and not a link nor the file it names.
    ASSERT_TRUE(folder.mkpath(".list.plf.~tonequill-00000000000aa"));
    ASSERT_TRUE(QFile::link(in("elsewhere"), in(".list.plf.~tonequill-00000000000bb")));
    kept << ".list.plf.~tonequill-00000000000aa" << ".list.plf.~tonequill-00000000000bb" << "elsewhere" << "list.plf";
    // Nor one that a write still running holds.
    ASSERT_TRUE(writeBytes(in(".list.plf.~tonequill-00000000000cc"), "being written"));
    // An exclusive flock taken with LOCK_NB stands in for a running write; a leftover held this
    // way must survive the cleanup.
    const int held = ::open(QFile::encodeName(in(".list.plf.~tonequill-00000000000cc")).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    kept << ".list.plf.~tonequill-00000000000cc";

    ASSERT_TRUE(wholefile::write(in("list.plf"), "new\r\n"));
    ::close(held);
    // The final listing equals kept exactly, so only the two stale temporaries went.
    EXPECT_EQ(entries(folder), listing(kept));
    EXPECT_EQ(readBytes(in("list.plf")), "new\r\n");
    EXPECT_EQ(readBytes(in("elsewhere")), "kept\n");
}

TEST_F(WholeFile, NamesUpToTheLimitOfOneNameAreWritten)
{
    // The limit counts bytes: three a character for these, two for these letters.
    const QString tune = QStringLiteral("\u66f2");
    const QString letter = QStringLiteral("\u00e9");
    const struct {
        const char* what;
        QString name;
    } cases[] = {
        {"ASCII, 229 bytes", QString(225, u'a') + ".plf"},
        {"ASCII, 230 bytes", QString(226, u'a') + ".plf"},
        {"ASCII, 250 bytes", QString(246, u'a') + ".plf"},
        {"ASCII, 255 bytes", QString(251, u'a') + ".plf"},
        {"CJK, 84 characters, 250 bytes", tune.repeated(82) + ".plf"},
        {"CJK, 85 characters, 253 bytes", tune.repeated(83) + ".plf"},
        {"accented, 129 characters, 254 bytes", letter.repeated(125) + ".plf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Precondition: each encoded name fits the 255-byte limit for one name.
        ASSERT_LE(QFile::encodeName(c.name).size(), 255);
        const QDir folder(tempPath(c.what));
        ASSERT_TRUE(folder.mkpath("."));
        const QString path = folder.filePath(c.name);
        EXPECT_TRUE(wholefile::write(path, "old\r\n"));
        EXPECT_TRUE(wholefile::write(path, "new\r\n"));
        EXPECT_EQ(readBytes(path), "new\r\n");
        // Only the target remains. So even where the temporary's name has no room for the whole
        // target name, it was made and then removed.
        EXPECT_EQ(entries(folder), c.name.toStdString());
    }
}

TEST_F(WholeFile, AWriteKilledMidwayLeavesATemporaryOnlyUntilTheNextWriteOfThatFile)
{
    // Each with a file whose name begins alike: for the long ones alike beyond the part of the
    // name a temporary's name has room for.
    const struct {
        const char* what;
        QString name;
        QString other;
    } cases[] = {
        {"short", "list.plf", "list.lst"},
        {"ASCII, 250 bytes", QString(246, u'a') + ".plf", QString(246, u'a') + ".lst"},
        {"CJK, 250 bytes", QStringLiteral("\u66f2").repeated(82) + ".plf", QStringLiteral("\u66f2").repeated(82) + ".lst"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QDir folder(tempPath(c.what));
        ASSERT_TRUE(folder.mkpath("."));
        const QString path = folder.filePath(c.name);
        const QString other = folder.filePath(c.other);
        ASSERT_TRUE(writeBytes(path, "old\r\n"));
        ASSERT_TRUE(writeBytes(other, "old\r\n"));
        // Produces one real leftover for each file, made by killing writes of that file.
        const QString othersLeftover = leftoverOfKilledWrite(other);
        const QString leftover = leftoverOfKilledWrite(path);
        ASSERT_FALSE(othersLeftover.isEmpty());
        ASSERT_FALSE(leftover.isEmpty());
        EXPECT_EQ(entries(folder), listing({c.name, c.other, othersLeftover, leftover}));

        // Writing path removes its own leftover and leaves the neighbour's alone; the neighbour's
        // is removed only by the neighbour's own write.
        EXPECT_TRUE(wholefile::write(path, "new\r\n"));
        EXPECT_EQ(entries(folder), listing({c.name, c.other, othersLeftover}));
        EXPECT_TRUE(wholefile::write(other, "new\r\n"));
        EXPECT_EQ(entries(folder), listing({c.name, c.other}));
    }
}

TEST_F(WholeFile, WritesOfTheSameFileAtOnceLeaveEachOthersTemporariesAlone)
{
    // Each write removes the leftovers it finds beside the file: never the temporary another
    // thread is still filling.
    const QString path = tempPath("list.plf");
    // Each write is 256 KiB, so writes from the two threads overlap often.
    const QByteArray bytes(256 * 1024, 'x');
    const auto writeOften = [&](int* failures) {
        for (int i = 0; i < 100; ++i)
            *failures += wholefile::write(path, bytes) ? 0 : 1;
    };
    // Each thread has its own counter, so the two never update the same int.
    int failures[2] = {0, 0};
    std::thread other(writeOften, &failures[1]);
    writeOften(&failures[0]);
    other.join();
    EXPECT_EQ(failures[0] + failures[1], 0);
    EXPECT_EQ(QDir(tempPath("")).entryList(QDir::Files | QDir::Hidden).join(u',').toStdString(), "list.plf");
}

TEST_F(WholeFile, WritesOfTheSameFileByTwoProgramsAtOnceAllSucceed)
{
    // Two copies of the program may run at once and save the same list.
    const QString path = tempPath("list.plf");
    const QByteArray bytes(256 * 1024, 'x');
    const auto writeOften = [&] {
        int failures = 0;
        for (int i = 0; i < 100; ++i)
            failures += wholefile::write(path, bytes) ? 0 : 1;
        return failures;
    };
    // A second process writes the same file at the same time. Its exit status is the failure
    // count, capped at 100 so that it fits an exit code.
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0)
        ::_exit(std::min(writeOften(), 100));
    const int failures = writeOften();
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failures in the other program";
    EXPECT_EQ(QDir(tempPath("")).entryList(QDir::Files | QDir::Hidden).join(u',').toStdString(), "list.plf");
    // The file ends with one write's bytes complete.
    EXPECT_EQ(readBytes(path), bytes);
}

}  // namespace
