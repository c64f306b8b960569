#pragma once
// The song queue window "Song Queue - Tonequill". While it exists the player is in song-queue
// mode: Play, Next, Previous and Random play the queued playlist rows instead of the playlist.
// The queue is two lists kept on the same row: List1 (hidden) holds each queued playlist row as
// decimal text, List2 shows "row + 1:<tab>display text". Nothing of it is saved; closing the
// window discards the queue and ends song-queue mode.

#include "runtime/Menu.h"

#include <QWidget>
#include <memory>

class QFrame;
class QLabel;
class QTimer;

namespace rt {
class ListBox;
}

class FrmSongQueue : public QWidget {
    Q_OBJECT
public:
    static constexpr int DefaultLeft = 240;  // twips
    static constexpr int DefaultTop = 240;
    static constexpr int DefaultWidth = 7000;
    static constexpr int DefaultHeight = 8000;
    // The smallest inside that keeps every control of the layout inside the window.
    static constexpr int MinimumWidth = 3000;
    static constexpr int MinimumHeight = 1500;

    explicit FrmSongQueue(QWidget* parent = nullptr);
    ~FrmSongQueue() override;

    rt::MenuItem& mnu(const QString& name) { return (*menus_)[name]; }
    rt::MenuSet& menus() { return *menus_; }

    QWidget* Picture9 = nullptr;  // header bar
    QLabel* Label1 = nullptr;     // "All Songs Queued:", opens the menu
    QLabel* Image19 = nullptr;    // the header's background picture
    rt::ListBox* List2 = nullptr;  // what the user sees
    rt::ListBox* List1 = nullptr;  // the queued playlist rows, under List2
    QFrame* Shape1 = nullptr;
    QTimer* Timer1 = nullptr;  // 50 ms: the menu states

    // The queue row whose song plays in song-queue mode.
    int CurrentSongIndex = 0;

    // Saves the window's place unless it is minimised.
    void Save_Window_Position();
    // Fits the frame, the lists and the header to the window.
    void Form_Resize();
    // Timer1's work: the pop-up menu's items enabled by the queue's state.
    void Timer1Tick();
    void mnuRemoveQueuedSongClick();
    void mnuClearTheListClick();
    // Each list's selection change moves the other list to the same row.
    void List1Click();
    void List2Click();
    // The pop-up menu with "Remove Queued Song..." as its default item, at a screen position.
    void showMenu(const QPoint& globalPos);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<rt::MenuSet> menus_;
};
