// The song queue window: Remove and Clear, the menu states, the pair of lists on one row, its
// saved place, closing it, and switching song-queue mode from the main window.

#include "playback/PlaybackFixture.h"

#include "common/modDocking.h"
#include "runtime/Twips.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

using namespace testing_support;

namespace {

// Builds on the playback fixture and adds a second window registered as "FrmOther", whose menu set
// holds a "Song-Queue List..." item that the queue window enables and disables.
class FrmSongQueueTest : public PlaybackEnv {
protected:
    void TearDown() override
    {
        // Drops any pop-up runner a case installed before the base teardown runs, so later cases
        // show menus the default way.
        rt::MenuSet::setPopupRunner({});
        PlaybackEnv::TearDown();
    }

    // A queue of the playlist rows 4, 9 and 2 of a twelve-row playlist.
    FrmSongQueue& threeRows()
    {
        fakeRows(12);
        // The queue keeps the order given rather than sorting it, so List1 reads "4", "9", "2".
        return openQueue({4, 9, 2});
    }

    // The pop-up menu form with its "Song-Queue List..." item.
    rt::MenuItem& songQueueListItem()
    {
        // The second entry names the first as its parent, so the item sits inside the "Menu" menu.
        static constexpr rt::MenuEntry table[] = {
            {"mnuPlaylistMenu", "", "Menu", "", ""},
            {"mnuSongQueueList", "mnuPlaylistMenu", "&Song-Queue List...", "", ""},
        };
        // Built on the first call only; later calls in the same case return the same item, so an
        // enabled state set in one call is the one read in the next.
        if (!other) {
            other = std::make_unique<QWidget>();
            otherMenus = std::make_unique<rt::MenuSet>(other.get(), table);
            // Registered under this name so the queue and main windows find this menu when they
            // switch the item's enabled state.
            app::windows().add(QStringLiteral("FrmOther"), other.get());
        }
        return (*otherMenus)[QStringLiteral("mnuSongQueueList")];
    }

    // Members are destroyed in reverse order, so otherMenus goes before the widget it was built
    // on.
    std::unique_ptr<QWidget> other;
    std::unique_ptr<rt::MenuSet> otherMenus;
};

TEST_F(FrmSongQueueTest, RemoveKeepsTheCursorOnItsSong)
{
    // cursor and removed are queue positions before the click; left is List1 afterwards;
    // cursorAfter is CurrentSongIndex and selectedAfter the shared list selection once the row is
    // gone.
    struct Case {
        int cursor;
        int removed;
        QStringList left;
        int cursorAfter;
        int selectedAfter;
    };
    // First case: the cursor is on song "2" at position 2; removing position 0 ("4") leaves
    // {"9","2"}, so the cursor moves down to 1 and the selection stays on 0. In the third case the
    // last row goes, so the selection falls back to the new last row, 1.
    const Case cases[] = {
        {2, 0, {"9", "2"}, 1, 0},
        // Removing the cursor's own row leaves it naming the song that follows.
        {1, 1, {"4", "2"}, 1, 1},
        {0, 2, {"4", "9"}, 0, 1},
        {0, 1, {"4", "2"}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        // Each case starts from a freshly opened window, so one case's removal cannot leak into
        // the next; on the first pass a null pointer makes the delete do nothing.
        delete queueWindow();
        FrmSongQueue& queue = threeRows();
        queue.CurrentSongIndex = c.cursor;
        // The selection is set through List2, the visible list; Remove acts on the selected row.
        queue.List2->setListIndex(c.removed);

        // Goes through the menu item, so its click handler runs as a user's click would.
        queue.mnu(QStringLiteral("mnuRemoveQueuedSong")).click();

        EXPECT_EQ(queue.List1->items(), c.left);
        QStringList shown;
        // Each shown row is the playlist row plus one, a tab and that row's name, e.g. "4" becomes
        // "5:\tArtist 4 - Title 4".
        for (const QString& row : c.left)
            shown << QString::number(row.toInt() + 1) + QStringLiteral(":\tArtist ") + row + QStringLiteral(" - Title ")
                    + row;
        EXPECT_EQ(queue.List2->items(), shown);
        EXPECT_EQ(queue.CurrentSongIndex, c.cursorAfter);
        EXPECT_EQ(queue.List1->ListIndex(), c.selectedAfter);
        EXPECT_EQ(queue.List2->ListIndex(), c.selectedAfter);
    }
    // A valid removal shows no message in any case.
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(FrmSongQueueTest, RemovingTheOnlyRowEmptiesTheQueueAndItsMenu)
{
    fakeRows(3);
    FrmSongQueue& queue = openQueue({1});
    queue.List1->setListIndex(0);
    // Timer1Tick is what refreshes the menu's enabled states; with row 0 selected, Remove is
    // enabled.
    queue.Timer1Tick();
    EXPECT_TRUE(queue.mnu(QStringLiteral("mnuRemoveQueuedSong")).Enabled());
    queue.mnuRemoveQueuedSongClick();
    EXPECT_EQ(queue.List1->ListCount(), 0);
    EXPECT_EQ(queue.List2->ListCount(), 0);
    // Emptying the queue also leaves no row selected.
    EXPECT_EQ(queue.List1->ListIndex(), -1);
    queue.Timer1Tick();
    // After the next tick an empty queue disables both Remove and Clear.
    EXPECT_FALSE(queue.mnu(QStringLiteral("mnuRemoveQueuedSong")).Enabled());
    EXPECT_FALSE(queue.mnu(QStringLiteral("mnuClearTheList")).Enabled());
}

TEST_F(FrmSongQueueTest, RemoveAndClearRefuseWithTheirMessages)
{
    fakeRows(3);
    // An empty queue makes both commands refuse, each under its own title but with the same
    // empty-list text.
    FrmSongQueue& queue = openQueue({});
    queue.mnuRemoveQueuedSongClick();
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Playlist Item Removal Error"), EmptyListText, NotPerformed));
    queue.mnuClearTheListClick();
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Playlist Error"), EmptyListText, NotPerformed));
    // Rows are added without selecting one, so Remove now fails on the missing selection instead
    // of the empty list.
    queue.List1->AddItem(QStringLiteral("2"));
    queue.List2->AddItem(QStringLiteral("3:\tx"));
    queue.mnuRemoveQueuedSongClick();
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Playlist Item Removal Error"), NoSelectionText, NotPerformed));
    // The refused removal keeps the row.
    EXPECT_EQ(queue.List1->ListCount(), 1);
}

TEST_F(FrmSongQueueTest, ClearEmptiesBothListsAndKeepsTheCursor)
{
    fakeRows(6);
    FrmSongQueue& queue = openQueue({1, 2, 3, 4, 5});
    queue.CurrentSongIndex = 3;
    queue.mnu(QStringLiteral("mnuClearTheList")).click();
    EXPECT_EQ(queue.List1->ListCount(), 0);
    EXPECT_EQ(queue.List2->ListCount(), 0);
    // Clearing does not move CurrentSongIndex, even though no queued row is left for it to point
    // at.
    EXPECT_EQ(queue.CurrentSongIndex, 3);
}

TEST_F(FrmSongQueueTest, MenuStatesFollowTheQueue)
{
    FrmSongQueue& queue = threeRows();
    const struct {
        int selected;
        bool remove, clear;
    } cases[] = {{-1, false, true}, {1, true, true}};
    for (const auto& c : cases) {
        queue.List1->setListIndex(c.selected);
        queue.Timer1Tick();
        EXPECT_EQ(queue.mnu(QStringLiteral("mnuRemoveQueuedSong")).Enabled(), c.remove);
        EXPECT_EQ(queue.mnu(QStringLiteral("mnuClearTheList")).Enabled(), c.clear);
    }
}

TEST_F(FrmSongQueueTest, BothListsStayOnOneRow)
{
    FrmSongQueue& queue = threeRows();
    queue.List1->setListIndex(2);
    EXPECT_EQ(queue.List2->ListIndex(), 2);
    queue.List2->setListIndex(1);
    EXPECT_EQ(queue.List1->ListIndex(), 1);
    // List1 stays hidden and only List2 is seen, yet selecting in either one moves the other to
    // the same row.
    EXPECT_TRUE(queue.List1->isHidden());
    EXPECT_FALSE(queue.List2->isHidden());
}

TEST_F(FrmSongQueueTest, PopUpMenuFromTheHeaderAndTheLists)
{
    FrmSongQueue& queue = threeRows();
    QStringList defaults;
    std::vector<QStringList> shown;
    queue.List1->setListIndex(-1);
    // Changing the selection alone does not start Timer1.
    EXPECT_FALSE(queue.Timer1->isActive()) << "the menu states wake nothing";
    std::vector<bool> removeEnabled;
    // Runs in place of showing the menu and records, for each pop-up, whether Remove was enabled,
    // the default item's text and every item's text, checking on the way that no item carries a
    // shortcut.
    rt::MenuSet::setPopupRunner([&](QMenu* menu) {
        removeEnabled.push_back(queue.mnu(QStringLiteral("mnuRemoveQueuedSong")).Enabled());
        defaults << menu->defaultAction()->text();
        QStringList items;
        for (const QAction* action : menu->actions()) {
            EXPECT_TRUE(action->shortcut().isEmpty());
            items << action->text();
        }
        shown.push_back(items);
    });
    // Sends a synthetic mouse press at (3, 3) in the target's own coordinates.
    auto press = [](QWidget* target, Qt::MouseButton button) {
        const QPointF at(3, 3);
        QMouseEvent event(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button, {});
        QApplication::sendEvent(target, &event);
    };
    // Of the three presses, only two open a menu; the first of those comes from this press, made
    // while no row is selected, which is why its Remove entry reads false.
    press(queue.Label1, Qt::LeftButton);
    queue.List1->setListIndex(1);
    press(queue.List2->viewport(), Qt::RightButton);
    press(queue.Label1, Qt::RightButton);
    // The menu shows the queue as it is when it opens.
    EXPECT_EQ(removeEnabled, (std::vector<bool>{false, true}));
    EXPECT_EQ(defaults, (QStringList{"&Remove Queued Song...", "&Remove Queued Song..."}));
    // The hidden menu "Menu" holds the two commands, in this order.
    EXPECT_EQ(queue.mnu(QStringLiteral("mnuMenu")).Caption(), "Menu");
    const QStringList items{"&Remove Queued Song...", "&Clear The List..."};
    EXPECT_EQ(shown, (std::vector<QStringList>{items, items}));
    // Three items: the hidden "Menu" and its two commands.
    EXPECT_EQ(queue.menus().items().size(), 3u);
}

TEST_F(FrmSongQueueTest, PlaceIsReadAtLoadAndSavedAtClose)
{
    {
        FrmSongQueue& queue = threeRows();
        queue.show();
        QApplication::processEvents();
        // With no saved place the window opens at 240, 240 twips with a size of 7000 by 8000
        // twips.
        EXPECT_EQ(queue.pos(), rt::twipsPoint(240, 240));
        EXPECT_EQ(queue.size(), rt::twipsSize(7000, 8000));
        const int w = rt::pixelsToTwips(queue.width()), h = rt::pixelsToTwips(queue.height());
        // Both lists fill the window less 270 twips across and 850 down; Picture9 is 200 twips
        // narrower than the window, and Image19 matches it.
        EXPECT_EQ(queue.List1->size(), rt::twipsSize(w - 270, h - 850));
        EXPECT_EQ(queue.List2->size(), rt::twipsSize(w - 270, h - 850));
        EXPECT_EQ(queue.Picture9->width(), rt::twipsToPixels(w - 200));
        EXPECT_EQ(queue.Image19->width(), queue.Picture9->width());
    }
    // Deleted so the next window reads its place from the settings written below.
    delete queueWindow();

    settings().set("WindowSettings", "SongQueueWindow_Left", "1500");
    settings().set("WindowSettings", "SongQueueWindow_Top", "900");
    settings().set("WindowSettings", "SongQueueWindow_Width", "6000");
    settings().set("WindowSettings", "SongQueueWindow_Height", "4500");
    FrmSongQueue& queue = *new FrmSongQueue();
    // The saved twips become pixels at 15 to one: 1500 and 900 give (100, 60), and 6000 by 4500
    // give 400 by 300.
    EXPECT_EQ(queue.pos(), QPoint(100, 60));
    EXPECT_EQ(queue.size(), QSize(400, 300));
    queue.move(rt::twipsPoint(3000, 1500));
    // Only the writes made by the save are left, so their order can be checked: Left, Top, Width,
    // Height.
    settings().writes.clear();
    queue.Save_Window_Position();
    EXPECT_EQ(settings().writes,
              (QStringList{"WindowSettings/SongQueueWindow_Left=3000", "WindowSettings/SongQueueWindow_Top=1500",
                           "WindowSettings/SongQueueWindow_Width=6000", "WindowSettings/SongQueueWindow_Height=4500"}));
    EXPECT_EQ(settings().get("WindowSettings", "SongQueueWindow_Left", ""), "3000");
    EXPECT_EQ(settings().get("WindowSettings", "SongQueueWindow_Top", ""), "1500");
    EXPECT_EQ(settings().get("WindowSettings", "SongQueueWindow_Width", ""), "6000");
    EXPECT_EQ(settings().get("WindowSettings", "SongQueueWindow_Height", ""), "4500");

    // Minimised, the place is not saved.
    queue.move(rt::twipsPoint(600, 600));
    queue.setWindowState(Qt::WindowMinimized);
    // A minimised window saves nothing, so Left keeps its earlier 3000.
    queue.Save_Window_Position();
    EXPECT_EQ(settings().get("WindowSettings", "SongQueueWindow_Left", ""), "3000");
    delete &queue;

    // Places far out of range come back on the screen, at its nearest edges.
    settings().set("WindowSettings", "SongQueueWindow_Left", "40000000000");
    settings().set("WindowSettings", "SongQueueWindow_Top", "-1e300");
    FrmSongQueue& far = *new FrmSongQueue();
    far.Save_Window_Position();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(settings().get("WindowSettings", "SongQueueWindow_Left", ""),
              QString::number(rt::pixelsToTwips(area.right() + 1 - far.frameGeometry().width())));
    EXPECT_EQ(settings().get("WindowSettings", "SongQueueWindow_Top", ""), QString::number(rt::pixelsToTwips(area.top())));
}

TEST_F(FrmSongQueueTest, ClosingTheWindowEndsSongQueueMode)
{
    // Runs once docked and once undocked; closing must end song-queue mode the same way either
    // way.
    for (const char* docking : {"1", "0"}) {
        SCOPED_TRACE(docking);
        settings().set("Settings", "AllowDockingWithMainWindows", docking);
        // Enabled before each pass so that closing is seen to turn it off.
        songQueueListItem().setEnabled(true);
        FrmSongQueue& queue = threeRows();
        // The guard turns null once the window is deleted.
        const QPointer<FrmSongQueue> guard = &queue;
        EXPECT_EQ(modDocking::DockedWindows().contains(&queue), std::string(docking) == "1");
        queue.show();
        queue.move(rt::twipsPoint(1200, 600));

        // Closing unchecks the main window's item, disables the other window's item, saves the
        // place and undocks; deletion itself waits for the deferred-delete events sent below.
        queue.close();

        EXPECT_FALSE(main->mnu(QStringLiteral("mnuOpenTheSongQueueWindow")).Checked());
        EXPECT_FALSE(songQueueListItem().Enabled());
        EXPECT_EQ(settings().get("WindowSettings", "SongQueueWindow_Left", ""), "1200");
        EXPECT_FALSE(modDocking::DockedWindows().contains(&queue));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(guard.isNull());
    }
}

TEST_F(FrmSongQueueTest, MainWindowSwitchesSongQueueMode)
{
    rt::MenuItem& mode = main->mnu(QStringLiteral("mnuOpenTheSongQueueWindow"));
    // Starts disabled so that switching the mode on is seen to enable it.
    songQueueListItem().setEnabled(false);

    mode.click();
    // An empty playlist refuses the mode.
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Playlist Error"), EmptyListText, NotPerformed));

    fakeRows(3);
    // While a song plays from the playlist window the mode is refused, its item stays unchecked
    // and no queue window opens.
    playRow(0);
    mode.click();
    EXPECT_EQ(takeMessage(),
              message(QStringLiteral("Playlist Error"),
                      QStringLiteral("You are currently playing music from the playlist on this window, therefore, the "
                                     "Queue function cannot be used."),
                      QStringLiteral("Please stop Tonequill playing music before you attempt to use this function "
                                     "again.")));
    EXPECT_FALSE(mode.Checked());
    EXPECT_EQ(queueWindow(), nullptr);

    // The mood and library windows close first.
    QWidget mood;
    // A shown window registered under "FrmVibrasort" must be hidden when the mode opens the queue.
    mood.show();
    app::windows().add(QStringLiteral("FrmVibrasort"), &mood);
    main->mnuStopClick();
    mode.click();
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_TRUE(mode.Checked());
    EXPECT_TRUE(songQueueListItem().Enabled());
    ASSERT_NE(queueWindow(), nullptr);
    EXPECT_TRUE(queueWindow()->isVisible());
    EXPECT_FALSE(mood.isVisible());

    // Switched off (perhaps from one of the queue's own events), the window reads as closed at
    // once and is deleted only once that event is over.
    const QPointer<FrmSongQueue> queue = queueWindow();
    // Switching off takes the window out of queueWindow() and hides it at once, but its deletion
    // waits for the deferred-delete events.
    mode.click();
    EXPECT_FALSE(mode.Checked());
    EXPECT_FALSE(songQueueListItem().Enabled());
    EXPECT_EQ(queueWindow(), nullptr);
    ASSERT_FALSE(queue.isNull());
    EXPECT_FALSE(queue->isVisible());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(queue.isNull());
}

}  // namespace
