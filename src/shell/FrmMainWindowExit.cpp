// The main window's exit, its places, and its close and minimise handling: closing the window is
// no exit, the program goes on in the notification area.

#include "shell/FrmMainWindow.h"

#include "app/ProgramValues.h"
#include "app/Services.h"
#include "app/WindowRegistry.h"
#include "playlists/FrmPlaylist.h"
#include "platform/MediaControl.h"
#include "runtime/ListBox.h"
#include "runtime/Twips.h"
#include "shell/FrmExit.h"
#include "app/SettingsKeys.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QLabel>

namespace {

FrmPlaylist* playlistWindow()
{
    return app::windows().get<FrmPlaylist>(QStringLiteral("FrmPlaylist"));
}

QString twipsText(int pixels)
{
    return QString::number(rt::pixelsToTwips(pixels));
}

// The windows Exit closes, in order, each while its opener is checked. Each saves its own
// settings and clears its opener when it closes, and is deleted later, once the event that ran
// Exit is over.
struct ClosedAtExit {
    const char* opener;
    const char* window;
};

constexpr ClosedAtExit WindowsClosedAtExit[] = {
    {"mnuOrganiseMusic", "FrmOrganiseMusic"},
    {"mnuOpenTheMassTagEditor", "FrmMassID3TagEditor"},
    {"mnuOpenTheSongQueueWindow", "FrmSongQueue"},
    {"mnuPlayVideoFile", "FrmVideoPlayer"},
    {"mnuOpenVibrasort", "FrmVibrasort"},
    {"mnuOpenMediaLibrary", "FrmMediaLibrary"},
    {"mnuPlayAudioCD", "FrmCDPlayer"},
    {"mnuOpenMiniBrowser", "FrmMiniBrowser"},
};

}  // namespace

void FrmMainWindow::mnuExitClick()
{
    app::ProgramValues& program = app::program();
    // The exit already runs (a second Exit from the tray meanwhile): nothing is saved twice.
    if (program.IsExiting)
        return;
    program.IsExiting = true;
    FrmPlaylist* playlist = playlistWindow();
    if (playlist)
        playlist->hide();
    Save_Window_Position();

    platform::SettingsStore& settings = app::settings();
    settings.set(keys::Settings, keys::VolumeLevel, lblVolume->text());
    settings.set(keys::Settings, keys::BalanceLevel, lblBalance->text());
    Save_Default_Playlist();
    // A paused song is left as it is.
    if (App_Player1 && App_Player1->playState() == platform::MediaControl::Playing)
        App_Player1->stop();
    settings.set(keys::Settings, keys::LastPlayed, QString::number(CurrentSongIndex));
    settings.set(keys::Settings, keys::LastPlaylistUsed,
                 QString::number(playlist ? playlist->lstPlaylists->ListIndex() : -1));

    if (playlist)
        playlist->close();  // seeing IsExiting, it closes for good
    ClosePopUpWindow();
    for (const ClosedAtExit& row : WindowsClosedAtExit) {
        if (!mnu(QString::fromLatin1(row.opener)).Checked())
            continue;
        QWidget* window = app::windows().window(QString::fromLatin1(row.window));
        if (!window)
            continue;
        window->close();
    }
    hide();
    new FrmExit(this);
}

void FrmMainWindow::Save_Window_Position()
{
    // The outer frames' places and the insides' sizes, as the start-up applies them.
    platform::SettingsStore& settings = app::settings();
    if (!isMinimized() && !inTray_) {
        settings.set(keys::WindowSettings, keys::MainWindow_Left, twipsText(pos().x()));
        settings.set(keys::WindowSettings, keys::MainWindow_Top, twipsText(pos().y()));
    }
    FrmPlaylist* playlist = playlistWindow();
    if (!playlist || playlist->isMinimized())
        return;
    settings.set(keys::WindowSettings, keys::PlaylistWindow_Left, twipsText(playlist->pos().x()));
    settings.set(keys::WindowSettings, keys::PlaylistWindow_Top, twipsText(playlist->pos().y()));
    settings.set(keys::WindowSettings, keys::PlaylistWindow_Width, twipsText(playlist->width()));
    settings.set(keys::WindowSettings, keys::PlaylistWindow_Height, twipsText(playlist->height()));
}

void FrmMainWindow::Form_Resize()
{
    if (app::program().IsExiting)
        return;
    if (!mnu(QStringLiteral("mnuShowThePlaylistEditor")).Checked())
        return;
    FrmPlaylist* playlist = playlistWindow();
    if (!playlist)
        return;
    if (isMinimized() || inTray_)
        playlist->hide();
    else if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        playlist->show();
}

bool FrmMainWindow::Form_Unload()
{
    if (app::program().IsExiting)
        return true;
    ClosePopUpWindow();
    if (mnu(QStringLiteral("mnuOpenTheSongQueueWindow")).Checked()) {
        if (QWidget* queue = app::windows().window(QStringLiteral("FrmSongQueue")))
            queue->hide();
    }
    setWindowState((windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen)) | Qt::WindowMinimized);
    // Without a notification area a hidden window could never be brought back: it stays
    // minimised in the task bar instead.
    if (hasTrayIcon()) {
        inTray_ = true;
        hide();
    }
    if (mnu(QStringLiteral("mnuShowThePlaylistEditor")).Checked()) {
        if (FrmPlaylist* playlist = playlistWindow())
            playlist->hide();
    }
    return false;
}

void FrmMainWindow::closeEvent(QCloseEvent* event)
{
    if (Form_Unload())
        event->accept();
    else
        event->ignore();
}

void FrmMainWindow::showEvent(QShowEvent* event)
{
    // Only our own show brings the window back: the desktop's report that the hidden window is
    // no longer minimised arrives as a show event of its own.
    if (!event->spontaneous())
        inTray_ = false;
    QMainWindow::showEvent(event);
}

void FrmMainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // An X desktop may report the withdrawn window as no longer minimised (the window manager
    // has already dropped its state) while the window still carries its minimised hint. Taken
    // as it is, the next show maps the window minimised and the restore finds no state to
    // change. In the tray the window stays minimised until our own show.
    if (inTray_ && event->spontaneous() && !isMinimized()) {
        setWindowState(windowState() | Qt::WindowMinimized);  // runs Form_Resize
        return;
    }
    Form_Resize();
}
