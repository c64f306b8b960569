// The playlist window: the two song lists in step, dragging, dropping, the status line, the
// search, the bars and closing.

#include "PlaylistFixture.h"

#include "app/WindowRegistry.h"
#include "common/modDocking.h"
#include "runtime/Conversions.h"
#include "runtime/Menu.h"
#include "runtime/PictureButton.h"
#include "runtime/Twips.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

namespace {

// The helpers drive the playlist window through real Qt events. showBig gives the lists a size so
// that rows have on-screen rectangles, and drag sends press, moves and release to the viewport as
// a user would.
class FrmPlaylistTest : public testing_support::PlaylistEnv {
protected:
    void showBig()
    {
        playlist->resize(640, 600);
        playlist->show();
        QApplication::processEvents();
    }

    // The centre of a row's visual rectangle. It is only meaningful once the list has been shown
    // and laid out, which is why showBig comes before any drag.
    QPoint centreOf(rt::ListBox& list, int row) { return list.visualRect(list.model()->index(row, 0)).center(); }

    void mouse(rt::ListBox& list, QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        // Press and release name LeftButton as the button that changed, while a move names
        // NoButton. `held` is the set of buttons still down after the event, so a release passes
        // NoButton. Item views take their mouse events on the viewport.
        QMouseEvent event(type, QPointF(at), QPointF(list.viewport()->mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, {});
        QApplication::sendEvent(list.viewport(), &event);
    }

    // Presses the left button on row `from`, moves over each of `over`, releases.
    void drag(rt::ListBox& list, int from, std::initializer_list<int> over)
    {
        // The release is sent at the last row hovered, or at the starting row when `over` is
        // empty.
        mouse(list, QEvent::MouseButtonPress, centreOf(list, from), Qt::LeftButton);
        int last = from;
        for (int row : over) {
            mouse(list, QEvent::MouseMove, centreOf(list, row), Qt::LeftButton);
            last = row;
        }
        mouse(list, QEvent::MouseButtonRelease, centreOf(list, last), Qt::NoButton);
    }

    int plays = 0;
    void countPlays()
    {
        // Counts each click of the main window's Play item.
        main->mnu(QStringLiteral("mnuPlay")).onClick([this] { ++plays; });
    }
};

TEST_F(FrmPlaylistTest, SongListsStayOnOneRowWhileSetIndexForListIsOn)
{
    fakeRows(6);
    // With SetIndexForList on, either list moves the other to the same row, and Label3 shows the
    // file name of the path row.
    names().setListIndex(3);
    EXPECT_EQ(paths().ListIndex(), 3);
    EXPECT_EQ(main->Label3->text(), "song3.wav") << "labels follow the path list";
    paths().setListIndex(5);
    EXPECT_EQ(names().ListIndex(), 5);

    // With it off, the lists move independently, but a selection in the path list still updates
    // the labels.
    main->SetIndexForList = false;
    paths().setListIndex(1);
    EXPECT_EQ(names().ListIndex(), 5);
    EXPECT_EQ(main->Label3->text(), "song1.wav") << "the labels follow even then";
    names().setListIndex(2);
    EXPECT_EQ(paths().ListIndex(), 1);
    main->SetIndexForList = true;

    // A row the other list does not have leaves it where it is.
    names().AddItem(QStringLiteral("extra"));
    // Index 6 exists only in the name list, which now has seven rows against the path list's six.
    names().setListIndex(6);
    EXPECT_EQ(paths().ListIndex(), 1);
}

TEST_F(FrmPlaylistTest, ScrollingOneSongListScrollsTheOther)
{
    fakeRows(200);
    showBig();
    names().setTopIndex(40);
    EXPECT_EQ(paths().TopIndex(), 40);
    paths().setTopIndex(7);
    EXPECT_EQ(names().TopIndex(), 7);
}

TEST_F(FrmPlaylistTest, DraggingExchangesWholeRowsOfBothLists)
{
    struct Case {
        const char* what;
        int from;
        std::initializer_list<int> over;
        // Each step over a row exchanges the dragged row with the one under the pointer. "The
        // loaded row follows" drags row 2 over 3 and then 4, giving 0,1,3,4,2, and
        // CurrentSongIndex goes from 2 to 4 because the loaded song moved with the drag. "Back and
        // forth" over 7, 6 and 5 swaps 6 with 7, swaps back, then swaps 6 with 5.
        std::vector<int> order;  // the original rows in their new places
        int current;             // CurrentSongIndex afterwards (2 before)
    };
    const Case cases[] = {
        {"5 down to 6", 5, {6}, {0, 1, 2, 3, 4, 6, 5, 7}, 2},
        {"0 down to 1", 0, {1}, {1, 0, 2, 3, 4, 5, 6, 7}, 2},
        {"the loaded row follows", 2, {3, 4}, {0, 1, 3, 4, 2, 5, 6, 7}, 4},
        {"one step over several rows", 1, {4}, {0, 4, 2, 3, 1, 5, 6, 7}, 2},
        {"the loaded song pushed aside is followed", 1, {2}, {0, 2, 1, 3, 4, 5, 6, 7}, 1},
        {"back and forth", 6, {7, 6, 5}, {0, 1, 2, 3, 4, 6, 5, 7}, 2},
    };
    showBig();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakeRows(8);
        // Snapshots of the rows before the drag, used to build the expected order from each case's
        // `order` indices.
        const QStringList pathRows = paths().items();
        const QStringList nameRows = names().items();
        // The loaded song is at row 2 before every drag, so each case can show whether the index
        // follows the exchange.
        main->CurrentSongIndex = 2;

        drag(names(), c.from, c.over);

        QStringList expectedPaths, expectedNames;
        for (int row : c.order) {
            expectedPaths << pathRows[row];
            expectedNames << nameRows[row];
        }
        EXPECT_EQ(paths().items(), expectedPaths);
        EXPECT_EQ(names().items(), expectedNames);
        EXPECT_EQ(main->CurrentSongIndex, c.current);
        const int end = *(c.over.end() - 1);
        EXPECT_EQ(names().ListIndex(), end);
        EXPECT_EQ(paths().ListIndex(), end);
        // mid(3) cuts the leading "/m/" of the path, leaving the file name of the row where the
        // drag ended.
        EXPECT_EQ(main->Label3->text(), expectedPaths[end].mid(3)) << "labels show the dragged entry";
        EXPECT_FALSE(playlist->isDragging());
    }
}

TEST_F(FrmPlaylistTest, DraggingOntoTheSameTextExchangesNothing)
{
    showBig();
    // The same path twice (the path list is dragged) and the same display text twice.
    setRows({"/m/a.wav", "/m/b.wav", "/m/a.wav"}, {"A", "B", "A"});
    playlist->lstFilenames->show();
    playlist->lstID3SongNames->hide();
    drag(paths(), 0, {2});
    EXPECT_EQ(paths().items(), (QStringList{"/m/a.wav", "/m/b.wav", "/m/a.wav"}));

    setRows({"/m/a.wav", "/m/b.wav", "/m/c.wav"}, {"A", "B", "A"});
    playlist->lstFilenames->hide();
    playlist->lstID3SongNames->show();
    drag(names(), 0, {2});
    EXPECT_EQ(paths().items(), (QStringList{"/m/a.wav", "/m/b.wav", "/m/c.wav"}));
}

TEST_F(FrmPlaylistTest, DroppedFilesAddOnlyExistingMpegFilesAndRescan)
{
    const QString kay = song(QStringLiteral("kay.mp3"), QStringLiteral("Rain"), QStringLiteral("Kay"));
    const QString wav = song(QStringLiteral("a.wav"), QStringLiteral("x"), QStringLiteral("y"));
    const QString hidden = song(QStringLiteral(".hidden.mp3"), QStringLiteral("x"), QStringLiteral("y"));
    const QString folder = tempPath(QStringLiteral("songs"));
    const QString missing = tempPath(QStringLiteral("songs/missing.mp3"));
    fakeRows(1);
    main->CurrentSongIndex = 0;

    // Only kay.mp3 is expected to be added. The folder, the missing file, the .wav and the hidden
    // file are skipped. kay.mp3 is added once per occurrence, so listing it twice gives two rows.
    // The rescan names those rows from the tags as "Kay - Rain", and the selection stays on row 0.
    emit paths().filesDropped({folder, missing, wav, hidden, kay, kay});

    EXPECT_EQ(paths().items(), (QStringList{"/m/song0.wav", kay, kay}));
    EXPECT_EQ(names().items(), (QStringList{"song0.wav", "Kay - Rain", "Kay - Rain"}));
    EXPECT_EQ(names().ListIndex(), 0);
}

TEST_F(FrmPlaylistTest, DropsAreRefusedWhileScanningIsOffOrTheSongQueueIsOpen)
{
    const QString kay = song(QStringLiteral("kay.mp3"), QStringLiteral("Rain"), QStringLiteral("Kay"));
    // A rescan would replace "stale text", so its staying shows that neither refused drop
    // rescanned.
    setRows({"/m/a.wav"}, {"stale text"});
    main->AllowPlaylistScan = false;
    emit names().filesDropped({kay});
    main->AllowPlaylistScan = true;
    main->mnu(QStringLiteral("mnuOpenTheSongQueueWindow")).setChecked(true);
    emit names().filesDropped({kay});
    EXPECT_EQ(paths().items(), QStringList{"/m/a.wav"});
    EXPECT_EQ(names().items(), QStringList{"stale text"});

    // A drop that takes no file still rescans.
    main->mnu(QStringLiteral("mnuOpenTheSongQueueWindow")).setChecked(false);
    // A file that does not exist adds nothing, yet the name row is rebuilt from its path as
    // "a.wav".
    emit names().filesDropped({tempPath(QStringLiteral("nothing.mp3"))});
    EXPECT_EQ(names().items(), QStringList{"a.wav"});
}

TEST_F(FrmPlaylistTest, StatusLineCountsSavedPlaylistsAndSongs)
{
    struct Case {
        int playlists, songs;
        const char* text;
    };
    // A count of zero is shown as "None". The spacing around the bar is part of the expected text.
    const Case cases[] = {
        {0, 0, "Playlists:  None   |   Songs:  None"},
        {0, 12, "Playlists:  None   |   Songs:  12"},
        {3, 1, "Playlists:  3   |   Songs:  1"},
    };
    for (const Case& c : cases) {
        QStringList names;
        for (int i = 0; i < c.playlists; ++i)
            names << QStringLiteral("List %1").arg(i);
        bar().setItems(names);
        fakeRows(c.songs);
        playlist->Show_Playlist_Songs_Info();
        EXPECT_EQ(playlist->lblStatusMessage->text(), QString::fromUtf8(c.text));
    }
    // Timer1 has a 150 ms interval but runs only when the rows have changed and the window is
    // visible.
    EXPECT_EQ(playlist->Timer1->interval(), 150);
    fakeRows(5);
    EXPECT_FALSE(playlist->Timer1->isActive()) << "no wake-ups while hidden";
    playlist->show();
    // Showing the window brings the line up to date from the three bar entries left by the last
    // case and the five rows, and leaves the timer stopped.
    EXPECT_EQ(playlist->lblStatusMessage->text(), "Playlists:  3   |   Songs:  5") << "showing brings the line up to date";
    EXPECT_FALSE(playlist->Timer1->isActive()) << "nothing to show: no wake-ups";

    // A change of the rows shows at the next tick, which then sleeps again.
    fakeRows(7);
    bar().setItems({});
    // Timer1Tick is called directly instead of waiting for the interval. Once it has written the
    // line, the timer stops.
    ASSERT_TRUE(playlist->Timer1->isActive());
    playlist->Timer1Tick();
    EXPECT_EQ(playlist->lblStatusMessage->text(), "Playlists:  None   |   Songs:  7");
    EXPECT_FALSE(playlist->Timer1->isActive());
}

TEST_F(FrmPlaylistTest, SearchSelectsTheWholeTextIgnoringCase)
{
    fakeRows(60);
    showBig();
    // The whole display text matches regardless of case. The match is selected in both lists, the
    // list is scrolled so that its top row is 7, and Label3 follows.
    playlist->txtSearch->setText(QStringLiteral("artist 10 - TITLE 10"));
    EXPECT_EQ(names().ListIndex(), 10);
    EXPECT_EQ(paths().ListIndex(), 10);
    EXPECT_EQ(names().TopIndex(), 7);
    EXPECT_EQ(main->Label3->text(), "song10.wav");

    playlist->txtSearch->setText(QStringLiteral("Artist 20"));
    // A text matching only the start of an entry leaves the selection where it was.
    EXPECT_EQ(names().ListIndex(), 10) << "part of a text finds nothing";

    // The visible list is the one searched.
    playlist->lstID3SongNames->hide();
    playlist->lstFilenames->show();
    // With the path list visible, the search compares against paths, again ignoring case.
    playlist->txtSearch->setText(QStringLiteral("/M/SONG30.WAV"));
    EXPECT_EQ(paths().ListIndex(), 30);
}

TEST_F(FrmPlaylistTest, SearchBoxTurnsTheKeyCommandsOffWhileItHasTheFocus)
{
    playlist->txtSearch->setText(QStringLiteral("abc"));
    // FocusIn is sent directly. It makes the box select its whole text, change its background
    // colour and turn the main window's shortcuts off. FocusOut turns them back on and restores a
    // white background.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(playlist->txtSearch, &in);
    EXPECT_FALSE(main->AllowShortcuts);
    EXPECT_EQ(playlist->txtSearch->selectedText(), "abc");
    EXPECT_EQ(playlist->txtSearch->palette().color(QPalette::Base), QColor(255, 224, 192));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(playlist->txtSearch, &out);
    EXPECT_TRUE(main->AllowShortcuts);
    EXPECT_EQ(playlist->txtSearch->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(FrmPlaylistTest, DoubleClickAndEnterPlayUnlessTheSongQueueIsOpen)
{
    countPlays();
    fakeRows(3);
    emit names().DblClick();
    // Return on the name list plays like a double-click. With the song-queue item checked, neither
    // one plays.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&names(), &enter);
    EXPECT_EQ(plays, 2);

    main->mnu(QStringLiteral("mnuOpenTheSongQueueWindow")).setChecked(true);
    emit names().DblClick();
    QApplication::sendEvent(&names(), &enter);
    EXPECT_EQ(plays, 2);
}

TEST_F(FrmPlaylistTest, PopUpMenusOfTheSongLists)
{
    QStringList shown;
    QString bold;
    // Instead of running the menu, the runner records the visible actions, with separators as "-",
    // and notes the menu's default action.
    rt::MenuSet::setPopupRunner([&](QMenu* menu) {
        shown.clear();
        for (QAction* action : menu->actions()) {
            if (!action->isVisible())
                continue;
            shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (menu->defaultAction() == action)
                bold = action->text();
        }
    });
    int songMenus = 0;
    QObject::connect(playlist.get(), &FrmPlaylist::playlistMenuRequested, [&] { ++songMenus; });

    // Empty playlist: the File menu cut down to adding songs.
    emit names().contextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(shown, (QStringList{"&Add Files...", "Add P&laylist...", "Add &Directory...", "-", "&Open Playlist..."}));
    EXPECT_EQ(bold, "&Add Files...");
    EXPECT_TRUE(main->mnu(QStringLiteral("mnuExit")).Visible()) << "hidden items come back";

    shown.clear();
    fakeRows(3);
    emit names().contextMenuRequested(QPoint(5, 5));
    // With rows but no selection, no menu is shown and playlistMenuRequested is not emitted. Once
    // a row is selected, a request from the path list emits it.
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(songMenus, 0) << "no menu without a selected row";
    names().setListIndex(1);
    emit paths().contextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(songMenus, 1);
    // Clears the runner so later tests do not call into this test's locals.
    rt::MenuSet::setPopupRunner({});
}

TEST_F(FrmPlaylistTest, PictureButtonsRunTheirCommandsOnlyWhileEnabled)
{
    int adds = 0;
    main->mnu(QStringLiteral("mnuAddFiles")).onClick([&] { ++adds; });
    // A full press and release on Image11. Only a left press while Add Files is enabled runs it,
    // so the three presses give one add.
    auto press = [&](Qt::MouseButton button) {
        QMouseEvent down(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), button, button, {});
        QApplication::sendEvent(playlist->Image11, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), button, Qt::NoButton, {});
        QApplication::sendEvent(playlist->Image11, &up);
    };
    press(Qt::LeftButton);
    press(Qt::RightButton);
    main->mnu(QStringLiteral("mnuAddFiles")).setEnabled(false);
    press(Qt::LeftButton);
    EXPECT_EQ(adds, 1);
}

TEST_F(FrmPlaylistTest, LayoutFollowsTheWindowSizeInTwips)
{
    main->mnu(QStringLiteral("mnuShowPlayListSearchBar")).setChecked(true);
    // The expected geometry is worked in twips from the 9000 by 6000 size and converted to pixels.
    // The search box sits 80 twips from the left and 90 above the bottom. The list height is 6000
    // less 375, less 90, less the search box's height.
    playlist->resize(rt::twipsSize(9000, 6000));
    playlist->Form_Resize();
    auto twips = [](int pixels) { return rt::pixelsToTwips(pixels); };
    const int searchHeight = twips(playlist->picSearchBox->height());
    EXPECT_EQ(playlist->picSearchBox->x(), rt::twipsToPixels(80));
    EXPECT_EQ(playlist->picSearchBox->y(), rt::twipsToPixels(6000 - searchHeight - 90));
    EXPECT_EQ(playlist->picSearchBox->width(), rt::twipsToPixels(9000 - twips(playlist->picSearchBox->x()) - 80));
    EXPECT_EQ(names().height(), rt::twipsToPixels(6000 - 375 - 90 - searchHeight));
    EXPECT_EQ(bar().height(), names().height());
    EXPECT_EQ(names().width(), rt::twipsToPixels(9000 - twips(names().x()) - 110));
    EXPECT_EQ(playlist->picButtons->x(),
              rt::twipsToPixels(twips(playlist->picSearchBox->width()) - twips(playlist->picButtons->width()) - 20));

    // The search bar's close box: the lists reach down to the bottom margin.
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(playlist->Image8, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(playlist->Image8, &up);
    EXPECT_TRUE(playlist->picSearchBox->isHidden());
    EXPECT_FALSE(main->mnu(QStringLiteral("mnuShowPlayListSearchBar")).Checked());
    EXPECT_EQ(settings().get("Settings", "ShowThePlaylistSearchBar", ""), "0");
    EXPECT_EQ(names().height(), rt::twipsToPixels(6000 - 375 - 90));
    EXPECT_EQ(playlist->Image8->pos(), rt::twipsPoint(60, 150));
}

TEST_F(FrmPlaylistTest, ClosingTheSavedPlaylistsBarMovesTheSongListsLeft)
{
    main->mnu(QStringLiteral("mnuShowThePlaylistBar")).setChecked(true);
    // A right release only puts the box back.
    playlist->closeBoxDown(*playlist->Image21);
    EXPECT_EQ(playlist->Image21->pos(), rt::twipsPoint(2200, 70));
    playlist->closeBoxUp(*playlist->Image21, rt::ButtonRight);
    EXPECT_FALSE(bar().isHidden());
    EXPECT_EQ(playlist->Image21->pos(), rt::twipsPoint(2190, 60));

    playlist->closeBoxDown(*playlist->Image21);
    playlist->closeBoxUp(*playlist->Image21, rt::ButtonLeft);
    EXPECT_TRUE(bar().isHidden());
    EXPECT_TRUE(playlist->Picture6->isHidden());
    // With the bar and Picture6 hidden, Picture5 and both song lists move to the 90-twip left
    // margin.
    for (QWidget* w : {playlist->Picture5, static_cast<QWidget*>(&names()), static_cast<QWidget*>(&paths())})
        EXPECT_EQ(w->x(), rt::twipsToPixels(90)) << w->objectName().toStdString();
    EXPECT_FALSE(main->mnu(QStringLiteral("mnuShowThePlaylistBar")).Checked());
    EXPECT_EQ(settings().get("Settings", "ShowThePlaylistBar", ""), "0");
}

TEST_F(FrmPlaylistTest, ClosingOnlyHidesUntilTheProgramExits)
{
    EXPECT_TRUE(modDocking::DockedWindows().contains(playlist.get()));
    EXPECT_EQ(app::windows().window("FrmPlaylist"), playlist.get());
    fakeRows(4);
    main->mnu(QStringLiteral("mnuShowThePlaylistEditor")).setChecked(true);
    playlist->show();

    // While the program is not exiting, close() is refused. The window is hidden with its rows
    // kept, the editor item unchecked, the setting stored as "0", and it stays docked. Once
    // IsExiting is set, close() succeeds and the window leaves the docked list.
    EXPECT_FALSE(playlist->close());
    EXPECT_TRUE(playlist->isHidden());
    EXPECT_EQ(paths().ListCount(), 4);
    EXPECT_FALSE(main->mnu(QStringLiteral("mnuShowThePlaylistEditor")).Checked());
    EXPECT_EQ(settings().get("Settings", "ShowThePlaylistEditor", ""), "0");
    EXPECT_TRUE(modDocking::DockedWindows().contains(playlist.get()));

    playlist->show();
    app::program().IsExiting = true;
    EXPECT_TRUE(playlist->close());
    EXPECT_FALSE(modDocking::DockedWindows().contains(playlist.get()));
}

TEST_F(FrmPlaylistTest, EdgeSnappingOnlyWhenAllowed)
{
    // With docking to the main windows turned off in the settings, a newly made playlist window is
    // not added to the docked windows.
    settings().set("Settings", "AllowDockingWithMainWindows", "0");
    FrmPlaylist other;
    EXPECT_FALSE(modDocking::DockedWindows().contains(&other));
}

}  // namespace
