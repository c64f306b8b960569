#pragma once
// The main window: a frameless black display panel with the now-playing strip, song labels,
// the volume, balance and position sliders, the transport and tool buttons, and the menu bar.
// Commands are bound to the items by the code that owns them.

#include "runtime/Menu.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <span>

class QLabel;
class QTimer;
class QFrame;

namespace rt {
class PictureButton;
class TimerGate;
}
namespace platform {
class MediaControl;
}
class US_wScrollbar;
class FrmMusicPopUpBox;
namespace playlists {
struct SongLabels;
}
class US_CustomPanel;

class FrmMainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 6615;   // twips; never changed, never stored
    static constexpr int DesignHeight = 2865;

    explicit FrmMainWindow(QWidget* parent = nullptr);
    ~FrmMainWindow() override;

    static std::span<const rt::MenuEntry> menuTable();

    rt::MenuSet& menus() { return *menus_; }
    rt::MenuItem& mnu(const QString& name) { return (*menus_)[name]; }

    // Display panel and its controls.
    QWidget* Picture7 = nullptr;
    std::array<QLabel*, 9> lblTitles{};  // 1..8 used
    US_CustomPanel* US_CustomPanel2 = nullptr;
    QLabel* lblCurrentlyPlaying = nullptr;
    QLabel* Label2 = nullptr;  // title
    QLabel* Label3 = nullptr;  // artist
    QLabel* Label4 = nullptr;  // album
    QLabel* Label5 = nullptr;  // year
    QLabel* lblVolume = nullptr;
    QLabel* Label6 = nullptr;
    US_wScrollbar* pgbVolumeSlider = nullptr;
    QLabel* lblBalance = nullptr;
    QLabel* Label7 = nullptr;
    US_wScrollbar* pgbBalanceSlider = nullptr;
    QLabel* Label9 = nullptr;   // track length
    QLabel* Label10 = nullptr;  // position
    US_wScrollbar* pgbPositionSlider = nullptr;
    QFrame* Shape2 = nullptr;
    rt::PictureButton* imgPrevoiusTrack = nullptr;
    rt::PictureButton* imgPlay = nullptr;
    rt::PictureButton* imgStop = nullptr;
    rt::PictureButton* imgPause = nullptr;
    rt::PictureButton* imgNextTrack = nullptr;
    rt::PictureButton* imgAddFiles = nullptr;
    rt::PictureButton* imgClearPLaylist = nullptr;
    QWidget* Picture4 = nullptr;
    rt::PictureButton* Image14 = nullptr;  // media library
    rt::PictureButton* Image15 = nullptr;  // mood window
    rt::PictureButton* Image16 = nullptr;  // mini browser
    rt::PictureButton* Image22 = nullptr;  // mass tag editor
    rt::PictureButton* Image23 = nullptr;  // video player

    // Hidden values passed between windows.
    QLabel* lblBandName = nullptr;
    QLabel* lblSongTitle = nullptr;

    QTimer* Timer1 = nullptr;        // 150 ms: now-playing texts and menu states
    QTimer* Timer3 = nullptr;        // 50 ms: position slider and time labels
    // Timer3's interval while nothing it shows is known to stay; while a song plays it sleeps
    // until the shown second turns.
    static constexpr int Timer3Ms = 50;
    QTimer* tmrSongMover = nullptr;  // 50 ms: now-playing marquee

    // The player of every song; null until a playback control is installed.
    platform::MediaControl* App_Player1 = nullptr;

    // State other windows read and set.
    int CurrentSongIndex = 0;           // playlist row of the loaded song; 0 before any song starts
    bool SetIndexForList = true;        // the playlist's two lists follow each other
    bool AllowBookmarkSelecting = false;
    bool AllowPlaylistScan = true;
    bool AllowShortcuts = true;
    bool IsPaused = false;
    int CurrentPosition = 0;            // whole seconds of the pause
    QString PausedFilename;
    QString CopiedFilename;
    bool BookmarkInUse = false;         // a saved playlist is being opened
    bool Is_Scanning = false;           // a position drag is held over the song it began on

    // Playing playlist (bodies in src/playlists/)
    // Rebuilds every display text of the playlist window from the songs' tags and selects
    // CurrentSongIndex again (both lists stay on the last row when it names no row).
    void ScanPlaylist();
    // Shows the tag of the selected playlist entry in Label2 (title) to Label5 (year), as the tag
    // cache keeps it; until a look off this thread brings it, the file name as the artist. Read
    // now only for a command that reads the file on this thread anyway (a tag edit). KeptOnly
    // shows what a look just brought without asking for another.
    enum class TagRead { Kept, Now, KeptOnly };
    void DisplayMP3Information(TagRead read = TagRead::Kept);
    // Writes the default playlist pair, or deletes both files when the playlist is empty.
    void Save_Default_Playlist();
    // Binds "Add Playlist..." (the saved-playlist manager) and "Play Quick-Song..." (the
    // quick-song window).
    void bindQuickSongAndBookmarkCommands();
    // Replace one row's display text or path in place; a row that does not exist changes nothing.
    void Update_Selected_Song(const QString& NewText, int ListIndexForSong);
    void Update_Selected_Filename(const QString& NewFilenameText, int ListIndexForFilename);
    // Replaces the playing playlist with saved playlist BookmarkNumber (1-based) and rescans it.
    void Load_Bookmark(int BookmarkNumber);
    // Opening, adding and saving playlist files (bodies in src/playlists/FrmMainWindowPlaylistFiles.cpp)
    // Binds the File menu's playlist commands and the Moods items.
    void bindPlaylistFileCommands();
    // Appends the songs chosen in the open dialog, each with its plain display text, and
    // selects the last one in the path list.
    void mnuAddFilesClick();
    // Appends the entries of a playlist file, then rescans.
    void mnuAddPlaylistClick();
    // Appends a chosen folder's MP3, then MP2, then MP1 files, then rescans.
    void mnuAddDirectoryClick();
    // Replaces the playlist with the entries of a playlist file and rescans; the song that plays
    // goes on.
    void mnuOpenPlaylistClick();
    // Writes the playlist's paths to a file chosen in the save dialog and offers to keep it as a
    // saved playlist.
    void mnuSavePlaylistAsClick();
    // Rewrites the file of the saved playlist selected in the playlist bar.
    void mnuSaveToOpenedPlaylistClick();
    // Replaces the playlist with the mood list file at path, selects its first song and plays.
    void Load_Mood(const QString& path);
    // The key commands; the playlist window hands it every key pressed there. Setting keyCode
    // to 0 stops the key.
    void Form_KeyDown(int& keyCode, int& shift);

    // Key commands, display options, window toggles and tool buttons (bodies in
    // src/shell/FrmMainWindowKeys.cpp, FrmMainWindowOptions.cpp and FrmMainWindowToggles.cpp).
    // Binds them and starts the key preview of this window and the playlist window; the
    // constructor runs it.
    void bindShellCommands();
    // A press on the now-playing label: the left button opens the Playback pop-up under the
    // now-playing panel.
    void lblCurrentlyPlayingMouseDown(int button);
    // The display options of the Options menu and Playback > Options: each flips (or, for the time
    // pair, chooses) its check mark, applies it at once and saves it as "1" or "0".
    void mnuShowAdvancedListClick();
    void mnuShowThePlaylistBarClick();
    void mnuShowPlayListSearchBarClick();
    void mnuShowThePlaylistEditorClick();
    void mnuTimeElaspedClick();
    void mnuTimeRemainingClick();
    void mnuUsePopUpMessagesClick();
    void mnuAlwaysOnTopClick();
    void mnuAutoPlayOnStartUpClick();
    // One of a pair of rival options chosen: exactly one of the two items checked, both keys saved
    // ("1" for the chosen one), the first item's key first.
    void Choose_Option(const QString& first, const QString& firstKey, const QString& second,
                       const QString& secondKey, bool firstChosen);
    // The artist tool over the playing playlist; refuses an empty playlist.
    void mnuSHowExtendedArtsitInformationClick();
    // The playlist tools' commands (bodies in src/tools/FrmMainWindowTools.cpp): binds them; the
    // constructor runs it.
    void bindToolCommands();
    // Shows the HTML export for a playlist with songs.
    void mnuGeneratePlaylistClick();
    // Opens a saved HTML page chosen in the open dialog in the desktop's browser.
    void mnuViewHTMLPlaylistClick();
    // Deletes the selected song's file for good and removes its entry, unless a player has it loaded.
    void mnuPhysicallyDeleteFileClick();
    // Prints the display lines under a heading naming the open saved playlist, then selects the
    // loaded song.
    void mnuPrintPlaylistClick();
    // Organise Music, Move All Music By This Artist and Generate Playlists From Artists (bodies in
    // src/tools/FrmMainWindowOrganise.cpp): binds them; the constructor runs it.
    void bindOrganiseCommands();
    // The open/close switch of a secondary window, by its opener item ("mnuOpenMediaLibrary",
    // "mnuOpenVibrasort", "mnuOpenMiniBrowser", "mnuOpenTheMassTagEditor", "mnuPlayVideoFile",
    // "mnuPlayAudioCD"). A window that cannot open leaves its mark clear and its button closed.
    void toggleWindow(const QString& openerItem);
    // Closes that window when it is open (its own close handler runs) and clears its marks.
    void closeToolWindow(const QString& openerItem);
    // Records a secondary window as open or closed: its opener marks here and on the pop-up menu
    // form, and its tool button's picture. A window's own close reports here.
    void Set_Tool_Window_Open(const QString& openerItem, bool open);
    // The five tool buttons' mouse-up (button 1 left): a left release runs the toggle (the library
    // and mood window only while their items are enabled); the button ends showing its window's state.
    void toolButtonMouseUp(rt::PictureButton& button, int mouseButton);
    // Editing the playing playlist in place (bodies in src/playlists/FrmMainWindowEditing.cpp).
    // Binds the editing menu items and the Add Files and Clear picture buttons.
    void bindPlaylistEditing();
    void mnuCopySelectedClick();
    void mnuPasteClick();
    void mnyShuffleThePlaylistClick();
    void mnuMoveUpClick();
    void mnuMoveDownClick();
    void mnuRemoveSelectedClick();
    void mnuClearPlayListClick();
    void mnuRemoveAllDeadFilenamesClick();
    void mnuRemoveAllDuplicateFilenamesClick();
    // Locks the playlist window's lists against changes, or unlocks them.
    void mnuLockThisPlaylistClick();
    void mnuIncreasePlaylistFontSizeClick();
    void mnuDecreasePlaylistFontSizeClick();

    // Tag editing of the playing playlist (bodies in src/tags/FrmMainWindowTags.cpp).
    // Binds Edit ID3 Information and Rename Song Filename.
    void bindTagCommands();
    // Opens the song tag editor on the selected playlist song (refusing an empty playlist, no
    // selection, a song in use and a file that is not MP3, MP2 or MP1). Dropped files are ignored
    // while it is open.
    void mnuEditID3InformationClick();
    // Opens the rename dialog on the selected playlist song (refusing an empty playlist, no
    // selection and a song in use).
    void mnuRenameSongFilename2Click();

    // Playback (bodies in src/playback/)
    // Binds the player's menu items, picture buttons, sliders, Timer3 and the end of media, and
    // starts Timer3.
    void bindPlaybackCommands();
    // Transport. Each command is also the command of its menu item.
    void mnuPlayClick();
    void mnuStopClick();
    void mnuPauseClick();
    void mnuFastForwardClick();
    void mnuRewindClick();
    // The player reports the end of its clip.
    void App_Player1EndOfMedia();
    // Next and previous song: the song queue, then the play modes.
    void Next_TQ_Track(bool Called_From_User);
    // Only for Previous Track: outside song-queue mode with CurrentSongIndex above 0.
    void Previous_TQ_Track(bool Called_From_User);
    void mnuNextTrackClick();
    void mnuPreviousTrackClick();
    void mnuPlayRandomClick();
    // Play-mode check marks; each click saves its keys at once.
    void mnuRepeatSelectedSongClick();
    void mnuRandomClick();
    void mnuStopAfterCurrentlyPlayingSongClick();
    void mnuRepeatAfterEndingClick();
    void mnuSwitchPlaylistsClick();
    // Jumps through the playing playlist.
    void jumpForward(int n);
    void jumpBack(int n);
    void mnuPlayFromBeginningClick();
    void mnuGoToTheEndClick();
    void mnuCurrentlyPlayingClick();
    void mnuJumpToSongClick();
    // Volume and balance: the levels live in lblVolume and lblBalance as "0".."100".
    void VolumeSetting();
    void BalanceSetting();
    // A stored level as a whole number 0..100: a text that is no whole number reads as 50, a
    // number out of range is clamped.
    static int levelFromText(const QString& text);
    void mnuIncreaseVolumeClick();
    void mnuMaxVolumeClick();
    void mnuLowestVolumeClick();
    void mnuDecreaseVolumeClick();
    void mnuIncreaseBalanceToRightClick();
    void mnuCenterTheBalanceClick();
    void mnuIncreaseBalanceToLeftClick();
    void mnuDefaultSettingsClick();
    // The sliders' mouse events (button 1 left, 2 right; for a move the buttons held).
    void pgbVolumeSliderMouseDown(int button);
    void pgbVolumeSliderMouseMove(int button);
    void pgbBalanceSliderMouseDown(int button);
    void pgbBalanceSliderMouseMove(int button);
    void pgbPositionSliderMouseDown(int button);
    void pgbPositionSliderMouseMove(int button);
    void pgbPositionSliderMouseUp(int button);
    // Timer3's work every 50 ms: sound menu states, the position slider and the time labels.
    // While playing it sets Timer3 to tick again just after the shown second turns.
    void Timer3Tick();
    // The song was moved: Timer3 ticks within its interval, not at the turn it expected.
    void positionMoved();
    // The play a position drag began on is over (ended, stopped, paused or replaced): the drag
    // moves no song any more, and the slider and time labels follow what plays until its release.
    void letGoOfPositionDrag();
    // Song-queue mode: "Open Song Queue Window..." opens or closes the queue window.
    void mnuOpenTheSongQueueWindowClick();
    // "Play Audio CD..." opens the CD player, or closes it while its mark is set (body in
    // src/players/cd/).
    // Services of the window frame the player relies on: the song pop-up shown and hidden (while
    // its option is on), the keyboard focus back here.
    void OpenPopUpWindow();
    void ClosePopUpWindow();
    void Make_Window_Focus();
    // The Playback menu at the pointer (or at globalPos when given), without its sub-menus and the
    // tag editor item, with Play in bold; every item is back when it closes.
    void PopUp_Playback_Menu(const QPoint* globalPos = nullptr);
    // The song-start steps on the entry selected in the playlist: file name, play, the loaded
    // row, the pause state cleared, "LastPlayed", the pop-up.
    void startSelectedSong();
    // Stops the player and gives up its clip.
    void stopAndUnload();
    void clearPauseState();

    // Tray icon and song pop-up (bodies in src/shell/FrmMainWindowTray.cpp)
    // Hooks the tray icon's clicks to this window and shows the icon with the caption as its
    // tip. Without a notification area it says so and the program goes on without the icon.
    void AddSystemTrayIcon();
    // The tray icon's tip, cut to 63 characters; the desktop hears only of changes.
    void ChangeSystemTrayTooltip(const QString& TooltipText);
    // Removes the tray icon and stops its clicks reaching this window.
    void DeleteSystemTrayIcon();
    // Whether the tray icon is in the notification area. Without it, closing this window must
    // minimise it rather than hide it, or the program would be out of reach.
    bool hasTrayIcon() const;
    // A left click or double click on the tray icon: this window back in its normal state, the
    // playlist and song-queue windows too while their items are checked, the focus here.
    void restoreFromTray();
    // While mnuUsePopUpMessages is checked: the song pop-up for the song just started (artist
    // from Label3, title from Label2) for five seconds, and hiding it at once. OpenPopUpWindow
    // and ClosePopUpWindow run these.
    void showSongPopUp();
    void hideSongPopUp();
    // A shown pop-up takes the song labels' texts again (a tag that came after it opened).
    void refreshSongPopUp();

    // Start-up, now-playing and exit (bodies in src/shell/FrmMainWindowNowPlaying.cpp and
    // src/shell/FrmMainWindowExit.cpp)
    // Binds Timer1, tmrSongMover and the Exit item; the start-up runs it once, right after
    // creating this window. The timers run only while this window is shown and their tick could
    // change something (refreshTimers).
    void bindFrameCommands();
    // Starts or stops Timer1, Timer3 and tmrSongMover as the play state, the now-playing label's
    // width and the window say; a marquee that stops is put back at the left edge.
    void refreshTimers();
    // The now-playing label and the tray tip from the player's state.
    void ShowTitleBarInfo();
    // The loaded file's artist and title into lblBandName and lblSongTitle, from the tag cache;
    // false while its tag is not known yet. Reads nothing: a look now and then checks the file
    // for outside edits.
    bool Get_Playing_Song_Tag();
    // Looks at the playing file again for an outside edit every this many ticks (about a second).
    static constexpr int TagRecheckTicks = 7;
    // A look at a song's tag came back: the labels that show that song show it.
    void tagLooked(const QString& path);
    // Timer1's work every 150 ms: ShowTitleBarInfo, the Enabled states of the playlist-changing
    // commands (song-queue mode, locked playlist, free), the time labels blanked when nothing
    // plays or is paused.
    void Timer1Tick();
    // tmrSongMover's work every 50 ms: the now-playing label scrolls while it is at least as wide
    // as its strip and stands at the left edge otherwise.
    void tmrSongMoverTick();
    // The now-playing label's Left in twips, as the marquee keeps it.
    int nowPlayingLeft() const { return nowPlayingLeft_; }
    // Exit: saves the window places, the levels, the default playlist pair, "LastPlayed" and
    // "LastPlaylistUsed", stops a playing song, closes the windows and ends the program half a
    // second later. A second Exit while the first one ends does nothing.
    void mnuExitClick();
    // Writes the main window's place unless it is minimised, then the playlist window's unless
    // that one is.
    void Save_Window_Position();
    // The playlist window follows this window's minimised or normal state while its menu item is
    // checked; nothing while the program exits.
    void Form_Resize();
    // A request to close this window. Outside the exit the close is refused and the program goes
    // to the notification area (or is minimised when there is none); returns whether it may close.
    bool Form_Unload();
    // Closed to the notification area and not shown since. Kept here because the desktop may
    // report a hidden window as no longer minimised; such a window still counts as minimised.
    bool isInTray() const { return inTray_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Loads the song into the player, whose look at the file brings its tag.
    void loadIntoPlayer(const QString& path);
    void fillSongPopUp(FrmMusicPopUpBox& box);
    void showSongLabels(const playlists::SongLabels& shown);

    int nowPlayingLeft_ = 0;  // twips
    bool inTray_ = false;
    // Ticks gone by without a look at the playing file's tag; the file the player last brought a
    // tag of.
    QString tagFile_;
    int tagTicks_ = 0;
    QString playerLooked_;
    rt::TimerGate* timer1Gate_ = nullptr;
    rt::TimerGate* timer3Gate_ = nullptr;
    rt::TimerGate* songMoverGate_ = nullptr;

public:

signals:
    // A right click on the panel where no control covers it, or on the tool-button column.
    void panelRightClicked(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The frame of the bulk playlist changes: refused on an empty playlist; the labels hidden,
    // the lists apart (and the path list hidden when asked) while change runs; then the rescan.
    void rebuildPlaylistAfter(const std::function<void()>& change, bool hidePaths = false);
    void stepPlaylistFontSize(int step);
    void moveSelectedSong(int step);
    void buildPanel();
    void bindWindowToggles();
    rt::PictureButton* makeButton(QWidget* parent, const QString& name, double left, double top,
                                  double width, double height, const QString& toolTip);

    std::unique_ptr<rt::MenuSet> menus_;
    std::unique_ptr<platform::MediaControl> player_;
    // A left press on the panel, then the move it starts once the pointer moves: the window
    // manager's, or this window's own.
    enum class PanelDrag { None, Pressed, SystemMove, Moving };
    PanelDrag panelDrag_ = PanelDrag::None;
    QPoint pressPoint_;
    QPoint dragOffset_;  // from the frame's corner to the pointer
};
