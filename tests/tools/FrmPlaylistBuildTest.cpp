// The automatic playlist creator: gathering, the artist list and song view, the target folder,
// and Create's files and saved-playlist records.

#include "playlists/PlaylistFixture.h"

#include "common/ListFile.h"
#include "common/modCodingPlatform.h"
#include "tools/FrmCreateDir.h"
#include "tools/FrmPlaylistBuild.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Fixture that builds a new FrmPlaylistBuild for each test and destroys it at teardown, after the
// modal runner is cleared.
class FrmPlaylistBuildTest : public testing_support::PlaylistEnv {
protected:
    void SetUp() override
    {
        PlaylistEnv::SetUp();
        creator = std::make_unique<FrmPlaylistBuild>();
    }
    void TearDown() override
    {
        modCodingPlatform::setModalRunner({});
        creator.reset();
        PlaylistEnv::TearDown();
    }

    // Makes the folder "name" under location through "Add Directory".
    void makeFolder(const QString& location, const QString& name)
    {
        // Text1 is the location. Command5 is "Add Directory", which shows FrmCreateDir modally,
        // and the runner types the name and presses its Command2.
        creator->Text1->setText(location);
        modCodingPlatform::setModalRunner([name](QWidget& window) {
            auto& dialog = static_cast<FrmCreateDir&>(window);
            dialog.Text1->setText(name);
            dialog.Command2_Click();
        });
        creator->Command5_Click();
        // Reset straight away, so later modal windows are not answered with this folder name.
        modCodingPlatform::setModalRunner({});
    }

    void gather(const QStringList& paths)
    {
        // Queues the file-open dialog's answer before Command1 asks for files.
        dialogs().openAnswers.push_back(paths);
        creator->Command1_Click();
    }

    // Saved-playlist records are numbered from 1, with one name key and one location key per
    // number.
    QString nameOf(int n) { return settings().get("PlaylistBookmarks", QStringLiteral("BookmarkName%1").arg(n), {}); }
    QString locationOf(int n)
    {
        return settings().get("PlaylistBookmarks", QStringLiteral("BookmarkLocation%1").arg(n), {});
    }
    QStringList entriesOf(const QString& path)
    {
        QStringList entries;
        listfile::load(path, entries);
        return entries;
    }

    std::unique_ptr<FrmPlaylistBuild> creator;
};

TEST_F(FrmPlaylistBuildTest, ArtistsAreListedOnceAndTheSongViewShowsTheSelectedOnesSongs)
{
    const QString a1 = song("a1.mp3", "One", "Abba");
    // An empty title shows later as "(No Title In Tag) - Tag Not Complete".
    const QString b1 = song("b1.mp3", "", "Blur");
    const QString a2 = song("a2.mp3", "Two", "ABBA");
    // The .wav holds only "RIFF" and appears under no artist.
    const QString wav = tempPath("songs/c.wav");
    testing_support::writeBytes(wav, "RIFF");
    // a1 is given twice, and both copies are kept in the artist's songs.
    gather({a1, b1, a2, wav, a1});

    // Artists are listed once regardless of case, under the first spelling met ("Abba", not
    // "ABBA"), and none is selected.
    EXPECT_EQ(creator->List1->items(), (QStringList{"Abba", "Blur"}));
    EXPECT_EQ(creator->List1->ListIndex(), -1);
    creator->List1->setListIndex(0);
    // Selecting Abba lists its paths in gathered order, repeats included, and the song view's
    // selection ends on the last row, 2.
    EXPECT_EQ(creator->List3->items(), (QStringList{a1, a2, a1}));
    EXPECT_EQ(creator->List4->items(), (QStringList{"Abba - One", "ABBA - Two", "Abba - One"}));
    EXPECT_EQ(creator->List4->ListIndex(), 2);
    creator->List1->setListIndex(1);
    EXPECT_EQ(creator->List4->items(), QStringList{"Blur - (No Title In Tag) - Tag Not Complete"});
}

TEST_F(FrmPlaylistBuildTest, PlusDirGathersTheFoldersMpegFilesAndACancelledPickerGathersNothing)
{
    song("x.mp1", "T1", "Cure");
    song("y.mp3", "T2", "Cure");
    song("z.mp2", "T3", "Dido");
    // An empty answer stands for a cancelled folder picker, and nothing is gathered.
    dialogs().folderAnswers.push_back(QString());
    creator->Command2_Click();
    EXPECT_EQ(creator->List2->ListCount(), 0);

    dialogs().folderAnswers.push_back(tempPath("songs"));
    creator->Command2_Click();
    // The expected order here is .mp3, then .mp2, then .mp1, not by file name.
    EXPECT_EQ(creator->List2->items(),
              (QStringList{tempPath("songs/y.mp3"), tempPath("songs/z.mp2"), tempPath("songs/x.mp1")}));
    EXPECT_EQ(creator->List1->items(), (QStringList{"Cure", "Dido"}));
}

TEST_F(FrmPlaylistBuildTest, TheFolderCountsAsMadeOnlyWhenItExists)
{
    // A file named "taken" stops a folder of that name from being made.
    testing_support::writeBytes(tempPath("taken"), "a file");
    const struct {
        const char* name;
        QString location;
        QString folder;
    } cannotBeMade[] = {
        {"location missing", tempPath("missing/deeper"), "Lists"},
        {"a file of that name", tempPath(""), "taken"},
        {"two levels", tempPath(""), "new/Lists"},
    };
    // Each failure leaves IsDirectoryCreated false and Text1 unchanged, and gives the same
    // message. "new/Lists" fails because "new" does not exist.
    for (const auto& c : cannotBeMade) {
        makeFolder(c.location, c.folder);
        EXPECT_FALSE(creator->IsDirectoryCreated) << c.name;
        EXPECT_EQ(creator->Text1->text(), c.location) << c.name;
        EXPECT_EQ(takeMessage(), message("Directory Creating Error",
                                         "It has been detected that the directory could not be created in the "
                                         "selected location.",
                                         "This function will not be proformed."))
            << c.name;
    }

    makeFolder(tempPath(""), "Lists");
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_TRUE(creator->IsDirectoryCreated);
    // On success Text1 becomes the new folder with a trailing "/".
    EXPECT_EQ(creator->Text1->text(), tempPath("Lists/"));
    EXPECT_TRUE(QFileInfo(tempPath("Lists")).isDir());

    // A new location is no longer the folder made.
    dialogs().folderAnswers.push_back(tempPath("songs"));
    // Command3 picks a new location, which clears the made-folder flag.
    creator->Command3_Click();
    EXPECT_FALSE(creator->IsDirectoryCreated);

    // An empty name gets its own message.
    makeFolder(tempPath(""), "");
    EXPECT_EQ(takeMessage(), message("Directory Creating Error",
                                     "It has been detected that you have not entered a directory name.",
                                     "This function will not be proformed."));
}

TEST_F(FrmPlaylistBuildTest, CreateRefusesWithoutSongsLocationOrFolder)
{
    const QString advice = QStringLiteral("This function will not be proformed.");
    // Command8 is Create. Its refusals are checked in order: no songs, then no location, then no
    // folder made.
    creator->Command8_Click();
    EXPECT_EQ(takeMessage(), message("Playlist Error", "There are currently no music files available in the list.", advice));
    gather({song("a.mp3", "A", "Abba")});
    creator->Command8_Click();
    EXPECT_EQ(takeMessage(), message("Playlist Error",
                                     "It has been detected that you have not entered a location and directory that the "
                                     "playlists will be created in.",
                                     advice));
    creator->Text1->setText(tempPath(""));
    creator->Command8_Click();
    EXPECT_EQ(takeMessage(),
              message("Playlist Error", "It has been detected that a directory has not been created.", advice));
    // None of the refusals wrote a playlist file.
    EXPECT_TRUE(QDir(tempPath("")).entryList({"*.plf"}).isEmpty());
}

TEST_F(FrmPlaylistBuildTest, TagNamesBecomeSafeFileNamesInsideTheFolderAndRecordsKeepTheRealArtist)
{
    const QString acdc = song("1.mp3", "Back", "AC/DC");
    const QString acdc2 = song("2.mp3", "High", "ac/dc");
    const QString sneaky = song("3.mp3", "Up", "../../x");
    const QString lookalike = song("4.mp3", "Same", "AC_DC");
    // "AC/DC" and "ac/dc" group as one artist. "AC_DC" becomes the same file name once "/" is
    // replaced, so it is written as "AC_DC (2)".
    gather({acdc, sneaky, acdc2, lookalike});
    makeFolder(tempPath(""), "Lists");
    creator->Command8_Click();

    const QString folder = tempPath("Lists/");
    QStringList written = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    written.sort();
    EXPECT_EQ(written, (QStringList{".._.._x Playlist.plf", "AC_DC (2) Playlist.plf", "AC_DC Playlist.plf"}));
    EXPECT_EQ(entriesOf(folder + "AC_DC Playlist.plf"), (QStringList{acdc, acdc2}));
    EXPECT_EQ(entriesOf(folder + "AC_DC (2) Playlist.plf"), QStringList{lookalike});
    // "../../x" is written as ".._.._x" inside Lists, never above it.
    EXPECT_FALSE(QFileInfo::exists(tempPath("x Playlist.plf")));
    // The records keep the tag's artist; only the file names are changed.
    EXPECT_EQ(nameOf(1), "AC/DC Playlist");
    EXPECT_EQ(locationOf(1), folder + "AC_DC Playlist.plf");
    EXPECT_EQ(nameOf(2), "../../x Playlist");
    EXPECT_EQ(locationOf(2), folder + ".._.._x Playlist.plf");
    EXPECT_EQ(nameOf(3), "AC_DC Playlist");
    // The list shows the last artist's songs; the saved playlists appear when the creator closes.
    EXPECT_EQ(creator->List1->ListIndex(), 2);
    EXPECT_EQ(creator->List3->items(), QStringList{lookalike});
    // The bar's list stays empty until Command7 closes the creator, and then it shows the three
    // records.
    EXPECT_EQ(bar().ListCount(), 0);
    creator->Command7->click();
    EXPECT_EQ(bar().items(), (QStringList{"AC/DC Playlist", "../../x Playlist", "AC_DC Playlist"}));
}

TEST_F(FrmPlaylistBuildTest, RecordsFollowTheStoredOnesPastTheCountAndOnlyForFilesWritten)
{
    // The count says 2 while records 1 to 3 exist. Record 3 is kept, and new records start at 4.
    settings().set("Settings", "PlaylistBookmarksCount", "2");
    for (int n = 1; n <= 3; ++n) {
        settings().set("PlaylistBookmarks", QStringLiteral("BookmarkName%1").arg(n), QStringLiteral("Old %1").arg(n));
        settings().set("PlaylistBookmarks", QStringLiteral("BookmarkLocation%1").arg(n), QStringLiteral("/old/%1.plf").arg(n));
    }
    gather({song("a.mp3", "A", "Abba"), song("f.mp3", "F", "Fail"), song("c.mp3", "C", "Cure")});
    makeFolder(tempPath(""), "Lists");
    // A folder in the way: that playlist file cannot be written.
    QDir().mkpath(tempPath("Lists/Fail Playlist.plf"));
    creator->Command8_Click();

    EXPECT_EQ(nameOf(3), "Old 3");
    EXPECT_EQ(nameOf(4), "Abba Playlist");
    EXPECT_EQ(nameOf(5), "Cure Playlist");
    EXPECT_EQ(locationOf(5), tempPath("Lists/Cure Playlist.plf"));
    EXPECT_EQ(nameOf(6), "");
    EXPECT_TRUE(dialogs().messages.empty());

    // A second Create before closing numbers on after the first one's records.
    creator->Command8_Click();
    EXPECT_EQ(nameOf(4), "Abba Playlist");
    EXPECT_EQ(nameOf(6), "Abba Playlist");
    EXPECT_EQ(nameOf(7), "Cure Playlist");

    // Without the check box only the files are written.
    creator->Check1->setChecked(false);
    QFile::remove(tempPath("Lists/Abba Playlist.plf"));
    creator->Command8_Click();
    EXPECT_TRUE(QFileInfo::exists(tempPath("Lists/Abba Playlist.plf")));
    EXPECT_EQ(nameOf(8), "");
}

TEST_F(FrmPlaylistBuildTest, ResetEmptiesEverythingButTheCheckBox)
{
    gather({song("a.mp3", "A", "Abba")});
    makeFolder(tempPath(""), "Lists");
    creator->Check1->setChecked(false);
    // Command4 is Reset. It empties the lists and Text1, clears the made-folder flag and disables
    // Add Directory, while Check1 keeps its unchecked state.
    creator->Command4_Click();
    EXPECT_EQ(creator->List1->ListCount() + creator->List2->ListCount() + creator->List4->ListCount(), 0);
    EXPECT_TRUE(creator->Text1->text().isEmpty());
    EXPECT_FALSE(creator->IsDirectoryCreated);
    EXPECT_FALSE(creator->Command5->isEnabled());
    EXPECT_FALSE(creator->Check1->isChecked());
}

TEST_F(FrmPlaylistBuildTest, TheMainWindowsItemShowsTheCreatorModally)
{
    QString shown;
    // The runner records the title of the window shown modally instead of running it.
    modCodingPlatform::setModalRunner([&shown](QWidget& window) { shown = window.windowTitle(); });
    main->mnu("mnuGeneratePlaylistsFromArtists").click();
    EXPECT_EQ(shown, "Automatic Playlist Creator - Tonequill");
}

}  // namespace
