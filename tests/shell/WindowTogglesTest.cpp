// The main window's window toggles, tool buttons, song-queue mode switch and one-line openers.

#include "playback/PlaybackFixture.h"
#include "runtime/PictureButton.h"
#include "shell/FrmOther.h"
#include "shell/WindowOpeners.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <string_view>

using namespace testing_support;

namespace {

// Each row joins a menu item on the main window to the window it opens, whether the pop-up form
// carries an item of the same name, and the main window's tool button for it, null for the CD
// player, which has no button.
struct Member {
    const char* item;
    const char* window;
    bool onPopUpForm;
    rt::PictureButton* FrmMainWindow::*button;
};

// The tests pick rows by index: 0 is the media library, 1 the mood window, 2 the mini browser and
// 4 the video player, so the order must stay.
const Member Members[] = {
    {"mnuOpenMediaLibrary", "FrmMediaLibrary", true, &FrmMainWindow::Image14},
    {"mnuOpenVibrasort", "FrmVibrasort", true, &FrmMainWindow::Image15},
    {"mnuOpenMiniBrowser", "FrmMiniBrowser", false, &FrmMainWindow::Image16},
    {"mnuOpenTheMassTagEditor", "FrmMassID3TagEditor", false, &FrmMainWindow::Image22},
    {"mnuPlayVideoFile", "FrmVideoPlayer", false, &FrmMainWindow::Image23},
    {"mnuPlayAudioCD", "FrmCDPlayer", false, nullptr},
};

// A secondary window as its subsystem will build it: made when it opens, gone when it closes, and
// its close reports back to the main window.
class StandIn : public QWidget {
public:
    // Registering under the window's name lets the tests' window(name) lookups and TearDown find
    // it, while WA_DeleteOnClose makes a close schedule its deletion.
    StandIn(FrmMainWindow& main, const QString& name, const QString& item) : main_(main), item_(item)
    {
        setObjectName(name);
        setAttribute(Qt::WA_DeleteOnClose);
        app::windows().add(name, this);
    }

protected:
    // The main window hears of a close from the window itself, so the marks and button clear even
    // when the window's own close box closes it rather than a toggle.
    void closeEvent(QCloseEvent* event) override
    {
        main_.Set_Tool_Window_Open(item_, false);
        event->accept();
    }

private:
    FrmMainWindow& main_;
    QString item_;
};

class WindowToggles : public PlaybackEnv {
protected:
    // The pop-up form is built after the base set-up, and its marks are checked alongside the main
    // window's in expectShown.
    void SetUp() override
    {
        PlaybackEnv::SetUp();
        other = std::make_unique<FrmOther>();
    }
    void TearDown() override
    {
        for (const Member& m : Members)
            window_openers::setOpener(QString::fromLatin1(m.window), {});
        window_openers::setDialog(QStringLiteral("FrmCrop"), {});
        // Deleting null is harmless, so windows that already closed and were deleted need no check
        // here.
        for (const Member& m : Members)
            delete app::windows().window(QString::fromLatin1(m.window));
        other.reset();
        PlaybackEnv::TearDown();
    }

    // Every window opens as a stand-in; each opening records whether its main mark was set.
    void standIns()
    {
        for (const Member& m : Members) {
            const QString item = QString::fromLatin1(m.item);
            const QString name = QString::fromLatin1(m.window);
            window_openers::setOpener(name, [this, item, name]() -> QWidget* {
                markedBeforeLoad[name] = main->mnu(item).Checked();
                auto* window = new StandIn(*main, name, item);
                window->show();
                return window;
            });
        }
    }

    QWidget* window(const char* name) { return app::windows().window(QString::fromLatin1(name)); }
    void gone() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The state a member shows: its marks and its button.
    void expectShown(const Member& m, bool open)
    {
        SCOPED_TRACE(m.item);
        EXPECT_EQ(main->mnu(QString::fromLatin1(m.item)).Checked(), open);
        // Only the media library and mood window rows carry the item on the pop-up form.
        if (m.onPopUpForm) {
            EXPECT_EQ(other->mnu(QString::fromLatin1(m.item)).Checked(), open);
        }
        if (m.button) {
            // The pointer-to-member picks this row's tool button from the main window.
            EXPECT_EQ((main.get()->*m.button)->isOpen(), open);
        }
    }

    // Press and release are both sent at local point 3,3, and the press must leave the button
    // pressed; the release carries no buttons still held.
    static void release(rt::PictureButton* button, Qt::MouseButton which)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), button->mapToGlobal(QPointF(3, 3)), which, which,
                          Qt::NoModifier);
        QApplication::sendEvent(button, &press);
        EXPECT_TRUE(button->isPressed());
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(3, 3), button->mapToGlobal(QPointF(3, 3)), which,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &up);
    }

    std::unique_ptr<FrmOther> other;
    std::map<QString, bool> markedBeforeLoad;
};

TEST_F(WindowToggles, AWindowThatCannotOpenKeepsItsToggleUncheckedAndItsButtonClosed)
{
    // Every opener fails, returning null, so each toggle below tries to open a window that never
    // appears.
    for (const Member& m : Members)
        window_openers::setOpener(QString::fromLatin1(m.window), [] { return static_cast<QWidget*>(nullptr); });
    for (const Member& m : Members) {
        // The mood window is built.
        if (m.window == std::string_view("FrmVibrasort"))
            continue;
        main->mnu(QString::fromLatin1(m.item)).click();
        expectShown(m, false);
        if (m.button) {
            // The tool button takes the same opening path as the menu item and must likewise leave
            // the button closed.
            release(main.get()->*m.button, Qt::LeftButton);
            expectShown(m, false);
        }
    }
    // The tray menu's items run the same toggles.
    other->mnu(QStringLiteral("mnuOpenMediaLibrary")).click();
    expectShown(Members[0], false);
}

TEST_F(WindowToggles, EachToggleOpensThenClosesItsWindow)
{
    standIns();
    for (const Member& m : Members) {
        const QString name = QString::fromLatin1(m.window);
        main->mnu(QString::fromLatin1(m.item)).click();
        ASSERT_NE(window(m.window), nullptr) << m.item;
        EXPECT_TRUE(window(m.window)->isVisible());
        expectShown(m, true);
        // Only the mass tag editor finds its mark set while it loads.
        EXPECT_EQ(markedBeforeLoad[name], name == QStringLiteral("FrmMassID3TagEditor")) << m.item;

        // A second click on the same item closes the window, and the lookup is checked only after
        // gone().
        main->mnu(QString::fromLatin1(m.item)).click();
        gone();
        EXPECT_EQ(window(m.window), nullptr) << m.item;
        expectShown(m, false);
    }
}

TEST_F(WindowToggles, AWindowClosedByItsOwnCloseBoxOpensAgainWithTheNextToggle)
{
    standIns();
    const Member& mood = Members[1];
    main->mnu(QStringLiteral("mnuOpenVibrasort")).click();
    // Closing through the window itself goes through StandIn::closeEvent, not through the toggle.
    window("FrmVibrasort")->close();
    gone();
    expectShown(mood, false);
    main->mnu(QStringLiteral("mnuOpenVibrasort")).click();
    EXPECT_NE(window("FrmVibrasort"), nullptr);
    expectShown(mood, true);
}

TEST_F(WindowToggles, ToolButtonsEndShowingTheirWindowsState)
{
    standIns();
    const Member& library = Members[0];
    const Member& video = Members[4];

    release(main->Image14, Qt::LeftButton);
    EXPECT_NE(window("FrmMediaLibrary"), nullptr);
    expectShown(library, true);
    // A second left release closes the library that the first one opened.
    release(main->Image14, Qt::LeftButton);
    gone();
    EXPECT_EQ(window("FrmMediaLibrary"), nullptr);
    expectShown(library, false);

    // A right click only flashes the pressed picture.
    release(main->Image23, Qt::RightButton);
    expectShown(video, false);
    // The video window is opened through its menu item, so the right release below must leave it
    // open.
    main->mnu(QStringLiteral("mnuPlayVideoFile")).click();
    release(main->Image23, Qt::RightButton);
    expectShown(video, true);
    EXPECT_NE(window("FrmVideoPlayer"), nullptr);

    // With its item disabled (a locked playlist) the library button leaves the library open; the
    // other buttons do not read their items.
    release(main->Image14, Qt::LeftButton);
    // The library item is disabled while the library is open, so the left release that follows
    // must not close it.
    main->mnu(QStringLiteral("mnuOpenMediaLibrary")).setEnabled(false);
    release(main->Image14, Qt::LeftButton);
    EXPECT_NE(window("FrmMediaLibrary"), nullptr);
    expectShown(library, true);
    main->mnu(QStringLiteral("mnuOpenMiniBrowser")).setEnabled(false);
    // The mini browser opens even though its item is disabled, since its button does not read the
    // item.
    release(main->Image16, Qt::LeftButton);
    expectShown(Members[2], true);
}

TEST_F(WindowToggles, SongQueueModeRefusalsAndTheWindowsItCloses)
{
    standIns();
    // Clicking this item switches the song-queue mode on or off, and its mark shows the mode.
    rt::MenuItem& mode = main->mnu(QStringLiteral("mnuOpenTheSongQueueWindow"));
    const QString playing = message(
        QStringLiteral("Playlist Error"),
        QStringLiteral("You are currently playing music from the playlist on this window, therefore, the Queue "
                       "function cannot be used."),
        QStringLiteral("Please stop Tonequill playing music before you attempt to use this function again."));

    // An empty playlist is refused.
    mode.click();
    EXPECT_EQ(takeMessage(), message(QStringLiteral("Playlist Error"), EmptyListText, NotPerformed));
    EXPECT_FALSE(mode.Checked());

    // A playing song is refused, a paused one is not.
    fakeRows(3);
    // With a row playing, the mode is refused with the message built above.
    playRow(1);
    mode.click();
    EXPECT_EQ(takeMessage(), playing);
    EXPECT_FALSE(mode.Checked());
    EXPECT_EQ(queueWindow(), nullptr);
    // The pop-up form's queue list item stays disabled while the mode is off.
    EXPECT_FALSE(other->mnu(QStringLiteral("mnuSongQueueList")).Enabled());

    // The library, mood and video windows are opened so that entering the mode can be seen to
    // close some of them.
    main->mnu(QStringLiteral("mnuOpenMediaLibrary")).click();
    main->mnu(QStringLiteral("mnuOpenVibrasort")).click();
    main->mnu(QStringLiteral("mnuPlayVideoFile")).click();
    // Pausing the song lets the mode start without a message.
    main->mnuPauseClick();
    mode.click();
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_TRUE(mode.Checked());
    EXPECT_TRUE(other->mnu(QStringLiteral("mnuSongQueueList")).Enabled());
    ASSERT_NE(queueWindow(), nullptr);
    // The library and mood window close when the mode starts, and are only gone after deferred
    // deletes are delivered.
    gone();
    EXPECT_EQ(window("FrmMediaLibrary"), nullptr);
    EXPECT_EQ(window("FrmVibrasort"), nullptr);
    expectShown(Members[0], false);
    expectShown(Members[1], false);
    EXPECT_NE(window("FrmVideoPlayer"), nullptr) << "only the library and mood window close";

    // Ending the mode closes the queue and reopens nothing.
    mode.click();
    EXPECT_FALSE(mode.Checked());
    EXPECT_FALSE(other->mnu(QStringLiteral("mnuSongQueueList")).Enabled());
    EXPECT_EQ(queueWindow(), nullptr);
    EXPECT_EQ(window("FrmMediaLibrary"), nullptr);
    expectShown(Members[0], false);
}

TEST_F(WindowToggles, OneLineOpeners)
{
    int crops = 0;
    // The crop dialog is replaced with a counter, so the menu item's single call to it can be
    // counted.
    window_openers::setDialog(QStringLiteral("FrmCrop"), [&crops](const QString&) { ++crops; });
    main->mnu(QStringLiteral("mnuAdvancedCrop")).click();
    EXPECT_EQ(crops, 1);

    // The queued No answers the confirmation, so only the one message is shown and its title is
    // checked.
    dialogs().answers.push_back(platform::Answer::No);
    main->mnu(QStringLiteral("mnuDeleteAllPlaylistBookmarks")).click();
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages.front().title, "Playlists Reset Confirmation");
}

}  // namespace
