/*
 * Checks the INI-backed settings store against real files in a temporary folder. Values set by
 * section and key and flushed with sync must appear on disk in plain text, and a fresh store must
 * read them back. Files written by hand with CRLF endings must parse, and removed keys must
 * disappear from the file. Sync must report a failed write and succeed later once the path is
 * clear. A sync that changes no value must leave the file in place, while a real change is
 * written. Each test makes its own stores; only the fixed entry list is shared.
 */
#include "platform/IniSettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using platform::IniSettingsStore;

namespace {

// Returns an empty string when the file cannot be opened, so a missing file shows up as failed
// contains checks rather than as an error.
QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// One setting to round-trip; section and key are ASCII C strings converted with fromLatin1, while
// the values cover spaces, a slash path, non-ASCII text holding '=', a comma, a null string and a
// negative number.
struct Entry {
    const char* section;
    const char* key;
    QString value;
};

const std::vector<Entry>& entries()
{
    // Built once and shared, so the rewrite test sets exactly the values the first store wrote.
    static const std::vector<Entry> all = {
        {"PlaylistBookmarks", "BookmarkName1", QStringLiteral("Road Trip")},
        {"PlaylistBookmarks", "BookmarkLocation1", QStringLiteral("/music/road trip.plf")},
        {"Settings", "ShowTimeElasped", QStringLiteral("1")},
        {"Settings", "DefaultDialogPath", QString::fromUtf8("/home/jörg/Müsik=Lieder")},
        {"Settings", "Comma", QStringLiteral("Artist, Title")},
        {"Settings", "Blank", QString()},
        {"FileAssociations", "MantainFileAssociationForMP3", QStringLiteral("0")},
        {"WindowSettings", "MainWindowLeft", QStringLiteral("-120")},
    };
    return all;
}

}  // namespace

TEST(IniSettingsStore, WritesSectionsAndKeysAsNamedAndReadsThemBack)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/Tonequill.ini");
    {
        // Scoped so the writing store is gone before the file is read as text and reopened by a
        // second store.
        IniSettingsStore store(file);
        for (const auto& e : entries())
            store.set(QString::fromLatin1(e.section), QString::fromLatin1(e.key), e.value);
        ASSERT_TRUE(store.sync());
    }

    const QString text = readText(file);
    // Keys within a section come out sorted: BookmarkLocation1 precedes BookmarkName1 although it
    // was set second.
    EXPECT_TRUE(text.contains(QStringLiteral("[PlaylistBookmarks]\nBookmarkLocation1=/music/road trip.plf\n"
                                             "BookmarkName1=Road Trip\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nShowTimeElasped=1\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[FileAssociations]\nMantainFileAssociationForMP3=0\n")));
    // Text as UTF-8, not escaped; QSettings may quote a value holding "=".
    EXPECT_TRUE(text.contains(QString::fromUtf8("\nDefaultDialogPath=")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("/home/jörg/Müsik=Lieder")));

    IniSettingsStore reread(file);
    for (const auto& e : entries()) {
        SCOPED_TRACE(e.key);
        const QString section = QString::fromLatin1(e.section);
        const QString key = QString::fromLatin1(e.key);
        EXPECT_TRUE(reread.contains(section, key));
        // The default "default" matches no entry, so the Blank entry shows that a stored empty
        // value comes back empty rather than being replaced by the default.
        EXPECT_EQ(reread.get(section, key, QStringLiteral("default")), e.value);
    }
}

TEST(IniSettingsStore, ReadsAFileWrittenByHand)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/Tonequill.ini");
    // CRLF line endings, an unquoted value holding '=' and UTF-8 bytes, and an unquoted
    // comma-separated value, as a hand editor might write them.
    writeText(file, "[Settings]\r\nShowTimeElasped=0\r\nLastPlayed=/music/a=b \xC3\xA9t\xC3\xA9.mp3\r\n"
                    "Genres=Rock, Pop\r\n[Main]\r\nVersion=1.1\r\n");

    IniSettingsStore store(file);
    EXPECT_EQ(store.get("Settings", "ShowTimeElasped", "1"), "0");
    EXPECT_EQ(store.get("Settings", "LastPlayed", ""), QString::fromUtf8("/music/a=b été.mp3"));
    // The unquoted "Rock, Pop" comes back as "Rock,Pop" with the space dropped, unlike the Comma
    // entry written by the store itself, which round-trips unchanged.
    EXPECT_EQ(store.get("Settings", "Genres", ""), "Rock,Pop");
    EXPECT_EQ(store.get("Main", "Version", ""), "1.1");
    EXPECT_EQ(store.get("Main", "ShowTimeElasped", "absent"), "absent");
    // Key lookup is case-sensitive: the lower-case spelling is not found even though the
    // mixed-case key exists.
    EXPECT_FALSE(store.contains("Settings", "showtimeelasped"));
}

TEST(IniSettingsStore, RemovedKeysLeaveTheFile)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/Tonequill.ini");
    IniSettingsStore store(file);
    store.set("PlaylistBookmarks", "BookmarkName1", "One");
    store.set("PlaylistBookmarks", "BookmarkName2", "Two");
    // The removal is checked twice: in memory before sync, and in the written file after it.
    store.remove("PlaylistBookmarks", "BookmarkName2");
    EXPECT_FALSE(store.contains("PlaylistBookmarks", "BookmarkName2"));
    EXPECT_EQ(store.get("PlaylistBookmarks", "BookmarkName2", "none"), "none");
    ASSERT_TRUE(store.sync());
    const QString text = readText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("BookmarkName1=One")));
    EXPECT_FALSE(text.contains(QStringLiteral("BookmarkName2")));
}

TEST(IniSettingsStore, SyncReportsWhetherTheFileWasWritten)
{
    QTemporaryDir dir;
    // A missing folder is made.
    const QString nested = dir.path() + QStringLiteral("/config/Tonequill/Tonequill.ini");
    IniSettingsStore fresh(nested);
    fresh.set("Main", "Version", "1.1");
    EXPECT_TRUE(fresh.sync());
    EXPECT_TRUE(QFile::exists(nested));

    // A folder that is a file cannot hold the settings.
    writeText(dir.path() + QStringLiteral("/blocker"), "x");
    IniSettingsStore blocked(dir.path() + QStringLiteral("/blocker/Tonequill.ini"));
    blocked.set("Main", "Version", "1.1");
    // The parent path is a regular file, so no folder can be made there and sync returns false;
    // the value stays in the store, as the following get shows.
    EXPECT_FALSE(blocked.sync());
    // Once the way is clear, the next sync writes what the failed one could not.
    QFile::remove(dir.path() + QStringLiteral("/blocker"));
    EXPECT_EQ(blocked.get("Main", "Version", ""), "1.1");
    EXPECT_TRUE(blocked.sync());
    EXPECT_TRUE(readText(dir.path() + QStringLiteral("/blocker/Tonequill.ini")).contains(QStringLiteral("Version=1.1")));
}

TEST(IniSettingsStore, SettingTheValuesAlreadyHeldLeavesTheFileAlone)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/Tonequill.ini");
    {
        IniSettingsStore store(path);
        for (const Entry& e : entries())
            store.set(e.section, e.key, e.value);
        ASSERT_TRUE(store.sync());
    }
    // Every rewrite puts a new file in place, so the file's inode tells whether it was written.
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);

    IniSettingsStore again(path);
    for (const Entry& e : entries())
        again.set(e.section, e.key, e.value);
    EXPECT_TRUE(again.sync());
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    // An unchanged inode means the second sync put no new file in place, although it still
    // returned true.
    EXPECT_EQ(after.st_ino, before.st_ino);

    // A real change is written, and so is a value that was removed and set back.
    again.set("Settings", "ShowTimeElasped", "0");
    again.remove("Settings", "Comma");
    again.set("Settings", "Comma", "Artist, Title");
    // Comma was removed and set back to its old text; it must still be present after this sync, as
    // the reread checks.
    EXPECT_TRUE(again.sync());
    IniSettingsStore reread(path);
    EXPECT_EQ(reread.get("Settings", "ShowTimeElasped", ""), "0");
    EXPECT_EQ(reread.get("Settings", "Comma", ""), "Artist, Title");
}
