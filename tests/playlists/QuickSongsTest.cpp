// Quick songs: the file and its copy in the pop-up-menu form, Bookmark As Quick-Song, and the
// quick-song window's Play, DEL and Reset.

#include "playback/PlaybackFixture.h"

#include "common/ListFile.h"
#include "common/modCodingPlatform.h"
#include "playlists/FrmQuickSongSelect.h"
#include "playlists/QuickSongs.h"
#include "shell/FrmOther.h"

#include <QFile>
#include <QLabel>
#include <QFileInfo>
#include <QPushButton>

using namespace testing_support;

namespace {

using platform::Answer;

// Builds on PlaybackEnv and adds the pop-up-menu form, whose List2 is the in-memory copy of the
// quick-song file. It also counts clicks on the main window's Clear The Playlist item, so Play's
// clearing can be checked.
class QuickSongs : public PlaybackEnv {
protected:
    void SetUp() override
    {
        PlaybackEnv::SetUp();
        // The Lists folder must exist before any list file can be saved there.
        QDir().mkpath(dataPath(QStringLiteral("Lists")));
        // The form reads the quick-song file when it is built, so it is created after the folder
        // and any file a test wants it to see.
        other = std::make_unique<FrmOther>();
        // Play empties the playlist through the main window's Clear The Playlist.
        QObject::connect(&main->mnu(QStringLiteral("mnuClearPlayList")), &rt::MenuItem::Click, [this] { ++clears; });
    }
    void TearDown() override
    {
        // withWindow's runner holds references to locals of a test that has ended, so it is
        // dropped before the next test can open a window.
        modCodingPlatform::setModalRunner({});
        // The form goes before the base environment is torn down, while the main window and data
        // folder it uses still exist.
        other.reset();
        PlaybackEnv::TearDown();
    }

    QString file() const { return dataPath(QStringLiteral("Lists/quick_songs.lst")); }
    QStringList fileEntries() const
    {
        QStringList entries;
        // A load failure is flagged but the helper still returns, giving an empty list.
        EXPECT_TRUE(listfile::load(file(), entries));
        return entries;
    }
    QStringList copy() const { return other->List2->items(); }
    // ASSERT_TRUE here returns only from this helper, so a failed save is reported but the test
    // body keeps going.
    void writeFile(const QStringList& entries) { ASSERT_TRUE(listfile::save(file(), entries)); }

    // Selects a playlist row and bookmarks it from the pop-up menu.
    void bookmark(int row)
    {
        // -1 leaves no playlist row selected, which bookmarking must refuse.
        paths().setListIndex(row);
        other->mnu(QStringLiteral("mnuBookmarkAsQuickSong")).click();
    }

    // The quick-song window as the main window's item opens it, with `test` run while it is open.
    void withWindow(const std::function<void(FrmQuickSongSelect&)>& test)
    {
        int opened = 0;
        // Instead of running modally, the window is handed to `test` while it exists. The ASSERT
        // inside returns only from this lambda.
        modCodingPlatform::setModalRunner([&](QWidget& window) {
            auto* quick = qobject_cast<FrmQuickSongSelect*>(&window);
            ASSERT_NE(quick, nullptr);
            ++opened;
            test(*quick);
        });
        main->mnu(QStringLiteral("mnuPlayQuickSong")).click();
        // Exactly one window must open per click.
        EXPECT_EQ(opened, 1);
    }

    std::unique_ptr<FrmOther> other;
    // Clicks on Clear The Playlist; tests reset it before the step they measure.
    int clears = 0;
};

// The form reads the file only when built, so it is rebuilt after writing. The duplicate entry is
// kept, in file order.
TEST_F(QuickSongs, StartUpReadsTheFileIntoTheCopy)
{
    EXPECT_TRUE(copy().isEmpty()) << "no file, no quick songs";
    // A form that already exists would not see the new file.
    other.reset();
    writeFile({"/m/a.mp3", "/m/b.ogg", "/m/a.mp3"});
    other = std::make_unique<FrmOther>();
    EXPECT_EQ(copy(), (QStringList{"/m/a.mp3", "/m/b.ogg", "/m/a.mp3"}));
}

// An empty playlist gives the empty-list error and a filled one with no selection gives the
// not-selected error. Neither creates the file. Each bookmark appends the row's path to both the
// file and the copy, repeats included.
TEST_F(QuickSongs, BookmarkAppendsTheSelectedPathEvenTwiceAndRefusesWithoutOne)
{
    bookmark(-1);
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(takeMessage(), message("Playlist Error", EmptyListText, NotPerformed));
    // Three fake rows whose paths are /m/song0.wav to /m/song2.wav, so rows 1, 2, 1 give song1,
    // song2, song1.
    fakeRows(3);
    bookmark(-1);
    EXPECT_EQ(takeMessage(), message("Playlist Error", "It has been detected that you have not selected a music filename.",
                                     "Please select a music filename before continuing."));
    EXPECT_FALSE(QFileInfo::exists(file()));

    bookmark(1);
    bookmark(2);
    bookmark(1);
    EXPECT_TRUE(dialogs().messages.empty());
    const QStringList expected{"/m/song1.wav", "/m/song2.wav", "/m/song1.wav"};
    EXPECT_EQ(fileEntries(), expected);
    EXPECT_EQ(copy(), expected);
}

// List1 holds the paths and List2 the display texts: a bare file name for an untagged file, and
// "Artist - Title" when tags exist.
TEST_F(QuickSongs, WindowShowsDisplayTextsWithTheLastRowSelected)
{
    const QString tagged = song("tagged.mp3", "Title", "Artist");
    writeFile({"/m/clip.ogg", tagged});
    withWindow([&](FrmQuickSongSelect& w) {
        EXPECT_EQ(w.List1->items(), (QStringList{"/m/clip.ogg", tagged}));
        EXPECT_EQ(w.List2->items(), (QStringList{"clip.ogg", "Artist - Title"}));
        EXPECT_EQ(w.List1->ListIndex(), 1);
        EXPECT_EQ(w.List2->ListIndex(), 1);
        // The user's click on the shown list moves the hidden one along.
        w.List2->setListIndex(0);
        EXPECT_EQ(w.List1->ListIndex(), 0);
    });
}

// Each window command is tried on an empty list through a member-function pointer. Each must show
// its own refusal, leave no file and send nothing to the player.
TEST_F(QuickSongs, WithoutAFileEveryCommandRefuses)
{
    struct Case {
        const char* name;
        void (FrmQuickSongSelect::*command)();
        QString shown;
    };
    const QString noQuickSongs = QStringLiteral("There are currently no Quick-Songs available in the list.");
    const Case cases[] = {
        {"Play", &FrmQuickSongSelect::Command2_Click, message("Playing Quick-Song Error", noQuickSongs, NotPerformed)},
        {"Reset", &FrmQuickSongSelect::Command4_Click,
         message("Resetting Quick-Song List Error", noQuickSongs, NotPerformed)},
        {"DEL", &FrmQuickSongSelect::Command5_Click, message("List Item Removal Error", EmptyListText, NotPerformed)},
    };
    withWindow([&](FrmQuickSongSelect& w) {
        EXPECT_EQ(w.List1->ListCount(), 0);
        EXPECT_EQ(w.List2->ListCount(), 0);
        for (const Case& c : cases) {
            // Labels any failure with the command that produced it.
            SCOPED_TRACE(c.name);
            (w.*c.command)();
            EXPECT_EQ(takeMessage(), c.shown);
        }
    });
    EXPECT_FALSE(QFileInfo::exists(file()));
    EXPECT_TRUE(player().calls.isEmpty());
}

// With both lists cleared, Play and DEL each refuse with their own not-selected message. Neither
// the lists nor the file change.
TEST_F(QuickSongs, NoSelectedRowIsRefusedByPlayAndDel)
{
    writeFile({"/m/a.ogg", "/m/b.ogg"});
    withWindow([&](FrmQuickSongSelect& w) {
        w.List1->setListIndex(-1);
        w.List2->setListIndex(-1);
        w.Command2_Click();
        EXPECT_EQ(takeMessage(), message("Playing Quick-Song Error",
                                         "It has been detected that you have not selected a Quick-Song from the list.",
                                         NotPerformed));
        w.Command5_Click();
        EXPECT_EQ(takeMessage(), message("List Item Removal Error",
                                         "It has been detected that you have not selected a music filename.",
                                         NotPerformed));
        EXPECT_EQ(w.List1->ListCount(), 2);
    });
    EXPECT_EQ(fileEntries(), (QStringList{"/m/a.ogg", "/m/b.ogg"}));
}

// The row after the removed one takes its place, or the one before when the last row goes.
// Removing rows 0, 1, 2 of three leaves the selection on 0, 1 and 1, and removing the only song
// leaves none.
TEST_F(QuickSongs, DelSelectsTheFollowingSongOrTheOneBeforeAndRewritesFileAndCopy)
{
    struct Case {
        const char* name;
        QStringList songs;
        int selected;
        QStringList left;
        int selectedAfter;
    };
    const Case cases[] = {
        {"first of three", {"/m/a.ogg", "/m/b.ogg", "/m/c.ogg"}, 0, {"/m/b.ogg", "/m/c.ogg"}, 0},
        {"middle of three", {"/m/a.ogg", "/m/b.ogg", "/m/c.ogg"}, 1, {"/m/a.ogg", "/m/c.ogg"}, 1},
        {"last of three", {"/m/a.ogg", "/m/b.ogg", "/m/c.ogg"}, 2, {"/m/a.ogg", "/m/b.ogg"}, 1},
        {"the only one", {"/m/a.ogg"}, 0, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes its own file, so no case depends on what the previous one left.
        writeFile(c.songs);
        withWindow([&](FrmQuickSongSelect& w) {
            w.List2->setListIndex(c.selected);
            w.Command5_Click();
            EXPECT_EQ(w.List1->items(), c.left);
            EXPECT_EQ(w.List2->ListCount(), c.left.size());
            EXPECT_EQ(w.List1->ListIndex(), c.selectedAfter);
            EXPECT_EQ(w.List2->ListIndex(), c.selectedAfter);
        });
        EXPECT_TRUE(QFileInfo::exists(file())) << "an emptied list stays as an empty file";
        EXPECT_EQ(fileEntries(), c.left);
        EXPECT_EQ(copy(), c.left);
        EXPECT_TRUE(dialogs().messages.empty());
    }

    // A later bookmark adds to what is left, never bringing the removed song back.
    fakeRows(1);
    // The file left empty by the last case gets only this row's path, /m/song0.wav.
    bookmark(0);
    EXPECT_EQ(fileEntries(), QStringList{"/m/song0.wav"});
}

// Bookmarking rows 0 and 1 gives two entries. A No answer to the confirmation keeps both lists and
// the file. A Yes empties both window lists, deletes the file and empties the form's copy.
TEST_F(QuickSongs, ResetAsksThenDeletesTheFileAndEmptiesEveryList)
{
    fakeRows(3);
    bookmark(0);
    bookmark(1);
    // The queued answer is used by the next confirmation, so the first Reset is declined.
    dialogs().answers = {Answer::No};
    withWindow([&](FrmQuickSongSelect& w) {
        w.Command4_Click();
        // This ASSERT stops only the lambda, not the rest of the test.
        ASSERT_EQ(dialogs().messages.size(), 1u);
        EXPECT_EQ(dialogs().messages[0].title, "Resetting The Quick-Song List Confirmation");
        EXPECT_EQ(dialogs().messages[0].text,
                  rt::messageText("You are about to reset the Quick-Song list, which will result in all data being "
                                  "lost which cannot be recovered.",
                                  "Are you sure you want to reset the Quick-Song list."));
        EXPECT_EQ(dialogs().messages[0].buttons, platform::Buttons::YesNo);
        EXPECT_EQ(w.List1->ListCount(), 2);
        EXPECT_EQ(fileEntries().size(), 2);

        dialogs().answers = {Answer::Yes};
        w.Command4_Click();
        EXPECT_EQ(w.List1->ListCount(), 0);
        EXPECT_EQ(w.List2->ListCount(), 0);
    });
    EXPECT_FALSE(QFileInfo::exists(file()));
    EXPECT_TRUE(copy().isEmpty());

    bookmark(2);
    // The next bookmark starts a new file holding just row 2's path.
    EXPECT_EQ(fileEntries(), QStringList{"/m/song2.wav"});
}

// Runs once with five rows and row 3 playing, and once with an empty playlist. Either way the
// playlist ends up holding only the quick song, selected and playing, and the shown saved-playlist
// name is cleared.
TEST_F(QuickSongs, PlayReplacesThePlaylistWithTheSongAndStartsIt)
{
    const QString quick = song("quick.mp3", "Quick", "Band");
    writeFile({"/m/other.ogg", quick});
    for (const int rows : {5, 0}) {
        SCOPED_TRACE(rows);
        fakeRows(rows);
        // A saved playlist shown as open, without opening it.
        bar().setItems({"Rock", "Jazz"});
        main->AllowBookmarkSelecting = false;
        bar().setListIndex(1);
        // Selecting is switched back on so Play runs with its usual setting.
        main->AllowBookmarkSelecting = true;
        if (rows > 0)
            playRow(3);
        main->Label2->setText("stale title");
        // The counter keeps counting across passes, so it is zeroed before each Play.
        clears = 0;
        bool closed = false;
        withWindow([&](FrmQuickSongSelect& w) {
            w.List2->setListIndex(1);
            w.Command2_Click();
            // The result is read while the window still exists; Accepted shows that Play closed
            // it.
            closed = w.result() == QDialog::Accepted;
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(clears, rows > 0 ? 1 : 0) << "an empty playlist needs no clearing";
        EXPECT_TRUE(dialogs().messages.empty()) << "no refusal of an empty playlist";
        EXPECT_EQ(paths().items(), QStringList{quick});
        EXPECT_EQ(names().items(), QStringList{"Band - Quick"});
        EXPECT_EQ(paths().ListIndex(), 0);
        EXPECT_EQ(names().ListIndex(), 0);
        // -1 means no saved playlist is shown as open any longer.
        EXPECT_EQ(bar().ListIndex(), -1);
        // The title and artist labels come from the song's tags, replacing the stale title.
        EXPECT_EQ(main->Label2->text(), "Quick");
        EXPECT_EQ(main->Label3->text(), "Band");
        EXPECT_EQ(player().fileName(), quick);
        EXPECT_EQ(player().playState(), platform::MediaControl::Playing);
        EXPECT_EQ(main->CurrentSongIndex, 0);
    }
}

}  // namespace
