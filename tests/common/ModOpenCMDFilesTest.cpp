// Songs and playlist files named on the command line.

#include "playlists/PlaylistFixture.h"

#include "common/ListFile.h"
#include "common/modOpenCMDFiles.h"

#include <QDir>

namespace {

// Every test starts from the one-row default playlist set up in SetUp; the helpers write playlist
// files and read back the two command-line flags.
class ModOpenCMDFilesTest : public testing_support::PlaylistEnv {
protected:
    void SetUp() override
    {
        PlaylistEnv::SetUp();
        // The default playlist as start-up loads it, before the command line.
        setRows({QStringLiteral("/m/old.wav")}, {QStringLiteral("old.wav")});
    }

    // Makes the parent folders first, because a name such as "My Lists/x.plf" has a subfolder that
    // does not exist yet; it then saves the entries with listfile::save and returns the full path.
    QString playlistFile(const QString& name, const QStringList& entries)
    {
        const QString path = tempPath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(listfile::save(path, entries));
        return path;
    }

    // MusicFilesFromCommandLine, PlaylistFileFromCommandLine.
    std::pair<bool, bool> flags() const
    {
        return {app::program().MusicFilesFromCommandLine, app::program().PlaylistFileFromCommandLine};
    }
};

TEST_F(ModOpenCMDFilesTest, NoArgumentsChangeNothingNotEvenTheDisplayTexts)
{
    names().setItems({QStringLiteral("stale")});

    // With no arguments nothing is rescanned, which is why the "stale" display text survives.
    modOpenCMDFiles::Open_CMD_Files({});

    EXPECT_EQ(paths().items(), QStringList{"/m/old.wav"});
    EXPECT_EQ(names().items(), QStringList{"stale"});
    EXPECT_EQ(flags(), std::make_pair(false, false));
}

TEST_F(ModOpenCMDFilesTest, MpegSongsAreAppendedWholeInOrderAndEverythingIsRescanned)
{
    const QString blanks = song(QStringLiteral("My Music/a b.mp3"), QStringLiteral("Rain"), QStringLiteral("Kay"));
    names().setItems({QStringLiteral("stale")});

    // Traced: the empty argument, clip.wav, notes.txt and noext are skipped, while .mp3 in either
    // case, .mp2 and .mp1 are appended in argument order. The path with a space stays one entry. A
    // tagged song is shown as artist, then " - ", then title. A song with no tag is shown as its
    // full path followed by " - No ID3 Tag".
    modOpenCMDFiles::Open_CMD_Files({blanks, QString(), QStringLiteral("/m/clip.wav"), QStringLiteral("/m/LOUD.MP3"),
                                     QStringLiteral("/m/notes.txt"), QStringLiteral("/m/two.mp2"),
                                     QStringLiteral("/m/noext"), QStringLiteral("/m/one.mp1")});

    // The last appended song is the last row, where start-up puts the selection.
    EXPECT_EQ(paths().items(),
              (QStringList{"/m/old.wav", blanks, "/m/LOUD.MP3", "/m/two.mp2", "/m/one.mp1"}));
    // Row 0 shows "old.wav" again instead of "stale", so the display texts of all rows are
    // rebuilt, not only those of the new rows.
    EXPECT_EQ(names().items(), (QStringList{"old.wav", "Kay - Rain", "/m/LOUD.MP3 - No ID3 Tag",
                                            "/m/two.mp2 - No ID3 Tag", "/m/one.mp1 - No ID3 Tag"}));
    // The first flag is MusicFilesFromCommandLine and the second is PlaylistFileFromCommandLine.
    EXPECT_EQ(flags(), std::make_pair(true, false));
}

TEST_F(ModOpenCMDFilesTest, OnlyIgnoredFilesStillRescanAndSetNoFlag)
{
    names().setItems({QStringLiteral("stale")});

    // The arguments add no row, yet the display texts are still rebuilt from "stale"; neither flag
    // is set.
    modOpenCMDFiles::Open_CMD_Files({QStringLiteral("/m/clip.wav"), QString()});

    EXPECT_EQ(paths().items(), QStringList{"/m/old.wav"});
    EXPECT_EQ(names().items(), QStringList{"old.wav"});
    EXPECT_EQ(flags(), std::make_pair(false, false));
}

TEST_F(ModOpenCMDFilesTest, TheFirstPlaylistFileReplacesThePlaylistAndEndsTheReading)
{
    const QString kay = song(QStringLiteral("kay.mp3"), QStringLiteral("Rain"), QStringLiteral("Kay"));
    const QString list = playlistFile(QStringLiteral("My Lists/x.plf"), {kay, QStringLiteral("/m/b.wav")});
    const QString second = playlistFile(QStringLiteral("y.PLF"), {QStringLiteral("/m/never.wav")});

    // a.mp3 is appended first, then x.plf replaces the whole playlist and reading stops there. The
    // music flag ends false even though a song was read before the playlist.
    modOpenCMDFiles::Open_CMD_Files({QStringLiteral("/m/a.mp3"), list, QStringLiteral("/m/c.mp3"), second});

    // The default playlist and a.mp3 are gone with the rest; c.mp3 and y.PLF are never read.
    EXPECT_EQ(paths().items(), (QStringList{kay, "/m/b.wav"}));
    EXPECT_EQ(names().items(), (QStringList{"Kay - Rain", "b.wav"}));
    EXPECT_EQ(flags(), std::make_pair(false, true));
}

TEST_F(ModOpenCMDFilesTest, AMissingPlaylistFileLeavesThePlaylistEmpty)
{
    // A playlist file that cannot be read still empties both lists and still sets the playlist
    // flag.
    modOpenCMDFiles::Open_CMD_Files({QStringLiteral("/m/a.mp3"), tempPath(QStringLiteral("gone.plf"))});

    EXPECT_EQ(paths().ListCount(), 0);
    EXPECT_EQ(names().ListCount(), 0);
    EXPECT_EQ(flags(), std::make_pair(false, true));
}

TEST_F(ModOpenCMDFilesTest, RelativePathsAreTakenFromTheCurrentFolder)
{
    const QString before = QDir::currentPath();
    // Changes the process-wide current folder. It is put back before any expectation runs, so a
    // failed check cannot leave the other tests in the temp folder.
    ASSERT_TRUE(QDir::setCurrent(tempPath(QString())));
    const QString list = playlistFile(QStringLiteral("lists/x.plf"), {QStringLiteral("/m/b.wav")});
    Q_UNUSED(list);

    // "./sub/../two.mp3" becomes here/two.mp3 even though no folder named sub exists, so the path
    // is cleaned as text and is not resolved on disk.
    modOpenCMDFiles::Open_CMD_Files({QStringLiteral("song.mp3"), QStringLiteral("./sub/../two.mp3")});
    const QStringList songs = paths().items();
    modOpenCMDFiles::Open_CMD_Files({QStringLiteral("lists/x.plf")});
    const QStringList fromList = paths().items();
    QDir::setCurrent(before);

    // The expected paths use the canonical form of the temp folder, so they still match where that
    // folder is reached through a link.
    const QString here = QDir(tempPath(QString())).canonicalPath();
    EXPECT_EQ(songs, (QStringList{"/m/old.wav", here + "/song.mp3", here + "/two.mp3"}));
    // The relative playlist path is found from the current folder, and its entries replace the
    // playlist as they were written.
    EXPECT_EQ(fromList, QStringList{"/m/b.wav"});
}

}  // namespace
