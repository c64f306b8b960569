// The display options of the main window's Options menu and Playback > Options, and the artist
// tool opened over the playing playlist. Every option is a check mark saved at once as "1" or "0".

#include "shell/FrmMainWindow.h"

#include "app/SettingsKeys.h"
#include "common/modCodingPlatform.h"
#include "playback/PlaybackWindows.h"
#include "shell/StoredSettings.h"
#include "shell/WindowOpeners.h"

using playback::playlistWindow;

using shell::saveFlag;

void FrmMainWindow::mnuShowAdvancedListClick()
{
    rt::MenuItem& item = mnu(QStringLiteral("mnuShowAdvancedList"));
    const bool tagList = !item.Checked();
    // Only which list shows changes; both keep their rows and selection.
    if (FrmPlaylist* playlist = playlistWindow()) {
        playlist->lstFilenames->setVisible(!tagList);
        playlist->lstID3SongNames->setVisible(tagList);
    }
    item.setChecked(tagList);
    saveFlag(keys::ShowNormalPlaylist, tagList);
}

void FrmMainWindow::mnuShowThePlaylistBarClick()
{
    rt::MenuItem& item = mnu(QStringLiteral("mnuShowThePlaylistBar"));
    const bool shown = !item.Checked();
    FrmPlaylist* playlist = playlistWindow();
    if (playlist)
        playlist->Show_Playlist_Bar(shown);
    item.setChecked(shown);
    saveFlag(keys::ShowThePlaylistBar, shown);
    if (playlist)
        playlist->Form_Resize();
}

void FrmMainWindow::mnuShowPlayListSearchBarClick()
{
    rt::MenuItem& item = mnu(QStringLiteral("mnuShowPlayListSearchBar"));
    const bool shown = !item.Checked();
    FrmPlaylist* playlist = playlistWindow();
    if (playlist)
        playlist->picSearchBox->setVisible(shown);
    item.setChecked(shown);
    saveFlag(keys::ShowThePlaylistSearchBar, shown);
    if (playlist)
        playlist->Form_Resize();
}

void FrmMainWindow::mnuShowThePlaylistEditorClick()
{
    rt::MenuItem& item = mnu(QStringLiteral("mnuShowThePlaylistEditor"));
    const bool shown = !item.Checked();
    item.setChecked(shown);
    if (FrmPlaylist* playlist = playlistWindow())
        playlist->setVisible(shown);
    if (shown)
        Make_Window_Focus();
    saveFlag(keys::ShowThePlaylistEditor, shown);
}

void FrmMainWindow::mnuTimeElaspedClick()
{
    Choose_Option(QStringLiteral("mnuTimeElasped"), keys::ShowTimeElasped, QStringLiteral("mnuTimeRemaining"),
                  keys::ShowTimeRemaining, true);
    Timer3Tick();  // the position label turns now, not at the next tick
}

void FrmMainWindow::mnuTimeRemainingClick()
{
    Choose_Option(QStringLiteral("mnuTimeElasped"), keys::ShowTimeElasped, QStringLiteral("mnuTimeRemaining"),
                  keys::ShowTimeRemaining, false);
    Timer3Tick();
}

void FrmMainWindow::Choose_Option(const QString& first, const QString& firstKey, const QString& second,
                                  const QString& secondKey, bool firstChosen)
{
    mnu(first).setChecked(firstChosen);
    mnu(second).setChecked(!firstChosen);
    saveFlag(firstKey, firstChosen);
    saveFlag(secondKey, !firstChosen);
}

void FrmMainWindow::mnuUsePopUpMessagesClick()
{
    // The next song start reads the mark; a pop-up on screen closes by its own timer.
    rt::MenuItem& item = mnu(QStringLiteral("mnuUsePopUpMessages"));
    item.setChecked(!item.Checked());
    saveFlag(keys::UsePopUpMessages, item.Checked());
}

void FrmMainWindow::mnuAlwaysOnTopClick()
{
    rt::MenuItem& item = mnu(QStringLiteral("mnuAlwaysOnTop"));
    const bool onTop = !item.Checked();
    item.setChecked(onTop);
    // A playlist window the user hid stays hidden.
    modCodingPlatform::Set_Window_Layer(*this, onTop);
    if (FrmPlaylist* playlist = playlistWindow())
        modCodingPlatform::Set_Window_Layer(*playlist, onTop);
    saveFlag(keys::MakeMainWindowAlwaysOnTop, onTop);
}

void FrmMainWindow::mnuAutoPlayOnStartUpClick()
{
    rt::MenuItem& item = mnu(QStringLiteral("mnuAutoPlayOnStartUp"));
    item.setChecked(!item.Checked());
    saveFlag(keys::AutoPlayOnStartUp, item.Checked());
}

void FrmMainWindow::mnuSHowExtendedArtsitInformationClick()
{
    FrmPlaylist* playlist = playlistWindow();
    if (!playlist || playlist->lstFilenames->ListCount() == 0) {
        playback::exclaim(this, playback::EmptyList, playback::NotPerformed, playback::PlaylistError);
        return;
    }
    // The tool works on the playing playlist.
    modCodingPlatform::With_Top_Layer_Lowered([] {
        window_openers::showDialog(QStringLiteral("FrmExtendedArtistInfo"), QStringLiteral("FrmMainWindow"));
    });
}
