// The start-up: its default picture, the stored settings it applies, the single-instance rule,
// the folders, the current song and saved playlist, and the command line.

#include "shell/StartupFixture.h"

#include "app/WindowRegistry.h"
#include "common/modDocking.h"
#include "runtime/Conversions.h"
#include "runtime/Twips.h"
#include "shell/FrmMusicPopUpBox.h"
#include "support/TableRows.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <functional>

namespace {

using testing_support::fakeAssociations;
using testing_support::fakeTrayIcon;

// Each test in this file uses the StartupEnv fixture: start() runs the start-up, and main(),
// playlist(), checked(), stored() and the fakes read what it left behind. The one-pixel border
// between sessions is reset by hand where a test starts more than once.
class FrmSettingsLoaderTest : public testing_support::StartupEnv {};

// Converts a twip count to pixels with the runtime's conversion. Expected places and sizes can
// then be written in the twips that the settings store holds, and still compare with widget
// geometry in pixels.
int px(int twips)
{
    return rt::twipsToPixels(twips);
}

// Starts on an empty settings store and pins every default the start-up picks, from values and
// sound through window places, menu checks and registered file types to the timers and the "Main"
// section it writes.
TEST_F(FrmSettingsLoaderTest, WithoutSettingsEveryOptionHasItsDefault)
{
    ASSERT_TRUE(start());
    FrmMainWindow& m = main();
    FrmPlaylist& p = playlist();

    // Values and sound.
    EXPECT_EQ(app::program().DefaultSkipTime, 5);
    // The volume and balance labels read 50, but the player gets its own scale. Level 50 gives the
    // player volume -3000 and a centred balance of 0.
    EXPECT_EQ(app::program().PlaylistBookmarksCount, 200);
    EXPECT_EQ(m.lblVolume->text(), "50");
    EXPECT_EQ(m.lblBalance->text(), "50");
    EXPECT_EQ(player().volume, -3000);
    EXPECT_EQ(player().balance, 0);
    // Places are the outer frames': the playlist window's frame right under the main window's,
    // as wide, its title bar over none of the main window.
    EXPECT_EQ(m.frameGeometry().topLeft(), QPoint(px(240), px(240)));
    // QRect::bottom() is top + height - 1, so bottom() + 1 is the first pixel row below the main
    // window's frame, and the two frames touch without overlapping.
    EXPECT_EQ(p.frameGeometry().topLeft(), QPoint(m.frameGeometry().left(), m.frameGeometry().bottom() + 1));
    EXPECT_FALSE(p.frameGeometry().intersects(m.frameGeometry()));
    // The playlist's client width matches the main window's frame width, and its default client
    // height is 3765 twips.
    EXPECT_EQ(p.size(), QSize(m.frameGeometry().width(), px(3765)));
    EXPECT_TRUE(modDocking::DockedWindows().contains(&m));
    // Options.
    EXPECT_FALSE(p.picSearchBox->isHidden());
    EXPECT_TRUE(checked("mnuShowPlayListSearchBar"));
    EXPECT_TRUE(checked("mnuTimeElasped"));
    EXPECT_FALSE(checked("mnuTimeRemaining"));
    for (rt::ListBox* list : {p.lstID3SongNames, p.lstFilenames, p.lstPlaylists})
        EXPECT_EQ(list->fontSize(), 8);
    EXPECT_FALSE(checked("mnuUsePopUpMessages"));
    EXPECT_EQ(app::windows().window(QStringLiteral("FrmMusicPopUpBox")), nullptr);
    // With no settings, exactly four file types are registered. They are joined as
    // "extension|description|content type" so their order and text are checked in one comparison.
    ASSERT_EQ(fakeAssociations().created.size(), 4u);
    QStringList registered;
    for (const auto& type : fakeAssociations().created)
        registered << type.extension + u'|' + type.description + u'|' + type.contentType;
    EXPECT_EQ(registered, (QStringList{"mp3|Tonequill MP3 File|audio/mp3", "mp2|Tonequill MP2 File|audio/mp2",
                                       "mp1|Tonequill MP1 File|audio/mp1", "plf|Tonequill Playlist File|audio/plf"}));
    // The associations are refreshed once, after all four types are made.
    EXPECT_EQ(fakeAssociations().refreshes, 1);
    EXPECT_FALSE(checked("mnuStopAfterCurrentlyPlayingSong"));
    EXPECT_TRUE(checked("mnuShowThePlaylistBar"));
    EXPECT_FALSE(p.lstPlaylists->isHidden());
    // With the playlist bar shown, the name list sits right of the bar at 2550 twips, and the bar
    // starts at the 90-twip margin. The path list is hidden because the advanced name list is the
    // default view.
    EXPECT_EQ(p.lstID3SongNames->x(), px(2550));
    EXPECT_EQ(p.lstPlaylists->x(), px(90));
    EXPECT_TRUE(p.lstFilenames->isHidden());
    EXPECT_FALSE(p.lstID3SongNames->isHidden());
    EXPECT_TRUE(checked("mnuShowAdvancedList"));
    EXPECT_FALSE(checked("mnuRandom"));
    EXPECT_FALSE(checked("mnuAlwaysOnTop"));
    EXPECT_FALSE(checked("mnuRepeatSelectedSong"));
    EXPECT_FALSE(checked("mnuRepeatAfterEnding"));
    EXPECT_TRUE(checked("mnuSwitchPlaylists"));
    // The streamed name says which opener failed, since the loop hides it otherwise.
    for (const char* opener : {"mnuOpenVibrasort", "mnuPlayVideoFile", "mnuOpenMediaLibrary"})
        EXPECT_FALSE(checked(opener)) << opener;
    // The same openers also appear in the other window's menus, and these must be unchecked too.
    EXPECT_FALSE(otherChecked("mnuOpenVibrasort"));
    EXPECT_FALSE(otherChecked("mnuOpenMediaLibrary"));
    EXPECT_FALSE(checked("mnuAutoPlayOnStartUp"));
    // No "play" call reached the player, because auto-play is off by default.
    EXPECT_TRUE(player().calls.filter(QStringLiteral("play")).isEmpty());
    // The windows end shown and usable, the splash gone, the icon in the tray.
    EXPECT_TRUE(checked("mnuShowThePlaylistEditor"));
    EXPECT_TRUE(m.isVisible() && m.isEnabled());
    EXPECT_TRUE(p.isVisible() && p.isEnabled());
    EXPECT_FALSE(loader->isVisible());
    EXPECT_TRUE(m.hasTrayIcon());
    // Nothing plays and "Not Playing" fits its strip: no timer wakes the program.
    EXPECT_FALSE(m.Timer1->isActive() || m.Timer3->isActive() || m.tmrSongMover->isActive());
    EXPECT_TRUE(m.mnu(QStringLiteral("mnuReportABug")).Visible());
    EXPECT_FALSE(m.pgbPositionSlider->BarVisible());  // until a song plays
    // The song-queue entry stays disabled on a fresh start.
    EXPECT_FALSE(other().mnu(QStringLiteral("mnuSongQueueList")).Enabled());
    EXPECT_FALSE(app::program().IsExiting);
    // ends counts how often the program was ended; zero means the start-up ran through.
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(dialogs().messages.empty());

    // Section "Main", and the version labels of the splash.
    EXPECT_EQ(stored("Main", "ApplicationVersion"), "1.1");
    EXPECT_EQ(stored("Main", "ApplicationBuild"), "#692");
    EXPECT_EQ(stored("Main", "BetaVersion"), "Beta 1");
    EXPECT_EQ(stored("Main", "CompileDate"), "15th January 2004");
    EXPECT_EQ(stored("Main", "InstallationPath"), tempPath("bin/"));
    EXPECT_EQ(stored("Main", "EXEName"), "tonequill");
    EXPECT_EQ(loader->Label5->text(), "1.1");
    EXPECT_EQ(loader->Label6->text(), "692");
    EXPECT_EQ(loader->Label7->text(), "Beta 1");
}

// Each menu caption carries its shortcut legend once, after a single tab. The loop checks every
// item of both menu sets, so a legend that is appended twice shows up as a second tab.
TEST_F(FrmSettingsLoaderTest, EveryLegendStandsOnceAfterItsCaption)
{
    ASSERT_TRUE(start());
    EXPECT_EQ(main().mnu(QStringLiteral("mnuMoveUp")).Caption(), "Move Selected &Up One...\tAlt+Up");
    EXPECT_EQ(main().mnu(QStringLiteral("mnuGoToTheEnd")).Caption(), "Go To The &End of Playlist...\tE");
    EXPECT_EQ(other().mnu(QStringLiteral("mnuSongQueueList")).Caption(), "&Song-Queue List...\tQ");
    EXPECT_EQ(other().mnu(QStringLiteral("mnuSelectCurrentlyPlaying2")).Caption(),
              "Jump To Currentl&y Playing...\tCtrl+Y");
    for (rt::MenuSet* set : {&main().menus(), &other().menus()}) {
        for (const rt::MenuItem* item : set->items())
            EXPECT_LE(item->Caption().count(u'\t'), 1) << item->name().toStdString();
    }
}

// One row of the stored-settings table. check runs after start() and gets the main and playlist
// windows to inspect.
struct SettingsCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> settings;  // "Section/Key" or "Key" in Settings
    std::function<void(FrmMainWindow&, FrmPlaylist&)> check;
};
TABLE_ROW_PRINTS_ITS_NAME(SettingsCase)

class FrmSettingsLoaderSettingsTest : public FrmSettingsLoaderTest,
                                      public ::testing::WithParamInterface<SettingsCase> {};

// Writes the row's settings into the store before starting, then runs the row's check.
TEST_P(FrmSettingsLoaderSettingsTest, AppliesTheStoredSetting)
{
    for (const auto& [key, value] : GetParam().settings) {
        const QString k = QString::fromLatin1(key);
        // The key is split at its first slash. "WindowSettings/MainWindow_Left" goes to section
        // "WindowSettings" under key "MainWindow_Left", and a key with no slash goes through the
        // one-section overload.
        const qsizetype slash = k.indexOf(u'/');
        if (slash < 0)
            set(k, QString::fromLatin1(value));
        else
            set(k.left(slash), k.mid(slash + 1), QString::fromLatin1(value));
    }
    ASSERT_TRUE(start());
    GetParam().check(main(), playlist());
}

// Reads whether the named main-window menu item is checked. The table's lambdas live at namespace
// scope, so they cannot call the fixture's checked().
bool on(FrmMainWindow& m, const char* item)
{
    return m.mnu(QString::fromLatin1(item)).Checked();
}

// Each row is named by its first field, and the pairs become settings written before start-up.
const SettingsCase SettingsCases[] = {
    {"RepeatWinsOverSwitch", {{"RepeatAfterEnding", "1"}, {"SwitchPlaylistAfterFinishingCurrent", "1"}},
     [](FrmMainWindow& m, auto&) {
         EXPECT_TRUE(on(m, "mnuRepeatAfterEnding"));
         EXPECT_FALSE(on(m, "mnuSwitchPlaylists"));
     }},
    {"SwitchWhenRepeatIsOff", {{"RepeatAfterEnding", "0"}, {"SwitchPlaylistAfterFinishingCurrent", "0"}},
     [](FrmMainWindow& m, auto&) {
         EXPECT_FALSE(on(m, "mnuRepeatAfterEnding"));
         EXPECT_TRUE(on(m, "mnuSwitchPlaylists"));
     }},
    {"NeitherTimeChoiceGivesElapsed", {{"ShowTimeElasped", "0"}, {"ShowTimeRemaining", "0"}},
     [](FrmMainWindow& m, auto&) {
         EXPECT_TRUE(on(m, "mnuTimeElasped"));
         EXPECT_FALSE(on(m, "mnuTimeRemaining"));
     }},
    {"RemainingTime", {{"ShowTimeElasped", "0"}, {"ShowTimeRemaining", "1"}},
     [](FrmMainWindow& m, auto&) {
         EXPECT_FALSE(on(m, "mnuTimeElasped"));
         EXPECT_TRUE(on(m, "mnuTimeRemaining"));
     }},
    {"RandomAndRepeatTogether", {{"RandomSongSelect", "1"}, {"RepeatSelectedSong", "1"}, {"StopAfterCurrentlyPlayingSong", "1"}},
     [](FrmMainWindow& m, auto&) {
         EXPECT_TRUE(on(m, "mnuRandom"));
         EXPECT_TRUE(on(m, "mnuRepeatSelectedSong"));
         EXPECT_TRUE(on(m, "mnuStopAfterCurrentlyPlayingSong"));
     }},
    {"NoFileTypes", {{"RegisterFileAssociations", "0"}},
     [](auto&, auto&) {
         EXPECT_TRUE(fakeAssociations().created.empty());
         EXPECT_EQ(fakeAssociations().refreshes, 0);
     }},
    {"BarSearchBarAndPathList", {{"ShowThePlaylistBar", "0"}, {"ShowThePlaylistSearchBar", "0"}, {"ShowNormalPlaylist", "0"}},
     [](FrmMainWindow& m, FrmPlaylist& p) {
         EXPECT_TRUE(p.lstPlaylists->isHidden());
         EXPECT_TRUE(p.Picture6->isHidden());
         EXPECT_EQ(p.lstFilenames->x(), px(90));
         EXPECT_EQ(p.Picture5->x(), p.Picture6->x());
         EXPECT_FALSE(on(m, "mnuShowThePlaylistBar"));
         EXPECT_TRUE(p.picSearchBox->isHidden());
         EXPECT_FALSE(on(m, "mnuShowPlayListSearchBar"));
         EXPECT_FALSE(p.lstFilenames->isHidden());
         EXPECT_TRUE(p.lstID3SongNames->isHidden());
         EXPECT_FALSE(on(m, "mnuShowAdvancedList"));
     }},
    {"PlaylistWindowHidden", {{"ShowThePlaylistEditor", "0"}},
     [](FrmMainWindow& m, FrmPlaylist& p) {
         EXPECT_FALSE(p.isVisible());
         EXPECT_FALSE(on(m, "mnuShowThePlaylistEditor"));
         EXPECT_TRUE(m.isVisible());
     }},
    {"PopUpMadeAndHidden", {{"UsePopUpMessages", "1"}},
     [](FrmMainWindow& m, auto&) {
         EXPECT_TRUE(on(m, "mnuUsePopUpMessages"));
         auto* box = app::windows().get<FrmMusicPopUpBox>(QStringLiteral("FrmMusicPopUpBox"));
         ASSERT_NE(box, nullptr);
         EXPECT_FALSE(box->isVisible());
         EXPECT_FALSE(box->Timer1->isActive());
         EXPECT_EQ(box->CloseTime, 0);
     }},
    {"StoredValuesAndPlaces",
     {{"DefaultSkipTime", "12"}, {"PlaylistBookmarksCount", "3"}, {"VolumeLevel", "80"}, {"BalanceLevel", "100"},
      {"PlaylistFontSize", "11"}, {"WindowSettings/MainWindow_Left", "3000"}, {"WindowSettings/MainWindow_Top", "10500"},
      {"WindowSettings/PlaylistWindow_Left", "150"}, {"WindowSettings/PlaylistWindow_Top", "4500"},
      {"WindowSettings/PlaylistWindow_Width", "9000"}, {"WindowSettings/PlaylistWindow_Height", "6000"}},
     [](FrmMainWindow& m, FrmPlaylist& p) {
         EXPECT_EQ(app::program().DefaultSkipTime, 12);
         EXPECT_EQ(app::program().PlaylistBookmarksCount, 3);
         EXPECT_EQ(m.lblVolume->text(), "80");
         // The lambda cannot reach the fixture's player(), so it casts the window's player to the
         // fake to read the values it received.
         EXPECT_EQ(static_cast<testing_support::FakeMediaControl*>(m.App_Player1)->volume, -1200);
         EXPECT_EQ(static_cast<testing_support::FakeMediaControl*>(m.App_Player1)->balance, 5000);
         EXPECT_EQ(p.lstFilenames->fontSize(), 11);
         EXPECT_EQ(m.frameGeometry().topLeft(), QPoint(px(3000), px(10500)));  // partly off the screen, as stored
         EXPECT_EQ(p.frameGeometry().topLeft(), QPoint(px(150), px(4500)));
         EXPECT_EQ(p.size(), QSize(px(9000), px(6000)));
     }},
    // Hand-edited values out of range, or no number at all, read as the default.
    {"HandEditedValuesReadAsDefaults",
     {{"DefaultSkipTime", "-3"}, {"PlaylistBookmarksCount", "lots"}, {"VolumeLevel", "loud"},
      {"RandomSongSelect", "yes"}, {"MakeMainWindowAlwaysOnTop", ""}, {"PlaylistFontSize", "-4"},
      {"AllowDockingWithMainWindows", "x"}, {"WindowSettings/PlaylistWindow_Height", "-100"}},
     [](FrmMainWindow& m, FrmPlaylist& p) {
         EXPECT_EQ(app::program().DefaultSkipTime, 5);
         EXPECT_EQ(app::program().PlaylistBookmarksCount, 200);
         EXPECT_EQ(m.lblVolume->text(), "50");
         EXPECT_FALSE(on(m, "mnuRandom"));
         EXPECT_FALSE(on(m, "mnuAlwaysOnTop"));
         EXPECT_EQ(p.lstFilenames->fontSize(), 8);
         EXPECT_TRUE(modDocking::DockedWindows().contains(&m));
         EXPECT_EQ(p.height(), px(3765));
     }},
    {"NoDocking", {{"AllowDockingWithMainWindows", "0"}},
     [](FrmMainWindow& m, auto&) { EXPECT_FALSE(modDocking::DockedWindows().contains(&m)); }},
    // The mood window and the library open when asked to.
    {"WindowsAskedForOpenWhenBuilt",
     {{"OpenVibrasortSection", "1"}, {"OpenMediaLibrarySection", "1"}},
     [](FrmMainWindow& m, auto&) {
         EXPECT_TRUE(on(m, "mnuOpenVibrasort"));
         EXPECT_TRUE(m.Image15->isOpen());
         ASSERT_NE(app::windows().window(QStringLiteral("FrmVibrasort")), nullptr);
         EXPECT_TRUE(app::windows().window(QStringLiteral("FrmVibrasort"))->isVisible());
         EXPECT_TRUE(on(m, "mnuOpenMediaLibrary"));
         EXPECT_TRUE(m.Image14->isOpen());
         QWidget* library = app::windows().window(QStringLiteral("FrmMediaLibrary"));
         ASSERT_NE(library, nullptr);
         EXPECT_TRUE(library->isVisible());
         // The library window is deleted here, inside the row's check.
         delete library;
     }},
    {"VideoWindowAtStartUp", {{"OpenVideoPlayerSection", "1"}},
     [](FrmMainWindow& m, auto&) {
         EXPECT_TRUE(on(m, "mnuPlayVideoFile"));
         EXPECT_TRUE(m.Image23->isOpen());
         QWidget* video = app::windows().window(QStringLiteral("FrmVideoPlayer"));
         ASSERT_NE(video, nullptr);
         EXPECT_TRUE(video->isVisible());
         // Closing the video window unchecks its menu item again.
         video->close();
         EXPECT_FALSE(on(m, "mnuPlayVideoFile"));
         delete video;
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, FrmSettingsLoaderSettingsTest, ::testing::ValuesIn(SettingsCases),
                         testsupport::RowName{});

// The "%" after each stored level stands where any later change of the level puts it.
TEST_F(FrmSettingsLoaderTest, EachPercentSignStandsAfterItsStoredLevel)
{
    // 0 and 100 are the ends of the range, and 7 and 65 are a one-digit and a two-digit level, so
    // the "%" labels are placed for label texts of one, two and three digits.
    for (const char* level : {"65", "7", "0", "100"}) {
        SCOPED_TRACE(level);
        set(QStringLiteral("VolumeLevel"), QString::fromLatin1(level));
        set(QStringLiteral("BalanceLevel"), QString::fromLatin1(level));
        ASSERT_TRUE(start());
        FrmMainWindow& m = main();
        const int volumePercent = m.Label6->x(), balancePercent = m.Label7->x();
        // At 100 the level cannot go up, so that case steps down and back up. Every other level, 0
        // included, steps up and back down.
        const bool top = QString::fromLatin1(level) == u"100";
        // One step away and back to the same level.
        if (top) {
            m.mnuDecreaseVolumeClick();
            m.mnuIncreaseVolumeClick();
            m.mnuIncreaseBalanceToLeftClick();
            m.mnuIncreaseBalanceToRightClick();
        } else {
            m.mnuIncreaseVolumeClick();
            m.mnuDecreaseVolumeClick();
            m.mnuIncreaseBalanceToRightClick();
            m.mnuIncreaseBalanceToLeftClick();
        }
        // After one step each way, the level text must match the stored one and each "%" label
        // must be back at the x it had at start-up.
        EXPECT_EQ(m.lblVolume->text(), level);
        EXPECT_EQ(m.lblBalance->text(), level);
        EXPECT_EQ(volumePercent, m.Label6->x());
        EXPECT_EQ(balancePercent, m.Label7->x());
        // The loader and long-lived windows are released so that the next iteration's start()
        // builds the windows afresh.
        loader.reset();
        FrmSettingsLoader::Unload_Long_Lived_Windows();
    }
}

// Stores places in twips, then runs two sessions that each start and exit. Both sessions must show
// the same places, and each exit must write back the same values, so nothing drifts from one
// session to the next.
TEST_F(FrmSettingsLoaderTest, WindowPlacesComeBackFromEverySessionAsTheyWereStored)
{
    const std::pair<const char*, const char*> places[] = {
        {"MainWindow_Left", "1800"},     {"MainWindow_Top", "1200"},      {"PlaylistWindow_Left", "2400"},
        {"PlaylistWindow_Top", "6000"},  {"PlaylistWindow_Width", "7500"}, {"PlaylistWindow_Height", "4500"},
    };
    for (const auto& [key, value] : places)
        set(QStringLiteral("WindowSettings"), QString::fromLatin1(key), QString::fromLatin1(value));
    for (int session = 1; session <= 2; ++session) {
        SCOPED_TRACE(session);
        ASSERT_TRUE(start());
        // The frames are on: the offscreen desktop draws them too.
        ASSERT_NE(playlist().frameGeometry(), playlist().geometry());
        EXPECT_EQ(main().frameGeometry().topLeft(), QPoint(px(1800), px(1200)));
        EXPECT_EQ(playlist().frameGeometry().topLeft(), QPoint(px(2400), px(6000)));
        EXPECT_EQ(playlist().size(), QSize(px(7500), px(4500)));

        // Exiting writes the window places back to the store.
        main().mnuExitClick();

        for (const auto& [key, value] : places)
            EXPECT_EQ(stored(QStringLiteral("WindowSettings"), QString::fromLatin1(key)), value) << key;
        loader.reset();
        FrmSettingsLoader::Unload_Long_Lived_Windows();
    }
}

// Hand-edited places far out of range: no arithmetic overflows, and the windows come back onto
// the screen, at the edges nearest to their stored places.
TEST_F(FrmSettingsLoaderTest, PlacesFarOutOfRangeComeBackOnTheScreen)
{
    // Left, top and the playlist's left and width are stored far out of range, and the playlist's
    // top is left out so its default applies.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    auto twips = [](int pixels) { return QString::number(rt::pixelsToTwips(pixels)); };
    struct Case {
        const char* stored;
        bool high;  // beyond the right and bottom edges, else the left and top ones
    };
    // 40000000000, -40000000000, 1e300 and 3e9 all lie beyond the int range. The negative one
    // lands at the left and top edges, and the rest land at the right and bottom edges.
    const Case cases[] = {{"40000000000", true}, {"-40000000000", false}, {"1e300", true}, {"3e9", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        for (const char* key : {"MainWindow_Left", "MainWindow_Top", "PlaylistWindow_Left"})
            set(QStringLiteral("WindowSettings"), QString::fromLatin1(key), QString::fromLatin1(c.stored));
        set(QStringLiteral("WindowSettings"), QStringLiteral("PlaylistWindow_Width"), QString::fromLatin1(c.stored));
        // Removing the playlist's top makes that one coordinate take its default while the others
        // are out of range.
        settings().remove(QStringLiteral("WindowSettings"), QStringLiteral("PlaylistWindow_Top"));
        ASSERT_TRUE(start());
        const QSize mainFrame = main().frameGeometry().size();
        // QRect::right() and bottom() are inclusive. right() + 1 - width is therefore the x at
        // which the frame's last column sits on the area's last column, and likewise for y.
        const QPoint corner = c.high ? QPoint(area.right() + 1 - mainFrame.width(), area.bottom() + 1 - mainFrame.height())
                                     : area.topLeft();
        EXPECT_TRUE(area.intersects(playlist().frameGeometry()));

        main().mnuExitClick();

        EXPECT_EQ(stored(QStringLiteral("WindowSettings"), QStringLiteral("MainWindow_Left")), twips(corner.x()));
        EXPECT_EQ(stored(QStringLiteral("WindowSettings"), QStringLiteral("MainWindow_Top")), twips(corner.y()));
        // A value that is missing or not a number reads as -1 and fails the range check.
        const int left = rt::toInt(stored(QStringLiteral("WindowSettings"), QStringLiteral("PlaylistWindow_Left")), -1);
        EXPECT_TRUE(left >= rt::pixelsToTwips(area.left()) && left <= rt::pixelsToTwips(area.right())) << left;
        // The stored width must lie between 15 and 32767 * 15 twips. A fallback of 0 would fail
        // the lower bound.
        const int width = rt::toInt(stored(QStringLiteral("WindowSettings"), QStringLiteral("PlaylistWindow_Width")), 0);
        EXPECT_TRUE(width >= 15 && width <= 32767 * 15) << width;
        loader.reset();
        FrmSettingsLoader::Unload_Long_Lived_Windows();
    }
}

// Another copy is running and multiple instances are not allowed. The start-up shows one message,
// ends the program once, and deletes a leftover update file. It writes only the six "Main" keys,
// in the listed order, and makes no Playlists folder.
TEST_F(FrmSettingsLoaderTest, ASecondCopyShowsTheMessageAndEndsHavingWrittenOnlySectionMain)
{
    instanceGuard().another = true;
    const QString update = dataPath(QStringLiteral("Updates/tqupdate.upd"));
    ASSERT_TRUE(testing_support::writeBytes(update, "old"));

    EXPECT_FALSE(start({tempPath(QStringLiteral("song.mp3"))}));

    ASSERT_EQ(dialogs().messages.size(), 1u);
    const auto& m = dialogs().messages.front();
    EXPECT_EQ(m.title, "Tonequill Already Open");
    EXPECT_EQ(m.text, "It has been detected that there is another version of Tonequill running on this computer."
                      "\r\n\r\nThis version of Tonequill will close.\r\n");
    EXPECT_EQ(m.icon, platform::Icon::Exclamation);
    EXPECT_EQ(m.buttons, platform::Buttons::Ok);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(loader->programEnded());
    EXPECT_FALSE(QFileInfo::exists(update));
    EXPECT_EQ(loader->mainWindow(), nullptr);
    EXPECT_FALSE(loader->isVisible());
    for (const QString& key : settings().values.keys())
        EXPECT_TRUE(key.startsWith(QStringLiteral("Main/"))) << key.toStdString();
    EXPECT_EQ(settings().values.size(), 6);
    QStringList written;
    // Each write is recorded as "Section/Key=value", so the part before '=' gives the order of
    // keys written.
    for (const QString& write : settings().writes)
        written << write.section(u'=', 0, 0);
    EXPECT_EQ(written, (QStringList{"Main/InstallationPath", "Main/EXEName", "Main/ApplicationVersion",
                                    "Main/ApplicationBuild", "Main/BetaVersion", "Main/CompileDate"}));
    EXPECT_FALSE(QFileInfo::exists(dataPath(QStringLiteral("Playlists"))));
}

// With AllowMultipleInstances stored as 1, a running copy no longer stops the start-up.
TEST_F(FrmSettingsLoaderTest, MultipleCopiesAllowedStartFully)
{
    instanceGuard().another = true;
    set(QStringLiteral("AllowMultipleInstances"), QStringLiteral("1"));
    ASSERT_TRUE(start());
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_TRUE(main().isVisible());
    EXPECT_EQ(ends, 0);
}

// A file already named Lists is not replaced by a folder, a file inside Updates keeps its
// contents, and the missing Playlists folder is made.
TEST_F(FrmSettingsLoaderTest, MissingFoldersAreMadeAndWhatExistsIsLeftAlone)
{
    ASSERT_TRUE(testing_support::writeBytes(dataPath(QStringLiteral("Lists")), "a file"));
    ASSERT_TRUE(testing_support::writeBytes(dataPath(QStringLiteral("Updates/keep.txt")), "kept"));
    ASSERT_TRUE(start());
    EXPECT_TRUE(QFileInfo(dataPath(QStringLiteral("Lists"))).isFile());
    EXPECT_TRUE(QFileInfo(dataPath(QStringLiteral("Playlists"))).isDir());
    EXPECT_EQ(testing_support::readBytes(dataPath(QStringLiteral("Updates/keep.txt"))), "kept");
}

// One LastPlayed case: the stored text and the row expected in both lists and in CurrentSongIndex.
struct LastPlayedCase {
    const char* name;
    const char* stored;
    int selected;  // row selected in both lists, -1 none
    int current;   // CurrentSongIndex
};
TABLE_ROW_PRINTS_ITS_NAME(LastPlayedCase)

class FrmSettingsLoaderLastPlayedTest : public FrmSettingsLoaderTest,
                                        public ::testing::WithParamInterface<LastPlayedCase> {};

TEST_P(FrmSettingsLoaderLastPlayedTest, SelectsTheLastSong)
{
    // Five rows, 0 to 4, so "5" and "70" are past the end and fall back to row 0, while "-1" means
    // no selection.
    writeDefaultRows(5);
    set(QStringLiteral("LastPlayed"), QString::fromLatin1(GetParam().stored));
    ASSERT_TRUE(start());
    EXPECT_EQ(paths().ListCount(), 5);
    EXPECT_EQ(names().List(4), "Artist 4 - Title 4");
    EXPECT_EQ(paths().ListIndex(), GetParam().selected);
    EXPECT_EQ(names().ListIndex(), GetParam().selected);
    EXPECT_EQ(main().CurrentSongIndex, GetParam().current);
    // The song labels show the selected entry (a WAV file shows its name as the artist).
    EXPECT_EQ(main().Label3->text(), GetParam().selected < 0 ? QString()
                                                             : QStringLiteral("song%1.wav").arg(GetParam().selected));
}

// Of the negative values, only -1 is kept. -7 and any text read as the default 0.
INSTANTIATE_TEST_SUITE_P(Table, FrmSettingsLoaderLastPlayedTest,
                         ::testing::Values(LastPlayedCase{"ARow", "2", 2, 2}, LastPlayedCase{"RowCount", "5", 0, 0},
                                           LastPlayedCase{"Beyond", "70", 0, 0},
                                           LastPlayedCase{"MinusOne", "-1", -1, -1},
                                           // hand-edited: read as the default 0
                                           LastPlayedCase{"Text", "none", 0, 0},
                                           LastPlayedCase{"BelowMinusOne", "-7", 0, 0}),
                         testsupport::RowName{});

// 33000 is above 32767, so this checks rows past the 16-bit range.
TEST_F(FrmSettingsLoaderTest, ALateSongScrollsToTheFourthRowAndItsSavedPlaylistIsMarkedNotOpened)
{
    // Long playlists have rows beyond the 16-bit range.
    writeDefaultRows(40000);
    set(QStringLiteral("LastPlayed"), QStringLiteral("33000"));
    const QString other = tempPath(QStringLiteral("other.plf"));
    listfile::save(other, {QStringLiteral("/m/x.wav")});
    // All three bookmarks point at the same saved file. LastPlaylistUsed 1 selects the second
    // entry of the playlist list without opening it.
    for (int n = 1; n <= 3; ++n) {
        set(QStringLiteral("PlaylistBookmarks"), QStringLiteral("BookmarkName%1").arg(n), QStringLiteral("List %1").arg(n));
        set(QStringLiteral("PlaylistBookmarks"), QStringLiteral("BookmarkLocation%1").arg(n), other);
    }
    set(QStringLiteral("LastPlaylistUsed"), QStringLiteral("1"));

    ASSERT_TRUE(start());
    EXPECT_EQ(paths().ListIndex(), 33000);
    EXPECT_EQ(main().CurrentSongIndex, 33000);
    // The selected row is shown fourth from the top: 33000 - 3 = 32997, with 32997 to 33000
    // visible.
    EXPECT_EQ(paths().TopIndex(), 32997);
    EXPECT_EQ(names().TopIndex(), 32997);
    EXPECT_EQ(playlist().lstPlaylists->ListCount(), 3);
    EXPECT_EQ(playlist().lstPlaylists->ListIndex(), 1);
    EXPECT_EQ(paths().ListCount(), 40000);  // the saved playlist was not opened
    EXPECT_TRUE(main().AllowBookmarkSelecting);

    // A click on a saved playlist afterwards opens it.
    playlist().lstPlaylists->setListIndex(2);
    // Choosing another entry after start-up loads that file and replaces the 40000 rows.
    EXPECT_EQ(paths().items(), QStringList{"/m/x.wav"});
}

// Of three command-line files, notes.txt is skipped and the two songs are appended after the three
// stored rows, giving five. The last file, at row 4, plays even though LastPlayed says 1, and its
// row is stored. The auto-play item stays unchecked, although 1 is stored for it.
TEST_F(FrmSettingsLoaderTest, MusicOnTheCommandLinePlaysTheLastFileWithAutoPlayLeftUnchecked)
{
    writeDefaultRows(3);
    set(QStringLiteral("AutoPlayOnStartUp"), QStringLiteral("1"));
    set(QStringLiteral("LastPlayed"), QStringLiteral("1"));
    const QString first = song(QStringLiteral("a.mp3"), QStringLiteral("Aye"), QStringLiteral("Band"));
    const QString last = song(QStringLiteral("b.mp3"), QStringLiteral("Bee"), QStringLiteral("Band"));

    ASSERT_TRUE(start({first, tempPath(QStringLiteral("notes.txt")), last}));

    EXPECT_EQ(paths().ListCount(), 5);
    EXPECT_EQ(names().List(4), "Band - Bee");  // rescanned
    EXPECT_EQ(paths().ListIndex(), 4);
    EXPECT_EQ(names().ListIndex(), 4);
    EXPECT_EQ(main().CurrentSongIndex, 4);
    EXPECT_EQ(player().fileName(), last);
    EXPECT_EQ(player().playState(), platform::MediaControl::Playing);
    EXPECT_FALSE(checked("mnuAutoPlayOnStartUp"));
    EXPECT_EQ(stored(QStringLiteral("LastPlayed")), "4");
}

// A missing .plf on the command line empties the playlist, selects no bookmark and shows no
// message, even though a saved bookmark exists and LastPlaylistUsed is 0.
TEST_F(FrmSettingsLoaderTest, AMissingPlaylistFileOnTheCommandLineLeavesThePlaylistEmpty)
{
    writeDefaultRows(3);
    const QString saved = tempPath(QStringLiteral("saved.plf"));
    listfile::save(saved, {QStringLiteral("/m/x.wav")});
    set(QStringLiteral("PlaylistBookmarks"), QStringLiteral("BookmarkName1"), QStringLiteral("Saved"));
    set(QStringLiteral("PlaylistBookmarks"), QStringLiteral("BookmarkLocation1"), saved);
    set(QStringLiteral("LastPlaylistUsed"), QStringLiteral("0"));

    ASSERT_TRUE(start({tempPath(QStringLiteral("gone.plf"))}));

    EXPECT_EQ(paths().ListCount(), 0);
    EXPECT_EQ(names().ListCount(), 0);
    EXPECT_EQ(playlist().lstPlaylists->ListIndex(), -1);
    EXPECT_TRUE(main().AllowBookmarkSelecting);
    EXPECT_TRUE(dialogs().messages.empty());
}

// With auto-play on, the stored row 2 is played from the default rows' paths.
TEST_F(FrmSettingsLoaderTest, AutoPlayStartsTheLastSong)
{
    writeDefaultRows(3);
    set(QStringLiteral("AutoPlayOnStartUp"), QStringLiteral("1"));
    set(QStringLiteral("LastPlayed"), QStringLiteral("2"));
    ASSERT_TRUE(start());
    EXPECT_TRUE(checked("mnuAutoPlayOnStartUp"));
    EXPECT_EQ(player().fileName(), "/m/song2.wav");
    EXPECT_EQ(player().playState(), platform::MediaControl::Playing);
}

// Dropped files arrive through the path list's filesDropped signal. Playing stores LastPlayed at
// once, and exiting stores the row that Next moved to.
TEST_F(FrmSettingsLoaderTest, AFirstStartThenSongsAddedPlaysFromTheFirstSong)
{
    // No settings, no playlist: the new main window's loaded row is 0, so the first songs added
    // come in with row 0 selected, Play starts it and Next the row after it.
    ASSERT_TRUE(start());
    EXPECT_EQ(main().CurrentSongIndex, 0);
    const QStringList songs{song(QStringLiteral("a.mp3"), QStringLiteral("One"), QStringLiteral("Kay")),
                            song(QStringLiteral("b.mp3"), QStringLiteral("Two"), QStringLiteral("Kay")),
                            song(QStringLiteral("c.mp3"), QStringLiteral("Three"), QStringLiteral("Kay"))};
    emit paths().filesDropped(songs);
    ASSERT_EQ(paths().ListCount(), 3);
    EXPECT_EQ(paths().ListIndex(), 0);
    EXPECT_EQ(names().ListIndex(), 0);
    EXPECT_EQ(main().Label2->text(), "One");

    main().mnuPlayClick();
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(player().fileName(), songs[0]);
    EXPECT_EQ(stored(QStringLiteral("LastPlayed")), "0");

    main().mnuNextTrackClick();
    EXPECT_EQ(player().fileName(), songs[1]);
    EXPECT_EQ(main().CurrentSongIndex, 1);

    main().mnuExitClick();
    EXPECT_EQ(stored(QStringLiteral("LastPlayed")), "1");
}

// Exiting right after a first start stores row 0 rather than -1 or nothing.
TEST_F(FrmSettingsLoaderTest, AFirstStartLeftAtOnceStoresRowZero)
{
    ASSERT_TRUE(start());
    main().mnuExitClick();
    EXPECT_EQ(stored(QStringLiteral("LastPlayed")), "0");
}

// Auto-play with no songs shows the player's own empty-list error, and the start-up still finishes
// with the main window shown.
TEST_F(FrmSettingsLoaderTest, AutoPlayOnAnEmptyPlaylistShowsPlaysMessage)
{
    set(QStringLiteral("AutoPlayOnStartUp"), QStringLiteral("1"));
    ASSERT_TRUE(start());
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages.front().title, "Playlist Error");
    EXPECT_TRUE(dialogs().messages.front().text.startsWith(
        QStringLiteral("There are currently no music files available in the list.")));
    EXPECT_TRUE(main().isVisible());
}

// Without a notification area, one error is shown, no tray icon is set, and the start-up
// continues.
TEST_F(FrmSettingsLoaderTest, WithoutANotificationAreaTheTrayErrorIsShownOnceAndStartUpGoesOn)
{
    fakeTrayIcon().available = false;
    ASSERT_TRUE(start());
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages.front().title, "Error Installing System Tray Icon");
    EXPECT_FALSE(main().hasTrayIcon());
    EXPECT_TRUE(main().isVisible());
}

}  // namespace
