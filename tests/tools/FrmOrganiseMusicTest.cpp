// Organise music: copying and moving one artist's songs out of the playing playlist, with every
// source kept unless its own copy is in place, and the window's openers and refusals.

#include "playlists/PlaylistFixture.h"

#include "app/WindowRegistry.h"
#include "common/modCodingPlatform.h"
#include "platform/MediaControl.h"
#include "tools/FrmOrganiseMusic.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// Fixture that makes a fresh "dest" folder and stores it as the organiser's default path. It keeps
// the window under test in a QPointer, so a window that has already been destroyed reads as null
// at teardown.
class FrmOrganiseMusicTest : public testing_support::PlaylistEnv {
protected:
    void SetUp() override
    {
        PlaylistEnv::SetUp();
        QDir().mkpath(tempPath("dest"));
        // The folder exists before the setting names it. The opener test expects the menu-opened
        // window's Dir1Path to equal this path exactly.
        settings().set("OrganiseMusic", "DefaultPath", tempPath("dest"));
    }
    void TearDown() override
    {
        // Clears any modal runner a test installed, so a lambda holding an ended test's locals is
        // never called again.
        modCodingPlatform::setModalRunner({});
        // QPointer is null once the window has been destroyed, and deleting a null pointer does
        // nothing. This covers windows closed or deleted inside a test.
        delete window.data();
        // Runs last, after the window built over the base's playlist and settings is gone.
        PlaylistEnv::TearDown();
    }

    // The playlist holds these songs; then the window opens on them.
    void open(const QStringList& songs)
    {
        // The rows are set before the window is constructed, and the same list is passed for both
        // arguments.
        setRows(songs, songs);
        window = new FrmOrganiseMusic;
    }

    // Defaults are copy (Check3 off) with no new playlist (Check1 off). Text1 is the new folder's
    // name under the chosen directory, and Command2_Click is Start.
    void start(const QString& folder, const QString& artist, bool move = false, bool newPlaylist = false)
    {
        window->Text1->setText(folder);
        window->Text3->setText(artist);
        window->Check3->setChecked(move);
        window->Check1->setChecked(newPlaylist);
        window->Command2_Click();
    }

    // List3 holds the file names that were copied. List2 (checked in the first test) holds their
    // full destination paths.
    QStringList copiedNames() const { return window->List3->items(); }
    QByteArray bytesOf(const QString& path) { return testing_support::readBytes(path); }

    QPointer<FrmOrganiseMusic> window;
};

TEST_F(FrmOrganiseMusicTest, CopiesTheArtistsSongsIntoTheNewFolderAndCanMakeThemThePlaylist)
{
    const QString a = song("a.mp3", "One", "Abba");
    const QString b = song("b.mp3", "Two", "Blur");
    // "ABBA" differs in case from the typed "abba" yet is copied, so the artist match ignores
    // case; "Blur" is left out.
    const QString c = song("c.mp3", "Three", "ABBA");
    open({a, b, c});
    // Copies into dest/Abba and asks for a new playlist, so the playlist is replaced by the
    // copies.
    start("Abba", "abba", false, true);

    const QString folder = tempPath("dest/Abba/");
    EXPECT_EQ(copiedNames(), (QStringList{"a.mp3", "c.mp3"}));
    EXPECT_EQ(window->List2->items(), (QStringList{folder + "a.mp3", folder + "c.mp3"}));
    EXPECT_EQ(bytesOf(folder + "a.mp3"), bytesOf(a));
    // Copying keeps every source, and the bytes at the destination match the source.
    EXPECT_TRUE(QFileInfo::exists(a) && QFileInfo::exists(c));
    EXPECT_EQ(paths().items(), (QStringList{folder + "a.mp3", folder + "c.mp3"}));
    // The playlist names keep each tag's own spelling of the artist, not the typed one.
    EXPECT_EQ(names().items(), (QStringList{"Abba - One", "ABBA - Three"}));
    EXPECT_TRUE(dialogs().messages.empty());
    // No temporary file is left behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // A blank around the typed artist matches nothing, and the existing folder is used again.
    start("Abba", " abba");
    // List3 held two names before this Start and is now empty, so each Start clears it rather than
    // adding to it.
    EXPECT_TRUE(copiedNames().isEmpty());
}

TEST_F(FrmOrganiseMusicTest, MovingDeletesOnlySourcesWhoseOwnCopyIsInPlace)
{
    // Two songs share the file name same.mp3. Only the first is copied (its bytes are checked),
    // and the second keeps its source.
    const QString first = song("x/same.mp3", "First", "Cure");
    const QString second = song("y/same.mp3", "Second", "Cure");
    const QString loaded = song("loaded.mp3", "Playing", "Cure");
    const QString fine = song("fine.mp3", "Fine", "Cure");
    const QString broken = song("broken.mp3", "Broken", "Cure");
    const QByteArray firstBytes = bytesOf(first);
    // A folder standing where a copy would go: that copy fails.
    QDir().mkpath(tempPath("dest/Cure/broken.mp3"));
    // The player must exist, since the next line loads a song into it.
    ASSERT_TRUE(main->App_Player1);
    // The loaded song is still copied but its source is not deleted, even when moving.
    main->App_Player1->setFileName(loaded);
    open({first, second, loaded, fine, broken});
    // Move with a new playlist: sources whose copy is in place are deleted.
    start("Cure", "Cure", true, true);

    const QString folder = tempPath("dest/Cure/");
    // broken.mp3 is missing because a folder of that name blocks its copy, and the second same.mp3
    // is missing as a repeated name.
    EXPECT_EQ(copiedNames(), (QStringList{"same.mp3", "loaded.mp3", "fine.mp3"}));
    EXPECT_EQ(bytesOf(folder + "same.mp3"), firstBytes);
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_TRUE(QFileInfo::exists(second)) << "the second song of one name is not copied, so it stays";
    EXPECT_TRUE(QFileInfo::exists(loaded)) << "a song the player has loaded stays";
    EXPECT_FALSE(QFileInfo::exists(fine));
    EXPECT_TRUE(QFileInfo::exists(broken)) << "a failed copy keeps its source";
    EXPECT_EQ(paths().items(), (QStringList{folder + "same.mp3", folder + "loaded.mp3", folder + "fine.mp3"}));
    // All failures are reported in one message, not one per song.
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages.front().title, "Copying Files Error");
    // The count is 2: the second same.mp3 and broken.mp3. The loaded song was copied, so it is not
    // counted.
    EXPECT_TRUE(dialogs().messages.front().text.contains("2 of the songs"));
}

TEST_F(FrmOrganiseMusicTest, ADestinationThatIsTheSourceItselfDeletesNothing)
{
    const QString a = song("a.mp3", "One", "Dido");
    const QByteArray before = bytesOf(a);
    open({a});
    // With the chosen directory at the temp root and the folder "songs", the target is the folder
    // a.mp3 already lives in.
    ASSERT_TRUE(window->setDir1Path(tempPath("")));
    start("songs", "Dido", true, true);
    // Nothing counts as copied and the source bytes are unchanged, so moving deleted nothing.
    EXPECT_TRUE(copiedNames().isEmpty());
    EXPECT_EQ(bytesOf(a), before);
    // With a new playlist asked for and no copies, the playlist ends up empty.
    EXPECT_TRUE(paths().items().isEmpty());
    ASSERT_EQ(dialogs().messages.size(), 1u);
    // The one song that could not be copied is counted.
    EXPECT_TRUE(dialogs().messages.front().text.contains("1 of the songs"));
}

TEST_F(FrmOrganiseMusicTest, ANameAlreadyTakenInTheFolderKeepsItsFileAndTheSongStays)
{
    // What lies in the new folder under a song's name before Start: it is never replaced, and a
    // song that could not be copied keeps its source even when moving.
    const struct {
        const char* name;
        bool songItselfInPlace;  // the first song already lies in the folder (else an older file)
    } cases[] = {
        {"the first song itself", true},
        {"an older file", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder under dest, named from its flag, so the two runs share no
        // files.
        const QString folder = tempPath(QStringLiteral("dest/Eels %1/").arg(c.songItselfInPlace));
        QDir().mkpath(folder);
        const QString inPlace = folder + "a.mp3";
        // In the first case the file in place is itself a song, and it is also put at the head of
        // the playlist (see the prepend below).
        if (c.songItselfInPlace)
            testing_support::writeBytes(inPlace, bytesOf(song("a.mp3", "Here", "Eels")));
        else
            testing_support::writeBytes(inPlace, "older");
        const QByteArray inPlaceBytes = bytesOf(inPlace);
        // A song elsewhere with the same file name, which would land on the occupied name.
        const QString elsewhere = song(QStringLiteral("other %1/a.mp3").arg(c.songItselfInPlace), "Elsewhere", "Eels");
        const QByteArray elsewhereBytes = bytesOf(elsewhere);
        QStringList songs{elsewhere};
        if (c.songItselfInPlace)
            songs.prepend(inPlace);
        open(songs);
        // chopped(1) drops the trailing "/", so Get_File_Name yields the folder's own name, which
        // Start reads relative to dest.
        start(modCodingPlatform::Get_File_Name(folder.chopped(1)), "Eels", true, true);

        // The file in place and the other source both keep their bytes, although the move was
        // asked for.
        EXPECT_EQ(bytesOf(inPlace), inPlaceBytes);
        EXPECT_EQ(bytesOf(elsewhere), elsewhereBytes);
        EXPECT_TRUE(copiedNames().isEmpty());
        EXPECT_EQ(dialogs().messages.size(), 1u);
        // The count equals the songs listed: 2 in the first case, 1 in the second. The empty check
        // keeps front() from being called on an empty list.
        EXPECT_TRUE(!dialogs().messages.empty()
                    && dialogs().messages.front().text.contains(QStringLiteral("%1 of the songs").arg(songs.size())));
        // Messages and the window are cleared per case, so the next open() starts fresh and the
        // counts stay per case.
        dialogs().messages.clear();
        delete window.data();
    }
}

TEST_F(FrmOrganiseMusicTest, ACopyKeepsTheSourcesPermissions)
{
    using P = QFileDevice;
    // The owner's, group's and others' bits (the "user" ones say what this process may do).
    const auto bitsOf = [](const QString& path) {
        // With the user bits masked, each case compares only the owner, group and other bits it
        // set.
        return QFile::permissions(path) & ~(P::ReadUser | P::WriteUser | P::ExeUser);
    };
    const struct {
        const char* name;
        QFileDevice::Permissions permissions;
    } cases[] = {
        {"readable by all", P::ReadOwner | P::WriteOwner | P::ReadGroup | P::ReadOther},
        {"read-only", P::ReadOwner | P::ReadGroup | P::ReadOther},
        {"private", P::ReadOwner | P::WriteOwner},
    };
    QStringList songs;
    for (const auto& c : cases) {
        const QString path = song(QStringLiteral("%1.mp3").arg(c.name), c.name, "Feist");
        // The asserts stop the test if the file system will not take or report these bits, rather
        // than blaming the copy.
        ASSERT_TRUE(QFile::setPermissions(path, c.permissions));
        ASSERT_EQ(bitsOf(path), c.permissions);
        songs << path;
    }
    open(songs);
    // Moves with no new playlist. The copies are checked under dest/Feist with the same names.
    start("Feist", "Feist", true);
    for (const auto& c : cases) {
        const QString copy = tempPath(QStringLiteral("dest/Feist/%1.mp3").arg(c.name));
        // Asserted first, since a missing copy has no permissions to compare.
        ASSERT_TRUE(QFileInfo::exists(copy)) << c.name;
        EXPECT_EQ(bitsOf(copy), c.permissions) << c.name;
    }
}

TEST_F(FrmOrganiseMusicTest, RefusalsChangeNothing)
{
    const QString advice = "This function will not be proformed.";
    open({song("a.mp3", "One", "Abba")});
    struct Case {
        QString folder;
        QString artist;
        QString expected;
    };
    const QString noName = message("Direcotory Creation Error",
                                   "It has been detected that you have not entered a directory name to be created in "
                                   "the speicified location.",
                                   advice);
    const QString badName = message("Direcotory Creation Error",
                                    "It has been detected that the directory name entered cannot be used as a "
                                    "directory name.",
                                    advice);
    // An empty folder gets its own message. Blanks, ".", "..", "../up" and "a/b" all get the
    // bad-name message. An empty artist is refused last.
    const Case cases[] = {
        {"", "Abba", noName},
        {"  ", "Abba", badName},
        {".", "Abba", badName},
        {"..", "Abba", badName},
        {"../up", "Abba", badName},
        {"a/b", "Abba", badName},
        {"Abba", "", message("Artist Name Error",
                             "It has been detected that you have not entered an Artist name to scan the playlist for.",
                             advice)},
    };
    for (const Case& c : cases) {
        // Moving is on, so any refusal that went ahead anyway would delete the source.
        start(c.folder, c.artist, true);
        // Each case must give exactly its own message, and the folder text names the failing case.
        EXPECT_EQ(takeMessage(), c.expected) << c.folder.toStdString();
    }
    // No refusal made anything under dest.
    EXPECT_TRUE(QDir(tempPath("dest")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    // "../up" did not create a folder beside dest.
    EXPECT_FALSE(QFileInfo::exists(tempPath("up")));
}

TEST_F(FrmOrganiseMusicTest, MoveByArtistNamesTheFolderSafelyInsideTheChosenOne)
{
    const QString acdc = song("acdc.mp3", "Back", "AC/DC");
    const QString sneaky = song("up.mp3", "Up", "../../x");
    // Both songs are set as the playlist's rows.
    setRows({acdc, sneaky}, {acdc, sneaky});
    for (const QString& path : {acdc, sneaky}) {
        // Selects this song's row, since move-by-artist works from the selected song.
        paths().setListIndex(paths().items().indexOf(path));
        QString folderText;
        // Stands in for the modal run of the organiser. It records the folder name the menu
        // proposed and presses Start.
        modCodingPlatform::setModalRunner([&folderText](QWidget& shown) {
            auto& organiser = static_cast<FrmOrganiseMusic&>(shown);
            folderText = organiser.Text1->text();
            organiser.Command2_Click();
        });
        main->mnu("mnuMoveMusicByArtist").click();
        // Once the modal window has returned, the organise toggle is not left checked.
        EXPECT_FALSE(main->mnu("mnuOrganiseMusic").Checked());
        // The song's copy lies in the proposed folder directly under dest.
        EXPECT_TRUE(QFileInfo::exists(tempPath("dest/") + folderText + "/" + QFileInfo(path).fileName()))
            << folderText.toStdString();
    }
    QStringList made = QDir(tempPath("dest")).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    made.sort();
    // "/" becomes "_": "AC/DC" gives "AC_DC" and "../../x" gives ".._.._x". Each stays one level
    // inside dest.
    EXPECT_EQ(made, (QStringList{".._.._x", "AC_DC"}));
    // Nothing was written above dest through the "../" in the tag.
    EXPECT_FALSE(QFileInfo::exists(tempPath("x")));
}

TEST_F(FrmOrganiseMusicTest, ADriveThatCannotBeReadIsSaidAndThePreviousOneComesBack)
{
    open({song("a.mp3", "One", "Abba")});
    const QString before = window->Drive1Drive();
    // Choosing a drive that does not exist is refused with a message.
    window->setDrive1Drive(tempPath("no-such-drive"));
    // The message names the chosen drive path upper-cased.
    EXPECT_EQ(takeMessage(), message("Accessing Drive Error",
                                     "There was an error accessing data on the disk drive that you selected.",
                                     "Please insert a disc into the " + tempPath("no-such-drive").toUpper()
                                         + " drive before continuing."));
    // The drive reverts to the one before the change.
    EXPECT_EQ(window->Drive1Drive(), before);
    // The directory view stays at the data folder's absolute path.
    EXPECT_EQ(window->Dir1Path(), QDir(dataPath("")).absolutePath());
}

TEST_F(FrmOrganiseMusicTest, OpenersRefuseAnEmptyPlaylistAndTheToggleKeepsItsMark)
{
    // With an empty playlist, both menu items refuse with the same message.
    main->mnu("mnuOrganiseMusic").click();
    EXPECT_EQ(takeMessage(), message("Playlist Error", "There are currently no music files available in the list.",
                                     "This function will not be proformed."));
    main->mnu("mnuMoveMusicByArtist").click();
    EXPECT_EQ(takeMessage(), message("Playlist Error", "There are currently no music files available in the list.",
                                     "This function will not be proformed."));
    const QString a = song("a.mp3", "One", "Abba");
    setRows({a}, {a});
    // A song is present but no row is selected, so move-by-artist refuses for a different reason.
    main->mnu("mnuMoveMusicByArtist").click();
    EXPECT_EQ(takeMessage(), message("Playlist Error", "It has been detected that you have not selected a music filename.",
                                     "Please select a music filename before continuing."));

    main->mnu("mnuOrganiseMusic").click();
    // Opening organise checks its menu item, and the window can then be found in the registry
    // under "FrmOrganiseMusic".
    EXPECT_TRUE(main->mnu("mnuOrganiseMusic").Checked());
    window = app::windows().get<FrmOrganiseMusic>("FrmOrganiseMusic");
    ASSERT_TRUE(window);
    // List1 shows the playlist's paths, and the directory starts at the DefaultPath setting.
    EXPECT_EQ(window->List1->items(), QStringList{a});
    EXPECT_EQ(window->Dir1Path(), tempPath("dest"));
    // Move fills the open window instead of opening another.
    paths().setListIndex(0);
    // With a window already open, move-by-artist only writes the selected song's artist into it.
    main->mnu("mnuMoveMusicByArtist").click();
    EXPECT_EQ(window->Text3->text(), "Abba");
    window->Check1->click();
    // The click is saved to settings at once, as "1", without waiting for Start or close.
    EXPECT_EQ(settings().get("OrganiseMusic", "CreateANewPlaylistAfterMovingFiles", ""), "1");
    window->close();
    // Closing clears the menu mark, and the DefaultPath setting is left as it was.
    EXPECT_FALSE(main->mnu("mnuOrganiseMusic").Checked());
    EXPECT_EQ(settings().get("OrganiseMusic", "DefaultPath", ""), tempPath("dest"));
}

}  // namespace
