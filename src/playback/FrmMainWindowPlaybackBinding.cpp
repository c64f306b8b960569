// Wires the main window's player: menu commands, picture buttons, sliders, Timer3 and the end
// of a clip; the song-queue mode switch; the frame services the player calls.

#include "common/controls/US_wScrollbar.h"
#include "playback/PlaybackWindows.h"
#include "runtime/ListBox.h"
#include "runtime/PictureButton.h"
#include "runtime/TimerGate.h"

#include <QTimer>

using namespace playback;

// Wires every player control to its handler, then runs Timer3Tick and refreshTimers once so the
// menus, position slider and time labels match the player's state before any signal arrives.
void FrmMainWindow::bindPlaybackCommands()
{
    using Handler = void (FrmMainWindow::*)();
    // Each row pairs a menu item's object name with the handler its click runs, so adding a
    // command takes one row here and its handler.
    const std::pair<const char*, Handler> commands[] = {
        {"mnuPlay", &FrmMainWindow::mnuPlayClick},
        {"mnuStop", &FrmMainWindow::mnuStopClick},
        {"mnuPause", &FrmMainWindow::mnuPauseClick},
        {"mnuNextTrack", &FrmMainWindow::mnuNextTrackClick},
        {"mnuPreviousTrack", &FrmMainWindow::mnuPreviousTrackClick},
        {"mnuPlayRandom", &FrmMainWindow::mnuPlayRandomClick},
        {"mnuFastForward", &FrmMainWindow::mnuFastForwardClick},
        {"mnuRewind", &FrmMainWindow::mnuRewindClick},
        {"mnuRepeatSelectedSong", &FrmMainWindow::mnuRepeatSelectedSongClick},
        {"mnuRandom", &FrmMainWindow::mnuRandomClick},
        {"mnuRepeatAfterEnding", &FrmMainWindow::mnuRepeatAfterEndingClick},
        {"mnuSwitchPlaylists", &FrmMainWindow::mnuSwitchPlaylistsClick},
        {"mnuStopAfterCurrentlyPlayingSong", &FrmMainWindow::mnuStopAfterCurrentlyPlayingSongClick},
        {"mnuIncreaseVolume", &FrmMainWindow::mnuIncreaseVolumeClick},
        {"mnuMaxVolume", &FrmMainWindow::mnuMaxVolumeClick},
        {"mnuLowestVolume", &FrmMainWindow::mnuLowestVolumeClick},
        {"mnuDecreaseVolume", &FrmMainWindow::mnuDecreaseVolumeClick},
        {"mnuIncreaseBalanceToRight", &FrmMainWindow::mnuIncreaseBalanceToRightClick},
        {"mnuCenterTheBalance", &FrmMainWindow::mnuCenterTheBalanceClick},
        {"mnuIncreaseBalanceToLeft", &FrmMainWindow::mnuIncreaseBalanceToLeftClick},
        {"mnuDefaultSettings", &FrmMainWindow::mnuDefaultSettingsClick},
        {"mnuJumpToSong", &FrmMainWindow::mnuJumpToSongClick},
        {"mnuCurrentlyPlaying", &FrmMainWindow::mnuCurrentlyPlayingClick},
        {"mnuPlayFromBeginning", &FrmMainWindow::mnuPlayFromBeginningClick},
        {"mnuGoToTheEnd", &FrmMainWindow::mnuGoToTheEndClick},
        {"mnuOpenTheSongQueueWindow", &FrmMainWindow::mnuOpenTheSongQueueWindowClick},
    };
    // The init-capture copies the member pointer into each lambda, so the handler stays valid
    // after this local array goes out of scope.
    for (const auto& [name, handler] : commands)
        mnu(QString::fromLatin1(name)).onClick([this, handler = handler] { (this->*handler)(); });
    const std::pair<const char*, int> jumps[] = {
        {"mnuForward10Tracks", 10}, {"mnuForward5Tracks", 5}, {"mnuBack5Tracks", -5}, {"mnuBack10Tracks", -10}};
    // The sign picks the direction, and the handler gets the magnitude: -5 calls jumpBack(5) and
    // 10 calls jumpForward(10).
    for (const auto& [name, n] : jumps) {
        mnu(QString::fromLatin1(name)).onClick([this, n = n] {
            if (n > 0)
                jumpForward(n);
            else
                jumpBack(-n);
        });
    }

    // The buttons run their commands whatever the state of the menu items.
    const std::pair<rt::PictureButton*, Handler> buttons[] = {
        {imgPrevoiusTrack, &FrmMainWindow::mnuPreviousTrackClick},
        {imgPlay, &FrmMainWindow::mnuPlayClick},
        {imgStop, &FrmMainWindow::mnuStopClick},
        {imgPause, &FrmMainWindow::mnuPauseClick},
        {imgNextTrack, &FrmMainWindow::mnuNextTrackClick},
    };
    for (const auto& [button, handler] : buttons) {
        // The buttons share their handlers with the menu commands above.
        connect(button, &rt::PictureButton::Click, this, [this, handler = handler] {
            (this->*handler)();
            // After a button's command, focus returns to the main window.
            Make_Window_Focus();
        });
    }

    // The sliders' mouse signals carry four arguments; this adapter passes on only the button to a
    // handler that takes one int.
    auto on = [this](US_wScrollbar* slider, auto signal, void (FrmMainWindow::*handler)(int)) {
        connect(slider, signal, this, [this, handler](int button, int, double, double) { (this->*handler)(button); });
    };
    on(pgbVolumeSlider, &US_wScrollbar::MouseDown, &FrmMainWindow::pgbVolumeSliderMouseDown);
    on(pgbVolumeSlider, &US_wScrollbar::MouseMove, &FrmMainWindow::pgbVolumeSliderMouseMove);
    on(pgbBalanceSlider, &US_wScrollbar::MouseDown, &FrmMainWindow::pgbBalanceSliderMouseDown);
    on(pgbBalanceSlider, &US_wScrollbar::MouseMove, &FrmMainWindow::pgbBalanceSliderMouseMove);
    on(pgbPositionSlider, &US_wScrollbar::MouseDown, &FrmMainWindow::pgbPositionSliderMouseDown);
    on(pgbPositionSlider, &US_wScrollbar::MouseMove, &FrmMainWindow::pgbPositionSliderMouseMove);
    on(pgbPositionSlider, &US_wScrollbar::MouseUp, &FrmMainWindow::pgbPositionSliderMouseUp);

    connect(Timer3, &QTimer::timeout, this, &FrmMainWindow::Timer3Tick);
    // Only a playing song moves the slider and the time labels.
    timer3Gate_ = new rt::TimerGate(Timer3, this, [this] {
        // With no player, this counts as not playing.
        return App_Player1 && App_Player1->playState() == platform::MediaControl::Playing;
    });
    // These connections exist only when the player exists at bind time; a player set later gets
    // none of them.
    if (App_Player1) {
        // Before the end of a clip is handled, so that what follows it starts from the stopped look.
        connect(App_Player1, &platform::MediaControl::playStateChanged, this, [this] {
            // A position drag belongs to the play it began on; every change of state ends that play.
            letGoOfPositionDrag();
            // The tick runs at once, so the slider and labels show the new state without waiting
            // for Timer3.
            Timer3Tick();
            // Timer1Tick runs only once its gate has been made.
            if (timer1Gate_)
                Timer1Tick();
            refreshTimers();
        });
        // The int the signal carries is not used.
        connect(App_Player1, &platform::MediaControl::endOfMedia, this, [this](int) { App_Player1EndOfMedia(); });
    }
    Timer3Tick();
    refreshTimers();
}

namespace {

// Nothing happens when the FrmOther window or its menu item is not found.
void setSongQueueListEnabled(bool enabled)
{
    if (QWidget* other = app::windows().window(QStringLiteral("FrmOther"))) {
        if (auto* item = other->findChild<rt::MenuItem*>(QStringLiteral("mnuSongQueueList")))
            item->setEnabled(enabled);
    }
}

}  // namespace

// Toggles song-queue mode. A checked mode is turned off and the queue window closed. Otherwise the
// mode is refused while a song plays or the playlist is empty.
void FrmMainWindow::mnuOpenTheSongQueueWindowClick()
{
    rt::MenuItem& mode = mnu(QStringLiteral("mnuOpenTheSongQueueWindow"));
    if (mode.Checked()) {
        mode.setChecked(false);
        setSongQueueListEnabled(false);
        // Its unload steps run; it goes once the event that asked for this is over.
        if (FrmSongQueue* queue = songQueueWindow())
            queue->close();
        return;
    }
    // This check comes before the mode is set, so a refused attempt leaves the check mark off and
    // the queue list disabled.
    if (App_Player1 && App_Player1->playState() == platform::MediaControl::Playing) {
        exclaim(this,
                QStringLiteral("You are currently playing music from the playlist on this window, therefore, the Queue "
                               "function cannot be used."),
                QStringLiteral("Please stop Tonequill playing music before you attempt to use this function again."),
                PlaylistError);
        return;
    }
    FrmPlaylist* playlist = playlistWindow();
    // A missing playlist window counts the same as an empty one.
    if (!playlist || playlist->lstFilenames->ListCount() == 0) {
        exclaim(this, EmptyList, NotPerformed, PlaylistError);
        return;
    }
    // Only a playlist with songs and a stopped or paused player reach here.
    mode.setChecked(true);
    setSongQueueListEnabled(true);
    // The media library and Vibrasort windows are closed before the queue window opens.
    closeToolWindow(QStringLiteral("mnuOpenMediaLibrary"));
    closeToolWindow(QStringLiteral("mnuOpenVibrasort"));
    auto* queue = new FrmSongQueue();
    queue->show();
}

void FrmMainWindow::OpenPopUpWindow()
{
    showSongPopUp();
}

void FrmMainWindow::ClosePopUpWindow()
{
    hideSongPopUp();
}

// activateWindow makes the window the active one. setFocus then gives keyboard focus to the window
// itself, taking it from the button that was clicked.
void FrmMainWindow::Make_Window_Focus()
{
    activateWindow();
    setFocus();
}
