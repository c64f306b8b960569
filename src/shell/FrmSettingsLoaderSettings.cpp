// The stored settings the start-up applies, group by group: values and sound, window places,
// key legends, and the options in their fixed order.

#include "shell/FrmSettingsLoader.h"

#include "app/ProgramValues.h"
#include "app/Services.h"
#include "common/ListOperations.h"
#include "common/modCodingPlatform.h"
#include "common/modFileAssociations.h"
#include "platform/Associations.h"
#include "playlists/FrmPlaylist.h"
#include "runtime/ListBox.h"
#include "runtime/Twips.h"
#include "runtime/WindowPlace.h"
#include "shell/FrmMainWindow.h"
#include "shell/FrmOther.h"
#include "app/SettingsKeys.h"
#include "shell/StartupSeams.h"
#include "shell/StoredSettings.h"

#include <QLabel>

using namespace shell;

namespace {

constexpr int DefaultPlaylistHeight = 3765;  // twips
constexpr double DefaultFontSize = 8;
// The key legend of each item, shown after a tab in its caption. The keys are handled by the key
// commands; the legends bind nothing.
struct Legend {
    bool other;  // an item of the pop-up menu form, else of the main window
    const char* item;
    const char* legend;
};

constexpr Legend Legends[] = {
    {false, "mnuPlay", "P"},
    {false, "mnuStop", "S"},
    {false, "mnuPause", "U"},
    {false, "mnuRewind", "R"},
    {false, "mnuFastForward", "F"},
    {false, "mnuNextTrack", "N"},
    {false, "mnuPreviousTrack", "V"},
    {false, "mnuPlayRandom", "M"},
    {false, "mnuJumpToSong", "J"},
    {false, "mnuRemoveSelected", "Del"},
    {false, "mnuMoveUp", "Alt+Up"},
    {false, "mnuMoveDown", "Alt+Down"},
    {false, "mnuIncreasePlaylistFontSize", "Alt+Right"},
    {false, "mnuDecreasePlaylistFontSize", "Alt+Left"},
    {false, "mnuPlayFromBeginning", "B"},
    {false, "mnuGoToTheEnd", "E"},
    {true, "mnuSongQueueList", "Q"},
    {true, "mnuPlay", "P"},
    {true, "mnuStop", "S"},
    {true, "mnuPause", "U"},
    {true, "mnuRewind", "R"},
    {true, "mnuFastForward", "F"},
    {true, "mnuNextTrack", "N"},
    {true, "mnuPreviousTrack", "V"},
    {true, "mnuPlaySelected", "Enter"},
    {true, "mnuRemoveSelected", "Del"},
    {true, "mnuSelectCurrentlyPlaying", "Ctrl+Y"},
    {true, "mnuPlay2", "Enter"},
    {true, "mnuRemoveSelected2", "Del"},
    {true, "mnuSelectCurrentlyPlaying2", "Ctrl+Y"},
};

}  // namespace

void FrmSettingsLoader::applyValuesAndSound()
{
    FrmMainWindow& main = *mainWindow();
    app::ProgramValues& program = app::program();
    program.DefaultSkipTime = storedInteger(keys::Settings, keys::DefaultSkipTime, 5, 0);
    program.PlaylistBookmarksCount = storedInteger(keys::Settings, keys::PlaylistBookmarksCount, 200, 0);

    // A level that is no number reads as 50; one out of 0..100 is brought into it.
    platform::SettingsStore& settings = app::settings();
    const int volume = FrmMainWindow::levelFromText(settings.get(keys::Settings, keys::VolumeLevel, QStringLiteral("50")));
    main.lblVolume->setText(QString::number(volume));
    main.VolumeSetting();
    const int balance =
        FrmMainWindow::levelFromText(settings.get(keys::Settings, keys::BalanceLevel, QStringLiteral("50")));
    main.lblBalance->setText(QString::number(balance));
    main.BalanceSetting();
}

void FrmSettingsLoader::applyWindowPlaces()
{
    FrmMainWindow& main = *mainWindow();
    FrmPlaylist& playlist = *playlistWindow();
    // Left and Top are the places of the windows' outer frames: they are applied to the frames and
    // the exit saves pos(), so a frame the desktop adds neither covers the window above nor makes a
    // place creep from one session to the next. Widths and heights are the insides', as resize()
    // takes them and size() gives them back. A stored place is applied as it is while the window
    // can still be taken hold of on a screen; a size must be a size.
    main.adjustSize();  // the main window's fixed size
    rt::moveFrame(main, QPoint(rt::windowPlaceToPixels(storedNumber(keys::WindowSettings, keys::MainWindow_Left, 240)),
                               rt::windowPlaceToPixels(storedNumber(keys::WindowSettings, keys::MainWindow_Top, 240))));
    const QRect mainFrame(main.pos(), main.frameGeometry().size());

    playlist.resize(rt::windowSizeToPixels(storedNumber(keys::WindowSettings, keys::PlaylistWindow_Width,
                                                        rt::pixelsToTwips(mainFrame.width()), 1)),
                    rt::windowSizeToPixels(
                        storedNumber(keys::WindowSettings, keys::PlaylistWindow_Height, DefaultPlaylistHeight, 1)));
    rt::moveFrame(playlist,
                  QPoint(rt::windowPlaceToPixels(storedNumber(keys::WindowSettings, keys::PlaylistWindow_Left,
                                                              rt::pixelsToTwips(mainFrame.left()))),
                         rt::windowPlaceToPixels(storedNumber(keys::WindowSettings, keys::PlaylistWindow_Top,
                                                              rt::pixelsToTwips(mainFrame.top() + mainFrame.height())))));
}

void FrmSettingsLoader::appendKeyLegends()
{
    // The menu tables already carry these legends; an item without its legend gets it here, so
    // every caption ends with exactly one.
    FrmMainWindow& main = *mainWindow();
    FrmOther* other = otherWindow();
    for (const Legend& row : Legends) {
        const QString name = QString::fromLatin1(row.item);
        rt::MenuItem* item = row.other ? (other ? other->menus().item(name) : nullptr) : main.menus().item(name);
        if (item && item->legend().isEmpty())
            item->setCaption(item->Caption() + u'\t' + QString::fromLatin1(row.legend));
    }
}

void FrmSettingsLoader::registerFileTypes()
{
    for (modFileAssociations::FileType type : modFileAssociations::AllFileTypes)
        startup_seams::Create_File_Association(modFileAssociations::Tonequill_File_Association(type));
    startup_seams::Refresh_File_Associations();
}

void FrmSettingsLoader::applyOptionSettings()
{
    FrmMainWindow& main = *mainWindow();
    FrmPlaylist& playlist = *playlistWindow();
    auto check = [&main](const char* item, bool on) { main.mnu(QString::fromLatin1(item)).setChecked(on); };

    // The search bar.
    const bool searchBar = !flagIs(keys::Settings, keys::ShowThePlaylistSearchBar, 1, 0);
    playlist.picSearchBox->setVisible(searchBar);
    check("mnuShowPlayListSearchBar", searchBar);

    // Elapsed or remaining time: exactly one of the two, elapsed first.
    const bool remaining = !flagIs(keys::Settings, keys::ShowTimeElasped, 1, 1)
        && flagIs(keys::Settings, keys::ShowTimeRemaining, 0, 1);
    check("mnuTimeElasped", !remaining);
    check("mnuTimeRemaining", remaining);

    // The playlist's font size.
    for (rt::ListBox* list : {playlist.lstID3SongNames, playlist.lstFilenames, playlist.lstPlaylists})
        list->setFontSize(storedNumber(keys::Settings, keys::PlaylistFontSize, DefaultFontSize,
                                        listops::SmallestFontSize, listops::LargestFontSize));

    // Pop-up messages: the pop-up is made now, placed and hidden.
    const bool popUps = !flagIs(keys::Settings, keys::UsePopUpMessages, 0, 0);
    check("mnuUsePopUpMessages", popUps);
    if (popUps) {
        main.showSongPopUp();
        main.hideSongPopUp();
    }

    // The file types.
    if (flagIs(keys::Settings, keys::RegisterFileAssociations, 1, 1))
        registerFileTypes();

    // Stop after the current song.
    check("mnuStopAfterCurrentlyPlayingSong", !flagIs(keys::Settings, keys::StopAfterCurrentlyPlayingSong, 0, 0));

    // The saved-playlists bar, then the lists' heights for the bars shown.
    const bool bar = !flagIs(keys::Settings, keys::ShowThePlaylistBar, 1, 0);
    playlist.Show_Playlist_Bar(bar);
    check("mnuShowThePlaylistBar", bar);
    playlist.Form_Resize();

    // The list of paths, or of the tag-style texts.
    const bool pathList = flagIs(keys::Settings, keys::ShowNormalPlaylist, 1, 0);
    playlist.lstFilenames->setVisible(pathList);
    playlist.lstID3SongNames->setVisible(!pathList);
    check("mnuShowAdvancedList", !pathList);

    // Random selection.
    check("mnuRandom", flagIs(keys::Settings, keys::RandomSongSelect, 0, 1));

    // Always on top; either way both windows come on screen, still disabled.
    const bool onTop = flagIs(keys::Settings, keys::MakeMainWindowAlwaysOnTop, 0, 1);
    check("mnuAlwaysOnTop", onTop);
    modCodingPlatform::Set_Window_On_Top(main, onTop);
    modCodingPlatform::Set_Window_On_Top(playlist, onTop);

    // Repeat the current song; independent of random selection.
    check("mnuRepeatSelectedSong", !flagIs(keys::Settings, keys::RepeatSelectedSong, 0, 0));

    // Repeat the playlist, or switch to the next saved playlist: exactly one. What
    // "SwitchPlaylistAfterFinishingCurrent" holds has no say here.
    const bool repeat = flagIs(keys::Settings, keys::RepeatAfterEnding, 0, 1);
    check("mnuRepeatAfterEnding", repeat);
    check("mnuSwitchPlaylists", !repeat);
}
