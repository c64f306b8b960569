// The main window's menu bar after the start-up, item by item against the menus as the user
// must find them: captions with their access keys, key legends after a tab, order and shortcuts.

#include "shell/StartupFixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <map>

namespace {

// Adds nothing to StartupEnv; the test body reaches start() and main() through this fixture's
// base.
class FrmMainWindowMenuTest : public testing_support::StartupEnv {};

// One expected menu item. A row's position among the rows that share its menu field is the
// position the test expects the item to hold in that menu, separators included.
struct Row {
    // The key passed to menus().item(). Every name must resolve to an item, and the final count
    // ties the number of rows to the number of registered items.
    const char* name;
    // An empty string groups the row with the menu bar's own actions. Any other value must itself
    // be the name of a row whose item has a sub-menu, because the test calls subMenu() on it.
    const char* menu;      // the menu holding it; "" for the menu bar
    // Compared whole with Caption(), legend included. For example, "&Play\tP" is the caption
    // "&Play" and the legend "P". An exact "-" also sets the expected isSeparator() to true.
    const char* caption;   // as shown, legend after a tab; "-" a separator
    // Parsed by QKeySequence from the string, as in "Shift+F1" for mnuForward10Tracks. An empty
    // string gives an empty QKeySequence, so such a row asserts that no shortcut is bound at all,
    // not merely that none is checked.
    const char* shortcut;  // the key the menu binds; "" none
};

// Typed item by item from the menus' own description, in their order; not taken from the
// table the window is built from.
const Row Rows[] = {
    {"mnuFile", "", "&File", ""},
    {"mnuAddFiles", "mnuFile", "&Add Files...", ""},
    {"mnuAddPlaylist", "mnuFile", "Add P&laylist...", ""},
    {"mnuAddDirectory", "mnuFile", "Add &Directory...", ""},
    {"mnuLineBreak1", "mnuFile", "-", ""},
    {"mnuViewHTMLPlaylist", "mnuFile", "&View HTML Playlist...", ""},
    {"mnuLineBreak320947209348", "mnuFile", "-", ""},
    {"mnuOpenPlaylist", "mnuFile", "&Open Playlist...", ""},
    {"mnuSavePlaylistAs", "mnuFile", "&Save Playlist As...", ""},
    {"mnuSaveToOpenedPlaylist", "mnuFile", "Save &To Opened Playlist...", ""},
    {"mnuLineBreak320948092348094", "mnuFile", "-", ""},
    {"mnuOpenVibrasort", "mnuFile", "Open &Vibrasort...", ""},
    {"mnuOpenMediaLibrary", "mnuFile", "Open M&edia Library...", ""},
    {"mnuOpenMiniBrowser", "mnuFile", "Open Mini-&Browser...", ""},
    {"mnuLineBreak230948209348", "mnuFile", "-", ""},
    {"mnuPrintPlaylist", "mnuFile", "P&rint Playlist...", ""},
    {"mnuLineBreal3098204804", "mnuFile", "-", ""},
    {"mnuPreferences", "mnuFile", "&Preferences...", ""},
    {"mnuLineBreak320948209348", "mnuFile", "-", ""},
    {"mnuExit", "mnuFile", "E&xit", ""},

    {"mnuPlayBack", "", "&Playback", ""},
    {"mnuPlayDifferent", "mnuPlayBack", "Play &Different", ""},
    {"mnuPlayAudioCD", "mnuPlayDifferent", "Pl&ay Audio CD...", ""},
    {"mnuPlayVideoFile", "mnuPlayDifferent", "Play Vi&deo File...", ""},
    {"mnuLineBreak03248092384", "mnuPlayDifferent", "-", ""},
    {"mnuPlayQuickSong", "mnuPlayDifferent", "Play Quick-S&ong...", ""},
    {"mnuLineBreak32098420984", "mnuPlayBack", "-", ""},
    {"mnuPlay", "mnuPlayBack", "&Play\tP", ""},
    {"mnuStop", "mnuPlayBack", "&Stop\tS", ""},
    {"mnuPause", "mnuPlayBack", "Pa&use\tU", ""},
    {"mnuNextTrack", "mnuPlayBack", "&Next Track...\tN", ""},
    {"mnuPreviousTrack", "mnuPlayBack", "Pre&vious Track...\tV", ""},
    {"mnuPlayRandom", "mnuPlayBack", "Rando&m...\tM", ""},
    {"mnuLineBreak2", "mnuPlayBack", "-", ""},
    {"mnuFastForward", "mnuPlayBack", "&Fast Forward\tF", ""},
    {"mnuRewind", "mnuPlayBack", "&Rewind\tR", ""},
    {"mnuLineBreak30948230984", "mnuPlayBack", "-", ""},
    {"mnuMoods", "mnuPlayBack", "Moods", ""},
    {"mnuOpenM_Happy", "mnuMoods", "Happy", ""},
    {"mnuOpenM_Sad", "mnuMoods", "Sad", ""},
    {"mnuOpenM_Low", "mnuMoods", "Low", ""},
    {"mnuOpenM_Hyper", "mnuMoods", "Hyper", ""},
    {"mnuOpenM_Bored", "mnuMoods", "Bored", ""},
    {"mnuOpenM_Energetic", "mnuMoods", "Energetic", ""},
    {"mnuOpenM_Slow", "mnuMoods", "Slow", ""},
    {"mnuOpenM_Fast", "mnuMoods", "Fast", ""},
    {"mnuOpenM_Angry", "mnuMoods", "Angry", ""},
    {"mnuOpenM_Other", "mnuMoods", "Other", ""},
    {"mnuLineBreak093284092348dkaldj", "mnuPlayBack", "-", ""},
    {"mnuFurtherOptions", "mnuPlayBack", "&Options", ""},
    {"mnuAutoPlayOnStartUp", "mnuFurtherOptions", "&Always Start Playing On Start-Up...", ""},
    {"mnuLineBreak3284902480924", "mnuFurtherOptions", "-", ""},
    {"mnuRepeatSelectedSong", "mnuFurtherOptions", "&Repeat Currently Playing...", ""},
    {"mnuRandom", "mnuFurtherOptions", "Ran&domly Select Next Song...", ""},
    {"mnuRepeatAfterEnding", "mnuFurtherOptions", "Always Re&peat Playlist...", ""},
    {"mnuLineBReak320948904", "mnuFurtherOptions", "-", ""},
    {"mnuSwitchPlaylists", "mnuFurtherOptions", "&Switch Between Playlists...", ""},
    {"mnuStopAfterCurrentlyPlayingSong", "mnuFurtherOptions", "&Stop After Currently Playing Song...", ""},
    {"mnuSound", "mnuPlayBack", "&Sound", ""},
    {"mnuVolume", "mnuSound", "&Volume", ""},
    {"mnuIncreaseVolume", "mnuVolume", "&Increase Volume...", "F1"},
    {"mnuLineBreak320984029348", "mnuVolume", "-", ""},
    {"mnuMaxVolume", "mnuVolume", "&Maximum Volume...", ""},
    {"mnuLowestVolume", "mnuVolume", "&Lowest Volume (Mute)...", ""},
    {"mnuLineBreak230948029384", "mnuVolume", "-", ""},
    {"mnuDecreaseVolume", "mnuVolume", "&Decrease Volume...", "F2"},
    {"mnuBalance", "mnuSound", "&Balance", ""},
    {"mnuIncreaseBalanceToRight", "mnuBalance", "Increase Balance To &Right...", "F3"},
    {"mnuLineBreak329820948", "mnuBalance", "-", ""},
    {"mnuCenterTheBalance", "mnuBalance", "&Center The Balance...", ""},
    {"mnuLineBReak3204820348", "mnuBalance", "-", ""},
    {"mnuIncreaseBalanceToLeft", "mnuBalance", "Increase Balance To &Left...", "F4"},
    {"mnuLineBreak0329849024", "mnuSound", "-", ""},
    {"mnuDefaultSettings", "mnuSound", "&Default Settings...", ""},
    {"mnuBookmarks", "mnuPlayBack", "Play&lists", ""},
    {"mnuAddPlaylistBookmark", "mnuBookmarks", "&Add Playlist...", ""},
    {"mnuGeneratePlaylistsFromArtists", "mnuBookmarks", "&Generate Playlists From Artists...", ""},
    {"mnuLineBreak203948092384", "mnuBookmarks", "-", ""},
    {"mnuDeleteAllPlaylistBookmarks", "mnuBookmarks", "&Delete All Playlists...", ""},
    {"mnuJump", "mnuPlayBack", "&Jump", ""},
    {"mnuJumpToSong", "mnuJump", "&Jump To Song...\tJ", ""},
    {"mnuLineBreak0329840948", "mnuJump", "-", ""},
    {"mnuCurrentlyPlaying", "mnuJump", "Jump To Currentl&y Playing...", "Ctrl+Y"},
    {"mnuLineBreak230948230948", "mnuJump", "-", ""},
    {"mnuForward10Tracks", "mnuJump", "Jump Forward 10 &Tracks...", "Shift+F1"},
    {"mnuForward5Tracks", "mnuJump", "Jump Forward 5 Tra&cks...", "Shift+F2"},
    {"mnuBack5Tracks", "mnuJump", "Jump Back 5 Trac&ks...", "Shift+F3"},
    {"mnuBack10Tracks", "mnuJump", "Jump Back &10 Tracks...", "Shift+F4"},
    {"mnuLineBReak302840924", "mnuJump", "-", ""},
    {"mnuPlayFromBeginning", "mnuJump", "Start From &Beginning...\tB", ""},
    {"mnuGoToTheEnd", "mnuJump", "Go To The &End of Playlist...\tE", ""},
    {"mnuLineBreak20934802384", "mnuPlayBack", "-", ""},
    {"mnuEditID3Information", "mnuPlayBack", "&Edit ID3 Information...", ""},

    {"mnuPlaylist", "", "Or&ganise", ""},
    {"mnuOpenTheSongQueueWindow", "mnuPlaylist", "Open Song &Queue Window...", ""},
    {"mnuOpenTheMassTagEditor", "mnuPlaylist", "Open &Mass ID3 Tag Editor...", ""},
    {"mnuLineBreak20981098210389", "mnuPlaylist", "-", ""},
    {"mnuSorting", "mnuPlaylist", "&Sorting", ""},
    {"mnuCopySelected", "mnuSorting", "Copy &Selected Song Filename...", ""},
    {"mnuPaste", "mnuSorting", "&Paste Copied Song Filename...", ""},
    {"mnuLineBreak029380924", "mnuSorting", "-", ""},
    {"mnuPhysicallyDeleteFile", "mnuSorting", "Ph&ysically Delete Selected File...", ""},
    {"mnuRenameSongFilename2", "mnuSorting", "Ren&ame Song Filename...", ""},
    {"mnuAdvancedCrop", "mnuSorting", "Advanced &Crop...", ""},
    {"mnuLineBreak32094820948302948", "mnuSorting", "-", ""},
    {"mnyShuffleThePlaylist", "mnuSorting", "Shu&ffle The Playlist...", ""},
    {"mnuLineBreak3094830924809234", "mnuSorting", "-", ""},
    {"mnuMoveUp", "mnuSorting", "Move Selected &Up One...\tAlt+Up", ""},
    {"mnuMoveDown", "mnuSorting", "Move Selected &Down One...\tAlt+Down", ""},
    {"mnuLineBreak3209820948302948", "mnuSorting", "-", ""},
    {"mnuRemoveAllDeadFilenames", "mnuSorting", "&Remove All Dead Filenames...", ""},
    {"mnuRemoveAllDuplicateFilenames", "mnuSorting", "Remove All Duplicate File&names...", ""},
    {"mnuLineBreak23904820984094", "mnuSorting", "-", ""},
    {"mnuLockThisPlaylist", "mnuSorting", "&Lock The Currently Open Playlist...", ""},
    {"mnuExtra", "mnuPlaylist", "&Tools", ""},
    {"mnuCheckTotalPlayTime", "mnuExtra", "C&heck Total Play Time...", ""},
    {"mnuGeneratePlaylist", "mnuExtra", "&Generate HTML Playlist...", ""},
    {"mnuSHowExtendedArtsitInformation", "mnuExtra", "Show &Extended Artist Information...", ""},
    {"mnuOrganiseMusic", "mnuExtra", "&Organise Music Into Specific Folders...", ""},
    {"mnuDisplay", "mnuPlaylist", "&Display", ""},
    {"mnuIncreasePlaylistFontSize", "mnuDisplay", "&Increase Playlist Fontsize...\tAlt+Right", ""},
    {"mnuDecreasePlaylistFontSize", "mnuDisplay", "&Decrease Playlist Fontsize...\tAlt+Left", ""},
    {"mnuFind", "mnuPlaylist", "&Find", ""},
    {"mnuEntendedInformationForArtist", "mnuFind", "&Extended Information For This Artist...", ""},
    {"mnuLineBreak3048203984", "mnuFind", "-", ""},
    {"mnuFindMoreByArtist", "mnuFind", "More of This &Artist...", ""},
    {"mnuFindMoreofThisAlbum", "mnuFind", "More In This A&lbum...", ""},
    {"mnuFindMoreProducedInThisYear", "mnuFind", "More Produced In This &Year...", ""},
    {"mnuLineBreak30948209348", "mnuFind", "-", ""},
    {"mnuMoveMusicByArtist", "mnuFind", "&Move All Music By This Artist To Folder...", ""},
    {"mnuLineBreak320948230984", "mnuPlaylist", "-", ""},
    {"mnuRemoveSelected", "mnuPlaylist", "Remove Selec&ted...\tDel", ""},
    {"mnuLineBreak3094820938409234", "mnuPlaylist", "-", ""},
    {"mnuClearPlayList", "mnuPlaylist", "&Clear The Playlist...", ""},

    {"mnuOptions", "", "&Options", ""},
    {"mnuAlwaysOnTop", "mnuOptions", "&Always On Top...", ""},
    {"mnuLineBreak90238409284", "mnuOptions", "-", ""},
    {"mnuTimeElasped", "mnuOptions", "Show Time &Elapsed...", ""},
    {"mnuTimeRemaining", "mnuOptions", "Show Ti&me Remaining...", ""},
    {"mnuLineBreak309320948203", "mnuOptions", "-", ""},
    {"mnuShowThePlaylistEditor", "mnuOptions", "Show The &Playlist Editor...", ""},
    {"mnuLineBreak23094829048", "mnuOptions", "-", ""},
    {"mnuShowAdvancedList", "mnuOptions", "Show The &ID3 Tags Style Playlist...", "Ctrl+F1"},
    {"mnuShowThePlaylistBar", "mnuOptions", "S&how Playlist Bar On The Playlist Editor...", "Ctrl+F2"},
    {"mnuShowPlayListSearchBar", "mnuOptions", "&Show Search Bar On The Playlist Editor...", "Ctrl+F3"},
    {"mnuLineBreak230948320948032", "mnuOptions", "-", ""},
    {"mnuUsePopUpMessages", "mnuOptions", "&Use Pop-Up Messages For Current Song...", ""},

    {"mnuHelp", "", "&Help", ""},
    {"mnuReportABug", "mnuHelp", "&Report A Bug...", ""},
    {"mnuLineBreakReportABugSection", "mnuHelp", "-", ""},
    {"mnuCheckForLatestUpdates", "mnuHelp", "&Check For Latest Updates...", ""},
    {"mnuLineBreak230948093248", "mnuHelp", "-", ""},
    {"mnuHomepage", "mnuHelp", "Marbleknot &Homepage...", ""},
    {"mnuLineBreak320948209842094", "mnuHelp", "-", ""},
    {"mnuAboutWindows2", "mnuHelp", "About &Windows...", ""},
    {"mnuAbout", "mnuHelp", "&About Tonequill...", ""},
};

// Walks Rows once to check each item and collect its action under its parent's name. It then
// compares every collected list with the real action list of that parent. Finally it compares the
// totals, so a missing, extra, renamed or misplaced item each fails somewhere.
TEST_F(FrmMainWindowMenuTest, EveryItemWithItsCaptionLegendShortcutAndPlace)
{
    // ASSERT rather than EXPECT: when start-up fails, nothing after it is checked.
    ASSERT_TRUE(start());
    FrmMainWindow& w = main();
    // Keyed by parent name, with actions appended in table order. std::map sorts the keys, which
    // changes only the order in which the menus are compared, never the order inside a list.
    std::map<QString, QList<QAction*>> expected;
    for (const Row& row : Rows) {
        // Attaches the row's name to every failure in this iteration, since the expectations below
        // do not say which row they came from.
        SCOPED_TRACE(row.name);
        // The table holds plain ASCII literals, so fromLatin1 yields the same text the names were
        // typed with.
        rt::MenuItem* item = w.menus().item(QString::fromLatin1(row.name));
        // ASSERT ends the test at the first unknown name, because item is dereferenced on the next
        // lines.
        ASSERT_NE(item, nullptr);
        // Caption() is expected to carry the tab and legend exactly as typed in the row,
        // ampersands included.
        EXPECT_EQ(item->Caption(), QString::fromLatin1(row.caption));
        // qstrcmp returns 0 only on an exact match, so a caption that merely starts with "-" would
        // count as a non-separator.
        EXPECT_EQ(item->isSeparator(), qstrcmp(row.caption, "-") == 0);
        // A legend only describes a key that the window's key handler runs; it binds nothing.
        EXPECT_EQ(item->action()->shortcut(), QKeySequence(QString::fromLatin1(row.shortcut)));
        // operator[] creates an empty list the first time a parent appears. Separators are
        // appended too, because they occupy a slot in the real action list.
        expected[QString::fromLatin1(row.menu)] << item->action();
    }
    // The trace shows the parent's name, so a failed list comparison points to the menu whose
    // order or content differs.
    for (const auto& [menu, actions] : expected) {
        SCOPED_TRACE(menu.toStdString());
        // The empty key collects the top-level rows, whose actions are the ones the menu bar
        // holds. Comparing QList<QAction*> compares pointers in order, so an item placed under the
        // right parent at the wrong position still fails.
        if (menu.isEmpty())
            EXPECT_EQ(w.menuBar()->actions(), actions);
        else
            EXPECT_EQ(w.mnu(menu).subMenu()->actions(), actions);
    }
    // Every row was found above, but an item registered without a row would pass those checks.
    // Equal counts rule that out, provided no two rows share a name.
    EXPECT_EQ(w.menus().items().size(), std::size(Rows));
}

}  // namespace
