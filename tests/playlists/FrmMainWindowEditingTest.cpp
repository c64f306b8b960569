// The main window's commands that edit the playing playlist in place.

#include "PlaylistFixture.h"

#include "app/ProgramRandom.h"
#include "app/SettingsKeys.h"
#include "runtime/PictureButton.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QKeyEvent>

#include <algorithm>
#include <map>

namespace {

// Fixture helpers over PlaylistEnv. run fires a menu item's own click handler, messages flattens
// the recorded boxes, press sends a mouse click, and labels reads the song labels.
class FrmMainWindowEditing : public testing_support::PlaylistEnv {
protected:
    // The item is looked up by its object name, so a misspelt name here reaches the window's
    // lookup rather than failing at compile time.
    void run(const char* item) { main->mnu(QString::fromLatin1(item)).click(); }

    // Each recorded box becomes "title: text", so a whole box compares as one string; the icon is
    // checked on its own where it matters.
    QStringList messages() const
    {
        QStringList result;
        for (const auto& m : dialogs().messages)
            result << m.title + QStringLiteral(": ") + m.text;
        return result;
    }

    // Sends a press and then a release at (5, 5) inside the button, straight to the button with
    // sendEvent, so the window need not be shown or focused.
    void press(rt::PictureButton* button, Qt::MouseButton which)
    {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)), which,
                              type == QEvent::MouseButtonPress ? which : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(button, &event);
        }
    }

    // Label2 to Label5 in that order; the expectations below show Label2 with the title and Label3
    // with the artist, e.g. {"Rain", "Kay", "", ""} for a song tagged Rain by Kay.
    QStringList labels() const
    {
        return {main->Label2->text(), main->Label3->text(), main->Label4->text(), main->Label5->text()};
    }
};

// Message texts are compared verbatim, CRLF breaks included, so these constants must match the
// window's strings character for character.
const QString Empty = QStringLiteral("There are currently no music files available in the list.\r\n\r\n"
                                     "This function will not be proformed.\r\n");
const QString NoneSelected = QStringLiteral("It has been detected that you have not selected a music filename.\r\n\r\n"
                                            "Please select a music filename before continuing.\r\n");
// Differs from NoneSelected only in its second sentence: removal says the function will not be
// performed instead of asking for a selection.
const QString NoneSelectedRemove =
    QStringLiteral("It has been detected that you have not selected a music filename.\r\n\r\n"
                   "This function will not be proformed.\r\n");

// Every case must show exactly one exclamation box and leave the paths, the display row count, the
// copied name and the lock untouched.
TEST_F(FrmMainWindowEditing, RefusalsSayWhyAndChangeNothing)
{
    struct Case {
        const char* item;
        // Passed to fakeRows: 0 gives an empty playlist, 2 gives rows with nothing selected, so
        // the selection check is the one that refuses.
        int rows;
        QString message;
    };
    const Case cases[] = {
        {"mnuCopySelected", 0, "Playlist Error: " + Empty},
        {"mnuCopySelected", 2, "Playlist Error: " + NoneSelected},
        {"mnuPaste", 2,
         "Paste New Song Filename Error: It has been detected that there has been no filename copied.\r\n\r\n"
         "This function will not be proformed.\r\n"},
        {"mnuMoveUp", 0, "Playlist Modification Error: " + Empty},
        {"mnuMoveDown", 2, "Playlist Modification Error: " + NoneSelected},
        {"mnuRemoveSelected", 0, "Playlist Item Removal Error: " + Empty},
        {"mnuRemoveSelected", 2, "Playlist Item Removal Error: " + NoneSelectedRemove},
        {"mnuClearPlayList", 0, "Playlist Error: " + Empty},
        {"mnuRemoveAllDeadFilenames", 0, "Playlist Error: " + Empty},
        {"mnuRemoveAllDuplicateFilenames", 0, "Playlist Error: " + Empty},
        {"mnyShuffleThePlaylist", 0, "Playlist Error: " + Empty},
        {"mnuLockThisPlaylist", 0, "Playlist Error: " + Empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << " with " << c.rows << " rows");
        // Cleared per case so the single-message checks see only this case's box.
        dialogs().messages.clear();
        fakeRows(c.rows);
        const QStringList before = paths().items();

        run(c.item);

        EXPECT_EQ(messages(), QStringList{c.message});
        EXPECT_EQ(paths().items(), before);
        EXPECT_EQ(names().ListCount(), c.rows);
        // Nothing was ever copied, which is also why the paste case is refused.
        EXPECT_TRUE(main->CopiedFilename.isEmpty());
        // Still unchecked even for the refused lock case with 0 rows.
        EXPECT_FALSE(main->mnu(QStringLiteral("mnuLockThisPlaylist")).Checked());
        // ASSERT first, so the index below never reads past an empty vector.
        ASSERT_EQ(dialogs().messages.size(), 1u);
        EXPECT_EQ(dialogs().messages[0].icon, platform::Icon::Exclamation);
    }
}

TEST_F(FrmMainWindowEditing, MoveDownOfTheLoadedSongTakesItsIndexAlong)
{
    fakeRows(5);
    // The selected row is also the loaded one (CurrentSongIndex 2), so the move must carry the
    // loaded index with it.
    paths().setListIndex(2);
    main->CurrentSongIndex = 2;

    run("mnuMoveDown");

    EXPECT_EQ(paths().items(), (QStringList{"/m/song0.wav", "/m/song1.wav", "/m/song3.wav", "/m/song2.wav",
                                            "/m/song4.wav"}));
    EXPECT_EQ(names().List(3), QStringLiteral("Artist 2 - Title 2"));
    // Rows 2 and 3 swapped, so the loaded index and both selections go from 2 to 3.
    EXPECT_EQ(main->CurrentSongIndex, 3);
    EXPECT_EQ(paths().ListIndex(), 3);
    EXPECT_EQ(names().ListIndex(), 3);

    // Moving the neighbour past the loaded song keeps the index on the loaded song.
    paths().setListIndex(2);
    // Order is now 0,1,3,2,4; moving row 2 (song3) down swaps it with the loaded song2 at row 3,
    // which goes back to row 2, and CurrentSongIndex follows it to 2.
    run("mnuMoveDown");
    EXPECT_EQ(paths().List(2), QStringLiteral("/m/song2.wav"));
    EXPECT_EQ(main->CurrentSongIndex, 2);
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(FrmMainWindowEditing, RemoveSelectedKeepsTheListsTogether)
{
    // The removed row (4) lies after the loaded one (3), so the loaded index stays while the
    // selection drops to the new last row, 3.
    fakeRows(5);
    paths().setListIndex(4);
    main->CurrentSongIndex = 3;
    run("mnuRemoveSelected");
    EXPECT_EQ(paths().ListCount(), 4);
    EXPECT_EQ(names().ListCount(), 4);
    EXPECT_EQ(paths().ListIndex(), 3);
    EXPECT_EQ(names().ListIndex(), 3);
    EXPECT_EQ(main->CurrentSongIndex, 3);

    // Removing row 1, before the loaded row 3, shifts the loaded index down by one to 2; the rows
    // left are 0, 2 and 3.
    paths().setListIndex(1);
    run("mnuRemoveSelected");
    EXPECT_EQ(main->CurrentSongIndex, 2);
    EXPECT_EQ(names().items(), (QStringList{"Artist 0 - Title 0", "Artist 2 - Title 2", "Artist 3 - Title 3"}));
}

TEST_F(FrmMainWindowEditing, RemoveDuplicatesComparesPathsAsLinuxDoesAndRebuildsTheDisplay)
{
    // "A.mp3" and "a.MP3" differ only in case and both survive, so the comparison is
    // case-sensitive.
    const QString a = song(QStringLiteral("A.mp3"), QStringLiteral("Rain"), QStringLiteral("Kay"));
    const QString lowerA = song(QStringLiteral("a.MP3"), QStringLiteral("Snow"), QStringLiteral("Ann"));
    const QString b = tempPath(QStringLiteral("songs/B.wav"));
    const QString c = tempPath(QStringLiteral("songs/C.wav"));
    // One stale display row against five paths shows the display list is rebuilt from the paths,
    // not kept.
    setRows({a, b, lowerA, c, b}, {QStringLiteral("stale")});
    // Row 4 is the second copy of b; when it goes, the loaded index moves to b's first row, 1.
    main->CurrentSongIndex = 4;

    run("mnuRemoveAllDuplicateFilenames");

    EXPECT_EQ(paths().items(), (QStringList{a, b, lowerA, c}));
    EXPECT_EQ(names().items(), (QStringList{"Kay - Rain", "B.wav", "Ann - Snow", "C.wav"}));
    // The loaded song's repeat went; its first row is the loaded one now.
    EXPECT_EQ(main->CurrentSongIndex, 1);
    EXPECT_EQ(paths().ListIndex(), 1);
    EXPECT_EQ(names().ListIndex(), 1);
    EXPECT_TRUE(main->SetIndexForList);
    EXPECT_FALSE(main->Label2->isHidden());
}

TEST_F(FrmMainWindowEditing, RemoveDeadKeepsExistingFilesAndFollowsTheLoadedSong)
{
    const QString kay = song(QStringLiteral("kay.mp3"), QStringLiteral("Rain"), QStringLiteral("Kay"));
    const QString gone = tempPath(QStringLiteral("songs/gone.mp3"));
    // gone is never created, so rows 0 and 2 go; kay moves from row 1 to 0 and the loaded index
    // follows.
    setRows({gone, kay, gone}, {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
    main->CurrentSongIndex = 1;
    run("mnuRemoveAllDeadFilenames");
    EXPECT_EQ(paths().items(), QStringList{kay});
    EXPECT_EQ(names().items(), QStringList{"Kay - Rain"});
    EXPECT_EQ(main->CurrentSongIndex, 0);
    EXPECT_EQ(labels(), (QStringList{"Rain", "Kay", "", ""}));

    // A playlist whose rows are all dead is emptied without a box, unlike the refusal for an
    // already empty list.
    setRows({gone, gone}, {QStringLiteral("x"), QStringLiteral("y")});
    run("mnuRemoveAllDeadFilenames");
    EXPECT_EQ(paths().ListCount(), 0);
    EXPECT_EQ(names().ListCount(), 0);
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(FrmMainWindowEditing, ShuffleReordersThePathsAndRebuildsTheDisplayForTheLoadedSong)
{
    QStringList before;
    // The names are in sorted order, so sorting the shuffled list and comparing with before proves
    // it is a reordering of the same paths.
    for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav", "e.wav"})
        before << tempPath(QStringLiteral("songs/") + QString::fromLatin1(name));
    setRows(before, {QStringLiteral("stale")});
    paths().show();  // the path list is the one shown: hidden during the walk, shown again
    main->CurrentSongIndex = 0;
    // A fixed seed makes the order repeatable, so the not-equal check below cannot fail by chance.
    app::seedRandom(3);

    run("mnyShuffleThePlaylist");

    QStringList after = paths().items();
    EXPECT_NE(after, before);
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    // The display list is rebuilt for the new order, and the loaded song kept its index.
    ASSERT_EQ(names().ListCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(paths().List(i).endsWith(names().List(i)));
    // The loaded song is found at CurrentSongIndex wherever the shuffle moved it, and the path
    // selection sits on it.
    EXPECT_EQ(paths().List(main->CurrentSongIndex), before[0]);
    EXPECT_EQ(paths().ListIndex(), main->CurrentSongIndex);
    EXPECT_FALSE(paths().isHidden());

    // Two rows always swap.
    setRows({before[0], before[1]}, {QStringLiteral("x"), QStringLiteral("y")});
    run("mnyShuffleThePlaylist");
    EXPECT_EQ(paths().items(), (QStringList{before[1], before[0]}));
}

TEST_F(FrmMainWindowEditing, CopyClearPasteLeavesTheCopiedPathAsTheOnlyRow)
{
    fakeRows(3);
    // The bookmark is marked with selecting turned off, so no saved list is loaded over the three
    // rows.
    bar().setItems({QStringLiteral("Saved")});
    main->AllowBookmarkSelecting = false;  // marked as open without loading it
    bar().setListIndex(0);
    main->AllowBookmarkSelecting = true;
    paths().setListIndex(1);
    // A non-empty label shows that clearing also empties the labels.
    main->Label2->setText(QStringLiteral("old"));

    run("mnuCopySelected");
    EXPECT_EQ(main->CopiedFilename, QStringLiteral("/m/song1.wav"));
    run("mnuClearPlayList");
    EXPECT_EQ(paths().ListCount(), 0);
    EXPECT_EQ(names().ListCount(), 0);
    // Clearing also drops the playlist bar's selection.
    EXPECT_EQ(bar().ListIndex(), -1);
    EXPECT_EQ(labels(), (QStringList{"", "", "", ""}));

    // A file that is not MPEG shows its name in the artist label; the display row is made from it.
    run("mnuPaste");
    // The copied name survives a paste, so the second paste adds the same path again; the
    // selection ends on the last pasted row, 1.
    run("mnuPaste");
    EXPECT_EQ(paths().items(), (QStringList{"/m/song1.wav", "/m/song1.wav"}));
    // The file name fills the artist part and the title part is empty, giving "song1.wav - ".
    EXPECT_EQ(names().items(), (QStringList{"song1.wav - ", "song1.wav - "}));
    EXPECT_EQ(paths().ListIndex(), 1);
    EXPECT_EQ(main->CopiedFilename, QStringLiteral("/m/song1.wav"));
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(FrmMainWindowEditing, PasteOfATaggedSongShowsItsArtistAndTitle)
{
    const QString kay = song(QStringLiteral("kay.mp3"), QStringLiteral("Rain"), QStringLiteral("Kay"));
    fakeRows(1);
    names().setListIndex(0);
    main->CopiedFilename = kay;
    run("mnuPaste");
    EXPECT_EQ(names().items(), (QStringList{"Artist 0 - Title 0", "Kay - Rain"}));
    // Only the path list moves to the pasted row; the display list keeps its selection at 0.
    EXPECT_EQ(names().ListIndex(), 0);
    EXPECT_EQ(paths().ListIndex(), 1);
}

TEST_F(FrmMainWindowEditing, LockDisablesTheListsAndTheClearButtonStillClears)
{
    fakeRows(3);
    rt::MenuItem& lock = main->mnu(QStringLiteral("mnuLockThisPlaylist"));
    run("mnuLockThisPlaylist");
    EXPECT_TRUE(lock.Checked());
    for (rt::ListBox* list : {&paths(), &names(), &bar()})
        EXPECT_FALSE(list->isEnabled());
    // Timer1Tick is what turns the Clear item off here; Shuffle stays enabled while locked.
    main->Timer1Tick();
    EXPECT_FALSE(main->mnu(QStringLiteral("mnuClearPlayList")).Enabled());
    EXPECT_TRUE(main->mnu(QStringLiteral("mnyShuffleThePlaylist")).Enabled());

    // The right button only shows the pressed picture; the left one clears.
    press(main->imgClearPLaylist, Qt::RightButton);
    EXPECT_EQ(paths().ListCount(), 3);
    // The image button clears even though its menu item is disabled by the lock.
    press(main->imgClearPLaylist, Qt::LeftButton);
    EXPECT_EQ(paths().ListCount(), 0);
    EXPECT_EQ(names().ListCount(), 0);

    // Unlocking needs no rows.
    run("mnuLockThisPlaylist");
    // Unlocking an empty list is not refused, while locking one is, as the refusal cases show.
    EXPECT_FALSE(lock.Checked());
    for (rt::ListBox* list : {&paths(), &names(), &bar()})
        EXPECT_TRUE(list->isEnabled());
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(FrmMainWindowEditing, AddFilesButtonRunsAddFilesOnlyWhileItsItemIsEnabled)
{
    int runs = 0;
    // A counter replaces the item's handler, so no dialog opens and each run is counted.
    main->mnu(QStringLiteral("mnuAddFiles")).onClick([&] { ++runs; });
    press(main->imgAddFiles, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    press(main->imgAddFiles, Qt::RightButton);
    EXPECT_EQ(runs, 1);
    main->mnu(QStringLiteral("mnuAddFiles")).setEnabled(false);
    press(main->imgAddFiles, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
}

TEST_F(FrmMainWindowEditing, FontSizeReachesAllThreeListsAndIsSaved)
{
    for (rt::ListBox* list : {&paths(), &names(), &bar()})
        list->setFontSize(29);
    run("mnuIncreasePlaylistFontSize");
    for (rt::ListBox* list : {&paths(), &names(), &bar()})
        EXPECT_EQ(list->fontSize(), 30);
    // The new size is saved as text under the Settings section.
    EXPECT_EQ(settings().get(keys::Settings, keys::PlaylistFontSize, {}), QStringLiteral("30"));

    // 30 is the upper limit: a second increase shows the error and leaves every size at 30.
    run("mnuIncreasePlaylistFontSize");
    EXPECT_EQ(paths().fontSize(), 30);
    EXPECT_EQ(messages(), QStringList{"Playlist Fontsize Error: It has been detected that this is the highest "
                                      "fontsize that you can use for the playlist(s).\r\n\r\nThis function will not "
                                      "be proformed.\r\n"});

    dialogs().messages.clear();
    // 6 is the lower limit, so the decrease is refused with one box.
    for (rt::ListBox* list : {&paths(), &names(), &bar()})
        list->setFontSize(6);
    run("mnuDecreasePlaylistFontSize");
    EXPECT_EQ(paths().fontSize(), 6);
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_TRUE(dialogs().messages[0].text.contains(QStringLiteral("smallest fontsize")));
    // Still "30": refused changes and the direct setFontSize calls save nothing.
    EXPECT_EQ(settings().get(keys::Settings, keys::PlaylistFontSize, {}), QStringLiteral("30"));
}

TEST_F(FrmMainWindowEditing, EditingKeysFollowTheirItemsRules)
{
    // Each key pressed in the playlist window, as the user presses it: to the focused control
    // (the song list, or while the locked lists are disabled, whatever took the focus).
    auto key = [this](const char* item) {
        // at() throws for an item not in this map, so key is only called with the five listed
        // names.
        static const std::map<std::string, std::pair<Qt::Key, Qt::KeyboardModifiers>> keyOf = {
            {"mnuMoveUp", {Qt::Key_Up, Qt::AltModifier}},
            {"mnuMoveDown", {Qt::Key_Down, Qt::AltModifier}},
            {"mnuIncreasePlaylistFontSize", {Qt::Key_Right, Qt::AltModifier}},
            {"mnuDecreasePlaylistFontSize", {Qt::Key_Left, Qt::AltModifier}},
            {"mnuRemoveSelected", {Qt::Key_Delete, Qt::NoModifier}},
        };
        const auto& [code, modifiers] = keyOf.at(item);
        QKeyEvent press(QEvent::KeyPress, code, modifiers);
        QWidget* focused = playlist->focusWidget();
        // focusWidget may be null when nothing in the window has focus; the window itself then
        // gets the key.
        QApplication::sendEvent(focused ? focused : playlist.get(), &press);
    };
    fakeRows(4);
    paths().setListIndex(1);
    playlist->show();
    // The key goes where a user's key would go: the shown window with the song list focused.
    names().setFocus();

    // Locked: the moves still run, Delete does not.
    run("mnuLockThisPlaylist");
    // Timer1Tick runs after each lock change, as in the lock test, before any key is sent.
    main->Timer1Tick();
    key("mnuMoveDown");
    // Alt+Down moved the selected row 1 (song1) to row 2, so moving still works while locked.
    EXPECT_EQ(paths().List(2), QStringLiteral("/m/song1.wav"));
    key("mnuRemoveSelected");
    EXPECT_EQ(paths().ListCount(), 4);
    run("mnuLockThisPlaylist");
    main->Timer1Tick();
    key("mnuRemoveSelected");
    // Unlocked, Delete removes the selected row, leaving 3.
    EXPECT_EQ(paths().ListCount(), 3);

    // With shortcuts off nothing runs.
    main->AllowShortcuts = false;
    // Kept as a double to compare exactly after the refused and accepted increases.
    const double size = paths().fontSize();
    key("mnuIncreasePlaylistFontSize");
    key("mnuMoveUp");
    key("mnuRemoveSelected");
    EXPECT_EQ(paths().fontSize(), size);
    EXPECT_EQ(paths().ListCount(), 3);
    // Still 2, so Alt+Up did not move the selected row while shortcuts were off.
    EXPECT_EQ(paths().ListIndex(), 2);
    main->AllowShortcuts = true;
    key("mnuIncreasePlaylistFontSize");
    EXPECT_EQ(paths().fontSize(), size + 1);
}

}  // namespace
