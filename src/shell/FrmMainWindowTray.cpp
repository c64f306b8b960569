// The main window's procedures for the tray icon and the song pop-up.

#include "shell/FrmMainWindow.h"

#include "app/Services.h"
#include "app/WindowRegistry.h"
#include "common/clsTaskBar.h"
#include "common/modCodingPlatform.h"
#include "common/modSystemTray.h"
#include "runtime/MessageText.h"
#include "shell/FrmMusicPopUpBox.h"
#include "shell/FrmOther.h"

#include <QCursor>
#include <QLabel>
#include <QTimer>

namespace {

// AddIcon, ChangeTip and DeleteIcon all pass this id, so they address one and the same icon.
constexpr int TrayIconId = 1;

// Null when no pop-up is registered; refreshSongPopUp and hideSongPopUp then do nothing.
FrmMusicPopUpBox* existingPopUp()
{
    return app::windows().get<FrmMusicPopUpBox>(QStringLiteral("FrmMusicPopUpBox"));
}

// Made hidden on first use; it goes with the main window.
FrmMusicPopUpBox& songPopUp(FrmMainWindow& main)
{
    if (FrmMusicPopUpBox* box = existingPopUp())
        return *box;
    auto* box = new FrmMusicPopUpBox();
    // The box has no parent. With the box as the connection's context, it is deleted when the main
    // window is destroyed, and the connection drops if the box goes first.
    QObject::connect(&main, &QObject::destroyed, box, [box] { delete box; });
    return *box;
}

void showIfRegistered(const char* name)
{
    if (QWidget* window = app::windows().window(QString::fromLatin1(name)))
        window->show();
}

}  // namespace

void FrmMainWindow::AddSystemTrayIcon()
{
    modSystemTray::TrayCommands commands;
    commands.restore = [this] { restoreFromTray(); };
    commands.popUpMenu = [] {
        if (auto* other = app::windows().get<FrmOther>(QStringLiteral("FrmOther")))
            other->popupSystemTray(QCursor::pos());
    };
    // On failure the error is shown and no icon is added.
    if (!modSystemTray::Hook_Window(*this, std::move(commands))) {
        app::dialogs().message(
            this,
            rt::messageText(
                QStringLiteral("There was an error installing the System Tray icon and setting up the System Tray menus."),
                QStringLiteral("Reedmantle will not function correctly without this feature running.")),
            platform::Icon::Exclamation, platform::Buttons::Ok, QStringLiteral("Error Installing System Tray Icon"));
        return;
    }
    // The title stays the tip until ShowTitleBarInfo sets the now-playing text.
    const QString firstTip = windowTitle();
    clsTaskBar& tray = modSystemTray::SystemTray();
    tray.AddIcon(windowIcon(), TrayIconId);
    tray.ChangeTip(firstTip, TrayIconId);
}

void FrmMainWindow::ChangeSystemTrayTooltip(const QString& TooltipText)
{
    modSystemTray::SystemTray().ChangeTip(TooltipText, TrayIconId);
}

void FrmMainWindow::DeleteSystemTrayIcon()
{
    // The icon goes before the window is unhooked.
    modSystemTray::SystemTray().DeleteIcon(TrayIconId);
    modSystemTray::Unhook_Window(*this);
}

bool FrmMainWindow::hasTrayIcon() const
{
    // Form_Unload uses this to choose between hiding the window and leaving it minimised in the
    // task bar.
    return modSystemTray::SystemTray().CallbackMessage() != 0 && app::trayIcon().isShown();
}

void FrmMainWindow::restoreFromTray()
{
    // This show is not spontaneous, so showEvent clears inTray_ before the state change. Without
    // that, changeEvent would put the window back to minimised.
    show();
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    // Only the windows whose check marks say open come back, the same ones Form_Unload hid.
    if (mnu(QStringLiteral("mnuShowThePlaylistEditor")).Checked())
        showIfRegistered("FrmPlaylist");
    if (mnu(QStringLiteral("mnuOpenTheSongQueueWindow")).Checked())
        showIfRegistered("FrmSongQueue");
    activateWindow();
    setFocus();
}

void FrmMainWindow::showSongPopUp()
{
    FrmMusicPopUpBox& box = songPopUp(*this);
    // The labels are cleared even while pop-ups are turned off.
    box.Label4->clear();
    box.Label5->clear();
    if (!mnu(QStringLiteral("mnuUsePopUpMessages")).Checked())
        return;
    fillSongPopUp(box);
    box.show();
    box.Timer1->start();  // a new song restarts the five seconds
    box.CloseTime = 0;
    modCodingPlatform::Set_Window_On_Top(box, true);
    box.raise();
}

void FrmMainWindow::fillSongPopUp(FrmMusicPopUpBox& box)
{
    // An empty source label leaves the box label as it was. After showSongPopUp that means
    // cleared, but during a refresh it means the earlier text.
    if (!Label3->text().isEmpty())
        box.Label4->setText(Label3->text());
    if (!Label2->text().isEmpty())
        box.Label5->setText(Label2->text());
    // Fits each label's width to its new text.
    box.Label4->adjustSize();
    box.Label5->adjustSize();
}

void FrmMainWindow::refreshSongPopUp()
{
    FrmMusicPopUpBox* box = existingPopUp();
    // Only a visible box is refilled. A hidden box is filled at the next showSongPopUp.
    if (box && box->isVisible())
        fillSongPopUp(*box);
}

void FrmMainWindow::hideSongPopUp()
{
    // With the mark off, a box already on screen is left to its own timer.
    if (!mnu(QStringLiteral("mnuUsePopUpMessages")).Checked())
        return;
    FrmMusicPopUpBox* box = existingPopUp();
    if (!box)
        return;
    box->Label4->clear();
    box->Label5->clear();
    box->hide();
    box->Timer1->stop();
    box->CloseTime = 0;
}
