#pragma once
// The media library window "Media Library - Tonequill": a set of song paths held while the
// window is open (lstMusicList), indexed by the artists, albums and years of their tags, a song
// list for the chosen index entry (List3 with the tag columns lstSongArtist, lstSongTitle and
// lstSongAlbum on the same rows), quick searches, the saved-playlist pane and the commands that
// fill, clean and send the library. Nothing of it is saved but the window's place.

#include "library/LibraryIndex.h"
#include "library/LibraryLayout.h"
#include "runtime/Menu.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <span>

class QFrame;
class QLabel;
class QLineEdit;
class QTimer;

namespace rt {
class ListBox;
class PictureButton;
}  // namespace rt
namespace listops {
class ParallelLists;
struct Refusals;
}  // namespace listops

class FrmMediaLibrary;
namespace library {
// The main window's opener of the library: makes the window and shows it.
QWidget* openWindow();
}  // namespace library

class FrmMediaLibrary : public QWidget {
    Q_OBJECT
public:
    static constexpr int DefaultLeft = 600;  // twips
    static constexpr int DefaultTop = 600;
    static constexpr int DefaultWidth = 10000;
    static constexpr int DefaultHeight = 8000;
    // The smallest inside: the album column at its design width (its header's caption and its
    // search box fit) and the bottom bar at its design place.
    static constexpr int MinimumClientWidth = 10455;  // twips
    static constexpr int MinimumClientHeight = 5370;

    explicit FrmMediaLibrary(QWidget* parent = nullptr);
    ~FrmMediaLibrary() override;

    static std::span<const rt::MenuEntry> menuTable();
    rt::MenuItem& mnu(const QString& name) { return (*menus_)[name]; }
    rt::MenuSet& menus() { return *menus_; }

    // The library and its index (hidden and shown lists).
    rt::ListBox* lstMusicList = nullptr;
    rt::ListBox* lstSelectArtist = nullptr;
    rt::ListBox* lstSelectAlbum = nullptr;
    rt::ListBox* lstSelectYear = nullptr;
    // The song list and its tag columns.
    rt::ListBox* List3 = nullptr;
    rt::ListBox* lstSongArtist = nullptr;
    rt::ListBox* lstSongTitle = nullptr;
    rt::ListBox* lstSongAlbum = nullptr;
    rt::ListBox* lstPlaylists = nullptr;  // saved playlists: row k is saved playlist k + 1
    // Hidden tag of the selected song: title, artist, album, year, comment.
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* lblStatusMessage = nullptr;
    QLineEdit* txtSearchArtist = nullptr;
    QLineEdit* txtSearchAlbum = nullptr;
    QLineEdit* txtSongSearch = nullptr;
    // Header strips and their labels (a left press opens their menus).
    QWidget* Picture13 = nullptr;
    QLabel* Label13 = nullptr;  // "Playlists:"
    QWidget* Picture9 = nullptr;
    QLabel* Label1 = nullptr;  // "Search By Artist:"
    QWidget* Picture10 = nullptr;
    QLabel* Label12 = nullptr;  // "Search By Year:"
    QWidget* Picture11 = nullptr;
    QLabel* Label8 = nullptr;  // "Search By Album:"
    QWidget* Picture12 = nullptr;
    QLabel* Label9 = nullptr;   // "Artist:" / the file-name view's header
    QLabel* Label16 = nullptr;  // "Title:"
    QLabel* Label17 = nullptr;  // "Album:"
    QLabel* Image1 = nullptr;   // stretched header backgrounds
    QLabel* Image19 = nullptr;
    QLabel* Image8 = nullptr;
    QLabel* Image13 = nullptr;
    QLabel* Image14 = nullptr;
    // Panes (frames around the lists), the search strips and the bottom bar.
    QWidget* Picture14 = nullptr;
    QWidget* Picture15 = nullptr;
    QWidget* Picture4 = nullptr;
    QWidget* Picture3 = nullptr;
    QWidget* Picture2 = nullptr;
    QWidget* Picture5 = nullptr;
    QWidget* Picture1 = nullptr;
    QWidget* Picture8 = nullptr;
    QWidget* Picture6 = nullptr;
    QWidget* Picture7 = nullptr;
    QFrame* Shape1 = nullptr;
    QFrame* Shape5 = nullptr;
    QFrame* Shape6 = nullptr;
    QFrame* Shape7 = nullptr;
    rt::PictureButton* Image11 = nullptr;  // "Add Files To Library"
    rt::PictureButton* Image12 = nullptr;  // "Remove Selected"
    QTimer* Timer1 = nullptr;              // the status line, 50 ms after a change

    // Public flags other windows read and set.
    bool SetIndexForList = false;  // the four song lists follow each other's selection
    bool AllowShortcuts = true;    // the key commands act

    // The index (bodies in FrmMediaLibraryIndex.cpp).
    void ResetTheMediaLibrary();
    void SortByArtist();
    void SortByAlbum();
    void SortByYear();
    void SortMusic();
    void mnuAddFileToPlaylistClick();
    void mnuAddDirectoryClick();
    void mnuAddPlaylistClick();
    void mnuOpenPlaylistClick();
    void mnuImportCurrentListClick();
    void mnuClearTheMediaLibraryClick();
    void mnuRemoveAllDeadFilenamesClick();
    void mnuRemoveAllDuplicateFilenamesClick();
    void mnuRescanSearchListsClick();
    void mnuReScanArtistsClick();
    void mnuReScanTheAlbumsClick();
    void mnuReScanTheYearsClick();

    // The song list (bodies in FrmMediaLibrarySongs.cpp).
    void Show_Playlist_Songs_Info();
    void DisplayMP3Information();
    void ScanPlaylist();
    // The tag editor's row update; a row outside the columns changes nothing.
    void Update_Selected_Song(const QString& Artist, const QString& Title, const QString& Album,
                              int ListIndexForSong);
    // An index entry chosen (by click, search or code).
    void chooseIndexEntry(library::Field field);
    void txtSearchArtistChange();
    void txtSearchAlbumChange();
    void txtSongSearchChange();

    // The frame (bodies in FrmMediaLibrary.cpp).
    void Load_Bookmark(int BookmarkNumber);
    void Form_Resize();
    // The key commands; setting keyCode to 0 consumes the key.
    void Form_KeyDown(int& keyCode, int& shift);
    void mnuOpenOnStartUpClick();
    // The pane fitting the inner size as the resize rules left it.
    const library::LibraryLayout& layout() const { return layout_; }

    // The song-list commands (bodies in FrmMediaLibraryCommands.cpp).
    void mnuSavePlaylistAsClick();
    void mnuPrintPlaylistClick();
    void mnuShowNormalPlaylistClick();
    void mnuImportToGullwhirlClick();
    void mnuPhysicallyDeleteSelectedFileClick();
    void mnuMoveSelectedUpOneClick();
    void mnuMoveSelectedDownOneClick();
    void mnuCheckTotalPlayTimeClick();
    void mnuShowExtendedInformationForArtistClick();
    void mnuRemoveClick();
    void mnuClearPlaylistClick();
    void mnuEditID3InfoClick();

    // A stand-in for the song tag editor (path, song-list row); without one the real editor opens.
    using Id3Editor = std::function<void(FrmMediaLibrary& library, const QString& path, int songIndex)>;
    static void setId3Editor(Id3Editor editor);
    static Id3Editor& id3Editor();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Runs one of the window's commands; a close meanwhile waits for it.
    void guarded(const std::function<void()>& command);
    void buildControls();
    void bindCommands();
    void Form_Load();
    void applyLayout();
    void popupHeaderMenu(QLabel* label);
    void songListClick(rt::ListBox* list);
    void followScroll(rt::ListBox* list);
    void indexGotFocus(rt::ListBox* list);
    void searchGotFocus(QLineEdit* box);
    void emptySongList();
    void rebuildOne(library::Field field);
    void statusChanged();
    bool libraryIsEmpty(const QString& title);
    listops::ParallelLists songLists();
    // The index list, its data and the row the data matches.
    rt::ListBox* indexList(library::Field field) const;
    library::IndexList& indexData(library::Field field);

    std::unique_ptr<rt::MenuSet> menus_;
    library::LibraryLayout layout_;
    library::IndexList artists_, albums_, years_;
    bool loadingBookmark_ = false;
    int busy_ = 0;
    bool closed_ = false;
    bool followingScroll_ = false;
};
