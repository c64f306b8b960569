// The main window's tray icon: its first tip, tip changes, its clicks, and the program without
// a notification area.

#include "playlists/PlaylistFixture.h"

#include "app/WindowRegistry.h"
#include "runtime/Menu.h"
#include "shell/FrmOther.h"
#include "support/ExtraDoubles.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QWindow>

namespace {

using Click = platform::TrayIcon::Click;
using testing_support::fakeTrayIcon;

class FrmMainWindowTrayTest : public testing_support::PlaylistEnv {
protected:
    void TearDown() override
    {
        rt::MenuSet::setPopupRunner({});
        PlaylistEnv::TearDown();
    }

    // The state closing the main window leaves: minimised and hidden, the playlist hidden.
    void sendToTray()
    {
        main->showMinimized();
        main->hide();
        playlist->hide();
    }
};

TEST_F(FrmMainWindowTrayTest, TheIconShowsTheCaptionFirstAndHearsOnlyOfChangedTips)
{
    main->AddSystemTrayIcon();

    EXPECT_TRUE(main->hasTrayIcon());
    EXPECT_EQ(fakeTrayIcon().tip(), "Tonequill");
    // The 150 ms timer sets the same text again and again.
    const int before = fakeTrayIcon().setTipCalls;
    for (int i = 0; i < 10; ++i)
        main->ChangeSystemTrayTooltip(QStringLiteral("Playing: Kay - Rain"));
    main->ChangeSystemTrayTooltip(QStringLiteral("Paused: Kay - Rain"));
    main->ChangeSystemTrayTooltip(QStringLiteral("Paused: Kay - Rain"));

    EXPECT_EQ(fakeTrayIcon().setTipCalls - before, 2);
    EXPECT_EQ(fakeTrayIcon().tips.mid(fakeTrayIcon().tips.indexOf("Tonequill")),
              (QStringList{"Tonequill", "Playing: Kay - Rain", "Paused: Kay - Rain"}));
    EXPECT_TRUE(dialogs().messages.empty());

    main->DeleteSystemTrayIcon();
    EXPECT_FALSE(main->hasTrayIcon());
    EXPECT_EQ(fakeTrayIcon().removes, 1);
}

TEST_F(FrmMainWindowTrayTest, WithoutANotificationAreaTheErrorIsShownOnceAndNoIconIsTouched)
{
    fakeTrayIcon().available = false;
    sendToTray();

    main->AddSystemTrayIcon();
    for (int i = 0; i < 5; ++i)
        main->ChangeSystemTrayTooltip(QStringLiteral("Playing: Kay - Rain"));
    fakeTrayIcon().click(Click::Left);
    main->DeleteSystemTrayIcon();

    ASSERT_EQ(dialogs().messages.size(), 1u);
    const auto& m = dialogs().messages.front();
    EXPECT_EQ(m.title, "Error Installing System Tray Icon");
    EXPECT_EQ(m.text, "There was an error installing the System Tray icon and setting up the System Tray menus."
                      "\r\n\r\nReedmantle will not function correctly without this feature running.\r\n");
    EXPECT_EQ(m.icon, platform::Icon::Exclamation);
    EXPECT_FALSE(main->hasTrayIcon());
    EXPECT_EQ(fakeTrayIcon().adds, 0);
    EXPECT_EQ(fakeTrayIcon().setTipCalls, 0);
    EXPECT_EQ(fakeTrayIcon().removes, 0);
    EXPECT_FALSE(main->isVisible());  // no hook: the click reached nothing
}

TEST_F(FrmMainWindowTrayTest, LeftAndDoubleClicksRestoreTheWindowsWhoseItemsAreChecked)
{
    QWidget queue;
    app::windows().add(QStringLiteral("FrmSongQueue"), &queue);
    main->AddSystemTrayIcon();
    struct Case {
        Click click;
        bool playlistChecked;
        bool queueChecked;
    };
    const Case cases[] = {
        {Click::Left, false, false},
        {Click::Left, true, true},
        {Click::Double, true, false},
        {Click::Double, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.click) * 10 + c.playlistChecked * 2 + c.queueChecked);
        sendToTray();
        queue.hide();
        main->mnu(QStringLiteral("mnuShowThePlaylistEditor")).setChecked(c.playlistChecked);
        main->mnu(QStringLiteral("mnuOpenTheSongQueueWindow")).setChecked(c.queueChecked);

        fakeTrayIcon().click(c.click);
        // The desktop reports a double click after a press: twice gives the same result.
        fakeTrayIcon().click(c.click);

        EXPECT_TRUE(main->isVisible());
        EXPECT_FALSE(main->isMinimized());
        EXPECT_EQ(playlist->isVisible(), c.playlistChecked);
        EXPECT_EQ(queue.isVisible(), c.queueChecked);
    }
}

// Closed to the tray, the hidden window may be reported back by the desktop as no longer
// minimised while it still carries its minimised hint. It must stay minimised, so that one click
// takes it out of that state on the desktop and does not map it minimised.
TEST_F(FrmMainWindowTrayTest, OneClickRestoresWhateverTheDesktopReportedAboutTheHiddenWindow)
{
    main->AddSystemTrayIcon();
    main->show();
    main->close();
    ASSERT_TRUE(main->isInTray());
    QWindow* desktopWindow = main->windowHandle();
    ASSERT_NE(desktopWindow, nullptr);

    // The desktop's report, delivered as the window system delivers it.
    desktopWindow->setWindowStates(Qt::WindowNoState);
    QCoreApplication::processEvents();
    EXPECT_TRUE(main->isMinimized());
    EXPECT_FALSE(main->isVisible());

    std::vector<Qt::WindowState> askedOfTheDesktop;
    QObject::connect(desktopWindow, &QWindow::windowStateChanged,
                     [&](Qt::WindowState state) { askedOfTheDesktop.push_back(state); });
    fakeTrayIcon().click(Click::Left);

    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(main->isMinimized());
    EXPECT_EQ(askedOfTheDesktop, std::vector<Qt::WindowState>{Qt::WindowNoState});
}

TEST_F(FrmMainWindowTrayTest, MiddleClicksAndClicksAfterTheIconIsDeletedDoNothing)
{
    main->AddSystemTrayIcon();
    sendToTray();
    fakeTrayIcon().click(Click::Middle);
    EXPECT_FALSE(main->isVisible());

    main->DeleteSystemTrayIcon();
    fakeTrayIcon().click(Click::Left);
    EXPECT_FALSE(main->isVisible());
}

TEST_F(FrmMainWindowTrayTest, RightClickOpensTheTrayMenuOnlyWhileTheMainWindowIsEnabled)
{
    FrmOther other;
    std::vector<std::pair<QMenu*, QAction*>> opened;
    rt::MenuSet::setPopupRunner([&](QMenu* menu) { opened.emplace_back(menu, menu->defaultAction()); });
    main->AddSystemTrayIcon();
    sendToTray();

    // Start-up keeps the main window disabled: no menu, but a left click still restores it.
    main->setEnabled(false);
    fakeTrayIcon().click(Click::Right);
    EXPECT_TRUE(opened.empty());
    fakeTrayIcon().click(Click::Left);
    EXPECT_TRUE(main->isVisible());

    main->setEnabled(true);
    fakeTrayIcon().click(Click::Right);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, other.mnu(QStringLiteral("mnuSystemTray")).subMenu());
    EXPECT_EQ(opened[0].second, other.mnu(QStringLiteral("mnuOpen")).action());
}

}  // namespace
