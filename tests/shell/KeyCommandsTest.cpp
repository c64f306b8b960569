// The key commands: the dispatcher's table, and real key presses delivered to the main and
// playlist windows through the key preview.

#include "shell/KeyCommands.h"

#include "playback/PlaybackFixture.h"
#include "support/MenuProbe.h"
#include "runtime/Conversions.h"
#include "shell/FrmOther.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

using namespace testing_support;
using key_commands::Gates;
using key_commands::KeyCommand;

namespace {

namespace key = rt::key;

TEST(KeyCommands, DispatchTable)
{
    const Gates closed;
    const Gates open{true, true, true};
    constexpr int Shift = rt::ShiftMaskShift, Ctrl = rt::ShiftMaskCtrl, Alt = rt::ShiftMaskAlt;
    const auto run = [](const char* item, bool focus = false) { return KeyCommand{item, false, false, focus}; };
    const auto taken = [](const char* item) { return KeyCommand{item, false, true, false}; };
    const KeyCommand none;

    struct Case {
        int key;
        int shift;
        bool allow;
        Gates gates;
        KeyCommand expected;
    } cases[] = {
        // AllowShortcuts off: nothing at all, not even an Alt arrow is taken.
        {key::letter('P'), 0, false, open, none},
        {key::Up, Alt, false, open, none},
        {key::Delete, 0, false, open, none},
        // Arrows: only with Alt alone, and then the key is taken from the focused control.
        {key::Up, 0, true, open, none},
        {key::Down, Ctrl, true, open, none},
        {key::Up, Alt, true, closed, taken("mnuMoveUp")},
        {key::Down, Alt, true, closed, taken("mnuMoveDown")},
        {key::Right, Alt, true, closed, taken("mnuIncreasePlaylistFontSize")},
        {key::Left, Alt, true, closed, taken("mnuDecreasePlaylistFontSize")},
        {key::Up, Alt | Shift, true, open, none},
        {key::Left, Alt | Ctrl, true, open, none},
        // Letters run whatever the modifiers, leave the key to the control, focus the main window.
        {key::letter('P'), 0, true, closed, run("mnuPlay", true)},
        {key::letter('P'), Shift, true, closed, run("mnuPlay", true)},
        {key::letter('P'), Ctrl, true, closed, run("mnuPlay", true)},
        {key::letter('P'), Alt, true, closed, run("mnuPlay", true)},
        {key::letter('S'), 0, true, closed, run("mnuStop", true)},
        {key::letter('U'), 0, true, closed, run("mnuPause", true)},
        {key::letter('R'), 0, true, closed, run("mnuRewind", true)},
        {key::letter('F'), 0, true, closed, run("mnuFastForward", true)},
        {key::letter('N'), 0, true, closed, run("mnuNextTrack", true)},
        {key::letter('V'), 0, true, closed, run("mnuPreviousTrack", true)},
        {key::letter('M'), 0, true, closed, run("mnuPlayRandom", true)},
        {key::letter('B'), 0, true, closed, run("mnuPlayFromBeginning", true)},
        {key::letter('E'), Shift | Ctrl | Alt, true, closed, run("mnuGoToTheEnd", true)},
        // The gated keys run only while their items are enabled, and leave the focus alone.
        {key::letter('J'), 0, true, closed, none},
        {key::letter('J'), 0, true, open, run("mnuJumpToSong")},
        {key::letter('Q'), 0, true, closed, none},
        {key::letter('Q'), 0, true, Gates{false, true, false}, KeyCommand{"mnuSongQueueList", true, false, false}},
        {key::Delete, 0, true, Gates{true, true, false}, none},
        {key::Delete, 0, true, Gates{false, false, true}, run("mnuRemoveSelected")},
        // Keys of no command.
        {key::letter('X'), 0, true, open, none},
        {key::Return, 0, true, open, none},
        {key::F1, Alt, true, open, none},
    };
    for (const Case& c : cases) {
        const KeyCommand got = key_commands::dispatch(c.key, c.shift, c.allow, c.gates);
        EXPECT_EQ(got, c.expected) << "key " << c.key << " shift " << c.shift << " allow " << c.allow << ": got "
                                   << (got.item ? got.item : "nothing");
    }
    // Items are told apart by their names, wherever the names are kept.
    const std::string play = "mnuPlay";
    EXPECT_EQ(key_commands::dispatch(key::letter('P'), 0, true, closed), run(play.c_str(), true));
    EXPECT_NE(key_commands::dispatch(key::letter('S'), 0, true, closed), run(play.c_str(), true));
}

class KeyCommandsWindows : public PlaybackEnv {
protected:
    void SetUp() override
    {
        PlaybackEnv::SetUp();
        other = std::make_unique<FrmOther>();
        fakeRows(3);
        for (const char* item : {"mnuPlay", "mnuFastForward", "mnuMoveUp", "mnuRemoveSelected", "mnuJumpToSong"})
            count(QString::fromLatin1(item));
        other->mnu(QStringLiteral("mnuSongQueueList")).onClick([this] { ++runs[QStringLiteral("Q")]; });
    }
    void TearDown() override
    {
        rt::MenuSet::setPopupRunner({});
        other.reset();
        PlaybackEnv::TearDown();
    }

    void count(const QString& item)
    {
        main->mnu(item).onClick([this, item] { ++runs[item]; });
    }

    // A key press delivered as the platform delivers it: to the focused control, then on to its
    // parents while no one takes it. Returns whether it was taken.
    static bool press(QWidget* receiver, Qt::Key qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      const QString& text = {})
    {
        QKeyEvent event(QEvent::KeyPress, qtKey, modifiers, text);
        QApplication::sendEvent(receiver, &event);
        return event.isAccepted();
    }

    std::unique_ptr<FrmOther> other;
    std::map<QString, int> runs;
};

TEST_F(KeyCommandsWindows, AKeyOnAFocusedPlaylistListRunsItsCommandOnce)
{
    playlist->show();
    names().setFocus();
    ASSERT_EQ(playlist->focusWidget(), &names());
    names().setListIndex(1);
    int reachedList = 0;
    QObject::connect(&names(), &rt::ListBox::KeyDown, [&](int, int, bool*) { ++reachedList; });

    // Alt+Up moves the row once and the list never sees the arrow.
    press(&names(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(runs[QStringLiteral("mnuMoveUp")], 1);
    EXPECT_EQ(reachedList, 0);
    EXPECT_EQ(names().ListIndex(), 1);

    // A plain arrow is the list's own.
    press(&names(), Qt::Key_Up);
    EXPECT_EQ(runs[QStringLiteral("mnuMoveUp")], 1);
    EXPECT_EQ(names().ListIndex(), 0);
    EXPECT_EQ(reachedList, 1);

    // A letter runs once, even though the list passes it on to the window, and still reaches the list.
    EXPECT_EQ(main->focusWidget(), nullptr);
    press(&names(), Qt::Key_P, Qt::NoModifier, QStringLiteral("p"));
    EXPECT_EQ(runs[QStringLiteral("mnuPlay")], 1);
    EXPECT_EQ(reachedList, 2);
    EXPECT_EQ(main->focusWidget(), main.get()) << "a transport key sends the focus to the main window";

    // Alt+P in the playlist window, which has no menu bar, is Play too.
    press(&names(), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(runs[QStringLiteral("mnuPlay")], 2);
}

TEST_F(KeyCommandsWindows, GatedKeysReadTheItemsEnabledState)
{
    playlist->show();
    names().setFocus();
    main->mnu(QStringLiteral("mnuRemoveSelected")).setEnabled(false);
    main->mnu(QStringLiteral("mnuJumpToSong")).setEnabled(false);
    other->mnu(QStringLiteral("mnuSongQueueList")).setEnabled(false);
    for (Qt::Key k : {Qt::Key_Delete, Qt::Key_J, Qt::Key_Q})
        press(&names(), k);
    EXPECT_EQ(runs[QStringLiteral("mnuRemoveSelected")], 0);
    EXPECT_EQ(runs[QStringLiteral("mnuJumpToSong")], 0);
    EXPECT_EQ(runs[QStringLiteral("Q")], 0);

    main->mnu(QStringLiteral("mnuRemoveSelected")).setEnabled(true);
    main->mnu(QStringLiteral("mnuJumpToSong")).setEnabled(true);
    other->mnu(QStringLiteral("mnuSongQueueList")).setEnabled(true);
    for (Qt::Key k : {Qt::Key_Delete, Qt::Key_J, Qt::Key_Q})
        press(&names(), k);
    EXPECT_EQ(runs[QStringLiteral("mnuRemoveSelected")], 1);
    EXPECT_EQ(runs[QStringLiteral("mnuJumpToSong")], 1);
    EXPECT_EQ(runs[QStringLiteral("Q")], 1);
    EXPECT_EQ(main->focusWidget(), nullptr) << "J, Q and Delete leave the focus where it was";

    // The search box has the focus: no key command at all.
    main->AllowShortcuts = false;
    press(&names(), Qt::Key_Delete);
    press(&names(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(runs[QStringLiteral("mnuRemoveSelected")], 1);
    EXPECT_EQ(runs[QStringLiteral("mnuMoveUp")], 0);
}

class KeyCommandsEditing : public PlaybackEnv {};

TEST_F(KeyCommandsEditing, AltUpMovesTheSelectedRowUpOnceInEitherWindow)
{
    fakeRows(4);
    playlist->show();
    names().setFocus();
    names().setListIndex(3);
    QKeyEvent altUp(QEvent::KeyPress, Qt::Key_Up, Qt::AltModifier);
    QApplication::sendEvent(&names(), &altUp);
    EXPECT_EQ(names().List(2), "Artist 3 - Title 3");
    EXPECT_EQ(paths().List(2), "/m/song3.wav");
    EXPECT_EQ(names().ListIndex(), 2);

    main->show();
    QApplication::setActiveWindow(main.get());
    QApplication::processEvents();
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Up, Qt::AltModifier);
    QApplication::sendEvent(main.get(), &again);
    EXPECT_EQ(names().List(1), "Artist 3 - Title 3");
    EXPECT_EQ(names().List(2), "Artist 1 - Title 1");
    EXPECT_EQ(names().ListIndex(), 1);
}

TEST_F(KeyCommandsWindows, InTheMainWindowTheMenuBarsAccessKeysWin)
{
    main->show();
    main->activateWindow();
    QApplication::setActiveWindow(main.get());
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), main.get());

    // Keys without a menu of the same access key run their commands in the main window too.
    press(main.get(), Qt::Key_P, Qt::NoModifier, QStringLiteral("p"));
    press(main.get(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(runs[QStringLiteral("mnuPlay")], 1);
    EXPECT_EQ(runs[QStringLiteral("mnuMoveUp")], 1);

    // Alt+P opens the Playback menu ("&Playback") and plays nothing.
    press(main.get(), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(runs[QStringLiteral("mnuPlay")], 1);
    QMenu* playback = main->mnu(QStringLiteral("mnuPlayBack")).subMenu();
    EXPECT_TRUE(playback->isVisible());
    playback->close();
    main->menuBar()->setActiveAction(nullptr);

    // Alt+F likewise opens the File menu instead of fast-forwarding.
    press(main.get(), Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(runs[QStringLiteral("mnuFastForward")], 0);
    QMenu* file = main->mnu(QStringLiteral("mnuFile")).subMenu();
    EXPECT_TRUE(file->isVisible());
    file->close();
    main->menuBar()->setActiveAction(nullptr);
}

TEST_F(KeyCommandsWindows, NowPlayingLabelOpensThePlaybackMenuUnderItsPanelOnALeftPress)
{
    QStringList opened;
    rt::MenuSet::setPopupRunner([&](QMenu* menu) { opened << shownMenu(menu); });
    main->show();
    const auto pressOn = [](QWidget* w, Qt::MouseButton button) {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    };
    pressOn(main->lblCurrentlyPlaying, Qt::RightButton);
    pressOn(main->lblCurrentlyPlaying, Qt::MiddleButton);
    pressOn(main->Label3, Qt::LeftButton);
    EXPECT_TRUE(opened.isEmpty());

    pressOn(main->lblCurrentlyPlaying, Qt::LeftButton);
    pressOn(main->Label3, Qt::RightButton);
    pressOn(main->lblTitles[8], Qt::RightButton);
    pressOn(main->Picture4, Qt::RightButton);
    const QString shortened = QStringLiteral(
        "&Play|&Play,&Stop,Pa&use,&Next Track...,Pre&vious Track...,Rando&m...,&Fast Forward,&Rewind,");
    EXPECT_EQ(opened, QStringList(4, shortened));
    EXPECT_TRUE(main->mnu(QStringLiteral("mnuPlayDifferent")).Visible());
    EXPECT_TRUE(main->mnu(QStringLiteral("mnuLineBreak20934802384")).Visible());
}

}  // namespace
