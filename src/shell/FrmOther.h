#pragma once
// "Other Functions": a form that is never shown. It owns the pop-up menus other windows open
// (the tray icon's menu, the playing playlist's menu, the video playlist's menu) and a few hidden
// controls other windows use as shared storage. Created hidden at start-up, right after the main
// window, and kept until the program ends.
//
// Most items forward to the main window's or the video window's item of the same command. The
// playlist and video items forward only while that item is Enabled, so song-queue mode and the
// playlist lock, decided by those windows' timers, hold here too; the tray items forward always.

#include "runtime/Menu.h"

#include <QPoint>
#include <QString>
#include <QWidget>
#include <memory>
#include <span>

class FrmPlaylist;
class QLabel;

namespace rt {
class ListBox;
}

class FrmOther : public QWidget {
    Q_OBJECT
public:
    explicit FrmOther(QWidget* parent = nullptr);
    ~FrmOther() override;

    static std::span<const rt::MenuEntry> menuTable();

    rt::MenuSet& menus() { return *menus_; }
    rt::MenuItem& mnu(const QString& name) { return (*menus_)[name]; }

    // Paths already met by a Remove All Duplicate Filenames run; empty between runs.
    rt::ListBox* List1 = nullptr;
    // The quick songs, the copy of Lists/quick_songs.lst.
    rt::ListBox* List2 = nullptr;
    // The shared background picture other windows copy at load.
    QLabel* Image1 = nullptr;
    // The notice shown should this window ever become visible.
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;

    // The pop-ups, at globalPos with their default item in bold. The openers decide when they
    // may open (tray: while the main window is enabled; lists: while a row is selected).
    void popupSystemTray(const QPoint& globalPos);
    void popupPlaylistMenu(const QPoint& globalPos);
    void popupVideoPlaylistMenu(const QPoint& globalPos);

    // The playlist window's song lists open the playlist menu. Start-up creates that window after
    // this one and hands it over here; connecting twice has no further effect.
    void connectPlaylistWindow(FrmPlaylist& playlist);

    // Open: shows the main window in its normal state, the playlist window while the playlist
    // editor option is checked, the song-queue window in song-queue mode, and focuses the main
    // window. The tray icon's clicks restore the windows the same way.
    void mnuOpenClick();
    // Send To Song-Queue List: appends the playlist's selected row to the song-queue window's
    // lists (the index to List1; the row number, ":", a tab and the display text to List2).
    void mnuSongQueueListClick();
    // Send To a mood: appends the selected playlist song to that mood's list.
    void Add_To_Mood(const QString& mood);

private:
    void bindCommands();
    // The quick-song reader run when the form loads.
    void loadQuickSongs();

    std::unique_ptr<rt::MenuSet> menus_;
};
