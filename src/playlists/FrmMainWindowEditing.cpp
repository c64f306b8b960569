// The main window's commands that edit the playing playlist in place: copy and paste a path,
// move, remove, clear, the bulk clean-ups, shuffle, the lock and the lists' font size, with the
// Add Files and Clear picture buttons. None of them touches the song being played.

#include "app/SettingsKeys.h"
#include "common/ListOperations.h"
#include "playback/PlaybackWindows.h"
#include "playlists/DisplayLine.h"
#include "runtime/PictureButton.h"

#include <QLabel>

#include <array>
#include <optional>

using playback::EmptyList;
using playback::NoSelection;
using playback::NotPerformed;
using playback::PlaylistError;
using playback::SelectFirst;

namespace {

// This refusal for an empty playlist is shared by copy, clear, the rebuilding commands and the
// lock.
const listops::Message EmptyPlaylist{EmptyList, NotPerformed, PlaylistError};

// Pairs the path list with the display list, so that row operations given this pair act on both
// lists at the same row.
listops::ParallelLists songLists(FrmPlaylist& playlist)
{
    return listops::ParallelLists(*playlist.lstFilenames, {playlist.lstID3SongNames});
}

}  // namespace

void FrmMainWindow::bindPlaylistEditing()
{
    using Handler = void (FrmMainWindow::*)();
    // Each entry maps a menu item name to the handler that its click runs.
    const std::pair<const char*, Handler> commands[] = {
        {"mnuCopySelected", &FrmMainWindow::mnuCopySelectedClick},
        {"mnuPaste", &FrmMainWindow::mnuPasteClick},
        {"mnyShuffleThePlaylist", &FrmMainWindow::mnyShuffleThePlaylistClick},
        {"mnuMoveUp", &FrmMainWindow::mnuMoveUpClick},
        {"mnuMoveDown", &FrmMainWindow::mnuMoveDownClick},
        {"mnuRemoveAllDeadFilenames", &FrmMainWindow::mnuRemoveAllDeadFilenamesClick},
        {"mnuRemoveAllDuplicateFilenames", &FrmMainWindow::mnuRemoveAllDuplicateFilenamesClick},
        {"mnuLockThisPlaylist", &FrmMainWindow::mnuLockThisPlaylistClick},
        {"mnuIncreasePlaylistFontSize", &FrmMainWindow::mnuIncreasePlaylistFontSizeClick},
        {"mnuDecreasePlaylistFontSize", &FrmMainWindow::mnuDecreasePlaylistFontSizeClick},
        {"mnuRemoveSelected", &FrmMainWindow::mnuRemoveSelectedClick},
        {"mnuClearPlayList", &FrmMainWindow::mnuClearPlayListClick},
    };
    // Structured bindings cannot be captured by a lambda in C++17, so the handler is copied into
    // the lambda with an init-capture.
    for (const auto& [name, handler] : commands)
        mnu(QString::fromLatin1(name)).onClick([this, handler = handler] { (this->*handler)(); });

    // Add Files follows its menu item's state; Clear clears even a locked playlist.
    imgAddFiles->setCommandEnabled([this] { return mnu(QStringLiteral("mnuAddFiles")).Enabled(); });
    // The picture button clicks the menu item itself, so it runs the same handler and follows the
    // same enabled state as the menu.
    connect(imgAddFiles, &rt::PictureButton::Click, this, [this] { mnu(QStringLiteral("mnuAddFiles")).click(); });
    connect(imgClearPLaylist, &rt::PictureButton::Click, this, &FrmMainWindow::mnuClearPlayListClick);
    // Their keys (Alt with an arrow, Delete) are the main window's key commands.
}

void FrmMainWindow::mnuCopySelectedClick()
{
    FrmPlaylist* playlist = playback::playlistWindow();
    if (!playlist)
        return;
    // An empty playlist gets the shared refusal. A playlist with no selected row is refused with
    // advice to select one first.
    const listops::Refusals refusals{EmptyPlaylist, {NoSelection, SelectFirst, PlaylistError}};
    if (const std::optional<QString> path = listops::copySelected(songLists(*playlist), refusals, this)) {
        // The copied path stays on the main window until the next copy, and Paste reads it from
        // there.
        CopiedFilename = *path;
        Timer1Tick();  // Paste is enabled now
    }
}

void FrmMainWindow::mnuPasteClick()
{
    FrmPlaylist* playlist = playback::playlistWindow();
    if (!playlist)
        return;
    rt::ListBox& paths = *playlist->lstFilenames;
    const listops::Message nothingCopied{
        QStringLiteral("It has been detected that there has been no filename copied."), NotPerformed,
        QStringLiteral("Paste New Song Filename Error")};
    // If nothing was copied, the refusal is shown and neither list changes.
    if (!listops::pastePath(paths, CopiedFilename, nothingCopied, this))
        return;
    // The display row is made from the pasted song's tag, as its labels show it.
    paths.setListIndex(paths.ListCount() - 1);
    const playlists::SongLabels tag = playlists::songLabels(paths.List(paths.ListCount() - 1));
    playlist->lstID3SongNames->AddItem(tag.artist + QStringLiteral(" - ") + tag.title);
}

void FrmMainWindow::mnuMoveUpClick()
{
    moveSelectedSong(-1);
}

void FrmMainWindow::mnuMoveDownClick()
{
    moveSelectedSong(+1);
}

// A step of -1 moves the selected row up and +1 moves it down.
void FrmMainWindow::moveSelectedSong(int step)
{
    FrmPlaylist* playlist = playback::playlistWindow();
    if (!playlist)
        return;
    const QString title = QStringLiteral("Playlist Modification Error");
    // The loaded song keeps its index also when it is the neighbour that trades places.
    listops::moveSelected(songLists(*playlist), step < 0 ? listops::Direction::Up : listops::Direction::Down,
                          {{EmptyList, NotPerformed, title}, {NoSelection, SelectFirst, title}},
                          {&CurrentSongIndex, true}, this);
}

void FrmMainWindow::mnuRemoveSelectedClick()
{
    FrmPlaylist* playlist = playback::playlistWindow();
    if (!playlist)
        return;
    const QString title = QStringLiteral("Playlist Item Removal Error");
    // CurrentSongIndex is passed so the removal can keep the loaded song's index in step. Unlike a
    // move, a missing selection is only refused here, with no advice to select a row.
    listops::removeSelected(songLists(*playlist),
                            {{EmptyList, NotPerformed, title}, {NoSelection, NotPerformed, title}},
                            {&CurrentSongIndex}, this);
}

void FrmMainWindow::mnuClearPlayListClick()
{
    FrmPlaylist* playlist = playback::playlistWindow();
    if (!playlist)
        return;
    // An empty playlist is refused before anything is cleared.
    if (playlist->lstFilenames->ListCount() == 0) {
        listops::showRefusal(EmptyPlaylist, this);
        return;
    }
    listops::clearAll(songLists(*playlist));
    // No row remains, so the song labels are emptied.
    for (QLabel* label : {Label2, Label3, Label4, Label5})
        label->clear();
    // After a clear, no saved playlist counts as selected.
    playlist->lstPlaylists->setListIndex(-1);
}

// Refuses an empty playlist. Otherwise it clears the display list, deselects the paths, hides the
// labels (and the path list when asked), runs change, shows everything again and calls
// ScanPlaylist to rebuild the display rows. Because of this, change only has to edit the path
// list.
void FrmMainWindow::rebuildPlaylistAfter(const std::function<void()>& change, bool hidePaths)
{
    FrmPlaylist* playlist = playback::playlistWindow();
    if (!playlist)
        return;
    rt::ListBox& paths = *playlist->lstFilenames;
    if (paths.ListCount() == 0) {
        listops::showRefusal(EmptyPlaylist, this);
        return;
    }
    // The labels stay hidden and the lists apart while the rows change, so nothing flickers.
    SetIndexForList = false;
    playlist->lstID3SongNames->Clear();
    // No row is selected while change removes or reorders rows.
    paths.setListIndex(-1);
    const std::array<QLabel*, 4> labels{Label2, Label3, Label4, Label5};
    for (QLabel* label : labels)
        label->hide();
    // The path list is hidden only if it is visible now, and shown afterwards only if this call
    // hid it, so a list that was already hidden stays hidden.
    const bool hidden = hidePaths && !paths.isHidden();
    if (hidden)
        paths.hide();

    change();

    if (hidden)
        paths.show();
    for (QLabel* label : labels)
        label->show();
    SetIndexForList = true;
    // ScanPlaylist refills the display list from the paths and selects the row at
    // CurrentSongIndex.
    ScanPlaylist();
}

void FrmMainWindow::mnuRemoveAllDeadFilenamesClick()
{
    FrmPlaylist* playlist = playback::playlistWindow();
    if (!playlist)
        return;
    rebuildPlaylistAfter([&] {
        // Only the path list is passed, because the display list is already empty and ScanPlaylist
        // rebuilds it.
        listops::removeDeadRows(listops::ParallelLists(*playlist->lstFilenames), {}, {&CurrentSongIndex});
    });
}

void FrmMainWindow::mnuRemoveAllDuplicateFilenamesClick()
{
    FrmPlaylist* playlist = playback::playlistWindow();
    if (!playlist)
        return;
    rebuildPlaylistAfter([&] {
        listops::removeDuplicateRows(listops::ParallelLists(*playlist->lstFilenames), {&CurrentSongIndex});
    });
}

void FrmMainWindow::mnyShuffleThePlaylistClick()
{
    FrmPlaylist* playlist = playback::playlistWindow();
    if (!playlist)
        return;
    // The path list is hidden during the shuffle only when "mnuShowAdvancedList" is unchecked.
    const bool pathsShown = !mnu(QStringLiteral("mnuShowAdvancedList")).Checked();
    rebuildPlaylistAfter(
        [&] {
            listops::shufflePaths(*playlist->lstFilenames, {}, {&CurrentSongIndex});
            playlist->lstFilenames->setListIndex(0);
        },
        pathsShown);
}

void FrmMainWindow::mnuLockThisPlaylistClick()
{
    FrmPlaylist* playlist = playback::playlistWindow();
    if (!playlist)
        return;
    // A checked lock is undone even when the playlist is empty. Only setting the lock is refused
    // for an empty playlist.
    rt::MenuItem& lock = mnu(QStringLiteral("mnuLockThisPlaylist"));
    const std::array<rt::ListBox*, 3> lists{playlist->lstFilenames, playlist->lstID3SongNames,
                                            playlist->lstPlaylists};
    if (lock.Checked()) {
        lock.setChecked(false);
        for (rt::ListBox* list : lists)
            list->setEnabled(true);
        return;
    }
    if (playlist->lstFilenames->ListCount() == 0) {
        listops::showRefusal(EmptyPlaylist, this);
        return;
    }
    for (rt::ListBox* list : lists)
        list->setEnabled(false);
    lock.setChecked(true);
    // Setting the lock also closes FrmMediaLibrary and FrmVibrasort if they are open.
    for (const char* name : {"FrmMediaLibrary", "FrmVibrasort"}) {
        if (QWidget* window = app::windows().window(QString::fromLatin1(name)))
            window->close();
    }
}

void FrmMainWindow::stepPlaylistFontSize(int step)
{
    FrmPlaylist* playlist = playback::playlistWindow();
    if (!playlist)
        return;
    // The sign of step decides whether the refusal speaks of the highest or the smallest size.
    const listops::Message atLimit{
        step > 0 ? QStringLiteral("It has been detected that this is the highest fontsize that you can use for the "
                                  "playlist(s).")
                 : QStringLiteral("It has been detected that this is the smallest fontsize that you can use for the "
                                  "playlist(s)."),
        NotPerformed, QStringLiteral("Playlist Fontsize Error")};
    const std::optional<double> size = listops::stepFontSize(
        {playlist->lstFilenames, playlist->lstID3SongNames, playlist->lstPlaylists}, step, atLimit, this);
    // No value means the step was refused, so nothing is saved and the layout is left alone.
    if (!size)
        return;
    // The new size is saved as text under the Settings group, and Form_Resize then lays the window
    // out with it.
    app::settings().set(keys::Settings, keys::PlaylistFontSize, QString::number(*size));
    Form_Resize();
}

void FrmMainWindow::mnuIncreasePlaylistFontSizeClick()
{
    stepPlaylistFontSize(+1);
}

void FrmMainWindow::mnuDecreasePlaylistFontSizeClick()
{
    stepPlaylistFontSize(-1);
}
