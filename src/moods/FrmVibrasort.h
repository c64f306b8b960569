#pragma once
// The mood window "Vibrasort - Tonequill": three columns, the saved playlists on the left, the
// selector in the middle (the genre search types in genre mode, the ten moods in mood mode) and
// the songs on the right. The songs are two pairs of lists kept on the same rows: the file list
// (List2 paths, List4 display texts) and the found list of the last genre search (List3 paths,
// List5 display texts); one list of the four is visible at a time. Six hidden labels hold the tag
// of the song last selected in a path list.
//
// Created when it opens and destroyed when it closes; CurrentSongIndex, SetIndexForList and
// Allow_Mode_Selecting outlive it in the program's values. A close that arrives while one of the
// window's own commands still runs (a dialog of it is open, a list is being read) hides the
// window and runs its closing steps at once, and the window goes when that command has returned.

#include "runtime/Menu.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <memory>
#include <span>

class QFrame;
class QLabel;
class QLineEdit;
class QTimer;

namespace app {
struct MoodWindowState;
}
namespace rt {
class ListBox;
}

class FrmVibrasort : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int DefaultWidth = 7000;  // twips
    static constexpr int DefaultHeight = 8000;
    static constexpr int DefaultLeft = 480;
    static constexpr int DefaultTop = 480;
    // The window is never made smaller than designed: below that the file column is too narrow
    // for its header, its search box and its status line (the default width is one such size).
    static constexpr int DesignWidth = 9420;  // twips
    static constexpr int DesignHeight = 4530;

    // Makes the window (its load runs) and shows it: the opener of the main window's toggle and
    // of the start-up.
    static QWidget* open();

    explicit FrmVibrasort(QWidget* parent = nullptr);
    ~FrmVibrasort() override;

    static std::span<const rt::MenuEntry> menuTable();
    rt::MenuSet& menus() { return *menus_; }
    rt::MenuItem& mnu(const QString& name) { return (*menus_)[name]; }

    // The window's values that outlive it.
    static app::MoodWindowState& state();

    // Saved-playlists column.
    QWidget* Picture12 = nullptr;  // header
    QLabel* Label13 = nullptr;     // "Playlists:"
    QLabel* Image1 = nullptr;
    QWidget* Picture8 = nullptr;
    QWidget* Picture10 = nullptr;
    rt::ListBox* lstPlaylists = nullptr;
    // Selector column.
    QWidget* Picture9 = nullptr;  // header
    QLabel* Label1 = nullptr;     // "Search Via:"
    QLabel* Image19 = nullptr;
    QWidget* Picture1 = nullptr;
    QWidget* Picture5 = nullptr;
    rt::ListBox* lstSelectMood = nullptr;
    rt::ListBox* lstSelectGenre = nullptr;  // kept in its sorted order, ":::... My Playlist" first
    QWidget* Picture3 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* Text1 = nullptr;
    QFrame* Shape4 = nullptr;
    // Song column.
    QWidget* Picture7 = nullptr;  // header
    QLabel* Label8 = nullptr;
    QLabel* Image8 = nullptr;
    QWidget* Picture2 = nullptr;
    QWidget* Picture6 = nullptr;
    rt::ListBox* List2 = nullptr;
    rt::ListBox* List3 = nullptr;
    rt::ListBox* List4 = nullptr;
    rt::ListBox* List5 = nullptr;
    QWidget* Picture4 = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* Text2 = nullptr;
    QFrame* Shape5 = nullptr;
    QFrame* Shape6 = nullptr;
    QLabel* Label11 = nullptr;  // the status line
    QFrame* Shape1 = nullptr;
    QTimer* Timer3 = nullptr;  // 50 ms: the status line
    // Hidden tag of the selected song: title, artist, album, year, comment, genre.
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* lblGenderofMusic = nullptr;

    // The window's keys run only while this is on (off while a selector or search box has the focus).
    bool AllowShortcuts = true;

    // Frame.
    void Form_Load();
    // Lays the columns out for the window's inner size; a rule giving a negative size is skipped.
    void Form_Resize();
    // The closing steps: the place, the openers' marks and button, edge snapping.
    void Form_Unload();
    // Alt+Up and Alt+Down move the selected song, Delete removes it; the key goes on to the
    // focused control unless keyCode was set to 0.
    void Form_KeyDown(int& keyCode, int& shift);
    void mnuOpenVibrasortOnStartupClick();

    // Panes.
    // A selection change of a song list: the labels follow the path lists, and the partner
    // follows while SetIndexForList is on.
    void songListClick(rt::ListBox& list);
    // The first visible row of a song list changed: its partner takes the same one.
    void songListScroll(rt::ListBox& list);
    void Text1Change();
    void Text2Change();
    void mnuShowNormalPlaylistClick();
    // The status line's text as a label caption ("&&" for one "&"), as Timer3 last set it.
    QString statusCaption() const { return statusCaption_; }
    void Timer3Tick();
    // The song menu at a screen position, when the list has rows and a selected row.
    void songListMenu(rt::ListBox& list, const QPoint& globalPos);

    // The song lists' model.
    void DisplayMP3Information_List2();
    void DisplayMP3Information_List3();
    // Appends to List4 one display text per row of List2 (the caller empties List4), then
    // selects CurrentSongIndex, or the last row when that row is past the end.
    void ScanPlaylist();
    void Update_Selected_Song(const QString& NewText, int ListIndexForSong);

    // Moods.
    void Load_Mood(const QString& Select_Mood);
    void Add_To_Mood(const QString& Which_Mood);
    void lstSelectMoodClick();
    void mnuSaveSelectedMoodClick();
    void mnuResetMoodsClick();
    void mnuShowMoodTypesClick();

    // Genres.
    void lstSelectGenreClick();
    void mnuAddSearchTypeClick();
    // The Add Genre dialog's Add: false (with its message) for an empty or too long type.
    bool Add_Search_Type(const QString& searchType);
    void mnuRemovedSelectedTyoeClick();
    void mnuReAddDefaultSearchListClick();
    void mnuShowOnlyAvailableClick();
    void mnuShowGenreTypesClick();

    // Adding songs.
    void lstPlaylistsClick();
    void Load_Bookmark(int BookmarkNumber);
    void mnuOpenPlaylistClick();
    void mnuAddPlaylistClick();
    void mnuAddDirectoryofMusicClick();
    void mnuAddFilesClick();
    void mnuImportCurrentListClick();
    void songFilesDropped(const QStringList& paths);

    // Editing.
    void mnuClearThePlaylistClick();
    void mnuMoveSelectedUpOneClick();
    void mnuMoveSelectedDownOneClick();
    void mnuRemoveSelectedClick();
    void mnuRemoveAllDeadFilenamesClick();
    void mnuRemoveAllDuplicateFilenamesClick();

    // Saving, printing, export, deletion, tags.
    void mnuSavePlaylistAsClick();
    void mnuPrintPlaylistClick();
    void mnuImportToGullwhirlClick();
    void mnuPhysicallyDeleteSelectedFileClick();
    void mnuShowExtendedArtistInformationClick();
    void mnuEditID3InfoClick();

    // The pair the commands work on: the file list while List2 or List4 is visible, else the
    // found list while List3 or List5 is; null paths when none is visible.
    struct Pair {
        rt::ListBox* paths = nullptr;
        rt::ListBox* texts = nullptr;
    };
    Pair visiblePair() const;
    // Tag view: the display member of the visible pair is shown.
    bool tagView() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class VibrasortBusy;
    void buildControls();
    void bindCommands();
    // Runs one of the window's commands; a close meanwhile waits for it.
    template <class F>
    void guarded(F&& command);
    void setCaptionScanning(bool scanning);
    void fillTagLabels(rt::ListBox& paths);
    void showFileList();
    // Loads the genre search list file into the selector in its sorted order.
    void loadSearchTypes();
    void addSearchTypeRow(const QString& row);
    bool saveSearchTypes();
    void setSelectorMode(bool moodMode);
    // Replaces (or extends) the file list with entries, rebuilds it and selects row 0.
    void takeFileList(const QStringList& entries, bool replace);

    std::unique_ptr<rt::MenuSet> menus_;
    QString statusCaption_;
    int busy_ = 0;
    bool closed_ = false;
};
