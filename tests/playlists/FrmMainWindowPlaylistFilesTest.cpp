// The main window's File commands over playlist files, and the Moods items.

#include "playback/PlaybackFixture.h"

#include "common/ListFile.h"
#include "common/ListFileDialogs.h"
#include "common/modOpenCMDFiles.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <sys/stat.h>
#include <unistd.h>

using namespace testing_support;

namespace {

// Titles and texts are compared verbatim against what the window shows.
const QString PlaylistErrorTitle = QStringLiteral("Playlist Error");
const QString SavingErrorTitle = QStringLiteral("Playlist Saving Error");
const QString CheckName = QStringLiteral("Please check the playlist filename before continuing.");
const QString BookmarkTitle = QStringLiteral("Bookmark Playlist");

class FrmMainWindowPlaylistFiles : public PlaybackEnv {
protected:
    void SetUp() override
    {
        // The base setup runs first, since it creates the main window changed on the next line.
        PlaybackEnv::SetUp();
        // Selecting a row of the playlist bar here only marks a saved playlist as loaded.
        main->AllowBookmarkSelecting = false;
    }

    void click(const char* item) { main->mnu(QString::fromLatin1(item)).click(); }

    // Writes the bytes to a file under the test's temp folder and returns its full path.
    QString writeList(const QString& name, const QByteArray& bytes)
    {
        const QString path = tempPath(name);
        writeBytes(path, bytes);
        return path;
    }

    // A list file just over the largest a playlist may be, with no disk blocks behind it.
    QString hugeList()
    {
        // One short line is written; the truncate call below only grows the file's length.
        const QString path = writeList("huge.plf", "/m/a.wav\r\n");
        // EXPECT rather than ASSERT, since gtest's ASSERT macros cannot be used in a function that
        // returns a value; the length is exactly one byte past listfile::MaxBytes.
        EXPECT_EQ(::truncate(QFile::encodeName(path).constData(), listfile::MaxBytes + 1), 0);
        return path;
    }

    QStringList messageTitles() const
    {
        QStringList titles;
        for (const auto& m : dialogs().messages)
            titles << m.title;
        return titles;
    }
};

TEST_F(FrmMainWindowPlaylistFiles, OpenPlaylistReplacesTheRowsWhileTheSongPlaysOn)
{
    fakeRows(10);
    bar().setItems({"One", "Two"});
    bar().setListIndex(1);
    // Row 7 is loaded and playing; the open must not stop it or move the loaded index.
    playRow(7);
    // The remembered folder becomes the dialog's starting folder, as checked below.
    settings().set("Settings", "DefaultDialogPath", "/home/me/lists");
    const QString file = writeList("three.plf", "/m/a.wav\r\n/m/b.wav\r\n/m/c.wav\r\n");
    // Queued dialog answers are consumed in order; this one is the file picked in the open dialog.
    dialogs().openAnswers.push_back({file});

    click("mnuOpenPlaylist");

    ASSERT_EQ(dialogs().fileDialogs.size(), 1u);
    const platform::FileDialogOptions& shown = dialogs().fileDialogs.front();
    EXPECT_EQ(shown.title, "Open Playlist...");
    EXPECT_EQ(shown.folder, "/home/me/lists");
    EXPECT_EQ(shown.filter, "Tonequill Playlist File (*.plf);;All Files (*)");
    EXPECT_FALSE(shown.multiSelect);

    EXPECT_EQ(paths().items(), (QStringList{"/m/a.wav", "/m/b.wav", "/m/c.wav"}));
    EXPECT_EQ(names().items(), (QStringList{"a.wav", "b.wav", "c.wav"}));
    // No row 7 any more: both lists stay on the last row.
    EXPECT_EQ(paths().ListIndex(), 2);
    EXPECT_EQ(names().ListIndex(), 2);
    // The loaded index stays 7 with only three rows left, and the player gets no calls.
    EXPECT_EQ(main->CurrentSongIndex, 7);
    EXPECT_TRUE(player().calls.isEmpty());
    EXPECT_EQ(player().playState(), platform::MediaControl::Playing);
    EXPECT_EQ(bar().ListIndex(), 1);
    EXPECT_TRUE(dialogs().messages.empty());
    // Opening a playlist does not write the default playlist file.
    EXPECT_FALSE(QFile::exists(dataPath("Playlists/default_playlist.plf")));
}

TEST_F(FrmMainWindowPlaylistFiles, PlaylistFileThatCannotBeReadLeavesThePlaylistWhole)
{
    const QString folder = tempPath("a folder.plf");
    QDir().mkpath(folder);
    const QString pipe = tempPath("pipe.plf");
    // The FIFO has no writer, so it exercises refusal before a blocking read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString huge = hugeList();
    struct Case {
        const char* command;
        QString path;
        QString problem;
    };
    const Case cases[] = {
        {"mnuOpenPlaylist", tempPath("missing.plf"), "The playlist that you are trying to open does not exist."},
        {"mnuAddPlaylist", tempPath("missing.plf"), "The playlist that you are trying to open does not exist."},
        {"mnuOpenPlaylist", folder, "The playlist that you are trying to open could not be read."},
        // A pipe would block the reader until something writes to it.
        {"mnuOpenPlaylist", pipe, "The playlist that you are trying to open could not be read."},
        {"mnuAddPlaylist", pipe, "The playlist that you are trying to open could not be read."},
        // Too large to be a playlist: refused before it is read.
        {"mnuOpenPlaylist", huge, "The playlist that you are trying to open could not be read."},
        {"mnuAddPlaylist", huge, "The playlist that you are trying to open could not be read."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.path.toStdString());
        // Each case starts from two rows with stale display texts and row 1 selected, so any
        // rebuild or reselection would show.
        setRows({"/m/x.wav", "/m/y.wav"}, {"stale x", "stale y"});
        paths().setListIndex(1);
        dialogs().openAnswers.push_back({c.path});

        click(c.command);

        EXPECT_EQ(takeMessage(), message(PlaylistErrorTitle, c.problem, CheckName));
        EXPECT_EQ(paths().items(), (QStringList{"/m/x.wav", "/m/y.wav"}));
        EXPECT_EQ(names().items(), (QStringList{"stale x", "stale y"}));
        EXPECT_EQ(paths().ListIndex(), 1);
    }
}

TEST_F(FrmMainWindowPlaylistFiles, APlaylistTooLargeOnTheCommandLineIsOpenedAsAnUnreadableOne)
{
    const QString folder = tempPath("a folder.plf");
    QDir().mkpath(folder);
    // hugeList() runs once while the list is built, creating the file before the loop.
    for (const QString& path : {folder, hugeList()}) {
        SCOPED_TRACE(path.toStdString());
        setRows({"/m/x.wav"}, {"x.wav"});
        modOpenCMDFiles::Open_CMD_Files({path});
        // From the command line an unreadable file empties the playlist and sets
        // PlaylistFileFromCommandLine without any box, unlike the menu path above.
        EXPECT_EQ(paths().ListCount(), 0);
        EXPECT_EQ(names().ListCount(), 0);
        EXPECT_TRUE(app::program().PlaylistFileFromCommandLine);
        EXPECT_TRUE(dialogs().messages.empty());
    }
}

TEST_F(FrmMainWindowPlaylistFiles, AddPlaylistAppendsTheFileAndRescans)
{
    setRows({"/m/x.wav"}, {"stale"});
    // A blank line is dropped, surrounding spaces and quotes are stripped, and a comma stays part
    // of its entry.
    const QString file = writeList("more.plf", "/m/a.wav\r\n\r\n  \"/m/b, live.wav\"\n");
    dialogs().openAnswers.push_back({file});

    click("mnuAddPlaylist");

    EXPECT_EQ(dialogs().fileDialogs.front().title, "Add Playlist...");
    EXPECT_EQ(paths().items(), (QStringList{"/m/x.wav", "/m/a.wav", "/m/b, live.wav"}));
    // All display texts are rebuilt from file names, including the stale first row.
    EXPECT_EQ(names().items(), (QStringList{"x.wav", "a.wav", "b, live.wav"}));

    // Cancel: nothing changes.
    click("mnuAddPlaylist");
    EXPECT_EQ(paths().ListCount(), 3);
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(FrmMainWindowPlaylistFiles, AddDirectoryAppendsMp3ThenMp2ThenMp1)
{
    const QString music = tempPath("music");
    // Only the top-level mp3, mp2 and mp1 files are expected: the wav, the dot-file and the file
    // in the subfolder are left out, and the extension match ignores case.
    for (const char* name : {"x.mp1", "b.mp3", "z.mp2", "A.MP3", "c.wav", ".hidden.mp3", "sub/d.mp3"})
        writeMpegFrames(music + u'/' + QString::fromLatin1(name), 1);
    setRows({"/m/first.wav"}, {"stale"});

    // Cancelled: nothing added and the display texts are not rebuilt.
    click("mnuAddDirectory");
    // The folder prompt was still shown once, though cancelled.
    EXPECT_EQ(dialogs().folderPrompts.size(), 1);
    EXPECT_EQ(paths().items(), QStringList{"/m/first.wav"});
    EXPECT_EQ(names().items(), QStringList{"stale"});

    dialogs().folderAnswers.push_back(music);
    click("mnuAddDirectory");

    EXPECT_EQ(paths().items(), (QStringList{"/m/first.wav", music + "/A.MP3", music + "/b.mp3", music + "/z.mp2",
                                            music + "/x.mp1"}));
    EXPECT_EQ(names().ListCount(), 5);
    EXPECT_EQ(names().List(0), "first.wav");
}

TEST_F(FrmMainWindowPlaylistFiles, AddFilesAppendsPlainTextsAndShowsTheLastSong)
{
    const QString kay = song("kay.mp3", "Rain", "Kay");
    // Empty artist, so its display text is " - Rain".
    const QString noArtist = song("rain.mp3", "Rain", "", "Clouds");
    const QString wav = tempPath("songs/beat.wav");
    setRows({"/m/x.wav", "/m/y.wav"}, {"x", "y"});
    paths().setListIndex(0);
    names().setListIndex(0);

    // Cancelled: nothing changes and no folder is remembered.
    click("mnuAddFiles");
    EXPECT_EQ(paths().ListCount(), 2);
    EXPECT_FALSE(settings().contains("Settings", "DefaultDialogPath"));

    // Four files picked at once; the one whose name holds a line break is skipped.
    dialogs().openAnswers.push_back({noArtist, wav, QStringLiteral("/m/two\nlines.mp3"), kay});
    click("mnuAddFiles");

    const platform::FileDialogOptions& shown = dialogs().fileDialogs.back();
    EXPECT_EQ(shown.title, "Add File(s) To Playlist...");
    EXPECT_TRUE(shown.multiSelect);
    EXPECT_TRUE(shown.folder.isEmpty());
    // The entry with a line break is never added.
    EXPECT_EQ(paths().items(), (QStringList{"/m/x.wav", "/m/y.wav", noArtist, wav, kay}));
    EXPECT_EQ(names().items(), (QStringList{"x", "y", " - Rain", "beat.wav", "Kay - Rain"}));
    EXPECT_EQ(paths().ListIndex(), 4);
    // Only the path list selects the last added song; the display list keeps row 0 while the
    // labels show that song's tag.
    EXPECT_EQ(names().ListIndex(), 0);
    EXPECT_EQ(main->Label3->text(), "Kay");
    EXPECT_EQ(main->Label2->text(), "Rain");
    EXPECT_TRUE(main->SetIndexForList);
    // The folder of the chosen files is remembered and used by the next dialog.
    EXPECT_EQ(settings().get("Settings", "DefaultDialogPath", {}), tempPath("songs"));

    // The next dialog opens there.
    click("mnuAddFiles");
    EXPECT_EQ(dialogs().fileDialogs.back().folder, tempPath("songs"));
}

TEST_F(FrmMainWindowPlaylistFiles, SavePlaylistAsWritesTheNameTypedThenOffersToKeepIt)
{
    setRows({"/m/a.wav", "/m/b.wav"}, {"a", "b"});
    const QString target = tempPath("mylist");
    dialogs().saveAnswers.push_back(target);
    // Answers No to the bookmark offer that follows a save.
    dialogs().answers.push_back(platform::Answer::No);

    click("mnuSavePlaylistAs");

    const platform::FileDialogOptions& shown = dialogs().fileDialogs.front();
    EXPECT_EQ(shown.title, "Save The Playlist As...");
    EXPECT_TRUE(shown.folder.isEmpty());
    EXPECT_EQ(shown.filter, "Tonequill Playlist File (*.plf);;All Files (*)");
    // Written to the name as typed, with no .plf added, one CRLF-ended line per row.
    EXPECT_EQ(readBytes(target), QByteArray("/m/a.wav\r\n/m/b.wav\r\n"));
    EXPECT_FALSE(QFile::exists(target + ".plf"));
    EXPECT_EQ(messageTitles(), QStringList{BookmarkTitle});
}

TEST_F(FrmMainWindowPlaylistFiles, SavePlaylistAsThatCannotWriteSaysSoAndOffersNothing)
{
    setRows({"/m/new.wav"}, {"new"});
    // A folder the program may not write to (root may write anywhere: then only the second case
    // shows the fault), and a full disk.
    const QString locked = tempPath("locked");
    QDir().mkpath(locked);
    const QString inLocked = locked + "/old.plf";
    writeBytes(inLocked, "/m/old.wav\r\n");
    ::chmod(QFile::encodeName(locked).constData(), 0555);
    const QString onFullDisk = tempPath("full.plf");
    writeBytes(onFullDisk, "/m/old.wav\r\n");

    for (const QString& target : {inLocked, onFullDisk}) {
        // Root ignores the folder's mode, so that case would not fail.
        if (target == inLocked && ::geteuid() == 0)
            continue;
        SCOPED_TRACE(target.toStdString());
        dialogs().saveAnswers.push_back(target);

        {
            // The limit only lasts inside this block, so reading the file afterwards works; it is
            // filled only for the full-disk target.
            FullDisk disk(FullDisk::Kind::FileSizeLimit, {});
            if (target == onFullDisk)
                disk.fill();
            click("mnuSavePlaylistAs");
        }

        EXPECT_EQ(takeMessage(),
                  message(PlaylistErrorTitle, "The playlist could not be saved to this file.", CheckName));
        // The old contents survive the failed save.
        EXPECT_EQ(readBytes(target), QByteArray("/m/old.wav\r\n"));
    }
    ::chmod(QFile::encodeName(locked).constData(), 0755);
}

TEST_F(FrmMainWindowPlaylistFiles, SaveCommandsRefuseWithTheirMessages)
{
    // An empty location for bookmark 2 means bar row 1 has no file behind it, giving the last
    // case.
    settings().set("PlaylistBookmarks", "BookmarkLocation2", "");
    struct Case {
        const char* command;
        int rows;
        int barRow;
        QString shown;
    };
    const Case cases[] = {
        {"mnuSavePlaylistAs", 0, 0, message(PlaylistErrorTitle, EmptyListText, NotPerformed)},
        {"mnuSaveToOpenedPlaylist", 0, 0, message(SavingErrorTitle, EmptyListText, NotPerformed)},
        {"mnuSaveToOpenedPlaylist", 2, -1,
         message(SavingErrorTitle, "It has been detected that you have not selected a playlist from the list.",
                 NotPerformed)},
        {"mnuSaveToOpenedPlaylist", 2, 1,
         message(PlaylistErrorTitle, "There is currently no information stored in this playlist.", NotPerformed)},
    };
    bar().setItems({"One", "Two"});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " rows " + std::to_string(c.rows));
        fakeRows(c.rows);
        // -1 leaves the bar with no selection.
        bar().setListIndex(c.barRow);

        click(c.command);

        EXPECT_EQ(takeMessage(), c.shown);
        // A refusal opens no file dialog.
        EXPECT_TRUE(dialogs().fileDialogs.empty());
    }
}

TEST_F(FrmMainWindowPlaylistFiles, SaveToOpenedPlaylistRewritesTheSelectedRecordsFile)
{
    const QString file = writeList("two.plf", "/m/old.wav\r\n");
    // Selecting bar row 1 makes the save write to the file stored as BookmarkLocation2.
    settings().set("PlaylistBookmarks", "BookmarkLocation2", file);
    bar().setItems({"One", "Two"});
    bar().setListIndex(1);
    setRows({"/m/a.wav", "/m/b.wav"}, {"a", "b"});

    click("mnuSaveToOpenedPlaylist");

    EXPECT_EQ(readBytes(file), QByteArray("/m/a.wav\r\n/m/b.wav\r\n"));
    EXPECT_TRUE(dialogs().messages.empty());

    // A file that cannot be written (the disk is full) is said, and stays as it was.
    const QString other = tempPath("other.plf");
    writeBytes(other, "/m/old.wav\r\n");
    settings().set("PlaylistBookmarks", "BookmarkLocation2", other);
    {
        FullDisk disk(FullDisk::Kind::FileSizeLimit, {});
        // Filled so the rewrite fails; the limit ends with the block.
        disk.fill();
        click("mnuSaveToOpenedPlaylist");
    }
    EXPECT_EQ(takeMessage(), message(SavingErrorTitle, "The playlist could not be saved to this file.", CheckName));
    EXPECT_EQ(readBytes(other), QByteArray("/m/old.wav\r\n"));
}

TEST_F(FrmMainWindowPlaylistFiles, MoodItemLoadsItsListAndPlaysTheFirstSong)
{
    fakeRows(4);
    bar().setItems({"One", "Two"});
    bar().setListIndex(1);
    playRow(2);
    // The Lists folder exists but holds no Sad.lst, so the first click finds no songs.
    QDir().mkpath(dataPath("Lists"));

    // No list for the mood: the playlist and the player are left alone.
    click("mnuOpenM_Sad");
    EXPECT_EQ(takeMessage(), message("Loading Mood Error",
                                     "There are currently no music files stored in this selected Mood.", NotPerformed));
    EXPECT_EQ(paths().ListCount(), 4);
    EXPECT_EQ(bar().ListIndex(), 1);
    EXPECT_TRUE(player().calls.isEmpty());

    writeBytes(dataPath("Lists/Sad.lst"), "/m/blue.wav\r\n/m/grey.wav\r\n");
    click("mnuOpenM_Sad");

    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(paths().items(), (QStringList{"/m/blue.wav", "/m/grey.wav"}));
    EXPECT_EQ(names().items(), (QStringList{"blue.wav", "grey.wav"}));
    EXPECT_EQ(names().ListIndex(), 0);
    EXPECT_EQ(bar().ListIndex(), -1);
    // The player is stopped, given the first song and started, and the bar loses its selection.
    EXPECT_EQ(player().calls, (QStringList{"stop", "setFileName /m/blue.wav", "play"}));
    EXPECT_EQ(main->CurrentSongIndex, 0);
}

}  // namespace
