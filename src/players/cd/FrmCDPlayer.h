#pragma once
// "CD Player - Tonequill": plays the audio tracks of a disc in one drive chosen among D: to Z:,
// through modCDPlayer. The enabled state of the Open Media button Image12 is the CD session
// state: enabled means no session, disabled means a disc is open and listed in List1 (row k is
// track k + 1). Timer2 mirrors the device into the read-outs and the menu states every 50 ms
// while the window is shown and the device plays or holds a drive whose disc may come and go;
// otherwise nothing they show can change but by this window's own commands, which refresh them
// at once.

#include "runtime/Menu.h"

#include <QWidget>
#include <memory>
#include <span>

class QComboBox;
class QFrame;
class QLabel;
class QMenuBar;
class QTimer;

namespace rt {
class ListBox;
class PictureButton;
class TimerGate;
}  // namespace rt

class FrmCDPlayer : public QWidget {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 5430;  // twips
    static constexpr int DesignHeight = 5010;
    static constexpr int DefaultLeft = 800;
    static constexpr int DefaultTop = 800;

    // Creates the window and runs its load steps; it is destroyed when it closes.
    explicit FrmCDPlayer(QWidget* parent = nullptr);
    ~FrmCDPlayer() override;

    static std::span<const rt::MenuEntry> menuTable();
    rt::MenuSet& menus() { return *menus_; }
    rt::MenuItem& mnu(const QString& name) { return (*menus_)[name]; }

    QMenuBar* menuBar = nullptr;
    QLabel* Label5 = nullptr;  // "Select CD Drive:"
    QComboBox* Combo1 = nullptr;
    rt::PictureButton* Image12 = nullptr;  // Open Media; disabled while a CD session is open
    QFrame* Shape1 = nullptr;
    QFrame* Shape2 = nullptr;
    QFrame* Shape3 = nullptr;
    QFrame* Shape4 = nullptr;
    QLabel* Picture1 = nullptr;  // read-outs and transport buttons
    QLabel* Label7 = nullptr;
    QLabel* Label4 = nullptr;  // current track
    QLabel* Label10 = nullptr;
    QLabel* Label2 = nullptr;  // track count
    QLabel* Label3 = nullptr;
    QLabel* Label1 = nullptr;  // disc length
    QLabel* Label8 = nullptr;
    QLabel* Label6 = nullptr;  // position in the current track
    rt::PictureButton* Image2 = nullptr;  // previous track
    rt::PictureButton* Image4 = nullptr;  // play
    rt::PictureButton* Image6 = nullptr;  // stop
    rt::PictureButton* Image5 = nullptr;  // pause
    rt::PictureButton* Image3 = nullptr;  // next track
    rt::PictureButton* Image9 = nullptr;  // eject
    QWidget* Picture9 = nullptr;
    QLabel* Image19 = nullptr;
    QLabel* Label9 = nullptr;
    rt::ListBox* List1 = nullptr;
    QTimer* Timer2 = nullptr;

    // The device accepted the last Play; a Stop it accepted clears it. The position read-out is
    // live only while it is set.
    bool IsPlaying = false;
    // A Pause stopped the disc; the next Pause plays on.
    bool IsPaused = false;

    bool cdSessionOpen() const;

    void mnuOpenMediaClick();
    void mnuCloseCDSessionClick();
    void mnuPlayClick();
    void mnuStopClick();
    void mnuPauseClick();
    void mnuNextTrackClick();
    void mnuPreviousTrackClick();
    void mnuCloseCDROMClick();
    void mnuEjectClick();
    void List1DblClick();
    // Enter plays the selected row's track; nothing at all with an empty list.
    void List1KeyDown(int keyCode);
    // The letter keys, seen before the control with the focus, which still gets them.
    void Form_KeyDown(int keyCode, int shift);
    // Timer2's work: menu states and read-outs; then Timer2 runs on only while they can move.
    void Timer2Tick();
    // The track read-out changed: its row is selected.
    void Label4Change();
    // Unless minimised, saves the window's place.
    void Save_Window_Position();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls(QWidget* client);
    void bindCommands();
    void Form_Load();
    void Form_Unload();
    void setCdSession(bool open);
    // Stops, rests at track 1, seeks the target (refused outside the disc) and plays.
    void playTrack(int target);
    bool listEmptyMessage();
    // After a command: what it changed shows at once.
    void refresh();

    std::unique_ptr<rt::MenuSet> menus_;
    rt::TimerGate* timer2Gate_ = nullptr;
    bool unloaded_ = false;
    const QKeyEvent* previewed_ = nullptr;  // the key the controls' filter ran last
    quint64 previewedStamp_ = 0;
};
