#pragma once
// The playlist window "Playlist Editor": the playing playlist as two lists on top of each other
// (paths and display texts, one of them visible, kept on the same row and scroll position), the
// saved-playlists bar on the left, and the search bar with the status line at the bottom.
// It lives from start-up to exit; closing it only hides it until the program exits.

#include <QString>
#include <QStringList>
#include <QWidget>

class FrmMainWindow;
class QFrame;
class QLabel;
class QLineEdit;
class QTimer;

namespace rt {
class ListBox;
class PictureButton;
}

class FrmPlaylist : public QWidget {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 7155;  // twips, outer size as designed
    static constexpr int DesignHeight = 4020;
    // The smallest inside that keeps every control of the layout inside the window.
    static constexpr int MinimumWidth = 4500;  // twips
    static constexpr int MinimumHeight = 2400;

    explicit FrmPlaylist(QWidget* parent = nullptr);
    ~FrmPlaylist() override;

    // Saved-playlists bar.
    QWidget* Picture6 = nullptr;
    QLabel* Label14 = nullptr;  // "Playlists:"
    rt::PictureButton* Image21 = nullptr;  // close box of the bar
    QLabel* Image20 = nullptr;
    rt::ListBox* lstPlaylists = nullptr;
    QFrame* shpSeperator = nullptr;

    // Song lists.
    QWidget* Picture5 = nullptr;
    QLabel* Label11 = nullptr;  // "Loaded Playlist:"
    QLabel* Image19 = nullptr;
    rt::ListBox* lstID3SongNames = nullptr;
    rt::ListBox* lstFilenames = nullptr;
    QFrame* shpBorder = nullptr;

    // Search bar.
    QWidget* picSearchBox = nullptr;
    QFrame* Shape4 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtSearch = nullptr;
    rt::PictureButton* Image8 = nullptr;  // close box of the search bar
    QFrame* Shape5 = nullptr;
    QLabel* lblStatusMessage = nullptr;
    QWidget* picButtons = nullptr;
    rt::PictureButton* Image11 = nullptr;  // Add Files
    rt::PictureButton* Image12 = nullptr;  // Remove Selected
    rt::PictureButton* Image13 = nullptr;  // Open Playlist

    QTimer* Timer1 = nullptr;  // 150 ms while shown: Show_Playlist_Songs_Info

    // Lays the controls out for the window's size.
    void Form_Resize();
    // The saved-playlists bar shown, with the song lists and their header beside it, or hidden,
    // with them moved to the left edge. No layout for the size: Form_Resize follows.
    void Show_Playlist_Bar(bool shown);
    // The status line: "Playlists:  P   |   Songs:  S", a count of 0 reading "None".
    void Show_Playlist_Songs_Info();
    // The File menu at the pointer, reduced to the commands that add songs.
    void Pop_Up_Menu();

    // The events' handlers. The window's controls run them; public so that code acting for the
    // user runs exactly what the event would.
    // Any selection change of a song list: the labels follow the path list, and the other list
    // follows while SetIndexForList is on.
    void songListClick(rt::ListBox& list);
    // Double-click or Enter on a song list.
    void songListPlay();
    // A right press or the menu key on a song list.
    void songListMenu(const QPoint& globalPos);
    // Dragging: a left press on a song list (after it selected the row under the pointer), a
    // move while the button is held (after it selected the row under the pointer), any release.
    void songListMouseDown(rt::ListBox& list, int button);
    void songListMouseMove(rt::ListBox& list);
    void songListMouseUp();
    bool isDragging() const { return Dragging; }
    // Local files dropped on a song list.
    void songListFilesDropped(const QStringList& paths);
    // A selection change of lstPlaylists: opens that saved playlist.
    void lstPlaylistsClick();
    // The search box's text changed.
    void searchTextChanged();
    // The close boxes of the two bars (Image21, Image8).
    void closeBoxDown(rt::PictureButton& box);
    void closeBoxUp(rt::PictureButton& box, int button);

signals:
    // A right press or the menu key on a song list while a row is selected: the pop-up menu
    // form shows the playlist menu there.
    void playlistMenuRequested(const QPoint& globalPos);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildSavedPlaylistsBar();
    void buildSongLists();
    void buildSearchBar();
    void connectSongList(rt::ListBox& list);
    rt::ListBox& otherList(const rt::ListBox& list) const;
    static FrmMainWindow* mainWindow();
    bool songQueueOpen() const;
    void clearDragState();

    // Drag state: the dragged entry's row, path and display text.
    bool Dragging = false;
    int DragIndex = -1;
    QString DragSongName;
    QString DragFilename;
    QString SwapSongName;
    QString SwapFilename;
};
