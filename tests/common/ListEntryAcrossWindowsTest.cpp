// What every way into the song lists takes, across the windows: a path holding a line break
// (legal in a Linux file name) never enters, since a list file would give it back as two bogus
// rows, nor one longer than any path the system takes, which a list file would not give back;
// and Remove All Duplicate Filenames compares paths letter case and all.

#include "shell/StartupFixture.h"

#include "common/ListFile.h"
#include "common/modOpenCMDFiles.h"
#include "library/FrmMediaLibrary.h"
#include "moods/FrmVibrasort.h"
#include "moods/MoodListFile.h"
#include "players/video/FrmVideoPlayer.h"
#include "playlists/QuickSongs.h"
#include "shell/WindowOpeners.h"
#include "tags/FrmMassID3TagEditor.h"
#include "tools/FrmPlaylistBuild.h"
#include "support/TableRows.h"

#include <QApplication>
#include <QFileInfo>
#include <functional>

namespace {

using testing_support::writeBytes;
using testing_support::writeMpegFrames;

const char* const SecondaryWindows[] = {"FrmVibrasort", "FrmMediaLibrary", "FrmMassID3TagEditor", "FrmVideoPlayer"};

// A running program, its secondary windows opened on demand, and a folder of files whose names
// hold LF or CR beside one plain file.
class ListEntry : public testing_support::StartupEnv {
public:
    using StartupEnv::dataPath;
    using StartupEnv::main;
    using StartupEnv::other;
    using StartupEnv::paths;
    using StartupEnv::start;

    void TearDown() override
    {
        for (const char* name : SecondaryWindows)
            delete app::windows().window(QString::fromLatin1(name));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StartupEnv::TearDown();
    }

    // The folder's files of one extension, the two with line breaks first, then the plain one.
    QString folder() { return tempPath(QStringLiteral("odd")); }
    QStringList files(const char* ext)
    {
        QStringList paths;
        for (const char* stem : {"two\nlines", "car\rriage", "plain"})
            paths << folder() + u'/' + QString::fromLatin1(stem) + u'.' + QString::fromLatin1(ext);
        return paths;
    }
    QString plain(const char* ext) { return files(ext).last(); }
    // The plain file by a name one byte longer than any path the system takes.
    QString tooLong(const char* ext)
    {
        QString path = plain(ext);
        return path.insert(folder().size(), QString(listfile::MaxEntryBytes + 1 - path.toUtf8().size(), u'/'));
    }
    // What a way in is offered: the files, and the plain one again by a name too long.
    QStringList offered(const char* ext) { return files(ext) << tooLong(ext); }

    void makeFiles()
    {
        testing_support::Id3v1Fields tag;
        tag.artist = QStringLiteral("Kay");
        tag.title = QStringLiteral("Rain");
        for (const QString& path : files("mp3"))
            ASSERT_TRUE(writeMpegFrames(path, 1, tag)) << path.toStdString();
        for (const QString& path : files("avi"))
            ASSERT_TRUE(writeBytes(path, "RIFF")) << path.toStdString();
        // Each really is there under its own name.
        for (const QString& path : files("mp3") + files("avi"))
            ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    }

    template <class Window>
    Window& window(const char* name)
    {
        QWidget* opened = window_openers::open(QString::fromLatin1(name));
        EXPECT_NE(opened, nullptr) << name;
        return *qobject_cast<Window*>(opened);
    }
    FrmVibrasort& mood() { return window<FrmVibrasort>("FrmVibrasort"); }
    FrmMediaLibrary& library() { return window<FrmMediaLibrary>("FrmMediaLibrary"); }
    FrmMassID3TagEditor& massEditor() { return window<FrmMassID3TagEditor>("FrmMassID3TagEditor"); }
    FrmVideoPlayer& video() { return window<FrmVideoPlayer>("FrmVideoPlayer"); }

    // The answers the next file dialog and folder picker give.
    void choose(const QStringList& paths) { dialogs().openAnswers.push_back(paths); }
    void pick(const QString& folder) { dialogs().folderAnswers.push_back(folder); }

    static QStringList linesOf(const QString& path)
    {
        QStringList entries;
        listfile::load(path, entries);
        return entries;
    }

    // Sends each path in turn from the playlist's selected row with a menu item of FrmOther, and
    // gives the list file it writes. The rows are put there directly, as no entry lets them in.
    QStringList sentFromPlaylist(const char* item, const QString& listFile)
    {
        for (const QString& path : offered("mp3")) {
            paths().setItems({path});
            paths().setListIndex(0);
            other().mnu(QString::fromLatin1(item)).click();
        }
        return linesOf(listFile);
    }
};

struct EntryCase {
    const char* name;
    const char* ext;  // the files offered
    // Offers the files through one entry point; the entries the list (or list file) holds then.
    std::function<QStringList(ListEntry&)> enter;
};
TABLE_ROW_PRINTS_ITS_NAME(EntryCase)

const EntryCase EntryCases[] = {
    {"CommandLine", "mp3",
     [](ListEntry& t) {
         modOpenCMDFiles::Open_CMD_Files(t.offered("mp3"));
         return t.paths().items();
     }},
    {"PlaylistDrop", "mp3",
     [](ListEntry& t) {
         emit t.paths().filesDropped(t.offered("mp3"));
         return t.paths().items();
     }},
    {"PlaylistAddFiles", "mp3",
     [](ListEntry& t) {
         t.choose(t.offered("mp3"));
         t.main().mnu(QStringLiteral("mnuAddFiles")).click();
         return t.paths().items();
     }},
    {"PlaylistAddDirectory", "mp3",
     [](ListEntry& t) {
         t.pick(t.folder());
         t.main().mnu(QStringLiteral("mnuAddDirectory")).click();
         return t.paths().items();
     }},
    {"MoodDrop", "mp3",
     [](ListEntry& t) {
         FrmVibrasort& w = t.mood();
         emit w.List2->filesDropped(t.offered("mp3"));
         return w.List2->items();
     }},
    {"MoodAddFiles", "mp3",
     [](ListEntry& t) {
         FrmVibrasort& w = t.mood();
         t.choose(t.offered("mp3"));
         w.mnu(QStringLiteral("mnuAddFiles")).click();
         return w.List2->items();
     }},
    {"MoodAddDirectory", "mp3",
     [](ListEntry& t) {
         FrmVibrasort& w = t.mood();
         t.pick(t.folder());
         w.mnu(QStringLiteral("mnuAddDirectoryofMusic")).click();
         return w.List2->items();
     }},
    {"MoodSendTo", "mp3",
     [](ListEntry& t) {
         QDir().mkpath(t.dataPath(QStringLiteral("Lists")));
         return t.sentFromPlaylist("mnuSendToHappy", moods::moodListPath(QStringLiteral("Happy")));
     }},
    {"QuickSong", "mp3",
     [](ListEntry& t) {
         QDir().mkpath(t.dataPath(QStringLiteral("Lists")));
         return t.sentFromPlaylist("mnuBookmarkAsQuickSong", quicksongs::Quick_Song_File());
     }},
    {"LibraryAddFiles", "mp3",
     [](ListEntry& t) {
         FrmMediaLibrary& w = t.library();
         t.choose(t.offered("mp3"));
         w.mnu(QStringLiteral("mnuAddFileToPlaylist")).click();
         return w.lstMusicList->items();
     }},
    {"LibraryAddDirectory", "mp3",
     [](ListEntry& t) {
         FrmMediaLibrary& w = t.library();
         t.pick(t.folder());
         w.mnu(QStringLiteral("mnuAddDirectory")).click();
         return w.lstMusicList->items();
     }},
    {"MassEditorDrop", "mp3",
     [](ListEntry& t) {
         FrmMassID3TagEditor& w = t.massEditor();
         emit w.List3->filesDropped(t.offered("mp3"));
         return w.List2->items();
     }},
    {"MassEditorAddFiles", "mp3",
     [](ListEntry& t) {
         FrmMassID3TagEditor& w = t.massEditor();
         t.choose(t.offered("mp3"));
         w.mnu(QStringLiteral("mnuAddMusicFiles")).click();
         return w.List2->items();
     }},
    {"MassEditorAddDirectory", "mp3",
     [](ListEntry& t) {
         FrmMassID3TagEditor& w = t.massEditor();
         t.pick(t.folder());
         w.mnu(QStringLiteral("mnuAddDirectoryofMusic")).click();
         return w.List2->items();
     }},
    {"VideoDrop", "avi",
     [](ListEntry& t) {
         FrmVideoPlayer& w = t.video();
         emit w.List2->filesDropped(t.offered("avi"));
         return w.List1->items();
     }},
    {"VideoAddFiles", "avi",
     [](ListEntry& t) {
         FrmVideoPlayer& w = t.video();
         t.choose(t.offered("avi"));
         w.mnu(QStringLiteral("mnuAddFilesToPlaylist")).click();
         return w.List1->items();
     }},
    {"VideoAddDirectory", "avi",
     [](ListEntry& t) {
         FrmVideoPlayer& w = t.video();
         t.pick(t.folder());
         w.mnu(QStringLiteral("mnuAddDirectory")).click();
         return w.List1->items();
     }},
    {"PlaylistBuildAddFiles", "mp3",
     [](ListEntry& t) {
         FrmPlaylistBuild creator;
         t.choose(t.offered("mp3"));
         creator.Command1_Click();
         return creator.List2->items();
     }},
    {"PlaylistBuildAddDirectory", "mp3",
     [](ListEntry& t) {
         FrmPlaylistBuild creator;
         t.pick(t.folder());
         creator.Command2_Click();
         return creator.List2->items();
     }},
};

class UnaddablePaths : public ListEntry, public testing::WithParamInterface<EntryCase> {};

// A path with a line break or too long is passed over as a file the entry does not take:
// silently, while the plain file beside it still comes in.
TEST_P(UnaddablePaths, NeverEnterAndTheOthersStillDo)
{
    ASSERT_TRUE(start());
    makeFiles();
    ASSERT_TRUE(paths().items().isEmpty());

    const QStringList entries = GetParam().enter(*this);

    EXPECT_EQ(entries, QStringList{plain(GetParam().ext)});
    EXPECT_TRUE(dialogs().messages.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryEntryPoint, UnaddablePaths, testing::ValuesIn(EntryCases),
                         testsupport::RowName{});

TEST_F(ListEntry, SongsFromTheCommandLineComeBackAfterExitAndRestartWithoutBogusRows)
{
    makeFiles();
    ASSERT_TRUE(start(files("mp3")));
    EXPECT_EQ(paths().items(), QStringList{plain("mp3")});
    EXPECT_TRUE(app::program().MusicFilesFromCommandLine);
    main().mnu(QStringLiteral("mnuExit")).click();
    loader.reset();
    FrmSettingsLoader::Unload_Long_Lived_Windows();

    ASSERT_TRUE(start());

    EXPECT_EQ(paths().items(), QStringList{plain("mp3")});
    EXPECT_EQ(names().items(), QStringList{QStringLiteral("Kay - Rain")});
}

TEST_F(ListEntry, ACommandLineOfOnlyUnaddableSongsCountsAsNoSongs)
{
    makeFiles();
    ASSERT_TRUE(start(files("mp3").mid(0, 2) << tooLong("mp3")));

    EXPECT_TRUE(paths().items().isEmpty());
    EXPECT_FALSE(app::program().MusicFilesFromCommandLine);
}

// A playlist file made of two joined with cat (each starting with a byte-order mark) and a line
// far longer than any path between them, opened from the command line or the menu.
struct PlaylistFileCase {
    const char* name;
    std::function<void(ListEntry&, const QString&)> open;
};
TABLE_ROW_PRINTS_ITS_NAME(PlaylistFileCase)

const PlaylistFileCase PlaylistFileCases[] = {
    {"CommandLine", [](ListEntry& t, const QString& list) { ASSERT_TRUE(t.start({list})); }},
    {"OpenPlaylist",
     [](ListEntry& t, const QString& list) {
         ASSERT_TRUE(t.start());
         t.choose({list});
         t.main().mnu(QStringLiteral("mnuOpenPlaylist")).click();
     }},
};

class JoinedPlaylistFile : public ListEntry, public testing::WithParamInterface<PlaylistFileCase> {};

TEST_P(JoinedPlaylistFile, GivesItsSongsOnlyNowAndAfterRestart)
{
    const QString first = song(QStringLiteral("first.mp3"), QStringLiteral("Rain"), QStringLiteral("Kay"));
    const QString second = song(QStringLiteral("second.mp3"), QStringLiteral("Snow"), QStringLiteral("Lee"));
    const QByteArray bom = "\xEF\xBB\xBF";
    const QString list = tempPath(QStringLiteral("joined.plf"));
    ASSERT_TRUE(writeBytes(list, bom + first.toUtf8() + "\r\n" + QByteArray(8 << 20, 'x') + "\r\n" + bom
                                     + second.toUtf8() + "\r\n"));

    GetParam().open(*this, list);

    EXPECT_EQ(paths().items(), (QStringList{first, second}));
    EXPECT_EQ(names().items(), (QStringList{QStringLiteral("Kay - Rain"), QStringLiteral("Lee - Snow")}));
    main().mnu(QStringLiteral("mnuExit")).click();
    loader.reset();
    FrmSettingsLoader::Unload_Long_Lived_Windows();

    ASSERT_TRUE(start());

    EXPECT_EQ(paths().items(), (QStringList{first, second}));
}

INSTANTIATE_TEST_SUITE_P(EveryWayToOpen, JoinedPlaylistFile, testing::ValuesIn(PlaylistFileCases),
                         testsupport::RowName{});

// Remove All Duplicate Filenames in every window that has it: the first row of each path stays,
// and paths that differ only in letter case are two files.
struct DuplicateCase {
    const char* name;
    // Puts the rows into the window's path list, runs the command, and gives the path list.
    std::function<QStringList(ListEntry&, const QStringList&)> run;
};
TABLE_ROW_PRINTS_ITS_NAME(DuplicateCase)

const DuplicateCase DuplicateCases[] = {
    {"Playlist",
     [](ListEntry& t, const QStringList& rows) {
         t.paths().setItems(rows);
         t.main().ScanPlaylist();
         t.main().mnu(QStringLiteral("mnuRemoveAllDuplicateFilenames")).click();
         return t.paths().items();
     }},
    {"Mood",
     [](ListEntry& t, const QStringList& rows) {
         FrmVibrasort& w = t.mood();
         w.List2->setItems(rows);
         w.List4->Clear();
         w.ScanPlaylist();
         w.mnu(QStringLiteral("mnuRemoveAllDuplicateFilenames")).click();
         return w.List2->items();
     }},
    {"Library",
     [](ListEntry& t, const QStringList& rows) {
         FrmMediaLibrary& w = t.library();
         w.lstMusicList->setItems(rows);
         w.SortMusic();
         w.mnu(QStringLiteral("mnuRemoveAllDuplicateFilenames")).click();
         return w.lstMusicList->items();
     }},
    {"Video",
     [](ListEntry& t, const QStringList& rows) {
         FrmVideoPlayer& w = t.video();
         w.List1->setItems(rows);
         w.Sort_Short_Filenames();
         w.mnu(QStringLiteral("mnuRemoveAllDuplicateFilenames")).click();
         return w.List1->items();
     }},
};

class DuplicatePaths : public ListEntry, public testing::WithParamInterface<DuplicateCase> {};

TEST_P(DuplicatePaths, DifferInLetterCaseAndBothStay)
{
    ASSERT_TRUE(start());
    QStringList songs;
    for (const char* name : {"A.mp3", "B.mp3", "a.mp3", "C.mp3"})
        songs << song(QString::fromLatin1(name), QStringLiteral("t"), QString::fromLatin1(name).left(1));
    const QString &a = songs[0], &b = songs[1], &lowerA = songs[2], &c = songs[3];

    const QStringList after = GetParam().run(*this, {a, b, lowerA, c, b, a});

    EXPECT_EQ(after, (QStringList{a, b, lowerA, c}));
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, DuplicatePaths, testing::ValuesIn(DuplicateCases),
                         testsupport::RowName{});

}  // namespace
