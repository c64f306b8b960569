#include "common/WholeFile.h"

#include "support/Fixtures.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <thread>
#include <sys/stat.h>

namespace {

using testing_support::readBytes;
using testing_support::writeBytes;

class WholeFile : public testing_support::TestEnv {
protected:
    static mode_t modeOf(const QString& path)
    {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
    }
};

TEST_F(WholeFile, ReplacedFileKeepsItsModeAndNewOnesFollowTheUmask)
{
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
    EXPECT_EQ(QDir(tempPath("")).entryList(QDir::Files | QDir::Hidden).join(u',').toStdString(),
              "fresh.plf,shared.plf");
}

TEST_F(WholeFile, ALinkKeepsPointingAtTheFileItNames)
{
    // Settings kept elsewhere and linked into place (mimeapps.list in a folder of dotfiles).
    ASSERT_TRUE(QDir().mkpath(tempPath("dotfiles")));
    const QString target = tempPath("dotfiles/mimeapps.list");
    const QString link = tempPath("mimeapps.list");
    ASSERT_TRUE(writeBytes(target, "old\n"));
    ASSERT_TRUE(QFile::link(target, link));

    EXPECT_TRUE(wholefile::write(link, "new\n"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readBytes(target), "new\n");
}

TEST_F(WholeFile, AMissingFolderIsNotMade)
{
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
    ASSERT_TRUE(writeBytes(in(".list.plf.x7k2m9q4w1e5r"), "stale\r\n"));
    ASSERT_TRUE(writeBytes(in(".list.plf.0000000000001"), "stale\r\n"));
    ASSERT_TRUE(writeBytes(in("elsewhere"), "kept\n"));
    QStringList kept{".list.plf.bak", ".list.plf.X7K2M9Q4W1E5R", ".list.plf.x7k2m9q4w1e5r0",
                     ".other.plf.x7k2m9q4w1e5r", "list.plf.x7k2m9q4w1e5r", ".list.lst.x7k2m9q4w1e5r"};
    for (const QString& name : kept)
        ASSERT_TRUE(writeBytes(folder.filePath(name), "kept\n"));
    // Only regular files go: not a folder, and not a link nor the file it names.
    ASSERT_TRUE(folder.mkpath(".list.plf.00000000000aa"));
    ASSERT_TRUE(QFile::link(in("elsewhere"), in(".list.plf.00000000000bb")));
    kept << ".list.plf.00000000000aa" << ".list.plf.00000000000bb" << "elsewhere" << "list.plf";

    ASSERT_TRUE(wholefile::write(in("list.plf"), "new\r\n"));
    kept.sort();
    QStringList left = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    left.sort();
    EXPECT_EQ(left.join(u',').toStdString(), kept.join(u',').toStdString());
    EXPECT_EQ(readBytes(in("list.plf")), "new\r\n");
    EXPECT_EQ(readBytes(in("elsewhere")), "kept\n");
}

TEST_F(WholeFile, WritesOfTheSameFileAtOnceLeaveEachOthersTemporariesAlone)
{
    // Each write removes the leftovers it finds beside the file: never the temporary another
    // thread is still filling.
    const QString path = tempPath("list.plf");
    const QByteArray bytes(256 * 1024, 'x');
    const auto writeOften = [&](int* failures) {
        for (int i = 0; i < 100; ++i)
            *failures += wholefile::write(path, bytes) ? 0 : 1;
    };
    int failures[2] = {0, 0};
    std::thread other(writeOften, &failures[1]);
    writeOften(&failures[0]);
    other.join();
    EXPECT_EQ(failures[0] + failures[1], 0);
    EXPECT_EQ(QDir(tempPath("")).entryList(QDir::Files | QDir::Hidden).join(u',').toStdString(), "list.plf");
}

}  // namespace
