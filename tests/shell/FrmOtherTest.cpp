/*
 * Tests the hidden form that holds the tray, playlist and video-playlist pop-up menus: its menu
 * layout against the Rows table, how its items forward to items of the main window or of an open
 * video window, how its pop-ups are shown through a replaceable popup runner, and its Open,
 * song-queue, send-to-mood and about commands. The fixture builds the main window, this form and
 * the playlist window in that order and hands the playlist window to the form. Tests count command
 * runs by replacing a target item's click handler with a counter kept in runs. Every test that
 * installs a popup runner relies on TearDown to clear it.
 */
#include "shell/FrmOther.h"

#include "app/ProgramValues.h"
#include "app/WindowRegistry.h"
#include "moods/MoodListFile.h"
#include "playlists/FrmPlaylist.h"
#include "runtime/ListBox.h"
#include "shell/FrmMainWindow.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QMenu>
#include <memory>

namespace {

// A stand-in for a window not built here: its controls and menu items by name, as the real one has.
class NamedWindow : public QWidget {
public:
    // Registers the window in app::windows() under the given name, so code that looks windows up
    // by name, such as "FrmVideoPlayer" or "FrmSongQueue", finds it; its menu set is built from
    // table, which is empty by default.
    NamedWindow(const QString& name, std::span<const rt::MenuEntry> table = {}) : menus(this, table)
    {
        setObjectName(name);
        app::windows().add(name, this);
    }
    // Each call adds a new ListBox child carrying the given name; the window owns it as its Qt
    // parent, so the list is destroyed with the window.
    rt::ListBox* list(const QString& name)
    {
        auto* l = new rt::ListBox(this);
        l->setObjectName(name);
        return l;
    }
    rt::MenuSet menus;
};

// One top-level File menu with four children; the video test reaches these children by name
// through menus[...], so the names here must match its cases.
const rt::MenuEntry VideoTable[] = {
    {"mnuFile", "", "&File", "", ""},
    {"mnuPlay", "mnuFile", "&Play", "", ""},
    {"mnuRemoveSelected", "mnuFile", "Remove Selec&ted...", "", ""},
    {"mnuClearThePlaylist", "mnuFile", "&Clear The Playlist...", "", ""},
    {"mnuCurrentlyPlaying", "mnuFile", "Jump To Currentl&y Playing...", "", ""},
};

class FrmOtherTest : public testing_support::TestEnv {
protected:
    // The pop-up form is built before the playlist window and only then handed it, so
    // connectPlaylistWindow is tested against a playlist window created after the form.
    void SetUp() override
    {
        TestEnv::SetUp();
        main = std::make_unique<FrmMainWindow>();
        other = std::make_unique<FrmOther>();
        playlist = std::make_unique<FrmPlaylist>();  // created after the pop-up form, as at start-up
        other->connectPlaylistWindow(*playlist);
    }
    // Clearing the popup runner first keeps a lambda that captured a finished test's locals from
    // being run again; the windows are destroyed in reverse order of creation.
    void TearDown() override
    {
        rt::MenuSet::setPopupRunner({});
        app::program().IsExiting = true;  // lets the playlist window close
        playlist.reset();
        other.reset();
        main.reset();
        TestEnv::TearDown();
    }

    // Counts the runs of a main-window item's command.
    int& count(const QString& mainItem)
    {
        // operator[] creates the entry at 0 when it is missing, and std::map keeps references to
        // its elements valid across later inserts. The handler holds n by reference, so
        // runs.clear() leaves it dangling; this is why the forwarder test drops the handler at the
        // end of each case.
        int& n = runs[mainItem];
        main->mnu(mainItem).onClick([&n] { ++n; });
        return n;
    }

    // The two lists are filled in parallel, so one index picks the same song in both; for example,
    // row 2 is "/m/c.mp3" and "C - Three".
    void threeSongs()
    {
        playlist->lstFilenames->setItems({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"});
        playlist->lstID3SongNames->setItems({"A - One", "B - Two", "C - Three"});
    }

    std::unique_ptr<FrmMainWindow> main;
    std::unique_ptr<FrmOther> other;
    std::unique_ptr<FrmPlaylist> playlist;
    std::map<QString, int> runs;
};

// One expected item: its name, the pop-up or submenu that holds it, and its caption.
struct Row {
    const char* name;
    const char* menu;     // the menu holding it
    const char* caption;  // as shown, legend after a tab
};

// Within each menu the rows are listed in the order its actions must appear. mnuSendTo is both a
// row of mnuPlaylistMenu and a menu of its own with fifteen rows.
const Row Rows[] = {
    {"mnuAboutTonequill", "mnuSystemTray", "&About Tonequill..."},
    {"mnuAboutWindows", "mnuSystemTray", "About &Windows..."},
    {"mnuLineBreak1", "mnuSystemTray", "-"},
    {"mnuPlay", "mnuSystemTray", "&Play\tP"},
    {"mnuStop", "mnuSystemTray", "&Stop\tS"},
    {"mnuPause", "mnuSystemTray", "Pa&use\tU"},
    {"mnuNextTrack", "mnuSystemTray", "&Next Track...\tN"},
    {"mnuPreviousTrack", "mnuSystemTray", "Pre&vious Track...\tV"},
    {"mnuLineBreak2", "mnuSystemTray", "-"},
    {"mnuFastForward", "mnuSystemTray", "&Fast Forward\tF"},
    {"mnuRewind", "mnuSystemTray", "&Rewind\tR"},
    {"mnuLineBreak3", "mnuSystemTray", "-"},
    {"mnuOpenVibrasort", "mnuSystemTray", "Open &Vibrasort..."},
    {"mnuOpenMediaLibrary", "mnuSystemTray", "Open M&edia Library..."},
    {"mnuLineBreak4", "mnuSystemTray", "-"},
    {"mnuOpen", "mnuSystemTray", "&Open"},
    {"mnuLineBreak5", "mnuSystemTray", "-"},
    {"mnuExit", "mnuSystemTray", "E&xit"},

    {"mnuPlaySelected", "mnuPlaylistMenu", "&Play\tEnter"},
    {"mnuLineBreak6", "mnuPlaylistMenu", "-"},
    {"mnuSendTo", "mnuPlaylistMenu", "&Send To:"},
    {"mnuLineBreak32082094", "mnuPlaylistMenu", "-"},
    {"mnuRemoveSelected", "mnuPlaylistMenu", "&Remove Selected...\tDel"},
    {"mnuClearThePlaylist", "mnuPlaylistMenu", "&Clear The Playlist..."},
    {"mnuLineBreak230948029348", "mnuPlaylistMenu", "-"},
    {"mnuSelectCurrentlyPlaying", "mnuPlaylistMenu", "Jump To Currentl&y Playing...\tCtrl+Y"},
    {"mnuLineBreak8", "mnuPlaylistMenu", "-"},
    {"mnuRenameSongFilename", "mnuPlaylistMenu", "Rename Song &Filename..."},
    {"mnuEditID3Information", "mnuPlaylistMenu", "&Edit ID3 Information..."},

    {"mnuSongQueueList", "mnuSendTo", "&Song-Queue List...\tQ"},
    {"mnuMassID3TagEditor", "mnuSendTo", "&Mass ID3 Tag Editor..."},
    {"mnuLinBreak03924809248", "mnuSendTo", "-"},
    {"mnuSendToHappy", "mnuSendTo", "&Happy"},
    {"mnuSendToSad", "mnuSendTo", "S&ad"},
    {"mnuSendToLow", "mnuSendTo", "&Low"},
    {"mnuSendToHyper", "mnuSendTo", "&Hyper"},
    {"mnuSendToBored", "mnuSendTo", "B&ored"},
    {"mnuSendToEnergetic", "mnuSendTo", "&Energetic"},
    {"mnuSendToSlow", "mnuSendTo", "Slo&w"},
    {"mnuSendToFast", "mnuSendTo", "&Fast"},
    {"mnuSendToAngry", "mnuSendTo", "A&ngry"},
    {"mnuSendToOther", "mnuSendTo", "O&ther"},
    {"mnuLineBreak209382943", "mnuSendTo", "-"},
    {"mnuBookmarkAsQuickSong", "mnuSendTo", "&Bookmark As Quick-Song..."},

    {"mnuPlay2", "mnuVideoPlaylistMenu", "&Play\tEnter"},
    {"mnuLineBreak324823094820", "mnuVideoPlaylistMenu", "-"},
    {"mnuRemoveSelected2", "mnuVideoPlaylistMenu", "&Remove Selected...\tDel"},
    {"mnuClearThePlaylist2", "mnuVideoPlaylistMenu", "&Clear The Playlist..."},
    {"mnuLineBreak3948239048", "mnuVideoPlaylistMenu", "-"},
    {"mnuSelectCurrentlyPlaying2", "mnuVideoPlaylistMenu", "Jump To Currentl&y Playing...\tCtrl+Y"},
};

}  // namespace

// Groups each row's action under its menu, then compares every submenu's action list with that
// group, so a missing, extra or reordered item fails.
TEST_F(FrmOtherTest, EveryItemByNameWithItsCaptionInItsMenuInOrder)
{
    std::map<QString, QList<QAction*>> expected;
    for (const Row& row : Rows) {
        rt::MenuItem* item = other->menus().item(row.name);
        ASSERT_NE(item, nullptr) << row.name;
        EXPECT_EQ(item->Caption(), row.caption) << row.name;
        // An item is a separator exactly when its caption is "-".
        EXPECT_EQ(item->isSeparator(), QString(row.caption) == u"-") << row.name;
        // The text after the tab is only shown as a legend; "&Play\tP", for example, must not bind
        // P as a shortcut.
        EXPECT_TRUE(item->action()->shortcut().isEmpty()) << row.name << ": a legend binds no key";
        expected[row.menu] << item->action();
    }
    for (const auto& [menu, actions] : expected)
        EXPECT_EQ(other->mnu(menu).subMenu()->actions(), actions) << menu.toStdString();
    // Three pop-ups plus the rows above, nothing else.
    EXPECT_EQ(other->menus().items().size(), std::size(Rows) + 3);
    // The three top-level pop-ups are not in Rows; each one's caption is its name without the mnu
    // prefix.
    EXPECT_EQ(other->mnu("mnuSystemTray").Caption(), "SystemTray");
    EXPECT_EQ(other->mnu("mnuPlaylistMenu").Caption(), "PlaylistMenu");
    EXPECT_EQ(other->mnu("mnuVideoPlaylistMenu").Caption(), "VideoPlaylistMenu");
}

// The form is registered as "FrmOther", stays hidden and starts with an empty List1.
TEST_F(FrmOtherTest, HiddenFormRegisteredWithItsSharedList)
{
    EXPECT_EQ(app::windows().window("FrmOther"), other.get());
    EXPECT_EQ(other->windowTitle(), "Other Functions");
    EXPECT_FALSE(other->isVisible());
    ASSERT_NE(other->List1, nullptr);
    EXPECT_EQ(other->List1->objectName(), "List1");
    EXPECT_EQ(other->List1->ListCount(), 0);
    // Song-queue mode is off until its window opens.
    EXPECT_FALSE(other->mnu("mnuSongQueueList").Enabled());
}

// Each case runs the pop-up item once with its target enabled and once with it disabled. An
// ungated item runs both times, so mnuPlay ends at 2; a gated one skips the second click, so
// mnuPlaySelected stays at 1 although both forward to the same mnuPlay.
TEST_F(FrmOtherTest, ForwardersRunTheMainWindowsItemsGatedWhereTheyMustBe)
{
    struct Case {
        const char* item;
        const char* target;
        bool gated;  // runs only while the target is enabled
    };
    const Case cases[] = {
        {"mnuAboutTonequill", "mnuAbout", false},
        {"mnuPlay", "mnuPlay", false},
        {"mnuStop", "mnuStop", false},
        {"mnuPause", "mnuPause", false},
        {"mnuNextTrack", "mnuNextTrack", false},
        {"mnuPreviousTrack", "mnuPreviousTrack", false},
        {"mnuFastForward", "mnuFastForward", false},
        {"mnuRewind", "mnuRewind", false},
        {"mnuOpenVibrasort", "mnuOpenVibrasort", false},
        {"mnuOpenMediaLibrary", "mnuOpenMediaLibrary", false},
        {"mnuExit", "mnuExit", false},
        {"mnuPlaySelected", "mnuPlay", true},
        {"mnuRemoveSelected", "mnuRemoveSelected", true},
        {"mnuClearThePlaylist", "mnuClearPlayList", true},
        {"mnuSelectCurrentlyPlaying", "mnuCurrentlyPlaying", true},
        {"mnuRenameSongFilename", "mnuRenameSongFilename2", true},
        {"mnuEditID3Information", "mnuEditID3Information", true},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty counter map, and the previous case's handler was already
        // dropped, so no handler still points into it.
        runs.clear();
        int& n = count(c.target);
        main->mnu(c.target).setEnabled(true);
        other->mnu(c.item).click();
        EXPECT_EQ(n, 1) << c.item;
        main->mnu(c.target).setEnabled(false);
        other->mnu(c.item).click();
        EXPECT_EQ(n, c.gated ? 1 : 2) << c.item;
        // Re-enables the target and drops the counter so the next case, which may share this
        // target, starts clean.
        main->mnu(c.target).setEnabled(true);
        main->mnu(c.target).onClick({});
    }
}

// The video items forward by name to the window registered as "FrmVideoPlayer"; note that
// mnuClearThePlaylist2 maps to that window's mnuClearThePlaylist, not the main window's
// mnuClearPlayList.
TEST_F(FrmOtherTest, VideoItemsForwardToTheOpenVideoWindowWhileItsItemIsEnabled)
{
    const std::pair<const char*, const char*> cases[] = {
        {"mnuPlay2", "mnuPlay"},
        {"mnuRemoveSelected2", "mnuRemoveSelected"},
        {"mnuClearThePlaylist2", "mnuClearThePlaylist"},
        {"mnuSelectCurrentlyPlaying2", "mnuCurrentlyPlaying"},
    };
    // No video window: nothing runs, nothing breaks.
    for (const auto& [item, target] : cases)
        other->mnu(item).click();

    // Once registered, the video window's items are found through its own menu set.
    auto video = std::make_unique<NamedWindow>("FrmVideoPlayer", VideoTable);
    for (const auto& [item, target] : cases) {
        int n = 0;
        video->menus[target].onClick([&n] { ++n; });
        other->mnu(item).click();
        video->menus[target].setEnabled(false);
        other->mnu(item).click();
        // The first click runs the target; the second finds it disabled and skips it, leaving 1.
        EXPECT_EQ(n, 1) << item;
    }
    video.reset();  // closed again
    // The click after the video window is destroyed must run without touching it.
    other->mnu("mnuPlay2").click();
}

// Each case opens one pop-up through a pointer to the FrmOther member that shows it. The runner
// records the menu and its default (bold) action as it is shown.
TEST_F(FrmOtherTest, PopUpsOpenWithTheirDefaultItemInBold)
{
    struct Case {
        void (FrmOther::*open)(const QPoint&);
        const char* menu;
        const char* bold;
    };
    const Case cases[] = {
        {&FrmOther::popupSystemTray, "mnuSystemTray", "mnuOpen"},
        {&FrmOther::popupPlaylistMenu, "mnuPlaylistMenu", "mnuPlaySelected"},
        {&FrmOther::popupVideoPlaylistMenu, "mnuVideoPlaylistMenu", "mnuPlay2"},
    };
    for (const Case& c : cases) {
        QMenu* shown = nullptr;
        QAction* bold = nullptr;
        rt::MenuSet::setPopupRunner([&](QMenu* menu) {
            shown = menu;
            bold = menu->defaultAction();
        });
        (other.get()->*c.open)(QPoint(10, 10));
        EXPECT_EQ(shown, other->mnu(c.menu).subMenu()) << c.menu;
        EXPECT_EQ(bold, other->mnu(c.bold).action()) << c.menu;
        // Checked after the pop-up returns: the default action is cleared again, so the bold
        // marking lasts only while the menu is shown.
        EXPECT_EQ(shown->defaultAction(), nullptr) << "no bold item left behind";
    }
}

// The runner records the visible captions while the tray menu is shown and chooses Play, which
// forwards to the main window's mnuPlay.
TEST_F(FrmOtherTest, PopUpLeavesItemsAsItFoundThem)
{
    // Items hidden by code stay hidden, the rest stay shown, whatever was chosen.
    other->mnu("mnuAboutWindows").setVisible(false);
    int plays = 0;
    main->mnu("mnuPlay").onClick([&] { ++plays; });
    QStringList visible;
    rt::MenuSet::setPopupRunner([&](QMenu* menu) {
        for (QAction* a : menu->actions())
            if (a->isVisible() && !a->isSeparator())
                visible << a->text();
        other->mnu("mnuPlay").action()->trigger();
    });
    other->popupSystemTray(QPoint(0, 0));
    EXPECT_EQ(plays, 1);
    EXPECT_FALSE(visible.contains("About &Windows..."));
    EXPECT_TRUE(visible.contains("&Open"));
    EXPECT_FALSE(other->mnu("mnuAboutWindows").Visible());
    for (const char* name : {"mnuAboutTonequill", "mnuPlay", "mnuOpen", "mnuExit"})
        EXPECT_TRUE(other->mnu(name).Visible()) << name;
}

// A context-menu request from either playlist list opens the playlist pop-up; the user's choice is
// made inside the runner while the menu is shown.
TEST_F(FrmOtherTest, PlaylistRightClickOpensThePlaylistMenuAndUserChoicesHonourTheGates)
{
    int removes = 0;
    main->mnu("mnuRemoveSelected").onClick([&] { ++removes; });
    QStringList opened;
    std::function<void()> choose;
    rt::MenuSet::setPopupRunner([&](QMenu* menu) {
        opened << menu->title();
        if (menu == other->mnu("mnuPlaylistMenu").subMenu() && choose)
            choose();
    });
    // Handing the same playlist window over again must not connect it twice; the count of 1 below
    // shows a single pop-up per request.
    other->connectPlaylistWindow(*playlist);  // a second hand-over adds nothing
    threeSongs();
    // Row 1 is selected so there is a selection for Remove Selected to act on.
    playlist->lstFilenames->setListIndex(1);

    choose = [&] { other->mnu("mnuRemoveSelected").action()->trigger(); };
    emit playlist->lstID3SongNames->contextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(removes, 1);

    // Locked or in song-queue mode the main window's timer disables both items: nothing runs.
    main->mnu("mnuRemoveSelected").setEnabled(false);
    emit playlist->lstFilenames->contextMenuRequested(QPoint(5, 5));
    other->mnu("mnuRemoveSelected").setEnabled(false);
    emit playlist->lstFilenames->contextMenuRequested(QPoint(5, 5));
    EXPECT_EQ(removes, 1);
}

// Covers all four combinations of the two options. Each pass first hides the windows and minimizes
// the main window, so only the Open click can show them; for example, {true, false} shows the
// playlist window but not the queue window.
TEST_F(FrmOtherTest, OpenRestoresTheWindowsTheOptionsAskFor)
{
    auto queue = std::make_unique<NamedWindow>("FrmSongQueue");
    struct Case {
        bool editor, queueMode;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        main->hide();
        main->setWindowState(Qt::WindowMinimized);
        playlist->hide();
        queue->hide();
        main->mnu("mnuShowThePlaylistEditor").setChecked(c.editor);
        main->mnu("mnuOpenTheSongQueueWindow").setChecked(c.queueMode);

        other->mnu("mnuOpen").click();
        EXPECT_TRUE(main->isVisible());
        EXPECT_FALSE(main->windowState() & Qt::WindowMinimized);
        EXPECT_EQ(playlist->isVisible(), c.editor) << c.editor << c.queueMode;
        EXPECT_EQ(queue->isVisible(), c.queueMode) << c.editor << c.queueMode;
    }
}

// The queue window's List1 receives the zero-based playlist index and List2 a line with the
// one-based number, a tab and the song name.
TEST_F(FrmOtherTest, SongQueueListQueuesTheSelectedSong)
{
    auto queue = std::make_unique<NamedWindow>("FrmSongQueue");
    rt::ListBox* indexes = queue->list("List1");
    rt::ListBox* lines = queue->list("List2");
    threeSongs();

    // The item starts disabled, yet click() still runs it; with no row selected it queues nothing.
    other->mnu("mnuSongQueueList").click();
    EXPECT_EQ(indexes->ListCount(), 0) << "no row selected: nothing queued";

    playlist->lstFilenames->setListIndex(2);
    other->mnu("mnuSongQueueList").click();
    other->mnu("mnuSongQueueList").click();
    // Row 2 queued twice gives two identical entries: index "2" and line "3:\tC - Three";
    // duplicates are kept.
    EXPECT_EQ(indexes->items(), (QStringList{"2", "2"}));
    EXPECT_EQ(lines->items(), (QStringList{"3:\tC - Three", "3:\tC - Three"}));

    // Chosen by the user it runs only in song-queue mode, when the item is enabled.
    rt::MenuSet::setPopupRunner([&](QMenu*) { other->mnu("mnuSongQueueList").action()->trigger(); });
    // Chosen from the pop-up while disabled, the item adds nothing and the count stays 2; after
    // enabling it, the same choice adds a third entry.
    other->popupPlaylistMenu(QPoint(0, 0));
    EXPECT_EQ(indexes->ListCount(), 2);
    other->mnu("mnuSongQueueList").setEnabled(true);
    other->popupPlaylistMenu(QPoint(0, 0));
    EXPECT_EQ(indexes->ListCount(), 3);

    queue.reset();  // queue window closed
    // Once the queue window is gone, the click must find no window to write to and do nothing
    // further.
    other->mnu("mnuSongQueueList").click();
}

// Sending nothing to a mood is refused in a box over the playlist window, whose menu asked.
TEST_F(FrmOtherTest, SendToMoodRefusalsStandOverThePlaylistWindow)
{
    // The first mood's send-to item; both refusals below, for an empty playlist and for no
    // selection, must be parented to the playlist window.
    const QString item = QString::fromLatin1(moods::Moods[0].sendToItem);
    other->mnu(item).click();  // an empty playlist
    threeSongs();
    playlist->lstFilenames->setListIndex(-1);
    other->mnu(item).click();  // no song selected
    ASSERT_EQ(dialogs().messages.size(), 2u);
    for (const auto& message : dialogs().messages) {
        SCOPED_TRACE(message.text.toStdString());
        EXPECT_EQ(message.parent, playlist.get());
    }
}

// The about box records Tonequill as the program name.
TEST_F(FrmOtherTest, AboutWindowsShowsThePlatformsAboutBox)
{
    other->mnu("mnuAboutWindows").click();
    ASSERT_EQ(shell().abouts.size(), 1u);
    EXPECT_EQ(shell().abouts[0].programName, "Tonequill");
}
