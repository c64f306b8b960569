// The main window's commands that open the organise window and the playlist creator.

#include "shell/FrmMainWindow.h"

#include "tools/FrmOrganiseMusic.h"
#include "tools/FrmPlaylistBuild.h"

void FrmMainWindow::bindOrganiseCommands()
{
    mnu(QStringLiteral("mnuOrganiseMusic")).onClick([this] { FrmOrganiseMusic::mnuOrganiseMusicClick(this); });
    mnu(QStringLiteral("mnuMoveMusicByArtist")).onClick([this] { FrmOrganiseMusic::mnuMoveMusicByArtistClick(this); });
    mnu(QStringLiteral("mnuGeneratePlaylistsFromArtists")).onClick([this] { FrmPlaylistBuild::showModal(this); });
}
