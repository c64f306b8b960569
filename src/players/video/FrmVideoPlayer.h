#pragma once
// "Video Player - Tonequill": plays the clips of its own playlist in its own video area,
// independently of the main window's player. List1 holds the full paths in play order, List2
// the short name of each on the same row, List3 the saved playlists (row r is record r + 1).
// CurrentSongIndex is the List1 row of the clip started last. The pause record and the copied
// path live in app::videoPlayer(), so they outlast the window.
//
// The window is split by concern: FrmVideoPlayer.cpp (frame, layout, load, unload),
// FrmVideoPlayerLists.cpp (lists and files), FrmVideoPlayerPlayback.cpp (transport, timers,
// slider), FrmVideoPlayerSound.cpp (volume, balance), FrmVideoPlayerMenus.cpp (menus, keys,
// options), FrmVideoPlayerListMouse.cpp (selection sync, drag, drops, pop-ups) and
// FrmVideoPlayerEditing.cpp (content and order commands).

#include "common/ListOperations.h"
#include "runtime/Menu.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <span>

class QFrame;
class QLabel;
class QMenuBar;
class QTimer;
class US_wScrollbar;

namespace platform {
class MediaControl;
}

namespace rt {
class ListBox;
class PictureButton;
}  // namespace rt

class FrmVideoPlayer : public QWidget {
    Q_OBJECT
public:
    static constexpr int DefaultLeft = 240;  // twips
    static constexpr int DefaultTop = 240;
    static constexpr int DefaultWidth = 7000;
    static constexpr int DefaultHeight = 8000;
    static constexpr int PanelHeightShown = 4095;
    static constexpr int PanelHeightHidden = 2190;
    // The smallest client area: the panel's widest row (the time texts) with its margins, and the
    // panel whole under the video area's margins.
    static constexpr int MinimumClientWidth = 5200;  // twips
    static constexpr int VideoMargins = 240;

    // Creates the window with its own playback control and runs its load steps; it is destroyed
    // when it closes.
    explicit FrmVideoPlayer(QWidget* parent = nullptr);
    ~FrmVideoPlayer() override;

    static std::span<const rt::MenuEntry> menuTable();
    rt::MenuSet& menus() { return *menus_; }
    rt::MenuItem& mnu(const QString& name) { return (*menus_)[name]; }

    // --- controls ---
    QMenuBar* menuBar = nullptr;
    QWidget* client = nullptr;  // the client area under the menu bar
    platform::MediaControl* App_Player1 = nullptr;
    QWidget* videoArea = nullptr;  // App_Player1's picture
    QFrame* Shape1 = nullptr;
    QLabel* Picture1 = nullptr;  // the panel under the video
    QLabel* lblBalanceLevel = nullptr;
    QTimer* Timer1 = nullptr;  // 500 ms: menu states
    QTimer* Timer2 = nullptr;  // 50 ms: slider and time texts

    QFrame* Shape4 = nullptr;
    QLabel* lblTitles[3] = {};
    QLabel* lblVolume = nullptr;
    QLabel* Label6 = nullptr;
    US_wScrollbar* pgbVolumeSlider = nullptr;
    QLabel* Label9 = nullptr;   // clip length
    QLabel* Label10 = nullptr;  // position, elapsed or remaining
    US_wScrollbar* pgbPositionSlider = nullptr;
    QFrame* Shape2 = nullptr;
    rt::PictureButton* Image1 = nullptr;   // previous
    rt::PictureButton* Image3 = nullptr;   // play
    rt::PictureButton* Image4 = nullptr;   // stop
    rt::PictureButton* Image5 = nullptr;   // pause
    rt::PictureButton* Image7 = nullptr;   // next
    rt::PictureButton* Image9 = nullptr;   // add files
    rt::PictureButton* Image10 = nullptr;  // clear the playlist
    QFrame* Shape3 = nullptr;
    QWidget* Picture2 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Label4 = nullptr;  // "Playlists:"
    QWidget* Picture5 = nullptr;
    QLabel* Image19 = nullptr;
    QLabel* Label11 = nullptr;  // "Loaded Playlist:"
    rt::ListBox* List3 = nullptr;
    rt::ListBox* List1 = nullptr;
    rt::ListBox* List2 = nullptr;
    QFrame* shpSeperator = nullptr;

    // --- state ---
    int CurrentSongIndex = -1;
    bool Is_Scanning = false;  // a position drag is held over the clip it began on
    bool SetIndexForList = false;
    bool AllowBookmarkSelecting = false;

    // --- shell ---
    void Save_Window_Position();
    void Form_Resize();
    void mnuShowMainPlayerSectionClick();

    // --- lists and files ---
    void Save_Default_Playlist();
    void Sort_Short_Filenames();
    void Load_Bookmark(int BookmarkNumber);
    void List3Click();
    void mnuAddFilesToPlaylistClick();
    void mnuAddPlaylistClick();
    void mnuOpenPlaylistClick();
    void mnuAddDirectoryClick();
    void mnuSavePlaylistAsClick();
    void mnuPrintPlaylistClick();
    static QString defaultPlaylistPath();

    // --- playback ---
    void mnuPlayClick();
    void mnuStopClick();
    void mnuPauseClick();
    void mnuNextTrackClick();
    void mnuPreviousTrackClick();
    void mnuPlayRandomClick();
    void mnuStartFromBeginningClick();
    void mnuEndofPlaylistClick();
    void jumpForward(int rows);
    void jumpBack(int rows);
    void mnuCurrentlyPlayingClick();
    void App_Player1EndOfStream();
    void pgbPositionSliderMouseDown(int button);
    void pgbPositionSliderMouseMove(int button);
    void pgbPositionSliderMouseUp(int button);
    // The play a position drag began on is over (ended, stopped, paused or replaced): the drag
    // moves no clip any more, and the slider and time texts follow what plays until its release.
    void letGoOfPositionDrag();
    void Timer1Tick();
    void Timer2Tick();

    // --- sound ---
    void VolumeSetting();
    void BalanceSetting();
    void mnuIncreaseVolumeClick();
    void mnuDecreaseVolumeClick();
    void mnuMaximumVolumeClick();
    void mnuLowestVolumeClick();
    void mnuIncreaseBalanceToRightClick();
    void mnuIncreaseBalanceToLeftClick();
    void mnuCenterTheBalanceClick();
    void mnuDefaultSettingsClick();
    void pgbVolumeSliderMouseDown(int button);
    void pgbVolumeSliderMouseMove(int button);
    // Label6 follows the volume figure.
    void placeVolumeCaption();

    // --- menus, keys, options ---
    void PopUp_Small_Menu();
    void popUpPlaylistsMenu();
    void popUpOrganiseMenu();
    // The key handler: a key it takes comes back with key code and shift set to 0.
    void Form_KeyDown(int& keyCode, int& shift);
    void mnuIncreasePlaylistFontsizeClick();
    void mnuDecreasePlaylistFontsizeClick();
    void mnuOpenVideoWindowAtStartUpClick();
    void mnuShowNormalPlaylistClick();
    void mnuTimeElaspedClick();
    void mnuTimeRemainingClick();

    // --- list mouse and keys (list is List1 or List2) ---
    void listClick(rt::ListBox& list);
    void listPopUp(const QPoint& globalPos);
    // A left press on row (the row under the pointer, -1 for none) starts a drag.
    void listMouseDown(rt::ListBox& list, int button, int row);
    // The pointer is over row while the button is held.
    void listMouseMove(rt::ListBox& list, int row);
    void listMouseUp();
    void listFilesDropped(const QStringList& paths);
    bool isDraggingItem() const { return IsDraggingItem; }

    // --- content and order commands ---
    void mnuClearThePlaylistClick();
    void mnuCopySelectedFileClick();
    void mnuPasteCopiedFilenameClick();
    void mnuPhysicallyDeleteSelectedFileClick();
    void mnuRemoveSelectedClick();
    void mnuRemoveAllDeadFilenamesClick();
    void mnuRemoveAllDuplicateFilenamesClick();
    void mnuMoveSelectedUpOneClick();
    void mnuMoveSelectedDownOneClick();
    void mnuShuffleThePlaylistClick();
    void mnuLockThisPlaylistClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void buildPanel();
    void bindCommands();
    void bindListEvents();
    void Form_Load();
    void Form_Unload();
    void showMainPlayerSection(bool shown);
    // Starts row r of the playlist as most commands end; resetPause clears the pause record.
    void startRow(int row, bool resetPause);
    void resetPauseState();
    bool refuseEmptyList(bool nextVariant = false);
    bool refuseNoSelection();
    void releaseClip();
    // After our own changes: what they affect shows at once, and the timers run only while a
    // clip plays in a shown window.
    void refresh();
    // Remove All Dead / Duplicate Filenames around their removal.
    void removeRowsWhere(const std::function<void(const listops::ParallelLists&)>& remove);
    void moveSelected(listops::Direction direction);
    void takePlaylistFile(const QString& title, bool replace);
    void stepPlaylistFontsize(int step);
    void stepVolume(int step);

    std::unique_ptr<rt::MenuSet> menus_;
    bool unloaded_ = false;

    bool IsDraggingItem = false;
    int DragIndex = 1;
    QString DragFilename, SwapFilename, DragShortName, SwapShortName;
};
