#include "common/WholeFile.h"

#include "support/Fixtures.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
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

}  // namespace
