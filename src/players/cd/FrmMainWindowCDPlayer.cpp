// The main window's opener of the CD player.

#include "shell/FrmMainWindow.h"

#include "app/WindowRegistry.h"
#include "players/cd/FrmCDPlayer.h"

void FrmMainWindow::mnuPlayAudioCDClick()
{
    rt::MenuItem& item = mnu(QStringLiteral("mnuPlayAudioCD"));
    if (item.Checked()) {
        // Its unload stops the disc and clears the mark as well; the window goes once its
        // events are over.
        if (QWidget* player = app::windows().window(QStringLiteral("FrmCDPlayer")))
            player->close();
        item.setChecked(false);
        return;
    }
    auto* player = new FrmCDPlayer;
    player->show();
    item.setChecked(true);
}
