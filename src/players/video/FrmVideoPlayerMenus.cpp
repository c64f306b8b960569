// The video window's menu tree and the binding of its commands, its pop-up menus on the panel
// and the header labels, its key handler, the playlist font size and the window's options.

#include "players/video/FrmVideoPlayer.h"

#include "app/Services.h"
#include "app/SettingsKeys.h"
#include "app/WindowRegistry.h"
#include "common/ListOperations.h"
#include "common/controls/US_wScrollbar.h"
#include "common/modCodingPlatform.h"
#include "platform/MediaControl.h"
#include "playlists/modBookmarks.h"
#include "runtime/Conversions.h"
#include "runtime/KeyPreview.h"
#include "runtime/ListBox.h"
#include "runtime/PictureButton.h"
#include "runtime/Twips.h"
#include "shell/HelpCommands.h"
#include "tools/FrmPlaylistBuild.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {

// Each entry gives an item's name, its parent's name, its caption, a fourth text that is empty in
// every entry, and its shortcut. The five top-level menus have an empty parent, and a "-" caption
// marks a separator. Each parent appears above its children. The names are the keys used by mnu(),
// by popup and by this window's other files, for example mnuShowNormalPlaylist in the shuffle and
// mnuLockThisPlaylist in the lock.
constexpr rt::MenuEntry MenuTable[] = {
    {"mnuFile", "", "&File", "", ""},
    {"mnuAddFilesToPlaylist", "mnuFile", "&Add Files...", "", ""},
    {"mnuAddPlaylist", "mnuFile", "Add P&laylist...", "", ""},
    {"mnuAddDirectory", "mnuFile", "Add &Directory...", "", ""},
    {"mnuLineBreakFile1", "mnuFile", "-", "", ""},
    {"mnuOpenPlaylist", "mnuFile", "&Open Playlist...", "", ""},
    {"mnuSavePlaylistAs", "mnuFile", "&Save Playlist As...", "", ""},
    {"mnuLineBreakFile2", "mnuFile", "-", "", ""},
    {"mnuPrintPlaylist", "mnuFile", "P&rint Playlist...", "", ""},
    {"mnuLineBreakFile3", "mnuFile", "-", "", ""},
    {"mnuPreferences", "mnuFile", "&Preferences...", "", ""},
    {"mnuLineBreakFile4", "mnuFile", "-", "", ""},
    {"mnuClose", "mnuFile", "&Close", "", ""},

    {"mnuPlayback", "", "&Playback", "", ""},
    {"mnuPlay", "mnuPlayback", "&Play", "", ""},
    {"mnuStop", "mnuPlayback", "&Stop", "", ""},
    {"mnuPause", "mnuPlayback", "Pa&use", "", ""},
    {"mnuNextTrack", "mnuPlayback", "&Next Track...", "", ""},
    {"mnuPreviousTrack", "mnuPlayback", "Pre&vious Track...", "", ""},
    {"mnuPlayRandom", "mnuPlayback", "Rando&m...", "", ""},
    {"mnuLineBreak340982048", "mnuPlayback", "-", "", ""},
    {"mnuSound", "mnuPlayback", "&Sound", "", ""},
    {"mnuVolume", "mnuSound", "&Volume", "", ""},
    {"mnuIncreaseVolume", "mnuVolume", "&Increase Volume...", "", "F1"},
    {"mnuLineBreakVolume1", "mnuVolume", "-", "", ""},
    {"mnuMaximumVolume", "mnuVolume", "&Maximum Volume...", "", ""},
    {"mnuLowestVolume", "mnuVolume", "&Lowest Volume (Mute)...", "", ""},
    {"mnuLineBreakVolume2", "mnuVolume", "-", "", ""},
    {"mnuDecreaseVolume", "mnuVolume", "&Decrease Volume...", "", "F2"},
    {"mnuBalance", "mnuSound", "&Balance", "", ""},
    {"mnuIncreaseBalanceToRight", "mnuBalance", "Increase Balance To &Right...", "", "F3"},
    {"mnuLineBreakBalance1", "mnuBalance", "-", "", ""},
    {"mnuCenterTheBalance", "mnuBalance", "&Center The Balance...", "", ""},
    {"mnuLineBreakBalance2", "mnuBalance", "-", "", ""},
    {"mnuIncreaseBalanceToLeft", "mnuBalance", "Increase Balance To &Left...", "", "F4"},
    {"mnuLineBreakSound1", "mnuSound", "-", "", ""},
    {"mnuDefaultSettings", "mnuSound", "&Default Settings...", "", ""},
    {"mnuBookmarks", "mnuPlayback", "Play&lists", "", ""},
    {"mnuAddPlaylistBookmark", "mnuBookmarks", "&Add Playlist...", "", ""},
    {"mnuGeneratePlaylistsFromArtists", "mnuBookmarks", "&Generate Playlists From Artists...", "", ""},
    {"mnuLineBreakBookmarks1", "mnuBookmarks", "-", "", ""},
    {"mnuDeleteAllPlaylistBookmarks", "mnuBookmarks", "&Delete All Playlist...", "", ""},
    {"mnuJump", "mnuPlayback", "Jump", "", ""},
    {"mnuCurrentlyPlaying", "mnuJump", "Jump To Currentl&y Playing...", "", "Ctrl+Y"},
    {"mnuLineBreakJump1", "mnuJump", "-", "", ""},
    {"mnuForward10Tracks", "mnuJump", "Jump Forward 10 &Tracks...", "", "Shift+F1"},
    {"mnuForward5Tracks", "mnuJump", "Jump Forward 5 Tra&cks...", "", "Shift+F2"},
    {"mnuBack5Tracks", "mnuJump", "Jump Back 5 Trac&ks...", "", "Shift+F3"},
    {"mnuBack10Tracks", "mnuJump", "Jump Back &10 Tracks...", "", "Shift+F4"},
    {"mnuLineBreakJump2", "mnuJump", "-", "", ""},
    {"mnuStartFromBeginning", "mnuJump", "Start From &Beginning...", "", ""},
    {"mnuEndofPlaylist", "mnuJump", "Go To The &End of Playlist...", "", ""},

    {"mnuPlaylist", "", "Or&ganise", "", ""},
    {"mnuShowNormalPlaylist", "mnuPlaylist", "Show The Short Style Playlist...", "", ""},
    {"mnuLineBreak203840248", "mnuPlaylist", "-", "", ""},
    {"mnuSorting", "mnuPlaylist", "&Sorting", "", ""},
    {"mnuCopySelectedFile", "mnuSorting", "Copy &Selected File...", "", ""},
    {"mnuPasteCopiedFilename", "mnuSorting", "&Paste Copied Filename...", "", ""},
    {"mnuPhysicallyDeleteSelectedFile", "mnuSorting", "Ph&ysically Delete Selected File...", "", ""},
    {"mnuLineBreakSorting1", "mnuSorting", "-", "", ""},
    {"mnuShuffleThePlaylist", "mnuSorting", "Shu&ffle The Playlist...", "", ""},
    {"mnuLineBreakSorting2", "mnuSorting", "-", "", ""},
    {"mnuMoveSelectedUpOne", "mnuSorting", "Move Selected &Up One...", "", ""},
    {"mnuMoveSelectedDownOne", "mnuSorting", "Move Selected &Down One...", "", ""},
    {"mnuLineBreakSorting3", "mnuSorting", "-", "", ""},
    {"mnuRemoveAllDeadFilenames", "mnuSorting", "&Remove All Dead Filenames...", "", ""},
    {"mnuRemoveAllDuplicateFilenames", "mnuSorting", "Remove All Duplicate File&names...", "", ""},
    {"mnuLineBreakSorting4", "mnuSorting", "-", "", ""},
    {"mnuLockThisPlaylist", "mnuSorting", "&Lock The Currently Open Playlist...", "", ""},
    {"mnuDisplay", "mnuPlaylist", "&Display", "", ""},
    {"mnuIncreasePlaylistFontsize", "mnuDisplay", "&Increase Playlist Fontsize...", "", ""},
    {"mnuDecreasePlaylistFontsize", "mnuDisplay", "&Decrease Playlist Fontsize...", "", ""},
    {"mnuVideoPlayer", "mnuPlaylist", "&Video Player", "", ""},
    {"mnuOpenVideoWindowAtStartUp", "mnuVideoPlayer", "Open &Video Window On Start-Up...", "", ""},
    {"mnuLineBreakPlaylist1", "mnuPlaylist", "-", "", ""},
    {"mnuRemoveSelected", "mnuPlaylist", "Remove Selec&ted...", "", "Del"},
    {"mnuLineBreakPlaylist2", "mnuPlaylist", "-", "", ""},
    {"mnuClearThePlaylist", "mnuPlaylist", "&Clear The Playlist...", "", ""},

    {"mnuOptions", "", "&Options", "", ""},
    {"mnuTimeElasped", "mnuOptions", "Show Time &Elapsed...", "", ""},
    {"mnuTimeRemaining", "mnuOptions", "Show Ti&me Remaining...", "", ""},
    {"mnuLineBreakOptions1", "mnuOptions", "-", "", ""},
    {"mnuShowMainPlayerSection", "mnuOptions", "S&how Main Player Section...", "", ""},

    {"mnuHelp", "", "&Help", "", ""},
    {"mnuReportABug", "mnuHelp", "&Report A Bug...", "", ""},
    {"mnuLineBreakReportABugSection", "mnuHelp", "-", "", ""},
    {"mnuCheckForLatestUpdates", "mnuHelp", "&Check For Latest Updates...", "", ""},
    {"mnuLineBreakHelp1", "mnuHelp", "-", "", ""},
    {"mnuHomepage", "mnuHelp", "Marbleknot &Homepage...", "", ""},
    {"mnuLineBreakHelp2", "mnuHelp", "-", "", ""},
    {"mnuAboutWindows", "mnuHelp", "About &Windows...", "", ""},
    {"mnuAbout", "mnuHelp", "&About Tonequill...", "", ""},
};

// The letter keys and the commands they run, whatever the shift state and the items' states.
constexpr std::pair<char, void (FrmVideoPlayer::*)()> LetterKeys[] = {
    {'P', &FrmVideoPlayer::mnuPlayClick},
    {'S', &FrmVideoPlayer::mnuStopClick},
    {'U', &FrmVideoPlayer::mnuPauseClick},
    {'N', &FrmVideoPlayer::mnuNextTrackClick},
    {'V', &FrmVideoPlayer::mnuPreviousTrackClick},
    {'M', &FrmVideoPlayer::mnuPlayRandomClick},
    {'B', &FrmVideoPlayer::mnuStartFromBeginningClick},
    {'E', &FrmVideoPlayer::mnuEndofPlaylistClick},
};

// The single title for both the highest and the smallest font-size refusals.
const QString FontsizeErrorTitle = QStringLiteral("Playlist Fontsize Error");

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const rt::MenuEntry> FrmVideoPlayer::menuTable()
{
    return MenuTable;
}

// Wires the menu commands, the picture buttons, both sliders and the key preview. Menu commands
// run their handler and then refresh(). Close and the three bookmark commands run without
// refresh().
void FrmVideoPlayer::bindCommands()
{
    using Handler = void (FrmVideoPlayer::*)();
    // Each name must match a MenuTable entry exactly, because mnu() finds the item by that text.
    const std::pair<const char*, Handler> commands[] = {
        {"mnuAddFilesToPlaylist", &FrmVideoPlayer::mnuAddFilesToPlaylistClick},
        {"mnuAddPlaylist", &FrmVideoPlayer::mnuAddPlaylistClick},
        {"mnuAddDirectory", &FrmVideoPlayer::mnuAddDirectoryClick},
        {"mnuOpenPlaylist", &FrmVideoPlayer::mnuOpenPlaylistClick},
        {"mnuSavePlaylistAs", &FrmVideoPlayer::mnuSavePlaylistAsClick},
        {"mnuPrintPlaylist", &FrmVideoPlayer::mnuPrintPlaylistClick},
        {"mnuPlay", &FrmVideoPlayer::mnuPlayClick},
        {"mnuStop", &FrmVideoPlayer::mnuStopClick},
        {"mnuPause", &FrmVideoPlayer::mnuPauseClick},
        {"mnuNextTrack", &FrmVideoPlayer::mnuNextTrackClick},
        {"mnuPreviousTrack", &FrmVideoPlayer::mnuPreviousTrackClick},
        {"mnuPlayRandom", &FrmVideoPlayer::mnuPlayRandomClick},
        {"mnuIncreaseVolume", &FrmVideoPlayer::mnuIncreaseVolumeClick},
        {"mnuMaximumVolume", &FrmVideoPlayer::mnuMaximumVolumeClick},
        {"mnuLowestVolume", &FrmVideoPlayer::mnuLowestVolumeClick},
        {"mnuDecreaseVolume", &FrmVideoPlayer::mnuDecreaseVolumeClick},
        {"mnuIncreaseBalanceToRight", &FrmVideoPlayer::mnuIncreaseBalanceToRightClick},
        {"mnuCenterTheBalance", &FrmVideoPlayer::mnuCenterTheBalanceClick},
        {"mnuIncreaseBalanceToLeft", &FrmVideoPlayer::mnuIncreaseBalanceToLeftClick},
        {"mnuDefaultSettings", &FrmVideoPlayer::mnuDefaultSettingsClick},
        {"mnuCurrentlyPlaying", &FrmVideoPlayer::mnuCurrentlyPlayingClick},
        {"mnuStartFromBeginning", &FrmVideoPlayer::mnuStartFromBeginningClick},
        {"mnuEndofPlaylist", &FrmVideoPlayer::mnuEndofPlaylistClick},
        {"mnuShowNormalPlaylist", &FrmVideoPlayer::mnuShowNormalPlaylistClick},
        {"mnuCopySelectedFile", &FrmVideoPlayer::mnuCopySelectedFileClick},
        {"mnuPasteCopiedFilename", &FrmVideoPlayer::mnuPasteCopiedFilenameClick},
        {"mnuPhysicallyDeleteSelectedFile", &FrmVideoPlayer::mnuPhysicallyDeleteSelectedFileClick},
        {"mnuShuffleThePlaylist", &FrmVideoPlayer::mnuShuffleThePlaylistClick},
        {"mnuMoveSelectedUpOne", &FrmVideoPlayer::mnuMoveSelectedUpOneClick},
        {"mnuMoveSelectedDownOne", &FrmVideoPlayer::mnuMoveSelectedDownOneClick},
        {"mnuRemoveAllDeadFilenames", &FrmVideoPlayer::mnuRemoveAllDeadFilenamesClick},
        {"mnuRemoveAllDuplicateFilenames", &FrmVideoPlayer::mnuRemoveAllDuplicateFilenamesClick},
        {"mnuLockThisPlaylist", &FrmVideoPlayer::mnuLockThisPlaylistClick},
        {"mnuIncreasePlaylistFontsize", &FrmVideoPlayer::mnuIncreasePlaylistFontsizeClick},
        {"mnuDecreasePlaylistFontsize", &FrmVideoPlayer::mnuDecreasePlaylistFontsizeClick},
        {"mnuOpenVideoWindowAtStartUp", &FrmVideoPlayer::mnuOpenVideoWindowAtStartUpClick},
        {"mnuRemoveSelected", &FrmVideoPlayer::mnuRemoveSelectedClick},
        {"mnuClearThePlaylist", &FrmVideoPlayer::mnuClearThePlaylistClick},
        {"mnuTimeElasped", &FrmVideoPlayer::mnuTimeElaspedClick},
        {"mnuTimeRemaining", &FrmVideoPlayer::mnuTimeRemainingClick},
        {"mnuShowMainPlayerSection", &FrmVideoPlayer::mnuShowMainPlayerSectionClick},
    };
    for (const auto& [name, handler] : commands) {
        // The init-capture copies the member pointer into the lambda, so the lambda does not refer
        // to this local array, which ends with the function.
        mnu(QString::fromLatin1(name)).onClick([this, handler = handler] {
            (this->*handler)();
            refresh();
        });
    }
    // Row counts are signed. A positive count goes to jumpForward, and a negative one goes to
    // jumpBack without its sign, so mnuBack5Tracks's -5 becomes jumpBack(5).
    const std::pair<const char*, int> jumps[] = {
        {"mnuForward10Tracks", 10}, {"mnuForward5Tracks", 5}, {"mnuBack5Tracks", -5}, {"mnuBack10Tracks", -10}};
    for (const auto& [name, rows] : jumps) {
        mnu(QString::fromLatin1(name)).onClick([this, rows = rows] {
            if (rows > 0)
                jumpForward(rows);
            else
                jumpBack(-rows);
            refresh();
        });
    }
    // No refresh follows close.
    mnu(QStringLiteral("mnuClose")).onClick([this] { close(); });
    // The Help menu's items are bound by help_commands::Bind, not by the table above.
    help_commands::Bind(menus(), *this);
    mnu(QStringLiteral("mnuAddPlaylistBookmark")).onClick([] { modBookmarks::Open_Bookmark_Editor(); });
    mnu(QStringLiteral("mnuDeleteAllPlaylistBookmarks")).onClick([] { modBookmarks::Reset_All_Playlists(); });
    mnu(QStringLiteral("mnuGeneratePlaylistsFromArtists")).onClick([this] { FrmPlaylistBuild::showModal(this); });

    // The picture buttons run their commands whatever the items' states.
    const std::pair<rt::PictureButton*, Handler> buttons[] = {
        {Image1, &FrmVideoPlayer::mnuPreviousTrackClick}, {Image3, &FrmVideoPlayer::mnuPlayClick},
        {Image4, &FrmVideoPlayer::mnuStopClick},          {Image5, &FrmVideoPlayer::mnuPauseClick},
        {Image7, &FrmVideoPlayer::mnuNextTrackClick},     {Image9, &FrmVideoPlayer::mnuAddFilesToPlaylistClick},
        {Image10, &FrmVideoPlayer::mnuClearThePlaylistClick},
    };
    // As with the menu commands, each button runs its handler and then refresh().
    for (const auto& [button, handler] : buttons) {
        connect(button, &rt::PictureButton::Click, this, [this, handler = handler] {
            (this->*handler)();
            refresh();
        });
    }

    // On the position slider, a press or a move only passes the button on, and refresh() follows
    // the release. The volume slider below refreshes after its press and after each move.
    connect(pgbPositionSlider, &US_wScrollbar::MouseDown, this,
            [this](int button, int, double, double) { pgbPositionSliderMouseDown(button); });
    connect(pgbPositionSlider, &US_wScrollbar::MouseMove, this,
            [this](int button, int, double, double) { pgbPositionSliderMouseMove(button); });
    connect(pgbPositionSlider, &US_wScrollbar::MouseUp, this, [this](int button, int, double, double) {
        pgbPositionSliderMouseUp(button);
        refresh();
    });
    // A position drag belongs to the play it began on; every change of state ends that play.
    if (App_Player1)
        connect(App_Player1, &platform::MediaControl::playStateChanged, this, [this] { letGoOfPositionDrag(); });
    connect(pgbVolumeSlider, &US_wScrollbar::MouseDown, this, [this](int button, int, double, double) {
        pgbVolumeSliderMouseDown(button);
        refresh();
    });
    connect(pgbVolumeSlider, &US_wScrollbar::MouseMove, this, [this](int button, int, double, double) {
        pgbVolumeSliderMouseMove(button);
        refresh();
    });

    // The preview acts only when the window handed to the test is this one. keyCode and shift
    // reach Form_KeyDown by reference, so changes made there are seen by KeyPreview.
    new rt::KeyPreview(
        this, [this](const QWidget* window) { return window == this; },
        [this](int& keyCode, int& shift) {
            Form_KeyDown(keyCode, shift);
            refresh();
        });
}

// Alt-arrow commands are checked before the letter keys. At most one command runs per key.
void FrmVideoPlayer::Form_KeyDown(int& keyCode, int& shift)
{
    // Only Alt alone, compared exactly, turns the four arrows into move and font-size commands, so
    // Alt combined with another modifier skips them. A matched arrow zeroes keyCode and shift
    // before its command runs.
    if (shift == rt::ShiftMaskAlt) {
        const std::pair<int, void (FrmVideoPlayer::*)()> arrows[] = {
            {rt::key::Up, &FrmVideoPlayer::mnuMoveSelectedUpOneClick},
            {rt::key::Down, &FrmVideoPlayer::mnuMoveSelectedDownOneClick},
            {rt::key::Right, &FrmVideoPlayer::mnuIncreasePlaylistFontsizeClick},
            {rt::key::Left, &FrmVideoPlayer::mnuDecreasePlaylistFontsizeClick},
        };
        for (const auto& [code, handler] : arrows) {
            if (keyCode == code) {
                keyCode = 0;
                shift = 0;
                (this->*handler)();
                return;
            }
        }
    }
    // Letters are matched without looking at shift, so Alt+P or Shift+P also plays. The eight
    // letters are distinct, and the key code is left as it was.
    for (const auto& [letter, handler] : LetterKeys) {
        if (keyCode == rt::key::letter(letter)) {
            (this->*handler)();
            return;
        }
    }
}

// Opens the Playback menu's pop-up from mnuPlay, naming the separator and the Sound, Playlists and
// Jump submenus. No position is passed, unlike the two header menus below.
void FrmVideoPlayer::PopUp_Small_Menu()
{
    menus().popup(QStringLiteral("mnuPlayback"), QStringLiteral("mnuPlay"),
                  {QStringLiteral("mnuLineBreak340982048"), QStringLiteral("mnuSound"), QStringLiteral("mnuBookmarks"),
                   QStringLiteral("mnuJump")});
}

// Picture2's position is taken as relative to Picture1, so the two are added, and Picture2's
// height moves the point to its bottom edge. Picture1 at (10, 40) and Picture2 at (5, 3) with
// height 20 give (15, 63) in client before mapping to the screen.
void FrmVideoPlayer::popUpPlaylistsMenu()
{
    const QPoint under = client->mapToGlobal(QPoint(Picture1->x() + Picture2->x(),
                                                    Picture1->y() + Picture2->y() + Picture2->height()));
    menus().popup(QStringLiteral("mnuBookmarks"), QStringLiteral("mnuAddPlaylistBookmark"), {}, &under);
}

// Same placement under Picture5, for the Organise menu.
void FrmVideoPlayer::popUpOrganiseMenu()
{
    const QPoint under = client->mapToGlobal(QPoint(Picture1->x() + Picture5->x(),
                                                    Picture1->y() + Picture5->y() + Picture5->height()));
    menus().popup(QStringLiteral("mnuPlaylist"), QStringLiteral("mnuRemoveSelected"),
                  {QStringLiteral("mnuShowNormalPlaylist"), QStringLiteral("mnuLineBreak203840248")}, &under);
}

// All three lists change size together, and +1 gives the "highest" wording while -1 gives
// "smallest". When stepFontSize returns no value, nothing is saved. Otherwise the new size is
// stored and Form_Resize lays the window out again.
void FrmVideoPlayer::stepPlaylistFontsize(int step)
{
    const QString limit = step > 0 ? QStringLiteral("highest") : QStringLiteral("smallest");
    const std::optional<double> size = listops::stepFontSize(
        {List1, List2, List3}, step,
        {QStringLiteral("It has been detected that this is the %1 fontsize that you can use for the playlist(s).")
             .arg(limit),
         listops::notPerformed, FontsizeErrorTitle},
        this);
    if (!size)
        return;
    app::settings().set(keys::Settings, keys::VideoWindowPlaylistFontSize, QString::number(*size));
    Form_Resize();
}

void FrmVideoPlayer::mnuIncreasePlaylistFontsizeClick()
{
    stepPlaylistFontsize(+1);
}

void FrmVideoPlayer::mnuDecreasePlaylistFontsizeClick()
{
    stepPlaylistFontsize(-1);
}

// The check mark flips first, and the saved setting is "1" or "0" from the new state.
void FrmVideoPlayer::mnuOpenVideoWindowAtStartUpClick()
{
    rt::MenuItem& item = mnu(QStringLiteral("mnuOpenVideoWindowAtStartUp"));
    item.setChecked(!item.Checked());
    app::settings().set(keys::Settings, keys::OpenVideoPlayerSection,
                        item.Checked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// A check on this item means List2's short names are shown and List1 is hidden, and each click
// swaps which list is visible. mnuShuffleThePlaylistClick reads the same check.
void FrmVideoPlayer::mnuShowNormalPlaylistClick()
{
    rt::MenuItem& item = mnu(QStringLiteral("mnuShowNormalPlaylist"));
    const bool shortNames = !item.Checked();
    item.setChecked(shortNames);
    rt::ListBox* shown = shortNames ? List2 : List1;
    rt::ListBox* hidden = shortNames ? List1 : List2;
    hidden->hide();
    shown->show();
    // A locked list cannot take the focus; the swap stands all the same.
    if (shown->isEnabled())
        shown->setFocus();
}

// Together with mnuTimeRemainingClick, keeps exactly one of the two items checked and exactly one
// of the two settings at "1".
void FrmVideoPlayer::mnuTimeElaspedClick()
{
    mnu(QStringLiteral("mnuTimeElasped")).setChecked(true);
    mnu(QStringLiteral("mnuTimeRemaining")).setChecked(false);
    app::settings().set(keys::Settings, keys::ShowTimeElasped_VideoWindow, QStringLiteral("1"));
    app::settings().set(keys::Settings, keys::ShowTimeRemaining_VideoWindow, QStringLiteral("0"));
}

void FrmVideoPlayer::mnuTimeRemainingClick()
{
    mnu(QStringLiteral("mnuTimeElasped")).setChecked(false);
    mnu(QStringLiteral("mnuTimeRemaining")).setChecked(true);
    app::settings().set(keys::Settings, keys::ShowTimeElasped_VideoWindow, QStringLiteral("0"));
    app::settings().set(keys::Settings, keys::ShowTimeRemaining_VideoWindow, QStringLiteral("1"));
}

bool FrmVideoPlayer::eventFilter(QObject* watched, QEvent* event)
{
    if (!List2)  // still being built
        return QWidget::eventFilter(watched, event);
    // The client resize and the viewport mouse moves return false, so the event still reaches its
    // target.
    if (watched == client && event->type() == QEvent::Resize) {
        Form_Resize();
        return false;
    }
    // Viewport mouse positions are already in pixels, so indexAt takes them directly, unlike the
    // twips from the lists' MouseDown signal.
    if ((watched == List1->viewport() || watched == List2->viewport()) && event->type() == QEvent::MouseMove) {
        rt::ListBox* list = watched == List1->viewport() ? List1 : List2;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        listMouseMove(*list, list->indexAt(mouse->position().toPoint()).row());
        return false;
    }
    if (event->type() != QEvent::MouseButtonPress)
        return QWidget::eventFilter(watched, event);
    const int button = rt::buttonNumber(static_cast<QMouseEvent*>(event)->button());
    // A left press on Label4 opens the Playlists menu and one on Label11 opens the Organise menu,
    // and the press is consumed. Other buttons on them return false without reaching the base
    // filter.
    if (watched == Label4 || watched == Label11) {
        if (button == rt::ButtonLeft) {
            if (watched == Label4)
                popUpPlaylistsMenu();
            else
                popUpOrganiseMenu();
            refresh();
            return true;
        }
        return false;
    }
    // A right press on any of these controls opens the small Playback menu. Other presses on them
    // go on to the base filter.
    const bool smallMenuPlace = watched == Picture1 || watched == lblVolume || watched == Label6 || watched == Label9
        || watched == Label10 || watched == lblTitles[0] || watched == lblTitles[1] || watched == lblTitles[2];
    if (smallMenuPlace && button == rt::ButtonRight) {
        PopUp_Small_Menu();
        refresh();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
