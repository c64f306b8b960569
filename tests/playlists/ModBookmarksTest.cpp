// Saved playlists: the records, the refresh of every saved-playlist list, the naming dialog,
// the reset, and opening one into the playing playlist.

#include "PlaylistFixture.h"

#include "common/ListFile.h"
#include "playlists/DefaultPlaylist.h"
#include "playlists/FrmAddPB.h"
#include "playlists/modBookmarks.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using platform::Answer;

// Fixture for saved playlists: it writes records into the "PlaylistBookmarks" settings section,
// reads them back and makes playlist files on disk.
class SavedPlaylists : public testing_support::PlaylistEnv {
protected:
    void TearDown() override
    {
        // Clears any modal runner a case installed, so later dialogs run the default way.
        FrmAddPB::setModalRunner({});
        PlaylistEnv::TearDown();
    }

    // Slot n is stored as a name and a location under two numbered keys.
    void record(int n, const QString& name, const QString& location)
    {
        settings().set("PlaylistBookmarks", QStringLiteral("BookmarkName%1").arg(n), name);
        settings().set("PlaylistBookmarks", QStringLiteral("BookmarkLocation%1").arg(n), location);
    }
    QString nameOf(int n) { return settings().get("PlaylistBookmarks", QStringLiteral("BookmarkName%1").arg(n), "<none>"); }
    QString locationOf(int n)
    {
        return settings().get("PlaylistBookmarks", QStringLiteral("BookmarkLocation%1").arg(n), "<none>");
    }

    // A playlist file of songs made on disk.
    QString playlistFile(const QString& name, const QStringList& songs)
    {
        const QString path = tempPath(name);
        EXPECT_TRUE(listfile::save(path, songs));
        return path;
    }

    // Reads the most recent message, or an empty string when none was shown.
    QString lastMessage() const { return dialogs().messages.empty() ? QString() : dialogs().messages.back().text; }
    QString lastTitle() const { return dialogs().messages.empty() ? QString() : dialogs().messages.back().title; }
};

using ModBookmarks = SavedPlaylists;
using FrmAddPBTest = SavedPlaylists;
using FrmMainWindowBookmarks = SavedPlaylists;

// Names are read from record 1 upward and stop at the first missing name or at
// PlaylistBookmarksCount, whichever comes first; a name is kept exactly as stored, spaces and
// comma included.
TEST_F(ModBookmarks, NamesRunFromRecordOneToTheFirstGapWithinTheSlotCount)
{
    record(1, "Rock", "/p/1.plf");
    record(2, "Jazz", "/p/2.plf");
    record(3, " Folk, old ", "/p/3.plf");
    modBookmarks::Load_Bookmark_Names(bar());
    EXPECT_EQ(bar().items(), (QStringList{"Rock", "Jazz", " Folk, old "}));

    app::program().PlaylistBookmarksCount = 2;
    modBookmarks::Load_Bookmark_Names(bar());
    EXPECT_EQ(bar().items(), (QStringList{"Rock", "Jazz"}));

    app::program().PlaylistBookmarksCount = 0;
    modBookmarks::Load_Bookmark_Names(bar());
    EXPECT_TRUE(bar().items().isEmpty());

    app::program().PlaylistBookmarksCount = 200;
    settings().remove("PlaylistBookmarks", "BookmarkName2");
    modBookmarks::Load_Bookmark_Names(bar());
    // Even with a count of 200, removing name 2 stops the list after "Rock", so record 3 is never
    // reached.
    EXPECT_EQ(bar().items(), QStringList{"Rock"}) << "a missing name hides the records after it";
}

TEST_F(ModBookmarks, RefreshReselectsTheLastUsedRowWithoutOpeningIt)
{
    const QString file = playlistFile("a.plf", {"/m/x.mp3"});
    for (int n = 1; n <= 3; ++n)
        record(n, QStringLiteral("List %1").arg(n), file);
    fakeRows(2);
    struct Case {
        const char* last;
        int row;
    };
    // A LastPlaylistUsed of "1" selects row 1; "7" is past the three rows and falls back to row 0;
    // any negative value leaves no row selected.
    const Case cases[] = {{"1", 1}, {"7", 0}, {"-1", -1}, {"-5", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        settings().set("Settings", "LastPlaylistUsed", c.last);
        modBookmarks::Refresh_Bookmark_Lists();
        EXPECT_EQ(bar().ListCount(), 3);
        EXPECT_EQ(bar().ListIndex(), c.row);
        EXPECT_TRUE(main->AllowBookmarkSelecting);
    }
    // Reselecting does not open a record, so the playlist keeps its two rows and the setting is
    // not rewritten.
    EXPECT_EQ(paths().ListCount(), 2) << "nothing was opened";
    EXPECT_EQ(settings().get("Settings", "LastPlaylistUsed", ""), "-5");
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(ModBookmarks, RefreshRefillsTheListsOfOpenWindowsThatJoined)
{
    record(1, "Rock", "/p/1.plf");
    rt::ListBox moodList;
    auto libraryList = std::make_unique<rt::ListBox>();
    // moodList joins twice and libraryList is destroyed after joining; the refresh must not touch
    // the destroyed list, and the doubled join must still leave one copy of each name.
    modBookmarks::joinRefresh(moodList);
    modBookmarks::joinRefresh(*libraryList);
    modBookmarks::joinRefresh(moodList);
    moodList.setItems({"old"});
    moodList.setListIndex(0);
    libraryList.reset();  // its window closed

    settings().set("Settings", "LastPlaylistUsed", "0");
    modBookmarks::Refresh_Bookmark_Lists();
    EXPECT_EQ(moodList.items(), QStringList{"Rock"});
    // Joined lists are refilled with no selection, while the bar takes the row from
    // LastPlaylistUsed.
    EXPECT_EQ(moodList.ListIndex(), -1) << "other windows' lists are left without a selection";
    EXPECT_EQ(bar().ListIndex(), 0);

    modBookmarks::leaveRefresh(moodList);
    record(2, "Jazz", "/p/2.plf");
    modBookmarks::Refresh_Bookmark_Lists();
    // After leaving, the list is no longer refilled and misses "Jazz".
    EXPECT_EQ(moodList.items(), QStringList{"Rock"});
}

TEST_F(ModBookmarks, BookmarkingOffersTheFirstRecordWithoutALocation)
{
    std::vector<std::pair<QString, QString>> opened;  // lblNum, lblLocation
    // Records the dialog's slot and location instead of running it modally.
    FrmAddPB::setModalRunner(
        [&](FrmAddPB& dialog) { opened.emplace_back(dialog.lblNum->text(), dialog.lblLocation->text()); });
    for (int n = 1; n <= 4; ++n)
        record(n, QStringLiteral("List %1").arg(n), QStringLiteral("/p/%1.plf").arg(n));

    // Declining the question opens no dialog and leaves exactly one message, the question itself.
    dialogs().answers = {Answer::No};
    modBookmarks::Bookmark_Playlist("/p/new.plf");
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(lastTitle(), "Bookmark Playlist");
    EXPECT_EQ(lastMessage(), "You can bookmark this playlist so that you can easily open it again via the Bookmarks "
                             "menu.\r\n\r\nWould you like to bookmark this playlist?\r\n");
    EXPECT_EQ(dialogs().messages.back().buttons, platform::Buttons::YesNo);
    EXPECT_EQ(dialogs().messages.back().icon, platform::Icon::Exclamation);

    // With no queued No, the dialog opens on slot 5, the first after the four used ones.
    modBookmarks::Bookmark_Playlist("/p/new.plf");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.back(), std::make_pair(QString("5"), QString("/p/new.plf")));

    // A name without a location is a free slot.
    settings().set("PlaylistBookmarks", "BookmarkLocation2", "");
    // Slot 2 now has a name but no location, so it counts as free ahead of slot 5.
    modBookmarks::Bookmark_Playlist("/p/new.plf");
    EXPECT_EQ(opened.back().first, "2");
}

TEST_F(ModBookmarks, NoFreeSlotIsReportedAndNoDialogOpens)
{
    int opened = 0;
    FrmAddPB::setModalRunner([&](FrmAddPB&) { ++opened; });
    app::program().PlaylistBookmarksCount = 2;
    record(1, "A", "/p/1.plf");
    record(2, "B", "/p/2.plf");
    modBookmarks::Bookmark_Playlist("/p/new.plf");
    app::program().PlaylistBookmarksCount = 0;
    // A count of zero leaves no slot at all, just as two full slots do.
    modBookmarks::Bookmark_Playlist("/p/new.plf");
    EXPECT_EQ(opened, 0);
    // Each call asks its question first and then reports the error, so the errors are the second
    // and fourth messages.
    ASSERT_EQ(dialogs().messages.size(), 4u);
    EXPECT_EQ(dialogs().messages[1].title, "Saving Bookmark Error");
    EXPECT_EQ(dialogs().messages[1].text,
              "Sorry, all of the bookmarks are being used.\r\n\r\nThis function will not be proformed\r\n");
    EXPECT_EQ(dialogs().messages[3].title, "Saving Bookmark Error");
}

TEST_F(ModBookmarks, ResetDeletesEveryRecordOnYesAndRefreshesEitherWay)
{
    for (int n = 1; n <= 3; ++n)
        record(n, QStringLiteral("List %1").arg(n), QStringLiteral("/p/%1.plf").arg(n));
    settings().set("Settings", "LastPlaylistUsed", "2");

    dialogs().answers = {Answer::No};
    // Declining keeps every record, but the bar is still refilled, reselecting row 2.
    modBookmarks::Reset_All_Playlists();
    EXPECT_EQ(bar().ListCount(), 3);
    EXPECT_EQ(bar().ListIndex(), 2);
    EXPECT_EQ(lastTitle(), "Playlists Reset Confirmation");

    dialogs().answers = {Answer::Yes};
    // Agreeing removes both keys of every record yet leaves LastPlaylistUsed at "2".
    modBookmarks::Reset_All_Playlists();
    EXPECT_EQ(bar().ListCount(), 0);
    EXPECT_EQ(bar().ListIndex(), -1);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(nameOf(n), "<none>");
        EXPECT_EQ(locationOf(n), "<none>");
    }
    EXPECT_EQ(settings().get("Settings", "LastPlaylistUsed", ""), "2");
}

TEST_F(FrmAddPBTest, AddRefusesAnEmptyNameOrACommaAndWritesNothing)
{
    FrmAddPB dialog;
    dialog.lblNum->setText("3");
    dialog.lblLocation->setText("/p/new.plf");
    EXPECT_EQ(dialog.windowTitle(), "Enter Playlist Name - Tonequill");
    EXPECT_FALSE(dialog.Command3->isEnabled());

    // An empty name is refused first; then a name containing a comma is refused with a different
    // text, and neither writes the slot.
    dialog.Command2->click();
    dialog.Text1->setText("Rock, Pop");
    dialog.Command2->click();
    ASSERT_EQ(dialogs().messages.size(), 2u);
    EXPECT_EQ(dialogs().messages[0].title, "Playlist Saving Error");
    EXPECT_EQ(dialogs().messages[0].text, "It has been detected that you have not entered a playlist name.\r\n\r\n"
                                          "This function will not be proformed.\r\n");
    EXPECT_EQ(dialogs().messages[1].text,
              "It has been detected that you have entered a character that is not supported.\r\n\r\n"
              "This function will not be proformed.\r\n");
    EXPECT_EQ(nameOf(3), "<none>");
    EXPECT_EQ(locationOf(3), "<none>");
}

TEST_F(FrmAddPBTest, AddWritesTheRecordAndReselectsTheLastUsedRow)
{
    record(1, "A", "/p/1.plf");
    record(2, "B", "/p/2.plf");
    settings().set("Settings", "LastPlaylistUsed", "1");
    fakeRows(3);
    FrmAddPB dialog;
    dialog.lblNum->setText("3");
    dialog.lblLocation->setText("/p/new.plf");
    dialog.Text1->setFocus();
    const QString name = QString(26, u'x');
    // The field takes at most 25 characters, so the 26th is dropped.
    dialog.Text1->insert(name);
    EXPECT_EQ(dialog.Text1->text(), QString(25, u'x')) << "a 26th character cannot be typed";
    // Saving writes the record, refreshes the bar with the new name and reselects row 1 from
    // LastPlaylistUsed, leaving the playing playlist's three rows alone.
    dialog.Command2->click();

    EXPECT_EQ(nameOf(3), QString(25, u'x'));
    EXPECT_EQ(locationOf(3), "/p/new.plf");
    EXPECT_EQ(bar().items(), (QStringList{"A", "B", QString(25, u'x')}));
    EXPECT_EQ(bar().ListIndex(), 1);
    EXPECT_EQ(paths().ListCount(), 3) << "the playing playlist stays";
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(FrmAddPBTest, EscapeClosesWithoutWriting)
{
    FrmAddPB dialog;
    dialog.lblNum->setText("1");
    dialog.lblLocation->setText("/p/new.plf");
    dialog.Text1->setText("Rock");
    dialog.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape in the name field rejects the dialog without writing the record.
    QApplication::sendEvent(dialog.Text1, &escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(nameOf(1), "<none>");
}

TEST_F(FrmMainWindowBookmarks, ClickingASavedPlaylistOpensItWithoutPlaying)
{
    const QString kay = song("kay.mp3", "Rain", "Kay");
    const QString ann = song("ann.mp3", "Snow", "Ann");
    record(1, "One", playlistFile("1.plf", {"/m/one.wav"}));
    record(2, "Two", playlistFile("2.plf", {"/m/two.wav"}));
    record(3, "Three", playlistFile("3.plf", {ann, kay, "/m/c.wav"}));
    modBookmarks::Load_Bookmark_Names(bar());
    fakeRows(5);
    paths().setListIndex(4);
    main->CurrentSongIndex = 4;

    // Selecting bar row 2 loads record 3's file into the playlist.
    bar().setListIndex(2);

    EXPECT_EQ(paths().items(), (QStringList{ann, kay, "/m/c.wav"}));
    // Tagged songs show as "Artist - Title"; an untagged file shows its file name.
    EXPECT_EQ(names().items(), (QStringList{"Ann - Snow", "Kay - Rain", "c.wav"}));
    EXPECT_EQ(paths().ListIndex(), 0);
    EXPECT_EQ(names().ListIndex(), 0);
    EXPECT_EQ(main->Label2->text(), "Snow");
    EXPECT_EQ(bar().ListIndex(), 2);
    // The selection moves to row 0 and Label2 takes that song's title, yet CurrentSongIndex keeps
    // 4.
    EXPECT_EQ(main->CurrentSongIndex, 4) << "the loaded song is left alone";
    EXPECT_FALSE(main->BookmarkInUse);
    EXPECT_TRUE(dialogs().messages.empty());
    // The click saves the default pair and the row.
    EXPECT_EQ(testing_support::readBytes(playlists::defaultNamedPlaylistPath()), "Ann - Snow\r\nKay - Rain\r\nc.wav\r\n");
    EXPECT_EQ(settings().get("Settings", "LastPlaylistUsed", ""), "2");
}

TEST_F(FrmMainWindowBookmarks, AMissingFileOrLocationLeavesThePlaylistAsItWas)
{
    struct Case {
        const char* location;
        const char* text;
    };
    // An empty location and a location whose file is gone are refused with different texts;
    // neither changes the rows, the selection or BookmarkInUse.
    const Case cases[] = {
        {"", "There is currently no information stored in this playlist.\r\n\r\n"
             "This function will not be proformed.\r\n"},
        {"/nowhere/gone.plf", "The playlist that you are trying to open does not exist.\r\n\r\n"
                              "Please check the playlist filename before continuing.\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        record(1, "One", QString::fromUtf8(c.location));
        fakeRows(4);
        names().setListIndex(2);
        main->Load_Bookmark(1);
        EXPECT_EQ(paths().ListCount(), 4);
        EXPECT_EQ(paths().ListIndex(), 2);
        EXPECT_EQ(names().ListIndex(), 2);
        EXPECT_EQ(lastTitle(), "Playlist Error");
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.text));
        EXPECT_FALSE(main->BookmarkInUse);
    }
}

TEST_F(FrmMainWindowBookmarks, AnOpeningUnderWayRefusesASecondOne)
{
    record(1, "One", playlistFile("1.plf", {"/m/one.wav"}));
    fakeRows(4);
    // While an opening is under way, Load_Bookmark returns without loading or reporting anything.
    main->BookmarkInUse = true;
    main->Load_Bookmark(1);
    main->Load_Bookmark(7);  // not even its missing record is reported
    EXPECT_EQ(paths().ListCount(), 4);
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_TRUE(main->BookmarkInUse);
}

TEST_F(FrmMainWindowBookmarks, AnEmptyPlaylistFileEmptiesThePlaylist)
{
    const QString file = tempPath("empty.plf");
    ASSERT_TRUE(testing_support::writeBytes(file, ""));
    record(1, "Empty", file);
    modBookmarks::Load_Bookmark_Names(bar());
    fakeRows(4);
    paths().setListIndex(1);
    main->Load_Bookmark(1);
    // An empty file empties both lists and leaves no selection, while the bar selects the opened
    // record's row, 0.
    EXPECT_EQ(paths().ListCount(), 0);
    EXPECT_EQ(names().ListCount(), 0);
    EXPECT_EQ(paths().ListIndex(), -1);
    EXPECT_EQ(bar().ListIndex(), 0);
    EXPECT_FALSE(main->BookmarkInUse);
}

TEST_F(FrmMainWindowBookmarks, NoOpeningWhileTheBarIsBeingRefilled)
{
    record(1, "One", playlistFile("1.plf", {"/m/one.wav"}));
    modBookmarks::Load_Bookmark_Names(bar());
    fakeRows(4);
    // With selecting turned off, choosing a bar row neither opens the playlist nor writes
    // LastPlaylistUsed.
    main->AllowBookmarkSelecting = false;
    bar().setListIndex(0);
    EXPECT_EQ(paths().ListCount(), 4);
    EXPECT_EQ(settings().get("Settings", "LastPlaylistUsed", "<none>"), "<none>");
}

}  // namespace
