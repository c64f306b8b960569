// The exit's writes and its end, closing the main window to the notification area, and the
// playlist window following the main window's minimised or normal state.

#include "shell/StartupFixture.h"

#include "common/modDocking.h"
#include "playlists/FrmSongQueue.h"
#include "runtime/Twips.h"
#include "support/FullDisk.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTest>

namespace {

using testing_support::fakeTrayIcon;

class FrmMainWindowExitTest : public testing_support::StartupEnv {
protected:
    // Fetches the closing form from the window registry; the exit creates it, so before an exit
    // this can be null.
    FrmExit* closingForm() { return app::windows().get<FrmExit>(QStringLiteral("FrmExit")); }

    // Joins the two default files, song paths first and display lines second, so one comparison
    // checks both files and their order.
    QStringList defaultPair()
    {
        QStringList songPaths, lines;
        listfile::load(playlists::defaultPlaylistPath(), songPaths);
        listfile::load(playlists::defaultNamedPlaylistPath(), lines);
        return songPaths + lines;
    }
};

TEST_F(FrmMainWindowExitTest, ExitWhilePlayingSavesEverythingStopsAndEndsHalfASecondLater)
{
    writeDefaultRows(3);
    ASSERT_TRUE(start());
    paths().setListIndex(1);
    main().mnuPlayClick();
    // Moves the balance off 50, so the saved balance proves the current level is written and not a
    // default.
    main().mnu(QStringLiteral("mnuIncreaseBalanceToRight")).click();
    const QString balance = main().lblBalance->text();
    ASSERT_NE(balance, "50");
    // Positions and sizes are given in twips, so the saved window settings below match these
    // numbers one for one.
    main().move(rt::twipsPoint(1200, 900));
    playlist().move(rt::twipsPoint(1500, 4500));  // the outer frame's place
    playlist().resize(rt::twipsSize(7500, 3000));  // the inside's size
    // A row added after start must appear in the saved default pair, which shows that the exit
    // writes the lists as they are at that moment.
    paths().AddItem(QStringLiteral("/m/new.wav"));
    names().AddItem(QStringLiteral("new.wav"));
    // Clearing the player calls and writes and noting the sync count isolates the effects of the
    // exit from those of start-up.
    player().calls.clear();
    const int syncs = settings().syncs;
    settings().writes.clear();

    main().mnu(QStringLiteral("mnuExit")).click();

    EXPECT_TRUE(app::program().IsExiting);
    // Written in the exit's order: the places, the levels, then the song and the saved playlist.
    EXPECT_EQ(settings().writes,
              (QStringList{"WindowSettings/MainWindow_Left=1200", "WindowSettings/MainWindow_Top=900",
                           "WindowSettings/PlaylistWindow_Left=1500", "WindowSettings/PlaylistWindow_Top=4500",
                           "WindowSettings/PlaylistWindow_Width=7500", "WindowSettings/PlaylistWindow_Height=3000",
                           "Settings/VolumeLevel=50", "Settings/BalanceLevel=" + balance, "Settings/LastPlayed=1",
                           "Settings/LastPlaylistUsed=-1"}));
    // The song was playing, so stop is the one player call; the paused case below expects none.
    EXPECT_EQ(player().calls, QStringList{"stop"});
    EXPECT_EQ(stored("LastPlayed"), "1");
    EXPECT_EQ(stored("LastPlaylistUsed"), "-1");
    EXPECT_EQ(stored("VolumeLevel"), "50");
    EXPECT_EQ(stored("BalanceLevel"), balance);
    EXPECT_EQ(stored("WindowSettings", "MainWindow_Left"), "1200");
    EXPECT_EQ(stored("WindowSettings", "MainWindow_Top"), "900");
    EXPECT_EQ(stored("WindowSettings", "PlaylistWindow_Left"), "1500");
    EXPECT_EQ(stored("WindowSettings", "PlaylistWindow_Top"), "4500");
    EXPECT_EQ(stored("WindowSettings", "PlaylistWindow_Width"), "7500");
    EXPECT_EQ(stored("WindowSettings", "PlaylistWindow_Height"), "3000");
    EXPECT_EQ(defaultPair(), (QStringList{"/m/song0.wav", "/m/song1.wav", "/m/song2.wav", "/m/new.wav",
                                          "Artist 0 - Title 0", "Artist 1 - Title 1", "Artist 2 - Title 2",
                                          "new.wav"}));
    EXPECT_FALSE(main().isVisible());
    EXPECT_FALSE(playlist().isVisible());
    // The tray icon is removed exactly once and the main window leaves the docking list, so
    // nothing refers to a window that is going away.
    EXPECT_EQ(fakeTrayIcon().removes, 1);
    EXPECT_FALSE(main().hasTrayIcon());
    EXPECT_FALSE(modDocking::DockedWindows().contains(&main()));
    EXPECT_EQ(testing_support::fakeAssociations().refreshes, 2);  // start-up and exit

    // The program ends only on the closing form's tick, with the settings written once.
    ASSERT_NE(closingForm(), nullptr);
    // The closing form stays hidden with a 500 ms timer, and the settings are not synced until its
    // tick ends the program, so the sync count moves by exactly one only then.
    EXPECT_FALSE(closingForm()->isVisible());
    EXPECT_TRUE(closingForm()->Timer1->isActive());
    EXPECT_EQ(closingForm()->Timer1->interval(), 500);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(settings().syncs, syncs);
    closingForm()->Timer1_Timer();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(settings().syncs, syncs + 1);

    // A second Exit (the tray menu's) and a late tick save and end nothing more.
    main().lblVolume->setText(QStringLiteral("10"));
    other().mnu(QStringLiteral("mnuExit")).click();
    closingForm()->Timer1_Timer();
    EXPECT_EQ(stored("VolumeLevel"), "50");
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(settings().syncs, syncs + 1);
}

TEST_F(FrmMainWindowExitTest, ExitClickedInTheTrayMenuEndsTheProgramWithEverythingWritten)
{
    writeDefaultRows(2);
    ASSERT_TRUE(start());
    main().mnu(QStringLiteral("mnuIncreaseBalanceToRight")).click();
    const QString balance = main().lblBalance->text();
    main().move(rt::twipsPoint(1200, 900));
    playlist().move(rt::twipsPoint(1500, 4500));
    const int syncs = settings().syncs;

    // The user clicks Exit in the tray menu the right click opened.
    QMenu* trayMenu = other().mnu(QStringLiteral("mnuSystemTray")).subMenu();
    QAction* exitItem = other().mnu(QStringLiteral("mnuExit")).action();
    // The click has to happen while the menu's own event loop is running, so it is queued with a
    // zero timer from aboutToShow. With the menu as the context object, the queued call is dropped
    // if the menu is destroyed first.
    QObject::connect(trayMenu, &QMenu::aboutToShow, trayMenu, [trayMenu, exitItem] {
        QTimer::singleShot(0, trayMenu, [trayMenu, exitItem] {
            QTest::mouseClick(trayMenu, Qt::LeftButton, {}, trayMenu->actionGeometry(exitItem).center());
            trayMenu->close();  // a missed click must not leave the test waiting in the menu
        });
    });
    // The right click opens the tray menu, and the fake icon counts removals made during its
    // click; zero means the icon is removed only after the click handler has returned.
    fakeTrayIcon().click(platform::TrayIcon::Click::Right);

    EXPECT_EQ(fakeTrayIcon().removes, 1);
    EXPECT_EQ(fakeTrayIcon().removesDuringItsClick, 0);
    ASSERT_NE(closingForm(), nullptr);
    closingForm()->Timer1_Timer();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(settings().syncs, syncs + 1);
    EXPECT_EQ(stored("VolumeLevel"), "50");
    EXPECT_EQ(stored("BalanceLevel"), balance);
    EXPECT_EQ(stored("WindowSettings", "MainWindow_Left"), "1200");
    EXPECT_EQ(stored("WindowSettings", "MainWindow_Top"), "900");
    EXPECT_EQ(stored("WindowSettings", "PlaylistWindow_Left"), "1500");
    EXPECT_EQ(stored("WindowSettings", "PlaylistWindow_Top"), "4500");
}

// A paused exit makes no player call at all, leaves the player paused and still saves the selected
// row, 2, as the last played song.
TEST_F(FrmMainWindowExitTest, ExitWhilePausedLeavesThePlayerAndSavesTheSong)
{
    writeDefaultRows(3);
    ASSERT_TRUE(start());
    paths().setListIndex(2);
    main().mnuPlayClick();
    main().mnuPauseClick();
    player().calls.clear();

    main().mnuExitClick();

    EXPECT_TRUE(player().calls.isEmpty());
    EXPECT_EQ(player().playState(), platform::MediaControl::Paused);
    EXPECT_EQ(stored("LastPlayed"), "2");
}

// With both lists empty the exit deletes the default files instead of writing empty ones, and the
// bookmark index set before start, 0, is kept; the playing test saves -1 when no bookmark is used.
TEST_F(FrmMainWindowExitTest, ExitWithAnEmptyPlaylistDeletesTheDefaultPairAndKeepsTheSavedPlaylistRow)
{
    writeDefaultRows(2);
    const QString saved = tempPath(QStringLiteral("saved.plf"));
    listfile::save(saved, {QStringLiteral("/m/x.wav")});
    set(QStringLiteral("PlaylistBookmarks"), QStringLiteral("BookmarkName1"), QStringLiteral("Saved"));
    set(QStringLiteral("PlaylistBookmarks"), QStringLiteral("BookmarkLocation1"), saved);
    set(QStringLiteral("LastPlaylistUsed"), QStringLiteral("0"));
    ASSERT_TRUE(start());
    paths().Clear();
    names().Clear();

    main().mnuExitClick();

    EXPECT_FALSE(QFileInfo::exists(playlists::defaultPlaylistPath()));
    EXPECT_FALSE(QFileInfo::exists(playlists::defaultNamedPlaylistPath()));
    EXPECT_EQ(stored("LastPlaylistUsed"), "0");
}

// Rows of the playlist: their pair is under or over the 16 KiB a buffered writer holds back
// until it closes the file.
class ExitOnAFullDisk : public FrmMainWindowExitTest, public testing::WithParamInterface<int> {};

// The parameter is the row count: 3 rows stay under the writer's buffer, so the failure only
// appears when the file closes, while 1000 rows overflow it, so writes fail part way. Either way
// the old files must stay byte for byte, and no message may be shown.
TEST_P(ExitOnAFullDisk, KeepsTheDefaultPairWholeAndSaysNothing)
{
    using testing_support::FullDisk;
    QStringList songPaths, lines;
    for (int i = 0; i < GetParam(); ++i) {
        songPaths << QStringLiteral("/m/song%1.wav").arg(i);
        lines << QStringLiteral("Artist %1 - Title %1").arg(i);
    }
    // The folder must exist before the pair can be saved; the stamp file is compared along with
    // both lists.
    QDir().mkpath(dataPath(QStringLiteral("Playlists")));
    playlists::Save_Default_Pair(songPaths, lines);
    const QString files[] = {playlists::defaultPlaylistPath(), playlists::defaultNamedPlaylistPath(),
                             playlists::defaultPlaylistStampPath()};
    QList<QByteArray> before;
    for (const QString& file : files)
        before << testing_support::readBytes(file);
    ASSERT_TRUE(start());
    paths().AddItem(QStringLiteral("/m/new.wav"));
    names().AddItem(QStringLiteral("new.wav"));
    {
        FullDisk disk(FullDisk::Kind::FileSizeLimit, {});
        disk.fill();
        main().mnuExitClick();
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(testing_support::readBytes(files[i]) == before[i]) << files[i].toStdString();
    EXPECT_TRUE(dialogs().messages.empty());
    // Reading the pair back gives the original rows without new.wav, so the old files are still
    // whole and readable together.
    const playlists::DefaultPair pair = playlists::Read_Default_Pair();
    EXPECT_EQ(pair.paths, songPaths);
    EXPECT_EQ(pair.names, lines);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ExitOnAFullDisk, testing::Values(3, 1000),
                         [](const testing::TestParamInfo<int>& info) {
                             // Names each instance by its row count: 3 becomes UnderTheBuffer and
                             // 1000 becomes OverTheBuffer.
                             return info.param < 100 ? std::string("UnderTheBuffer") : std::string("OverTheBuffer");
                         });

TEST_F(FrmMainWindowExitTest, ExitFromTheTrayKeepsTheMainWindowsStoredPlaceAndClosesTheSongQueue)
{
    writeDefaultRows(3);
    set(QStringLiteral("WindowSettings"), QStringLiteral("MainWindow_Left"), QStringLiteral("3000"));
    ASSERT_TRUE(start());
    main().mnu(QStringLiteral("mnuOpenTheSongQueueWindow")).click();
    ASSERT_NE(app::windows().get<FrmSongQueue>(QStringLiteral("FrmSongQueue")), nullptr);
    // Moving the main window to 0,0 and then closing it puts the program in the tray, so an exit
    // from there must keep the stored Left of 3000 rather than save the moved place.
    main().move(0, 0);
    main().close();
    ASSERT_TRUE(main().isMinimized());
    settings().writes.clear();

    other().mnu(QStringLiteral("mnuExit")).click();

    // No main-window place; the song-queue window saves its own place as it closes, after the
    // exit's own writes.
    QStringList keys;
    for (const QString& write : settings().writes)
        keys << write.section(u'=', 0, 0);
    EXPECT_EQ(keys, (QStringList{"WindowSettings/PlaylistWindow_Left", "WindowSettings/PlaylistWindow_Top",
                                 "WindowSettings/PlaylistWindow_Width", "WindowSettings/PlaylistWindow_Height",
                                 "Settings/VolumeLevel", "Settings/BalanceLevel", "Settings/LastPlayed",
                                 "Settings/LastPlaylistUsed", "WindowSettings/SongQueueWindow_Left",
                                 "WindowSettings/SongQueueWindow_Top", "WindowSettings/SongQueueWindow_Width",
                                 "WindowSettings/SongQueueWindow_Height"}));

    EXPECT_EQ(stored("WindowSettings", "MainWindow_Left"), "3000");
    EXPECT_NE(stored("WindowSettings", "PlaylistWindow_Left"), "(none)");
    EXPECT_EQ(app::windows().get<FrmSongQueue>(QStringLiteral("FrmSongQueue")), nullptr);
    EXPECT_FALSE(checked("mnuOpenTheSongQueueWindow"));
    EXPECT_NE(stored("WindowSettings", "SongQueueWindow_Left"), "(none)");
}

// An X desktop reports the hidden main window back as no longer minimised; the program still
// sits in the tray.
TEST_F(FrmMainWindowExitTest, InTheTrayWhateverTheDesktopReportsAboutTheHiddenWindow)
{
    writeDefaultRows(3);
    set(QStringLiteral("WindowSettings"), QStringLiteral("MainWindow_Left"), QStringLiteral("3000"));
    set(QStringLiteral("WindowSettings"), QStringLiteral("MainWindow_Top"), QStringLiteral("1500"));
    set(QStringLiteral("OpenVibrasortSection"), QStringLiteral("1"));
    ASSERT_TRUE(start());
    QWidget* mood = app::windows().window(QStringLiteral("FrmVibrasort"));
    ASSERT_NE(mood, nullptr);
    ASSERT_TRUE(mood->isVisible());
    main().move(rt::twipsPoint(600, 450));  // moved during the session, then closed

    main().close();
    // Clears the minimised bit as an X desktop may, yet the exit still treats the program as in
    // the tray and keeps the stored place of 3000 and 1500 rather than the moved 600 and 450.
    main().setWindowState(main().windowState() & ~Qt::WindowMinimized);

    EXPECT_FALSE(main().isVisible());
    EXPECT_FALSE(playlist().isVisible());
    // The mood window opened at start-up stays visible while the main window sits in the tray.
    EXPECT_TRUE(mood->isVisible());

    other().mnu(QStringLiteral("mnuExit")).click();

    // Comparing std::string values makes a failure print readable text.
    EXPECT_EQ(stored("WindowSettings", "MainWindow_Left").toStdString(), "3000");
    EXPECT_EQ(stored("WindowSettings", "MainWindow_Top").toStdString(), "1500");
    EXPECT_NE(stored("WindowSettings", "PlaylistWindow_Left"), "(none)");
}

TEST_F(FrmMainWindowExitTest, ClosingTheMainWindowKeepsPlaybackAndTheTrayIcon)
{
    writeDefaultRows(3);
    ASSERT_TRUE(start());
    paths().setListIndex(0);
    main().mnuPlayClick();
    player().calls.clear();

    // close returns false, so the close is refused; the main window is hidden and minimised while
    // playback, the tray icon and the playlist item's mark stay as they were.
    EXPECT_FALSE(main().close());

    EXPECT_FALSE(main().isVisible());
    EXPECT_TRUE(main().isMinimized());
    EXPECT_FALSE(playlist().isVisible());
    EXPECT_TRUE(checked("mnuShowThePlaylistEditor"));
    EXPECT_EQ(player().playState(), platform::MediaControl::Playing);
    EXPECT_TRUE(player().calls.isEmpty());
    EXPECT_TRUE(main().hasTrayIcon());
    EXPECT_FALSE(app::program().IsExiting);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(main().isInTray());

    // A click on the icon brings both windows back.
    fakeTrayIcon().click(platform::TrayIcon::Click::Left);
    EXPECT_TRUE(main().isVisible());
    EXPECT_FALSE(main().isMinimized());
    EXPECT_TRUE(playlist().isVisible());
    EXPECT_FALSE(main().isInTray());
}

TEST_F(FrmMainWindowExitTest, WithoutANotificationAreaClosingOnlyMinimises)
{
    // With no notification area, closing only minimises: the main window stays visible, so the
    // program can still be reached.
    fakeTrayIcon().available = false;
    ASSERT_TRUE(start());
    EXPECT_FALSE(main().close());
    EXPECT_TRUE(main().isMinimized());
    EXPECT_TRUE(main().isVisible());
    EXPECT_FALSE(playlist().isVisible());
}

TEST_F(FrmMainWindowExitTest, ThePlaylistWindowFollowsMinimiseAndRestoreWhileItsItemIsChecked)
{
    ASSERT_TRUE(start());
    main().showMinimized();
    EXPECT_FALSE(playlist().isVisible());
    main().showNormal();
    EXPECT_TRUE(playlist().isVisible());

    // Once the item is unchecked, minimising no longer hides the playlist window, and restoring
    // does not show it after it was hidden by hand.
    main().mnu(QStringLiteral("mnuShowThePlaylistEditor")).setChecked(false);
    main().showMinimized();
    EXPECT_TRUE(playlist().isVisible());
    playlist().hide();
    main().showNormal();
    EXPECT_FALSE(playlist().isVisible());
}

}  // namespace
