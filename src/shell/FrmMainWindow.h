#pragma once
// The main window: a frameless black display panel with the now-playing strip, song labels,
// the volume, balance and position sliders, the transport and tool buttons, and the menu bar.
// Commands are bound to the items by the code that owns them.

#include "runtime/Menu.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>
#include <span>

class QLabel;
class QTimer;
class QFrame;

namespace rt {
class PictureButton;
}
namespace platform {
class MediaControl;
}
class US_wScrollbar;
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
    QTimer* tmrSongMover = nullptr;  // 50 ms: now-playing marquee

    // The player of every song; null until a playback control is installed.
    platform::MediaControl* App_Player1 = nullptr;

    // State other windows read and set.
    int CurrentSongIndex = -1;          // playlist row of the loaded song, -1 none
    bool SetIndexForList = true;        // the playlist's two lists follow each other
    bool AllowBookmarkSelecting = false;
    bool AllowPlaylistScan = true;
    bool AllowShortcuts = true;
    bool IsPaused = false;
    int CurrentPosition = 0;            // whole seconds of the pause
    QString PausedFilename;
    QString CopiedFilename;
    bool BookmarkInUse = false;         // a saved playlist is being opened
    bool Is_Scanning = false;           // the left button is held on the position slider

signals:
    // A right click on the panel where no control covers it, or on the tool-button column.
    void panelRightClicked(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanel();
    rt::PictureButton* makeButton(QWidget* parent, const QString& name, double left, double top,
                                  double width, double height, const QString& toolTip);

    std::unique_ptr<rt::MenuSet> menus_;
    std::unique_ptr<platform::MediaControl> player_;
    QPoint dragOffset_;
    bool dragging_ = false;
};
